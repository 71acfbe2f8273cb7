#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "mindmap/model/ThemeColours.h"

// Turns an editor theme's "style" object into the mind map's fourteen colours: each role
// from an ordered list of the editor's keys, translucent colours composited over the
// background, gaps filled from a dark or light fallback, and colours that would not stand
// out repaired by contrast ratio. Pure; never fails.
namespace ZedPaletteBuilder {

// Every field is "#RRGGBB" in upper case.
using Palette = ThemeColours;

// A colour with channels in 0...1; only a freshly parsed one may be translucent.
struct RGB
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", blanks around allowed; nothing otherwise.
    static std::optional<RGB> fromHex(const QString &text);
    QString hex() const;
    double luminance() const;
    RGB mixed(const RGB &other, double amount) const;
    RGB composited(const RGB &background) const;
};

double contrast(const RGB &a, const RGB &b);

Palette build(const QJsonObject &style, bool isDark);

} // namespace ZedPaletteBuilder
