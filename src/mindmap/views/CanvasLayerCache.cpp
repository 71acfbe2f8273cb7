#include "mindmap/views/CanvasLayerCache.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QPainter>

void CanvasLayerCache::invalidate()
{
    m_picture = QImage();
    m_resampled = QImage();
    m_changed.clear();
}

void CanvasLayerCache::invalidate(const QList<QRectF> &documentRects)
{
    if (holdsPicture())
        m_changed += documentRects;
}

void CanvasLayerCache::paint(QPainter &painter,
                             const QSizeF &pan,
                             double zoom,
                             const QRectF &documentBounds,
                             qint64 pixelLimit,
                             const Draw &draw,
                             bool resample)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF origin(pan.width() * ratio, pan.height() * ratio);
    const QPoint whole(int(std::floor(origin.x())), int(std::floor(origin.y())));
    const QPointF phase = origin - QPointF(whole);
    // While a zoom is under way the picture is resampled, unless parts of it wait to be
    // drawn again.
    if (resample && holdsPicture() && m_changed.isEmpty() && ratio == m_ratio
        && (phase != m_phase || zoom != m_zoom)) {
        paintResampled(painter, pan, zoom);
        return;
    }
    // A pan by a fraction of a pixel places every antialiased edge anew.
    if (holdsPicture() && (phase != m_phase || ratio != m_ratio || zoom != m_zoom))
        invalidate();
    if (holdsPicture() && !m_changed.isEmpty()) {
        // Each changed part cleared and drawn again, clipped to itself: the pixels it gets
        // are those a whole new picture would have there.
        const QSizeF at((m_phase.x() - m_at.x()) / m_ratio, (m_phase.y() - m_at.y()) / m_ratio);
        const double k = m_zoom * m_ratio;
        QPainter p(&m_picture);
        for (const QRectF &changed : std::as_const(m_changed)) {
            const QRect pixels
                = QRectF(changed.topLeft() * k + m_phase - QPointF(m_at), changed.size() * k)
                      .toAlignedRect()
                      .adjusted(-1, -1, 1, 1);
            const QRectF area(QPointF(pixels.topLeft()) / m_ratio, QSizeF(pixels.size()) / m_ratio);
            p.save();
            p.setClipRect(area);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(area, Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            // Two pixels wider, for the soft edge of what lies just outside.
            const double slop = 2 / k;
            const QRectF only = QRectF((area.topLeft() - QPointF(at.width(), at.height())) / m_zoom,
                                       area.size() / m_zoom)
                                    .adjusted(-slop, -slop, slop, slop);
            draw(p, at, only);
            p.restore();
        }
        m_changed.clear();
    }
    if (!holdsPicture()) {
        const QRect box = QRectF(documentBounds.topLeft() * zoom * ratio + phase,
                                 documentBounds.size() * zoom * ratio)
                              .toAlignedRect();
        if (box.isEmpty() || qint64(box.width()) * qint64(box.height()) > pixelLimit) {
            draw(painter, pan, QRectF());
            return;
        }
        QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        picture.setDevicePixelRatio(ratio);
        {
            QPainter p(&picture);
            draw(p, QSizeF((phase.x() - box.x()) / ratio, (phase.y() - box.y()) / ratio), QRectF());
        }
        m_picture = picture;
        m_at = box.topLeft();
        m_phase = phase;
        m_ratio = ratio;
        m_zoom = zoom;
    }
    painter.drawImage(QPointF(whole + m_at) / ratio, m_picture);
}

void CanvasLayerCache::paintResampled(QPainter &painter, const QSizeF &pan, double zoom)
{
    const double ratio = m_ratio;
    // A document point d lies at d·zoom·ratio + (phase − at) in the picture's pixels and
    // must go to d·zoom'·ratio + pan'·ratio on the device.
    const double k = zoom / m_zoom;
    const QPointF origin(pan.width() * ratio, pan.height() * ratio);
    const QPointF corner = origin + (QPointF(m_at) - m_phase) * k;
    const QPaintDevice *device = painter.device();
    if (!device)
        return;
    const QRect onDevice = QRectF(corner, QSizeF(m_picture.size()) * k).toAlignedRect()
                           & QRect(0,
                                   0,
                                   int(std::ceil(device->width() * ratio)),
                                   int(std::ceil(device->height() * ratio)));
    if (onDevice.isEmpty())
        return;
    // Each device pixel takes the picture's pixel under its centre: Qt's own resampling of
    // a picture this large hands strips to other threads and waits on each.
    if (m_resampled.width() < onDevice.width() || m_resampled.height() < onDevice.height())
        m_resampled = QImage(onDevice.size(), QImage::Format_ARGB32_Premultiplied);
    const double inverse = m_zoom / zoom;
    const auto source = [inverse](int pixel, double start, int count) {
        const int at = int(std::floor((pixel + 0.5 - start) * inverse));
        return at >= 0 && at < count ? at : -1;
    };
    std::vector<int> columns(size_t(onDevice.width()));
    for (int x = 0; x < onDevice.width(); ++x)
        columns[size_t(x)] = source(onDevice.left() + x, corner.x(), m_picture.width());
    for (int y = 0; y < onDevice.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(m_resampled.scanLine(y));
        const int row = source(onDevice.top() + y, corner.y(), m_picture.height());
        if (row < 0) {
            std::fill(out, out + onDevice.width(), QRgb(0));
            continue;
        }
        const auto *in = reinterpret_cast<const QRgb *>(m_picture.constScanLine(row));
        for (int x = 0; x < onDevice.width(); ++x) {
            const int column = columns[size_t(x)];
            out[x] = column >= 0 ? in[column] : QRgb(0);
        }
    }
    painter.save();
    painter.resetTransform();
    m_resampled.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(onDevice.topLeft()) / ratio,
                      m_resampled,
                      QRectF(QPointF(0, 0), QSizeF(onDevice.size())));
    painter.restore();
}
