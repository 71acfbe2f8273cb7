#pragma once

#include <QColor>

// The platform colours the map's views fall back to, read from the application's palette,
// and the transparency choice. The palette roles stand for the system's named colours.
namespace SystemColors {

QColor controlBackground(); // Base
QColor primary();           // WindowText
QColor secondary();         // PlaceholderText
QColor accent();            // Highlight
QColor textBackground();    // Base
QColor window();            // Window
// There is no translucent material here: the window colour at 70 %.
QColor ultraThinMaterial();
// The appearance in effect: a window colour of luminance below 0.5.
bool isDarkAppearance();

// The application setting that asks for solid surfaces instead of translucent ones.
inline constexpr const char *reduceTransparencyKey = "reduzirTransparencia";
bool reduceTransparency();

// The colour with its opacity multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);

} // namespace SystemColors
