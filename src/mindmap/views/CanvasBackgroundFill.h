#pragma once

#include <functional>

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;
struct AppTheme;

// The canvas surface and its square grid, in the canvas's own coordinates: the grid neither
// pans nor scales with the document.
namespace CanvasBackgroundFill {

constexpr double gridSpacing = 32;
// About how many bytes of the canvas a band of the grid laid down a tall canvas holds.
constexpr int bandBytes = 256 << 10;
// How many rows, whole periods of the grid, a band of a canvas this large holds.
int bandRows(int width, int height);

// Vertical lines at 0, 32, ... while x < width, horizontal ones likewise; none on an axis
// of zero length.
QPainterPath gridPath(const QSizeF &size);
void paint(QPainter &painter, const AppTheme &theme, const QSizeF &size);
// As above, with `over` painting what lies over the grid for the rows from `top` to before
// `bottom` in the painter's coordinates, called once each band of the grid is laid, so the band is still
// in the processor's cache when it is blended over; the first band reaches up and the last
// down without end. Where the grid is not laid in bands, called once over the whole.
using Over = std::function<void(int top, int bottom)>;
// The rows `over` covers when called once over the whole.
constexpr int allAbove = -(1 << 30);
constexpr int allBelow = 1 << 30;
// Where the rows of a band can be finished in memory before they reach the device: `compose`
// lays over `band`, which holds the grid of the canvas's rows from `top` in the painter's
// coordinates, what `over` would blend over them on the device. Used only where the painter
// shows one rectangle of the canvas and nothing past it, so that nothing `over` would draw
// there is lost; `over` paints the bands laid otherwise. The bands of a paint larger than the
// processor's cache are composed side by side on a few threads, in no order: `compose` may then
// only read what bands share, and the painter is left as it is until the paint returns.
using Compose = std::function<void(QImage &band, int top)>;
// Laid in bands, only those that reach the rows from `fromRow` to before `toRow` are laid, the
// first of them reaching up and the last down without end: with the painter clipped to those
// rows, what shows is what the whole would show there.
void paint(QPainter &painter,
           const AppTheme &theme,
           const QSizeF &size,
           const Over &over,
           int fromRow = allAbove,
           int toRow = allBelow,
           const Compose &compose = {});

} // namespace CanvasBackgroundFill
