#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include "mindmap/layout/LayoutEngine.h"
#include "mindmap/model/AppTheme.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/views/LayoutResultCache.h"
#include "mindmap/views/NodeCardStyle.h"
#include "mindmap/views/SiblingReorderIndicator.h"
#include "mindmap/views/VuvudiriziNodeView.h"

class CanvasViewportState;
class QVariantAnimation;
class VuvudiriziStore;
class VuvudiriziUIPreferences;

// The node being dragged: its hand-set offset when the drag began and the translation so far,
// both in document points.
struct FreeDragSession
{
    QUuid nodeID;
    QSizeF baseOffset;
    QSizeF delta;

    bool operator==(const FreeDragSession &) const = default;
};

// A drop onto another node, waiting for the user to confirm the new parent.
struct PendingReparent
{
    QUuid nodeID;
    QUuid parentID;

    bool operator==(const PendingReparent &) const = default;
};

// Zoom bookkeeping kept across redraws.
struct CanvasZoomInteraction
{
    // Where the pointer last hovered the canvas, or the anchor of the last local zoom.
    std::optional<QPointF> lastPointerLocation;
    // The zoom this canvas itself last wrote, to tell its own changes from others'.
    std::optional<double> locallyAppliedScale;
};

// The modifier keys of the last left mouse-down inside the canvas.
struct CanvasClickModifierState
{
    Qt::KeyboardModifiers flags;
};

// The texts of the new-parent confirmation.
struct ChangeParentAlert
{
    QString title;
    QString message;
    QString moveButton;
    QString cancelButton;
};
ChangeParentAlert changeParentAlert(const QString &nodeName, const QString &parentName);

// What the canvas and its timers take from the platform; each left empty gets the real one.
struct CanvasPlatform
{
    // The pause of selection-following after a scroll pan.
    std::unique_ptr<NoteAutosaveScheduler> followPause;
    // The keyboard-focus hand-over on the next turn of the event loop.
    std::unique_ptr<NoteAutosaveScheduler> focusHandOver;
    // The wait for a zoom to settle before the far zoomed-out layer is drawn again.
    std::unique_ptr<NoteAutosaveScheduler> zoomSettle;
    // The modifier keys held now.
    // A seam for tests, which hold the keys down themselves.
    std::function<Qt::KeyboardModifiers()> modifiers;
};

// One node the canvas draws: its view's inputs and where its card's centre goes, in document
// points. A simplified node has no node view: the canvas draws its card itself, too small to
// read, and takes its clicks.
struct CanvasFrameNode
{
    NodeViewInputs inputs;
    QPointF center;
    bool simplified = false;

    bool operator==(const CanvasFrameNode &) const = default;
};

// Everything one drawing of the canvas needs, computed without widgets.
struct CanvasFrame
{
    LayoutResult layout;
    QList<CanvasFrameNode> nodes; // culled, in layout order, without the note-editing node
    // When the nodes are those of the last frame with a few changed in place: that frame's
    // list, and the places in it that may differ; null when they were made otherwise. Only
    // compared with the list of a frame still held, whose memory no other list can take.
    const CanvasFrameNode *nodesFrom = nullptr;
    QList<qsizetype> nodesChanged;
    QList<LayoutEdge> edges; // culled and moved with the dragged node
    QSizeF layerSize;
    double zoom = 1;
    AppTheme theme;
    std::optional<SiblingReorderTarget> reorderTarget;
    QColor reorderColor;
    bool showTaskCompleteness = false;
};

// The view state of the mind-map canvas and every operation on it, without widgets: pan and
// zoom, following the focus node, culling, the pan drag and the drags of nodes. A document
// point d shows at d × zoom + pan in the canvas's own coordinates (top left, y down). All tree
// changes go through the store; the zoom lives in the viewport. Main thread only.
class CanvasController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CanvasController)

