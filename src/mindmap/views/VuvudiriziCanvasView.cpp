#include "mindmap/views/VuvudiriziCanvasView.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include "base/config/Traducao.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/views/CanvasBackgroundFill.h"
#include "mindmap/views/CanvasScrollHost.h"
#include "mindmap/views/EdgeCanvas.h"
#include "mindmap/views/NodeAccessibility.h"
#include "mindmap/views/VuvudiriziNodeView.h"

namespace {

// A paint of more parts than these lays the bands over them all at once.
constexpr int maximumPartsPainted = 8;

// What the document layer may draw, in document points: every edge within the box of its
// ends and every card with the room around it, simplified or not, so that a card that goes
// from one to the other leaves the bounds as they were.
QRectF documentLayerBounds(const CanvasFrame &frame)
{
    QRectF out;
    const double line = EdgeCanvas::lineWidth;
    for (const LayoutEdge &edge : frame.edges)
        out |= QRectF(edge.from, edge.to).normalized().adjusted(-line, -line, line, line);
    const double m = SimplifiedCards::margin;
    for (const CanvasFrameNode &node : frame.nodes) {
        const QSizeF size = node.inputs.layoutNode.frame.size();
        out |= QRectF(node.center - QPointF(size.width() / 2, size.height() / 2), size)
                   .adjusted(-m, -m, m, m);
    }
    return out;
}

} // namespace

VuvudiriziCanvasView::VuvudiriziCanvasView(VuvudiriziStore &store,
                                           CanvasViewportState &viewport,
                                           const std::optional<QUuid> &focusedNodeID,
                                           const std::optional<QUuid> &noteEditingNodeID,
                                           bool isInteractionLocked,
                                           const QString &noteFocusNamespace,
                                           std::function<void(const QUuid &)> onOpenNote,
                                           CanvasPlatform platform,
                                           QWidget *parent)
    : QWidget(parent)
    , m_controller(new CanvasController(store,
                                        viewport,
                                        focusedNodeID,
                                        noteEditingNodeID,
                                        isInteractionLocked,
                                        std::move(onOpenNote),
                                        std::move(platform),
                                        this))
    , m_scrollHost(new CanvasScrollHost(this))
    , m_noteFocusNamespace(noteFocusNamespace)
{
    NodeAccessibility::install();
    setAccessibleName(::tr(QStringLiteral("Mind map")));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    m_scrollHost->setEnabled(!isInteractionLocked);
    m_scrollHost->setOnScroll([this](double dx, double dy, const QPointF &location, bool isZoom) {
        m_controller->handleScroll(dx, dy, location, isZoom);
    });
    m_scrollHost->setOnMouseDown(
        [this](Qt::KeyboardModifiers flags) { m_controller->recordMouseDown(flags); });

    connect(m_controller, &CanvasController::changed, this, [this] { scheduleRefresh(); });
    connect(m_controller, &CanvasController::displayedPanChanged, this, [this] {
        placeNodeViews();
        update();
    });
    // The pan animated stays put: the layer is drawn at its last fraction of a pixel.
    connect(
        m_controller->panAnimation(), &QAbstractAnimation::finished, this, [this] { update(); });
    connect(m_controller, &CanvasController::cursorChanged, this, [this](Qt::CursorShape shape) {
        setCursor(shape);
    });
    connect(m_controller, &CanvasController::pendingReparentChanged, this, [this] {
        showPendingReparent();
    });
    connect(m_controller,
            &CanvasController::focusedNodeIDChanged,
            this,
            [this](const std::optional<QUuid> &id) {
                for (VuvudiriziNodeView *view : std::as_const(m_nodeViews))
                    view->setFocusToken(id);
                emit focusedNodeIDChanged(id);
            });
    refresh();
}

VuvudiriziCanvasView::~VuvudiriziCanvasView()
{
    m_controller->zoomSettle().cancel();
    // The node views reach the controller through its port: they go first.
    qDeleteAll(m_nodeViews);
    m_nodeViews.clear();
    m_scrollHost->remove();
}

