#include "mindmap/store/VuvudiriziKeyRouter.h"

#include <QKeyEvent>
#include <QStringView>

#include "base/core/Tecla.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

constexpr quint16 kCodigoDoPonto = 47;

using Roteador = VuvudiriziKeyRouter;

template <typename Acao, typename... Args>
bool acaoDeArquivo(const std::optional<Roteador::FileActions> &actions,
                   Acao Roteador::FileActions::*member,
                   Args... args)
{
    if (!actions || !((*actions).*member))
        return false;
    ((*actions).*member)(args...);
    return true;
}

bool ehPonto(const Roteador::Key &key)
{
    return key.characters == QStringLiteral(".") || key.keyCode == kCodigoDoPonto;
}

void cancelarELimparSelecao(VuvudiriziStore &store)
{
    store.cancelEditing();
    store.setSelectedID(std::nullopt);
}

void editarTituloInteiro(VuvudiriziStore &store)
{
    store.beginEditing(std::nullopt, std::nullopt, true);
}

} // namespace

VuvudiriziKeyRouter::Key VuvudiriziKeyRouter::Key::make(std::optional<quint16> keyCode,
                                                        const QString &characters)
{
    Key key;
    key.keyCode = keyCode;
    key.characters = characters;
    const int code = keyCode ? int(*keyCode) : -1;
    key.isTab = code == 48;
    key.isReturn = code == 36 || code == 76;
    key.isEscape = code == 53;
    key.isUp = code == 126;
    key.isDown = code == 125;
    key.isLeft = code == 123;
    key.isRight = code == 124;
    key.isDelete = code == 51 || code == 117;
    return key;
}

VuvudiriziKeyRouter::Key VuvudiriziKeyRouter::Key::from(const QKeyEvent &event)
{
    // The one key table: the text keeps only Shift's effect, never the control characters
    // that Ctrl puts into the event's own text.
    const Tecla tecla = Tecla::doEvento(event);
    const std::optional<quint16> code
        = tecla.codigo == Tecla::nenhum ? std::nullopt : std::optional<quint16>(tecla.codigo);
    return make(code, tecla.letra);
}

VuvudiriziKeyRouter::Modifiers VuvudiriziKeyRouter::Modifiers::from(const QKeyEvent &event)
{
    const Tecla::Modificadores mods = Tecla::doEvento(event).mods;
    return Modifiers{mods.command, mods.option, mods.shift, mods.control};
}

bool VuvudiriziKeyRouter::isTitleTypingCharacter(const QString &text)
{
    for (const char32_t scalar : QStringView(text).toUcs4()) {
        if (scalar != U' ' && !QChar::isLetterOrNumber(scalar) && !QChar::isPunct(scalar)
            && !QChar::isSymbol(scalar)) {
            return false;
        }
    }
    return true;
}

bool VuvudiriziKeyRouter::handle(VuvudiriziStore &store,
                                 const Key &key,
                                 const Modifiers &m,
                                 bool inTextField,
                                 const std::optional<FileActions> &fileActions)
{
    const bool editing = store.isEditing();

    if (m.command && !m.option && !m.shift && !m.control && key.characters == QStringLiteral("/"))
        return acaoDeArquivo(fileActions, &FileActions::commandSlash);

    // In text fields and while editing too. Shift+Alt+Return inserts a parent as Alt+Tab
    // does where the desktop leaves Alt+Tab to the application; on Linux its window switcher
    // takes it, and the task map takes every Tab as its section jump.
    if (key.isReturn && m.option && m.shift && !m.command && !m.control) {
        store.insertParentForSelection();
        return true;
    }
    if (key.isTab && !m.command && !m.control) {
        if (m.option)
            store.insertParentForSelection();
        else
            store.addChild();
        return true;
    }

    if (editing || inTextField)
        return handleTextMode(store, key, m, inTextField);

    if (m.command && !m.option && !m.control) {
        const QString &c = key.characters;
        if (key.isUp) {
            store.moveSelectedUp();
        } else if (key.isDown) {
            store.moveSelectedDown();
        } else if (key.isRight) {
            store.indentSelected();
        } else if (key.isLeft) {
            store.outdentSelected();
        } else if (key.isReturn) {
            editarTituloInteiro(store);
        } else if (c == QStringLiteral("=") || c == QStringLiteral("+")) {
            store.viewport().setZoom(store.viewport().zoomScale() * CanvasViewportState::zoomStep);
        } else if (c == QStringLiteral("-") || c == QStringLiteral("_")) {
            store.viewport().setZoom(store.viewport().zoomScale() / CanvasViewportState::zoomStep);
        } else if (c == QStringLiteral("0")) {
            store.viewport().setZoom(1.0);
        } else {
            return handleLetter(store, key, m, fileActions);
        }
        return true;
    }

    if (m.command) {
        if (key.isReturn) {
            editarTituloInteiro(store);
            return true;
        }
        return handleLetter(store, key, m, fileActions);
    }

    if (m.option && !m.control) {
        if (ehPonto(key))
            store.toggleExpanded(store.ensureSelection());
        else if (key.isReturn)
            store.addSibling(false);
        else if (key.isDelete)
            store.deleteSingleNode();
        else if (key.isUp)
            store.nudgeSelected(0, -10);
        else if (key.isDown)
            store.nudgeSelected(0, 10);
        else if (key.isLeft)
            store.nudgeSelected(-10, 0);
        else if (key.isRight)
            store.nudgeSelected(10, 0);
        else if (key.characters.toLower() == QStringLiteral("r"))
            store.resetPosition(std::nullopt);
        else if (key.isEscape)
            cancelarELimparSelecao(store);
        else
            return false;
        return true;
    }

    // No Command; no Option, or Control held.
    if (key.isReturn && m.shift)
        store.addChild(store.root().id);
    else if (key.isReturn)
        store.addSibling(true);
    else if (key.isUp)
        store.navigateUp();
    else if (key.isDown)
        store.navigateDown();
    else if (key.isLeft)
        store.navigateLeft();
    else if (key.isRight)
        store.navigateRight();
    else if (key.isDelete)
        store.deleteSelected();
    else if (key.isEscape)
        cancelarELimparSelecao(store);
    else if (m.control)
        return false;
    else if (key.characters == QStringLiteral(" ")) {
        store.ensureSelection();
        store.beginEditing(std::nullopt, std::nullopt, false);
    } else if (!key.characters.isEmpty() && isTitleTypingCharacter(key.characters)) {
        store.ensureSelection();
        store.beginEditing(std::nullopt, key.characters, true);
    } else {
        return false;
    }
    return true;
}

