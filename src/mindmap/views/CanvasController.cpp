#include "mindmap/views/CanvasController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QEasingCurve>
#include <QGuiApplication>
#include <QHash>
#include <QVariantAnimation>

#include "base/config/Traducao.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

constexpr double kMinimumZoomDivisor = 0.01;
constexpr double kScrollZoomPerPoint = 0.01;
constexpr double kEdgeCullSlop = 4;
constexpr double kDragLayerSlack = 64;
constexpr double kHalfPoint = 0.5;
// The zone around a sibling group in which a dragged node is offered a slot.
constexpr double kZoneLeft = 36;
constexpr double kZoneExtraWidth = 120;
constexpr double kZoneAbove = 48;
constexpr double kZoneExtraHeight = 96;
constexpr double kSlotGap = 8;
constexpr double kMinimumLineLength = 80;

// As QRectF::normalized and QRectF::intersects, inline and to the same bit: a frame of a whole
// map culls ten thousand boxes, and each call of Qt's own costs more than its test.
QRectF controllerNormalized(const QRectF &r)
{
    double x = r.x();
    double y = r.y();
    double w = r.width();
    double h = r.height();
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return QRectF(x, y, w, h);
}

bool controllerBoxesMeet(const QRectF &a, const QRectF &b)
{
    const auto ends = [](double at, double length, double &low, double &high) {
        low = at;
        high = at;
        if (length < 0)
            low += length;
        else
            high += length;
    };
    double l1, r1, l2, r2;
    ends(a.x(), a.width(), l1, r1);
    ends(b.x(), b.width(), l2, r2);
    if (l1 == r1 || l2 == r2 || l1 >= r2 || l2 >= r1)
        return false;
    double t1, b1, t2, b2;
    ends(a.y(), a.height(), t1, b1);
    ends(b.y(), b.height(), t2, b2);
    return !(t1 == b1 || t2 == b2 || t1 >= b2 || t2 >= b1);
}

QSizeF asSize(const QPointF &p)
{
    return {p.x(), p.y()};
}

QPointF asPoint(const QSizeF &s)
{
    return {s.width(), s.height()};
}

// The tree nodes with the wanted ids, found in one walk.
void collectTreeNodes(const VuvudiriziNode &node,
                      const QSet<QUuid> &wanted,
                      QHash<QUuid, const VuvudiriziNode *> &into)
{
    if (wanted.contains(node.id))
        into.insert(node.id, &node);
    if (into.size() == wanted.size())
        return;
    for (const VuvudiriziNode &child : node.children)
        collectTreeNodes(child, wanted, into);
}

} // namespace

ChangeParentAlert changeParentAlert(const QString &nodeName, const QString &parentName)
{
    return {::tr(QStringLiteral("Change Parent?")),
            ::tr(QStringLiteral("Move %@ under %@?"), nodeName, parentName),
            ::tr(QStringLiteral("Move")),
            ::tr(QStringLiteral("Cancel"))};
}

CanvasController::CanvasController(VuvudiriziStore &store,
                                   CanvasViewportState &viewport,
                                   const std::optional<QUuid> &focusedNodeID,
                                   const std::optional<QUuid> &noteEditingNodeID,
                                   bool isInteractionLocked,
                                   std::function<void(const QUuid &)> onOpenNote,
                                   CanvasPlatform platform,
                                   QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_viewport(&viewport)
    , m_preferences(store.uiPreferences() ? store.uiPreferences()
                                          : &VuvudiriziUIPreferences::shared())
    , m_focusedNodeID(focusedNodeID)
    , m_noteEditingNodeID(noteEditingNodeID)
    , m_isInteractionLocked(isInteractionLocked)
    , m_onOpenNote(std::move(onOpenNote))
    , m_platform(std::move(platform))
    , m_layoutCache(store.medidor())
    , m_panAnimation(new QVariantAnimation(this))
{
    if (!m_platform.followPause)
        m_platform.followPause = std::make_unique<TimerNoteAutosaveScheduler>();
    if (!m_platform.focusHandOver)
        m_platform.focusHandOver = std::make_unique<TimerNoteAutosaveScheduler>();
    if (!m_platform.zoomSettle)
        m_platform.zoomSettle = std::make_unique<TimerNoteAutosaveScheduler>();
    if (!m_platform.modifiers)
        m_platform.modifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };

    m_panAnimation->setDuration(panAnimationMilliseconds);
    m_panAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_panAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_displayedPan = v.toSizeF();
        emit displayedPanChanged();
    });

    m_seenZoom = viewport.zoomScale();
    m_seenEditingID = store.editingID();
    m_seenFocusNode = focusNode();
    connect(&viewport, &CanvasViewportState::zoomScaleChanged, this, [this](double z) {
        zoomDidChange(z);
    });
    connect(&store, &VuvudiriziStore::fieldChanged, this, [this](StoreField field) {
        if (field != StoreField::selectedIDs && field != StoreField::selectedID)
            m_keptStale = true;
        switch (field) {
        case StoreField::root:
        case StoreField::themeID:
        case StoreField::selectedIDs:
        case StoreField::selectedID:
        case StoreField::pendingDeleteID:
        case StoreField::marcadorPorNo:
        case StoreField::detalhePorNo:
        case StoreField::editingID:
        case StoreField::editingDraft:
        case StoreField::editingSeed:
        case StoreField::editingSelectAll:
        case StoreField::fileURL:
        case StoreField::structureEpoch:
        case StoreField::noteEpoch:
        case StoreField::taskEpoch:
        case StoreField::isFocusMode:
        case StoreField::searchQuery:
        case StoreField::searchMatchIDs:
            scheduleSync();
            emit changed();
            break;
        default:
            break;
        }
    });
    connect(m_preferences, &VuvudiriziUIPreferences::taskCompletenessChanged, this, [this] {
        m_keptStale = true;
        emit changed();
    });
}

