#include <algorithm>
#include <atomic>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "mindmap/model/AppTheme.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/views/CanvasBackgroundFill.h"
#include "mindmap/views/CanvasLayerCache.h"
#include "mindmap/views/EdgeCanvas.h"
#include "mindmap/views/SiblingReorderIndicator.h"

namespace {

// The x of every vertical line of the grid.
QList<double> verticalLines(const QPainterPath &grid, double height)
{
    QList<double> xs;
    for (int i = 0; i + 1 < grid.elementCount(); ++i) {
        const QPainterPath::Element a = grid.elementAt(i);
        const QPainterPath::Element b = grid.elementAt(i + 1);
        if (a.isMoveTo() && b.isLineTo() && a.x == b.x && a.y == 0 && b.y == height)
            xs << a.x;
    }
    return xs;
}

TEST(CanvasBackgroundFillTest, GridLinesEvery32PointsOnlyOnAxesWithLength)
{
    EXPECT_EQ(verticalLines(CanvasBackgroundFill::gridPath(QSizeF(100, 50)), 50),
              (QList<double>{0, 32, 64, 96}));
    EXPECT_TRUE(verticalLines(CanvasBackgroundFill::gridPath(QSizeF(0, 50)), 50).isEmpty());
    EXPECT_TRUE(CanvasBackgroundFill::gridPath(QSizeF(0, 0)).isEmpty());
    // 64 high: horizontal lines at 0 and 32 only.
    const QPainterPath grid = CanvasBackgroundFill::gridPath(QSizeF(10, 64));
    EXPECT_EQ(grid.elementCount(), 2 * (1 + 2));
}

// The largest difference of one channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most,
                             std::abs(qRed(p) - qRed(q)),
                             std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)),
                             std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

// The grid of a canvas of `size` on a red image of `device`, moved by `offset`: as the fill
// paints it, or as its one-pixel lines trace it.
QImage canvasGridOnRed(
    const AppTheme &theme, const QSize &size, const QSize &device, QPoint offset, bool traced)
{
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QPainter p(&image);
    p.translate(offset);
    if (traced) {
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), theme.canvasBackgroundColor());
        p.setPen(QPen(theme.gridColor(), 1));
        p.drawPath(CanvasBackgroundFill::gridPath(QSizeF(size)));
    } else {
        CanvasBackgroundFill::paint(p, theme, QSizeF(size));
    }
    p.end();
    return image;
}

TEST(CanvasBackgroundFillTest, TheGridCoversThePixelsItsOnePixelLinesWould)
{
    // The image is larger than the canvas: nothing beyond it is drawn either.
    // As a widget in a window paints, moved by whole pixels.
    const auto drawn = [](const AppTheme &theme, const QSize &size, bool traced) {
        return canvasGridOnRed(theme, size, size + QSize(7, 8), QPoint(2, 3), traced);
    };
    AppTheme faint = AppTheme::theme(QStringLiteral("nord"));
    faint.grid = QStringLiteral("#40FFFFFF");
    AppTheme seeThrough = AppTheme::theme(QStringLiteral("nord"));
    seeThrough.canvasBackground = QStringLiteral("#80102030");
    for (const AppTheme &theme : {AppTheme::theme(QStringLiteral("nord")), faint, seeThrough}) {
        for (const QSize size : {QSize(1, 1),
                                 QSize(31, 33),
                                 QSize(64, 64),
                                 QSize(65, 1),
                                 QSize(1, 65),
                                 QSize(40, 63),
                                 QSize(40, 64),
                                 QSize(33, 97),
                                 QSize(0, 40),
                                 QSize(40, 0),
                                 QSize(161, 2000),
                                 QSize(20, 4100)}) {
            SCOPED_TRACE(QStringLiteral("%1 on %4 %2×%3")
                             .arg(theme.grid)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(theme.canvasBackground)
                             .toStdString());
            EXPECT_EQ(drawn(theme, size, false), drawn(theme, size, true));
        }
    }
}

// A tall canvas lays its grid from a band kept between paints: a canvas of the same size in
// another theme, or on a device just its size, still shows its own grid and nothing past it.
TEST(CanvasBackgroundFillTest, AKeptBandOfTheGridShowsTheColoursOfEachPaint)
{
    AppTheme faint = AppTheme::theme(QStringLiteral("nord"));
    faint.grid = QStringLiteral("#40FFFFFF");
    AppTheme other = AppTheme::theme(QStringLiteral("nord"));
    other.canvasBackground = QStringLiteral("#203040");
    const QSize size(161, 2000);
    const auto paint = [&size](const AppTheme &theme, const QSize &device, bool traced) {
        return canvasGridOnRed(theme, size, device, QPoint(), traced);
    };
    for (const QSize device : {size, size + QSize(3, 3)}) {
        for (const AppTheme &theme :
             {AppTheme::theme(QStringLiteral("nord")), faint, other, faint}) {
            SCOPED_TRACE(QStringLiteral("%1 on %2, %3 wide")
                             .arg(theme.grid, theme.canvasBackground)
                             .arg(device.width())
                             .toStdString());
            EXPECT_EQ(paint(theme, device, false), paint(theme, device, true));
        }
    }
}

// A child widget that paints the grid over a canvas smaller than itself.
class GridChild final : public QWidget
{
public:
    GridChild(const AppTheme &theme, const QSize &canvas, bool traced, QWidget *parent)
        : QWidget(parent)
        , m_theme(theme)
        , m_canvas(canvas)
        , m_traced(traced)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (!m_traced) {
            CanvasBackgroundFill::paint(p, m_theme, QSizeF(m_canvas));
            return;
        }
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(m_canvas)), m_theme.canvasBackgroundColor());
        p.setPen(QPen(m_theme.gridColor(), 1));
        p.drawPath(CanvasBackgroundFill::gridPath(QSizeF(m_canvas)));
    }

private:
    AppTheme m_theme;
    QSize m_canvas;
    bool m_traced;
};

// Painted by a child widget placed within its window, the line ends past a canvas smaller than
// the widget show as the traced lines' do, wherever the child stands.
TEST(CanvasBackgroundFillTest, InAChildWidgetTheLineEndsPastTheCanvasShowAsTracedOnes)
{
    const AppTheme theme = AppTheme::theme(QStringLiteral("nord"));
    const auto grabbed = [&theme](const QPoint &at, bool traced) {
        QWidget window;
        window.resize(400, 700);
        auto *child = new GridChild(theme, QSize(120, 600), traced, &window);
        child->setGeometry(QRect(at, QSize(200, 650)));
        return window.grab().toImage();
    };
    for (const QPoint at : {QPoint(0, 0), QPoint(90, 30), QPoint(170, 45)}) {
        SCOPED_TRACE(QStringLiteral("child at %1, %2").arg(at.x()).arg(at.y()).toStdString());
        EXPECT_EQ(grabbed(at, false), grabbed(at, true));
    }
}

