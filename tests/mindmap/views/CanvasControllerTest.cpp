#include "mindmap/views/CanvasController.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/views/PlataformaDeCanvasFalsa.h"

namespace {

using namespace std::chrono_literals;

// A controller over a real store with the fixed-width measurer, an 800 × 600 canvas, both
// timers moved by hand and the keyboard's modifier keys set by the test.
class CanvasControllerTest : public LojaDeTesteBase
{
protected:
    void SetUp() override { make(); }

    void make(const VuvudiriziNode &root = arvoreDeTeste())
    {
        c.reset();
        s = loja(root);
        c = std::make_unique<CanvasController>(
            *s,
            s->viewport(),
            std::nullopt,
            std::nullopt,
            false,
            [this](const QUuid &id) { notasAbertas << id; },
            plataforma.nova());
        c->setCanvasSize(QSizeF(800, 600));
    }

    LayoutNode no(int n)
    {
        for (const LayoutNode &node : c->layout().nodes) {
            if (node.id == idDeTeste(n))
                return node;
        }
        ADD_FAILURE() << "node " << n << " is not laid out";
        return {};
    }
    // Where a node's centre shows on the canvas now.
    QPointF naTela(int n)
    {
        const QPointF d = no(n).frame.center();
        const double z = s->viewport().zoomScale();
        return d * z + QPointF(c->panOffset().width(), c->panOffset().height());
    }
    static QSet<QUuid> desenhados(const CanvasFrame &f)
    {
        QSet<QUuid> ids;
        for (const CanvasFrameNode &n : f.nodes)
            ids.insert(n.inputs.layoutNode.id);
        return ids;
    }
    static const NodeViewInputs *entrada(const CanvasFrame &f, int n)
    {
        for (const CanvasFrameNode &node : f.nodes) {
            if (node.inputs.layoutNode.id == idDeTeste(n))
                return &node.inputs;
        }
        return nullptr;
    }
    void arrastar(int n, const QSizeF &translation, const QPointF &location)
    {
        c->beginOrUpdateFreeDrag(idDeTeste(n), translation, location, c->layout());
    }
    void soltar(int n, const QSizeF &translation, const QPointF &location)
    {
        c->commitFreeDrag(idDeTeste(n), translation, location, c->layout());
    }

    std::unique_ptr<VuvudiriziStore> s;
    std::unique_ptr<CanvasController> c;
    PlataformaDeCanvasFalsa plataforma;
    QList<QUuid> notasAbertas;
};

// --- pan and zoom -----------------------------------------------------------------------------

TEST_F(CanvasControllerTest, ACtrlScrollZoomsAboutThePointerAndStopsAtTheLimit)
{
    c->handleScroll(0, 10, QPointF(100, 100), true);
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 1.1);
    EXPECT_NEAR(c->panOffset().width(), -10, 1e-9);
    EXPECT_NEAR(c->panOffset().height(), -10, 1e-9);
    EXPECT_EQ(c->panDragOrigin(), c->panOffset());
    EXPECT_EQ(c->zoomInteraction().lastPointerLocation, QPointF(100, 100));

    for (int i = 0; i < 40; ++i)
        c->handleScroll(0, 30, QPointF(300, 200), true);
    ASSERT_DOUBLE_EQ(s->viewport().zoomScale(), 3.0);
    const QSizeF atLimit = c->panOffset();
    c->handleScroll(0, 30, QPointF(50, 50), true);
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 3.0);
    EXPECT_EQ(c->panOffset(), atLimit);

    for (int i = 0; i < 80; ++i)
        c->handleScroll(0, -30, QPointF(300, 200), true);
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 0.25);
}

TEST_F(CanvasControllerTest, AScrollPansByItsDeltasUnscaledAndPausesFollowing)
{
    s->viewport().setZoom(2);
    const QSizeF before = c->panOffset();
    c->handleScroll(15, -7, QPointF(10, 10), false);
    EXPECT_EQ(c->panOffset(), before + QSizeF(15, -7));
    EXPECT_EQ(c->panDragOrigin(), c->panOffset());
    EXPECT_TRUE(c->suppressAutoCenter());
    EXPECT_TRUE(plataforma.pausa->isPending());
    plataforma.pausa->avancar(349ms);
    EXPECT_TRUE(c->suppressAutoCenter());
    plataforma.pausa->avancar(1ms);
    EXPECT_FALSE(c->suppressAutoCenter());
}

