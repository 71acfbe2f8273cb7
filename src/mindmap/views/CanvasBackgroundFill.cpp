#include "mindmap/views/CanvasBackgroundFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include "mindmap/model/AppTheme.h"
#include "mindmap/views/CanvasBandWorkers.h"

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

// The band a composed band is finished in before it reaches the device, kept per thread as
// the grid's: of the device's own format, so that what is blended over it is blended as over
// the device. Between paints it holds the grid's band, put back as each band is copied out.
QImage &composedBand(const QImage &grid)
{
    thread_local QImage composed;
    thread_local qint64 holds = 0;
    if (composed.size() != grid.size() || holds != grid.cacheKey()) {
        composed = QImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
        for (int r = 0; r < grid.height(); ++r)
            std::memcpy(composed.scanLine(r), grid.constScanLine(r), size_t(grid.width()) * 4);
        holds = grid.cacheKey();
    }
    return composed;
}

// The grid's rows put back into the first `count` rows of the composed band.
void restoreGrid(uchar *composed, qsizetype row, const QImage &grid, int count)
{
    for (int r = 0; r < count; ++r)
        std::memcpy(composed + r * row, grid.constScanLine(r), size_t(grid.width()) * 4);
}

#if defined(__SSE2__) && defined(__GNUC__)
// Whole lines of the cache, `lines` of them from 64-byte aligned `to`, copied from `from` past
// the cache, and `grid` copied into `from` behind them.
__attribute__((target("avx2"))) void
streamLinesWide(uchar *to, uchar *from, const uchar *grid, size_t lines)
{
    for (size_t i = 0; i < lines * 64; i += 64) {
        auto *in = reinterpret_cast<__m256i *>(from + i);
        const auto *back = reinterpret_cast<const __m256i *>(grid + i);
        auto *out = reinterpret_cast<__m256i *>(to + i);
        const __m256i a = _mm256_loadu_si256(in);
        const __m256i b = _mm256_loadu_si256(in + 1);
        _mm256_stream_si256(out, a);
        _mm256_stream_si256(out + 1, b);
        _mm256_storeu_si256(in, _mm256_loadu_si256(back));
        _mm256_storeu_si256(in + 1, _mm256_loadu_si256(back + 1));
    }
}

void streamLines(uchar *to, uchar *from, const uchar *grid, size_t lines)
{
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        streamLinesWide(to, from, grid, lines);
        return;
    }
    for (size_t i = 0; i < lines * 64; i += 16) {
        auto *in = reinterpret_cast<__m128i *>(from + i);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + i), _mm_loadu_si128(in));
        _mm_storeu_si128(in, _mm_loadu_si128(reinterpret_cast<const __m128i *>(grid + i)));
    }
}
#endif

// Paints of this many bytes or more are written past the cache, the size of a large one.
constexpr qint64 streamedFrom = qint64(16) << 20;

