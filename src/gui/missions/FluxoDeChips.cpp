#include "gui/missions/FluxoDeChips.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QWidget>

#include "base/missions/ChipsEmFluxo.h"

FluxoDeChips::FluxoDeChips(qreal espaco, QWidget *parent)
    : QLayout(parent)
    , m_espaco(espaco)
{
    setContentsMargins(0, 0, 0, 0);
}

QWidget *FluxoDeChips::dicasDoRodape(QWidget *rodape, QHBoxLayout *margens, qreal espaco)
{
    auto *dicas = new QWidget(rodape);
    dicas->setObjectName(QStringLiteral("dicasDoRodape"));
    new FluxoDeChips(espaco, dicas);
    margens->addWidget(dicas, 1);
    return dicas;
}

FluxoDeChips::~FluxoDeChips()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FluxoDeChips::addItem(QLayoutItem *item)
{
    m_itens.append(item);
    invalidate();
}

QLayoutItem *FluxoDeChips::takeAt(int index)
{
    if (index < 0 || index >= m_itens.size())
        return nullptr;
    QLayoutItem *item = m_itens.takeAt(index);
    invalidate();
    return item;
}

QList<QSizeF> FluxoDeChips::tamanhos() const
{
    QList<QSizeF> s;
    for (const QLayoutItem *item : m_itens) {
        if (!item->isEmpty())
            s.append(QSizeF(item->sizeHint()));
    }
    return s;
}

int FluxoDeChips::heightForWidth(int largura) const
{
    return int(std::ceil(ChipsEmFluxo::tamanho(tamanhos(), m_espaco, qreal(largura)).height()));
}

QSize FluxoDeChips::sizeHint() const
{
    return ChipsEmFluxo::tamanho(tamanhos(), m_espaco, std::nullopt).toSize();
}

QSize FluxoDeChips::minimumSize() const
{
    int largura = 0;
    for (const QSizeF &s : tamanhos())
        largura = std::max(largura, int(std::ceil(s.width())));
    return {largura, heightForWidth(largura)};
}

void FluxoDeChips::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QList<QLayoutItem *> vistos;
    for (QLayoutItem *item : std::as_const(m_itens)) {
        if (!item->isEmpty())
            vistos.append(item);
    }
    const QList<QPointF> posicoes = ChipsEmFluxo::posicoes(tamanhos(), m_espaco, QRectF(rect));
    for (qsizetype i = 0; i < vistos.size(); ++i)
        vistos.at(i)->setGeometry(QRect(posicoes.at(i).toPoint(), vistos.at(i)->sizeHint()));
}