public:
    static constexpr double followMargin = 48;
    static constexpr double cullMargin = 260;
    static constexpr int panAnimationMilliseconds = 180;
    static constexpr std::chrono::milliseconds followPauseDelay{350};
    static constexpr double panDragThreshold = 3;
    static constexpr double dropHitSlop = 6;
    // Below this zoom a title of the usual size is under six pixels high, too small to read:
    // the cards are drawn simplified, but for the selected, edited or dragged ones.
    static constexpr double simplifiedBelowZoom = 0.4;
    // How long the zoom stays put before the far zoomed-out layer is drawn anew at it.
    static constexpr std::chrono::milliseconds zoomSettleDelay{150};

    // The store and the viewport must outlive the controller.
    CanvasController(VuvudiriziStore &store,
                     CanvasViewportState &viewport,
                     const std::optional<QUuid> &focusedNodeID,
                     const std::optional<QUuid> &noteEditingNodeID,
                     bool isInteractionLocked,
                     std::function<void(const QUuid &)> onOpenNote,
                     CanvasPlatform platform = {},
                     QObject *parent = nullptr);
    ~CanvasController() override;

    VuvudiriziStore &store() const { return *m_store; }
    CanvasViewportState &viewport() const { return *m_viewport; }
    VuvudiriziUIPreferences &uiPreferences() const { return *m_preferences; }

    // --- inputs ------------------------------------------------------------------------------
    // The keyboard-focus token: the node whose title field holds the keyboard. The canvas
    // writes it when the edited node changes and says so; the host writes it with the setter.
    const std::optional<QUuid> &focusedNodeID() const { return m_focusedNodeID; }
    void setFocusedNodeID(const std::optional<QUuid> &id);
    const std::optional<QUuid> &noteEditingNodeID() const { return m_noteEditingNodeID; }
    void setNoteEditingNodeID(const std::optional<QUuid> &id);
    bool isInteractionLocked() const { return m_isInteractionLocked; }
    void setInteractionLocked(bool locked);

    // --- view state --------------------------------------------------------------------------
    QSizeF canvasSize() const { return m_canvasSize; }
    void setCanvasSize(const QSizeF &size);
    const QSizeF &panOffset() const { return m_panOffset; }
    const QSizeF &panDragOrigin() const { return m_panDragOrigin; }
    // The pan the document is drawn at: the pan offset, or on the way to it while animated.
    QSizeF displayedPanOffset() const { return m_displayedPan; }
    QVariantAnimation *panAnimation() const { return m_panAnimation; }
    bool isPanning() const { return m_isPanning; }
    bool didCenterInitially() const { return m_didCenterInitially; }
    bool suppressAutoCenter() const { return m_suppressAutoCenter; }
    const std::optional<FreeDragSession> &freeDrag() const { return m_freeDrag; }
    const std::optional<double> &magnificationBaseZoom() const { return m_magnificationBaseZoom; }
    const CanvasZoomInteraction &zoomInteraction() const { return m_zoomInteraction; }
    const CanvasClickModifierState &clickModifierState() const { return m_clickModifiers; }
    const std::optional<QUuid> &dropTargetID() const { return m_dropTargetID; }
    const std::optional<PendingReparent> &pendingReparent() const { return m_pendingReparent; }
    const std::optional<SiblingReorderTarget> &reorderTarget() const { return m_reorderTarget; }
    LayoutResultCache &layoutCache() { return m_layoutCache; }
    Qt::CursorShape cursor() const { return m_cursor; }
    NoteAutosaveScheduler &zoomSettle() const { return *m_platform.zoomSettle; }

    // --- drawing -----------------------------------------------------------------------------
    // The layout of the store's tree, through the cache.
    const LayoutResult &layout();
    // The drawing of now: layout, culling, node inputs, edges, layer size.
    CanvasFrame frame();
    NodeViewInputs nodeView(const LayoutNode &node,
                            const LayoutResult &layout,
                            const std::optional<QSet<QUuid>> &focusSet,
                            const QSet<QUuid> &searchSet);
    // What the node views ask, bound to the store.
    NodeViewPort &nodePort() { return m_nodePort; }
    QPointF displayCenter(const LayoutNode &node) const;
    static QSizeF expandedContentSize(const QSizeF &base,
                                      const QList<LayoutEdge> &edges,
                                      const std::optional<FreeDragSession> &freeDrag);
    // All nodes below the node; 0 for none.
    static int descendentes(const VuvudiriziNode *node);
    // The document rectangle that culling keeps, the margin included.
    QRectF visibleDocumentRect() const;

    // --- pan and zoom ------------------------------------------------------------------------
    void handleScroll(double deltaX, double deltaY, const QPointF &location, bool isZoom);
    void applyZoom(double target, const QPointF &anchor);
    void applyPan(const QSizeF &pan, bool animated);
    void scheduleClearSuppressAutoCenter();
    // A drag on the empty canvas, its translation from where it began.
    void panDragChanged(const QSizeF &translation);
    void panDragEnded();
    // A pinch: the magnification since it began, about where it began.
    void magnificationChanged(double magnification, const QPointF &startLocation);
    void magnificationEnded();
    void pointerEntered();
    void pointerMoved(const QPointF &location);
    void pointerLeft();
    // A single click on the empty canvas.
    void tapOnEmptyCanvas();
    // The modifier keys of a left mouse-down inside the canvas.
    void recordMouseDown(Qt::KeyboardModifiers flags);
    // The canvas is shown: the first time, it centres the focus node.
    void appear();
    void disappear();
    // Reacts to what changed in the store since the last call: following the focus node and
    // handing the keyboard to the edited title. Runs on its own on the next turn after a change.
    void sync();

    // --- dragging nodes ----------------------------------------------------------------------
    void beginOrUpdateFreeDrag(const QUuid &nodeID,
                               const QSizeF &translation,
                               const QPointF &location,
                               const LayoutResult &layout);
    void commitFreeDrag(const QUuid &nodeID,
                        const QSizeF &translation,
                        const QPointF &location,
                        const LayoutResult &layout);
    std::optional<SiblingReorderTarget>
    siblingReorderTarget(const QUuid &nodeID, const QPointF &point, const LayoutResult &layout);
    static QList<LayoutEdge> adjustedEdges(const QList<LayoutEdge> &edges,
                                           const std::optional<FreeDragSession> &freeDrag);
    QString displayName(const QUuid &id) const;
    // True while a drop awaits confirmation; false dismisses it, true does nothing.
    bool pendingReparentAlert() const { return m_pendingReparent.has_value(); }
    void setPendingReparentAlert(bool shown);
    void confirmPendingReparent();
    // The document point under a canvas point.
    QPointF documentPoint(const QPointF &location) const;

