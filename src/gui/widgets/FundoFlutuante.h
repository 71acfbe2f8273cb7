#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

// The rounded background of a floating panel window. Where the desktop composites, the
// window's colour at 94 % shows what lies behind; without a compositor the corners would come
// out black, so the panel is opaque and cut to its shape instead.
namespace FundoFlutuante {

inline QPainterPath forma(const QRectF &caixa, qreal raio)
{
    QPainterPath path;
    path.addRoundedRect(caixa, raio, raio);
    return path;
}

inline void pintar(QWidget &janela, qreal raio, bool opaco, const QColor &borda)
{
    QPainter p(&janela);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundo = janela.palette().color(QPalette::Window);
    if (opaco)
        p.fillRect(janela.rect(), fundo);
    else
        fundo.setAlphaF(0.94f);
    const QPainterPath contorno = forma(QRectF(janela.rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio);
    p.fillPath(contorno, fundo);
    p.setPen(QPen(borda, 1));
    p.drawPath(contorno);
}

inline void recortar(QWidget &janela, qreal raio, bool opaco)
{
    if (opaco)
        janela.setMask(QRegion(forma(QRectF(janela.rect()), raio).toFillPolygon().toPolygon()));
    else
        janela.clearMask();
}

} // namespace FundoFlutuante
