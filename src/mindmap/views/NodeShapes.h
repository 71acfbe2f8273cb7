#pragma once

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

} // namespace NodeShapes
