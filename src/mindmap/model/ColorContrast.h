#pragma once

#include <optional>

#include <QString>

struct NodeStyle;

// Picks a readable title colour for a node fill.
namespace ColorContrast {

inline const QString lightTextHex = QStringLiteral("#FFFFFF");
inline const QString darkTextHex = QStringLiteral("#1C1C1E");

struct RGB
{
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const RGB &) const = default;
};

// Six or eight hex digits after an optional "#"; with eight the first two are ignored.
std::optional<RGB> parseRGB(const QString &hex);
// The sRGB relative luminance.
std::optional<double> relativeLuminance(const QString &hex);
bool prefersLightText(const QString &fill);
std::optional<QString> contrastingTextHex(const std::optional<QString> &fill);
std::optional<QString> effectiveTextHex(const NodeStyle &style);

} // namespace ColorContrast
