#include "gui/planner/PecasDoPlanejamento.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include "base/planner/PlanejamentoModelo.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DesenhoEmFaixas.h"

namespace PecasDoPlanejamento {

double y(int minuto)
{
    return minuto / 30.0 * kAlturaDoPasso;
}

QColor acento(const QWidget *w)
{
    return CoresDoAgente::acento(w->palette());
}

QColor secundaria(const QWidget *w)
{
    return CoresDoAgente::secundaria(w->palette());
}

QColor terciaria(const QWidget *w)
{
    return CoresDoAgente::terciaria(w->palette());
}

QColor laranja()
{
    return CoresDoAgente::laranja();
}

QColor vermelho()
{
    return CoresDoAgente::vermelho();
}

QColor verde()
{
    return CoresDoAgente::verde();
}

QPen tracejado(const QColor &cor, qreal largura)
{
    QPen pen(cor, largura);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({5.0 / largura, 3.0 / largura});
    return pen;
}

void caixaArredondada(QPainter &p,
                      const QRectF &caixa,
                      qreal raio,
                      const QColor &fundo,
                      const QColor &borda,
                      qreal larguraDaBorda,
                      bool tracejada)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // In bands: a block's outline is long enough for the painter to wake its threads for it.
    desenharEmFaixasDeLinhas(p, caixa, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(caixa, raio, raio);
        if (larguraDaBorda > 0) {
            const qreal meio = larguraDaBorda / 2;
            p.setBrush(Qt::NoBrush);
            p.setPen(tracejada ? tracejado(borda, larguraDaBorda) : QPen(borda, larguraDaBorda));
            p.drawRoundedRect(caixa.adjusted(meio, meio, -meio, -meio), raio, raio);
        }
    });
    p.restore();
}

void rolar(QScrollArea *area, int topo, int altura, int ms, bool noTopo)
{
    QScrollBar *barra = area->verticalScrollBar();
    const int visivel = area->viewport()->height();
    int alvo = barra->value();
    if (noTopo)
        alvo = topo;
    else if (topo < alvo)
        alvo = topo;
    else if (topo + altura > alvo + visivel)
        alvo = topo + altura - visivel;
    alvo = std::clamp(alvo, barra->minimum(), barra->maximum());
    if (alvo == barra->value())
        return;
    if (ms <= 0) {
        barra->setValue(alvo);
        return;
    }
    auto *animacao = new QPropertyAnimation(barra, "value", barra);
    animacao->setDuration(ms);
    animacao->setEasingCurve(QEasingCurve::OutCubic);
    animacao->setEndValue(alvo);
    animacao->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace PecasDoPlanejamento
