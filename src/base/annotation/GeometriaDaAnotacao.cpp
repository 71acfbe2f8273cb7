#include "base/annotation/GeometriaDaAnotacao.h"

#include <algorithm>
#include <cmath>

#include <QLineF>

namespace GeometriaDaAnotacao {

QList<QPointF> abasDaSeta(const Anotacao &marca, const QPointF &de, const QPointF &ate)
{
    const qreal comprimento = QLineF(de, ate).length();
    if (!(comprimento > 0))
        return {};
    const qreal theta = std::atan2(ate.y() - de.y(), ate.x() - de.x());
    const qreal asa = std::min(comprimento, 4.5 * marca.espessura);
    const qreal phi = M_PI / 7;
    return {ate - asa * QPointF(std::cos(theta - phi), std::sin(theta - phi)),
            ate - asa * QPointF(std::cos(theta + phi), std::sin(theta + phi))};
}

QPointF restringir(FerramentaDeAnotacao ferramenta, const QPointF &de, const QPointF &para)
{
    const qreal dx = para.x() - de.x();
    const qreal dy = para.y() - de.y();
    if (ferramenta == FerramentaDeAnotacao::retangulo
        || ferramenta == FerramentaDeAnotacao::circulo) {
        const qreal lado = std::max(std::abs(dx), std::abs(dy));
        return {de.x() + (dx >= 0 ? lado : -lado), de.y() + (dy >= 0 ? lado : -lado)};
    }
    // std::round takes halves away from zero. The eight directions come from a table so that a
    // level or upright stroke stays exactly on its row or column (sin(pi) is not 0 in doubles).
    const int oitavo = static_cast<int>(std::round(std::atan2(dy, dx) / (M_PI / 4)));
    const qreal r = M_SQRT1_2;
    static const QPointF direcoes[8]
        = {{1, 0}, {r, r}, {0, 1}, {-r, r}, {-1, 0}, {-r, -r}, {0, -1}, {r, -r}};
    const qreal comprimento = std::hypot(dx, dy);
    return de + comprimento * direcoes[((oitavo % 8) + 8) % 8];
}

std::optional<QRectF> unir(const std::optional<QRectF> &a, const std::optional<QRectF> &b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    const qreal esquerda = std::min(a->left(), b->left());
    const qreal topo = std::min(a->top(), b->top());
    const qreal direita = std::max(a->right(), b->right());
    const qreal base = std::max(a->bottom(), b->bottom());
    return QRectF(esquerda, topo, direita - esquerda, base - topo);
}

QRectF retanguloEntre(const QPointF &a, const QPointF &b)
{
    return QRectF(std::min(a.x(), b.x()),
                  std::min(a.y(), b.y()),
                  std::abs(b.x() - a.x()),
                  std::abs(b.y() - a.y()));
}

} // namespace GeometriaDaAnotacao
