#include "mindmap/views/CanvasLayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <QPainter>
#include <QTransform>
#include <QtGlobal>

#include "mindmap/views/CanvasBackgroundFill.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

// A transparent picture whose memory comes zeroed from the system as it is first touched, in
// place of a fill of every pixel before the first item is drawn: the picture of a tall canvas
// is tens of megabytes. One that large is mapped in huge pages where the system has them, a
// few hundred times fewer faults to take as it is drawn.
struct PictureMemory
{
    void *base = nullptr;
    size_t length = 0;
};

constexpr size_t hugePage = size_t(2) << 20;

void releasePicture(void *info)
{
    auto *memory = static_cast<PictureMemory *>(info);
#if defined(Q_OS_LINUX)
    if (memory->length > 0)
        munmap(memory->base, memory->length);
    else
#endif
        std::free(memory->base);
    delete memory;
}

QImage transparentPicture(const QSize &size, double ratio)
{
    const qsizetype stride = qsizetype(size.width()) * qsizetype(sizeof(QRgb));
    const size_t bytes = size_t(stride) * size_t(size.height());
    auto *memory = new PictureMemory;
    uchar *pixels = nullptr;
#if defined(Q_OS_LINUX)
    if (bytes >= 4 * hugePage) {
        // A page more, so that the pixels can begin on one.
        const size_t length = bytes + hugePage;
        void *const base
            = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base != MAP_FAILED) {
            memory->base = base;
            memory->length = length;
            const auto at = reinterpret_cast<quintptr>(base);
            pixels = reinterpret_cast<uchar *>((at + hugePage - 1) & ~quintptr(hugePage - 1));
            madvise(pixels, bytes, MADV_HUGEPAGE);
        }
    }
#endif
    if (!pixels) {
        memory->base = std::calloc(bytes, 1);
        pixels = static_cast<uchar *>(memory->base);
    }
    QImage picture;
    if (pixels) {
        picture = QImage(pixels,
                         size.width(),
                         size.height(),
                         stride,
                         QImage::Format_ARGB32_Premultiplied,
                         releasePicture,
                         memory);
    } else {
        delete memory;
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// Where a turn that begins at item `from` stops: after as many items as `work` pays for.
qsizetype nextStop(qsizetype from,
                   qsizetype items,
                   qsizetype heavy,
                   qsizetype work = CanvasLayerCache::workPerPaint)
{
    qsizetype to = from;
    if (to < heavy) {
        const qsizetype taken
            = std::min(heavy - to, std::max<qsizetype>(1, work / CanvasLayerCache::heavyWork));
        to += taken;
        work -= taken * CanvasLayerCache::heavyWork;
    }
    if (to >= heavy && work > 0)
        to += work;
    return std::min(to, items);
}

} // namespace

void CanvasLayerCache::invalidate()
{
    if (!m_picture.isNull())
        putAside(std::exchange(m_picture, QImage()), false);
    m_pictureSpans.clear();
    if (!m_edges.isNull())
        m_spareEdges = std::exchange(m_edges, QImage());
    m_changed.clear();
    m_renewing = false;
    m_next = QImage();
    m_nextEdges = QImage();
    m_nextEdgesCopied = 0;
    m_nextChanged.clear();
    m_nextDraw = nullptr;
    m_nextReach = nullptr;
    m_nextSpans.clear();
    m_after.reset();
}

namespace {

// A part already within one waiting is not drawn twice: a click moving the selection from card
// to card names each card as it leaves it and as it enters it.
void addChanged(QList<QRectF> &changed, const QList<QRectF> &rects)
{
    for (const QRectF &rect : rects) {
        if (std::none_of(changed.cbegin(), changed.cend(), [&rect](const QRectF &waiting) {
                return waiting.contains(rect);
            }))
            changed.append(rect);
    }
}

} // namespace

void CanvasLayerCache::invalidate(const QList<QRectF> &documentRects)
{
    // The picture kept is shown while another is made: both take the change.
    if (m_renewing)
        addChanged(m_nextChanged, documentRects);
    if (holdsPicture())
        addChanged(m_changed, documentRects);
}

namespace {

QPointF phaseOf(const QPainter &painter, const QSizeF &pan, double *ratioOut)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF origin(pan.width() * ratio, pan.height() * ratio);
    *ratioOut = ratio;
    return origin - QPointF(std::floor(origin.x()), std::floor(origin.y()));
}

} // namespace

