#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <QWidget>

#include "mindmap/views/CanvasController.h"
#include "mindmap/views/CanvasLayerCache.h"
#include "mindmap/views/SimplifiedCards.h"

class CanvasScrollHost;
class VuvudiriziNodeView;

// The mind-map canvas: one document of a store on a surface that pans and zooms. It paints the
// background and grid in its own coordinates, then the document layer (edges, the reorder
// line) under translate(pan) · scale(zoom), and keeps one node view child per drawn node but
// the simplified ones, whose cards it draws and whose clicks it takes itself. Its
// state and every operation live in its controller; this widget turns pointer input into
// controller calls and the controller's frames into pixels.
class VuvudiriziCanvasView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VuvudiriziCanvasView)

public:
    static constexpr double minimumMagnificationDelta = 0.01;

    // The store and the viewport must outlive the canvas. `focusedNodeID` starts the keyboard
    // focus token (see focusedNodeIDChanged); `noteFocusNamespace` is handed on unchanged.
    VuvudiriziCanvasView(VuvudiriziStore &store,
                         CanvasViewportState &viewport,
                         const std::optional<QUuid> &focusedNodeID,
                         const std::optional<QUuid> &noteEditingNodeID,
                         bool isInteractionLocked,
                         const QString &noteFocusNamespace,
                         std::function<void(const QUuid &)> onOpenNote,
                         CanvasPlatform platform = {},
                         QWidget *parent = nullptr);
    ~VuvudiriziCanvasView() override;

    CanvasController &controller() const { return *m_controller; }
    CanvasScrollHost &scrollHost() const { return *m_scrollHost; }

    const std::optional<QUuid> &focusedNodeID() const;
    void setFocusedNodeID(const std::optional<QUuid> &id);
    const std::optional<QUuid> &noteEditingNodeID() const;
    void setNoteEditingNodeID(const std::optional<QUuid> &id);
    bool isInteractionLocked() const;
    void setInteractionLocked(bool locked);
    const QString &noteFocusNamespace() const { return m_noteFocusNamespace; }

    // The node views now on the canvas, by node id.
    const QHash<QUuid, VuvudiriziNodeView *> &nodeViews() const { return m_nodeViews; }
    VuvudiriziNodeView *nodeView(const QUuid &id) const { return m_nodeViews.value(id); }
    // The frame last drawn.
    const CanvasFrame &currentFrame() const { return m_frame; }
    // The far zoomed-out picture of the edges and cards.
    const CanvasLayerCache &layer() const { return m_layer; }
    // The "Change Parent?" confirmation while it is up.
    QMessageBox *changeParentBox() const { return m_changeParentBox; }
    // Brings the node views and the drawing up to date now instead of on the next turn.
    void refresh();

signals:
    // The canvas wrote the keyboard focus token.
    void focusedNodeIDChanged(const std::optional<QUuid> &id);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void scheduleRefresh();
    void placeNodeViews();
    void placeNodeView(VuvudiriziNodeView *view, const CanvasFrameNode &node);
    void showPendingReparent();
    // The document layer's items are the frame's edges, then its nodes: those from `from` to
    // before `to`, all when `to` is negative.
    void paintDocument(QPainter &painter,
                       const CanvasFrame &frame,
                       const QSizeF &pan,
                       double zoom,
                       const QRectF &only = QRectF(),
                       qsizetype from = 0,
                       qsizetype to = -1);
    void layerChanged(const CanvasFrame &next);
    // Whether the layer shows its kept picture at this pan with only some parts still to be
    // drawn again, and the queued update of just those parts.
    bool holdsOnlyWaitingParts(const QPainter &painter, const QSizeF &pan) const;
    void updateWaitingParts(const QSizeF &pan);
    // The layer's picture under way drawn on at the next turn, without a paint.
    void scheduleLayerAdvance();
    // The layer of this frame drawn anew over the next turns.
    void renewLayer(const CanvasFrame &frame);
    // The document boxes of a frame's edges and simplified cards, kept while its lists stay the
    // same: the parts of the layer drawn again, a few or a hundred at once, each look through
    // flat boxes in place of every edge's curve and card.
    struct LayerBox
    {
        double left;
        double top;
        double right;
        double bottom;
        qsizetype index;
    };
    struct LayerBoxes
    {
        QList<LayoutEdge> edges; // held, so that their lists stay alive and unchanged
        QList<CanvasFrameNode> nodes;
        std::vector<LayerBox> edgeBoxes;
        std::vector<LayerBox> nodeBoxes;
    };
    // An edge that reaches a part is drawn again when one of its curve's `edgeParts` pieces
    // does: the box of a whole edge to a far sibling covers the cards along it, which the curve
    // passes by.
    static constexpr int edgeParts = 8;
    // The box of a line, or of a piece of a curve, between two points, with the line's width.
    static LayerBox edgeBox(const QPointF &from, const QPointF &to, qsizetype index);
    // Gives `piece` the box of each of the edge's `edgeParts` pieces in turn, until it answers
    // true; answers whether it did.
    template <typename Piece>
    static bool anyEdgePiece(const LayoutEdge &edge, Piece piece);
    const LayerBoxes &layerBoxes(const CanvasFrame &frame);
    // The simplified card under a point of the canvas.
    std::optional<QUuid> simplifiedNodeAt(const QPointF &location) const;

    CanvasController *m_controller;
    CanvasScrollHost *m_scrollHost;
    QString m_noteFocusNamespace;
    QHash<QUuid, VuvudiriziNodeView *> m_nodeViews;
    CanvasFrame m_frame;
    bool m_refreshQueued = false;
    std::optional<QPointF> m_pressAt;
    bool m_panDragging = false;
    double m_magnification = 1;
    bool m_magnifying = false;
    std::optional<QPointF> m_magnificationStart;
    QPointer<QMessageBox> m_changeParentBox;
    SimplifiedCards m_simplifiedCards;
    CanvasLayerCache m_layer;
    QRectF m_layerBounds; // what the frame's edges and simplified cards cover, in document points
    NodeCardEnvironment m_layerEnvironment;
    LayerBoxes m_layerBoxes;
    // A zoom is under way: the kept layer is drawn resampled until the zoom settles.
    bool m_layerZooming = false;
    // The layer is drawn anew over the turns for a pan by a fraction of a pixel.
    bool m_layerPanning = false;
    bool m_layerAdvanceQueued = false;
    // The layer has shown a whole picture once.
    bool m_layerShown = false;
    // What the last frame changed of the layer when it changed only a few cards where they
    // stand (none when nothing), in document points; and the pan it was drawn at.
    std::optional<QList<QRectF>> m_changedInPlace;
    QSizeF m_refreshedPan;
    // A press on a simplified card: its node, and whether it became a drag.
    std::optional<QUuid> m_pressedCard;
    bool m_cardDragging = false;
};