TEST_F(CanvasControllerTest, AScrollWhileEditingDraggingOrLockedIsIgnored)
{
    struct Case
    {
        const char *name;
        std::function<void()> setUp;
    };
    const QList<Case> cases{
        {"editing", [this] { s->beginEditing(idDeTeste(2)); }},
        {"dragging", [this] { arrastar(2, QSizeF(30, 0), QPointF(-4000, -4000)); }},
        {"locked", [this] { c->setInteractionLocked(true); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        make();
        k.setUp();
        const QSizeF pan = c->panOffset();
        c->handleScroll(20, 20, QPointF(100, 100), false);
        c->handleScroll(0, 20, QPointF(100, 100), true);
        EXPECT_EQ(c->panOffset(), pan);
        EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 1.0);
        EXPECT_FALSE(plataforma.pausa->isPending());
    }
}

TEST_F(CanvasControllerTest, AZoomMadeElsewhereKeepsTheCentreOrTheLastHoverPointFixed)
{
    c->applyPan(QSizeF(40, 20), false);
    s->zoomIn();
    // The canvas centre (400, 300) shows the same document point as before.
    EXPECT_NEAR(c->panOffset().width(), 400 - (400 - 40) * 1.15, 1e-9);
    EXPECT_NEAR(c->panOffset().height(), 300 - (300 - 20) * 1.15, 1e-9);

    c->pointerMoved(QPointF(100, 50));
    const QSizeF pan = c->panOffset();
    s->zoomReset();
    EXPECT_NEAR(c->panOffset().width(), 100 - (100 - pan.width()) / 1.15, 1e-9);
    EXPECT_NEAR(c->panOffset().height(), 50 - (50 - pan.height()) / 1.15, 1e-9);
    EXPECT_EQ(c->zoomInteraction().locallyAppliedScale, std::nullopt);
}

TEST_F(CanvasControllerTest, APinchZoomsFromItsStartingZoomAndIsIgnoredDuringADrag)
{
    s->viewport().setZoom(1.2);
    c->magnificationChanged(1.5, QPointF(0, 0));
    c->magnificationChanged(2.0, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 2.4);
    c->magnificationEnded();
    EXPECT_EQ(c->magnificationBaseZoom(), std::nullopt);

    arrastar(2, QSizeF(10, 0), QPointF(-4000, -4000));
    c->magnificationChanged(0.5, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 2.4);
}

TEST_F(CanvasControllerTest, APanDragMovesFromItsOriginAndShowsTheClosedHand)
{
    c->applyPan(QSizeF(10, 10), false);
    c->pointerEntered();
    EXPECT_EQ(c->cursor(), Qt::OpenHandCursor);
    c->panDragChanged(QSizeF(5, 0));
    c->panDragChanged(QSizeF(30, -20));
    EXPECT_EQ(c->panOffset(), QSizeF(40, -10));
    EXPECT_EQ(c->panDragOrigin(), QSizeF(10, 10));
    EXPECT_TRUE(c->isPanning());
    EXPECT_EQ(c->cursor(), Qt::ClosedHandCursor);
    // Leaving mid-drag keeps the closed hand.
    c->pointerLeft();
    EXPECT_EQ(c->cursor(), Qt::ClosedHandCursor);
    c->panDragEnded();
    EXPECT_FALSE(c->isPanning());
    EXPECT_FALSE(c->suppressAutoCenter());
    EXPECT_EQ(c->panDragOrigin(), QSizeF(40, -10));
    EXPECT_EQ(c->cursor(), Qt::OpenHandCursor);
}

// --- centring and following ---------------------------------------------------------------

TEST_F(CanvasControllerTest, TheFirstAppearanceCentresTheFocusNodeOnlyWithASize)
{
    c->appear();
    const QPointF centre = naTela(0);
    EXPECT_NEAR(centre.x(), 400, 1e-9);
    EXPECT_NEAR(centre.y(), 300, 1e-9);
    EXPECT_TRUE(c->didCenterInitially());

    make();
    c->setCanvasSize(QSizeF(0, 600));
    c->appear();
    c->setCanvasSize(QSizeF(800, 600));
    c->appear();
    EXPECT_EQ(c->panOffset(), QSizeF(0, 0));
}

TEST_F(CanvasControllerTest, SelectingANodeNearTheEdgeBringsIt48PointsInWithAnEaseOut)
{
    // B's centre 10 points from the left edge, halfway down.
    const QPointF b = no(2).frame.center();
    c->applyPan(QSizeF(10 - b.x(), 300 - b.y()), false);
    const QSizeF before = c->panOffset();
    s->select(idDeTeste(2));
    c->sync();
    EXPECT_NEAR(c->panOffset().width() - before.width(), 38, 1e-9);
    EXPECT_EQ(c->panOffset().height(), before.height());
    QVariantAnimation *animation = c->panAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 180);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::OutCubic);
    EXPECT_EQ(c->displayedPanOffset(), before);
    animation->setCurrentTime(180);
    EXPECT_EQ(c->displayedPanOffset(), c->panOffset());

    // A node at least 48 points inside every edge does not move the view.
    animation->stop();
    const QPointF a = no(1).frame.center();
    c->applyPan(QSizeF(48 - a.x(), 552 - a.y()), false);
    const QSizeF inside = c->panOffset();
    s->select(idDeTeste(1));
    c->sync();
    EXPECT_EQ(c->panOffset(), inside);
    EXPECT_NE(animation->state(), QAbstractAnimation::Running);
}