CanvasController::~CanvasController() = default;

// --- inputs -----------------------------------------------------------------------------------

void CanvasController::setFocusedNodeID(const std::optional<QUuid> &id)
{
    if (id == m_focusedNodeID)
        return;
    m_focusedNodeID = id;
    emit focusedNodeIDChanged(id);
}

void CanvasController::setNoteEditingNodeID(const std::optional<QUuid> &id)
{
    if (id == m_noteEditingNodeID)
        return;
    m_noteEditingNodeID = id;
    emit changed();
}

void CanvasController::setInteractionLocked(bool locked)
{
    m_isInteractionLocked = locked;
}

void CanvasController::setCanvasSize(const QSizeF &size)
{
    if (size == m_canvasSize)
        return;
    m_canvasSize = size;
    emit changed();
}

// --- drawing ----------------------------------------------------------------------------------

double CanvasController::zoom() const
{
    return m_viewport->zoomScale();
}

double CanvasController::safeZoom() const
{
    const double z = zoom();
    return z > kMinimumZoomDivisor ? z : kMinimumZoomDivisor;
}

const LayoutResult &CanvasController::layout()
{
    return m_layoutCache.lookup(*m_store, *m_preferences);
}

QRectF CanvasController::visibleDocumentRect() const
{
    const double k = safeZoom();
    const double w = std::max(0.0, m_canvasSize.width());
    const double h = std::max(0.0, m_canvasSize.height());
    const double margin = cullMargin / k;
    return QRectF(-m_panOffset.width() / k, -m_panOffset.height() / k, w / k, h / k)
        .adjusted(-margin, -margin, margin, margin);
}

