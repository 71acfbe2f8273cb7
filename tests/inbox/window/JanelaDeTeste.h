#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QUrl>

#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/clients/ClienteDoInboxTest.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/keyboard/TecladoDoInbox.h"
#include "inbox/window/InboxItemCard.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelaDoInbox.h"
#include "inbox/window/JanelasDoInbox.h"
#include "inbox/window/KeyableInboxPanel.h"
#include "inbox/window/PreviaDeArquivo.h"
#include "inbox/window/VisualizadorDeImagem.h"
#include "platform/DesktopOpener.h"
#include "support/EsperasDoTeste.h"
#include "support/FakeAudioCapture.h"
#include "support/FakeAudioPlayer.h"

// What the desktop was asked to open, our own links included (the application hands those
// back to itself through the desktop services; here they land in `links`).
class DesktopDaJanelaDeTeste final : public QObject, public DesktopOpener::Backend
{
    Q_OBJECT

public:
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &path) override
    {
        mostrados.append(path);
        return true;
    }
    bool hasSchemeHandler(const QString &) override { return false; }

    Q_INVOKABLE void abrirLink(const QUrl &url) { links.append(url); }

    QList<QUrl> abertos;
    QStringList mostrados;
    QList<QUrl> links;
};

// The real inbox window, viewer, preview and key monitor over the fake item service, on a
// shared inbox model with a fake player and timers the test runs, and a shared dictation model
// on a fake microphone.
class JanelaRealTest : public ClienteDoInboxTest
{
protected:
    struct Agendado
    {
        std::chrono::milliseconds espera;
        std::function<void()> tarefa;
    };

    JanelaRealTest()
    {
        DesktopOpener::setBackendForTesting(&desktop);
        QDesktopServices::setUrlHandler(QStringLiteral("quenvar"), &desktop, "abrirLink");
        InboxWindow::instalar(nullptr);
        ImageViewer::instalar(nullptr);
        QuickLooker::instalar(nullptr);
        InboxModel::Dependencias m;
        m.reprodutor = [this] { return std::make_unique<FakeAudioPlayer>(reprodutores); };
        m.aquecerSaida = [](const QByteArray &) {};
        m.agendar = [this](std::chrono::milliseconds espera, std::function<void()> tarefa) {
            agendados.push_back({espera, std::move(tarefa)});
        };
        m.relogio = [this] { return agora; };
        InboxModel::definirParaTeste(std::move(m));
        DictationModel::Dependencias d;
        d.captura = [this] {
            auto c = std::make_unique<FakeAudioCapture>();
            c->format = {44100, 1};
            microfone = c.get();
            return c;
        };
        d.preferencias = PreferenciasDoInbox(home.file("suite.ini"));
        d.pastaDasGravacoes = home.file(QStringLiteral("gravacoes"));
        QDir().mkpath(d.pastaDasGravacoes);
        d.servicoDeTranscricao = QUrl(servico.endereco());
        DictationModel::definirParaTeste(std::move(d));
        TecladoDoInbox::definirInstalacao({});
        TecladoDoInbox::instalar();
    }
    ~JanelaRealTest() override
    {
        PreviaDeArquivo::redefinirParaTeste();
        VisualizadorDeImagem::redefinirParaTeste();
        JanelaDoInbox::redefinirParaTeste();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(esperar([] { return InboxModel::preBuscasEmCurso() == 0; }));
        InboxModel::redefinirParaTeste();
        DictationModel::redefinirParaTeste();
        InboxEmbutido::aoAnotarImagem = nullptr;
        InboxEmbutido::aoAbrirAjustes = nullptr;
        QDesktopServices::unsetUrlHandler(QStringLiteral("quenvar"));
        DesktopOpener::setBackendForTesting(nullptr);
    }

    static InboxModel &modelo() { return InboxModel::shared(); }
    static DictationModel &ditado() { return DictationModel::shared(); }
    static KeyableInboxPanel *janela() { return JanelaDoInbox::shared().panel(); }
    static InboxListView *lista() { return JanelaDoInbox::shared().lista(); }

    static QByteArray registro(qint64 id, const char *kind, const char *extra = "")
    {
        return QStringLiteral(R"({"id":%1,"kind":"%2"%3})")
            .arg(id)
            .arg(QLatin1String(kind), QLatin1String(extra))
            .toUtf8();
    }
    void listar(const QList<QByteArray> &registros)
    {
        servico.responder("GET /api/items", {{200, "[" + registros.join(',') + "]"}});
    }
    int cargas() const
    {
        int n = 0;
        for (const auto &pedido : servico.pedidos())
            n += pedido.alvo.startsWith("/api/items?limit=") ? 1 : 0;
        return n;
    }

    // Another window takes the keyboard, as a click into another application would.
    void ativarOutra()
    {
        outra.resize(120, 80);
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(esperar([this] { return QApplication::activeWindow() == &outra; }));
        assentar();
    }

    // Shows the window, waits until it has the keyboard and the load has ended.
    bool abrir()
    {
        // The offscreen platform keeps a hidden window with the focus as its focus window and
        // never activates it again: another window takes the focus in between, as a desktop's
        // would.
        if (janela() && !janela()->isVisible()
            && QGuiApplication::focusWindow() == janela()->windowHandle()) {
            outra.resize(10, 10);
            outra.show();
            outra.activateWindow();
            if (!esperar([this] { return QApplication::activeWindow() == &outra; }))
                return false;
            outra.hide();
        }
        InboxWindow::shared().show();
        if (!janela())
            return false;
        return esperar([] { return QApplication::activeWindow() == janela(); })
               && esperar([] { return !modelo().loading; });
    }

    void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : janela(), Qt::Key(key), mods);
        assentar();
    }

    static void assentar()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename P>
    static bool esperar(P condicao)
    {
        return QTest::qWaitFor(condicao, kPrazoDeTesteMs);
    }

    static QByteArray png(int largura = 3, int altura = 2)
    {
        QImage imagem(largura, altura, QImage::Format_RGB32);
        imagem.fill(Qt::green);
        QByteArray dados;
        QBuffer saida(&dados);
        saida.open(QIODevice::WriteOnly);
        imagem.save(&saida, "PNG");
        return dados;
    }

    DesktopDaJanelaDeTeste desktop;
    std::shared_ptr<FakeAudioPlayer::Registro> reprodutores
        = std::make_shared<FakeAudioPlayer::Registro>();
    std::vector<Agendado> agendados;
    double agora = 100;
    FakeAudioCapture *microfone = nullptr;
    QWidget outra;
};
