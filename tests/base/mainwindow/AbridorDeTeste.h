#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/DesktopOpener.h"

// Records what would reach the desktop, for the life of the object.
class AbridorDeTeste final : public DesktopOpener::Backend
{
public:
    AbridorDeTeste() { DesktopOpener::setBackendForTesting(this); }
    ~AbridorDeTeste() override { DesktopOpener::setBackendForTesting(nullptr); }

    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &path) override
    {
        abertos.append(QUrl::fromLocalFile(path));
        mostrados.append(path);
        return true;
    }
    bool hasSchemeHandler(const QString &) override { return true; }

    // Opened addresses and revealed files, in order.
    QList<QUrl> abertos;
    // Only the revealed paths.
    QStringList mostrados;
};
