#include "gui/widgets/RealceDaLinha.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace RealceDaLinha {

void pintar(QWidget *linha, const QColor &cor)
{
    QPainter p(linha);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(linha->rect()), 5, 5);
}

} // namespace RealceDaLinha