TEST(CanvasLayerCacheTest, ThePictureIsCopiedAtWholePixelPansAndMatchesTheDrawing)
{
    int draws = 0;
    const CanvasLayerCache::Draw draw
        = [&draws](QPainter &p, const QSizeF &pan, double, const QRectF &, qsizetype, qsizetype) {
              ++draws;
              p.setRenderHint(QPainter::Antialiasing);
              p.translate(pan.width(), pan.height());
              p.scale(0.3, 0.3);
              p.setPen(QPen(QColor(40, 90, 200, 230), 2));
              p.setBrush(QColor(250, 120, 20, 160));
              p.drawEllipse(QRectF(10, 10, 200, 120));
          };
    const QRectF bounds(5, 5, 210, 130);
    const auto canvas = [] {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 239, 244));
        return image;
    };
    CanvasLayerCache cache;
    struct Case
    {
        QSizeF pan;
        qint64 limit;
        bool invalidate;
        int draws;
        bool picture;
    };
    const Case cases[] = {
        {{3.25, 4.5}, 100000, false, 1, true},  // drawn once into the picture
        {{3.25, 4.5}, 100000, false, 1, true},  // again: copied
        {{9.25, -2.5}, 100000, false, 1, true}, // whole pixels further: copied
        {{9.5, -2.5}, 100000, false, 2, true},  // a new fraction: drawn again
        {{9.5, -2.5}, 100000, true, 3, true},   // what it shows changed: drawn again
        {{9.5, -2.5}, 100, true, 4, false},     // too large to keep: drawn directly
        {{9.5, -2.5}, 100, false, 5, false},    //
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.pan.width()).arg(c.pan.height()).toStdString());
        if (c.invalidate)
            cache.invalidate();
        QImage kept = canvas();
        {
            QPainter p(&kept);
            cache.paint(p, {c.pan, 0.3, bounds, c.limit}, 1, draw);
        }
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(cache.holdsPicture(), c.picture);
        QImage direct = canvas();
        {
            QPainter p(&direct);
            const int before = draws;
            draw(p, c.pan, 0.3, QRectF(), 0, 1);
            draws = before;
        }
        // Fill and stroke blended together into the picture first, or one by one onto the
        // canvas: the same pixels but for rounding.
        EXPECT_LE(largestDifference(kept, direct), 3);
    }
}

TEST(CanvasLayerCacheTest, APictureOfManyMegabytesStartsTransparentMadeAtOnceOrInTurns)
{
    // Tens of megabytes, its memory taken from the system apart; the canvas shows a corner.
    const QRectF bounds(-20, -20, 2400, 1300);
    const CanvasLayerCache::Draw draw
        = [](QPainter &p, const QSizeF &pan, double, const QRectF &, qsizetype from, qsizetype to) {
              p.setRenderHint(QPainter::Antialiasing);
              p.translate(pan.width(), pan.height());
              p.setPen(QPen(QColor(40, 90, 200, 230), 2));
              p.setBrush(QColor(250, 120, 20, 160));
              for (qsizetype i = from; i < to; ++i)
                  p.drawEllipse(QRectF(10.0 + 30 * double(i), 10, 40, 30));
          };
    const auto canvas = [] {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 239, 244));
        return image;
    };
    QImage direct = canvas();
    {
        QPainter p(&direct);
        draw(p, QSizeF(3, 2), 1, QRectF(), 0, 3);
    }
    for (const bool inTurns : {false, true}) {
        SCOPED_TRACE(inTurns ? "in turns" : "at once");
        CanvasLayerCache cache;
        if (inTurns)
            cache.renew(3, draw);
        for (int paint = 0; paint < 2; ++paint) {
            QImage kept = canvas();
            QPainter p(&kept);
            cache.paint(p, {QSizeF(3, 2), 1, bounds, qint64(1) << 30}, 3, draw);
            p.end();
            EXPECT_TRUE(cache.holdsPicture());
            EXPECT_LE(largestDifference(kept, direct), 3);
        }
    }
}

TEST(CanvasLayerCacheTest, AChangedPartIsDrawnAgainIntoThePictureAsAWholeDrawingWouldBe)
{
    QColor dot(200, 30, 30);
    QList<QRectF> asked;
    const CanvasLayerCache::Draw draw
        = [&](QPainter &p, const QSizeF &pan, double, const QRectF &only, qsizetype, qsizetype) {
              asked.append(only);
              p.setRenderHint(QPainter::Antialiasing);
              p.translate(pan.width(), pan.height());
              p.scale(0.3, 0.3);
              p.setPen(QPen(QColor(40, 90, 200, 230), 2));
              p.drawLine(QPointF(0, 0), QPointF(300, 200));
              p.setPen(Qt::NoPen);
              p.setBrush(dot);
              p.drawEllipse(QRectF(100, 50, 60, 60));
          };
    const auto canvas = [] {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 239, 244));
        return image;
    };
    const QSizeF pan(2.25, 1.5);
    CanvasLayerCache cache;
    const auto kept = [&] {
        QImage image = canvas();
        QPainter p(&image);
        cache.paint(p, {pan, 0.3, QRectF(-5, -5, 320, 220), 100000}, 1, draw);
        return image;
    };
    kept();
    ASSERT_TRUE(cache.holdsPicture());
    dot = QColor(20, 160, 60, 200);
    cache.invalidate({QRectF(100, 50, 60, 60)});
    asked.clear();
    const QImage after = kept();
    ASSERT_EQ(asked.size(), 1);
    // Asked for the changed part only, and a little around it.
    EXPECT_TRUE(asked.at(0).contains(QRectF(100, 50, 60, 60)));
    EXPECT_LT(asked.at(0).width(), 100);
    QImage direct = canvas();
    {
        QPainter p(&direct);
        draw(p, pan, 0.3, QRectF(), 0, 1);
    }
    EXPECT_LE(largestDifference(after, direct), 3);
    EXPECT_EQ(after.pixelColor(int(pan.width() + 39), int(pan.height() + 24)).green() > 100, true)
        << "the dot took its new colour";

    // More parts than a paint draws again: the rest on the next paints, which say so.
    dot = QColor(240, 200, 20);
    const qsizetype parts = CanvasLayerCache::changedPerPaint + 5;
    QList<QRectF> many;
    for (qsizetype i = 0; i < parts; ++i)
        many.append(QRectF(100 + double(i % 6) * 10, 50 + double(i / 6) * 10, 10, 10));
    cache.invalidate(many);
    QList<qsizetype> askedEachPaint;
    QList<bool> moreEachPaint;
    QImage last;
    for (int paint = 0; paint < 3; ++paint) {
        asked.clear();
        last = canvas();
        QPainter p(&last);
        moreEachPaint.append(cache.paint(p, {pan, 0.3, QRectF(-5, -5, 320, 220), 100000}, 1, draw));
        askedEachPaint.append(asked.size());
    }
    EXPECT_EQ(askedEachPaint, (QList<qsizetype>{CanvasLayerCache::changedPerPaint, 5, 0}));
    EXPECT_EQ(moreEachPaint, (QList<bool>{true, false, false}));
    direct = canvas();
    {
        QPainter p(&direct);
        draw(p, pan, 0.3, QRectF(), 0, 1);
    }
    EXPECT_LE(largestDifference(last, direct), 3);
}

