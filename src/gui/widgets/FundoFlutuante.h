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

// The background of a window of size `caixa` in the window's colour `fundo`.
inline void
pintar(QPainter &p, const QRect &caixa, qreal raio, bool opaco, QColor fundo, const QColor &borda)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (opaco)
        p.fillRect(caixa, fundo);
    else
        fundo.setAlphaF(0.94f);
    const QPainterPath contorno = forma(QRectF(caixa).adjusted(0.5, 0.5, -0.5, -0.5), raio);
    p.fillPath(contorno, fundo);
    p.setPen(QPen(borda, 1));
    p.drawPath(contorno);
}

inline void pintar(QWidget &janela, qreal raio, bool opaco, const QColor &borda)
{
    QPainter p(&janela);
    pintar(p, janela.rect(), raio, opaco, janela.palette().color(QPalette::Window), borda);
}

inline void recortar(QWidget &janela, qreal raio, bool opaco)
{
    if (opaco)
        janela.setMask(QRegion(forma(QRectF(janela.rect()), raio).toFillPolygon().toPolygon()));
    else
        janela.clearMask();
}

} // namespace FundoFlutuante