const std::optional<QUuid> &VuvudiriziCanvasView::focusedNodeID() const
{
    return m_controller->focusedNodeID();
}

void VuvudiriziCanvasView::setFocusedNodeID(const std::optional<QUuid> &id)
{
    m_controller->setFocusedNodeID(id);
}

const std::optional<QUuid> &VuvudiriziCanvasView::noteEditingNodeID() const
{
    return m_controller->noteEditingNodeID();
}

void VuvudiriziCanvasView::setNoteEditingNodeID(const std::optional<QUuid> &id)
{
    m_controller->setNoteEditingNodeID(id);
}

bool VuvudiriziCanvasView::isInteractionLocked() const
{
    return m_controller->isInteractionLocked();
}

void VuvudiriziCanvasView::setInteractionLocked(bool locked)
{
    m_controller->setInteractionLocked(locked);
    m_scrollHost->setEnabled(!locked);
}

void VuvudiriziCanvasView::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_refreshQueued)
                refresh();
        },
        Qt::QueuedConnection);
}

void VuvudiriziCanvasView::refresh()
{
    m_refreshQueued = false;
    m_controller->sync();
    CanvasFrame next = m_controller->frame();
    const bool sameIndicator
        = next.reorderTarget == m_frame.reorderTarget && next.reorderColor == m_frame.reorderColor;
    layerChanged(next);
    m_frame = std::move(next);
    if (vuvudiriziTheme(this) != m_frame.theme)
        setVuvudiriziTheme(this, m_frame.theme);

    QHash<QUuid, VuvudiriziNodeView *> kept;
    kept.reserve(m_frame.nodes.size());
    for (const CanvasFrameNode &node : std::as_const(m_frame.nodes)) {
        if (node.simplified)
            continue;
        const QUuid id = node.inputs.layoutNode.id;
        VuvudiriziNodeView *view = m_nodeViews.take(id);
        if (!view) {
            view = new VuvudiriziNodeView(node.inputs, m_controller->nodePort(), this);
            view->setZoom(m_frame.zoom);
            view->setFocusToken(m_controller->focusedNodeID());
            // Shown where it goes, not first at the canvas's corner, which would be painted too.
            placeNodeView(view, node);
            view->show();
        } else {
            view->setZoom(m_frame.zoom);
            view->setInputs(node.inputs);
        }
        kept.insert(id, view);
    }
    // What culling dropped goes once control is back in the event loop: the view may be the
    // one whose callback led here.
    for (VuvudiriziNodeView *gone : std::as_const(m_nodeViews)) {
        gone->hide();
        gone->deleteLater();
    }
    m_nodeViews = std::move(kept);
    placeNodeViews();
    // Zoomed far out, a click or a key that changed a few cards where they stand repaints only
    // around them; the node views that came or went repaint what they cover themselves.
    const QSizeF pan = m_controller->displayedPanOffset();
    if (m_changedInPlace && sameIndicator && pan == m_refreshedPan
        && m_frame.zoom < CanvasController::simplifiedBelowZoom) {
        const double zoom = m_frame.zoom;
        for (const QRectF &card : std::as_const(*m_changedInPlace))
            update(QRectF(card.topLeft() * zoom + QPointF(pan.width(), pan.height()),
                          card.size() * zoom)
                       .toAlignedRect()
                       .adjusted(-2, -2, 2, 2));
    } else {
        update();
    }
    m_refreshedPan = pan;
}

