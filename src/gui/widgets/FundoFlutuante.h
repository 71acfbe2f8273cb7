#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

// Rounded backgrounds: a floating panel window's, and the fills and outlined cards of the
// pieces inside windows. Where the desktop composites, a panel's window colour at 94 % shows
// what lies behind; without a compositor the corners would come out black, so the panel is
// opaque and cut to its shape instead.
namespace FundoFlutuante {

inline QPainterPath forma(const QRectF &caixa, qreal raio)
{
    QPainterPath path;
    path.addRoundedRect(caixa, raio, raio);
    return path;
}

// `fundo` on the rounded shape half a pixel inside `caixa`, and a 1 px `borda` on its edge: the
// panels' and the cards' drawing alike.
inline void
contornar(QPainter &p, const QRect &caixa, qreal raio, const QColor &fundo, const QColor &borda)
{
    const QPainterPath contorno = forma(QRectF(caixa).adjusted(0.5, 0.5, -0.5, -0.5), raio);
    p.fillPath(contorno, fundo);
    p.setPen(QPen(borda, 1));
    p.drawPath(contorno);
}

// The same over the whole of a widget, smoothed.
inline void contornar(QWidget &w, qreal raio, const QColor &fundo, const QColor &borda)
{
    QPainter p(&w);
    p.setRenderHint(QPainter::Antialiasing);
    contornar(p, w.rect(), raio, fundo, borda);
}

// `cor` on the rounded shape of the whole widget; nothing at all for no colour or a clear one.
inline void preencher(QWidget &w, qreal raio, const QColor &cor)
{
    if (!cor.isValid() || cor.alpha() == 0)
        return;
    QPainter p(&w);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(forma(QRectF(w.rect()), raio), cor);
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
    contornar(p, caixa, raio, fundo, borda);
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
