#include "gui/widgets/RotuloCortado.h"

#include <QPainter>
#include <QStyle>

RotuloCortado::RotuloCortado(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize RotuloCortado::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, sizeHint().height()};
}

void RotuloCortado::setCorte(Qt::TextElideMode corte)
{
    m_corte = corte;
    update();
}

QString RotuloCortado::mostrado() const
{
    return fontMetrics().elidedText(text(), m_corte, contentsRect().width());
}

void RotuloCortado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, mostrado());
}
