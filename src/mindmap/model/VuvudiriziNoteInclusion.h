#pragma once

#include <optional>

#include <QString>

// Which node notes a layout includes.
enum class VuvudiriziNoteInclusion { visible, all, none };

namespace VuvudiriziNoteInclusions {
QString rawValue(VuvudiriziNoteInclusion inclusion);
std::optional<VuvudiriziNoteInclusion> fromRawValue(const QString &raw);
} // namespace VuvudiriziNoteInclusions
