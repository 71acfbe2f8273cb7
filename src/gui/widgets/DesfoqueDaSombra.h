#pragma once

#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>

// A shape's shadow: its alpha blurred as QGraphicsDropShadowEffect blurs it (qt_blurImage, alpha
// only, at half size from a radius of four), drawn back at full size and filled with the
// shadow's colour. The same pixels, found with less work: a row (or column) the same as the one
// before it blurs the same, so it is blurred once; the rows of the full-size shadow made from
// the same two half-size rows are drawn once and copied; and the buffers are kept from one
// shadow to the next instead of taken anew, several megabytes each, at every blur.
class DesfoqueDaSombra
{
public:
    // `forma` is ARGB32 premultiplied; what it casts is its alpha.
    QImage sombraDe(const QImage &forma, qreal raio, const QColor &cor);

    // The same shadow only within `onde`, in the shape's pixels: a piece for each of its
    // rectangles, at its corner. Where the shadow would be covered it need not be made at all.
    // At a scale that is not whole pixels, or unblurred at full size, one piece is the whole.
    struct Pedaco
    {
        QPoint canto;
        QImage imagem;
    };
    std::vector<Pedaco>
    pedacosDe(const QImage &forma, qreal raio, const QColor &cor, const QRegion &onde);

private:
    std::vector<uchar> m_alfa;
    std::vector<uchar> m_linhas;
    std::vector<uchar> m_transposta;
    std::vector<uchar> m_colunas;
    std::vector<int> m_igualA;
    std::vector<bool> m_copia;
    QImage m_meia;
};
