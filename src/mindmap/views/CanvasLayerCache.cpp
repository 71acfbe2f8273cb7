#include "mindmap/views/CanvasLayerCache.h"

#include <cmath>
#include <utility>

#include <QPainter>

void CanvasLayerCache::invalidate()
{
    m_picture = QImage();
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
                             const Draw &draw)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF origin(pan.width() * ratio, pan.height() * ratio);
    const QPoint whole(int(std::floor(origin.x())), int(std::floor(origin.y())));
    const QPointF phase = origin - QPointF(whole);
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
