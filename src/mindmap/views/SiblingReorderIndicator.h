#pragma once

#include <QColor>
#include <QRectF>
#include <QUuid>

class QPainter;

// The sibling slot under a dragged node: its new index among the siblings (counted without
// the dragged node) and the line, in document points, that marks it.
struct SiblingReorderTarget
{
    QUuid nodeID;
    int toIndex = 0;
    double lineY = 0;
    double lineMinX = 0;
    double lineMaxX = 0;

    bool operator==(const SiblingReorderTarget &) const = default;
};

// The dot and capsule that show where a node dragged among its siblings would land, drawn in
// document coordinates.
namespace SiblingReorderIndicator {

constexpr double minimumWidth = 40;
constexpr double dotSide = 8;
constexpr double capsuleHeight = 3;

struct Geometry
{
    QRectF dot;
    QRectF capsule;
};
Geometry geometry(const SiblingReorderTarget &target);
void paint(QPainter &painter, const SiblingReorderTarget &target, const QColor &color);

} // namespace SiblingReorderIndicator