void VuvudiriziCanvasView::layerChanged(const CanvasFrame &next)
{
    m_changedInPlace.reset();
    // A click or a key changes a few cards where they stand: only those are drawn again. The
    // layer's bounds then stay as they are, which only the edges and the cards' places and
    // sizes decide.
    constexpr qsizetype fewCards = 32;
    QList<QRectF> changed;
    // Exactly: the ends are copied from the layout, not worked out anew, and QPointF's own
    // comparison is fuzzy and many times dearer over thousands of edges.
    const auto same
        = [](const QPointF &a, const QPointF &z) { return a.x() == z.x() && a.y() == z.y(); };
    const auto sameEdges = [&same](const QList<LayoutEdge> &a, const QList<LayoutEdge> &z) {
        return a.size() == z.size()
               && (a.constData() == z.constData()
                   || std::equal(a.cbegin(),
                                 a.cend(),
                                 z.cbegin(),
                                 [&same](const LayoutEdge &e, const LayoutEdge &f) {
                                     return same(e.from, f.from) && same(e.to, f.to)
                                            && e.fromID == f.fromID && e.toID == f.toID
                                            && e.colorHex == f.colorHex;
                                 }));
    };
    bool inPlace = sameEdges(next.edges, m_frame.edges) && next.zoom == m_frame.zoom
                   && next.theme == m_frame.theme && next.layerSize == m_frame.layerSize
                   && next.nodes.size() == m_frame.nodes.size();
    // Nodes taken again from the last frame are the same list; taken from it with a few
    // changed, as by a click, only those can differ.
    const auto compare = [&](qsizetype i) {
        const CanvasFrameNode &was = m_frame.nodes.at(i);
        const CanvasFrameNode &is = next.nodes.at(i);
        if (was == is)
            return;
        inPlace = was.inputs.layoutNode.id == is.inputs.layoutNode.id && same(was.center, is.center)
                  && was.inputs.layoutNode.frame.size() == is.inputs.layoutNode.frame.size()
                  && changed.size() < fewCards;
        changed.append(SimplifiedCards::extent(is));
    };
    if (inPlace && next.nodes.constData() != m_frame.nodes.constData()) {
        if (next.nodesFrom && next.nodesFrom == m_frame.nodes.constData()) {
            QList<qsizetype> places = next.nodesChanged;
            std::sort(places.begin(), places.end());
            places.erase(std::unique(places.begin(), places.end()), places.end());
            for (qsizetype i = 0; inPlace && i < places.size(); ++i)
                compare(places.at(i));
        } else {
            for (qsizetype i = 0; inPlace && i < next.nodes.size(); ++i)
                compare(i);
        }
    }
    if (inPlace && changed.isEmpty()) {
        m_changedInPlace = changed;
        return;
    }
    // A step of a zoom shows the kept layer resampled; once the zoom stays put the layer is
    // drawn anew, with what the zoom brought into view or culled. A picture in the making goes
    // on at the zoom it began at.
    if (next.zoom != m_frame.zoom && next.zoom < CanvasController::simplifiedBelowZoom
        && (m_layerZooming || m_layer.holdsPicture() || m_layer.isRenewing())
        && next.theme == m_frame.theme && next.layerSize == m_frame.layerSize) {
        m_layerZooming = true;
        m_layerBounds = documentLayerBounds(next);
        m_controller->zoomSettle().schedule(CanvasController::zoomSettleDelay, [this] {
            m_layerZooming = false;
            renewLayer(m_frame);
            update();
        });
        return;
    }
    const bool wasZooming = m_layerZooming;
    if (m_layerZooming) {
        m_layerZooming = false;
        m_controller->zoomSettle().cancel();
        m_layer.invalidate();
    }
    if (inPlace) {
        m_layer.invalidate(changed);
        if (!wasZooming)
            m_changedInPlace = changed;
        return;
    }
    m_layerBounds = documentLayerBounds(next);
    // Until its first picture is whole the layer is drawn over several turns, so that opening
    // a large map keeps every turn short.
    if (m_layerShown)
        m_layer.invalidate();
    else
        renewLayer(next);
}

void VuvudiriziCanvasView::scheduleLayerAdvance()
{
    if (m_layerAdvanceQueued)
        return;
    m_layerAdvanceQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layerAdvanceQueued = false;
            if (m_layerPanning && m_layer.isRenewing() && !m_layer.advance())
                scheduleLayerAdvance();
            else
                update();
        },
        Qt::QueuedConnection);
}

template<typename Piece>
bool VuvudiriziCanvasView::anyEdgePiece(const LayoutEdge &edge, Piece piece)
{
    // The curve's control points lie between its ends on both axes, so each piece of it lies
    // within the box of the piece's ends.
    QPointF last = edge.from;
    for (int part = 1; part <= edgeParts; ++part) {
        const QPointF next
            = part == edgeParts ? edge.to : EdgeCanvas::pointAt(edge, double(part) / edgeParts);
        if (piece(edgeBox(last, next, 0)))
            return true;
        last = next;
    }
    return false;
}