TEST_F(CanvasControllerTest, FollowingWaitsUntil350MillisecondsAfterTheLastScrollPan)
{
    const QPointF b = no(2).frame.center();
    c->applyPan(QSizeF(-b.x(), 300 - b.y()), false);
    c->handleScroll(-5, 0, QPointF(100, 100), false);
    const QSizeF scrolled = c->panOffset();
    s->select(idDeTeste(2));
    c->sync();
    EXPECT_EQ(c->panOffset(), scrolled);

    plataforma.pausa->avancar(200ms);
    c->handleScroll(-5, 0, QPointF(100, 100), false);
    plataforma.pausa->avancar(349ms);
    s->select(std::nullopt);
    c->sync();
    s->select(idDeTeste(2));
    c->sync();
    EXPECT_EQ(c->panOffset(), scrolled - QSizeF(5, 0));

    plataforma.pausa->avancar(1ms);
    s->select(std::nullopt);
    c->sync();
    s->select(idDeTeste(2));
    c->sync();
    EXPECT_NEAR(naTela(2).x(), 48, 1e-9);
}

TEST_F(CanvasControllerTest, TheEditedTitleGetsTheKeyboardOnTheNextTurn)
{
    QList<std::optional<QUuid>> written;
    QObject::connect(c.get(),
                     &CanvasController::focusedNodeIDChanged,
                     [&](const std::optional<QUuid> &id) { written << id; });
    c->setFocusedNodeID(idDeTeste(1));
    written.clear();
    s->beginEditing(idDeTeste(2));
    c->sync();
    EXPECT_EQ(c->focusedNodeID(), std::nullopt);
    plataforma.foco->avancar(0ms);
    EXPECT_EQ(c->focusedNodeID(), idDeTeste(2));
    s->commitEditing();
    c->sync();
    EXPECT_EQ(c->focusedNodeID(), std::nullopt);
    EXPECT_FALSE(plataforma.foco->isPending());
    EXPECT_EQ(written, (QList<std::optional<QUuid>>{std::nullopt, idDeTeste(2), std::nullopt}));
}

// --- what is drawn ------------------------------------------------------------------------

TEST_F(CanvasControllerTest, CullingKeepsTheSelectionFarAwayAndDropsOtherFarNodes)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].offsetY = 9000; // B, and its child B1
    tree.children[1].children = {noDeTeste(21, QStringLiteral("B1"))};
    tree.children[1].children[0].offsetY = 9000;
    tree.children[2].children[0].offsetY = 12000; // C1
    make(tree);
    ASSERT_GT(no(2).frame.top(), 5000);
    ASSERT_GT(no(31).frame.top(), 5000);
    s->select(idDeTeste(31));
    const CanvasFrame f = c->frame();
    const QSet<QUuid> ids = desenhados(f);
    EXPECT_TRUE(ids.contains(idDeTeste(31)));
    EXPECT_FALSE(ids.contains(idDeTeste(2)));
    EXPECT_TRUE(ids.contains(idDeTeste(0)));
    const auto hasEdgeTo = [&f](int n) {
        return std::any_of(f.edges.cbegin(), f.edges.cend(), [n](const LayoutEdge &e) {
            return e.toID == idDeTeste(n);
        });
    };
    EXPECT_TRUE(hasEdgeTo(31));
    // Root to B crosses the view; B to B1 lies all beyond it.
    EXPECT_TRUE(hasEdgeTo(2));
    EXPECT_FALSE(hasEdgeTo(21));

    // Panned down there, B is back.
    c->applyPan(QSizeF(0, -no(2).frame.top()), false);
    EXPECT_TRUE(desenhados(c->frame()).contains(idDeTeste(2)));
}

