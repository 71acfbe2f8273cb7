#include "mindmap/views/EdgeCanvas.h"

#include <QPainter>
#include <QPen>

#include "mindmap/model/AppTheme.h"
#include "mindmap/model/HexColor.h"
#include "mindmap/model/SystemColors.h"

QPainterPath EdgeCanvas::path(const LayoutEdge &edge)
{
    const double m = (edge.from.x() + edge.to.x()) / 2;
    QPainterPath p(edge.from);
    p.cubicTo(QPointF(m, edge.from.y()), QPointF(m, edge.to.y()), edge.to);
    return p;
}

QPointF EdgeCanvas::pointAt(const LayoutEdge &edge, double t)
{
    const double m = (edge.from.x() + edge.to.x()) / 2;
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return {a * edge.from.x() + (b + c) * m + d * edge.to.x(),
            (a + b) * edge.from.y() + (c + d) * edge.to.y()};
}

QColor EdgeCanvas::baseColor(const LayoutEdge &edge, const AppTheme &theme)
{
    if (edge.colorHex) {
        if (const std::optional<QColor> own = HexColor::color(*edge.colorHex))
            return *own;
    }
    return theme.branchColor();
}

void EdgeCanvas::paint(QPainter &painter,
                       const QList<LayoutEdge> &edges,
                       const AppTheme &theme,
                       const QSizeF &canvasSize)
{
    if (edges.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(QPointF(0, 0), canvasSize), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    for (const LayoutEdge &edge : edges) {
        QPen pen(SystemColors::withOpacity(baseColor(edge, theme), strokeOpacity), lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawPath(path(edge));
    }
    painter.restore();
}
