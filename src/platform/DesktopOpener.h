#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The one way addresses and files that come from agents, records, tasks and servers reach
// the desktop. It never runs anything itself: web, mail and our own addresses, and schemes
// with a handler registered on the desktop, go to that handler; a file opens with its
// default application, except programs, scripts and desktop entries, which are only shown
// in the file manager.
class DesktopOpener final
{
public:
    enum class Outcome { opened, revealed, refused, failed };

    // What the desktop does; tests put a recording one in its place.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual bool openUrl(const QUrl &url) = 0;
        virtual bool showInFileManager(const QString &path) = 0;
        virtual bool hasSchemeHandler(const QString &scheme) = 0;
    };

    static Outcome open(const QUrl &url);
    static Outcome open(const QUrl &url, Backend &backend);
    // Shows the file (a path, "~" expanded) selected in the file manager.
    static Outcome reveal(const QString &path);
    // A path ("/…" or "~/…") or an address.
    static QUrl fromText(const QString &text);

    // An executable file, a script or a desktop entry: never handed to an opener.
    static bool isRunnable(const QString &path);
    // Whether mimeapps.list or a desktop entry below these folders declares a handler for the
    // scheme. The standard folders come from the XDG variables.
    static bool schemeHandlerListed(const QString &scheme,
                                    const QStringList &configDirs,
                                    const QStringList &dataDirs);
    static QStringList xdgConfigDirs();
    static QStringList xdgDataDirs();

    // nullptr restores the desktop's own.
    static void setBackendForTesting(Backend *backend);
};