bool CanvasLayerCache::holdsPictureOffPhase(const QPainter &painter,
                                            const QSizeF &pan,
                                            double zoom) const
{
    double ratio = 1;
    const QPointF phase = phaseOf(painter, pan, &ratio);
    return holdsPicture() && ratio == m_ratio && zoom == m_zoom && phase != m_phase;
}

bool CanvasLayerCache::holdsPictureFor(const QPainter &painter,
                                       const QSizeF &pan,
                                       double zoom) const
{
    double ratio = 1;
    const QPointF phase = phaseOf(painter, pan, &ratio);
    return holdsPicture() && ratio == m_ratio && zoom == m_zoom && phase == m_phase;
}

bool CanvasLayerCache::advance()
{
    if (!m_renewing || m_next.isNull() || !m_nextDraw)
        return false;
    m_nextAdvanced = true;
    return drawNext(m_nextPhase, m_nextRatio, m_nextZoom, true, QRectF(), 0, workPerAdvance);
}

bool CanvasLayerCache::stopRenewing()
{
    if (!m_renewing || m_after)
        return false;
    m_nextChanged.clear();
    m_renewing = false;
    putAside(std::exchange(m_next, QImage()), m_nextDrawn == 0);
    m_nextEdges = QImage();
    m_nextEdgesCopied = 0;
    m_nextDraw = nullptr;
    m_nextReach = nullptr;
    m_nextSpans.clear();
    return true;
}

qsizetype CanvasLayerCache::paintsFor(qsizetype items, qsizetype heavy)
{
    qsizetype paints = 0;
    for (qsizetype drawn = 0; drawn < items; drawn = nextStop(drawn, items, heavy))
        ++paints;
    return paints;
}

void CanvasLayerCache::renew(qsizetype items, Draw draw, qsizetype heavy, Reach reach)
{
    // Started over at each change, a picture would never be whole while the map changes.
    if (m_renewing && !m_next.isNull() && m_nextDrawn > 0) {
        m_after = Renewal{items, std::move(draw), heavy, std::move(reach)};
        return;
    }
    m_renewing = true;
    if (!m_next.isNull())
        putAside(std::exchange(m_next, QImage()), m_nextDrawn == 0);
    m_nextEdges = QImage();
    m_nextEdgesCopied = 0;
    m_nextAdvanced = false;
    m_nextChanged.clear();
    m_nextItems = items;
    m_nextHeavy = std::clamp<qsizetype>(heavy, 0, items);
    m_nextDraw = std::move(draw);
    m_nextReach = std::move(reach);
    m_after.reset();
}

