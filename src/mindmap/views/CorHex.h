#pragma once

#include <optional>

#include <QColor>
#include <QString>

// A colour from hex text: surrounding white space and one leading "#" dropped, then exactly
// RRGGBB (opaque) or AARRGGBB, in either case; anything else is no colour.
namespace CorHex {
std::optional<QColor> ler(const QString &hex);
// The six or eight digits of a colour text, as `ler` reads them, or nothing.
std::optional<QString> digitos(const QString &hex);
} // namespace CorHex

// Which node notes a layout includes.
enum class VuvudiriziNoteInclusion { visible, all, none };

namespace VuvudiriziNoteInclusions {
QString rawValue(VuvudiriziNoteInclusion inclusion);
std::optional<VuvudiriziNoteInclusion> fromRawValue(const QString &raw);
} // namespace VuvudiriziNoteInclusions
