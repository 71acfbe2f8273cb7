#include "mindmap/views/CanvasLayerCache.h"

#include <cmath>

#include <QPainter>

void CanvasLayerCache::invalidate()
{
    m_picture = QImage();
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
    if (holdsPicture() && (phase != m_phase || ratio != m_ratio))
        invalidate();
    if (!holdsPicture()) {
        const QRect box = QRectF(documentBounds.topLeft() * zoom * ratio + phase,
                                 documentBounds.size() * zoom * ratio)
                              .toAlignedRect();
        if (box.isEmpty() || qint64(box.width()) * qint64(box.height()) > pixelLimit) {
            draw(painter, pan);
            return;
        }
        QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        picture.setDevicePixelRatio(ratio);
        {
            QPainter p(&picture);
            draw(p, QSizeF((phase.x() - box.x()) / ratio, (phase.y() - box.y()) / ratio));
        }
        m_picture = picture;
        m_at = box.topLeft();
        m_phase = phase;
        m_ratio = ratio;
    }
    painter.drawImage(QPointF(whole + m_at) / ratio, m_picture);
}
