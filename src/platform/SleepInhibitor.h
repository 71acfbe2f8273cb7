#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <QString>

// Releases locks that were not released in time. The desktop's inhibitor locks last until
// they are given back, so each one gets a deadline here; a thread of its own releases it
// when the deadline passes, so a hung main thread cannot keep the machine awake.
class LockWatchdog final
{
public:
    using Clock = std::chrono::steady_clock;

    // Without a thread, only expire() releases (tests drive it with their own time).
    explicit LockWatchdog(bool withThread = true);
    ~LockWatchdog();
    LockWatchdog(const LockWatchdog &) = delete;
    LockWatchdog &operator=(const LockWatchdog &) = delete;

    void watch(quint32 id, Clock::time_point deadline, std::function<void()> release);
    // Forgets the lock without releasing it (its owner released it).
    void forget(quint32 id);
    // Releases every lock whose deadline is at or before `now`; returns how many.
    int expire(Clock::time_point now);
    int watched() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<quint32, std::pair<Clock::time_point, std::function<void()>>> m_locks;
    bool m_stop = false;
    std::thread m_thread;
};

// Keeps the machine (and, for Display, the screen) from going idle: logind's "idle"
// inhibitor lock and the screen saver's inhibit call. Never a "sleep" block, so a suspend
// the user asks for still happens.
class SleepInhibitor
{
public:
    enum class Kind { Idle, Display };

    virtual ~SleepInhibitor() = default;

    // A lock taken (id never 0) or the reason it was not: the D-Bus error's type and text.
    struct Hold
    {
        quint32 id = 0;
        int code = 0;
        QString message;
        bool ok() const { return id != 0; }
    };

    // Takes a lock that lasts at most `timeout`.
    virtual Hold hold(Kind kind, const QString &name, std::chrono::seconds timeout) = 0;
    virtual void release(quint32 id) = 0;
    // Calls back on the main thread when the user's login session becomes active or not.
    virtual void watchSession(std::function<void(bool active)> changed) = 0;

    // logind on the system bus and org.freedesktop.ScreenSaver on the session bus.
    static std::unique_ptr<SleepInhibitor> forThisSession();
};
