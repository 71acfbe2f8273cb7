#pragma once

#include <QObject>

// The process-wide notice that the task lists were changed outside the window showing them.
// It carries who changed them (nullptr for no one in particular), so a window can skip its own
// change. Connect with a context object: the notice then reaches the receiver on its own thread.
class TaskStoreSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskStoreSignals)

public:
    static TaskStoreSignals *instance();

signals:
    // `remetente` is only ever compared, never used: it may be gone by the time a queued
    // notice arrives.
    void mudaramDeFora(const QObject *remetente);

private:
    TaskStoreSignals() = default;
};