bool CanvasLayerCache::drawNext(const QPointF &phase,
                                double ratio,
                                double zoom,
                                bool keep,
                                const QRectF &documentBounds,
                                qint64 pixelLimit,
                                qsizetype work)
{
    const bool fits = !m_next.isNull() && ratio == m_nextRatio
                      && (keep || (phase == m_nextPhase && zoom == m_nextZoom));
    if (!fits) {
        // What changed since the drawing was handed over stays waiting: the picture begun now
        // is drawn with that same drawing, which does not hold those changes.
        const QRect box = QRectF(documentBounds.topLeft() * zoom * ratio + phase,
                                 documentBounds.size() * zoom * ratio)
                              .toAlignedRect();
        if (box.isEmpty() || qint64(box.width()) * qint64(box.height()) > pixelLimit)
            return false;
        m_next = takePicture(box.size(), ratio, &m_nextTaken);
        m_nextAt = box.topLeft();
        m_nextPhase = phase;
        m_nextRatio = ratio;
        m_nextZoom = zoom;
        m_nextDrawn = 0;
        m_nextAdvanced = false;
        m_nextEdges = QImage();
        m_nextEdgesCopied = 0;
        m_nextSpans.clear();
        if (m_nextReach)
            m_nextSpans.assign(size_t((m_next.height() + spanRows - 1) / spanRows), Span{});
    }
    // The memory of a large new picture is taken from the system a few megabytes a turn
    // before anything is drawn in it, in place of all of it in the turn that first draws the
    // root's edges down the whole picture, a page zeroed by the system for each.
    if (m_nextTaken < m_next.height()) {
        const qsizetype row = m_next.bytesPerLine();
        const int rows = std::min(int(std::max<qsizetype>(takenPerPaint / row, 1)),
                                  m_next.height() - m_nextTaken);
        uchar *const first = m_next.scanLine(m_nextTaken);
        bool taken = false;
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
        const auto at = reinterpret_cast<quintptr>(first);
        const quintptr page = quintptr(4096);
        const quintptr from = at & ~(page - 1);
        taken = madvise(reinterpret_cast<void *>(from),
                        size_t(at - from) + size_t(row) * size_t(rows),
                        MADV_POPULATE_WRITE)
                == 0;
#endif
        // Nothing is drawn in it yet: writing its zeros takes the pages as well.
        if (!taken)
            std::fill_n(first, size_t(row) * size_t(rows), uchar(0));
        m_nextTaken += rows;
        return false;
    }
    // The edges alone are kept once all are drawn and before the first card: a large
    // picture's a few megabytes a turn, a small one's within the turn that draws them.
    const bool keepsEdges = m_nextHeavy > 0 && m_nextHeavy < m_nextItems;
    const bool large = qint64(m_next.bytesPerLine()) * m_next.height() >= takenInTurnsFrom;
    if (keepsEdges && large && m_nextDrawn == m_nextHeavy && m_nextEdgesCopied < m_next.height()) {
        copyNextEdges(int(std::max<qint64>(edgesCopiedPerPaint / m_next.bytesPerLine(), 1)));
        return false;
    }
    qsizetype to = nextStop(m_nextDrawn, m_nextItems, m_nextHeavy, work);
    if (keepsEdges && large && m_nextDrawn < m_nextHeavy)
        to = std::min(to, m_nextHeavy);
    const auto drawItems = [&](qsizetype from, qsizetype until) {
        QPainter p(&m_next);
        m_nextDraw(p,
                   QSizeF((m_nextPhase.x() - m_nextAt.x()) / ratio,
                          (m_nextPhase.y() - m_nextAt.y()) / ratio),
                   m_nextZoom,
                   QRectF(),
                   from,
                   until);
    };
    if (keepsEdges && !large && m_nextDrawn < m_nextHeavy && to >= m_nextHeavy) {
        drawItems(m_nextDrawn, m_nextHeavy);
        copyNextEdges(m_next.height());
        if (to > m_nextHeavy)
            drawItems(m_nextHeavy, to);
    } else {
        drawItems(m_nextDrawn, to);
    }
    if (!m_nextSpans.empty()) {
        m_reached.clear();
        m_nextReach(m_nextDrawn, to, m_reached);
        const double k = m_nextZoom * ratio;
        const QRect picture = m_next.rect();
        for (const QRectF &box : m_reached) {
            // Two pixels wider, for the soft edge of what is drawn antialiased.
            const QRect pixels = QRectF(box.topLeft() * k + m_nextPhase - QPointF(m_nextAt),
                                        box.size() * k)
                                     .toAlignedRect()
                                     .adjusted(-2, -2, 2, 2)
                                 & picture;
            widenSpans(m_nextSpans, pixels);
        }
    }
    m_nextDrawn = to;
    return m_nextDrawn >= m_nextItems;
}

bool CanvasLayerCache::paint(
    QPainter &painter, const View &view, qsizetype items, const Draw &draw, bool resample)
{
    const bool more = prepare(painter, view, items, draw, resample);
    paintPrepared(painter);
    return more;
}

