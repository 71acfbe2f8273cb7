#include "platform/NotificationBackend.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kTimeoutMs = 5000;

QDBusMessage call(const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kTimeoutMs);
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QString appName)
    : m_appName(std::move(appName))
{}

void FreedesktopNotifications::setFallback(Fallback fallback)
{
    m_fallback = std::move(fallback);
}

QString FreedesktopNotifications::bodyFor(const QString &body, bool serverRendersMarkup)
{
    if (!serverRendersMarkup)
        return body;
    QString escaped;
    escaped.reserve(body.size());
    for (const QChar c : body) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

NotificationBackend::Authorization FreedesktopNotifications::requestAuthorization()
{
    // The desktop asks no permission: a reachable server means notices can be shown.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {1, false, bus.lastError().message()};
    const QDBusMessage reply = call(QStringLiteral("GetServerInformation"));
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {1, false, reply.errorMessage()};
    return {2, true, {}};
}

std::optional<QString> FreedesktopNotifications::post(const QString &title,
                                                      const QString &body,
                                                      bool sound)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return postWithFallback(title, body, QDBusConnection::sessionBus().lastError().message());

    const QDBusMessage caps = call(QStringLiteral("GetCapabilities"));
    if (caps.type() == QDBusMessage::ErrorMessage)
        return postWithFallback(title, body, caps.errorMessage());
    const QStringList capabilities = caps.arguments().value(0).toStringList();
    const bool markup = capabilities.contains(QStringLiteral("body-markup"));

    QVariantMap hints;
    if (sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);

    const QDBusMessage reply = call(QStringLiteral("Notify"),
                                    {m_appName,
                                     uint(0), // a fresh notice every time, never a replacement
                                     QString(),
                                     title,
                                     bodyFor(body, markup),
                                     QStringList(),
                                     hints,
                                     int(-1)});
    if (reply.type() == QDBusMessage::ErrorMessage)
        return postWithFallback(title, body, reply.errorMessage());
    return std::nullopt;
}

std::optional<QString> FreedesktopNotifications::postWithFallback(const QString &title,
                                                                  const QString &body,
                                                                  const QString &reason)
{
    if (m_fallback && m_fallback(title, body))
        return std::nullopt;
    return reason.isEmpty() ? QStringLiteral("sem servidor de notificações") : reason;
}
