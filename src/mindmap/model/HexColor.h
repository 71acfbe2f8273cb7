#pragma once

#include <optional>

#include <QColor>
#include <QString>

// The one reader of the mind map's colour texts: six hexadecimal digits (opaque), or eight
// with the alpha byte first, after trimming and one optional leading "#".
namespace HexColor {

struct Digits
{
    quint64 value = 0;
    bool hasAlpha = false; // eight digits: alpha, red, green, blue
    bool operator==(const Digits &) const = default;
};

// The number the text spells, read as an unsigned base-16 number (which takes a leading "+",
// and a "-" before zeros only); nothing when the text is not a colour.
std::optional<Digits> parse(const QString &hex);
// The colour in sRGB, each component its byte over 255.
std::optional<QColor> color(const QString &hex);

} // namespace HexColor
