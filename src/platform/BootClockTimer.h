#pragma once

#include <QObject>

class QSocketNotifier;

// A single-shot timer measured on the clock that keeps counting while the machine sleeps
// (CLOCK_BOOTTIME), so a wait of a minute that spans a suspend ends at the first wake-up
// instead of a minute after it. Qt's own timers stop during a suspend.
class BootClockTimer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BootClockTimer)

public:
    explicit BootClockTimer(QObject *parent = nullptr);
    ~BootClockTimer() override;

    // Arms the timer `ms` from now, replacing a pending one; false when the system refused.
    bool start(int ms);
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    void fired();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_active = false;
};