bool CanvasLayerCache::prepare(
    const QPainter &painter, const View &view, qsizetype items, const Draw &draw, bool resample)
{
    const QSizeF &pan = view.pan;
    const double zoom = view.zoom;
    const QRectF &documentBounds = view.documentBounds;
    const qint64 pixelLimit = view.pixelLimit;
    m_shown = QImage();
    m_direct = nullptr;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF origin(pan.width() * ratio, pan.height() * ratio);
    const QPoint whole(int(std::floor(origin.x())), int(std::floor(origin.y())));
    const QPointF phase = origin - QPointF(whole);
    if (m_renewing) {
        // Drawn on by turns outside the paints, the picture is left to them until it is whole:
        // a paint in between, as a click's, adds no turn of its own on top of theirs.
        const bool leftToAdvance = m_nextAdvanced && !m_next.isNull() && ratio == m_nextRatio
                                   && (resample || (phase == m_nextPhase && zoom == m_nextZoom))
                                   && m_nextDrawn < m_nextItems;
        const bool done
            = !leftToAdvance && drawNext(phase, ratio, zoom, resample, documentBounds, pixelLimit);
        if (done) {
            putAside(std::exchange(m_picture, std::exchange(m_next, QImage())), false);
            m_at = m_nextAt;
            m_phase = m_nextPhase;
            m_ratio = m_nextRatio;
            m_zoom = m_nextZoom;
            m_changed = std::exchange(m_nextChanged, {});
            m_renewing = false;
            m_nextDraw = nullptr;
            m_nextReach = nullptr;
            m_pictureSpans = std::exchange(m_nextSpans, {});
            if (!m_edges.isNull())
                m_spareEdges = std::exchange(m_edges, QImage());
            m_edges = m_nextEdgesCopied == m_picture.height() ? std::exchange(m_nextEdges, {})
                                                              : QImage();
            m_nextEdges = QImage();
            m_nextEdgesCopied = 0;
            m_edgeItems = m_nextHeavy;
            if (std::optional<Renewal> after = std::exchange(m_after, {})) {
                renew(after->items,
                      std::move(after->draw),
                      after->heavy,
                      std::move(after->reach));
                if (holdsPicture() && ratio == m_ratio)
                    resampleFrom(painter, pan, zoom, m_picture, m_at, m_phase, m_zoom);
                return true;
            }
        } else if (m_next.isNull()) {
            // Too large to keep: drawn directly from now on.
            invalidate();
        } else {
            if (holdsPicture() && ratio == m_ratio) {
                // Shown moved or resampled for a while, the kept picture takes what changed.
                if (resample)
                    drawChanged(draw, items);
                resampleFrom(painter, pan, zoom, m_picture, m_at, m_phase, m_zoom);
            } else if (m_nextDrawn == 0) {
                // Nothing drawn in it yet, it shows nothing: neither laid over the canvas nor
                // resampled.
            } else if (m_nextZoom == zoom && m_nextPhase == phase)
                show(m_next, QPointF(whole + m_nextAt) / ratio, m_next.rect());
            else
                resampleFrom(painter, pan, zoom, m_next, m_nextAt, m_nextPhase, m_nextZoom);
            return true;
        }
    }
    // At its own zoom the picture is only moved: the parts that wait are drawn in it first.
    if (resample && holdsPicture() && ratio == m_ratio && zoom == m_zoom && phase != m_phase) {
        drawChanged(draw, items);
        resampleFrom(painter, pan, zoom, m_picture, m_at, m_phase, m_zoom);
        return false;
    }
    // While a zoom is under way the picture is resampled, unless parts of it wait to be
    // drawn again.
    if (resample && holdsPicture() && m_changed.isEmpty() && ratio == m_ratio
        && (phase != m_phase || zoom != m_zoom)) {
        resampleFrom(painter, pan, zoom, m_picture, m_at, m_phase, m_zoom);
        return false;
    }
    // A pan by a fraction of a pixel places every antialiased edge anew.
    if (holdsPicture() && (phase != m_phase || ratio != m_ratio || zoom != m_zoom))
        invalidate();
    const bool waiting = drawChanged(draw, items, changedPerPaint);
    if (!holdsPicture()) {
        const QRect box = QRectF(documentBounds.topLeft() * zoom * ratio + phase,
                                 documentBounds.size() * zoom * ratio)
                              .toAlignedRect();
        if (box.isEmpty() || qint64(box.width()) * qint64(box.height()) > pixelLimit) {
            m_direct = draw;
            m_directPan = pan;
            m_directZoom = zoom;
            m_directItems = items;
            return false;
        }
        int taken = 0;
        QImage picture = takePicture(box.size(), ratio, &taken);
        {
            QPainter p(&picture);
            draw(p,
                 QSizeF((phase.x() - box.x()) / ratio, (phase.y() - box.y()) / ratio),
                 zoom,
                 QRectF(),
                 0,
                 items);
        }
        m_picture = picture;
        m_pictureSpans.clear();
        m_edges = QImage();
        m_at = box.topLeft();
        m_phase = phase;
        m_ratio = ratio;
        m_zoom = zoom;
    }
    show(m_picture, QPointF(whole + m_at) / ratio, m_picture.rect());
    return waiting;
}

