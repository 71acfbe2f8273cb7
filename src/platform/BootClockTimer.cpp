#include "platform/BootClockTimer.h"

#include <cerrno>
#include <cstdint>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <QSocketNotifier>

BootClockTimer::BootClockTimer(QObject *parent)
    : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &BootClockTimer::fired);
}

BootClockTimer::~BootClockTimer()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_fd >= 0)
        ::close(m_fd);
}

bool BootClockTimer::start(int ms)
{
    if (m_fd < 0)
        return false;
    itimerspec quando{};
    // Zero would disarm the timer: the shortest wait is one nanosecond.
    const long long ns = ms > 0 ? (long long)ms * 1000000LL : 1LL;
    quando.it_value.tv_sec = time_t(ns / 1000000000LL);
    quando.it_value.tv_nsec = long(ns % 1000000000LL);
    if (::timerfd_settime(m_fd, 0, &quando, nullptr) != 0)
        return false;
    m_active = true;
    return true;
}

void BootClockTimer::stop()
{
    m_active = false;
    if (m_fd < 0)
        return;
    const itimerspec nunca{};
    ::timerfd_settime(m_fd, 0, &nunca, nullptr);
}

void BootClockTimer::fired()
{
    std::uint64_t vezes = 0;
    while (::read(m_fd, &vezes, sizeof vezes) < 0 && errno == EINTR) {
    }
    if (!m_active)
        return;
    m_active = false;
    emit timeout();
}
