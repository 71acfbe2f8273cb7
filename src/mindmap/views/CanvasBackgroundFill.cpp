#include "mindmap/views/CanvasBackgroundFill.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QPen>
#include <QTransform>

#include "mindmap/model/AppTheme.h"

namespace {

// The grid's one-pixel lines over `w` × `h` as rectangles, each vertical one `lineHeight`
// high and each horizontal one a pixel longer than `w`: a traced line covers its last pixel.
void fillGridRects(QPainter &painter, int w, int h, int lineHeight, const QColor &grid)
{
    const int step = int(CanvasBackgroundFill::gridSpacing);
    for (int x = 0; x < w; x += step)
        painter.fillRect(QRect(x, 0, 1, lineHeight), grid);
    for (int y = 0; y < h; y += step)
        painter.fillRect(QRect(0, y, w + 1, 1), grid);
}

// The band of the last paint on this thread, kept for the next: a quarter of a megabyte taken
// from the system and filled anew at every frame of a tall canvas. Kept per thread, as any
// thread may paint an image.
struct GridBandKey
{
    int width = 0;
    int rows = 0;
    QColor background;
    QColor grid;

    bool operator==(const GridBandKey &) const = default;
};

const QImage &gridBand(int w, int rows, const QColor &background, const QColor &grid)
{
    thread_local GridBandKey kept;
    thread_local QImage band;
    const GridBandKey key{w, rows, background, grid};
    if (band.isNull() || !(key == kept)) {
        band = QImage(w, rows, QImage::Format_RGB32);
        QPainter b(&band);
        b.fillRect(band.rect(), background);
        fillGridRects(b, w, rows, rows, grid);
        kept = key;
    }
    return band;
}

} // namespace

QPainterPath CanvasBackgroundFill::gridPath(const QSizeF &size)
{
    QPainterPath p;
    const double w = size.width();
    const double h = size.height();
    if (w > 0) {
        for (double x = 0; x < w; x += gridSpacing) {
            p.moveTo(x, 0);
            p.lineTo(x, h);
        }
    }
    if (h > 0) {
        for (double y = 0; y < h; y += gridSpacing) {
            p.moveTo(0, y);
            p.lineTo(w, y);
        }
    }
    return p;
}

int CanvasBackgroundFill::bandRows(int width, int height)
{
    const int step = int(gridSpacing);
    const int periods = bandBytes / (std::max(width, 1) * 4 * step);
    return std::clamp(periods, 1, std::max(1, height / step)) * step;
}

void CanvasBackgroundFill::paint(QPainter &painter, const AppTheme &theme, const QSizeF &size)
{
    paint(painter, theme, size, {}, allAbove, allBelow);
}

void CanvasBackgroundFill::paint(QPainter &painter,
                                 const AppTheme &theme,
                                 const QSizeF &size,
                                 const Over &over,
                                 int fromRow,
                                 int toRow)
{
    const auto overAll = [&over] {
        if (over)
            over(allAbove, allBelow);
    };
    const QRectF area(QPointF(0, 0), size);
    const QColor grid = theme.gridColor();
    const QPaintDevice *device = painter.device();
    const QTransform &onDevice = painter.deviceTransform();
    // With no scale and whole-pixel coordinates the one-pixel lines cover exactly the one-pixel
    // rectangles below, and filling those is many times quicker than tracing the lines over
    // a large canvas.
    if (device && device->devicePixelRatioF() == 1 && onDevice.type() <= QTransform::TxTranslate
        && onDevice.dx() == std::round(onDevice.dx()) && onDevice.dy() == std::round(onDevice.dy())
        && size == QSizeF(size.toSize())) {
        const int w = int(size.width());
        const int h = int(size.height());
        const int step = int(gridSpacing);
        // A line of no length leaves no pixel.
        if (w <= 0 || h <= 0) {
            overAll();
            return;
        }
        const QColor background = theme.canvasBackgroundColor();
        if (h < 2 * step || background.alpha() != 255) {
            painter.fillRect(area, background);
            fillGridRects(painter, w, h, h + 1, grid);
            overAll();
            return;
        }
        // Over a tall canvas one band of the grid's periods, copied down it, costs a fraction
        // of a rectangle per line and row; the line ends past the canvas are filled apart.
        // A band is a few hundred kilobytes, many periods of a narrow canvas: each copy and
        // each blend over it has a cost of its own, thousands of them down a canvas tens of
        // thousands of pixels tall, and the band still stays in the processor's cache.
        // Each pixel is laid before what goes over it, as when the whole grid comes first.
        // The line ends below the canvas belong to its last band.
        const int first = fromRow <= 0 ? 0 : std::min(fromRow / step * step, (h - 1) / step * step);
        const int end = toRow > h ? h : std::max(toRow, first + 1);
        // No taller than the rows asked for: a window repaints a few cards' rows at a time.
        const int rows = std::min(bandRows(w, h), (end - first + step - 1) / step * step);
        const QImage &band = gridBand(w, rows, background, grid);
        // The line ends lie past the canvas: on a device or a paint no larger than it, as a
        // window's, each would be clipped away, after the cost of a fill of its own.
        const int dx = int(onDevice.dx());
        const int dy = int(onDevice.dy());
        // In the coordinates of what the engine paints on, a window's backing store for a
        // widget's painter.
        const QPaintEngine *engine = painter.paintEngine();
        const QPaintDevice *target = engine && engine->paintDevice() ? engine->paintDevice()
                                                                     : device;
        QRect reach(0, 0, target->width(), target->height());
        if (engine) {
            const QRegion system = engine->systemClip();
            if (!system.isEmpty())
                reach &= system.boundingRect();
        }
        const bool endsRight = reach.left() <= w + dx && w + dx <= reach.right();
        const bool endsBelow = reach.top() <= h + dy && h + dy <= reach.bottom();
        for (int y = first; y < end;) {
            // Not past the rows asked for, as a band of one period would not be.
            const int last = std::min(y + rows, (end + step - 1) / step * step);
            painter.drawImage(QPoint(0, y), band, QRect(0, 0, w, std::min(last, h) - y));
            if (endsRight) {
                for (int line = y; line < last; line += step)
                    painter.fillRect(QRect(w, line, 1, 1), grid);
            }
            if (last >= h && endsBelow) {
                for (int x = 0; x < w; x += step)
                    painter.fillRect(QRect(x, h, 1, 1), grid);
            }
            if (over)
                over(y == first ? allAbove : y, last >= end ? allBelow : last);
            y = last;
        }
        return;
    }
    painter.fillRect(area, theme.canvasBackgroundColor());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(grid, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(gridPath(size));
    painter.restore();
    overAll();
}
