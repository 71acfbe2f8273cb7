#include "inbox/keyboard/TecladoDoInbox.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "base/core/Tecla.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/FormPhaseView.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/facade/InboxEmbutido.h"

namespace {

using TecladoDoInbox::Desfecho;

// The key's characters with every modifier but Shift ignored, from its key code.
QString caracteresDaTecla(const QKeyEvent &evento)
{
    const int k = evento.key();
    const bool shift = evento.modifiers().testFlag(Qt::ShiftModifier);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        const QChar c{char16_t(k)};
        return shift ? QString(c) : QString(c.toLower());
    }
    if (k == Qt::Key_Space)
        return QStringLiteral(" ");
    if (k > Qt::Key_Space && k < 0x7f)
        return QString(QChar(char16_t(k)));
    return {};
}

QWidget *janelaDaCaptura()
{
    return PainelDaCaptura::shared().panel();
}

bool painelDaCapturaAtivo()
{
    // Not isActiveWindow(): a shown tool window always says it is.
    QWidget *janela = janelaDaCaptura();
    return janela && janela->isVisible() && QApplication::activeWindow() == janela;
}

// A multi-line text area (not a one-line field) holds the keyboard.
bool textoDeVariasLinhas()
{
    QWidget *foco = QApplication::focusWidget();
    return qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QTextEdit *>(foco);
}

void enviar()
{
    salvarCaptura();
}

class MonitorDoInbox final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(objeto);
        if (!widget || !TecladoDoInbox::janelaDoInboxEmFoco())
            return false;
        // A key the focused widget ignores travels up to its parents: act on it once.
        QWidget *foco = QApplication::focusWidget();
        if (widget != (foco ? foco : widget->window()))
            return false;
        if (widget->window() != janelaDaCaptura())
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            // The panel's keys beat every shortcut of the application.
            evento->accept();
            return true;
        }
        const auto &tecla = *static_cast<QKeyEvent *>(evento);
        if (tecla.modifiers().testFlag(Qt::ControlModifier) && caracteresDaTecla(tecla) == u",") {
            if (InboxEmbutido::aoAbrirAjustes)
                InboxEmbutido::aoAbrirAjustes();
            return true;
        }
        const Desfecho desfecho = TecladoDoInbox::handleCaptureKeys(tecla);
        // Not decided: the fields' own Ctrl editing keys (paste, copy, cut, select all, undo,
        // redo) are Qt's, so the key goes on to them.
        return desfecho == Desfecho::swallow;
    }
};

std::function<void()> &instalacaoDoTeclado()
{
    static std::function<void()> instalacao;
    return instalacao;
}

void instalarMonitor()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    instalado = true;
    qApp->installEventFilter(new MonitorDoInbox(qApp));
}

} // namespace

void TecladoDoInbox::instalar()
{
    if (instalacaoDoTeclado())
        instalacaoDoTeclado()();
    else
        instalarMonitor();
}

void TecladoDoInbox::definirInstalacao(std::function<void()> instalacao)
{
    instalacaoDoTeclado() = std::move(instalacao);
}

bool TecladoDoInbox::janelaDoInboxEmFoco()
{
    return painelDaCapturaAtivo();
}

bool TecladoDoInbox::clipboardHasAttachment()
{
    const QMimeData *dados = QGuiApplication::clipboard()->mimeData();
    if (!dados)
        return false;
    const QList<QUrl> urls = dados->hasUrls() ? dados->urls() : QList<QUrl>();
    if (!urls.isEmpty()
        && std::all_of(urls.cbegin(), urls.cend(), [](const QUrl &u) { return u.isLocalFile(); }))
        return true;
    return dados->hasImage();
}