TEST(CanvasLayerCacheTest, DuringAZoomThePictureIsResampledAndOnceItSettlesDrawnAnew)
{
    int draws = 0;
    const CanvasLayerCache::Draw draw
        = [&](QPainter &p, const QSizeF &pan, double zoom, const QRectF &, qsizetype, qsizetype) {
              ++draws;
              p.translate(pan.width(), pan.height());
              p.scale(zoom, zoom);
              p.fillRect(QRectF(100, 50, 100, 60), QColor(200, 30, 30));
              p.fillRect(QRectF(120, 70, 20, 20), QColor(20, 30, 200));
          };
    const auto canvas = [] {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 239, 244));
        return image;
    };
    // Where the pixels of one colour lie.
    const auto where = [](const QImage &image, bool blue) {
        QRect out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (blue ? c.blue() > 150 && c.red() < 100 : c.red() > 150 && c.blue() < 100)
                    out |= QRect(x, y, 1, 1);
            }
        return out;
    };
    CanvasLayerCache cache;
    struct Case
    {
        double zoom;
        QSizeF pan;
        bool zooming;
        bool partChanged;
        int draws;
    };
    const Case cases[] = {
        {0.3, {2.5, 1.25}, false, false, 1},  // the picture made
        {0.36, {-4.75, 3.5}, true, false, 1}, // a step of a zoom: resampled
        {0.27, {6, -2}, true, false, 1},      // and another, the other way
        {0.27, {6, -2}, true, true, 2},       // a part waits to be drawn again: drawn anew
        {0.33, {1, 1}, true, false, 2},       //
        {0.33, {1, 1}, false, false, 3},      // the zoom settled: drawn anew
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2, %3")
                         .arg(c.zoom)
                         .arg(c.pan.width())
                         .arg(c.pan.height())
                         .toStdString());
        if (c.partChanged)
            cache.invalidate({QRectF(0, 0, 10, 10)});
        QImage kept = canvas();
        {
            QPainter p(&kept);
            cache.paint(p, {c.pan, c.zoom, QRectF(90, 40, 120, 80), 100000}, 1, draw, c.zooming);
        }
        EXPECT_EQ(draws, c.draws);
        QImage direct = canvas();
        {
            QPainter p(&direct);
            const int before = draws;
            draw(p, c.pan, c.zoom, QRectF(), 0, 1);
            draws = before;
        }
        // Resampled, each side within a pixel of where a new drawing puts it.
        for (const bool blue : {false, true}) {
            const QRect a = where(kept, blue);
            const QRect b = where(direct, blue);
            ASSERT_FALSE(b.isEmpty());
            EXPECT_LE(std::abs(a.left() - b.left()), 1);
            EXPECT_LE(std::abs(a.top() - b.top()), 1);
            EXPECT_LE(std::abs(a.right() - b.right()), 1);
            EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
        }
        if (!c.zooming) {
            EXPECT_LE(largestDifference(kept, direct), 3);
        }
    }
}

TEST(CanvasLayerCacheTest, BlendedBandByBandOverTheGridTheLayerLeavesThePixelsOfGridThenWhole)
{
    const CanvasLayerCache::Draw draw
        = [](QPainter &p, const QSizeF &pan, double zoom, const QRectF &, qsizetype, qsizetype) {
              p.setRenderHint(QPainter::Antialiasing);
              p.translate(pan.width(), pan.height());
              p.scale(zoom, zoom);
              p.setPen(QPen(QColor(40, 90, 200, 230), 2));
              p.setBrush(QColor(250, 120, 20, 160));
              // Past the canvas on every side, so the line ends beyond it are covered too.
              p.drawEllipse(QRectF(-40, -30, 900, 700));
              p.fillRect(QRectF(100, 50, 100, 60), QColor(200, 30, 30, 120));
          };
    const AppTheme theme = AppTheme::theme(QStringLiteral("nord"));
    const QSize size(161, 150);
    const QRectF bounds(-45, -35, 910, 710);
    struct Case
    {
        const char *name;
        double zoom;
        QSizeF pan;
        bool zooming;
        qint64 limit;
    };
    const Case cases[] = {
        {"the picture made", 0.25, {3.25, -4.5}, false, 1000000},
        {"copied a whole pixel further", 0.25, {2.25, -7.5}, false, 1000000},
        {"resampled in a zoom", 0.3, {1.5, 2}, true, 1000000},
        {"resampled, moved down past some bands", 0.3, {1.5, 60}, true, 1000000},
        {"drawn directly", 0.25, {3, 3}, false, 100},
    };
    // As a widget in a window paints, moved by whole pixels, either way.
    for (const QPoint moved : {QPoint(2, 3), QPoint(1, -5)}) {
        CanvasLayerCache whole;
        CanvasLayerCache banded;
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 moved %2, %3")
                             .arg(QLatin1String(c.name))
                             .arg(moved.x())
                             .arg(moved.y())
                             .toStdString());
            const auto canvas = [&] {
                QImage image(size + QSize(7, 8), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::red);
                return image;
            };
            QImage expected = canvas();
            {
                QPainter p(&expected);
                p.translate(moved);
                CanvasBackgroundFill::paint(p, theme, QSizeF(size));
                whole.paint(p, {c.pan, c.zoom, bounds, c.limit}, 1, draw, c.zooming);
            }
            QImage drawn = canvas();
            QList<std::pair<int, int>> bands;
            {
                QPainter p(&drawn);
                p.translate(moved);
                banded.prepare(p, {c.pan, c.zoom, bounds, c.limit}, 1, draw, c.zooming);
                CanvasBackgroundFill::paint(p, theme, QSizeF(size), [&](int top, int bottom) {
                    bands.append({top, bottom});
                    banded.paintPrepared(p, top, bottom);
                });
            }
            EXPECT_EQ(drawn, expected);
            // Every row in exactly one band, from without end above to without end below.
            ASSERT_FALSE(bands.isEmpty());
            EXPECT_GT(bands.size(), 1);
            EXPECT_EQ(bands.front().first, CanvasBackgroundFill::allAbove);
            EXPECT_EQ(bands.back().second, CanvasBackgroundFill::allBelow);
            for (qsizetype i = 1; i < bands.size(); ++i)
                EXPECT_EQ(bands.at(i).first, bands.at(i - 1).second);
        }
    }
}

