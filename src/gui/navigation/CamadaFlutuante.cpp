#include "gui/navigation/CamadaFlutuante.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

CamadaFlutuante::CamadaFlutuante(qreal opacidade,
                                 int topo,
                                 std::function<void()> aoClicarFora,
                                 QWidget *parent)
    : QWidget(parent)
    , m_opacidade(opacidade)
    , m_topo(topo)
    , m_aoClicarFora(std::move(aoClicarFora))
{}

void CamadaFlutuante::focarJaEDepois(QWidget *campo)
{
    if (!campo)
        return;
    campo->setFocus(Qt::OtherFocusReason);
    const QPointer<QWidget> alvo(campo);
    QTimer::singleShot(0, campo, [alvo] {
        if (alvo && alvo->isVisible())
            alvo->setFocus(Qt::OtherFocusReason);
    });
}

void CamadaFlutuante::posicionarPainel()
{
    if (m_painel)
        m_painel->move((width() - m_painel->width()) / 2, m_topo);
}

void CamadaFlutuante::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, m_opacidade));
}

void CamadaFlutuante::mousePressEvent(QMouseEvent *evento)
{
    // Presses inside the panel stay there; what reaches here is the backdrop.
    evento->accept();
    if (m_aoClicarFora)
        m_aoClicarFora();
}

void CamadaFlutuante::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    posicionarPainel();
}

void CamadaFlutuante::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (QWidget *pai = parentWidget())
        setGeometry(pai->rect());
    posicionarPainel();
}
