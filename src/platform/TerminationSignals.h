#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a call on the thread that owns this object, through a
// self-pipe, so the handler itself only writes one byte.
class TerminationSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationSignals)

public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    // Given at construction, so no signal arrives before its handler is set.
    std::function<void(int)> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};