// Copies `bytes`, a whole number of pixels, of the composed band at `from` to `to` past the
// processor's cache where it can, and puts the grid's same bytes back into the band: a
// composed canvas is written once and not read again, and a tall one is larger than the
// cache, which would first read each line of it from memory to write it. Only whole lines of
// the cache are written so, the ends as usual.
void streamPixels(uchar *to, uchar *from, const uchar *grid, size_t bytes)
{
    size_t i = 0;
#if defined(__SSE2__) && defined(__GNUC__)
    i = std::min(bytes, size_t((64 - (reinterpret_cast<quintptr>(to) & 63)) & 63));
    std::memcpy(to, from, i);
    std::memcpy(from, grid, i);
    const size_t lines = (bytes - i) / 64;
    streamLines(to + i, from + i, grid + i, lines);
    i += lines * 64;
    // What went past the cache is in memory before anything else reads the device, on another
    // thread too once this band is counted done.
    _mm_sfence();
#endif
    std::memcpy(to + i, from + i, bytes - i);
    std::memcpy(from + i, grid + i, bytes - i);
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
                                 int toRow,
                                 const Compose &compose)
{
    const auto overAll = [&over] {
        if (over)
            over(allAbove, allBelow);
    };
    const QRectF area(QPointF(0, 0), size);
    const QColor gridColor = theme.gridColor();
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
            fillGridRects(painter, w, h, h + 1, gridColor);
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
        // Finished in memory, a band reaches the device in one copy, in place of a copy of
        // the grid and a blend over it there: on a device of 32-bit pixels, whose own blend
        // gives what the band's gives, where nothing is shown past the canvas and what is
        // painted is one rectangle of it, written directly, past the cache. A paint of many
        // parts far apart blends only the parts, where a band holds the canvas's whole width.
        const QImage *targetImage
            = target->devType() == QInternal::Image ? static_cast<const QImage *>(target) : nullptr;
        std::optional<QRect> into;
        if (compose && engine && engine->type() == QPaintEngine::Raster && targetImage
            && (targetImage->format() == QImage::Format_ARGB32_Premultiplied
                || targetImage->format() == QImage::Format_RGB32)
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver
            && painter.opacity() == 1 && QRect(dx, dy, w, h).contains(reach)
            && engine->systemClip().rectCount() <= 1) {
            QRect shown = reach & QRect(dx, dy, w, h);
            bool single = true;
            if (painter.hasClipping()) {
                const QRegion clip = painter.clipRegion();
                single = clip.rectCount() <= 1;
                shown &= clip.boundingRect().translated(dx, dy);
            }
            if (single && !shown.isEmpty())
                into = shown;
        }
        // Past the cache only what is larger than the cache: a smaller paint is still in it
        // when the window's pixels are next read.
        const bool streams = into && qint64(into->width()) * into->height() * 4 >= streamedFrom;
        // The raster engine paints into this same memory and keeps no pixels of its own.
        uchar *const targetBits = into ? const_cast<uchar *>(targetImage->constBits()) : nullptr;
        const qsizetype targetRow = into ? targetImage->bytesPerLine() : 0;
        const int endRow = (end + step - 1) / step * step;
        if (into) {
            // Each band is laid in a band of memory of its thread's own, and its rows reach
            // rows of the device no other band writes.
            const int bands = (endRow - first + rows - 1) / rows;
            const auto composeOne = [&](int index) {
                const int y = first + index * rows;
                const int last = std::min(y + rows, endRow);
                const int count = std::min(last, h) - y;
                const QImage &grid = gridBand(w, rows, background, gridColor);
                QImage &whole = composedBand(grid);
                uchar *const bits = whole.bits();
                const qsizetype row = whole.bytesPerLine();
                // The last band may be shorter: its rows alone, in the same memory.
                QImage part;
                if (count < whole.height())
                    part = QImage(bits, w, count, row, QImage::Format_ARGB32_Premultiplied);
                compose(count < whole.height() ? part : whole, y);
                const int top = std::max(y + dy, into->top());
                const int bottom = std::min(y + dy + count - 1, into->bottom());
                const size_t bytes = size_t(std::max(into->width(), 0)) * 4;
                // Whole rows of the device, one after the other in memory, go at once, the grid
                // put back behind them.
                if (streams && bytes == size_t(targetRow) && row == targetRow
                    && grid.bytesPerLine() == row && top == y + dy
                    && bottom == y + dy + count - 1) {
                    streamPixels(targetBits + top * targetRow,
                                 bits,
                                 grid.constBits(),
                                 bytes * size_t(count));
                } else {
                    for (int line = top; line <= bottom; ++line)
                        std::memcpy(targetBits + line * targetRow + into->left() * 4,
                                    bits + (line - dy - y) * row + (into->left() - dx) * 4,
                                    bytes);
                    restoreGrid(bits, row, grid, count);
                }
            };
            // A paint larger than the cache is shared among a few threads; a smaller one, a
            // window's repaint of a few cards, costs less than waking them.
            if (streams) {
                CanvasBandWorkers::forEach(bands, composeOne);
            } else {
                for (int index = 0; index < bands; ++index)
                    composeOne(index);
            }
            return;
        }
        const QImage &band = gridBand(w, rows, background, gridColor);
        for (int y = first; y < end;) {
            // Not past the rows asked for, as a band of one period would not be.
            const int last = std::min(y + rows, endRow);
            painter.drawImage(QPoint(0, y), band, QRect(0, 0, w, std::min(last, h) - y));
            if (endsRight) {
                for (int line = y; line < last; line += step)
                    painter.fillRect(QRect(w, line, 1, 1), gridColor);
            }
            if (last >= h && endsBelow) {
                for (int x = 0; x < w; x += step)
                    painter.fillRect(QRect(x, h, 1, 1), gridColor);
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
    painter.setPen(QPen(gridColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(gridPath(size));
    painter.restore();
    overAll();
}
