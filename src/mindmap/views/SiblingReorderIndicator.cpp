#include "mindmap/views/SiblingReorderIndicator.h"

#include <algorithm>

#include <QPainter>

#include "mindmap/model/SystemColors.h"
#include "mindmap/views/NodeShapes.h"

namespace {

constexpr double kOpacity = 0.95;
constexpr double kShadowOpacity = 0.55;
constexpr double kShadowRadius = 4;

} // namespace

SiblingReorderIndicator::Geometry
SiblingReorderIndicator::geometry(const SiblingReorderTarget &target)
{
    const double w = std::max(target.lineMaxX - target.lineMinX, minimumWidth);
    Geometry g;
    g.dot = QRectF(target.lineMinX - dotSide, target.lineY - dotSide / 2, dotSide, dotSide);
    g.capsule = QRectF(target.lineMinX, target.lineY - capsuleHeight / 2, w, capsuleHeight);
    return g;
}

void SiblingReorderIndicator::paint(QPainter &painter,
                                    const SiblingReorderTarget &target,
                                    const QColor &color)
{
    const Geometry g = geometry(target);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * kOpacity);
    painter.setPen(Qt::NoPen);
    // The glow: the capsule grown step by step, fainter outwards.
    const int steps = int(kShadowRadius);
    for (int i = steps; i >= 1; --i) {
        const double grow = i;
        painter.setBrush(SystemColors::withOpacity(color, kShadowOpacity / (steps + 1)));
        const QRectF r = g.capsule.adjusted(-grow, -grow, grow, grow);
        painter.drawPath(NodeShapes::roundedRect(r, r.height() / 2));
    }
    painter.setBrush(color);
    painter.drawEllipse(g.dot);
    painter.drawPath(NodeShapes::roundedRect(g.capsule, capsuleHeight / 2));
    painter.restore();
}
