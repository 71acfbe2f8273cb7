#pragma once

#include <vector>

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

// A blurred drop shadow under a card, drawn as QGraphicsDropShadowEffect draws it, but blurred
// once per size of the card: the shadow of a card with an opaque ground follows its outline,
// not what its rows show, so a change inside the card paints only the changed part. Qt's own
// effect renders the whole card into a pixmap and blurs it again at each change.
class SombraDoCartao final : public QGraphicsEffect
{
    Q_OBJECT

public:
    SombraDoCartao(const QColor &cor, qreal raio, const QPointF &deslocamento, QObject *parent);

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
        QImage sombra;
    };

    const Guardada &guardadaPara(const QRect &cartao, qreal escala);

    QColor m_cor;
    qreal m_raio;
    QPointF m_deslocamento;
    // The last few sizes: a palette goes back and forth between a few heights as it types.
    std::vector<Guardada> m_guardadas;
};