CanvasFrame CanvasController::frame()
{
    CanvasFrame f;
    VuvudiriziStore &s = *m_store;
    f.layout = layout();
    f.zoom = zoom();
    followLayoutShift(f.layout.shift);
    f.theme = AppTheme::theme(s.themeID());
    f.showTaskCompleteness = m_preferences->showTaskCompleteness(s.fileURL(), s.documentID());

    const QSet<QUuid> &selected = s.selectedIDs();
    QSet<QUuid> always = selected;
    const QList<std::optional<QUuid>> alwaysDrawn{
        s.editingID(),
        m_freeDrag ? std::optional<QUuid>(m_freeDrag->nodeID) : std::nullopt,
        m_dropTargetID,
        m_noteEditingNodeID,
        m_pendingReparent ? std::optional<QUuid>(m_pendingReparent->nodeID) : std::nullopt};
    for (const std::optional<QUuid> &id : alwaysDrawn) {
        if (id)
            always.insert(*id);
    }
    const QRectF visible = visibleDocumentRect();

    // The cheap test first: the set is looked up only for what lies out of view.
    const QList<LayoutEdge> adjusted = adjustedEdges(f.layout.edges, m_freeDrag);
    f.layerSize = expandedContentSize(f.layout.contentSize, adjusted, m_freeDrag);
    // With every edge drawn, as when the whole map is in view, the frame shares the layout's
    // list: the canvas then knows the edges unchanged without comparing thousands of them.
    bool everyEdge = true;
    for (qsizetype i = 0; i < adjusted.size(); ++i) {
        const LayoutEdge &e = adjusted.at(i);
        const QRectF span
            = controllerNormalized(QRectF(e.from, e.to))
                  .adjusted(-kEdgeCullSlop, -kEdgeCullSlop, kEdgeCullSlop, kEdgeCullSlop);
        const bool drawnEdge = controllerBoxesMeet(span, visible) || always.contains(e.fromID)
                               || always.contains(e.toID);
        if (everyEdge && !drawnEdge) {
            everyEdge = false;
            f.edges = adjusted.first(i);
        } else if (!everyEdge && drawnEdge) {
            f.edges.append(e);
        }
    }
    if (everyEdge)
        f.edges = adjusted;

    QList<qsizetype> drawn;
    for (qsizetype i = 0; i < f.layout.nodes.size(); ++i) {
        const LayoutNode &n = f.layout.nodes.at(i);
        if (n.id == m_noteEditingNodeID)
            continue;
        if (controllerBoxesMeet(n.frame, visible) || always.contains(n.id))
            drawn.append(i);
    }
    const bool simplifying = f.zoom < simplifiedBelowZoom;
    const bool sameInputs
        = !m_keptStale && m_kept.layoutNodes.constData() == f.layout.nodes.constData()
          && m_kept.layoutNodes.size() == f.layout.nodes.size() && m_kept.alwaysDrawn == alwaysDrawn
          && m_kept.freeDrag == m_freeDrag && m_kept.simplifying == simplifying
          && m_kept.showTaskCompleteness == f.showTaskCompleteness
          // In focus mode the selection decides what is dimmed.
          && (selected == m_kept.selected || !s.isFocusMode());
    // Only the selection may have moved since the nodes were kept: the cards that entered or
    // left it change.
    const auto updateSelection = [&] {
        if (selected == m_kept.selected)
            return;
        if (!m_kept.atKnown) {
            m_kept.at.clear();
            m_kept.at.reserve(f.nodes.size());
            for (qsizetype k = 0; k < f.nodes.size(); ++k)
                m_kept.at.insert(f.nodes.at(k).inputs.layoutNode.id, k);
            m_kept.atKnown = true;
        }
        const auto update = [&](const QUuid &id) {
            const auto it = m_kept.at.constFind(id);
            if (it == m_kept.at.cend())
                return;
            CanvasFrameNode &node = f.nodes[*it];
            node.inputs.isSelected = selected.contains(id);
            node.simplified = simplifying && !always.contains(id);
            f.nodesChanged.append(*it);
        };
        for (const QUuid &id : selected) {
            if (!m_kept.selected.contains(id))
                update(id);
        }
        for (const QUuid &id : std::as_const(m_kept.selected)) {
            if (!selected.contains(id))
                update(id);
        }
    };
    if (sameInputs && m_kept.drawn == drawn) {
        f.nodes = m_kept.nodes;
        f.nodesFrom = m_kept.nodes.constData();
        updateSelection();
    } else {
        // With the same inputs only what is in view changed (a zoom or a pan brought cards in
        // or took them out): the kept nodes are taken again, inputs made only for the others.
        auto keptAt = [&, j = qsizetype(0)](qsizetype i) mutable -> qsizetype {
            if (!sameInputs)
                return -1;
            while (j < m_kept.drawn.size() && m_kept.drawn.at(j) < i)
                ++j;
            return j < m_kept.drawn.size() && m_kept.drawn.at(j) == i ? j : -1;
        };
        std::optional<QSet<QUuid>> focusSet;
        if (s.isFocusMode())
            focusSet = s.focusVisibleIDs();
        const QList<QUuid> &matches = s.searchMatchIDs();
        const QSet<QUuid> searchSet(matches.cbegin(), matches.cend());
        QSet<QUuid> drawnIDs;
        {
            auto probe = keptAt;
            for (const qsizetype i : std::as_const(drawn)) {
                if (probe(i) < 0)
                    drawnIDs.insert(f.layout.nodes.at(i).id);
            }
        }
        QHash<QUuid, const VuvudiriziNode *> treeNodes;
        if (!drawnIDs.isEmpty())
            collectTreeNodes(s.root(), drawnIDs, treeNodes);
        f.nodes.reserve(drawn.size());
        for (const qsizetype i : std::as_const(drawn)) {
            const LayoutNode &n = f.layout.nodes.at(i);
            if (const qsizetype j = keptAt(i); j >= 0) {
                f.nodes.append(m_kept.nodes.at(j));
                continue;
            }
            const NodeViewInputs in
                = inputsFor(n, treeNodes.value(n.id), focusSet, searchSet, f.showTaskCompleteness);
            f.nodes.append({in, displayCenter(n), simplifying && !always.contains(n.id)});
        }
        m_kept.at.clear();
        m_kept.atKnown = false;
        // The nodes taken again were made under the kept selection; those made now already
        // have this one, and setting it again leaves them as they are.
        if (sameInputs)
            updateSelection();
        m_kept.layoutNodes = f.layout.nodes;
        m_kept.drawn = std::move(drawn);
        m_kept.alwaysDrawn = alwaysDrawn;
        m_kept.freeDrag = m_freeDrag;
        m_kept.simplifying = simplifying;
        m_kept.showTaskCompleteness = f.showTaskCompleteness;
        m_keptStale = false;
    }
    m_kept.nodes = f.nodes;
    m_kept.selected = selected;
    f.reorderTarget = m_reorderTarget;
    f.reorderColor = f.theme.selectionColor();
    return f;
}

