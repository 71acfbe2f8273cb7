#pragma once

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>

#include "inbox/capture/CapturaDeTeste.h"
#include "inbox/capture/CaptureView.h"
#include "inbox/capture/FormPhaseView.h"
#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/keyboard/TecladoDoInbox.h"
#include "support/EsperasDoTeste.h"

// The real capture panel and key monitor over the capture fixture: keys go through the
// application as the user's would, the log hook keeps its lines, and the panel's short delays
// wait until the test runs them.
class PainelRealTest : public CapturaTest
{
protected:
    struct Adiado
    {
        int ms;
        QPointer<QObject> contexto;
        std::function<void()> corpo;
    };

    PainelRealTest()
    {
        CapturePanel::instalar(nullptr);
        TecladoDoInbox::definirInstalacao({});
        TecladoDoInbox::instalar();
        InboxEmbutido::registrar = [this](const QString &linha) { linhas.append(linha); };
        AdiamentoDaCaptura::definirParaTeste(
            [this](int ms, QObject *contexto, std::function<void()> corpo) {
                adiados.append({ms, contexto, std::move(corpo)});
            });
    }
    ~PainelRealTest() override
    {
        PainelDaCaptura::redefinirParaTeste();
        AdiamentoDaCaptura::definirParaTeste({});
        QGuiApplication::clipboard()->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    EstiloDoInbox::GlassCard *cartao() const { return PainelDaCaptura::shared().panel(); }
    CaptureView *vista() const { return PainelDaCaptura::shared().vista(); }
    FormPhaseView *formulario() const { return vista() ? vista()->formPhase() : nullptr; }

    // Shows the panel and waits until it is the active window.
    bool abrir()
    {
        // The offscreen platform keeps a window hidden with the focus as its focus window, and
        // never activates it again: another window takes the focus in between, as a desktop's
        // would.
        if (cartao() && !cartao()->isVisible()
            && QGuiApplication::focusWindow() == cartao()->windowHandle()) {
            ponte.resize(10, 10);
            ponte.show();
            ponte.activateWindow();
            if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &ponte; },
                                 kPrazoDeTesteMs))
                return false;
            ponte.hide();
        }
        CapturePanel::shared().show();
        if (!cartao())
            return false;
        // (A shown tool window always says it is active: ask the application.)
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == cartao(); },
                               kPrazoDeTesteMs);
    }

    // A key pressed in the panel, reaching the focused widget as the user's would.
    void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : cartao(), Qt::Key(key), mods);
        assentar();
    }
    void digitar(const QString &texto)
    {
        for (const QChar c : texto) {
            QWidget *alvo = QApplication::focusWidget();
            if (!alvo)
                alvo = cartao();
            // Letters outside ASCII have no key code of their own here, only their text.
            if (c.unicode() < 0x80)
                QTest::keyClicks(alvo, QString(c));
            else
                QTest::sendKeyEvent(
                    QTest::Click, alvo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        assentar();
    }
    // Queued calls and deferred deletions done.
    static void assentar()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The delays asked for so far, run now; their lengths in order.
    QList<int> correrAdiados()
    {
        QList<int> tempos;
        const QList<Adiado> lista = std::exchange(adiados, {});
        for (const Adiado &a : lista) {
            tempos.append(a.ms);
            if (a.contexto)
                a.corpo();
        }
        assentar();
        return tempos;
    }
    // The form's field now holding the keyboard.
    std::optional<CaptureField> foco() const
    {
        return formulario() ? formulario()->focus() : std::nullopt;
    }
    // Chooses a mode from the list and lets the first field take the focus.
    void entrarNoFormulario(CaptureMode modo)
    {
        estado().choose(modo);
        assentar();
        correrAdiados();
    }

    QStringList linhas;
    QList<Adiado> adiados;
    QWidget ponte;
};
