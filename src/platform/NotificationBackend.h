#pragma once

#include <functional>
#include <optional>

#include <QString>

// Shows user notifications. Calls block, so they are made off the main thread.
class NotificationBackend
{
public:
    // Status numbers follow the notification-centre convention the log lines use:
    // 0 not determined, 1 denied, 2 authorized.
    struct Authorization
    {
        int status = 0;
        bool granted = false;
        QString error;
    };

    virtual ~NotificationBackend() = default;
    virtual Authorization requestAuthorization() = 0;
    // Empty on success, otherwise the reason the notice could not be shown.
    virtual std::optional<QString> post(const QString &title, const QString &body, bool sound) = 0;
};

// org.freedesktop.Notifications on the session bus; when no server answers, the
// fallback (the tray icon's message) shows the notice instead.
class FreedesktopNotifications final : public NotificationBackend
{
public:
    using Fallback = std::function<bool(const QString &title, const QString &body)>;

    explicit FreedesktopNotifications(QString appName);

    void setFallback(Fallback fallback);

    Authorization requestAuthorization() override;
    std::optional<QString> post(const QString &title, const QString &body, bool sound) override;

    // A server that renders markup would read agent text as markup: escape it for those.
    static QString bodyFor(const QString &body, bool serverRendersMarkup);

private:
    std::optional<QString> postWithFallback(const QString &title,
                                            const QString &body,
                                            const QString &reason);

    QString m_appName;
    Fallback m_fallback;
};
