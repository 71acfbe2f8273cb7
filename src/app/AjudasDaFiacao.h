#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include "base/intake/Destinations.h"
#include "base/intake/Pipeline.h"

// Small conversions the subsystems' wiring shares.
namespace Fiacao {

inline std::optional<QString> semVazio(const QString &texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

inline std::optional<QString> caminhoDe(const std::optional<QUrl> &url)
{
    return url ? std::optional<QString>(url->toLocalFile()) : std::nullopt;
}

inline Pipeline::AlvoDireto alvoDe(const Destinations::Pick &pick)
{
    return {pick.name, pick.directory, pick.session, pick.rotulo, pick.semIA};
}

} // namespace Fiacao