TecladoDoInbox::Desfecho TecladoDoInbox::handleCaptureKeys(const QKeyEvent &evento)
{
    CaptureState &state = CaptureState::shared();
    const int codigo = Teclas::codigoDe(evento.key());
    const Qt::KeyboardModifiers mods = evento.modifiers();
    const bool comando = mods.testFlag(Qt::ControlModifier);
    const bool shift = mods.testFlag(Qt::ShiftModifier) || evento.key() == Qt::Key_Backtab;
    const QString letras = caracteresDaTecla(evento);
    const QString minusculas = letras.toLower();
    const bool retorno = codigo == Tecla::retorno || codigo == Tecla::enter;

    // 1. The discard question answers every key itself.
    if (state.confirmingDiscard)
        return Desfecho::pass;

    // 2. Escape closes what is open, else the panel (asking first when there is a draft).
    if (codigo == Tecla::esc) {
        if (state.tagsFieldFocused && state.tagListOpen) {
            state.tagListOpen = false;
        } else if (state.showProjectPicker) {
            state.showProjectPicker = false;
        } else if (!state.hasDraftContent()) {
            CapturePanel::shared().hide(true);
            return Desfecho::swallow;
        } else {
            state.confirmingDiscard = true;
        }
        state.avisar();
        return Desfecho::swallow;
    }

    // 3. The mode list.
    if (state.phase == CapturePhase::select && !comando) {
        const QList<CaptureMode> &modos = CaptureState::orderedModes();
        if (retorno) {
            const int i = std::clamp(state.selectHighlight, 0, int(modos.size()) - 1);
            state.choose(modos.at(i));
            return Desfecho::swallow;
        }
        if (codigo == Tecla::baixo || codigo == Tecla::cima) {
            const int antes = state.selectHighlight;
            state.selectHighlight
                = codigo == Tecla::baixo ? std::min(antes + 1, 7) : std::max(antes - 1, 0);
            if (state.selectHighlight != antes)
                state.avisar();
            return Desfecho::swallow;
        }
        static const QHash<QString, CaptureMode> porLetra = {
            {QStringLiteral(" "), CaptureMode::inbox},
            {QStringLiteral("t"), CaptureMode::task},
            {QStringLiteral("j"), CaptureMode::journal},
            {QStringLiteral("n"), CaptureMode::note},
            {QStringLiteral("c"), CaptureMode::contact},
            {QStringLiteral("a"), CaptureMode::attachment},
            {QStringLiteral("p"), CaptureMode::project},
            {QStringLiteral("i"), CaptureMode::triage},
        };
        const auto modo = porLetra.constFind(minusculas);
        if (modo != porLetra.cend()) {
            state.choose(*modo);
            return Desfecho::swallow;
        }
        return Desfecho::pass;
    }

    // 4. The form, or Ctrl held.
    if (state.showProjectPicker) {
        if (retorno) {
            NotificacoesDaCaptura::shared().postarPickerKey(QStringLiteral("select"));
            return Desfecho::swallow;
        }
        if (codigo == Tecla::baixo || codigo == Tecla::cima) {
            NotificacoesDaCaptura::shared().postarPickerKey(
                codigo == Tecla::baixo ? QStringLiteral("down") : QStringLiteral("up"));
            return Desfecho::swallow;
        }
        if (codigo == Tecla::tab)
            return Desfecho::swallow;
        // Typing, and Ctrl+V, reach the picker's search field.
        return Desfecho::naoDecidido;
    }
    if (state.projectFieldFocused && !comando && (retorno || codigo == Tecla::espaco)) {
        state.showProjectPicker = true;
        state.avisar();
        return Desfecho::swallow;
    }
    if (comando) {
        if (retorno) {
            enviar();
            return Desfecho::swallow;
        }
        if (minusculas == u"j") {
            state.cycleMode();
            return Desfecho::swallow;
        }
        if (minusculas == u"k") {
            state.reset();
            return Desfecho::swallow;
        }
        if (minusculas == u"v" && clipboardHasAttachment()) {
            if (state.phase == CapturePhase::select)
                state.choose(CaptureMode::inbox);
            state.pasteFileFromClipboard();
            return Desfecho::swallow;
        }
        return Desfecho::naoDecidido;
    }
    if (state.tagsFieldFocused) {
        if (!state.tagListOpen && codigo == Tecla::baixo) {
            state.tagListOpen = true;
            state.avisar();
            return Desfecho::swallow;
        }
        if (codigo == Tecla::apagar && state.tagFilter.isEmpty()) {
            NotificacoesDaCaptura::shared().postarTagsKey(QStringLiteral("removeLast"));
            return Desfecho::swallow;
        }
        if (state.tagListOpen) {
            if (retorno || codigo == Tecla::espaco) {
                NotificacoesDaCaptura::shared().postarTagsKey(QStringLiteral("toggle"));
                return Desfecho::swallow;
            }
            if (codigo == Tecla::baixo || codigo == Tecla::cima) {
                NotificacoesDaCaptura::shared().postarTagsKey(
                    codigo == Tecla::baixo ? QStringLiteral("down") : QStringLiteral("up"));
                return Desfecho::swallow;
            }
        }
    }
    if (codigo == Tecla::tab) {
        NotificacoesDaCaptura::shared().postarFocusMove(shift ? -1 : 1);
        return Desfecho::swallow;
    }
    if (retorno) {
        if (textoDeVariasLinhas())
            return Desfecho::pass;
        enviar();
        return Desfecho::swallow;
    }
    return Desfecho::naoDecidido;
}
