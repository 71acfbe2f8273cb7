#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QString>

class QObject;

// Named undo and redo steps of one store. A step is a group of handlers; undoing a group runs
// its handlers newest first, and what they register meanwhile becomes the group's redo step
// (redoing files them as the next undo step). A registration at any other time is a new
// step and empties redo.
class UndoManager final
{
public:
    using Handler = std::function<void(QObject *target)>;

    UndoManager() = default;
    Q_DISABLE_COPY_MOVE(UndoManager)

    void beginUndoGrouping();
    void endUndoGrouping();
    // Outside a group the registration is a step of its own. A handler whose target is gone
    // by the time it would run is skipped.
    void registerUndo(QObject *target, Handler handler);
    // Names the step being recorded, or the last one recorded.
    void setActionName(const QString &name);

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    QString undoActionName() const;
    QString redoActionName() const;
    void undo();
    void redo();
    bool isUndoing() const { return m_state == Estado::undoing; }
    bool isRedoing() const { return m_state == Estado::redoing; }

    // Groups beyond the limit drop the oldest; 0 keeps all.
    int levelsOfUndo() const { return m_levels; }
    void setLevelsOfUndo(int levels);
    // Kept for the stores that switch it off; this manager never groups by event.
    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool on) { m_groupsByEvent = on; }
    void removeAllActions();

private:
    enum class Estado { idle, undoing, redoing };
    struct Registro
    {
        QPointer<QObject> target;
        Handler handler;
    };
    struct Grupo
    {
        QList<Registro> handlers;
        QString actionName;
    };

    void replay(QList<Grupo> &from, QList<Grupo> &to, Estado state);
    void push(QList<Grupo> &stack, Grupo group);

    QList<Grupo> m_undo;
    QList<Grupo> m_redo;
    Grupo m_open;
    int m_depth = 0;
    Estado m_state = Estado::idle;
    int m_levels = 0;
    bool m_groupsByEvent = true;
};