NodeViewInputs CanvasController::nodeView(const LayoutNode &node,
                                          const LayoutResult &layout,
                                          const std::optional<QSet<QUuid>> &focusSet,
                                          const QSet<QUuid> &searchSet)
{
    Q_UNUSED(layout);
    const VuvudiriziStore &s = *m_store;
    const std::optional<VuvudiriziNode> tree = s.node(node.id);
    return inputsFor(node,
                     tree ? &*tree : nullptr,
                     focusSet,
                     searchSet,
                     m_preferences->showTaskCompleteness(s.fileURL(), s.documentID()));
}

NodeViewInputs CanvasController::inputsFor(const LayoutNode &node,
                                           const VuvudiriziNode *tree,
                                           const std::optional<QSet<QUuid>> &focusSet,
                                           const QSet<QUuid> &searchSet,
                                           bool showTaskCompleteness) const
{
    const VuvudiriziStore &s = *m_store;
    NodeViewInputs in;
    in.layoutNode = node;
    in.isRoot = node.id == s.root().id;
    in.isSelected = s.selectedIDs().contains(node.id);
    in.isPendingDelete = s.pendingDeleteID() == node.id;
    in.pendingDeleteDescendants = in.isPendingDelete ? descendentes(tree) : 0;
    if (const auto it = s.marcadorPorNo().constFind(node.id); it != s.marcadorPorNo().cend())
        in.marcador = *it;
    if (const auto it = s.detalhePorNo().constFind(node.id); it != s.detalhePorNo().cend())
        in.detalhe = *it;
    in.isEditing = s.editingID() == node.id;
    in.isDropTarget = m_dropTargetID == node.id;
    in.isSearchMatch = searchSet.contains(node.id) && !s.searchQuery().isEmpty();
    in.isDimmed = focusSet && !focusSet->contains(node.id);
    in.isFreeDragging = m_freeDrag && m_freeDrag->nodeID == node.id;
    in.isExporting = false;
    in.hasNote = node.hasNote;
    in.showNoteIndicator = node.hasNote;
    // Only a canvas that can open notes offers to.
    in.showNoteAction = bool(m_onOpenNote);
    in.showTaskCompleteness = showTaskCompleteness;
    in.taskStatus = tree ? tree->taskStatus() : NodeTaskStatus::unchecked;
    in.editSeed = in.isEditing ? s.editingSeed() : std::nullopt;
    in.editSelectAll = in.isEditing ? s.editingSelectAll() : true;
    return in;
}

void CanvasController::NodePort::select(const QUuid &node)
{
    const bool extending = m_canvas.m_clickModifiers.flags.testFlag(Qt::ShiftModifier)
                           || m_canvas.currentModifiers().testFlag(Qt::ShiftModifier);
    m_canvas.m_store->select(node, extending);
}

void CanvasController::NodePort::beginEdit(const QUuid &node)
{
    m_canvas.m_store->beginEditing(node, std::nullopt, true);
}

void CanvasController::NodePort::cancelEdit()
{
    m_canvas.m_store->cancelEditing();
}

void CanvasController::NodePort::changeDraft(const QString &text)
{
    m_canvas.m_store->updateEditingDraft(text);
}

void CanvasController::NodePort::applyLiveTitle(const QUuid &node, const QString &text)
{
    m_canvas.m_store->applyTitleLive(node, text);
}

QString CanvasController::NodePort::currentDraft() const
{
    return m_canvas.m_store->editingDraft();
}

void CanvasController::NodePort::toggleExpand(const QUuid &node)
{
    m_canvas.m_store->toggleExpanded(node);
}

void CanvasController::NodePort::addChild(const QUuid &node)
{
    m_canvas.m_store->select(node, false);
    m_canvas.m_store->addChild(node);
}

void CanvasController::NodePort::remove(const QUuid &node)
{
    m_canvas.m_store->select(node, false);
    m_canvas.m_store->deleteSelected();
}

void CanvasController::NodePort::removeSingle(const QUuid &node)
{
    m_canvas.m_store->select(node, false);
    m_canvas.m_store->deleteSingleNode();
}

