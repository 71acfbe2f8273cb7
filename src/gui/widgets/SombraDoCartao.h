#pragma once

#include <vector>

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QSize>

#include "gui/widgets/DesfoqueDaSombra.h"

// A blurred drop shadow under a card, drawn as QGraphicsDropShadowEffect draws it, but blurred
// once per size of the card: the shadow of a card with an opaque ground follows its outline,
// not what its rows show, so a change inside the card paints only the changed part. Qt's own
// effect renders the whole card into a pixmap and blurs it again at each change.
class SombraDoCartao final : public QGraphicsEffect
{
    Q_OBJECT

public:
    SombraDoCartao(const QColor &cor, qreal raio, const QPointF &deslocamento, QObject *parent);

    // The card's ground is opaque inside its rounded edge of this radius: what its rows draw
    // there cannot change its outline, so they are not painted to find it. The shadow is the
    // same; a card over a long list finds it without drawing the list.
    void setFundoOpaco(qreal raioDosCantos);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    struct Guardada
    {
        QSize tamanho;
        qreal escala = 1;
        // Where the shadow goes from the card's corner, in device pixels.
        QPoint origem;
        // The shadow in pieces from `origem`; over an opaque ground, none where the card
        // covers it.
        std::vector<DesfoqueDaSombra::Pedaco> pedacos;
    };

    const Guardada &guardadaPara(const QRect &cartao, qreal escala, QPainter *painter);
    // What casts the shadow, moved by the shadow's offset, into m_forma, in device pixels from
    // `onde`: the whole card as sourcePixmap() gives it, or its own ground alone. False when
    // there is nothing to draw; `visivel` is where the card does not cover its shadow, in
    // m_forma's pixels.
    bool formaDeslocada(QPainter *painter, QPoint *onde, QRegion *visivel);
    int recuoDoFundo() const;

    QColor m_cor;
    qreal m_raio;
    QPointF m_deslocamento;
    // Below nought while the ground is not known to be opaque.
    qreal m_cantosDoFundoOpaco = -1;
    // The last few sizes: a palette goes back and forth between a few heights as it types.
    std::vector<Guardada> m_guardadas;
    // Kept from one size to the next: a new one is several megabytes to fault in.
    QImage m_forma;
    DesfoqueDaSombra m_desfoque;
};
