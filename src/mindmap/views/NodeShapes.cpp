#include "mindmap/views/NodeShapes.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QPainterPathStroker>

namespace {

struct ShadowKey
{
    NodeShape shape;
    bool isRoot;
    QSizeF size;
    double radius;
    double offsetY;
    bool operator==(const ShadowKey &) const = default;
};

size_t qHash(const ShadowKey &key, size_t seed = 0)
{
    return qHashMulti(seed,
                      int(key.shape),
                      key.isRoot,
                      key.size.width(),
                      key.size.height(),
                      key.radius,
                      key.offsetY);
}

} // namespace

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

QList<QPainterPath> NodeShapes::shadowRings(
    NodeShape shape, bool isRoot, const QSizeF &size, double radius, double offsetY)
{
    const QPainterPath card = cardPath(shape, isRoot, QRectF(QPointF(0, 0), size));
    const QPainterPath below = card.translated(0, offsetY);
    QList<QPainterPath> rings;
    for (int i = int(std::ceil(radius)); i >= 1; --i) {
        QPainterPathStroker stroker;
        stroker.setWidth(2.0 * i);
        stroker.setJoinStyle(Qt::RoundJoin);
        rings.append(stroker.createStroke(below).united(below).subtracted(card));
    }
    return rings;
}

QList<QPainterPath> NodeShapes::keptShadowRings(
    NodeShape shape, bool isRoot, const QSizeF &size, double radius, double offsetY)
{
    // A handful of sizes is the common case; past that the oldest go all at once.
    static QHash<ShadowKey, QList<QPainterPath>> kept;
    constexpr qsizetype most = 64;
    const ShadowKey key{shape, isRoot, size, radius, offsetY};
    if (const auto it = kept.constFind(key); it != kept.cend())
        return *it;
    if (kept.size() >= most)
        kept.clear();
    return *kept.insert(key, shadowRings(shape, isRoot, size, radius, offsetY));
}