void CanvasController::NodePort::removeEmptyWhileEditing()
{
    m_canvas.m_store->deleteEmptyEditingNode();
}

void CanvasController::NodePort::freeDragChanged(const QUuid &node,
                                                 const QSizeF &translation,
                                                 const QPointF &location)
{
    m_canvas.beginOrUpdateFreeDrag(node, translation, location, m_canvas.layout());
}

void CanvasController::NodePort::freeDragEnded(const QUuid &node,
                                               const QSizeF &translation,
                                               const QPointF &location)
{
    m_canvas.commitFreeDrag(node, translation, location, m_canvas.layout());
}

void CanvasController::NodePort::resetPosition(const QUuid &node)
{
    m_canvas.m_store->resetPosition(node);
}

void CanvasController::NodePort::openNote(const QUuid &node)
{
    if (m_canvas.m_onOpenNote)
        m_canvas.m_onOpenNote(node);
}

void CanvasController::NodePort::toggleTaskDone(const QUuid &node)
{
    m_canvas.m_store->toggleTaskDone(node);
}

void CanvasController::NodePort::setFocusToken(const std::optional<QUuid> &node)
{
    m_canvas.setFocusedNodeID(node);
}

QPointF CanvasController::displayCenter(const LayoutNode &node) const
{
    QPointF c = node.frame.center();
    if (m_freeDrag && m_freeDrag->nodeID == node.id)
        c += asPoint(m_freeDrag->delta);
    return c;
}

QSizeF CanvasController::expandedContentSize(const QSizeF &base,
                                             const QList<LayoutEdge> &edges,
                                             const std::optional<FreeDragSession> &freeDrag)
{
    if (!freeDrag)
        return base;
    double w = base.width() + std::abs(freeDrag->delta.width());
    double h = base.height() + std::abs(freeDrag->delta.height());
    for (const LayoutEdge &e : edges) {
        w = std::max(w, std::max(e.from.x(), e.to.x()) + kDragLayerSlack);
        h = std::max(h, std::max(e.from.y(), e.to.y()) + kDragLayerSlack);
    }
    return {w, h};
}

int CanvasController::descendentes(const VuvudiriziNode *node)
{
    if (!node)
        return 0;
    int count = 0;
    for (const VuvudiriziNode &child : node->children)
        count += 1 + descendentes(&child);
    return count;
}

// --- pan and zoom -----------------------------------------------------------------------------

void CanvasController::setCursor(Qt::CursorShape shape)
{
    m_cursor = shape;
    emit cursorChanged(shape);
}

void CanvasController::setPan(const QSizeF &pan)
{
    m_panAnimation->stop();
    m_panOffset = pan;
    m_displayedPan = pan;
    emit displayedPanChanged();
    emit changed();
}

void CanvasController::followLayoutShift(const QPointF &shift)
{
    // A node dropped left of or above the tree moves every node of the layout by as much: the
    // view moves the other way, so what was on the screen stays where it was.
    const std::optional<QPointF> seen = std::exchange(m_seenShift, shift);
    if (!seen || *seen == shift)
        return;
    const QPointF d = (shift - *seen) * zoom();
    const QSizeF by(d.x(), d.y());
    m_panOffset -= by;
    m_displayedPan -= by;
    m_panDragOrigin -= by;
    if (m_panAnimation->state() == QAbstractAnimation::Running) {
        m_panAnimation->setStartValue(m_panAnimation->startValue().toSizeF() - by);
        m_panAnimation->setEndValue(m_panAnimation->endValue().toSizeF() - by);
    }
    emit displayedPanChanged();
}

void CanvasController::applyPan(const QSizeF &pan, bool animated)
{
    m_panDragOrigin = pan;
    if (!animated) {
        setPan(pan);
        return;
    }
    m_panAnimation->stop();
    m_panOffset = pan;
    m_panAnimation->setStartValue(m_displayedPan);
    m_panAnimation->setEndValue(pan);
    m_panAnimation->start();
    emit changed();
}

void CanvasController::handleScroll(double deltaX,
                                    double deltaY,
                                    const QPointF &location,
                                    bool isZoom)
{
    if (m_isInteractionLocked || m_store->editingID() || m_freeDrag)
        return;
    if (isZoom) {
        applyZoom(zoom() * (1 + deltaY * kScrollZoomPerPoint), location);
        return;
    }
    applyPan(m_panOffset + QSizeF(deltaX, deltaY), false);
    m_suppressAutoCenter = true;
    scheduleClearSuppressAutoCenter();
}

