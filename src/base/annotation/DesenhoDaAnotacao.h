#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

#include "base/annotation/Anotacao.h"

class QPainter;
class QPainterPath;

// The one way marks become pixels, shared by the canvas and the export. The painter is set up
// so that one unit is one image pixel, the image's top-left corner at the origin, y downward.
namespace DesenhoDaAnotacao {

void desenhar(QPainter &pintor, const Anotacao &marca);

// The smoothed stroke through the points: quadratic curves through the midpoints.
QPainterPath caminho(const QList<QPointF> &pontos);
void seta(QPainter &pintor, const Anotacao &marca, const QPointF &de, const QPointF &ate);
void numero(QPainter &pintor, const Anotacao &marca, const QPointF &centro);

// Text in image pixels: the font's size is read as pixels whatever the painter's device, and
// line breaks in the text break lines. `largura` 0 is no limit.
QSizeF tamanhoDoTexto(const QString &texto, const QFont &fonte, qreal largura);
void desenharTexto(QPainter &pintor,
                   const QString &texto,
                   const QFont &fonte,
                   const QColor &cor,
                   const QPointF &origem,
                   qreal largura);

} // namespace DesenhoDaAnotacao
