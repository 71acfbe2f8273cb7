#pragma once

#include <QRectF>
#include <QRegion>

class QPainter;
class QWidget;

// A widget's rounded box, as desenharCaixaEmFaixas draws it in the painter's pen and brush,
// kept as the pixels it leaves over a plain ground: a board opens with many boxes of a few
// sizes, and each box drawn anew goes over every row of its outline. The kept pixels are put
// back only where the box would have been drawn whole over one colour, on the window's own
// pixels; anywhere else (a part of the widget, a ground that varies, a grab) it is drawn.
namespace CaixaGuardada {

// Draws `caixa` (in the widget's coordinates, inside its rect) over the rows of `regiao`, the
// paint event's region.
void desenhar(
    QPainter &p, const QWidget *widget, const QRectF &caixa, qreal raio, const QRegion &regiao);

// How many boxes were put back from the kept ones (tests watch it).
int reaproveitadas();

} // namespace CaixaGuardada