void CanvasController::applyZoom(double target, const QPointF &anchor)
{
    const double c = CanvasViewportState::clampedZoom(target);
    const double z = zoom();
    if (std::abs(c - z) <= std::numeric_limits<double>::epsilon())
        return;
    const double z0 = z > kMinimumZoomDivisor ? z : kMinimumZoomDivisor;
    const QSizeF pan = asSize(anchor - (anchor - asPoint(m_panOffset)) / z0 * c);
    m_zoomInteraction.lastPointerLocation = anchor;
    m_zoomInteraction.locallyAppliedScale = c;
    applyPan(pan, false);
    m_viewport->setZoom(c);
}

void CanvasController::zoomDidChange(double newZoom)
{
    const double old = m_seenZoom;
    m_seenZoom = newZoom;
    if (m_zoomInteraction.locallyAppliedScale == newZoom) {
        m_zoomInteraction.locallyAppliedScale.reset();
        emit changed();
        return;
    }
    const QPointF anchor = m_zoomInteraction.lastPointerLocation.value_or(
        QPointF(m_canvasSize.width() / 2, m_canvasSize.height() / 2));
    const double divisor = std::max(old, kMinimumZoomDivisor);
    applyPan(asSize(anchor - (anchor - asPoint(m_panOffset)) / divisor * newZoom), false);
}

void CanvasController::scheduleClearSuppressAutoCenter()
{
    m_platform.followPause->schedule(followPauseDelay, [this] {
        if (!m_freeDrag && !m_isPanning)
            m_suppressAutoCenter = false;
    });
}

void CanvasController::panDragChanged(const QSizeF &translation)
{
    if (m_freeDrag)
        return;
    if (!m_isPanning) {
        m_isPanning = true;
        m_suppressAutoCenter = true;
        m_panDragOrigin = m_panOffset;
        setCursor(Qt::ClosedHandCursor);
    }
    setPan(m_panDragOrigin + translation);
}

void CanvasController::panDragEnded()
{
    m_isPanning = false;
    m_panDragOrigin = m_panOffset;
    m_suppressAutoCenter = false;
    setCursor(Qt::OpenHandCursor);
}

void CanvasController::magnificationChanged(double magnification, const QPointF &startLocation)
{
    if (m_freeDrag)
        return;
    if (!m_magnificationBaseZoom)
        m_magnificationBaseZoom = zoom();
    applyZoom(*m_magnificationBaseZoom * magnification, startLocation);
}

void CanvasController::magnificationEnded()
{
    m_magnificationBaseZoom.reset();
}

void CanvasController::pointerEntered()
{
    if (!m_isPanning && !m_freeDrag)
        setCursor(Qt::OpenHandCursor);
}

void CanvasController::pointerMoved(const QPointF &location)
{
    m_zoomInteraction.lastPointerLocation = location;
}

void CanvasController::pointerLeft()
{
    if (!m_isPanning && !m_freeDrag)
        setCursor(Qt::ArrowCursor);
}

void CanvasController::tapOnEmptyCanvas()
{
    if (m_store->isEditing())
        m_store->commitEditing();
}

void CanvasController::recordMouseDown(Qt::KeyboardModifiers flags)
{
    m_clickModifiers.flags = flags;
}

std::optional<QUuid> CanvasController::focusNode() const
{
    if (const std::optional<QUuid> &editing = m_store->editingID())
        return editing;
    return m_store->selectedID();
}

void CanvasController::appear()
{
    if (m_didCenterInitially)
        return;
    m_didCenterInitially = true;
    const double w = m_canvasSize.width();
    const double h = m_canvasSize.height();
    const std::optional<QUuid> focus = focusNode();
    if (w <= 0 || h <= 0 || !focus)
        return;
    for (const LayoutNode &n : layout().nodes) {
        if (n.id != *focus)
            continue;
        const QPointF c = n.frame.center();
        const double z = zoom();
        applyPan(QSizeF(w * 0.5 - z * c.x(), h * 0.5 - z * c.y()), false);
        return;
    }
}

void CanvasController::disappear()
{
    m_platform.followPause->cancel();
}

void CanvasController::scheduleSync()
{
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_syncQueued)
                sync();
        },
        Qt::QueuedConnection);
}

void CanvasController::sync()
{
    m_syncQueued = false;
    const std::optional<QUuid> editing = m_store->editingID();
    if (editing != m_seenEditingID) {
        m_seenEditingID = editing;
        m_platform.focusHandOver->cancel();
        setFocusedNodeID(std::nullopt);
        if (editing) {
            const QUuid id = *editing;
            m_platform.focusHandOver->schedule(std::chrono::milliseconds(0),
                                               [this, id] { setFocusedNodeID(id); });
        }
    }
    const std::optional<QUuid> focus = focusNode();
    if (focus != m_seenFocusNode) {
        m_seenFocusNode = focus;
        if (focus)
            follow(*focus);
    }
}

