#include "gui/notifications/TrayMessages.h"

#include <QMetaObject>
#include <QSystemTrayIcon>

TrayMessages::TrayMessages(QObject *parent)
    : QObject(parent)
{}

void TrayMessages::setTrayIcon(QSystemTrayIcon *icon)
{
    const std::lock_guard lock(m_mutex);
    m_icon = icon;
}

bool TrayMessages::show(const QString &title, const QString &body)
{
    QPointer<QSystemTrayIcon> icon;
    {
        const std::lock_guard lock(m_mutex);
        icon = m_icon;
    }
    if (!icon)
        return false;
    QMetaObject::invokeMethod(
        this,
        [icon, title, body] {
            if (icon && icon->isVisible())
                icon->showMessage(title, body);
        },
        Qt::QueuedConnection);
    return true;
}
