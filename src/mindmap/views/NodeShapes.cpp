#include "mindmap/views/NodeShapes.h"

#include <algorithm>

QPainterPath DiamondShape::path(const QRectF &rect)
{
    QPainterPath p;
    p.moveTo(rect.center().x(), rect.top());
    p.lineTo(rect.right(), rect.center().y());
    p.lineTo(rect.center().x(), rect.bottom());
    p.lineTo(rect.left(), rect.center().y());
    p.closeSubpath();
    return p;
}

NodeShapeMetrics NodeShapes::metrics(NodeShape shape, bool isRoot)
{
    switch (shape) {
    case NodeShape::roundedRect:
        return isRoot ? NodeShapeMetrics{16, 19, true} : NodeShapeMetrics{12, 15, true};
    case NodeShape::capsule:
        return {999, 1002, true};
    case NodeShape::rectangle:
        return {4, 7, true};
    case NodeShape::diamond:
        return {0, 3, false};
    }
    return {};
}

QPainterPath NodeShapes::roundedRect(const QRectF &rect, double radius)
{
    QPainterPath p;
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (r <= 0)
        p.addRect(rect);
    else
        p.addRoundedRect(rect, r, r);
    return p;
}

QPainterPath NodeShapes::cardPath(NodeShape shape, bool isRoot, const QRectF &rect)
{
    if (shape == NodeShape::diamond)
        return DiamondShape::path(rect);
    return roundedRect(rect, metrics(shape, isRoot).cornerRadius);
}