void CanvasController::follow(const QUuid &id)
{
    if (m_freeDrag || m_suppressAutoCenter || m_isPanning)
        return;
    const double w = m_canvasSize.width();
    const double h = m_canvasSize.height();
    if (w <= 0 || h <= 0)
        return;
    const LayoutResult &lay = layout();
    const auto found = std::find_if(
        lay.nodes.cbegin(), lay.nodes.cend(), [&id](const LayoutNode &n) { return n.id == id; });
    if (found == lay.nodes.cend())
        return;
    const QPointF c = found->frame.center();
    const double z = zoom();
    const double sx = z * c.x() + m_panOffset.width();
    const double sy = z * c.y() + m_panOffset.height();
    QSizeF pan = m_panOffset;
    if (sx < followMargin)
        pan.rwidth() += followMargin - sx;
    else if (sx > w - followMargin)
        pan.rwidth() -= sx - (w - followMargin);
    if (sy < followMargin)
        pan.rheight() += followMargin - sy;
    else if (sy > h - followMargin)
        pan.rheight() -= sy - (h - followMargin);
    if (pan == m_panOffset)
        return;
    applyPan(pan, true);
}

// --- dragging nodes ---------------------------------------------------------------------------

Qt::KeyboardModifiers CanvasController::currentModifiers() const
{
    return m_platform.modifiers();
}

QPointF CanvasController::documentPoint(const QPointF &location) const
{
    return (location - asPoint(m_panOffset)) / safeZoom();
}

std::optional<QUuid> CanvasController::dropCandidate(const QUuid &nodeID,
                                                     const QPointF &point,
                                                     const LayoutResult &layout) const
{
    for (auto it = layout.nodes.crbegin(); it != layout.nodes.crend(); ++it) {
        if (it->id == nodeID)
            continue;
        if (!it->frame.adjusted(-dropHitSlop, -dropHitSlop, dropHitSlop, dropHitSlop)
                 .contains(point))
            continue;
        // Never into the dragged node's own subtree.
        if (m_store->isDescendant(it->id, nodeID))
            return std::nullopt;
        return it->id;
    }
    return std::nullopt;
}

void CanvasController::beginOrUpdateFreeDrag(const QUuid &nodeID,
                                             const QSizeF &translation,
                                             const QPointF &location,
                                             const LayoutResult &layout)
{
    const double z = safeZoom();
    if (!m_freeDrag) {
        const std::optional<VuvudiriziNode> node = m_store->node(nodeID);
        m_freeDrag
            = FreeDragSession{nodeID, node ? node->manualOffset() : QSizeF(0, 0), translation / z};
        m_store->select(nodeID, false);
        m_suppressAutoCenter = true;
        setCursor(Qt::ClosedHandCursor);
    } else if (m_freeDrag->nodeID == nodeID) {
        m_freeDrag->delta = translation / z;
    }
    const Qt::KeyboardModifiers flags = currentModifiers();
    const QPointF p = documentPoint(location);
    if (const std::optional<QUuid> candidate = dropCandidate(nodeID, p, layout)) {
        m_reorderTarget.reset();
        m_dropTargetID = candidate;
    } else if (flags.testFlag(Qt::ControlModifier)) {
        m_reorderTarget.reset();
        m_dropTargetID.reset();
    } else {
        m_dropTargetID.reset();
        m_reorderTarget = siblingReorderTarget(nodeID, p, layout);
    }
    emit changed();
}