QImage CanvasLayerCache::takePicture(const QSize &size, double ratio, int *taken)
{
    // The picture last put aside is taken again when it fits: its memory is the process's
    // already, cleared in a few milliseconds for the tallest canvas, where a new one takes its
    // pages from the system as it is drawn, which a busy system may take as long for each.
    if (m_spare.isNull() || m_spare.size() != size) {
        m_spare = QImage();
        const qint64 bytes = qint64(size.width()) * size.height() * qint64(sizeof(QRgb));
        *taken = bytes >= takenInTurnsFrom ? 0 : size.height();
        return transparentPicture(size, ratio);
    }
    // Still named as what the last paint showed, it would be copied as it is cleared.
    if (m_shown.constBits() == m_spare.constBits())
        m_shown = QImage();
    QImage picture = std::exchange(m_spare, QImage());
    picture.setDevicePixelRatio(ratio);
    if (m_spareClear) {
        *taken = m_spareTaken;
    } else {
        picture.fill(Qt::transparent);
        *taken = picture.height();
    }
    return picture;
}

void CanvasLayerCache::putAside(QImage picture, bool clear)
{
    m_spare = std::move(picture);
    m_spareClear = clear;
    m_spareTaken = clear ? m_nextTaken : m_spare.height();
}

void CanvasLayerCache::copyNextEdges(int rows)
{
    if (m_nextEdges.isNull() || m_nextEdges.size() != m_next.size()
        || m_nextEdges.format() != m_next.format()) {
        const bool spareFits
            = m_spareEdges.size() == m_next.size() && m_spareEdges.format() == m_next.format();
        m_nextEdges = spareFits ? std::exchange(m_spareEdges, QImage())
                                : QImage(m_next.size(), m_next.format());
        m_nextEdges.setDevicePixelRatio(m_next.devicePixelRatio());
        m_nextEdgesCopied = 0;
    }
    const int last = std::min(m_next.height(), m_nextEdgesCopied + rows);
    const size_t bytes = size_t(m_next.width()) * sizeof(QRgb);
    for (int y = m_nextEdgesCopied; y < last; ++y)
        std::memcpy(m_nextEdges.scanLine(y), m_next.constScanLine(y), bytes);
    m_nextEdgesCopied = last;
}

