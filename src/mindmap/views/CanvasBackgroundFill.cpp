#include "mindmap/views/CanvasBackgroundFill.h"

#include <QPainter>
#include <QPen>

#include "mindmap/model/AppTheme.h"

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

void CanvasBackgroundFill::paint(QPainter &painter, const AppTheme &theme, const QSizeF &size)
{
    const QRectF area(QPointF(0, 0), size);
    painter.fillRect(area, theme.canvasBackgroundColor());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(theme.gridColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(gridPath(size));
    painter.restore();
}
