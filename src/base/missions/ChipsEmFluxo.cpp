#include "base/missions/ChipsEmFluxo.h"

#include <algorithm>
#include <limits>

namespace ChipsEmFluxo {

QSizeF tamanho(const QList<QSizeF> &filhos, qreal espaco, std::optional<qreal> largura)
{
    const qreal w = largura.value_or(std::numeric_limits<qreal>::infinity());
    qreal x = 0;
    qreal feitas = 0;
    qreal fila = 0;
    qreal maisLarga = 0;
    for (const QSizeF &f : filhos) {
        if (x > 0 && x + f.width() > w) {
            feitas += fila + espaco;
            x = 0;
            fila = 0;
        }
        x += f.width() + espaco;
        maisLarga = std::max(maisLarga, x - espaco);
        fila = std::max(fila, f.height());
    }
    return {std::min(w, maisLarga), feitas + fila};
}

QList<QPointF> posicoes(const QList<QSizeF> &filhos, qreal espaco, const QRectF &limites)
{
    QList<QPointF> saida;
    saida.reserve(filhos.size());
    qreal x = limites.left();
    qreal y = limites.top();
    qreal fila = 0;
    for (const QSizeF &f : filhos) {
        if (x > limites.left() && x + f.width() > limites.right()) {
            y += fila + espaco;
            x = limites.left();
            fila = 0;
        }
        saida.append({x, y});
        fila = std::max(fila, f.height());
        x += f.width() + espaco;
    }
    return saida;
}

} // namespace ChipsEmFluxo
