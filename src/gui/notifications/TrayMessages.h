#pragma once

#include <mutex>

#include <QObject>
#include <QPointer>

class QSystemTrayIcon;

// Shows a notice as the tray icon's message when no notification server answers.
// The notifier calls it from its worker thread; the message is shown on the main thread.
class TrayMessages final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayMessages)

public:
    explicit TrayMessages(QObject *parent = nullptr);

    void setTrayIcon(QSystemTrayIcon *icon);
    // True when a tray icon is there to show it.
    bool show(const QString &title, const QString &body);

private:
    mutable std::mutex m_mutex;
    QPointer<QSystemTrayIcon> m_icon;
};
