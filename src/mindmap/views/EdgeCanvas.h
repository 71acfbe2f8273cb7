#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QSizeF>

#include "mindmap/layout/LayoutEngine.h"

class QPainter;
struct AppTheme;

// The branches of a layout, one curve per edge, drawn in document coordinates in one pass.
namespace EdgeCanvas {

constexpr double lineWidth = 2;
constexpr double strokeOpacity = 0.9;

// A cubic curve that leaves the parent and enters the child horizontally.
QPainterPath path(const LayoutEdge &edge);
// The point of that curve at its parameter t, from 0 at its start to 1 at its end.
QPointF pointAt(const LayoutEdge &edge, double t);
// The edge's own colour when it reads, else the theme's branch colour.
QColor baseColor(const LayoutEdge &edge, const AppTheme &theme);
// `canvasSize` is the document layer's; the edges are clipped to nothing beyond it.
void paint(QPainter &painter,
           const QList<LayoutEdge> &edges,
           const AppTheme &theme,
           const QSizeF &canvasSize);

} // namespace EdgeCanvas
