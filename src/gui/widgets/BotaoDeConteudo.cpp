#include "gui/widgets/BotaoDeConteudo.h"

#include <QLayout>

#include "gui/widgets/FundoFlutuante.h"

BotaoDeConteudo::BotaoDeConteudo(qreal raio, QWidget *pai)
    : QAbstractButton(pai)
    , m_raio(raio)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void BotaoDeConteudo::setFundo(const QColor &fundo)
{
    m_fundo = fundo;
    update();
}

QSize BotaoDeConteudo::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize();
}

QSize BotaoDeConteudo::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

void BotaoDeConteudo::paintEvent(QPaintEvent *)
{
    FundoFlutuante::preencher(*this, m_raio, fundo());
}
