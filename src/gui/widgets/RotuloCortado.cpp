#include "gui/widgets/RotuloCortado.h"

#include <QPainter>
#include <QStyle>

#include "gui/widgets/CorteDeTextoLongo.h"

RotuloCortado::RotuloCortado(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize RotuloCortado::minimumSizeHint() const
{
    return {larguraDasReticencias() * 3, sizeHint().height()};
}

bool RotuloCortado::mesmaFonte() const
{
    if (font() == m_fonte && logicalDpiY() == m_dpi)
        return true;
    m_fonte = font();
    m_dpi = logicalDpiY();
    m_reticencias = -1;
    m_mostrado.reset();
    return false;
}

int RotuloCortado::larguraDasReticencias() const
{
    if (!mesmaFonte() || m_reticencias < 0)
        m_reticencias = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return m_reticencias;
}

void RotuloCortado::setCorte(Qt::TextElideMode corte)
{
    m_corte = corte;
    update();
}

QString RotuloCortado::mostrado() const
{
    const int largura = contentsRect().width();
    if (mesmaFonte() && m_mostrado && m_mostrado->largura == largura && m_mostrado->corte == m_corte
        && m_mostrado->texto == text())
        return m_mostrado->cortado;
    m_mostrado
        = Mostrado{text(),
                   largura,
                   m_corte,
                   CorteDeTextoLongo::cortado(fontMetrics(), font(), text(), m_corte, largura)};
    return m_mostrado->cortado;
}

void RotuloCortado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, mostrado());
}