TEST(CanvasLayerCacheTest, ComposedIntoTheGridsBandsTheLayerLeavesThePixelsItsBlendOnTheDeviceDoes)
{
    const CanvasLayerCache::Draw draw
        = [](QPainter &p, const QSizeF &pan, double zoom, const QRectF &, qsizetype, qsizetype) {
              p.setRenderHint(QPainter::Antialiasing);
              p.translate(pan.width(), pan.height());
              p.scale(zoom, zoom);
              p.setPen(QPen(QColor(40, 90, 200, 230), 2));
              p.setBrush(QColor(250, 120, 20, 160));
              p.drawEllipse(QRectF(-40, -30, 900, 2000));
              p.fillRect(QRectF(100, 50, 100, 60), QColor(200, 30, 30, 255));
          };
    const AppTheme theme = AppTheme::theme(QStringLiteral("nord"));
    const QRectF bounds(-45, -35, 910, 2010);
    struct Look
    {
        const char *name;
        double zoom;
        QSizeF pan;
        bool zooming;
        qint64 limit;
        bool composes;
    };
    const Look looks[] = {
        {"the picture made", 0.25, {3, -4}, false, 10000000, true},
        {"copied a whole pixel further", 0.25, {2, -7}, false, 10000000, true},
        {"resampled in a zoom", 0.3, {1, 2}, true, 10000000, true},
        {"resampled, moved down past some bands", 0.3, {1, 90}, true, 10000000, true},
        // Down a tall device, its bands resampled side by side on several threads.
        {"resampled much larger, down many bands", 3, {-5, 40}, true, 10000000, true},
        {"drawn directly", 0.25, {3, 3}, false, 100, false},
    };
    struct Device
    {
        const char *name;
        QImage::Format format;
        QSize grown; // the device larger than the canvas by this much
        QPoint moved;
        QRegion clip;     // none when empty
        int height = 420; // of the canvas, several bands of the grid
    };
    const Device devices[] = {
        {"the canvas's own size", QImage::Format_ARGB32_Premultiplied, QSize(0, 0), {}, {}},
        {"of pixels with no alpha", QImage::Format_RGB32, QSize(0, 0), {}, {}},
        {"clipped to some rows",
         QImage::Format_ARGB32_Premultiplied,
         QSize(0, 0),
         {},
         QRegion(0, 70, 161, 200)},
        {"clipped to two parts",
         QImage::Format_ARGB32_Premultiplied,
         QSize(0, 0),
         {},
         QRegion(10, 20, 50, 40) + QRegion(90, 300, 40, 30)},
        {"larger, the canvas moved in it",
         QImage::Format_ARGB32_Premultiplied,
         QSize(9, 7),
         QPoint(4, 3),
         {}},
        // Seventeen megabytes, written past the processor's cache.
        {"as tall as a whole large map",
         QImage::Format_ARGB32_Premultiplied,
         QSize(0, 0),
         {},
         {},
         26500},
    };
    for (const Device &d : devices) {
        const QSize size(161, d.height);
        ASSERT_LT(CanvasBackgroundFill::bandRows(size.width(), size.height()), size.height());
        CanvasLayerCache blended;
        CanvasLayerCache composed;
        for (const Look &look : looks) {
            SCOPED_TRACE(QStringLiteral("%1 on a device %2").arg(look.name, d.name).toStdString());
            const auto canvas = [&] {
                QImage image(size + d.grown, d.format);
                image.fill(Qt::red);
                return image;
            };
            const auto begin = [&](QPainter &p) {
                p.translate(d.moved);
                if (!d.clip.isEmpty())
                    p.setClipRegion(d.clip);
            };
            // A picture too large to keep: none kept from before stands in.
            if (!look.composes) {
                blended.invalidate();
                composed.invalidate();
            }
            // A zoom resamples the picture of the zoom before.
            if (look.zooming) {
                QImage scratch = canvas();
                QPainter p(&scratch);
                blended.paint(p, {QSizeF(2, 1), 0.25, bounds, look.limit}, 1, draw);
                composed.paint(p, {QSizeF(2, 1), 0.25, bounds, look.limit}, 1, draw);
            }
            QImage expected = canvas();
            {
                QPainter p(&expected);
                begin(p);
                blended.prepare(
                    p, {look.pan, look.zoom, bounds, look.limit}, 1, draw, look.zooming);
                CanvasBackgroundFill::paint(p, theme, QSizeF(size), [&](int top, int bottom) {
                    blended.paintPrepared(p, top, bottom);
                });
            }
            QImage drawn = canvas();
            // Counted from whichever thread composes a band: a tall one's are shared out.
            std::atomic<int> bandsComposed{0};
            {
                QPainter p(&drawn);
                begin(p);
                composed.prepare(
                    p, {look.pan, look.zoom, bounds, look.limit}, 1, draw, look.zooming);
                EXPECT_EQ(composed.canCompose(p), look.composes);
                CanvasBackgroundFill::Compose compose;
                if (composed.canCompose(p)) {
                    compose = [&](QImage &band, int top) {
                        ++bandsComposed;
                        composed.composeBand(p, band, top);
                    };
                }
                CanvasBackgroundFill::paint(
                    p,
                    theme,
                    QSizeF(size),
                    [&](int top, int bottom) { composed.paintPrepared(p, top, bottom); },
                    CanvasBackgroundFill::allAbove,
                    CanvasBackgroundFill::allBelow,
                    compose);
            }
            EXPECT_EQ(drawn, expected);
            // Past the canvas what the layer draws would be lost in a band, and of parts far
            // apart a band would hold all between: not composed there.
            const bool beyondOneRectangle = !d.grown.isEmpty() || d.clip.rectCount() > 1;
            EXPECT_EQ(bandsComposed.load() > 0, look.composes && !beyondOneRectangle);
        }
    }
}