TEST_F(CanvasControllerTest, TheNoteEditingNodeIsNotDrawnThoughItsEdgesAre)
{
    c->setNoteEditingNodeID(idDeTeste(1));
    const CanvasFrame f = c->frame();
    EXPECT_FALSE(desenhados(f).contains(idDeTeste(1)));
    int edges = 0;
    for (const LayoutEdge &e : f.edges)
        edges += (e.fromID == idDeTeste(1) || e.toID == idDeTeste(1)) ? 1 : 0;
    EXPECT_EQ(edges, 3);
    EXPECT_EQ(desenhados(f).size(), 6);
}

TEST_F(CanvasControllerTest, FocusModeDimsExactlyTheNodesOutsideTheFocusSet)
{
    for (const CanvasFrameNode &n : c->frame().nodes)
        EXPECT_FALSE(n.inputs.isDimmed);
    s->select(idDeTeste(1));
    s->setFocusMode(true);
    const QSet<QUuid> visible = s->focusVisibleIDs();
    const CanvasFrame f = c->frame();
    ASSERT_EQ(f.nodes.size(), 7);
    int dimmed = 0;
    for (const CanvasFrameNode &n : f.nodes) {
        EXPECT_EQ(n.inputs.isDimmed, !visible.contains(n.inputs.layoutNode.id));
        dimmed += n.inputs.isDimmed ? 1 : 0;
    }
    EXPECT_EQ(dimmed, 1); // C1 only
}

TEST_F(CanvasControllerTest, MatchRingsNeedANonEmptyQuery)
{
    s->updateSearchQuery(QStringLiteral("A"));
    ASSERT_FALSE(s->searchMatchIDs().isEmpty());
    EXPECT_TRUE(entrada(c->frame(), 1)->isSearchMatch);
    EXPECT_FALSE(entrada(c->frame(), 2)->isSearchMatch);
    s->setSearchQuery(QString());
    ASSERT_FALSE(s->searchMatchIDs().isEmpty());
    for (const CanvasFrameNode &n : c->frame().nodes)
        EXPECT_FALSE(n.inputs.isSearchMatch);
}

TEST_F(CanvasControllerTest, NodeInputsCarryTheStoresMarksAndTheEditingState)
{
    s->setMarcadorPorNo({{idDeTeste(2), 4}});
    s->setDetalhePorNo({{idDeTeste(3), QStringLiteral("#tag · 3 Mar")}});
    s->setPendingDeleteID(idDeTeste(1));
    s->setTaskDone(idDeTeste(11), true);
    s->beginEditing(idDeTeste(3), QStringLiteral("x"), false);
    const CanvasFrame f = c->frame();
    EXPECT_EQ(entrada(f, 2)->marcador, 4);
    EXPECT_EQ(entrada(f, 3)->detalhe, QStringLiteral("#tag · 3 Mar"));
    EXPECT_EQ(entrada(f, 1)->pendingDeleteDescendants, 2);
    EXPECT_EQ(entrada(f, 1)->taskStatus, NodeTaskStatus::partial);
    EXPECT_TRUE(entrada(f, 3)->isEditing);
    EXPECT_EQ(entrada(f, 3)->editSeed, QStringLiteral("x"));
    EXPECT_FALSE(entrada(f, 3)->editSelectAll);
    EXPECT_TRUE(entrada(f, 2)->editSelectAll);
    EXPECT_EQ(entrada(f, 2)->editSeed, std::nullopt);
    EXPECT_TRUE(entrada(f, 0)->isRoot);
    EXPECT_FALSE(entrada(f, 2)->isRoot);
}

