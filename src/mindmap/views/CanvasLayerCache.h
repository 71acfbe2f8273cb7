#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "mindmap/views/CanvasBackgroundFill.h"

class QPainter;

// The document layer of a far zoomed-out canvas, its edges and simplified cards, kept as one
// picture while what it shows stays the same: a pan by whole pixels then copies the picture
// instead of tracing thousands of curves again. A drawing that changes every time (a pan
// through a culled map, a drag) costs one copy of the picture more.
class CanvasLayerCache final
{
public:
    // A new picture is drawn this much work at a time when it may take several paints: an
    // item is one, a heavy one `heavyWork`: an edge, whose antialiased curve down a tall
    // canvas costs about six simplified cards. A turn of either costs about as much, a small
    // part of a frame beside laying the whole canvas.
    static constexpr qsizetype workPerPaint = 250;
    static constexpr qsizetype heavyWork = 6;
    // A turn outside a paint, which lays no canvas, takes twice the work.
    static constexpr qsizetype workPerAdvance = 2 * workPerPaint;
    // How many paints a new picture of `items` items takes, the first `heavy` of them heavy.
    static qsizetype paintsFor(qsizetype items, qsizetype heavy = 0);
    // A new picture of this many bytes or more, drawn in turns, first takes its memory from the
    // system `takenPerPaint` bytes a turn: on a busy system the pages of two megabytes, zeroed
    // for it, take as long as a turn's drawing and its picture's blend.
    static constexpr qint64 takenInTurnsFrom = qint64(16) << 20;
    static constexpr qint64 takenPerPaint = qint64(2) << 20;
    // A settled paint draws again at most so many of the parts that changed, the others on the
    // next: the cards clicked while the first picture of a large map was under way, all drawn
    // again in the paint that finishes it, cost as much as the rest of that frame.
    static constexpr qsizetype changedPerPaint = 32;

    // Draws the layer on the painter, its world transform the identity, with the document's
    // origin at `pan` in the painter's coordinates and at `zoom`: its items `from` to before
    // `to` in their order, all of them that may reach the document rectangle `only` when that
    // is not null.
    using Draw = std::function<void(QPainter &painter,
                                    const QSizeF &pan,
                                    double zoom,
                                    const QRectF &only,
                                    qsizetype from,
                                    qsizetype to)>;

    // Adds to `boxes` document rectangles that hold all that items `from` to before `to` draw.
    using Reach = std::function<void(qsizetype from, qsizetype to, std::vector<QRectF> &boxes)>;
    // Rows of a picture under way whose reach is kept together.
    static constexpr int spanRows = 16;

