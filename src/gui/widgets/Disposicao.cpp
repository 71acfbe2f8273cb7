#include "gui/widgets/Disposicao.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Disposicao {

namespace {

template <typename Caixa>
Caixa *montar(QWidget *dono, QMargins margens, int espaco)
{
    auto *caixa = new Caixa(dono);
    caixa->setContentsMargins(margens);
    if (espaco >= 0)
        caixa->setSpacing(espaco);
    return caixa;
}

} // namespace

QHBoxLayout *emLinha(QWidget *dono, QMargins margens, int espaco)
{
    return montar<QHBoxLayout>(dono, margens, espaco);
}

QVBoxLayout *emColuna(QWidget *dono, QMargins margens, int espaco)
{
    return montar<QVBoxLayout>(dono, margens, espaco);
}

QScrollArea *rolagem(QWidget *pai)
{
    auto *area = new QScrollArea(pai);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

} // namespace Disposicao