TEST(CanvasLayerCacheTest, LaidOnlyOverSomeRowsClippedToThemTheGridAndLayerLeaveThePixelsOfTheWhole)
{
    const CanvasLayerCache::Draw draw
        = [](QPainter &p, const QSizeF &pan, double zoom, const QRectF &, qsizetype, qsizetype) {
              p.setRenderHint(QPainter::Antialiasing);
              p.translate(pan.width(), pan.height());
              p.scale(zoom, zoom);
              p.setPen(QPen(QColor(40, 90, 200, 230), 2));
              p.setBrush(QColor(250, 120, 20, 160));
              p.drawEllipse(QRectF(-40, -30, 900, 700));
          };
    const AppTheme theme = AppTheme::theme(QStringLiteral("nord"));
    const QSize size(161, 150);
    const QRectF bounds(-45, -35, 910, 710);
    const int step = int(CanvasBackgroundFill::gridSpacing);
    struct Rows
    {
        int top;
        int bottom;
    };
    // A band holds several periods of the grid here: the bands of a part begin at the period
    // of its first row.
    const int band = CanvasBackgroundFill::bandRows(size.width(), size.height());
    ASSERT_GT(band, step);
    ASSERT_LT(band, size.height());
    // Within a band, across periods' edges, the first and last band, past both ends.
    const Rows rows[] = {{40, 50}, {step, 3 * step}, {10, 70}, {40, 150}, {0, 5}, {140, 150},
                         {-20, 3}, {148, 400}, {150, 160}};
    struct Look
    {
        const char *name;
        double zoom;
        bool zooming;
        qint64 limit;
    };
    const Look looks[] = {
        {"the picture made", 0.25, false, 1000000},
        {"resampled in a zoom", 0.3, true, 1000000},
        {"drawn directly", 0.25, false, 100},
    };
    const auto canvas = [&] {
        QImage image(size + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    };
    for (const Look &look : looks) {
        CanvasLayerCache whole;
        CanvasLayerCache part;
        // The whole first, at another zoom when resampling, so that the part shows it so.
        if (look.zooming) {
            QImage scratch = canvas();
            QPainter p(&scratch);
            whole.paint(p, {QSizeF(2, 1), 0.25, bounds, look.limit}, 1, draw);
            part.paint(p, {QSizeF(2, 1), 0.25, bounds, look.limit}, 1, draw);
        }
        QImage expected = canvas();
        int allBands = 0;
        {
            QPainter p(&expected);
            whole.prepare(p, {QSizeF(2, 1), look.zoom, bounds, look.limit}, 1, draw, look.zooming);
            CanvasBackgroundFill::paint(p, theme, QSizeF(size), [&](int top, int bottom) {
                ++allBands;
                whole.paintPrepared(p, top, bottom);
            });
        }
        for (const Rows &r : rows) {
            SCOPED_TRACE(
                QStringLiteral("%1, rows %2 to %3").arg(look.name).arg(r.top).arg(r.bottom).toStdString());
            QImage drawn = canvas();
            int bands = 0;
            const QRect clip(0, r.top, drawn.width(), r.bottom - r.top);
            {
                QPainter p(&drawn);
                part.prepare(
                    p, {QSizeF(2, 1), look.zoom, bounds, look.limit}, 1, draw, look.zooming);
                p.setClipRect(clip);
                CanvasBackgroundFill::paint(
                    p,
                    theme,
                    QSizeF(size),
                    [&](int top, int bottom) {
                        ++bands;
                        part.paintPrepared(p, top, bottom);
                    },
                    r.top,
                    r.bottom);
            }
            QImage want = canvas();
            {
                QPainter p(&want);
                p.setClipRect(clip);
                p.drawImage(0, 0, expected);
            }
            // Traced directly, clipped or not, an antialiased edge may differ by a step or two.
            if (look.limit < 1000)
                EXPECT_LE(largestDifference(drawn, want), 2);
            else
                EXPECT_EQ(drawn, want);
            EXPECT_GE(bands, 1);
            const int first = std::clamp(r.top, 0, size.height() - 1) / step * step;
            const int end = (std::clamp(r.bottom, first + 1, size.height()) + step - 1) / step
                            * step;
            const int reached = (end - first + band - 1) / band;
            EXPECT_EQ(bands, reached) << "only the bands of those rows are laid";
            EXPECT_LT(bands, allBands);
        }
    }
}

TEST(CanvasLayerCacheTest, ARenewedPictureIsDrawnOverSeveralPaintsAndTheKeptOneStandsIn)
{
    // A row of dots, one per item, in the colour of the drawing.
    const qsizetype items = 2 * CanvasLayerCache::workPerPaint + 10;
    const QColor red(200, 30, 30);
    const QColor green(20, 160, 60);
    const QColor blue(30, 30, 200);
    QList<std::pair<qsizetype, qsizetype>> asked;
    const auto drawIn = [&asked](const QColor &colour) -> CanvasLayerCache::Draw {
        return [&asked, colour](QPainter &p,
                                const QSizeF &pan,
                                double,
                                const QRectF &,
                                qsizetype from,
                                qsizetype to) {
            asked.append({from, to});
            p.translate(pan.width(), pan.height());
            for (qsizetype i = from; i < to; ++i)
                p.fillRect(QRectF(double(i % 100), double(i / 100), 1, 1), colour);
        };
    };
    const QRectF bounds(0, 0, 100, double(items / 100 + 1));
    const auto canvas = [] {
        QImage image(110, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    CanvasLayerCache cache;
    // A paint, the colour of now drawing what is drawn at once.
    bool more = false;
    const auto painted = [&](const QColor &now) {
        QImage image = canvas();
        QPainter p(&image);
        more = cache.paint(p, {QSizeF(3, 2), 1, bounds, 100000}, items, drawIn(now));
        return image;
    };
    const auto direct = [&](const QColor &colour) {
        QImage image = canvas();
        QPainter p(&image);
        const qsizetype before = asked.size();
        drawIn(colour)(p, QSizeF(3, 2), 1, QRectF(), 0, items);
        asked.resize(before);
        return image;
    };
    const auto dotOf = [](qsizetype i) { return QPoint(3 + int(i % 100), 2 + int(i / 100)); };
    using Asked = QList<std::pair<qsizetype, qsizetype>>;
    const qsizetype step = CanvasLayerCache::workPerPaint;

    // With no picture kept, what is drawn so far shows.
    cache.renew(items, drawIn(red));
    QImage image = painted(green);
    EXPECT_TRUE(more);
    EXPECT_EQ(asked, (Asked{{0, step}}));
    EXPECT_EQ(image.pixelColor(dotOf(0)), red);
    EXPECT_EQ(image.pixelColor(dotOf(items - 1)), QColor(Qt::white));
    painted(green);
    EXPECT_TRUE(more);
    image = painted(green);
    EXPECT_FALSE(more);
    EXPECT_EQ(asked, (Asked{{0, step}, {step, 2 * step}, {2 * step, items}}));
    EXPECT_EQ(image, direct(red));
    // Whole, it is copied.
    EXPECT_EQ(painted(green), direct(red));
    EXPECT_EQ(asked.size(), 3);

    // Drawn anew, the old picture shows until the new one is whole.
    cache.renew(items, drawIn(green));
    for (int paint = 0; paint < 2; ++paint) {
        EXPECT_EQ(painted(blue), direct(red)) << paint;
        EXPECT_TRUE(more);
    }
    EXPECT_EQ(painted(blue), direct(green));
    EXPECT_FALSE(more);

    // Renewed again while under way: that picture is finished first, then the new one drawn.
    cache.renew(items, drawIn(blue));
    painted(red);
    cache.renew(items, drawIn(red));
    EXPECT_EQ(painted(red), direct(green));
    EXPECT_EQ(painted(red), direct(blue)) << "the blue one whole, the red one to begin";
    EXPECT_TRUE(more);
    EXPECT_EQ(painted(red), direct(blue));
    painted(red);
    EXPECT_EQ(painted(red), direct(red));
    EXPECT_FALSE(more);

    // A part changed while it is made: drawn again, as it is now, once the picture is whole.
    cache.renew(items, drawIn(red));
    painted(green);
    cache.invalidate({QRectF(0, 0, 5, 1)});
    asked.clear();
    painted(green);
    image = painted(green);
    EXPECT_FALSE(more);
    EXPECT_EQ(asked, (Asked{{step, 2 * step}, {2 * step, items}, {0, items}}));
    EXPECT_EQ(image.pixelColor(dotOf(0)), green);
    EXPECT_EQ(image.pixelColor(dotOf(500)), red) << "outside it, left as it was";
    EXPECT_EQ(image.pixelColor(dotOf(items - 1)), red);
}

TEST(CanvasLayerCacheTest, APictureDrawnAnewInTheMemoryOfAnOldOneShowsOnlyWhatItDraws)
{
    // Every item a dot; a drawing of every other item leaves the rest of the row clear.
    const qsizetype items = CanvasLayerCache::workPerPaint + 20;
    const auto drawEvery = [](int step, const QColor &colour) -> CanvasLayerCache::Draw {
        return [step, colour](QPainter &p,
                              const QSizeF &pan,
                              double,
                              const QRectF &,
                              qsizetype from,
                              qsizetype to) {
            p.translate(pan.width(), pan.height());
            for (qsizetype i = from; i < to; ++i) {
                if (i % step == 0)
                    p.fillRect(QRectF(double(i % 100), double(i / 100), 1, 1), colour);
            }
        };
    };
    const QRectF bounds(0, 0, 100, double(items / 100 + 1));
    const auto canvas = [] {
        QImage image(110, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    const auto direct = [&](const CanvasLayerCache::Draw &draw) {
        QImage image = canvas();
        QPainter p(&image);
        draw(p, QSizeF(3, 2), 1, QRectF(), 0, items);
        return image;
    };
    CanvasLayerCache cache;
    const auto renewed = [&](const CanvasLayerCache::Draw &draw) {
        cache.renew(items, draw);
        QImage image;
        for (int paint = 0; paint < 10; ++paint) {
            image = canvas();
            QPainter p(&image);
            if (!cache.paint(p, {QSizeF(3, 2), 1, bounds, 100000}, items, draw))
                break;
        }
        return image;
    };
    const CanvasLayerCache::Draw red = drawEvery(1, QColor(200, 30, 30));
    const CanvasLayerCache::Draw green = drawEvery(1, QColor(20, 160, 60));
    const CanvasLayerCache::Draw blue = drawEvery(2, QColor(30, 30, 200));
    EXPECT_EQ(renewed(red), direct(red));
    EXPECT_EQ(renewed(green), direct(green));
    // Drawn where the red one was, its memory put aside as the green one took its place.
    EXPECT_EQ(renewed(blue), direct(blue));
    // After the whole picture went, once more where the green one was, then where the blue one
    // was, drawn at once.
    const CanvasLayerCache::Draw third = drawEvery(3, QColor(30, 30, 200));
    cache.invalidate();
    EXPECT_EQ(renewed(third), direct(third));
    cache.invalidate();
    const CanvasLayerCache::Draw fifth = drawEvery(5, QColor(200, 30, 200));
    QImage atOnce = canvas();
    {
        QPainter p(&atOnce);
        EXPECT_FALSE(cache.paint(p, {QSizeF(3, 2), 1, bounds, 100000}, items, fifth));
    }
    EXPECT_EQ(atOnce, direct(fifth));
}

TEST(CanvasLayerCacheTest, ALargeNewPictureTakesItsMemoryOverTurnsBeforeItIsDrawn)
{
    // A picture of more megabytes than are taken at once, of a few dots.
    const int side = 2100;
    const qint64 bytes = qint64(side) * side * 4;
    ASSERT_GE(bytes, CanvasLayerCache::takenInTurnsFrom);
    const qint64 rowsATurn = CanvasLayerCache::takenPerPaint / (qint64(side) * 4);
    const int takingTurns = int((side + rowsATurn - 1) / rowsATurn);
    ASSERT_GT(takingTurns, 2);
    QList<std::pair<qsizetype, qsizetype>> asked;
    const CanvasLayerCache::Draw draw =
        [&asked](
            QPainter &p, const QSizeF &pan, double, const QRectF &, qsizetype from, qsizetype to) {
            asked.append({from, to});
            p.translate(pan.width(), pan.height());
            for (qsizetype i = from; i < to; ++i)
                p.fillRect(QRectF(5.0 + 10 * double(i), 4, 3, 3), QColor(200, 30, 30));
        };
    const QRectF bounds(0, 0, side, side);
    const auto canvas = [] {
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    QImage direct = canvas();
    {
        QPainter p(&direct);
        draw(p, QSizeF(3, 2), 1, QRectF(), 0, 3);
        asked.clear();
    }
    CanvasLayerCache cache;
    cache.renew(3, draw);
    int paints = 0;
    QImage image;
    for (bool more = true; more && paints < 3 * takingTurns; ++paints) {
        // Renewed while it takes its memory: it goes on taking it, not over from the start.
        if (paints == 1)
            cache.renew(3, draw);
        image = canvas();
        QPainter p(&image);
        more = cache.paint(p, {QSizeF(3, 2), 1, bounds, qint64(1) << 30}, 3, draw);
        if (paints < takingTurns) {
            EXPECT_TRUE(asked.isEmpty()) << "nothing drawn at paint " << paints;
        }
    }
    EXPECT_EQ(paints, takingTurns + 1);
    EXPECT_EQ(asked, (QList<std::pair<qsizetype, qsizetype>>{{0, 3}}));
    EXPECT_TRUE(cache.holdsPicture());
    EXPECT_EQ(image, direct);
}

TEST(CanvasLayerCacheTest, APictureUnderWayThatKnowsItsReachShowsWhatOneThatDoesNotWould)
{
    // Soft dots scattered over a tall picture, a few long strokes across it, drawn in turns:
    // each reaches its own box and its soft edge only, so the bands and columns still transparent are left out.
    const qsizetype items = 3 * CanvasLayerCache::workPerPaint;
    const auto boxOf = [](qsizetype i) {
        if (i % 97 == 0)
            return QRectF(2, double(i % 300), 110, 40);
        return QRectF(double((i * 37) % 110), double((i * 13) % 390), 3.5, 2.5);
    };
    const CanvasLayerCache::Draw draw = [&boxOf](QPainter &p,
                                                 const QSizeF &pan,
                                                 double zoom,
                                                 const QRectF &,
                                                 qsizetype from,
                                                 qsizetype to) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(pan.width(), pan.height());
        p.scale(zoom, zoom);
        p.setPen(QPen(QColor(40, 90, 200, 230), 1));
        p.setBrush(QColor(250, 120, 20, 160));
        for (qsizetype i = from; i < to; ++i) {
            // The pen's half and its antialiased edge spill just past the box.
            const QRectF box = boxOf(i);
            if (i % 97 == 0)
                p.drawLine(box.topLeft(), box.bottomRight());
            else
                p.drawEllipse(box);
        }
    };
    const CanvasLayerCache::Reach reach
        = [&boxOf](qsizetype from, qsizetype to, std::vector<QRectF> &boxes) {
              for (qsizetype i = from; i < to; ++i)
                  boxes.push_back(boxOf(i));
          };
    const AppTheme theme = AppTheme::theme(QStringLiteral("nord"));
    const QSize size(130, 420);
    const QRectF bounds(0, 0, 115, 400);
    struct Case
    {
        const char *name;
        double zoom;
        QSizeF pan;
    };
    // As begun; resampled, larger and smaller; moved by whole pixels.
    const Case cases[] = {{"as begun", 1, {3.25, 5.5}},
                          {"zoomed in", 1.07, {3.25, 5.5}},
                          {"zoomed out", 0.93, {1, 2}},
                          {"moved", 1, {9.25, -30.5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasLayerCache knowing;
        CanvasLayerCache blind;
        knowing.renew(items, draw, 0, reach);
        blind.renew(items, draw);
        const auto painted = [&](CanvasLayerCache &cache, const QSizeF &pan, double zoom) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::red);
            QPainter p(&image);
            const bool more = cache.prepare(p, {pan, zoom, bounds, 1000000}, items, draw, true);
            CanvasBackgroundFill::paint(p, theme, QSizeF(size), [&](int top, int bottom) {
                cache.paintPrepared(p, top, bottom);
            });
            return std::make_pair(image, more);
        };
        // The first turn at the zoom it begins at, the others at the case's.
        QImage grid(size, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&grid);
            CanvasBackgroundFill::paint(p, theme, QSizeF(size));
        }
        bool more = true;
        for (int turn = 0; more; ++turn) {
            ASSERT_LT(turn, 10);
            const QSizeF pan = turn == 0 ? QSizeF(3.25, 5.5) : c.pan;
            const double zoom = turn == 0 ? 1 : c.zoom;
            const auto [shown, going] = painted(knowing, pan, zoom);
            EXPECT_EQ(shown, painted(blind, pan, zoom).first) << "turn " << turn;
            if (going) {
                EXPECT_NE(shown, grid) << "what is drawn so far shows, turn " << turn;
            }
            more = going;
        }
    }
}

TEST(CanvasLayerCacheTest, AWholePictureThatKnowsItsReachShowsWhatOneThatDoesNotWould)
{
    // Dots down the left of a tall picture, drawn in turns; once it is whole a part on the right
    // holds a new dot where no band held anything, and the part is drawn again.
    const qsizetype items = 2 * CanvasLayerCache::workPerPaint;
    bool added = false;
    const QRectF addedDot(88, 200, 6, 5);
    const auto boxOf = [](qsizetype i) {
        return QRectF(double((i * 7) % 40), double(i % 390), 3, 2.5);
    };
    const CanvasLayerCache::Draw draw = [&](QPainter &p,
                                            const QSizeF &pan,
                                            double zoom,
                                            const QRectF &,
                                            qsizetype from,
                                            qsizetype to) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(pan.width(), pan.height());
        p.scale(zoom, zoom);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 120, 20, 160));
        for (qsizetype i = from; i < to; ++i)
            p.drawEllipse(boxOf(i));
        if (added && to == items)
            p.drawEllipse(addedDot);
    };
    const CanvasLayerCache::Reach reach
        = [&boxOf](qsizetype from, qsizetype to, std::vector<QRectF> &boxes) {
              for (qsizetype i = from; i < to; ++i)
                  boxes.push_back(boxOf(i));
          };
    const AppTheme theme = AppTheme::theme(QStringLiteral("nord"));
    const QSize size(130, 420);
    const QRectF bounds(0, 0, 115, 400);
    CanvasLayerCache knowing;
    CanvasLayerCache blind;
    knowing.renew(items, draw, 0, reach);
    blind.renew(items, draw);
    const auto painted = [&](CanvasLayerCache &cache, const QSizeF &pan, double zoom) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        QPainter p(&image);
        cache.prepare(p, {pan, zoom, bounds, 1000000}, items, draw, true);
        CanvasBackgroundFill::paint(p, theme, QSizeF(size), [&](int top, int bottom) {
            cache.paintPrepared(p, top, bottom);
        });
        return image;
    };
    const QSizeF pan(3, 5);
    for (int turn = 0; knowing.isRenewing() || blind.isRenewing(); ++turn) {
        ASSERT_LT(turn, 10);
        EXPECT_EQ(painted(knowing, pan, 1), painted(blind, pan, 1)) << "turn " << turn;
    }
    struct Step
    {
        const char *name;
        QSizeF pan;
        double zoom;
        bool add;
    };
    // Settled; moved by whole pixels; resampled in a zoom; a part drawn again, then moved.
    const Step steps[] = {{"settled", pan, 1, false},
                          {"moved", {-4, 31}, 1, false},
                          {"zoomed", {-4, 31}, 1.07, false},
                          {"a part drawn again", pan, 1, true},
                          {"a part drawn again, moved", {9, -12}, 1, true}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.add && !added) {
            added = true;
            knowing.invalidate(QList<QRectF>{addedDot});
            blind.invalidate(QList<QRectF>{addedDot});
        }
        const QImage shown = painted(knowing, step.pan, step.zoom);
        EXPECT_EQ(shown, painted(blind, step.pan, step.zoom));
        if (step.add) {
            const QPoint dot = (addedDot.center() + QPointF(step.pan.width(), step.pan.height()))
                                   .toPoint();
            EXPECT_NE(shown.pixel(dot), painted(blind, QSizeF(60, 0), 1).pixel(dot))
                << "the new dot shows";
        }
    }
}