    // What the layer shows changed: the picture goes.
    void invalidate();
    // Only these document rectangles changed: the picture keeps the rest and has them drawn
    // again on the next paint.
    void invalidate(const QList<QRectF> &documentRects);
    // What the layer shows is to be drawn anew over the next paints with `draw`, which holds
    // what it draws, `workPerPaint` of its `items` at a time, the first `heavy` of them heavy,
    // so that no one paint draws thousands of curves: meanwhile the picture kept stands in,
    // resampled, or with none what is drawn so far shows. A picture under way is finished
    // first and then drawn anew.
    // With `reach`, the picture under way knows the columns each band of its rows holds so
    // far: only those are resampled and blended, the rest being still transparent.
    void renew(qsizetype items, Draw draw, qsizetype heavy = 0, Reach reach = nullptr);
    // Where the layer shows: the document's origin at `pan` in the painter's coordinates, at
    // `zoom`. `documentBounds` holds all the layer draws, in document points; `pixelLimit` is
    // the largest picture worth keeping, in device pixels.
    struct View
    {
        QSizeF pan;
        double zoom = 1;
        QRectF documentBounds;
        qint64 pixelLimit = 0;
    };
    // Paints the layer of `items` items in `view` (the painter's world transform the identity)
    // from the picture, made with `draw` when it does not hold this drawing at this pan's
    // fraction of a pixel; a picture too large is not made, and `draw` paints directly. With
    // `resample`, while a zoom is under way, a picture of another zoom or fraction of a pixel
    // is drawn resampled to this one and kept as it is, so a step of the zoom traces no curve,
    // and a picture in the making goes on at the zoom it began at: its items must stay the
    // same meanwhile. True when a picture is still being drawn, or parts of it still wait to
    // be drawn again: another paint goes on with it.
    bool paint(QPainter &painter,
               const View &view,
               qsizetype items,
               const Draw &draw,
               bool resample = false);
    // As `paint`, in two steps: `prepare` makes the picture ready and chooses what to show,
    // and `paintPrepared` then paints it on the same painter, its world transform the
    // identity, all of it or only the rows from `top` to before `bottom`, in the painter's
    // coordinates, so that it can be blended band by band over what lies under it.
    bool prepare(const QPainter &painter,
                 const View &view,
                 qsizetype items,
                 const Draw &draw,
                 bool resample = false);
    void paintPrepared(QPainter &painter,
                       int top = CanvasBackgroundFill::allAbove,
                       int bottom = CanvasBackgroundFill::allBelow) const;
    // Whether what `prepare` chose can be laid by `composeBand` into a band of the grid
    // before it reaches the painter's device, with the pixels `paintPrepared` gives there.
    bool canCompose(const QPainter &painter) const;
    // As `paintPrepared` for the rows from `top` to before `top + band.height()` of the
    // painter's coordinates, into `band`, which holds those rows of the canvas's first
    // `band.width()` columns; `painter` is the one the band is for. It only reads what
    // `prepare` chose and the painter: several bands may be composed at once on other threads,
    // while neither changes.
    void composeBand(const QPainter &painter, QImage &band, int top) const;
    bool holdsPicture() const { return !m_picture.isNull(); }
    bool isRenewing() const { return m_renewing; }
    // The document rectangles of the kept picture still waiting to be drawn again.
    const QList<QRectF> &waitingParts() const { return m_changed; }
    // Whether the picture kept, with no part waiting to be drawn again, was drawn at this zoom
    // and the painter's pixel ratio but at another fraction of a pixel than `pan` has: a pan
    // that would draw every antialiased edge anew.
    bool holdsPictureOffPhase(const QPainter &painter, const QSizeF &pan, double zoom) const;
    // Whether the picture kept fits `pan` and `zoom` exactly, with no part waiting.
    bool holdsPictureFor(const QPainter &painter, const QSizeF &pan, double zoom) const;
    // Draws the next items of the picture under way, at the zoom and fraction of a pixel it
    // began at, outside a paint; true once it holds them all and the next paint would show it.
    // False with none under way or none begun. Once it has, the paints draw nothing more of
    // that picture and leave it to these turns.
    bool advance();
    // The picture under way goes, and the one kept stays with what changed meanwhile; not when
    // another drawing waits to follow it. True when it went.
    bool stopRenewing();

private:
    // Shows `picture`, made at `pictureZoom` with its top left `at` and the document's origin
    // at `phase` in device pixels from the pan's whole pixel, resampled to `zoom` at `pan`.
    void resampleFrom(const QPainter &painter,
                      const QSizeF &pan,
                      double zoom,
                      const QImage &picture,
                      const QPoint &at,
                      const QPointF &phase,
                      double pictureZoom);
    // Draws the next items into the picture being made, begun at this fraction of a pixel and
    // zoom unless `keep` and one is under way; true once it holds them all.
    // Paints the resampled `rows` of the picture shown, their first at `at`, taken a few rows
    // at a time into `buffer`. Reads only what `prepare` chose: bands are composed side by side
    // on several threads, each with a buffer of its own.
    void
    drawResampled(QPainter &painter, const QPointF &at, const QRect &rows, QImage &buffer) const;
    // `onDevice`: resampled, placed in device pixels, the world transform set aside.
    void show(const QImage &image, const QPointF &at, const QRect &source, bool onDevice = false);
    // A transparent picture of that size, in the memory of the one put aside when it fits;
    // `taken`, how many of its rows have their memory taken from the system.
    QImage takePicture(const QSize &size, double ratio, int *taken);
    // `clear`: nothing was drawn in it, which the picture under way had taken so far.
    void putAside(QImage picture, bool clear);
    // The columns of the picture shown that may hold a pixel in each band of `spanRows` rows;
    // every one when none are known.
    struct Span
    {
        int left = 0;
        int right = -1; // none when before `left`
    };
    const std::vector<Span> *spansShown() const;
    // Widens the spans of the bands `pixels` reaches, within the picture, to take them in.
    static void widenSpans(std::vector<Span> &spans, const QRect &pixels);
    // Blends rows `source` of the picture shown, unresampled, at `at`, only their columns that
    // may hold a pixel.
    void drawSpans(QPainter &painter, const QPointF &at, const QRect &source) const;
    // The parts of the kept picture that changed, cleared and drawn again with `draw`, the
    // first `most` of them; true when others still wait.
    bool drawChanged(const Draw &draw, qsizetype items, qsizetype most = -1);
    bool drawNext(const QPointF &phase,
                  double ratio,
                  double zoom,
                  bool keep,
                  const QRectF &documentBounds,
                  qint64 pixelLimit,
                  qsizetype work = workPerPaint);

