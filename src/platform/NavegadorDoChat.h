#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>

// Chat links open in an installed Chrome or Chromium when there is one: the chat service
// works best there. The program gets the link as its one argument, never a shell line.
namespace NavegadorDoChat {

// What the desktop does; tests put a recording one in its place.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual std::optional<QString> programa(const QStringList &nomes) = 0;
    virtual bool iniciar(const QString &programa, const QStringList &argumentos) = 0;
};

// The first of google-chrome, google-chrome-stable, chromium and chromium-browser on PATH.
std::optional<QString> programa();
// Starts the program with the link; false when it could not be started.
bool abrir(const QString &programa, const QUrl &link);

// nullptr restores the desktop's own.
void setBackendForTesting(Backend *backend);

} // namespace NavegadorDoChat
