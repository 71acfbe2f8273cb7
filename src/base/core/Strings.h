#pragma once

#include <optional>

#include <QString>

namespace Utils::Strings {

// Nothing for an empty text, otherwise the text unchanged (no trimming).
inline std::optional<QString> nilSeVazio(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace Utils::Strings