TEST_F(CanvasControllerTest, AFrameAfterEachChangeHasTheNodesAFreshControllerWouldMake)
{
    // One change after another on the same controller, whose nodes are kept from frame to
    // frame, each frame compared with that of a controller made for it. The changes to a
    // controller that leave the store alone are made to the fresh one too.
    using Change = std::function<void(CanvasController &)>;
    const auto store = [](std::function<void()> f) {
        return std::pair<Change, bool>([f](CanvasController &) { f(); }, false);
    };
    const auto controller = [](Change f) { return std::pair<Change, bool>(f, true); };
    const std::pair<const char *, std::pair<Change, bool>> steps[] = {
        {"select", store([&] { s->select(idDeTeste(1)); })},
        {"pan",
         controller([](CanvasController &k) { k.applyPan(k.panOffset() + QSizeF(0, 1), false); })},
        {"extend the selection", store([&] { s->select(idDeTeste(2), true); })},
        {"select another", store([&] { s->select(idDeTeste(31)); })},
        {"pan cards out of view", controller([](CanvasController &k) {
             k.applyPan(k.panOffset() + QSizeF(-450, 0), false);
         })},
        // The fresh controller takes the pan as it is.
        {"select and pan back", store([&] {
             s->select(idDeTeste(1));
             c->applyPan(c->panOffset() + QSizeF(450, 0), false);
         })},
        {"mark in place",
         store([&] { s->updateMarcadorPorNo([](auto &m) { m[idDeTeste(2)] = 3; }); })},
        {"detail", store([&] {
             s->setDetalhePorNo({{idDeTeste(3), QStringLiteral("2 tasks")}});
         })},
        {"pending delete", store([&] { s->setPendingDeleteID(idDeTeste(1)); })},
        {"search", store([&] { s->updateSearchQuery(QStringLiteral("A")); })},
        {"zoom out", store([&] { s->viewport().setZoom(0.25); })},
        {"select when simplified", store([&] { s->select(idDeTeste(12)); })},
        {"extend when simplified", store([&] { s->select(idDeTeste(0), true); })},
        {"pan when simplified",
         controller([](CanvasController &k) { k.applyPan(k.panOffset() + QSizeF(3, 0), false); })},
        // Cards leave the view and come back: those that stay are kept, the others made.
        {"pan cards out of view when simplified", controller([](CanvasController &k) {
             k.applyPan(k.panOffset() + QSizeF(-1100, 0), false);
         })},
        {"select and pan back when simplified", store([&] {
             s->select(idDeTeste(2));
             c->applyPan(c->panOffset() + QSizeF(1100, 0), false);
         })},
        {"pan some cards out of view when simplified", controller([](CanvasController &k) {
             k.applyPan(k.panOffset() + QSizeF(-620, 0), false);
         })},
        // A card still in view added to the selection once others are culled.
        {"extend after a cull when simplified", store([&] { s->select(idDeTeste(11), true); })},
        {"pan back again when simplified", controller([](CanvasController &k) {
             k.applyPan(k.panOffset() + QSizeF(620, 0), false);
         })},
        {"focus mode", store([&] { s->setFocusMode(true); })},
        {"select one again", store([&] { s->select(idDeTeste(2)); })},
        {"edit", store([&] { s->beginEditing(idDeTeste(3), QStringLiteral("x"), false); })},
    };
    // A click changes a few cards where they stand: the frame names them, so that the canvas
    // compares only those with the last frame; any frame that says it was taken from the last
    // one differs from it in the places it names only.
    const QSet<QString> inPlace{QStringLiteral("select"),
                                QStringLiteral("extend the selection"),
                                QStringLiteral("select another"),
                                QStringLiteral("select when simplified"),
                                QStringLiteral("extend when simplified"),
                                QStringLiteral("extend after a cull when simplified")};
    CanvasFrame last = c->frame();
    QList<Change> done;
    for (const auto &[what, step] : steps) {
        SCOPED_TRACE(what);
        step.first(*c);
        if (step.second)
            done.append(step.first);
        const CanvasFrame kept = c->frame();
        if (inPlace.contains(QString::fromUtf8(what))) {
            EXPECT_TRUE(kept.nodesFrom);
        }
        if (kept.nodesFrom) {
            EXPECT_EQ(kept.nodesFrom, last.nodes.constData());
            ASSERT_EQ(kept.nodes.size(), last.nodes.size());
            for (qsizetype i = 0; i < kept.nodes.size(); ++i) {
                if (!kept.nodesChanged.contains(i)) {
                    EXPECT_TRUE(kept.nodes.at(i) == last.nodes.at(i)) << "unnamed place " << i;
                }
            }
        }
        // Every edge drawn, the frame shares the layout's list.
        if (kept.edges.size() == kept.layout.edges.size()) {
            EXPECT_EQ(kept.edges.constData(), kept.layout.edges.constData());
        }
        last = kept;
        CanvasController fresh(
            *s,
            s->viewport(),
            std::nullopt,
            std::nullopt,
            false,
            [](const QUuid &) {},
            plataforma.nova());
        fresh.setCanvasSize(QSizeF(800, 600));
        for (const Change &change : std::as_const(done))
            change(fresh);
        fresh.applyPan(c->panOffset(), false);
        const CanvasFrame made = fresh.frame();
        ASSERT_EQ(kept.nodes.size(), made.nodes.size());
        for (qsizetype i = 0; i < kept.nodes.size(); ++i) {
            SCOPED_TRACE(kept.nodes.at(i).inputs.layoutNode.title.toStdString());
            EXPECT_EQ(kept.nodes.at(i).inputs.isSelected, made.nodes.at(i).inputs.isSelected);
            EXPECT_EQ(kept.nodes.at(i).simplified, made.nodes.at(i).simplified);
            EXPECT_TRUE(kept.nodes.at(i) == made.nodes.at(i));
        }
        EXPECT_EQ(kept.edges, made.edges);
    }
}

