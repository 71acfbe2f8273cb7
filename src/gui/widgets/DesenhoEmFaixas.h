#pragma once

#include <algorithm>
#include <type_traits>

#include <QAbstractScrollArea>
#include <QFrame>
#include <QPainter>
#include <QPaintDevice>
#include <QRect>
#include <QScrollBar>

// The painter hands a translucent shape longer than about a hundred pixels to a pool of
// threads, a piece each, and for a thin line waking them costs more than the line. Drawn a band
// at a time along its longer side, clipped, each piece stays on this thread; the pixels are the
// same.
template<typename Desenho>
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
template<typename Desenho>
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
// lines, and so the same pixels.
void desenharCaixaEmFaixas(QPainter &p, const QRectF &caixa, qreal raio, const QRect &onde);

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