TEST(CanvasLayerCacheTest, APartDrawnAgainTakesTheEdgesOfAPictureDrawnInTurnsAndDrawsOnlyItsCards)
{
    // Long soft lines first, the heavy items, then dots over them; one dot changes colour and
    // is drawn again: it shows exactly as a fresh picture would, and no line is traced again.
    // A small picture and one large enough to be copied a few megabytes a turn.
    struct Case
    {
        const char *name;
        int side;
    };
    const Case cases[] = {{"small", 300}, {"large", 2200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double side = c.side;
        constexpr qsizetype lines = 40;
        const qsizetype items = lines + 3 * CanvasLayerCache::workPerPaint;
        QColor changedDot(200, 30, 30);
        const auto dotBox = [side](qsizetype i) {
            return QRectF(
                double((i * 37) % int(side - 10)), double((i * 53) % int(side - 10)), 6, 6);
        };
        QList<std::pair<qsizetype, qsizetype>> asked;
        const CanvasLayerCache::Draw draw = [&](QPainter &p,
                                                const QSizeF &pan,
                                                double,
                                                const QRectF &only,
                                                qsizetype from,
                                                qsizetype to) {
            if (!only.isNull())
                asked.append({from, to});
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(pan.width(), pan.height());
            for (qsizetype i = from; i < std::min(to, lines); ++i) {
                p.setPen(QPen(QColor(40, 90, 200, 200), 1.5));
                p.drawLine(QPointF(0, double(i) * side / lines),
                           QPointF(side, side - double(i) * side / lines));
            }
            p.setPen(Qt::NoPen);
            for (qsizetype i = std::max(from, lines); i < to; ++i) {
                p.setBrush(i == lines + 7 ? changedDot : QColor(250, 120, 20, 160));
                p.drawEllipse(dotBox(i));
            }
        };
        const QRectF bounds(0, 0, side, side);
        const QSizeF pan(1.5, 2.25);
        const auto paintOnce = [&](CanvasLayerCache &cache) {
            QImage image(c.side + 4, c.side + 4, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(236, 239, 244));
            QPainter p(&image);
            const bool more = cache.paint(p, {pan, 1, bounds, qint64(1) << 30}, items, draw);
            p.end();
            return std::pair{image, more};
        };
        CanvasLayerCache cache;
        cache.renew(items, draw, lines);
        int paints = 0;
        while (paintOnce(cache).second)
            ASSERT_LT(++paints, 100);
        ASSERT_TRUE(cache.holdsPicture());

        changedDot = QColor(20, 160, 60, 220);
        cache.invalidate({dotBox(lines + 7)});
        asked.clear();
        const QImage after = paintOnce(cache).first;
        ASSERT_FALSE(asked.isEmpty());
        for (const auto &[from, to] : asked)
            EXPECT_GE(from, lines) << "a line traced again";

        CanvasLayerCache fresh;
        const QImage whole = paintOnce(fresh).first;
        EXPECT_EQ(after, whole);
    }
}

TEST(CanvasLayerCacheTest, AHeavyItemTakesMoreOfAPaintsWorkThanALightOne)
{
    using Asked = QList<std::pair<qsizetype, qsizetype>>;
    constexpr qsizetype work = CanvasLayerCache::workPerPaint;
    constexpr qsizetype heavyAPaint = work / CanvasLayerCache::heavyWork;
    struct Case
    {
        const char *name;
        qsizetype items;
        qsizetype heavy;
        Asked asked;
        qsizetype paints;
    };
    constexpr qsizetype few = heavyAPaint / 2;
    constexpr qsizetype lightLeft = 10 + (work - 10 * CanvasLayerCache::heavyWork);
    const Case cases[] = {
        {"all light",
         2 * work + 100,
         0,
         {{0, work}, {work, 2 * work}, {2 * work, 2 * work + 100}},
         3},
        {"all heavy",
         2 * heavyAPaint + few,
         2 * heavyAPaint + few,
         {{0, heavyAPaint},
          {heavyAPaint, 2 * heavyAPaint},
          {2 * heavyAPaint, 2 * heavyAPaint + few}},
         3},
        // The paint that ends the heavy ones goes on with as many light ones as its work left
        // pays for, drawn apart, after the heavy ones alone are kept.
        {"heavy, then light",
         heavyAPaint + 10 + work,
         heavyAPaint + 10,
         {{0, heavyAPaint},
          {heavyAPaint, heavyAPaint + 10},
          {heavyAPaint + 10, heavyAPaint + lightLeft},
          {heavyAPaint + lightLeft, heavyAPaint + 10 + work}},
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Asked asked;
        CanvasLayerCache cache;
        cache.renew(
            c.items,
            [&asked](
                QPainter &, const QSizeF &, double, const QRectF &, qsizetype from, qsizetype to) {
                asked.append({from, to});
            },
            c.heavy);
        const CanvasLayerCache::Draw unused
            = [](QPainter &, const QSizeF &, double, const QRectF &, qsizetype, qsizetype) {};
        qsizetype paints = 0;
        for (bool more = true; more && paints < 10; ++paints) {
            QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&image);
            more = cache.paint(p, {QSizeF(0, 0), 1, QRectF(0, 0, 10, 10), 100000}, c.items, unused);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(paints, c.paints);
        EXPECT_EQ(CanvasLayerCache::paintsFor(c.items, c.heavy), c.paints);
    }
}

TEST(CanvasLayerCacheTest, ATurnOutsideAPaintTakesTwiceAPaintsWork)
{
    using Asked = QList<std::pair<qsizetype, qsizetype>>;
    constexpr qsizetype work = CanvasLayerCache::workPerPaint;
    constexpr qsizetype outside = CanvasLayerCache::workPerAdvance;
    static_assert(outside == 2 * work);
    const qsizetype items = work + outside + 10;
    Asked asked;
    CanvasLayerCache cache;
    const CanvasLayerCache::Draw draw =
        [&asked](QPainter &, const QSizeF &, double, const QRectF &, qsizetype from, qsizetype to) {
            asked.append({from, to});
        };
    EXPECT_FALSE(cache.advance()) << "none begun";
    cache.renew(items, draw);
    const auto painted = [&] {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        return cache.paint(p, {QSizeF(0, 0), 1, QRectF(0, 0, 10, 10), 100000}, items, draw);
    };
    EXPECT_TRUE(painted());
    EXPECT_FALSE(cache.advance());
    EXPECT_TRUE(cache.advance());
    EXPECT_EQ(asked, (Asked{{0, work}, {work, work + outside}, {work + outside, items}}));
    EXPECT_FALSE(painted());
    EXPECT_TRUE(cache.holdsPicture());
}

TEST(CanvasLayerCacheTest, APictureDrawnOnOutsideThePaintsIsLeftToThoseTurns)
{
    // A click's paint while the turns outside the paints draw a picture anew adds no turn on
    // top of theirs; the picture is still whole after them and shown by the next paint, and
    // the next picture begun is drawn by the paints again.
    using Asked = QList<std::pair<qsizetype, qsizetype>>;
    constexpr qsizetype work = CanvasLayerCache::workPerPaint;
    constexpr qsizetype outside = CanvasLayerCache::workPerAdvance;
    const qsizetype items = work + 2 * outside + 10;
    Asked asked;
    CanvasLayerCache cache;
    const CanvasLayerCache::Draw draw =
        [&asked](QPainter &, const QSizeF &, double, const QRectF &, qsizetype from, qsizetype to) {
            if (from < to)
                asked.append({from, to});
        };
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    const auto painted = [&] {
        QPainter p(&image);
        return cache.paint(p, {QSizeF(0, 0), 1, QRectF(0, 0, 10, 10), 100000}, items, draw);
    };
    cache.renew(items, draw);
    EXPECT_TRUE(painted());
    EXPECT_FALSE(cache.advance());
    EXPECT_TRUE(painted()) << "still under way";
    EXPECT_TRUE(painted());
    EXPECT_EQ(asked, (Asked{{0, work}, {work, work + outside}})) << "no turn in the paints";
    EXPECT_FALSE(cache.advance());
    EXPECT_TRUE(cache.advance());
    EXPECT_FALSE(painted());
    EXPECT_TRUE(cache.holdsPicture());
    EXPECT_FALSE(cache.isRenewing());
    EXPECT_EQ(asked,
              (Asked{{0, work},
                     {work, work + outside},
                     {work + outside, work + 2 * outside},
                     {work + 2 * outside, items}}));

    asked.clear();
    cache.renew(items, draw);
    EXPECT_TRUE(painted());
    EXPECT_TRUE(painted());
    EXPECT_EQ(asked, (Asked{{0, work}, {work, 2 * work}})) << "a new picture, drawn by paints";
}

TEST(CanvasBackgroundFillTest, EmptyThemeColoursFallBackToTheSystem)
{
    AppTheme theme = AppTheme::system();
    theme.canvasBackground.clear();
    theme.grid.clear();
    EXPECT_EQ(theme.canvasBackgroundColor(), SystemColors::textBackground());
    EXPECT_NEAR(theme.gridColor().alphaF(), 0.06, 0.01);
    theme.canvasBackground = QStringLiteral("#102030");
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    CanvasBackgroundFill::paint(p, theme, QSizeF(40, 40));
    p.end();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0x10, 0x20, 0x30));
}