TEST_F(CanvasControllerTest, AClickOnEmptyCanvasCommitsATitleEditAndKeepsTheSelection)
{
    c->tapOnEmptyCanvas();
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
    s->select(idDeTeste(2));
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("Beta"));
    c->tapOnEmptyCanvas();
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("Beta"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
}

TEST_F(CanvasControllerTest, ShiftAtTheMouseDownOrNowExtendsTheSelection)
{
    c->nodePort().select(idDeTeste(1));
    c->recordMouseDown(Qt::ShiftModifier);
    c->nodePort().select(idDeTeste(2));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2}));
    c->recordMouseDown(Qt::NoModifier);
    plataforma.teclas = Qt::ShiftModifier;
    c->nodePort().select(idDeTeste(3));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2, 3}));
    plataforma.teclas = Qt::NoModifier;
    c->nodePort().select(idDeTeste(3));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({3}));
}

TEST_F(CanvasControllerTest, NodePortReachesTheStore)
{
    NodeViewPort &port = c->nodePort();
    port.addChild(idDeTeste(2));
    EXPECT_EQ(s->node(idDeTeste(2))->children.size(), 1);
    s->cancelEditing();
    port.remove(idDeTeste(2));
    EXPECT_FALSE(s->node(idDeTeste(2)));
    port.openNote(idDeTeste(1));
    EXPECT_EQ(notasAbertas, QList<QUuid>{idDeTeste(1)});
    port.toggleTaskDone(idDeTeste(3));
    EXPECT_EQ(s->taskStatus(idDeTeste(3)), NodeTaskStatus::checked);
}

// --- dragging nodes -----------------------------------------------------------------------

TEST_F(CanvasControllerTest, AFreeMoveStoresTheTranslationInDocumentPoints)
{
    struct Case
    {
        double baseX;
        double translationX;
        std::optional<double> expectedX;
    };
    // At zoom 2: (100, 0) adds 50; a result between -0.5 and 0.5 is stored as none.
    for (const Case &k :
         {Case{10, 100, 60}, Case{-50, 100.6, std::nullopt}, Case{0, 0.8, std::nullopt}}) {
        SCOPED_TRACE(k.baseX);
        make();
        s->setManualOffset(idDeTeste(2), k.baseX, std::nullopt);
        const qint64 steps = s->contentRevision();
        s->viewport().setZoom(2);
        plataforma.teclas = Qt::ControlModifier;
        const QPointF far(-9000, -9000);
        arrastar(2, QSizeF(k.translationX / 2, 0), far);
        ASSERT_TRUE(c->freeDrag());
        EXPECT_EQ(c->freeDrag()->baseOffset, QSizeF(k.baseX, 0));
        EXPECT_EQ(c->cursor(), Qt::ClosedHandCursor);
        soltar(2, QSizeF(k.translationX, 0), far);
        EXPECT_FALSE(c->freeDrag());
        EXPECT_FALSE(c->suppressAutoCenter());
        EXPECT_EQ(c->cursor(), Qt::ArrowCursor);
        const VuvudiriziNode b = *s->node(idDeTeste(2));
        if (k.translationX / 2 > 0.5) {
            EXPECT_EQ(b.offsetX, k.expectedX);
            EXPECT_EQ(b.offsetY, std::nullopt);
            EXPECT_EQ(s->contentRevision(), steps + 1);
        } else {
            EXPECT_EQ(b.offsetX, k.baseX);
            EXPECT_EQ(s->contentRevision(), steps);
        }
    }
}