std::optional<SiblingReorderTarget> CanvasController::siblingReorderTarget(
    const QUuid &nodeID, const QPointF &point, const LayoutResult &layout)
{
    const VuvudiriziStore &s = *m_store;
    if (nodeID == s.root().id)
        return std::nullopt;
    const QList<QUuid> siblings = s.siblingIDs(nodeID);
    if (siblings.size() < 2)
        return std::nullopt;
    const std::optional<int> current = s.siblingIndex(nodeID);
    if (!current)
        return std::nullopt;
    QHash<QUuid, QRectF> frames;
    for (const LayoutNode &n : layout.nodes)
        frames.insert(n.id, n.frame);
    struct Framed
    {
        QUuid id;
        QRectF frame;
    };
    QList<Framed> framed;
    for (const QUuid &id : siblings) {
        if (const auto it = frames.constFind(id); it != frames.cend())
            framed.append({id, *it});
    }
    if (framed.size() < 2)
        return std::nullopt;
    double minX = framed.first().frame.left();
    double maxX = framed.first().frame.right();
    double minY = framed.first().frame.top();
    double maxY = framed.first().frame.bottom();
    for (const Framed &f : std::as_const(framed)) {
        minX = std::min(minX, f.frame.left());
        maxX = std::max(maxX, f.frame.right());
        minY = std::min(minY, f.frame.top());
        maxY = std::max(maxY, f.frame.bottom());
    }
    const QRectF zone(minX - kZoneLeft,
                      minY - kZoneAbove,
                      maxX - minX + kZoneExtraWidth,
                      maxY - minY + kZoneExtraHeight);
    if (!zone.contains(point))
        return std::nullopt;
    QList<QRectF> others;
    for (const Framed &f : std::as_const(framed)) {
        if (f.id != nodeID)
            others.append(f.frame);
    }
    int index = int(others.size());
    for (int i = 0; i < others.size(); ++i) {
        if (others.at(i).center().y() > point.y()) {
            index = i;
            break;
        }
    }
    if (index == *current)
        return std::nullopt;
    double lineY = 0;
    if (index == 0)
        lineY = others.first().top() - kSlotGap;
    else if (index == others.size())
        lineY = others.last().bottom() + kSlotGap;
    else
        lineY = (others.at(index - 1).bottom() + others.at(index).top()) / 2;
    return SiblingReorderTarget{
        nodeID, index, lineY, minX, std::max(maxX, minX + kMinimumLineLength)};
}

void CanvasController::commitFreeDrag(const QUuid &nodeID,
                                      const QSizeF &translation,
                                      const QPointF &location,
                                      const LayoutResult &layout)
{
    QSizeF base(0, 0);
    if (m_freeDrag) {
        base = m_freeDrag->baseOffset;
    } else if (const std::optional<VuvudiriziNode> node = m_store->node(nodeID)) {
        base = node->manualOffset();
    }
    const std::optional<SiblingReorderTarget> reorder = m_reorderTarget;
    const double z = safeZoom();
    const std::optional<QUuid> candidate = dropCandidate(nodeID, documentPoint(location), layout);

    m_freeDrag.reset();
    m_dropTargetID.reset();
    m_reorderTarget.reset();
    m_suppressAutoCenter = false;

    if (candidate) {
        m_pendingReparent = PendingReparent{nodeID, *candidate};
        setCursor(Qt::ArrowCursor);
        emit pendingReparentChanged();
        emit changed();
        return;
    }
    if (reorder && reorder->nodeID == nodeID) {
        m_store->reorderAmongSiblings(nodeID, reorder->toIndex);
        setCursor(Qt::ArrowCursor);
        emit changed();
        return;
    }
    const double dx = translation.width() / z;
    const double dy = translation.height() / z;
    if (std::abs(dx) > kHalfPoint || std::abs(dy) > kHalfPoint) {
        const double x = base.width() + dx;
        const double y = base.height() + dy;
        m_store->setManualOffset(nodeID,
                                 std::abs(x) < kHalfPoint ? std::nullopt : std::optional(x),
                                 std::abs(y) < kHalfPoint ? std::nullopt : std::optional(y));
    }
    setCursor(Qt::ArrowCursor);
    emit changed();
}

QList<LayoutEdge> CanvasController::adjustedEdges(const QList<LayoutEdge> &edges,
                                                  const std::optional<FreeDragSession> &freeDrag)
{
    if (!freeDrag)
        return edges;
    QList<LayoutEdge> out = edges;
    const QPointF delta = asPoint(freeDrag->delta);
    for (LayoutEdge &e : out) {
        if (e.fromID == freeDrag->nodeID)
            e.from += delta;
        if (e.toID == freeDrag->nodeID)
            e.to += delta;
    }
    return out;
}

QString CanvasController::displayName(const QUuid &id) const
{
    const std::optional<VuvudiriziNode> node = m_store->node(id);
    if (!node)
        return ::tr(QStringLiteral("this node"));
    const QString trimmed = node->title.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return id == m_store->root().id ? ::tr(VuvudiriziNode::mainPlaceholder)
                                    : ::tr(VuvudiriziNode::nodePlaceholder);
}

void CanvasController::setPendingReparentAlert(bool shown)
{
    if (shown || !m_pendingReparent)
        return;
    m_pendingReparent.reset();
    emit pendingReparentChanged();
    emit changed();
}

void CanvasController::confirmPendingReparent()
{
    if (!m_pendingReparent)
        return;
    const PendingReparent pending = *m_pendingReparent;
    m_pendingReparent.reset();
    emit pendingReparentChanged();
    m_store->rewire(pending.nodeID, pending.parentID);
    emit changed();
}
