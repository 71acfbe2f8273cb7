#pragma once

#include <functional>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The document layer of a far zoomed-out canvas, its edges and simplified cards, kept as one
// picture while what it shows stays the same: a pan by whole pixels then copies the picture
// instead of tracing thousands of curves again. A drawing that changes every time (a pan
// through a culled map, a drag) costs one copy of the picture more.
class CanvasLayerCache final
{
public:
    // Draws the layer on the painter, its world transform the identity, with the document's
    // origin at `pan` in the painter's coordinates: all of it, or what may reach the document
    // rectangle `only` when that is not null.
    using Draw = std::function<void(QPainter &painter, const QSizeF &pan, const QRectF &only)>;

    // What the layer shows changed: the picture goes.
    void invalidate();
    // Only these document rectangles changed: the picture keeps the rest and has them drawn
    // again on the next paint.
    void invalidate(const QList<QRectF> &documentRects);
    // Paints the layer at `pan` (the painter's world transform the identity) from the picture,
    // made with `draw` when it does not hold this drawing at this pan's fraction of a pixel;
    // a picture too large is not made, and `draw` paints directly.
    // `documentBounds` holds all the layer draws, in document points; `pixelLimit` is the
    // largest picture worth keeping, in device pixels. With `resample`, while a zoom is under
    // way, a picture of another zoom or fraction of a pixel is drawn resampled to this one
    // and kept as it is, so a step of the zoom traces no curve.
    void paint(QPainter &painter,
               const QSizeF &pan,
               double zoom,
               const QRectF &documentBounds,
               qint64 pixelLimit,
               const Draw &draw,
               bool resample = false);
    bool holdsPicture() const { return !m_picture.isNull(); }

private:
    void paintResampled(QPainter &painter, const QSizeF &pan, double zoom);

    QImage m_picture;
    QPoint m_at; // the picture's top left, in device pixels from the pan's whole pixel
    QPointF m_phase;
    double m_ratio = 0;
    double m_zoom = 0;
    QList<QRectF> m_changed;
    QImage m_resampled; // kept from one step of a zoom to the next
};