TEST_F(CanvasControllerTest, DraggedEdgesAndTheLayerFollowTheNode)
{
    arrastar(1, QSizeF(40, 20), QPointF(-9000, -9000));
    const CanvasFrame f = c->frame();
    ASSERT_TRUE(c->freeDrag());
    EXPECT_EQ(c->freeDrag()->delta, QSizeF(40, 20));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1}));
    const LayoutResult lay = c->layout();
    for (int i = 0; i < lay.edges.size(); ++i) {
        const LayoutEdge &before = lay.edges.at(i);
        const LayoutEdge &after = f.edges.at(i);
        EXPECT_EQ(after.from,
                  before.from + (before.fromID == idDeTeste(1) ? QPointF(40, 20) : QPointF()));
        EXPECT_EQ(after.to,
                  before.to + (before.toID == idDeTeste(1) ? QPointF(40, 20) : QPointF()));
    }
    EXPECT_EQ(c->displayCenter(no(1)), no(1).frame.center() + QPointF(40, 20));
    EXPECT_TRUE(entrada(f, 1)->isFreeDragging);
    EXPECT_GE(f.layerSize.width(), lay.contentSize.width() + 40);
    EXPECT_EQ(CanvasController::expandedContentSize(QSizeF(10, 10), {}, std::nullopt),
              QSizeF(10, 10));
}

TEST_F(CanvasControllerTest, ADropOntoADescendantIsNoReparent)
{
    const QPointF onA1 = naTela(11);
    arrastar(1, QSizeF(20, 20), onA1);
    EXPECT_EQ(c->dropTargetID(), std::nullopt);
    soltar(1, QSizeF(20, 20), onA1);
    EXPECT_EQ(c->pendingReparent(), std::nullopt);
    // The same place is a target for a node from elsewhere.
    arrastar(2, QSizeF(20, 20), onA1);
    EXPECT_EQ(c->dropTargetID(), idDeTeste(11));
    soltar(2, QSizeF(20, 20), onA1);
    c->setPendingReparentAlert(false);
    // The root dropped on anything is never a child.
    arrastar(0, QSizeF(20, 20), naTela(2));
    soltar(0, QSizeF(20, 20), naTela(2));
    EXPECT_EQ(c->pendingReparent(), std::nullopt);
}

TEST_F(CanvasControllerTest, ADropOntoANodeAsksAndMoveRewires)
{
    const QPointF onC = naTela(3) + QPointF(0, no(3).frame.height() / 2 + 5);
    arrastar(2, QSizeF(0, 10), onC);
    EXPECT_EQ(c->dropTargetID(), idDeTeste(3));
    EXPECT_EQ(c->reorderTarget(), std::nullopt);
    EXPECT_TRUE(entrada(c->frame(), 3)->isDropTarget);
    soltar(2, QSizeF(0, 10), onC);
    ASSERT_EQ(c->pendingReparent(), (PendingReparent{idDeTeste(2), idDeTeste(3)}));
    EXPECT_TRUE(c->pendingReparentAlert());
    EXPECT_EQ(c->dropTargetID(), std::nullopt);
    const ChangeParentAlert alert
        = changeParentAlert(c->displayName(idDeTeste(2)), c->displayName(idDeTeste(3)));
    EXPECT_EQ(alert.title, QStringLiteral("Change Parent?"));
    EXPECT_EQ(alert.message, QStringLiteral("Move B under C?"));
    EXPECT_EQ(alert.moveButton, QStringLiteral("Move"));
    EXPECT_EQ(alert.cancelButton, QStringLiteral("Cancel"));

    c->setPendingReparentAlert(true);
    EXPECT_TRUE(c->pendingReparentAlert());
    c->confirmPendingReparent();
    EXPECT_FALSE(c->pendingReparentAlert());
    EXPECT_EQ(s->parentID(idDeTeste(2)), idDeTeste(3));
    EXPECT_EQ(s->undoManager().undoActionName(), VuvudiriziStore::rewireNodeActionName);
}

TEST_F(CanvasControllerTest, ADropOntoThePresentParentAsksAndMoveChangesNothing)
{
    s->setManualOffset(idDeTeste(11), 5, std::nullopt);
    const VuvudiriziNode before = s->root();
    const QPointF onA = naTela(1);
    arrastar(11, QSizeF(-80, 0), onA);
    soltar(11, QSizeF(-80, 0), onA);
    ASSERT_EQ(c->pendingReparent(), (PendingReparent{idDeTeste(11), idDeTeste(1)}));
    c->confirmPendingReparent();
    EXPECT_EQ(s->root(), before);

    // Cancelling leaves the old offset too.
    arrastar(11, QSizeF(-80, 0), onA);
    soltar(11, QSizeF(-80, 0), onA);
    c->setPendingReparentAlert(false);
    EXPECT_EQ(c->pendingReparent(), std::nullopt);
    EXPECT_EQ(s->root(), before);
}

