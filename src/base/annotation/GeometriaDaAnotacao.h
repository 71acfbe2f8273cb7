#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QRectF>

#include "base/annotation/Anotacao.h"

namespace GeometriaDaAnotacao {

// The two wing points of an arrow head from `de` to `ate`; none for a zero-length arrow.
QList<QPointF> abasDaSeta(const Anotacao &marca, const QPointF &de, const QPointF &ate);
// The end point with Shift held: a square or circle for the rectangle and the ellipse, else
// the direction snapped to 45 degrees at the same length.
QPointF restringir(FerramentaDeAnotacao ferramenta, const QPointF &de, const QPointF &para);

// The union of two rectangles that may be absent. Unlike QRectF's union, a rectangle of zero
// width or height still counts: only an absent one is ignored.
std::optional<QRectF> unir(const std::optional<QRectF> &a, const std::optional<QRectF> &b);
// The rectangle spanned by two corners in either order.
QRectF retanguloEntre(const QPointF &a, const QPointF &b);

} // namespace GeometriaDaAnotacao
