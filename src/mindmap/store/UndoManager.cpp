#include "mindmap/store/UndoManager.h"

#include <QCoreApplication>
#include <QThread>

void UndoManager::beginUndoGrouping()
{
    ++m_depth;
}

void UndoManager::endUndoGrouping()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0 || m_state != Estado::idle)
        return;
    if (!m_open.handlers.isEmpty())
        push(m_undo, std::exchange(m_open, Grupo()));
    m_open = Grupo();
}

void UndoManager::registerUndo(QObject *target, Handler handler)
{
    Registro registro{target, std::move(handler)};
    if (m_state != Estado::idle || m_depth > 0) {
        m_open.handlers.append(std::move(registro));
        if (m_state == Estado::idle)
            m_redo.clear();
        return;
    }
    m_redo.clear();
    push(m_undo, Grupo{{std::move(registro)}, QString()});
}

void UndoManager::setActionName(const QString &name)
{
    if (m_state != Estado::idle || m_depth > 0)
        m_open.actionName = name;
    else if (!m_undo.isEmpty())
        m_undo.last().actionName = name;
}

QString UndoManager::undoActionName() const
{
    return m_undo.isEmpty() ? QString() : m_undo.last().actionName;
}

QString UndoManager::redoActionName() const
{
    return m_redo.isEmpty() ? QString() : m_redo.last().actionName;
}

void UndoManager::undo()
{
    replay(m_undo, m_redo, Estado::undoing);
}

void UndoManager::redo()
{
    replay(m_redo, m_undo, Estado::redoing);
}

void UndoManager::replay(QList<Grupo> &from, QList<Grupo> &to, Estado state)
{
    if (from.isEmpty() || m_state != Estado::idle || m_depth > 0)
        return;
    // The handlers change models that live on the application's thread.
    if (QCoreApplication *app = QCoreApplication::instance();
        app && QThread::currentThread() != app->thread()) {
        qWarning("UndoManager: undo and redo run on the application's thread only");
        return;
    }
    const Grupo group = from.takeLast();
    m_state = state;
    m_open = Grupo{{}, group.actionName};
    for (qsizetype i = group.handlers.size() - 1; i >= 0; --i) {
        const Registro &r = group.handlers.at(i);
        if (r.target)
            r.handler(r.target);
    }
    Grupo opposite = std::exchange(m_open, Grupo());
    m_state = Estado::idle;
    if (!opposite.handlers.isEmpty())
        push(to, std::move(opposite));
}

void UndoManager::push(QList<Grupo> &stack, Grupo group)
{
    stack.append(std::move(group));
    if (m_levels > 0) {
        while (stack.size() > m_levels)
            stack.removeFirst();
    }
}

void UndoManager::setLevelsOfUndo(int levels)
{
    m_levels = std::max(levels, 0);
    if (m_levels > 0) {
        while (m_undo.size() > m_levels)
            m_undo.removeFirst();
        while (m_redo.size() > m_levels)
            m_redo.removeFirst();
    }
}

void UndoManager::removeAllActions()
{
    m_undo.clear();
    m_redo.clear();
    m_open = Grupo();
    m_depth = 0;
}