TEST_F(CanvasControllerTest, TheAlertNamesBlankAndVanishedNodes)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.title = QStringLiteral("  ");
    tree.children[1].title = QStringLiteral(" \n ");
    tree.children[2].title = QStringLiteral("  C  ");
    make(tree);
    EXPECT_EQ(c->displayName(idDeTeste(2)), QStringLiteral("New node"));
    EXPECT_EQ(c->displayName(idDeTeste(0)), QStringLiteral("Main Idea"));
    EXPECT_EQ(c->displayName(idDeTeste(3)), QStringLiteral("C"));
    EXPECT_EQ(c->displayName(idDeTeste(99)), QStringLiteral("this node"));
}

TEST_F(CanvasControllerTest, DraggingAmongSiblingsOffersASlotAndReorders)
{
    const LayoutNode a = no(1);
    const LayoutNode cc = no(3);
    // A below C's centre: index 2, the line 8 below C.
    const QPointF below(cc.frame.center().x(), cc.frame.bottom() + 10);
    arrastar(1, QSizeF(0, 100), below);
    ASSERT_TRUE(c->reorderTarget());
    EXPECT_EQ(c->reorderTarget()->toIndex, 2);
    EXPECT_DOUBLE_EQ(c->reorderTarget()->lineY, cc.frame.bottom() + 8);
    EXPECT_DOUBLE_EQ(c->reorderTarget()->lineMinX,
                     std::min({a.frame.left(), no(2).frame.left(), cc.frame.left()}));
    EXPECT_EQ(c->dropTargetID(), std::nullopt);
    const CanvasFrame f = c->frame();
    EXPECT_EQ(f.reorderTarget, c->reorderTarget());

    // Ctrl held: no slot.
    plataforma.teclas = Qt::ControlModifier;
    arrastar(1, QSizeF(0, 101), below);
    EXPECT_EQ(c->reorderTarget(), std::nullopt);
    plataforma.teclas = Qt::NoModifier;
    arrastar(1, QSizeF(0, 100), below);
    soltar(1, QSizeF(0, 100), below);
    EXPECT_EQ(s->siblingIDs(idDeTeste(1)),
              (QList<QUuid>{idDeTeste(2), idDeTeste(3), idDeTeste(1)}));
    EXPECT_EQ(s->undoManager().undoActionName(), VuvudiriziStore::reorderActionName);
}

TEST_F(CanvasControllerTest, NoSlotForTheSameIndexOutsideTheZoneOrForTheRoot)
{
    const LayoutResult &lay = c->layout();
    const LayoutNode a = no(1);
    const LayoutNode b = no(2);
    const LayoutNode cc = no(3);
    const double between = (a.frame.center().y() + cc.frame.center().y()) / 2;
    EXPECT_EQ(c->siblingReorderTarget(idDeTeste(2), QPointF(b.frame.center().x(), between), lay),
              std::nullopt);
    const double right = std::max({a.frame.right(), b.frame.right(), cc.frame.right()});
    const double bottom = cc.frame.bottom();
    EXPECT_TRUE(c->siblingReorderTarget(idDeTeste(1), QPointF(right + 83, bottom + 47), lay));
    EXPECT_EQ(c->siblingReorderTarget(idDeTeste(1), QPointF(right + 85, bottom), lay),
              std::nullopt);
    EXPECT_EQ(c->siblingReorderTarget(idDeTeste(1), QPointF(right, bottom + 49), lay),
              std::nullopt);
    EXPECT_EQ(c->siblingReorderTarget(idDeTeste(0), QPointF(right, bottom), lay), std::nullopt);
    // C1 has no sibling.
    EXPECT_EQ(c->siblingReorderTarget(idDeTeste(31), no(31).frame.center(), lay), std::nullopt);
}

TEST_F(CanvasControllerTest, AShortSiblingGroupGetsAnEightyPointLine)
{
    VuvudiriziNode tree
        = noDeTeste(0,
                    QStringLiteral("R"),
                    {noDeTeste(1, QStringLiteral("a")), noDeTeste(2, QStringLiteral("b"))});
    make(tree);
    const std::optional<SiblingReorderTarget> t = c->siblingReorderTarget(
        idDeTeste(2), QPointF(no(1).frame.center().x(), no(1).frame.top() - 5), c->layout());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->toIndex, 0);
    EXPECT_DOUBLE_EQ(t->lineY, no(1).frame.top() - 8);
    EXPECT_DOUBLE_EQ(t->lineMaxX, std::max(no(1).frame.right(), t->lineMinX + 80));
}

} // namespace
