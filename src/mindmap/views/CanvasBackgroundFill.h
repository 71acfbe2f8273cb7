#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;
struct AppTheme;

// The canvas surface and its square grid, in the canvas's own coordinates: the grid neither
// pans nor scales with the document.
namespace CanvasBackgroundFill {

constexpr double gridSpacing = 32;

// Vertical lines at 0, 32, ... while x < width, horizontal ones likewise; none on an axis
// of zero length.
QPainterPath gridPath(const QSizeF &size);
void paint(QPainter &painter, const AppTheme &theme, const QSizeF &size);

} // namespace CanvasBackgroundFill
