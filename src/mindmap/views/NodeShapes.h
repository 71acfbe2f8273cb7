#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include "mindmap/model/VuvudiriziNode.h"

// The diamond inscribed in a rectangle: top, right, bottom and left midpoints.
struct DiamondShape
{
    static QPainterPath path(const QRectF &rect);
};

// What a node's shape gives its card: the radius its surface is drawn with, the radius of
// the pending-delete ring around it, and whether a rectangular surface may stand for it.
struct NodeShapeMetrics
{
    double cornerRadius = 0;
    double ringRadius = 0;
    bool supportsRectangularGlass = true;
    bool operator==(const NodeShapeMetrics &) const = default;
};

namespace NodeShapes {

NodeShapeMetrics metrics(NodeShape shape, bool isRoot);
// The card's outline in the rectangle; a radius larger than half the shorter side makes a
// capsule.
QPainterPath cardPath(NodeShape shape, bool isRoot, const QRectF &rect);
QPainterPath roundedRect(const QRectF &rect, double radius);
// The rings of the soft shadow under a card at the origin, outermost first, each without the
// card itself: one per point of the radius, the card moved down by the offset and grown by it.
QList<QPainterPath>
shadowRings(NodeShape shape, bool isRoot, const QSizeF &size, double radius, double offsetY);
// The same, kept from an earlier call for a card alike: the path merges cost far more than the
// filling, and they are the same for every card of one shape, size and shadow. Main thread only.
QList<QPainterPath>
keptShadowRings(NodeShape shape, bool isRoot, const QSizeF &size, double radius, double offsetY);

} // namespace NodeShapes
