#include "inbox/keyboard/TecladoDoInbox.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "base/core/Tecla.h"
#include "gui/widgets/Tecla.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/FormPhaseView.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/window/InboxItemCard.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelasDoInbox.h"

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

// A window of the module, on screen and the application's active window. (Not
// isActiveWindow(): a shown tool window always says it is.)
bool ativa(const QWidget *janela)
{
    return janela && janela->isVisible() && QApplication::activeWindow() == janela;
}

bool painelDaCapturaAtivo()
{
    return ativa(janelaDaCaptura());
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
        QWidget *janela = widget->window();
        const bool captura = janela == janelaDaCaptura();
        const bool visualizador = janela == ImageViewer::shared().panel();
        const bool inbox = janela == InboxWindow::shared().window();
        if (!captura && !visualizador && !inbox)
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            // The module's keys beat every shortcut of the application.
            evento->accept();
            return true;
        }
        const auto &tecla = *static_cast<QKeyEvent *>(evento);
        if (tecla.modifiers().testFlag(Qt::ControlModifier) && caracteresDaTecla(tecla) == u",") {
            if (InboxEmbutido::aoAbrirAjustes)
                InboxEmbutido::aoAbrirAjustes();
            return true;
        }
        // Ctrl+W, the desktop's Close, in the capture panel: the panel goes keeping its draft,
        // and while the discard question is open nothing happens (it answers its own keys).
        // The viewer and the inbox window close through the application's Ctrl+W.
        if (captura && (tecla.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier
            && caracteresDaTecla(tecla) == u"w") {
            if (!CaptureState::shared().confirmingDiscard)
                CapturePanel::shared().hide(false);
            return true;
        }
        // Not decided: the fields' own Ctrl editing keys (paste, copy, cut, select all, undo,
        // redo) are Qt's, so the key goes on to them.
        if (captura)
            return TecladoDoInbox::handleCaptureKeys(tecla) == Desfecho::swallow;
        if (visualizador)
            return TecladoDoInbox::handleViewerKeys(tecla) == Desfecho::swallow;
        return TecladoDoInbox::handleInboxKeys(tecla) == Desfecho::swallow;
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
    return painelDaCapturaAtivo() || ativa(ImageViewer::shared().panel())
           || ativa(InboxWindow::shared().window());
}

namespace {

bool fechaOVisualizador(int codigo)
{
    return codigo == Tecla::espaco || codigo == Tecla::esc || codigo == Tecla::retorno
           || codigo == Tecla::enter;
}

// Ctrl, Alt or the Super key held (the Parts' Command, Option and Control).
bool comModificador(const QKeyEvent &evento)
{
    return evento.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void abrirThreadDoSelecionado()
{
    const std::optional<InboxWebItem> item = InboxModel::shared().selected();
    if (!item)
        return;
    const std::optional<DictationModel::SentRecord> registro
        = DictationModel::shared().record(item->id);
    if (registro && registro->thread)
        CartaoDoInbox::abrirThread(*registro->thread);
}

} // namespace

TecladoDoInbox::Desfecho TecladoDoInbox::handleViewerKeys(const QKeyEvent &evento)
{
    ImageViewer &visualizador = ImageViewer::shared();
    if (fechaOVisualizador(Teclas::codigoDe(evento.key()))) {
        visualizador.close(true);
        return Desfecho::swallow;
    }
    if (!comModificador(evento) && caracteresDaTecla(evento) == u"a") {
        visualizador.anotar();
        return Desfecho::swallow;
    }
    return Desfecho::naoDecidido;
}

TecladoDoInbox::Desfecho TecladoDoInbox::handleInboxKeys(const QKeyEvent &evento)
{
    if (comModificador(evento))
        return Desfecho::naoDecidido;
    InboxModel &model = InboxModel::shared();
    DictationModel &ditado = DictationModel::shared();
    const int codigo = Teclas::codigoDe(evento.key());
    const bool shift
        = evento.modifiers().testFlag(Qt::ShiftModifier) || evento.key() == Qt::Key_Backtab;
    const QString letras = caracteresDaTecla(evento);
    const bool retorno = codigo == Tecla::retorno || codigo == Tecla::enter;

    // The migration form: Tab moves its focus, letters pick its kind or hand the item to an
    // agent while no field has the keyboard; the rest is the form's.
    if (model.migrating) {
        if (codigo == Tecla::tab) {
            NotificacoesDaCaptura::shared().postarMigrationFocusMove(shift ? -1 : 1);
            return Desfecho::swallow;
        }
        if (Teclas::campoDeTextoComFoco() || letras.isEmpty())
            return Desfecho::naoDecidido;
        static const QHash<QString, QString> tipos = {
            {QStringLiteral("t"), QStringLiteral("task")},
            {QStringLiteral("n"), QStringLiteral("note")},
            {QStringLiteral("a"), QStringLiteral("attachment")},
            {QStringLiteral("c"), QStringLiteral("contact")},
        };
        if (const auto tipo = tipos.constFind(letras); tipo != tipos.cend()) {
            NotificacoesDaCaptura::shared().postarMigrationSetKind(*tipo);
            return Desfecho::swallow;
        }
        if (letras == u"p") {
            NotificacoesDaCaptura::shared().postarMigrationSendQuenvar();
            return Desfecho::swallow;
        }
        return Desfecho::naoDecidido;
    }

    // A dictation about an item takes every key.
    if (ditado.itemId) {
        if (retorno || letras == u"v")
            ditado.stopAndSend();
        else if (codigo == Tecla::esc)
            ditado.cancel();
        return Desfecho::swallow;
    }

    // The viewer shown beside the window, which has the keyboard.
    ImageViewer &visualizador = ImageViewer::shared();
    if (visualizador.panelVisible()) {
        if (fechaOVisualizador(codigo)) {
            visualizador.close(true);
            return Desfecho::swallow;
        }
        if (letras == u"a") {
            visualizador.anotar();
            return Desfecho::swallow;
        }
    }

    if (codigo == Tecla::esc) {
        InboxWindow::shared().hide();
        return Desfecho::swallow;
    }
    if (codigo == Tecla::espaco) {
        model.spacePressed();
        return Desfecho::swallow;
    }
    if (retorno) {
        model.openSelected();
        return Desfecho::swallow;
    }
    if (letras.size() != 1)
        return Desfecho::pass;
    switch (letras.at(0).unicode()) {
    case u'j':
        model.move(1);
        break;
    case u'k':
        model.move(-1);
        break;
    case u'g':
        model.handleG(false);
        break;
    case u'G':
        model.toBottom();
        break;
    case u'd':
        if (const std::optional<InboxWebItem> item = model.selected())
            model.armOrDelete(*item);
        break;
    case u'm':
        if (const std::optional<InboxWebItem> item = model.selected()) {
            model.migrating = item;
            model.avisar();
        }
        break;
    case u'p':
        model.openQuenvarPrompt();
        break;
    case u'o':
        model.openSelected();
        break;
    case u'y':
        model.yank();
        break;
    case u'a':
        model.annotateSelected();
        break;
    case u'U':
        abrirThreadDoSelecionado();
        break;
    case u'v':
        if (const std::optional<InboxWebItem> item = model.selected())
            ditado.start(*item);
        break;
    case u'r':
        model.load();
        break;
    default:
        return Desfecho::pass;
    }
    return Desfecho::swallow;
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
