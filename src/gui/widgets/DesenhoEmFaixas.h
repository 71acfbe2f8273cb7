#pragma once

#include <algorithm>
#include <type_traits>

#include <QAbstractScrollArea>
#include <QFrame>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QScrollBar>

// The painter hands a translucent shape longer than about a hundred pixels to a pool of
// threads, a piece each, and for a thin line waking them costs more than the line. Drawn a band
// at a time along its longer side, clipped, each piece stays on this thread; the pixels are the
// same.
template <typename Desenho>
void desenharEmFaixas(QPainter &p, const QRect &area, Desenho desenhar)
{
    constexpr int kFaixa = 64;
    const bool deitada = area.width() >= area.height();
    const int fim = deitada ? area.right() : area.bottom();
    for (int i = deitada ? area.left() : area.top(); i <= fim; i += kFaixa) {
        p.setClipRect(deitada ? QRect(i, area.top(), kFaixa, area.height())
                              : QRect(area.left(), i, area.width(), kFaixa));
        desenhar();
    }
    p.setClipping(false);
}

// A filled or outlined shape with soft edges gives the painter a few pieces a row, so its bands
// run across, a few rows each (rows of the device, at any pixel ratio), and each keeps any clip
// the painter already had. `desenhar` is given the band. The pixels are the same.
template <typename Desenho>
void desenharEmFaixasDeLinhas(QPainter &p, const QRectF &area, Desenho desenhar)
{
    constexpr int kLinhasPorFaixa = 16;
    const qreal razao = p.device() ? std::max<qreal>(1, p.device()->devicePixelRatio()) : 1;
    const int faixa = std::max(1, int(kLinhasPorFaixa / razao));
    const QRect inteira = area.toAlignedRect();
    for (int y = inteira.top(); y <= inteira.bottom(); y += faixa) {
        const QRect esta = QRect(inteira.left(), y, inteira.width(), faixa) & inteira;
        p.save();
        p.setClipRect(esta, Qt::IntersectClip);
        if constexpr (std::is_invocable_v<Desenho, const QRect &>)
            desenhar(esta);
        else
            desenhar();
        p.restore();
    }
}

// A rounded box in the painter's brush and solid pen, over the rows of `onde`, in bands of
// rows. Each band draws the box cut short a little past the band, so the painter goes over the
// band's rows and not the whole box's each time; inside the band the box's edges are the same
// lines, and so the same pixels. A thin pen is drawn line by line, each clipped pixel tested
// against a clip of many rectangles (a paint event's region): in a band between the corners
// only the sides cross it, so the sides alone are drawn there, as the same lines.
inline void desenharCaixaEmFaixas(QPainter &p, const QRectF &caixa, qreal raio, const QRect &onde)
{
    const qreal pena = p.pen().style() == Qt::NoPen ? 0 : std::max<qreal>(1, p.pen().widthF());
    // Far enough that the cut's corners, and the pen around them, stay out of the band, and the
    // cut part is never too short for its radius.
    const qreal folga = 2 * raio + pena + 2;
    const QRectF comPena = caixa.adjusted(-pena, -pena, pena, pena);
    // The painter's line-by-line pen: solid, at most one pixel wide, under a plain scale or a
    // move (what a widget's painter has).
    const QPen caneta = p.pen();
    const bool penaFina
        = caneta.style() == Qt::SolidLine && caneta.brush().style() == Qt::SolidPattern
          && p.transform().type() <= QTransform::TxScale
          && (caneta.isCosmetic() ? caneta.widthF() <= 1
                                  : caneta.widthF() * p.transform().m11() <= 1
                                        && caneta.widthF() * p.transform().m22() <= 1);
    desenharEmFaixasDeLinhas(p, comPena & QRectF(onde), [&](const QRect &faixa) {
        QRectF parte = caixa;
        if (faixa.top() - folga > caixa.top())
            parte.setTop(faixa.top() - folga);
        if (faixa.bottom() + 1 + folga < caixa.bottom())
            parte.setBottom(faixa.bottom() + 1 + folga);
        const bool entreOsCantos = parte.top() > caixa.top() && parte.bottom() < caixa.bottom();
        if (!penaFina || !entreOsCantos) {
            p.drawRoundedRect(parte, raio, raio);
            return;
        }
        // The fill, then the pen over it, as the box draws them.
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(parte, raio, raio);
        p.setPen(caneta);
        const QBrush pincel = p.brush();
        p.setBrush(Qt::NoBrush);
        const QLineF lados[]
            = {{parte.topLeft(), parte.bottomLeft()}, {parte.topRight(), parte.bottomRight()}};
        p.drawLines(lados, 2);
        p.setBrush(pincel);
    });
}

// A line frame drawn a band at a time.
class LinhaEmFaixas : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        desenharEmFaixas(p, rect(), [&] { drawFrame(&p); });
    }
};

// A scroll bar as long as its area, painted by its style a band at a time along its length, in
// the same pixels and with the same hover and press as a plain one.
class BarraEmFaixas final : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

    // Takes the place of the area's bar; call it before anything connects to that bar.
    static BarraEmFaixas *naVertical(QAbstractScrollArea *area);
    static BarraEmFaixas *naHorizontal(QAbstractScrollArea *area);

protected:
    void paintEvent(QPaintEvent *evento) override;
};