void VuvudiriziCanvasView::renewLayer(const CanvasFrame &frame)
{
    // The frame as it is now, drawn over the turns even as the canvas moves on to others.
    m_layer.renew(
        frame.edges.size() + frame.nodes.size(),
        [this, frame](QPainter &p,
                      const QSizeF &pan,
                      double zoom,
                      const QRectF &only,
                      qsizetype from,
                      qsizetype to) { paintDocument(p, frame, pan, zoom, only, from, to); },
        frame.edges.size(),
        [frame](qsizetype from, qsizetype to, std::vector<QRectF> &boxes) {
            // An edge by the boxes of its curve's pieces, which hold it; a card by its extent.
            const qsizetype edges = frame.edges.size();
            for (qsizetype i = from; i < std::min(to, edges); ++i) {
                anyEdgePiece(frame.edges.at(i), [&boxes](const LayerBox &box) {
                    boxes.push_back(
                        QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
                    return false;
                });
            }
            for (qsizetype i = std::max(from, edges); i < to; ++i) {
                const CanvasFrameNode &node = frame.nodes.at(i - edges);
                if (node.simplified)
                    boxes.push_back(SimplifiedCards::extent(node));
            }
        });
}

void VuvudiriziCanvasView::placeNodeViews()
{
    for (const CanvasFrameNode &node : std::as_const(m_frame.nodes)) {
        if (node.simplified)
            continue;
        if (VuvudiriziNodeView *view = m_nodeViews.value(node.inputs.layoutNode.id))
            placeNodeView(view, node);
    }
}

void VuvudiriziCanvasView::placeNodeView(VuvudiriziNodeView *view, const CanvasFrameNode &node)
{
    const QSizeF pan = m_controller->displayedPanOffset();
    const double zoom = m_frame.zoom;
    const QSizeF card = node.inputs.layoutNode.frame.size();
    const QPointF corner = (node.center - QPointF(card.width() / 2, card.height() / 2)) * zoom
                           + QPointF(pan.width(), pan.height()) - view->cardOrigin();
    view->move(int(std::lround(corner.x())), int(std::lround(corner.y())));
}

void VuvudiriziCanvasView::showPendingReparent()
{
    const std::optional<PendingReparent> &pending = m_controller->pendingReparent();
    if (!pending) {
        if (QMessageBox *box = m_changeParentBox) {
            m_changeParentBox = nullptr;
            box->close();
        }
        return;
    }
    if (m_changeParentBox)
        return;
    const ChangeParentAlert texts = changeParentAlert(m_controller->displayName(pending->nodeID),
                                                      m_controller->displayName(pending->parentID));
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(texts.title);
    box->setText(texts.title);
    box->setInformativeText(texts.message);
    QPushButton *move = box->addButton(texts.moveButton, QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(texts.cancelButton, QMessageBox::RejectRole);
    box->setDefaultButton(move);
    box->setEscapeButton(cancel);
    connect(box, &QMessageBox::finished, this, [this, box, move] {
        if (m_changeParentBox != box)
            return;
        m_changeParentBox = nullptr;
        if (box->clickedButton() == move)
            m_controller->confirmPendingReparent();
        else
            m_controller->setPendingReparentAlert(false);
    });
    m_changeParentBox = box;
    box->open();
}

bool VuvudiriziCanvasView::event(QEvent *event)
{
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    const auto *gesture = static_cast<QNativeGestureEvent *>(event);
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        m_magnification = 1;
        m_magnifying = false;
        m_magnificationStart.reset();
        break;
    case Qt::ZoomNativeGesture:
        if (!m_magnificationStart)
            m_magnificationStart = gesture->position();
        m_magnification += gesture->value();
        // A pinch begins once its scale has moved by a hundredth.
        if (!m_magnifying && std::abs(m_magnification - 1) < minimumMagnificationDelta)
            break;
        m_magnifying = true;
        m_controller->magnificationChanged(m_magnification, *m_magnificationStart);
        break;
    case Qt::EndNativeGesture:
        m_controller->magnificationEnded();
        m_magnification = 1;
        m_magnifying = false;
        m_magnificationStart.reset();
        break;
    default:
        break;
    }
    event->accept();
    return true;
}

void VuvudiriziCanvasView::paintDocument(QPainter &p,
                                         const CanvasFrame &frame,
                                         const QSizeF &pan,
                                         double zoom,
                                         const QRectF &only,
                                         qsizetype from,
                                         qsizetype to)
{
    const qsizetype edges = frame.edges.size();
    if (to < 0)
        to = edges + frame.nodes.size();
    p.save();
    p.translate(pan.width(), pan.height());
    p.scale(zoom, zoom);
    if (only.isNull() && from == 0 && to >= edges) {
        EdgeCanvas::paint(p, frame.edges, frame.theme, frame.layerSize);
    } else if (only.isNull()) {
        if (from < edges)
            EdgeCanvas::paint(
                p, frame.edges.mid(from, std::min(to, edges) - from), frame.theme, frame.layerSize);
    } else {
        const LayerBoxes &boxes = layerBoxes(frame);
        // As QRectF::intersects, inline: a hundred parts look through thousands of boxes.
        const double left = only.left();
        const double top = only.top();
        const double right = only.right();
        const double bottom = only.bottom();
        const auto reaches = [=](const LayerBox &box) {
            return box.left < right && left < box.right && box.top < bottom && top < box.bottom;
        };
        const auto curveReaches = [&reaches](const LayoutEdge &edge) {
            return anyEdgePiece(edge, reaches);
        };
        if (from < edges) {
            QList<LayoutEdge> near;
            for (const LayerBox &box : boxes.edgeBoxes) {
                const LayoutEdge &edge = frame.edges.at(box.index);
                if (box.index >= from && box.index < to && reaches(box) && curveReaches(edge))
                    near.append(edge);
            }
            EdgeCanvas::paint(p, near, frame.theme, frame.layerSize);
        }
        if (to > edges) {
            QList<qsizetype> cards;
            const qsizetype first = std::max<qsizetype>(from - edges, 0);
            for (const LayerBox &box : boxes.nodeBoxes) {
                if (box.index >= first && box.index < to - edges && reaches(box))
                    cards.append(box.index);
            }
            m_simplifiedCards.paint(p, frame, pan, zoom, m_layerEnvironment, cards);
        }
        p.restore();
        return;
    }
    if (to > edges)
        m_simplifiedCards.paint(p,
                                frame,
                                pan,
                                zoom,
                                m_layerEnvironment,
                                only,
                                std::max<qsizetype>(from - edges, 0),
                                to - edges);
    p.restore();
}

VuvudiriziCanvasView::LayerBox
VuvudiriziCanvasView::edgeBox(const QPointF &from, const QPointF &to, qsizetype index)
{
    const double line = EdgeCanvas::lineWidth;
    const QRectF box = QRectF(from, to).normalized().adjusted(-line, -line, line, line);
    return {box.left(), box.top(), box.right(), box.bottom(), index};
}

const VuvudiriziCanvasView::LayerBoxes &VuvudiriziCanvasView::layerBoxes(const CanvasFrame &frame)
{
    LayerBoxes &b = m_layerBoxes;
    // A frame's lists are made anew when anything in it changes: the boxes stay while the
    // edges' ends and the cards' places and sizes do.
    // Exactly: QPointF's own comparison is fuzzy, and many times dearer.
    const auto same
        = [](const QPointF &a, const QPointF &z) { return a.x() == z.x() && a.y() == z.y(); };
    const auto sameEnds = [&same](const LayoutEdge &a, const LayoutEdge &z) {
        return same(a.from, z.from) && same(a.to, z.to);
    };
    const auto samePlace = [&same](const CanvasFrameNode &a, const CanvasFrameNode &z) {
        const QRectF &card = a.inputs.layoutNode.frame;
        const QRectF &other = z.inputs.layoutNode.frame;
        return a.simplified == z.simplified && same(a.center, z.center)
               && card.width() == other.width() && card.height() == other.height();
    };
    if (b.edges.constData() != frame.edges.constData() || b.edges.size() != frame.edges.size()) {
        const bool kept
            = b.edges.size() == frame.edges.size()
              && std::equal(b.edges.cbegin(), b.edges.cend(), frame.edges.cbegin(), sameEnds);
        b.edges = frame.edges;
        if (!kept) {
            b.edgeBoxes.clear();
            b.edgeBoxes.reserve(size_t(frame.edges.size()));
            for (qsizetype i = 0; i < frame.edges.size(); ++i) {
                const LayoutEdge &edge = frame.edges.at(i);
                b.edgeBoxes.push_back(edgeBox(edge.from, edge.to, i));
            }
        }
    }
    if (b.nodes.constData() != frame.nodes.constData() || b.nodes.size() != frame.nodes.size()) {
        // Taken from the nodes the boxes were made for with a few changed, only those can
        // have moved.
        const bool fromKept = frame.nodesFrom && frame.nodesFrom == b.nodes.constData();
        const bool kept
            = b.nodes.size() == frame.nodes.size()
              && (fromKept ? std::all_of(
                      frame.nodesChanged.cbegin(),
                      frame.nodesChanged.cend(),
                      [&](qsizetype i) { return samePlace(b.nodes.at(i), frame.nodes.at(i)); })
                           : std::equal(
                               b.nodes.cbegin(), b.nodes.cend(), frame.nodes.cbegin(), samePlace));
        b.nodes = frame.nodes;
        if (!kept) {
            b.nodeBoxes.clear();
            for (qsizetype i = 0; i < frame.nodes.size(); ++i) {
                const CanvasFrameNode &node = frame.nodes.at(i);
                if (!node.simplified)
                    continue;
                const QRectF box = SimplifiedCards::extent(node);
                b.nodeBoxes.push_back({box.left(), box.top(), box.right(), box.bottom(), i});
            }
        }
    }
    return b;
}

void VuvudiriziCanvasView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QSizeF pan = m_controller->displayedPanOffset();
    const NodeCardEnvironment environment{SystemColors::isDarkAppearance(),
                                          SystemColors::reduceTransparency()};
    if (!(environment == m_layerEnvironment)) {
        m_layerEnvironment = environment;
        // This paint may be of a part only: the rest changed too.
        update();
        if (m_layer.isRenewing())
            renewLayer(m_frame);
        else
            m_layer.invalidate();
    }
    if (m_frame.zoom < CanvasController::simplifiedBelowZoom) {
        // A pan by a fraction of a pixel places every antialiased edge anew: a drawing of more
        // than a turn's work is drawn over the turns, the kept picture shown moved to the
        // nearest pixel meanwhile; back at the kept picture's fraction, that one is shown.
        // While the pan is animated each step lands on another fraction: a picture drawn for
        // one would be stale at the next, and its turns would come on top of every step's
        // paint. The kept picture is shown moved meanwhile, and drawn anew once the pan stays.
        const bool animated = m_controller->panAnimation()->state() == QAbstractAnimation::Running;
        const bool overTurns
            = CanvasLayerCache::paintsFor(m_frame.edges.size() + m_frame.nodes.size(),
                                          m_frame.edges.size())
              > 1;
        if (!m_layer.isRenewing())
            m_layerPanning = false;
        if (m_layerPanning && (animated || m_layer.holdsPictureFor(p, pan, m_frame.zoom))) {
            if (m_layer.stopRenewing())
                m_layerPanning = false;
        } else if (!m_layerZooming && !m_layer.isRenewing() && !animated
                   && m_layer.holdsPictureOffPhase(p, pan, m_frame.zoom) && overTurns) {
            renewLayer(m_frame);
            m_layerPanning = true;
        }
        // Kept only while it is no larger than a few canvases.
        const QSizeF pixels = QSizeF(size()) * devicePixelRatioF();
        const auto limit = qint64(4 * pixels.width() * pixels.height());
        const bool more = m_layer.prepare(
            p,
            {pan, m_frame.zoom, m_layerBounds, limit},
            m_frame.edges.size() + m_frame.nodes.size(),
            [this](QPainter &lp,
                   const QSizeF &at,
                   double zoom,
                   const QRectF &only,
                   qsizetype from,
                   qsizetype to) { paintDocument(lp, m_frame, at, zoom, only, from, to); },
            m_layerZooming || m_layerPanning || (animated && overTurns));
        // Each band of the grid has the layer blended over it while it is still in the cache.
        // Only the bands of the parts to paint are laid, each part clipped to itself: a window
        // repaints the few cards a click changed, which may lie far apart on a tall canvas.
        const QRegion region = event->region();
        const auto over = [this, &p](int top, int bottom) { m_layer.paintPrepared(p, top, bottom); };
        // Laid into each band of the grid before it is drawn, where it can be: one copy of
        // each band to the device in place of a copy and a blend there.
        CanvasBackgroundFill::Compose compose;
        if (m_layer.canCompose(p)) {
            compose = [this, &p](QImage &band, int top) { m_layer.composeBand(p, band, top); };
        }
        if (region.rectCount() > maximumPartsPainted) {
            const QRect bounds = region.boundingRect();
            CanvasBackgroundFill::paint(
                p, m_frame.theme, QSizeF(size()), over, bounds.top(), bounds.bottom() + 1, compose);
        } else {
            for (const QRect &part : region) {
                p.setClipRect(part);
                CanvasBackgroundFill::paint(
                    p, m_frame.theme, QSizeF(size()), over, part.top(), part.bottom() + 1, compose);
            }
            p.setClipping(false);
        }
        // The picture in the making goes on at the next turn; one shown moved off its fraction
        // of a pixel is drawn anew from the next. Made for a pan, it changes nothing shown
        // until it is whole: it goes on without a paint.
        if (more && m_layerPanning && m_layer.isRenewing())
            scheduleLayerAdvance();
        else if (more && !m_layer.isRenewing() && holdsOnlyWaitingParts(p, pan))
            updateWaitingParts(pan);
        else if (more
                 || (m_layerPanning && !m_layer.isRenewing()
                     && m_layer.holdsPictureOffPhase(p, pan, m_frame.zoom)))
            QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
        else
            m_layerShown = m_layerShown || m_layer.holdsPicture();
    } else {
        CanvasBackgroundFill::paint(p, m_frame.theme, QSizeF(size()));
        m_layer.invalidate();
        // Only the edges that reach the part to paint: a large map's curves out of view cost
        // most of its first frame. A pixel's margin keeps their antialiased rims.
        const QRectF parte = QRectF(event->region().boundingRect()).adjusted(-1, -1, 1, 1);
        const double zoom = m_frame.zoom;
        paintDocument(p,
                      m_frame,
                      pan,
                      zoom,
                      QRectF((parte.left() - pan.width()) / zoom,
                             (parte.top() - pan.height()) / zoom,
                             parte.width() / zoom,
                             parte.height() / zoom));
    }
    p.translate(pan.width(), pan.height());
    p.scale(m_frame.zoom, m_frame.zoom);
    if (m_frame.reorderTarget)
        SiblingReorderIndicator::paint(p, *m_frame.reorderTarget, m_frame.reorderColor);
}