TEST(EdgeCanvasTest, AnEdgeLeavesAndEntersHorizontallyThroughTheMiddleX)
{
    for (const auto &[from, to] : {std::pair{QPointF(10, 20), QPointF(110, 80)},
                                   std::pair{QPointF(200, 50), QPointF(40, 50)}}) {
        const QPainterPath path = EdgeCanvas::path({QUuid(), QUuid(), from, to, std::nullopt});
        ASSERT_EQ(path.elementCount(), 4);
        const double m = (from.x() + to.x()) / 2;
        EXPECT_EQ(QPointF(path.elementAt(0)), from);
        EXPECT_TRUE(path.elementAt(1).type == QPainterPath::CurveToElement);
        EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(m, from.y()));
        EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(m, to.y()));
        EXPECT_EQ(QPointF(path.elementAt(3)), to);
    }
}

TEST(EdgeCanvasTest, TheEdgeColourIsItsOwnElseTheBranchElseTheAccent)
{
    AppTheme theme = AppTheme::system();
    theme.branch = QStringLiteral("#336699");
    LayoutEdge edge{QUuid(), QUuid(), QPointF(), QPointF(), QStringLiteral("#00FF00")};
    EXPECT_EQ(EdgeCanvas::baseColor(edge, theme), QColor(0, 255, 0));
    for (const std::optional<QString> &hex : {std::optional<QString>(),
                                              std::optional<QString>(QString()),
                                              std::optional<QString>(QStringLiteral("nope"))}) {
        edge.colorHex = hex;
        EXPECT_EQ(EdgeCanvas::baseColor(edge, theme), QColor(0x33, 0x66, 0x99));
    }
    theme.branch = QStringLiteral("zz");
    const QColor accent = EdgeCanvas::baseColor(edge, theme);
    EXPECT_EQ(accent.rgb(), SystemColors::accent().rgb());
    EXPECT_NEAR(accent.alphaF(), 0.75 * SystemColors::accent().alphaF(), 0.01);
}

