#include "gui/projects/DesenhoDoGlifo.h"

#include <QPainter>
#include <QWidget>

#include "base/projects/Glifos.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace DesenhoDoGlifo {

void desenhar(QPainter &p,
              const QRectF &caixa,
              const QString &glifo,
              qreal pixels,
              const QColor &cor,
              const QWidget *widget)
{
    if (!Glifos::desenhaNaTela(glifo)) {
        const qreal lado = pixels * 0.9;
        SimbolosDaJanela::desenhar(
            p,
            QRectF(caixa.center().x() - lado / 2, caixa.center().y() - lado / 2, lado, lado),
            QStringLiteral("folder"),
            cor);
        return;
    }
    p.save();
    p.setFont(Glifos::fonte(CardParts::emPontos(widget, pixels)));
    p.setPen(cor);
    p.drawText(caixa, Qt::AlignCenter, glifo);
    p.restore();
}

} // namespace DesenhoDoGlifo
