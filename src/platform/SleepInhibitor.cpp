#include "platform/SleepInhibitor.h"

#include <optional>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

LockWatchdog::LockWatchdog(bool withThread)
{
    if (withThread)
        m_thread = std::thread([this] { run(); });
}

LockWatchdog::~LockWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void LockWatchdog::watch(quint32 id, Clock::time_point deadline, std::function<void()> release)
{
    {
        const std::lock_guard lock(m_mutex);
        m_locks[id] = {deadline, std::move(release)};
    }
    m_wake.notify_all();
}

void LockWatchdog::forget(quint32 id)
{
    const std::lock_guard lock(m_mutex);
    m_locks.erase(id);
}

int LockWatchdog::expire(Clock::time_point now)
{
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_locks.begin(); it != m_locks.end();) {
            if (it->second.first <= now) {
                due.push_back(std::move(it->second.second));
                it = m_locks.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: a release may call back into forget().
    for (const auto &release : due)
        release();
    return int(due.size());
}

int LockWatchdog::watched() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_locks.size());
}

void LockWatchdog::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_locks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto earliest = m_locks.begin()->second.first;
        for (const auto &[id, entry] : m_locks)
            earliest = std::min(earliest, entry.first);
        if (m_wake.wait_until(lock, earliest) == std::cv_status::timeout) {
            lock.unlock();
            expire(Clock::now());
            lock.lock();
        }
    }
}

namespace {

const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
constexpr int kCallTimeoutMs = 3000;

// Receives the session's property changes (QtDBus needs a slot on a QObject).
class SessionReceiver : public QObject
{
    Q_OBJECT
public:
    std::function<void(bool)> active;
    std::function<void()> reread;

public slots:
    void changed(const QString &, const QVariantMap &values, const QStringList &invalidated)
    {
        if (values.contains(QStringLiteral("Active")))
            active(values.value(QStringLiteral("Active")).toBool());
        else if (invalidated.contains(QStringLiteral("Active")))
            reread();
    }
};

class DesktopSleepInhibitor final : public SleepInhibitor
{
public:
    ~DesktopSleepInhibitor() override
    {
        // The watchdog goes first so it cannot release into a half-destroyed map.
        m_watchdog.reset();
        std::map<quint32, Held> held;
        {
            const std::lock_guard lock(m_mutex);
            held.swap(m_held);
        }
        for (auto &[id, lock] : held)
            drop(lock);
    }

    Hold hold(Kind kind, const QString &name, std::chrono::seconds timeout) override
    {
        Held held;
        QDBusMessage inhibit = QDBusMessage::createMethodCall(
            kLogin, kManagerPath, kManager, QStringLiteral("Inhibit"));
        inhibit.setArguments({QStringLiteral("idle"),
                              QCoreApplication::applicationName(),
                              name,
                              QStringLiteral("block")});
        const QDBusReply<QDBusUnixFileDescriptor> fd
            = QDBusConnection::systemBus().call(inhibit, QDBus::Block, kCallTimeoutMs);
        if (fd.isValid())
            held.fd = fd.value();

        if (kind == Kind::Display) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kScreenSaver, kScreenSaverPath, kScreenSaver, QStringLiteral("Inhibit"));
            call.setArguments({QCoreApplication::applicationName(), name});
            const QDBusReply<uint> cookie
                = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
            if (!cookie.isValid()) {
                drop(held);
                return {0, int(cookie.error().type()), cookie.error().message()};
            }
            held.cookie = cookie.value();
        } else if (!fd.isValid()) {
            return {0, int(fd.error().type()), fd.error().message()};
        }

        quint32 id = 0;
        {
            const std::lock_guard lock(m_mutex);
            id = ++m_next;
            m_held.emplace(id, std::move(held));
        }
        m_watchdog->watch(id, LockWatchdog::Clock::now() + timeout, [this, id] { take(id); });
        return {id, 0, {}};
    }

    void release(quint32 id) override
    {
        m_watchdog->forget(id);
        take(id);
    }

    void watchSession(std::function<void(bool)> changed) override
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kLogin, kManagerPath, kManager, QStringLiteral("GetSessionByPID"));
        call.setArguments({uint(::getpid())});
        const QDBusReply<QDBusObjectPath> path
            = QDBusConnection::systemBus().call(call, QDBus::Block, kCallTimeoutMs);
        if (!path.isValid())
            return;
        m_session = path.value().path();
        m_changed = std::move(changed);
        if (!m_receiver) {
            m_receiver = std::make_unique<SessionReceiver>();
            m_receiver->active = [this](bool active) { report(active); };
            m_receiver->reread = [this] { readActive(); };
        }
        QDBusConnection::systemBus().connect(kLogin,
                                             m_session,
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("PropertiesChanged"),
                                             m_receiver.get(),
                                             SLOT(changed(QString, QVariantMap, QStringList)));
    }

private:
    struct Held
    {
        QDBusUnixFileDescriptor fd; // logind keeps the lock while this descriptor is open
        std::optional<uint> cookie;
    };

    void report(bool active)
    {
        if (m_changed)
            m_changed(active);
    }

    void readActive()
    {
        QDBusMessage call
            = QDBusMessage::createMethodCall(kLogin,
                                             m_session,
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("Get"));
        call.setArguments(
            {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Active")});
        const QDBusReply<QDBusVariant> reply
            = QDBusConnection::systemBus().call(call, QDBus::Block, kCallTimeoutMs);
        if (reply.isValid())
            report(reply.value().variant().toBool());
    }

    void take(quint32 id)
    {
        std::optional<Held> held;
        {
            const std::lock_guard lock(m_mutex);
            const auto it = m_held.find(id);
            if (it == m_held.end())
                return;
            held = std::move(it->second);
            m_held.erase(it);
        }
        drop(*held);
    }

    static void drop(Held &held)
    {
        // After the application object is gone (a lock still held at exit) the bus is too;
        // the screen saver drops the inhibit when our connection closes.
        if (held.cookie && QCoreApplication::instance()) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kScreenSaver, kScreenSaverPath, kScreenSaver, QStringLiteral("UnInhibit"));
            call.setArguments({*held.cookie});
            QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
            held.cookie.reset();
        }
        held.fd = QDBusUnixFileDescriptor(); // closing our copy gives the lock back
    }

    std::mutex m_mutex;
    std::map<quint32, Held> m_held;
    quint32 m_next = 0;
    std::unique_ptr<LockWatchdog> m_watchdog = std::make_unique<LockWatchdog>();
    QString m_session;
    std::function<void(bool)> m_changed;
    std::unique_ptr<SessionReceiver> m_receiver;
};

} // namespace

std::unique_ptr<SleepInhibitor> SleepInhibitor::forThisSession()
{
    return std::make_unique<DesktopSleepInhibitor>();
}

#include "SleepInhibitor.moc"
