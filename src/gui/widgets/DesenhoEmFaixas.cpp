#include "gui/widgets/DesenhoEmFaixas.h"

#include <QPaintEngine>
#include <QPaintEvent>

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
    // Across a lying bar the style's lines and frames make more pieces per column than across a
    // standing one per row, so its bands are narrower.
    const bool deitada = orientation() == Qt::Horizontal;
    const int kFaixa = deitada ? 32 : 64;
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