signals:
    // Something the drawing shows changed.
    void changed();
    // Only the drawn pan moved (an animation step).
    void displayedPanChanged();
    void cursorChanged(Qt::CursorShape shape);
    void pendingReparentChanged();
    void focusedNodeIDChanged(const std::optional<QUuid> &id);

private:
    class NodePort final : public NodeViewPort
    {
    public:
        explicit NodePort(CanvasController &canvas)
            : m_canvas(canvas)
        {}
        void select(const QUuid &node) override;
        void beginEdit(const QUuid &node) override;
        void cancelEdit() override;
        void changeDraft(const QString &text) override;
        void applyLiveTitle(const QUuid &node, const QString &text) override;
        QString currentDraft() const override;
        void toggleExpand(const QUuid &node) override;
        void addChild(const QUuid &node) override;
        void remove(const QUuid &node) override;
        void removeSingle(const QUuid &node) override;
        void removeEmptyWhileEditing() override;
        void freeDragChanged(const QUuid &node,
                             const QSizeF &translation,
                             const QPointF &location) override;
        void freeDragEnded(const QUuid &node,
                           const QSizeF &translation,
                           const QPointF &location) override;
        void resetPosition(const QUuid &node) override;
        void openNote(const QUuid &node) override;
        void toggleTaskDone(const QUuid &node) override;
        void setFocusToken(const std::optional<QUuid> &node) override;

    private:
        CanvasController &m_canvas;
    };

    double zoom() const;
    double safeZoom() const;
    void setCursor(Qt::CursorShape shape);
    void setPan(const QSizeF &pan);
    void followLayoutShift(const QPointF &shift);
    void scheduleSync();
    void zoomDidChange(double zoom);
    void follow(const QUuid &id);
    std::optional<QUuid> focusNode() const;
    NodeViewInputs inputsFor(const LayoutNode &node,
                             const VuvudiriziNode *tree,
                             const std::optional<QSet<QUuid>> &focusSet,
                             const QSet<QUuid> &searchSet,
                             bool showTaskCompleteness) const;
    std::optional<QUuid>
    dropCandidate(const QUuid &nodeID, const QPointF &point, const LayoutResult &layout) const;
    Qt::KeyboardModifiers currentModifiers() const;

    VuvudiriziStore *m_store;
    CanvasViewportState *m_viewport;
    VuvudiriziUIPreferences *m_preferences;
    std::optional<QUuid> m_focusedNodeID;
    std::optional<QUuid> m_noteEditingNodeID;
    bool m_isInteractionLocked = false;
    // Handed in by the canvas's owner; unset, the canvas offers no note action.
    std::function<void(const QUuid &)> m_onOpenNote;
    CanvasPlatform m_platform;
    NodePort m_nodePort{*this};

    QSizeF m_canvasSize;
    std::optional<QUuid> m_dropTargetID;
    std::optional<PendingReparent> m_pendingReparent;
    std::optional<SiblingReorderTarget> m_reorderTarget;
    QSizeF m_panOffset{0, 0};
    QSizeF m_panDragOrigin{0, 0};
    QSizeF m_displayedPan{0, 0};
    bool m_isPanning = false;
    bool m_didCenterInitially = false;
    bool m_suppressAutoCenter = false;
    std::optional<FreeDragSession> m_freeDrag;
    std::optional<double> m_magnificationBaseZoom;
    CanvasZoomInteraction m_zoomInteraction;
    CanvasClickModifierState m_clickModifiers;
    LayoutResultCache m_layoutCache;
    QVariantAnimation *m_panAnimation = nullptr;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;

    double m_seenZoom = 1;
    // The layout's shift when last drawn: a new one moves the view with the tree.
    std::optional<QPointF> m_seenShift;
    std::optional<QUuid> m_seenFocusNode;
    std::optional<QUuid> m_seenEditingID;
    bool m_syncQueued = false;

    // The last frame's nodes and what they were made from: a frame in which only the pan or
    // the selection moved takes them again, the cards whose selection changed made anew, in
    // place of inputs made for every card in view.
    struct KeptNodes
    {
        QList<LayoutNode> layoutNodes; // held, so its data cannot be another layout's
        QList<qsizetype> drawn;        // indices into layoutNodes
        QList<CanvasFrameNode> nodes;
        // Index into nodes, made only once a selection changes: a step of a zoom that brings
        // cards into view or culls some makes a new list of thousands and selects none.
        QHash<QUuid, qsizetype> at;
        bool atKnown = false;
        QSet<QUuid> selected;
        QList<std::optional<QUuid>> alwaysDrawn; // besides the selection
        std::optional<FreeDragSession> freeDrag;
        bool simplifying = false;
        bool showTaskCompleteness = false;
    };
    KeptNodes m_kept;
    // Some store field the inputs may read changed since the nodes were kept.
    bool m_keptStale = true;
};