bool VuvudiriziKeyRouter::handleLetter(VuvudiriziStore &store,
                                       const Key &key,
                                       const Modifiers &m,
                                       const std::optional<FileActions> &fileActions)
{
    const QString letter = key.characters.toLower();
    const bool plain = !m.option && !m.control;
    const bool bare = plain && !m.shift;
    if (letter == QStringLiteral("r") && plain) {
        store.select(store.root().id, false);
        return true;
    }
    if (letter == QStringLiteral("f") && plain) {
        if (!m.shift)
            return false;
        store.toggleFocusMode();
        return true;
    }
    if (letter == QStringLiteral("s"))
        return acaoDeArquivo(fileActions, &FileActions::commandS, m.shift);
    if (letter == QStringLiteral("o"))
        return acaoDeArquivo(fileActions, &FileActions::commandO);
    if (letter == QStringLiteral("n") && bare)
        return acaoDeArquivo(fileActions, &FileActions::commandN);
    if (letter == QStringLiteral("t") && bare)
        return acaoDeArquivo(fileActions, &FileActions::commandT);
    if (letter == QStringLiteral("w") && bare)
        return acaoDeArquivo(fileActions, &FileActions::commandW);
    if (letter == QStringLiteral("z")) {
        if (m.shift)
            store.redo();
        else
            store.undo();
        return true;
    }
    return false;
}

bool VuvudiriziKeyRouter::handleTextMode(VuvudiriziStore &store,
                                         const Key &key,
                                         const Modifiers &m,
                                         bool inTextField)
{
    const bool commandOrControl = m.command || m.control;
    const bool anyOf = m.command || m.option || m.control;
    if (commandOrControl) {
        if (key.isUp || key.isDown)
            return true;
        if (key.isLeft || key.isRight)
            return false;
    }
    if (key.isReturn) {
        if (m.command && !m.option) {
            store.commitEditing();
            return true;
        }
        if (m.option && !m.command && !m.control) {
            store.addSibling(false);
            return true;
        }
        if (m.shift && !anyOf) {
            if (inTextField)
                return false;
            store.insertNewlineInTitle();
            return true;
        }
        if (!m.shift && !anyOf) {
            store.commitEditing();
            return true;
        }
    }
    if (key.isEscape) {
        store.cancelEditing();
        return true;
    }
    if ((key.isUp || key.isDown) && !anyOf) {
        if (key.isUp)
            store.navigateUp();
        else
            store.navigateDown();
        return true;
    }
    if (key.isLeft || key.isRight)
        return false;
    if (m.option && !m.command && !m.control && ehPonto(key)) {
        if (store.isEditing())
            store.commitEditing();
        store.toggleExpanded(store.ensureSelection());
        return true;
    }
    if (key.isDelete && !anyOf)
        return store.deleteEmptyEditingNode();
    if (inTextField)
        return false;
    if (anyOf || key.characters.isEmpty() || !isTitleTypingCharacter(key.characters))
        return false;
    const QString draft = store.editingDraft() + key.characters;
    store.updateEditingDraft(draft);
    if (const std::optional<QUuid> id = store.editingID())
        store.applyTitleLive(*id, draft);
    return true;
}
