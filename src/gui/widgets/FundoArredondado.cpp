#include "gui/widgets/FundoArredondado.h"

#include <QPainter>
#include <QPainterPath>

FundoArredondado::FundoArredondado(Desenho desenho, QWidget *parent)
    : QWidget(parent)
    , m_desenho(std::move(desenho))
{}

void FundoArredondado::setDesenho(const Desenho &desenho)
{
    m_desenho = desenho;
    update();
}

void FundoArredondado::paintEvent(QPaintEvent *)
{
    if (!m_desenho.fundo && !m_desenho.borda && !m_desenho.marca)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(rect());
    const qreal raio = m_desenho.capsula ? caixa.height() / 2 : m_desenho.raio;
    if (m_desenho.fundo) {
        QPainterPath forma;
        forma.addRoundedRect(caixa, raio, raio);
        p.fillPath(forma, *m_desenho.fundo);
    }
    if (m_desenho.borda) {
        p.setPen(QPen(*m_desenho.borda, 1));
        p.setBrush(Qt::NoBrush);
        const QRectF dentro = caixa.adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(dentro, std::max<qreal>(0, raio - 0.5), std::max<qreal>(0, raio - 0.5));
    }
    if (m_desenho.marca && caixa.height() > 8) {
        QPainterPath barra;
        barra.addRoundedRect(QRectF(0, 4, 3, caixa.height() - 8), 1.5, 1.5);
        p.fillPath(barra, *m_desenho.marca);
    }
}
