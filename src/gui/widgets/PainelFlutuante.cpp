#include "gui/widgets/PainelFlutuante.h"

#include <QEvent>

#include "gui/widgets/FundoFlutuante.h"
#include "platform/Compositor.h"
#include "platform/WindowRaiser.h"

PainelFlutuante::PainelFlutuante(qreal raio, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::NoDropShadowWindowHint)
    , comComposicao(&Platform::Compositor::ativo)
    , m_raio(raio)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor PainelFlutuante::corDaBorda() const
{
    QColor borda = palette().color(QPalette::WindowText);
    borda.setAlphaF(0.10f);
    return borda;
}

bool PainelFlutuante::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowDeactivate && aoDesativar)
        aoDesativar();
    return QWidget::event(evento);
}

void PainelFlutuante::paintEvent(QPaintEvent *)
{
    FundoFlutuante::pintar(*this, m_raio, m_opaco, corDaBorda());
}

void PainelFlutuante::showEvent(QShowEvent *evento)
{
    m_opaco = comComposicao && !comComposicao();
    recortar();
    QWidget::showEvent(evento);
    if (m_emTodasAsAreas && internalWinId())
        Platform::WindowRaiser::emTodasAsAreas(quint64(internalWinId()));
}

void PainelFlutuante::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    recortar();
}

void PainelFlutuante::recortar()
{
    FundoFlutuante::recortar(*this, m_raio, m_opaco);
}