bool VuvudiriziCanvasView::holdsOnlyWaitingParts(const QPainter &painter, const QSizeF &pan) const
{
    return !m_layer.waitingParts().isEmpty() && !m_layerZooming
           && m_layer.holdsPictureFor(painter, pan, m_frame.zoom);
}

void VuvudiriziCanvasView::updateWaitingParts(const QSizeF &pan)
{
    // The rest of the canvas already shows the kept picture: the next paint need lay only the
    // parts still to be drawn again, as a click's own paint does.
    const double zoom = m_frame.zoom;
    QRegion parts;
    for (const QRectF &part : m_layer.waitingParts())
        parts += QRectF(part.topLeft() * zoom + QPointF(pan.width(), pan.height()),
                        part.size() * zoom)
                     .toAlignedRect()
                     .adjusted(-2, -2, 2, 2);
    QMetaObject::invokeMethod(
        this, [this, parts] { update(parts); }, Qt::QueuedConnection);
}

void VuvudiriziCanvasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_controller->setCanvasSize(QSizeF(size()));
}

void VuvudiriziCanvasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_controller->setCanvasSize(QSizeF(size()));
    m_scrollHost->windowChanged(true);
    m_controller->appear();
    refresh();
}

void VuvudiriziCanvasView::hideEvent(QHideEvent *event)
{
    m_scrollHost->windowChanged(false);
    m_controller->disappear();
    QWidget::hideEvent(event);
}