    // What `prepare` chose to show: part of a picture at a point, or the drawing itself.
    QImage m_shown;
    QPointF m_shownAt;
    QRect m_shownSource;
    bool m_shownOnDevice = false;
    double m_shownRatio = 1;
    Draw m_direct;
    QSizeF m_directPan;
    double m_directZoom = 0;
    qsizetype m_directItems = 0;
    QImage m_picture;
    QPoint m_at; // the picture's top left, in device pixels from the pan's whole pixel
    QPointF m_phase;
    double m_ratio = 0;
    double m_zoom = 0;
    QList<QRectF> m_changed;
    // A resampled picture: the runs of its pixels each row takes, the picture's row of each
    // row on the device, and a buffer of a few rows, kept from one step of a zoom to the next.
    struct Run
    {
        int to;
        int from;
        int length;
    };
    std::vector<Run> m_runs;
    std::vector<int> m_rowSources;
    // The buffer of the painter's own thread; a band composed on another has one of its own.
    mutable QImage m_resampled;
    // The picture being drawn in turns: as above, and how many items it holds.
    bool m_renewing = false;
    QImage m_next;
    QPoint m_nextAt;
    QPointF m_nextPhase;
    double m_nextRatio = 0;
    double m_nextZoom = 0;
    qsizetype m_nextDrawn = 0;
    int m_nextTaken = 0;         // its rows whose memory is taken; it is drawn once all are
    bool m_nextAdvanced = false; // drawn on outside the paints, which leave it to those turns
    // The picture last replaced or dropped, its memory kept for the next one of its size;
    // whether it is still transparent, and how many of its rows then have their memory.
    QImage m_spare;
    bool m_spareClear = false;
    int m_spareTaken = 0;
    QList<QRectF> m_nextChanged; // changed while it was being made, drawn again once it is
    qsizetype m_nextItems = 0;
    qsizetype m_nextHeavy = 0;
    Draw m_nextDraw;
    Reach m_nextReach;
    std::vector<Span> m_nextSpans; // empty when not known
    // The kept picture's, from the one it was drawn as, widened by the parts drawn again in it:
    // a settled frame blends only what its bands hold, the rest of a tall map's picture being
    // transparent. Empty when not known.
    std::vector<Span> m_pictureSpans;
    std::vector<QRectF> m_reached;
    // The kept picture as it was with its edges drawn and no card yet, when it was drawn in
    // turns: a part drawn again takes its edges' pixels from it, where tracing them would draw
    // every curve that crosses the part down its whole length, a hundred at a hub. Null when
    // not kept; `m_edgeItems`, how many of the first items are the edges.
    QImage m_edges;
    qsizetype m_edgeItems = 0;
    // The same of the picture under way, and how many of its rows are copied so far.
    QImage m_nextEdges;
    int m_nextEdgesCopied = 0;
    // The last one dropped, its memory kept for the next of its size: new, its pages are
    // taken from the system as it is copied into.
    QImage m_spareEdges;
    // A large picture's edges alone are copied this many bytes a turn, as many as its memory
    // is taken a turn.
    static constexpr qint64 edgesCopiedPerPaint = takenPerPaint;
    // Copies rows of the picture under way, its edges drawn and no card yet, `rows` of them.
    void copyNextEdges(int rows);
    // What to draw anew once the picture under way is whole.
    struct Renewal
    {
        qsizetype items;
        Draw draw;
        qsizetype heavy;
        Reach reach;
    };
    std::optional<Renewal> m_after;
};