bool CanvasLayerCache::drawChanged(const Draw &draw, qsizetype items, qsizetype most)
{
    if (!holdsPicture() || m_changed.isEmpty())
        return false;
    const qsizetype drawn = most < 0 ? m_changed.size() : std::min(most, m_changed.size());
    // Each changed part cleared and drawn again, clipped to itself: the pixels it gets
    // are those a whole new picture would have there.
    const QSizeF at((m_phase.x() - m_at.x()) / m_ratio, (m_phase.y() - m_at.y()) / m_ratio);
    const double k = m_zoom * m_ratio;
    // Its edges' pixels copied from the picture of the edges alone, only the cards are drawn.
    const bool fromEdges = !m_edges.isNull() && m_edges.size() == m_picture.size()
                           && m_edges.format() == m_picture.format() && m_edgeItems <= items;
    for (const QRectF &changed : m_changed.first(drawn)) {
        const QRect pixels
            = QRectF(changed.topLeft() * k + m_phase - QPointF(m_at), changed.size() * k)
                  .toAlignedRect()
                  .adjusted(-1, -1, 1, 1);
        const QRectF area(QPointF(pixels.topLeft()) / m_ratio, QSizeF(pixels.size()) / m_ratio);
        const QRect inPicture = pixels & m_picture.rect();
        if (!m_pictureSpans.empty())
            widenSpans(m_pictureSpans, inPicture);
        if (fromEdges && !inPicture.isEmpty()) {
            const size_t bytes = size_t(inPicture.width()) * sizeof(QRgb);
            for (int y = inPicture.top(); y <= inPicture.bottom(); ++y)
                std::memcpy(m_picture.scanLine(y) + inPicture.left() * sizeof(QRgb),
                            m_edges.constScanLine(y) + inPicture.left() * sizeof(QRgb),
                            bytes);
        }
        QPainter p(&m_picture);
        p.setClipRect(area);
        if (!fromEdges) {
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(area, Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // Two pixels wider, for the soft edge of what lies just outside.
        const double slop = 2 / k;
        const QRectF only = QRectF((area.topLeft() - QPointF(at.width(), at.height())) / m_zoom,
                                   area.size() / m_zoom)
                                .adjusted(-slop, -slop, slop, slop);
        draw(p, at, m_zoom, only, fromEdges ? m_edgeItems : 0, items);
    }
    m_changed.remove(0, drawn);
    return !m_changed.isEmpty();
}

void CanvasLayerCache::resampleFrom(const QPainter &painter,
                                    const QSizeF &pan,
                                    double zoom,
                                    const QImage &picture,
                                    const QPoint &at,
                                    const QPointF &phase,
                                    double pictureZoom)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A document point d lies at d·zoom·ratio + (phase − at) in the picture's pixels and
    // must go to d·zoom'·ratio + pan'·ratio on the device.
    const double k = zoom / pictureZoom;
    const QPointF origin(pan.width() * ratio, pan.height() * ratio);
    const QPointF corner = origin + (QPointF(at) - phase) * k;
    const QPaintDevice *device = painter.device();
    if (!device)
        return;
    const QRect onDevice = QRectF(corner, QSizeF(picture.size()) * k).toAlignedRect()
                           & QRect(0,
                                   0,
                                   int(std::ceil(device->width() * ratio)),
                                   int(std::ceil(device->height() * ratio)));
    if (onDevice.isEmpty())
        return;
    if (k == 1) {
        // At its own zoom each device pixel takes the picture's pixel under its centre, a
        // shift by whole pixels: the picture is drawn as it is, moved.
        const QPoint shift(int(std::ceil(corner.x() - 0.5)), int(std::ceil(corner.y() - 0.5)));
        show(picture, QPointF(shift) / ratio, picture.rect());
        return;
    }
    const double inverse = pictureZoom / zoom;
    const auto source = [inverse](int pixel, double start, int count) {
        const int at = int(std::floor((pixel + 0.5 - start) * inverse));
        return at >= 0 && at < count ? at : -1;
    };
    // The row as runs of pixels taken side by side, copied whole; -1 where none is taken.
    m_runs.clear();
    for (int x = 0; x < onDevice.width(); ++x) {
        const int from = source(onDevice.left() + x, corner.x(), picture.width());
        if (!m_runs.empty()) {
            Run &last = m_runs.back();
            if ((from < 0 && last.from < 0)
                || (from >= 0 && last.from >= 0 && from == last.from + last.length)) {
                ++last.length;
                continue;
            }
        }
        m_runs.push_back({x, from, 1});
    }
    m_rowSources.resize(size_t(onDevice.height()));
    for (int y = 0; y < onDevice.height(); ++y)
        m_rowSources[size_t(y)] = source(onDevice.top() + y, corner.y(), picture.height());
    // The pixels are taken only as their rows are painted.
    show(picture, QPointF(onDevice.topLeft()) / ratio, QRect(QPoint(0, 0), onDevice.size()), true);
    m_shownRatio = ratio;
}

void CanvasLayerCache::drawResampled(QPainter &painter,
                                     const QPointF &at,
                                     const QRect &rows,
                                     QImage &buffer) const
{
    // Each device pixel takes the picture's pixel under its centre: Qt's own resampling of
    // a picture this large hands strips to other threads and waits on each. Taken a few rows
    // at a time into a small buffer, the rows are still in the cache as they are blended.
    const double ratio = m_shownRatio;
    // A picture under way is resampled only over the columns its bands hold so far, a chunk
    // of rows holding none not at all: the rest is transparent and blends to nothing.
    const std::vector<Span> *spans = ratio == 1 ? spansShown() : nullptr;
    const int width = rows.width();
    // A chunk as large as a band of the grid: each blend has a cost of its own.
    const int chunk = ratio == 1 ? std::min(rows.height(),
                                            std::max(32, CanvasBackgroundFill::bandBytes / (4 * width)))
                                 : rows.height();
    if (buffer.width() < width || buffer.height() < chunk)
        buffer = QImage(std::max(width, buffer.width()),
                        std::max(chunk, buffer.height()),
                        QImage::Format_ARGB32_Premultiplied);
    buffer.setDevicePixelRatio(ratio);
    // Their rows by address: a buffer's row asked for by number checks each time whether the
    // buffer is shared, thousands of times a frame.
    uchar *const bufferBits = buffer.bits();
    const qsizetype bufferRow = buffer.bytesPerLine();
    const uchar *const shown = m_shown.constBits();
    const qsizetype shownRow = m_shown.bytesPerLine();
    for (int top = rows.top(); top <= rows.bottom(); top += chunk) {
        const int count = std::min(chunk, rows.bottom() + 1 - top);
        int first = 0;
        int last = width - 1;
        if (spans) {
            Span reach;
            for (int y = 0; y < count; ++y) {
                const int row = m_rowSources[size_t(top + y)];
                if (row < 0)
                    continue;
                const Span &span = (*spans)[size_t(row / spanRows)];
                if (span.right < span.left)
                    continue;
                if (reach.right < reach.left)
                    reach = span;
                reach.left = std::min(reach.left, span.left);
                reach.right = std::max(reach.right, span.right);
            }
            // The device's columns whose pixels come from those columns of the picture.
            first = width;
            last = -1;
            for (const Run &run : m_runs) {
                if (run.from < 0 || run.from > reach.right
                    || run.from + run.length - 1 < reach.left)
                    continue;
                first = std::min(first, run.to + std::max(0, reach.left - run.from));
                last = std::max(last,
                                run.to + std::min(run.length - 1, reach.right - run.from));
            }
            first = std::max(first, 0);
            last = std::min(last, width - 1);
            if (last < first)
                continue;
        }
        for (int y = 0; y < count; ++y) {
            auto *out = reinterpret_cast<QRgb *>(bufferBits + y * bufferRow);
            const int row = m_rowSources[size_t(top + y)];
            if (row < 0) {
                std::fill(out + first, out + last + 1, QRgb(0));
                continue;
            }
            const auto *in = reinterpret_cast<const QRgb *>(shown + row * shownRow);
            for (const Run &run : m_runs) {
                const int from = std::max(run.to, first);
                const int to = std::min(run.to + run.length, last + 1);
                if (from >= to)
                    continue;
                if (run.from < 0)
                    std::fill(out + from, out + to, QRgb(0));
                else
                    std::copy(in + run.from + (from - run.to),
                              in + run.from + (to - run.to),
                              out + from);
            }
        }
        painter.drawImage(at + QPointF(first, top - rows.top()) / ratio,
                          buffer,
                          QRectF(first, 0, last + 1 - first, count));
    }
}

void CanvasLayerCache::widenSpans(std::vector<Span> &spans, const QRect &pixels)
{
    if (pixels.isEmpty())
        return;
    for (int band = pixels.top() / spanRows; band <= pixels.bottom() / spanRows; ++band) {
        Span &span = spans[size_t(band)];
        if (span.right < span.left) {
            span = {pixels.left(), pixels.right()};
        } else {
            span.left = std::min(span.left, pixels.left());
            span.right = std::max(span.right, pixels.right());
        }
    }
}

const std::vector<CanvasLayerCache::Span> *CanvasLayerCache::spansShown() const
{
    if (m_shown.isNull())
        return nullptr;
    if (!m_nextSpans.empty() && !m_next.isNull() && m_shown.constBits() == m_next.constBits())
        return &m_nextSpans;
    if (!m_pictureSpans.empty() && !m_picture.isNull()
        && m_shown.constBits() == m_picture.constBits())
        return &m_pictureSpans;
    return nullptr;
}

void CanvasLayerCache::drawSpans(QPainter &painter, const QPointF &at, const QRect &source) const
{
    // Bands side by side that hold something are blended at once, over all their columns:
    // each blend has a cost of its own.
    const std::vector<Span> &spans = *spansShown();
    const QPoint origin = at.toPoint() - source.topLeft();
    QRect part;
    const auto blend = [&] {
        if (!part.isEmpty())
            painter.drawImage(part.topLeft() + origin, m_shown, part);
        part = QRect();
    };
    for (int top = source.top(); top <= source.bottom();) {
        const int band = top / spanRows;
        const int bottom = std::min(source.bottom(), (band + 1) * spanRows - 1);
        const Span &span = spans[size_t(band)];
        const int left = std::max(span.left, source.left());
        const int right = std::min(span.right, source.right());
        if (left <= right)
            part |= QRect(QPoint(left, top), QPoint(right, bottom));
        else
            blend();
        top = bottom + 1;
    }
    blend();
}

void CanvasLayerCache::show(const QImage &image,
                            const QPointF &at,
                            const QRect &source,
                            bool onDevice)
{
    m_shownOnDevice = onDevice;
    m_shown = image;
    m_shownRatio = image.devicePixelRatio();
    m_shownAt = at;
    m_shownSource = source;
}

void CanvasLayerCache::paintPrepared(QPainter &painter, int top, int bottom) const
{
    if (m_direct) {
        // Drawn directly, it is drawn once, over all the rows.
        if (bottom == CanvasBackgroundFill::allBelow)
            m_direct(painter, m_directPan, m_directZoom, QRectF(), 0, m_directItems);
        return;
    }
    if (m_shown.isNull())
        return;
    QRect source = m_shownSource;
    QPointF at = m_shownAt;
    // A resampled picture is placed on the device's pixels whatever the world transform; the
    // rows are the painter's, moved alike.
    const QTransform world = m_shownOnDevice ? painter.worldTransform() : QTransform();
    const double ratio = m_shownRatio;
    // Only whole-pixel rows of a picture at the device's own pixels are cut into bands: the
    // part of the picture in each is blended exactly as the whole would be there.
    if ((top != CanvasBackgroundFill::allAbove || bottom != CanvasBackgroundFill::allBelow)
        && ratio == 1 && at.y() == std::round(at.y()) && world.type() <= QTransform::TxTranslate
        && world.dy() == std::round(world.dy())) {
        const int shift = int(world.dy()) - int(at.y());
        const int first = top == CanvasBackgroundFill::allAbove
                              ? source.top()
                              : std::max(source.top(), source.top() + top + shift);
        const int last = bottom == CanvasBackgroundFill::allBelow
                             ? source.bottom() + 1
                             : std::min(source.bottom() + 1, source.top() + bottom + shift);
        if (first >= last)
            return;
        at.ry() += first - source.top();
        source = QRect(source.left(), first, source.width(), last - first);
    } else if (bottom != CanvasBackgroundFill::allBelow) {
        return;
    }
    if (!m_shownOnDevice) {
        const QTransform &placed = painter.worldTransform();
        if (ratio == 1 && at == QPointF(at.toPoint()) && placed.type() <= QTransform::TxTranslate
            && placed.dx() == std::round(placed.dx()) && placed.dy() == std::round(placed.dy())
            && spansShown()) {
            drawSpans(painter, at, source);
            return;
        }
        painter.drawImage(at, m_shown, QRectF(source));
        return;
    }
    painter.save();
    painter.resetTransform();
    drawResampled(painter, at, source, m_resampled);
    painter.restore();
}

bool CanvasLayerCache::canCompose(const QPainter &painter) const
{
    if (m_direct)
        return false;
    if (m_shown.isNull())
        return true;
    // Whole pixels only, as `paintPrepared` cuts into bands.
    const QTransform &world = painter.worldTransform();
    const QTransform &onDevice = painter.deviceTransform();
    return m_shownRatio == 1 && world.type() <= QTransform::TxTranslate
           && world.dx() == std::round(world.dx()) && world.dy() == std::round(world.dy())
           && m_shownAt == QPointF(m_shownAt.toPoint())
           && onDevice.type() <= QTransform::TxTranslate
           && onDevice.dx() == std::round(onDevice.dx())
           && onDevice.dy() == std::round(onDevice.dy());
}

void CanvasLayerCache::composeBand(const QPainter &painter, QImage &band, int top) const
{
    if (m_direct || m_shown.isNull())
        return;
    QPainter p(&band);
    if (!m_shownOnDevice) {
        // The band's rows are the painter's from `top`.
        p.translate(0, -top);
        paintPrepared(p, top, top + band.height());
        return;
    }
    // Resampled, the picture is placed on the device's pixels: the band's first row is the
    // device's row `top` moved as the painter moves it.
    const QTransform &onDevice = painter.deviceTransform();
    const QPoint device(int(onDevice.dx()), int(onDevice.dy()) + top);
    const QPoint at = m_shownAt.toPoint();
    const int first = std::max(m_shownSource.top(), device.y() - at.y());
    const int last = std::min(m_shownSource.bottom() + 1, device.y() + band.height() - at.y());
    if (first >= last)
        return;
    // A band's rows at a time, in a buffer of the band's thread: kept, as the grid's band is.
    thread_local QImage resampled;
    drawResampled(p,
                  QPointF(at - device + QPoint(0, first - m_shownSource.top())),
                  QRect(m_shownSource.left(), first, m_shownSource.width(), last - first),
                  resampled);
}