std::optional<QUuid> VuvudiriziCanvasView::simplifiedNodeAt(const QPointF &location) const
{
    const QSizeF pan = m_controller->displayedPanOffset();
    const double zoom = std::max(m_frame.zoom, 0.01);
    return SimplifiedCards::nodeAt(m_frame, (location - QPointF(pan.width(), pan.height())) / zoom);
}

void VuvudiriziCanvasView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressAt = event->position();
    m_panDragging = false;
    m_pressedCard.reset();
    m_cardDragging = false;
    // As a node view takes a press on its card.
    if (const std::optional<QUuid> card = simplifiedNodeAt(event->position()))
        m_pressedCard = *card;
    event->accept();
}

void VuvudiriziCanvasView::mouseMoveEvent(QMouseEvent *event)
{
    m_controller->pointerMoved(event->position());
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF moved = event->position() - *m_pressAt;
    if (m_pressedCard) {
        if (!m_cardDragging && std::hypot(moved.x(), moved.y()) < VuvudiriziNodeView::dragThreshold)
            return;
        if (!m_cardDragging) {
            m_cardDragging = true;
            m_controller->nodePort().select(*m_pressedCard);
        }
        m_controller->nodePort().freeDragChanged(
            *m_pressedCard, QSizeF(moved.x(), moved.y()), event->position());
        return;
    }
    if (!m_panDragging && std::hypot(moved.x(), moved.y()) < CanvasController::panDragThreshold)
        return;
    m_panDragging = true;
    m_controller->panDragChanged(QSizeF(moved.x(), moved.y()));
}

void VuvudiriziCanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt) {
        event->ignore();
        return;
    }
    if (const std::optional<QUuid> card = std::exchange(m_pressedCard, {})) {
        const QPointF moved = event->position() - *m_pressAt;
        if (!m_cardDragging)
            m_controller->nodePort().select(*card);
        else
            m_controller->nodePort().freeDragEnded(
                *card, QSizeF(moved.x(), moved.y()), event->position());
        m_cardDragging = false;
        m_pressAt.reset();
        return;
    }
    if (m_panDragging)
        m_controller->panDragEnded();
    else
        m_controller->tapOnEmptyCanvas();
    m_pressAt.reset();
    m_panDragging = false;
}

void VuvudiriziCanvasView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::optional<QUuid> card
        = event->button() == Qt::LeftButton ? simplifiedNodeAt(event->position()) : std::nullopt;
    if (!card) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_controller->nodePort().select(*card);
    m_controller->nodePort().beginEdit(*card);
    event->accept();
}

void VuvudiriziCanvasView::contextMenuEvent(QContextMenuEvent *event)
{
    const std::optional<QUuid> card = simplifiedNodeAt(event->pos());
    if (!card) {
        event->ignore();
        return;
    }
    for (const CanvasFrameNode &node : std::as_const(m_frame.nodes)) {
        if (node.inputs.layoutNode.id != *card)
            continue;
        QMenu *menu
            = VuvudiriziNodeView::makeContextMenu(node.inputs, m_controller->nodePort(), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        break;
    }
}

void VuvudiriziCanvasView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_controller->pointerEntered();
}

void VuvudiriziCanvasView::leaveEvent(QEvent *event)
{
    m_controller->pointerLeft();
    QWidget::leaveEvent(event);
}
