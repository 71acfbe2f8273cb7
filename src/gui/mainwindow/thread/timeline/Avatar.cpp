#include "gui/mainwindow/thread/timeline/Avatar.h"

#include <QPainter>

#include "gui/mainwindow/thread/timeline/IconeAgente.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using VistaDaLista::Cor;

} // namespace

Avatar::Avatar(bool voce, QWidget *parent)
    : QWidget(parent)
    , m_voce(voce)
{
    setObjectName(voce ? QStringLiteral("avatarVoce") : QStringLiteral("avatarAgente"));
    setFixedSize(22, 22);
    if (!voce) {
        auto *icone = new IconeAgente(12, this);
        icone->move((width() - icone->width()) / 2, (height() - icone->height()) / 2);
    }
}

void Avatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circulo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_voce) {
        p.setPen(Qt::NoPen);
        p.setBrush(EstiloDaThread::cor(Cor::destaque, this));
        p.drawEllipse(circulo);
        const QRectF icone(6, 6, 10, 10);
        SimbolosDaJanela::desenhar(p, icone, QStringLiteral("person.fill"), Qt::white);
        return;
    }
    QColor verde = EstiloDaThread::cor(Cor::verde, this);
    QColor fundo = verde;
    fundo.setAlphaF(0.16f);
    QColor anel = verde;
    anel.setAlphaF(0.4f);
    p.setPen(QPen(anel, 1));
    p.setBrush(fundo);
    p.drawEllipse(circulo);
}
