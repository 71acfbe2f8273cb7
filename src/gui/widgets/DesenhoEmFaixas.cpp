#include "gui/widgets/DesenhoEmFaixas.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainterPath>

void desenharCaixaEmFaixas(QPainter &p, const QRectF &caixa, qreal raio, const QRect &onde)
{
    const qreal pena = p.pen().style() == Qt::NoPen ? 0 : std::max<qreal>(1, p.pen().widthF());
    // Far enough that the cut's corners, and the pen around them, stay out of the band: the
    // painter goes over every row of the cut part, so it is cut as short as that allows.
    const qreal folga = raio + pena + 2;
    // A part shorter than two radii would have its corners drawn smaller, and its edges with them.
    const qreal minima = 2 * raio + 2;
    const QRectF comPena = caixa.adjusted(-pena, -pena, pena, pena);
    // The painter's line-by-line pen: solid, at most one pixel wide, under a plain scale or a
    // move (what a widget's painter has).
    const QPen caneta = p.pen();
    const bool penaFina
        = caneta.style() == Qt::SolidLine && caneta.brush().style() == Qt::SolidPattern
          && p.transform().type() <= QTransform::TxScale
          && (caneta.isCosmetic() ? caneta.widthF() <= 1
                                  : caneta.widthF() * p.transform().m11() <= 1
                                        && caneta.widthF() * p.transform().m22() <= 1);
    desenharEmFaixasDeLinhas(p, comPena & QRectF(onde), [&](const QRect &faixa) {
        if (faixa.top() - folga > caixa.top() && faixa.bottom() + 1 + folga < caixa.bottom()) {
            // Between the corners the band sees only the box's sides: a rectangle cut just past
            // the band has them, for a fraction of a rounded outline's cost. As a path, it is
            // filled and stroked as the box's outline is, not as a rectangle's fast fill.
            const QRectF corte(caixa.left(),
                               faixa.top() - pena - 2,
                               caixa.width(),
                               faixa.height() + 2 * (pena + 2));
            QPainterPath lados;
            lados.addRect(corte);
            if (!penaFina) {
                p.drawPath(lados);
                return;
            }
            // A thin pen is drawn line by line, each pixel tested against the clip (a paint
            // event's region has many rectangles): the fill, then only the two sides, the same
            // lines, and no edge across the band's ends.
            p.setPen(Qt::NoPen);
            p.drawPath(lados);
            p.setPen(caneta);
            const QBrush pincel = p.brush();
            p.setBrush(Qt::NoBrush);
            const QLineF linhas[] = {{corte.topLeft(), corte.bottomLeft()},
                                     {corte.topRight(), corte.bottomRight()}};
            p.drawLines(linhas, 2);
            p.setBrush(pincel);
            return;
        }
        qreal topo = std::max(caixa.top(), faixa.top() - folga);
        qreal base = std::min(caixa.bottom(), faixa.bottom() + 1 + folga);
        if (base - topo < minima) {
            // Longer past the cut side, whose corners only move further from the band.
            if (topo > caixa.top())
                topo = std::max(caixa.top(), base - minima);
            if (base < caixa.bottom())
                base = std::min(caixa.bottom(), topo + minima);
        }
        p.drawRoundedRect(QRectF(caixa.left(), topo, caixa.width(), base - topo), raio, raio);
    });
}

BarraEmFaixas *BarraEmFaixas::naVertical(QAbstractScrollArea *area)
{
    auto *barra = new BarraEmFaixas(Qt::Vertical, area);
    area->setVerticalScrollBar(barra);
    return barra;
}

BarraEmFaixas *BarraEmFaixas::naHorizontal(QAbstractScrollArea *area)
{
    auto *barra = new BarraEmFaixas(Qt::Horizontal, area);
    area->setHorizontalScrollBar(barra);
    return barra;
}

void BarraEmFaixas::paintEvent(QPaintEvent *evento)
{
    // The style paints with a painter of its own, so the bands are set where every painter of
    // this paint starts from: the clip of the device, in its pixels.
    QPaintEngine *motor = nullptr;
    QTransform paraODispositivo;
    {
        QPainter p(this);
        motor = p.paintEngine();
        paraODispositivo = p.deviceTransform();
    }
    // Another painter still open on the device (a parent's effect) keeps its own clip.
    if (!motor || motor->isActive() || paraODispositivo.type() > QTransform::TxScale) {
        QScrollBar::paintEvent(evento);
        return;
    }
    const QRegion antes = motor->systemClip();
    const QRect inteira = paraODispositivo.mapRect(rect());
    const QRegion base = antes.isEmpty() ? QRegion(inteira) : antes & inteira;
    // The style draws the whole bar in every band, so each band costs about as much as the
    // bar: they are as few as keep each piece on this thread. A standing band stays under the
    // hundred rows the painter would share out; across a lying bar the style's lines and frames
    // make more pieces per column than across a standing one per row, so its bands are narrower.
    const bool deitada = orientation() == Qt::Horizontal;
    const int kFaixa = deitada ? 64 : 95;
    const int fim = deitada ? inteira.right() : inteira.bottom();
    for (int i = deitada ? inteira.left() : inteira.top(); i <= fim; i += kFaixa) {
        const QRegion faixa = base
                              & (deitada ? QRect(i, inteira.top(), kFaixa, inteira.height())
                                         : QRect(inteira.left(), i, inteira.width(), kFaixa));
        if (faixa.isEmpty())
            continue;
        motor->setSystemClip(faixa);
        QScrollBar::paintEvent(evento);
    }
    motor->setSystemClip(antes);
}