TEST(EdgeCanvasTest, EdgesAreStrokedTwoWideAtNineTenthsOpacity)
{
    AppTheme theme = AppTheme::system();
    theme.branch = QStringLiteral("#FF0000");
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    EdgeCanvas::paint(
        p, {{QUuid(), QUuid(), QPointF(0, 20), QPointF(120, 20), std::nullopt}}, theme, {120, 40});
    EdgeCanvas::paint(p, {}, theme, {120, 40});
    p.end();
    int rows = 0;
    for (int y = 0; y < 40; ++y) {
        const QColor c = image.pixelColor(60, y);
        if (c.alpha() > 0) {
            ++rows;
            EXPECT_NEAR(c.alphaF(), 0.9, 0.02);
            EXPECT_EQ(c.red(), 255);
        }
    }
    EXPECT_EQ(rows, 2);
}

TEST(SiblingReorderIndicatorTest, AShortLineStillShowsAFortyPointCapsuleFromItsStart)
{
    struct Case
    {
        double minX;
        double maxX;
        double width;
    };
    for (const Case &k :
         {Case{10, 30, 40}, Case{10, 10, 40}, Case{10, -20, 40}, Case{10, 130, 120}}) {
        const SiblingReorderIndicator::Geometry g
            = SiblingReorderIndicator::geometry({QUuid(), 0, 50, k.minX, k.maxX});
        EXPECT_EQ(g.capsule, QRectF(k.minX, 48.5, k.width, 3)) << k.maxX;
        EXPECT_EQ(g.dot, QRectF(k.minX - 8, 46, 8, 8));
    }
    // Two targets that differ only in the index are different targets.
    EXPECT_NE((SiblingReorderTarget{QUuid(), 1, 5, 0, 40}),
              (SiblingReorderTarget{QUuid(), 2, 5, 0, 40}));
}

} // namespace

TEST(CanvasLayerCacheTest, ResampledEachDevicePixelTakesThePicturesPixelUnderItsCentre)
{
    // Every pixel of the picture its own colour, so that each one resampled names its source.
    const QSize size(203, 40);
    const auto colour = [](int x, int y) { return QColor(x, y * 5, 99); };
    const CanvasLayerCache::Draw draw
        = [&](QPainter &p, const QSizeF &pan, double zoom, const QRectF &, qsizetype, qsizetype) {
              p.translate(pan.width(), pan.height());
              p.scale(zoom, zoom);
              for (int y = 0; y < size.height(); ++y)
                  for (int x = 0; x < size.width(); ++x)
                      p.fillRect(QRectF(x, y, 1, 1), colour(x, y));
          };
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    const QColor background(236, 239, 244);
    const auto canvas = [&] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        return image;
    };
    for (const double zoom : {1.04, 0.93, 1.5}) {
        SCOPED_TRACE(zoom);
        CanvasLayerCache cache;
        {
            QImage made = canvas();
            QPainter p(&made);
            cache.paint(p, {QSizeF(0, 0), 1, bounds, 1000000}, 1, draw);
        }
        QImage resampled = canvas();
        {
            QPainter p(&resampled);
            cache.paint(p, {QSizeF(0, 0), zoom, bounds, 1000000}, 1, draw, true);
        }
        const double inverse = 1 / zoom;
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y) {
            const int row = int(std::floor((y + 0.5) * inverse));
            for (int x = 0; x < size.width(); ++x) {
                const int column = int(std::floor((x + 0.5) * inverse));
                const bool inside = column < size.width() && row < size.height();
                if (resampled.pixelColor(x, y) != (inside ? colour(column, row) : background))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}
