#pragma once

#include <functional>
#include <optional>

#include <QString>

class QObject;

// The desktop portal's interactive screenshot (org.freedesktop.portal.Screenshot), for a
// session where no program may read the screen itself.
namespace Platform::PortalDeCaptura {

struct Resposta
{
    // The picture the portal wrote; nothing when the user cancelled or on failure.
    std::optional<QString> arquivo;
    // Set when the portal could not be asked or refused.
    QString erro;
};

// Asks the portal; `terminou` runs on the main thread, unless `contexto` is gone by then.
void pedir(QObject *contexto, std::function<void(const Resposta &)> terminou);

} // namespace Platform::PortalDeCaptura
