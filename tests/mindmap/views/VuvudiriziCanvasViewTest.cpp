#include "mindmap/views/VuvudiriziCanvasView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/views/CanvasLayerCache.h"
#include "mindmap/views/CanvasScrollHost.h"
#include "mindmap/views/NodeAccessibility.h"
#include "mindmap/views/PlataformaDeCanvasFalsa.h"
#include "mindmap/views/VuvudiriziNodeView.h"

namespace {

using namespace std::chrono_literals;

// Counts the wheel events that reach a widget.
class WheelCounter final : public QObject
{
public:
    int wheels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
};

// A shown window holding the canvas (600 × 400 at its top left) and a text field beside it.
// Gathers the regions the watched widget paints.
class PaintRegions final : public QObject
{
public:
    explicit PaintRegions(QRegion &into)
        : m_into(into)
    {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_into += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion &m_into;
};

// A map of `ramos` branches of `folhas` leaves each, under one root: far zoomed out, more
// edges and cards in view than one drawing turn takes.
VuvudiriziNode mapaDeRamos(int ramos, int folhas)
{
    QList<VuvudiriziNode> branches;
    int n = 100;
    for (int b = 0; b < ramos; ++b) {
        QList<VuvudiriziNode> leaves;
        for (int l = 0; l < folhas; ++l)
            leaves.append(noDeTeste(n++, QStringLiteral("Leaf %1.%2").arg(b).arg(l)));
        branches.append(noDeTeste(n++, QStringLiteral("Branch %1").arg(b), leaves));
    }
    return noDeTeste(0, QStringLiteral("Map"), branches);
}

// The largest difference of a colour channel between two pictures, over the part they share.
int largestChannelDifference(const QImage &one, const QImage &other)
{
    int most = 0;
    for (int y = 0; y < std::min(one.height(), other.height()); ++y)
        for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
            const QColor a = one.pixelColor(x, y);
            const QColor b = other.pixelColor(x, y);
            most = std::max({most,
                             std::abs(a.red() - b.red()),
                             std::abs(a.green() - b.green()),
                             std::abs(a.blue() - b.blue())});
        }
    return most;
}

// Hears what a screen reader is told of the nodes while it lives: the tests run without one,
// and Qt drops the events then.
class OuvidoDoLeitor
{
public:
    struct Ouvido
    {
        QObject *objeto;
        QAccessible::Event tipo;
        QAccessible::State mudou;
    };

    OuvidoDoLeitor()
        : m_antes(NodeAccessibility::setListener([this](QAccessibleEvent &evento) {
            Ouvido o{evento.object(), evento.type(), {}};
            if (evento.type() == QAccessible::StateChanged)
                o.mudou = static_cast<QAccessibleStateChangeEvent &>(evento).changedStates();
            ouvidos.push_back(o);
        }))
    {}
    ~OuvidoDoLeitor() { NodeAccessibility::setListener(m_antes); }
    OuvidoDoLeitor(const OuvidoDoLeitor &) = delete;
    OuvidoDoLeitor &operator=(const OuvidoDoLeitor &) = delete;

    bool ouviu(const QObject *objeto, QAccessible::Event tipo) const
    {
        return std::any_of(ouvidos.begin(), ouvidos.end(), [&](const Ouvido &o) {
            return o.objeto == objeto && o.tipo == tipo;
        });
    }
    bool mudouOFoco(const QObject *objeto) const
    {
        return std::any_of(ouvidos.begin(), ouvidos.end(), [&](const Ouvido &o) {
            return o.objeto == objeto && o.tipo == QAccessible::StateChanged && o.mudou.focused;
        });
    }

    std::vector<Ouvido> ouvidos;

private:
    NodeAccessibility::Listener m_antes;
};

class CanvasViewTest : public LojaDeTesteBase
{
protected:
    void SetUp() override { make(); }
    void TearDown() override
    {
        canvas = nullptr;
        window.reset();
    }

    void make(const VuvudiriziNode &root = arvoreDeTeste())
    {
        canvas = nullptr;
        window.reset();
        s = loja(root);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        canvas = newCanvas().release();
        canvas->setGeometry(0, 0, 600, 400);
        campo = new QLineEdit(window.get());
        campo->setGeometry(620, 10, 150, 24);
        window->show();
        canvas->setFocus();
        QCoreApplication::processEvents();
    }

    CanvasController &c() const { return canvas->controller(); }
    // Every animation under way in the window, brought to its end.
    void finishAnimations() const
    {
        for (QAbstractAnimation *a : window->findChildren<QAbstractAnimation *>()) {
            if (a->state() == QAbstractAnimation::Running)
                a->setCurrentTime(a->totalDuration());
        }
    }
    QRectF cardOnCanvas(int n) const
    {
        VuvudiriziNodeView *view = canvas->nodeView(idDeTeste(n));
        if (!view)
            return {};
        return view->cardRect().translated(view->pos());
    }
    QRectF expectedCard(int n) const
    {
        for (const CanvasFrameNode &node : canvas->currentFrame().nodes) {
            if (node.inputs.layoutNode.id != idDeTeste(n))
                continue;
            const double z = canvas->currentFrame().zoom;
            const QSizeF pan = c().displayedPanOffset();
            const QSizeF size = node.inputs.layoutNode.frame.size();
            return QRectF(node.center * z - QPointF(size.width(), size.height()) * z / 2
                              + QPointF(pan.width(), pan.height()),
                          size * z);
        }
        return {};
    }
    // Far zoomed out with the whole map in view, away from the canvas's edges: no click
    // scrolls it.
    void wholeMapInView()
    {
        s->viewport().setZoom(0.25);
        const QSizeF content = c().layout().contentSize * 0.25;
        canvas->resize(int(content.width()) + 130, int(content.height()) + 130);
        c().applyPan(QSizeF(60, 60), false);
        canvas->refresh();
    }
    // A canvas over the map in the window, as the fixture makes it.
    std::unique_ptr<VuvudiriziCanvasView> newCanvas()
    {
        return std::make_unique<VuvudiriziCanvasView>(*s,
                                                      s->viewport(),
                                                      std::nullopt,
                                                      std::nullopt,
                                                      false,
                                                      QStringLiteral("notes"),
                                                      [](const QUuid &) {},
                                                      plataforma.nova(),
                                                      window.get());
    }
    // A new canvas over the same map, where this one is and at its pan, its first frame made.
    std::unique_ptr<VuvudiriziCanvasView> freshCanvas()
    {
        auto fresh = newCanvas();
        fresh->setGeometry(canvas->geometry());
        fresh->show();
        QCoreApplication::processEvents();
        fresh->controller().applyPan(c().panOffset(), false);
        fresh->refresh();
        return fresh;
    }
    // A wheel event at a point of the window, sent to the widget under it.
    void wheel(const QPoint &at, const QPoint &angle, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = window->childAt(at);
        if (!target)
            target = window.get();
        const QPointF local = target->mapFrom(window.get(), QPointF(at));
        QWheelEvent e(local,
                      window->mapToGlobal(QPointF(at)),
                      QPoint(),
                      angle,
                      Qt::NoButton,
                      modifiers,
                      Qt::NoScrollPhase,
                      false);
        QCoreApplication::sendEvent(target, &e);
    }

    std::unique_ptr<VuvudiriziStore> s;
    std::unique_ptr<QWidget> window;
    VuvudiriziCanvasView *canvas = nullptr;
    QLineEdit *campo = nullptr;
    PlataformaDeCanvasFalsa plataforma;
};

TEST_F(CanvasViewTest, EachDrawnNodeHasAViewWhereTheLayoutAndPanPutIt)
{
    ASSERT_EQ(canvas->nodeViews().size(), 7);
    // The first showing centred the selected root.
    EXPECT_NEAR(cardOnCanvas(0).center().x(), 300, 1);
    EXPECT_NEAR(cardOnCanvas(0).center().y(), 200, 1);
    for (const int n : {0, 1, 11, 2, 31}) {
        const QRectF got = cardOnCanvas(n);
        const QRectF want = expectedCard(n);
        EXPECT_NEAR(got.left(), want.left(), 1) << n;
        EXPECT_NEAR(got.top(), want.top(), 1) << n;
        EXPECT_NEAR(got.width(), want.width(), 1) << n;
    }
    s->viewport().setZoom(2);
    canvas->refresh();
    EXPECT_NEAR(cardOnCanvas(2).width(), expectedCard(2).width(), 1);
    EXPECT_NEAR(cardOnCanvas(2).left(), expectedCard(2).left(), 1);
    EXPECT_EQ(canvas->nodeView(idDeTeste(2))->zoom(), 2);
}

TEST_F(CanvasViewTest, NodesAreTreeItemsOfTheMapAndAMoveOfTheSelectionIsTold)
{
    QApplication::setActiveWindow(window.get());
    s->select(idDeTeste(1));
    QCoreApplication::processEvents();
    VuvudiriziNodeView *a = canvas->nodeView(idDeTeste(1));
    VuvudiriziNodeView *b = canvas->nodeView(idDeTeste(2));
    ASSERT_TRUE(a && b);
    QAccessibleInterface *mapa = QAccessible::queryAccessibleInterface(canvas);
    EXPECT_EQ(mapa->role(), QAccessible::Tree);
    EXPECT_FALSE(mapa->text(QAccessible::Name).isEmpty());
    QAccessibleInterface *ia = QAccessible::queryAccessibleInterface(a);
    QAccessibleInterface *ib = QAccessible::queryAccessibleInterface(b);
    EXPECT_EQ(ia->role(), QAccessible::TreeItem);
    EXPECT_EQ(ia->text(QAccessible::Name), QStringLiteral("A"));
    EXPECT_EQ(ia->parent()->object(), canvas);
    // A has children and shows them; B has none.
    EXPECT_TRUE(ia->state().expandable && ia->state().expanded && !ia->state().collapsed);
    EXPECT_FALSE(ib->state().expandable);
    EXPECT_TRUE(ia->state().selected && ia->state().focused);
    EXPECT_FALSE(ib->state().selected);

    OuvidoDoLeitor ouvido;
    s->select(idDeTeste(2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ouvido.ouviu(b, QAccessible::Focus));
    EXPECT_TRUE(ouvido.ouviu(b, QAccessible::Selection));
    EXPECT_TRUE(ouvido.mudouOFoco(a));
    EXPECT_FALSE(ouvido.ouviu(a, QAccessible::Focus));
    EXPECT_TRUE(ib->state().selected && ib->state().focused);
    EXPECT_FALSE(ia->state().selected || ia->state().focused);
}

TEST_F(CanvasViewTest, CullingAddsAndRemovesNodeViews)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].offsetY = 9000;
    make(tree);
    EXPECT_FALSE(canvas->nodeView(idDeTeste(2)));
    EXPECT_EQ(canvas->nodeViews().size(), 6);
    s->select(idDeTeste(2));
    QCoreApplication::processEvents();
    ASSERT_TRUE(canvas->nodeView(idDeTeste(2)));
    EXPECT_TRUE(canvas->nodeView(idDeTeste(2))->inputs().isSelected);
    canvas->setNoteEditingNodeID(idDeTeste(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(canvas->nodeView(idDeTeste(1)));
    EXPECT_EQ(canvas->focusedNodeID(), std::nullopt);
}

TEST_F(CanvasViewTest, APartRepaintedAloneShowsTheEdgesTheWholePaintShowsThere)
{
    // Edges run out of view on every side, so each part draws only some of them.
    make(mapaDeRamos(8, 10));
    for (const double zoom : {1.0, 0.7, 1.6}) {
        SCOPED_TRACE(zoom);
        s->viewport().setZoom(zoom);
        c().applyPan(QSizeF(-40 * zoom, -260 * zoom), false);
        canvas->refresh();
        QCoreApplication::processEvents();
        finishAnimations();
        QCoreApplication::processEvents();
        QImage inteira(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        inteira.fill(Qt::transparent);
        canvas->render(&inteira);
        QImage emPartes(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        emPartes.fill(Qt::transparent);
        for (int y = 0; y < canvas->height(); y += 90)
            for (int x = 0; x < canvas->width(); x += 130) {
                const QRect parte(x, y, 130, 90);
                canvas->render(&emPartes, parte.topLeft(), QRegion(parte));
            }
        EXPECT_EQ(largestChannelDifference(inteira, emPartes), 0);
    }
}

TEST_F(CanvasViewTest, WheelEventsOverTheCanvasPanItAndWithCtrlZoomIt)
{
    const QSizeF before = c().panOffset();
    WheelCounter counter;
    canvas->installEventFilter(&counter);
    wheel(QPoint(500, 350), QPoint(0, 120));
    EXPECT_EQ(c().panOffset(), before + QSizeF(0, 15));
    EXPECT_EQ(counter.wheels, 0); // consumed before the canvas saw it
    // Over a node view as well.
    wheel(cardOnCanvas(2).center().toPoint(), QPoint(-24, 0));
    EXPECT_EQ(c().panOffset(), before + QSizeF(-3, 15));

    wheel(QPoint(500, 350), QPoint(0, 80), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 1.1);
    EXPECT_EQ(c().zoomInteraction().lastPointerLocation, QPointF(500, 350));
    canvas->removeEventFilter(&counter);
}

TEST_F(CanvasViewTest, WheelEventsPassOnOutsideWithTextFocusWithoutDeltasOrLocked)
{
    WheelCounter onCanvas;
    WheelCounter onField;
    canvas->installEventFilter(&onCanvas);
    campo->installEventFilter(&onField);
    const QSizeF pan = c().panOffset();

    wheel(QPoint(700, 20), QPoint(0, 120));
    EXPECT_EQ(onField.wheels, 1);

    wheel(QPoint(500, 350), QPoint(0, 0));
    EXPECT_EQ(onCanvas.wheels, 1);

    campo->setFocus();
    wheel(QPoint(500, 350), QPoint(0, 120));
    EXPECT_EQ(onCanvas.wheels, 2);
    campo->clearFocus();
    canvas->setFocus();

    canvas->setInteractionLocked(true);
    wheel(QPoint(500, 350), QPoint(0, 120));
    EXPECT_EQ(onCanvas.wheels, 3);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(500, 350));
    EXPECT_EQ(c().clickModifierState().flags, Qt::NoModifier);
    canvas->setInteractionLocked(false);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(500, 350));
    EXPECT_EQ(c().clickModifierState().flags, Qt::ShiftModifier);

    EXPECT_EQ(c().panOffset(), pan);
    canvas->removeEventFilter(&onCanvas);
    campo->removeEventFilter(&onField);
}

TEST_F(CanvasViewTest, HidingAndShowingLeavesExactlyOneFilter)
{
    EXPECT_EQ(CanvasScrollHost::installedCount(), 1);
    window->hide();
    EXPECT_EQ(CanvasScrollHost::installedCount(), 0);
    window->show();
    canvas->hide();
    canvas->show();
    EXPECT_EQ(CanvasScrollHost::installedCount(), 1);
    EXPECT_TRUE(canvas->scrollHost().isInstalled());
    window.reset();
    canvas = nullptr;
    EXPECT_EQ(CanvasScrollHost::installedCount(), 0);
}

TEST_F(CanvasViewTest, AShiftClickOnANodeExtendsTheSelectionAndStillSelects)
{
    const auto click = [this](int n, Qt::KeyboardModifiers modifiers) {
        VuvudiriziNodeView *view = canvas->nodeView(idDeTeste(n));
        ASSERT_TRUE(view);
        ASSERT_TRUE(canvas->rect().contains(cardOnCanvas(n).center().toPoint()));
        QTest::mouseClick(view, Qt::LeftButton, modifiers, view->cardRect().center().toPoint());
    };
    click(2, Qt::NoModifier);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({2}));
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2}));
    click(0, Qt::NoModifier);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({0}));
}

TEST_F(CanvasViewTest, AClickOnEmptyCanvasCommitsTheTitleEditAndADragPans)
{
    s->select(idDeTeste(2));
    s->beginEditing(idDeTeste(2));
    QCoreApplication::processEvents();
    plataforma.foco->avancar(0ms);
    EXPECT_EQ(canvas->focusedNodeID(), idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("Beta"));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(580, 380));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("Beta"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));

    const QSizeF pan = c().panOffset();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(580, 380));
    QTest::mouseMove(canvas, QPoint(560, 370));
    EXPECT_EQ(c().panOffset(), pan + QSizeF(-20, -10));
    EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(560, 370));
    EXPECT_EQ(canvas->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_FALSE(c().isPanning());
}

TEST_F(CanvasViewTest, ANodeDraggedWithTheMouseMovesByThePointersWayInDocumentPoints)
{
    s->viewport().setZoom(2);
    canvas->refresh();
    plataforma.teclas = Qt::ControlModifier;
    VuvudiriziNodeView *b = canvas->nodeView(idDeTeste(2));
    const QPoint start = (b->pos() + b->cardRect().center()).toPoint();
    // The canvas moves the card along after each step; the pointer's way counts, not where
    // it lies on the moving card.
    const auto at = [&](const QPoint &onCanvas) { return onCanvas - b->pos(); };
    QTest::mousePress(b, Qt::LeftButton, {}, at(start));
    for (int step = 1; step <= 3; ++step) {
        QTest::mouseMove(b, at(start + QPoint(20 * step, 0)));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(c().freeDrag());
    EXPECT_EQ(c().freeDrag()->delta, QSizeF(30, 0));
    EXPECT_NEAR(cardOnCanvas(2).center().x(), start.x() + 60, 1);
    QTest::mouseRelease(b, Qt::LeftButton, {}, at(start + QPoint(60, 0)));
    EXPECT_EQ(s->node(idDeTeste(2))->offsetX, 30);
}

TEST_F(CanvasViewTest, ADropOntoAnotherNodeAsksAndMoveRewires)
{
    const QPointF onC = cardOnCanvas(3).center();
    c().beginOrUpdateFreeDrag(idDeTeste(2), QSizeF(0, 30), onC, c().layout());
    c().commitFreeDrag(idDeTeste(2), QSizeF(0, 30), onC, c().layout());
    QMessageBox *box = canvas->changeParentBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Change Parent?"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Move B under C?"));
    QList<QString> buttons;
    for (QAbstractButton *b : box->buttons())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Move")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel")));
    EXPECT_EQ(box->buttonRole(box->escapeButton()), QMessageBox::RejectRole);
    box->escapeButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(canvas->changeParentBox());
    EXPECT_FALSE(c().pendingReparent());
    EXPECT_EQ(s->parentID(idDeTeste(2)), idDeTeste(0));

    c().beginOrUpdateFreeDrag(idDeTeste(2), QSizeF(0, 30), onC, c().layout());
    c().commitFreeDrag(idDeTeste(2), QSizeF(0, 30), onC, c().layout());
    box = canvas->changeParentBox();
    ASSERT_TRUE(box);
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == QStringLiteral("Move"))
            b->click();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(s->parentID(idDeTeste(2)), idDeTeste(3));
    EXPECT_FALSE(canvas->changeParentBox());
}

// A card dropped above and left of the tree lands where it was dropped; every other card stays
// where it was on the screen.
TEST_F(CanvasViewTest, ACardDroppedAboveAndLeftOfTheTreeLeavesTheRestInPlace)
{
    for (const double zoom : {1.0, 1.25}) {
        SCOPED_TRACE(zoom);
        make();
        s->viewport().setZoom(zoom);
        canvas->refresh();
        QHash<int, QPointF> antes;
        for (const int n : {0, 1, 11, 2, 3, 31})
            if (canvas->nodeView(idDeTeste(n)))
                antes.insert(n, cardOnCanvas(n).center());
        ASSERT_TRUE(antes.contains(0) && antes.contains(31) && antes.size() >= 4);
        // On the canvas, 150 px left of and 120 px above the root: on no other card.
        const QSizeF arrasto
            = QSizeF(antes[0].x() - 150 - antes[31].x(), antes[0].y() - 120 - antes[31].y());
        const QPointF solta = antes[31] + QPointF(arrasto.width(), arrasto.height());
        c().beginOrUpdateFreeDrag(idDeTeste(31), arrasto, solta, c().layout());
        c().commitFreeDrag(idDeTeste(31), arrasto, solta, c().layout());
        canvas->refresh();
        ASSERT_FALSE(c().pendingReparent());
        for (const int n : antes.keys()) {
            if (n == 31)
                continue;
            EXPECT_NEAR(cardOnCanvas(n).center().x(), antes[n].x(), 1.5) << n;
            EXPECT_NEAR(cardOnCanvas(n).center().y(), antes[n].y(), 1.5) << n;
        }
        EXPECT_NEAR(cardOnCanvas(31).center().x(), solta.x(), 1.5);
        EXPECT_NEAR(cardOnCanvas(31).center().y(), solta.y(), 1.5);
    }
}

// In focus mode the cards outside the focus are drawn faded where they are, on their edges
// and their click area, not above it.
TEST_F(CanvasViewTest, FocusModeFadesCardsInTheirPlace)
{
    // What a node's view adds to the drawn canvas: its pixels against the canvas without it.
    const auto desenho = [this](int n) {
        VuvudiriziNodeView *v = canvas->nodeView(idDeTeste(n));
        const QImage com = canvas->grab().toImage();
        v->hide();
        const QImage sem = canvas->grab().toImage();
        v->show();
        QRect r;
        int mais = 0;
        for (int y = 0; y < com.height(); ++y)
            for (int x = 0; x < com.width(); ++x)
                if (com.pixel(x, y) != sem.pixel(x, y)) {
                    r |= QRect(x, y, 1, 1);
                    ++mais;
                }
        return std::pair(r, mais);
    };
    s->select(idDeTeste(11));
    canvas->refresh();
    const QRect cartao = cardOnCanvas(2).toAlignedRect();
    const auto [nitido, antes] = desenho(2);
    ASSERT_GT(antes, 0);
    s->toggleFocusMode();
    canvas->refresh();
    finishAnimations();
    QCoreApplication::processEvents();
    VuvudiriziNodeView *vista = canvas->nodeView(idDeTeste(2));
    ASSERT_TRUE(vista->inputs().isDimmed);
    ASSERT_LT(vista->dimOpacity(), 1);
    // The view may have moved to follow the focus: the card keeps its size.
    const QRect agora = cardOnCanvas(2).toAlignedRect();
    EXPECT_EQ(agora.size(), cartao.size());
    const auto [esmaecido, depois] = desenho(2);
    EXPECT_GT(depois, 0) << "the faded card is still drawn";
    // Drawn where the sharp card was, around its card rectangle.
    EXPECT_NEAR(nitido.top(), cartao.top(), 4);
    const QRect esperado = nitido.translated(agora.topLeft() - cartao.topLeft());
    EXPECT_NEAR(esmaecido.top(), esperado.top(), 2);
    EXPECT_NEAR(esmaecido.bottom(), esperado.bottom(), 2);
    EXPECT_NEAR(esmaecido.left(), esperado.left(), 2);
    EXPECT_NEAR(esmaecido.right(), esperado.right(), 2);
}

TEST_F(CanvasViewTest, FarZoomedOutTheCanvasDrawsTheCardsAndTakesTheirClicks)
{
    s->select(idDeTeste(0));
    s->viewport().setZoom(0.3);
    canvas->refresh();
    // Only the selected node keeps a view; the other cards are the canvas's own.
    EXPECT_EQ(canvas->nodeViews().keys(), QList<QUuid>{idDeTeste(0)});
    const QPoint onB = expectedCard(2).center().toPoint();
    ASSERT_TRUE(canvas->rect().contains(onB));
    ASSERT_EQ(canvas->childAt(onB), nullptr);

    QTest::mouseClick(canvas, Qt::LeftButton, {}, onB);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({2}));
    QCoreApplication::processEvents();
    // The selected card is drawn in full, highlight and all; the one left goes back.
    EXPECT_EQ(canvas->nodeViews().keys(), QList<QUuid>{idDeTeste(2)});
    EXPECT_TRUE(canvas->nodeView(idDeTeste(2))->inputs().isSelected);

    plataforma.teclas = Qt::ShiftModifier;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, expectedCard(31).center().toPoint());
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({2, 31}));
    plataforma.teclas = {};
    QCoreApplication::processEvents();

    // Beside the cards a click selects nothing; a double click on one edits its title.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(595, 395));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({2, 31}));
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, expectedCard(12).center().toPoint());
    EXPECT_EQ(s->editingID(), idDeTeste(12));
    s->commitEditing();
    QCoreApplication::processEvents();

    // A right click on one opens the card's menu, whose actions reach its node.
    ASSERT_FALSE(canvas->nodeView(idDeTeste(3)));
    const QPoint onC = expectedCard(3).center().toPoint();
    QContextMenuEvent right(QContextMenuEvent::Mouse, onC, canvas->mapToGlobal(onC));
    QCoreApplication::sendEvent(canvas, &right);
    QMenu *menu = canvas->findChild<QMenu *>();
    ASSERT_TRUE(menu);
    QAction *fold = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("Fold Branch"))
            fold = action;
    ASSERT_TRUE(fold);
    fold->trigger();
    EXPECT_FALSE(s->node(idDeTeste(3))->isExpanded);
    menu->close();
}

TEST_F(CanvasViewTest, FarZoomedOutTheCanvasAfterPansClicksAndZoomsLooksAsANewOne)
{
    AgendadorDeAutosaveFalso *const settle = plataforma.zoom;
    // The largest difference of a channel from what a new canvas at this pan and zoom draws.
    const auto fromNew = [this] {
        const QImage kept = canvas->grab().toImage();
        const auto fresh = freshCanvas();
        const QImage drawn = fresh->grab().toImage();
        EXPECT_EQ(kept.size(), drawn.size());
        return largestChannelDifference(kept, drawn);
    };
    const auto settled = [this] {
        QCoreApplication::processEvents();
        finishAnimations();
        QCoreApplication::processEvents();
    };
    s->select(idDeTeste(0));
    s->viewport().setZoom(0.3);
    canvas->refresh();
    canvas->grab();
    struct Step
    {
        const char *what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a pan by whole pixels",
         [&] {
             c().applyPan(c().panOffset() + QSizeF(-5, 7), false);
             canvas->refresh();
         }},
        {"a pan by a fraction of a pixel",
         [&] {
             c().applyPan(c().panOffset() + QSizeF(0.5, -0.25), false);
             canvas->refresh();
         }},
        {"clicks on cards",
         [&] {
             for (const int n : {2, 31, 12}) {
                 QTest::mouseClick(canvas, Qt::LeftButton, {}, expectedCard(n).center().toPoint());
                 settled();
                 canvas->grab();
             }
             EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({12}));
         }},
        {"a zoom in steps, which resizes every card",
         [&] {
             for (const double zoom : {0.32, 0.35, 0.33}) {
                 s->viewport().setZoom(zoom);
                 canvas->refresh();
                 settled();
                 canvas->grab();
                 EXPECT_TRUE(settle->isPending()) << "drawn anew only once the zoom stays put";
             }
             settle->avancar(CanvasController::zoomSettleDelay);
         }},
        {"a click on a card during a zoom",
         [&] {
             s->viewport().setZoom(0.31);
             canvas->refresh();
             canvas->grab();
             QTest::mouseClick(canvas, Qt::LeftButton, {}, expectedCard(2).center().toPoint());
             settled();
             EXPECT_FALSE(settle->isPending());
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        settled();
        EXPECT_LE(fromNew(), 3);
    }
}

TEST_F(CanvasViewTest, FarZoomedOutAClickRepaintsOnlyAroundTheCardsItChanges)
{
    s->select(idDeTeste(0));
    s->viewport().setZoom(0.3);
    canvas->refresh();
    QCoreApplication::processEvents();
    finishAnimations();
    QCoreApplication::processEvents();
    // What the canvas repaints, and what the window then shows of it.
    QRegion painted;
    PaintRegions regions(painted);
    canvas->installEventFilter(&regions);
    const auto onScreen = [this] {
        return canvas->screen()
            ->grabWindow(window->winId(), 0, 0, canvas->width(), canvas->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_EQ(onScreen().size(), canvas->size());

    struct Step
    {
        const char *what;
        std::function<void()> act;
        QList<int> cards; // what it changes
    };
    const Step steps[] = {
        {"a click on a card",
         [&] { QTest::mouseClick(canvas, Qt::LeftButton, {}, expectedCard(2).center().toPoint()); },
         {0, 2}},
        // No node view comes or goes to repaint what it covers.
        {"a mark on a card drawn by the canvas",
         [&] { s->updateMarcadorPorNo([](auto &m) { m[idDeTeste(3)] = 3; }); },
         {3}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        painted = QRegion();
        step.act();
        QCoreApplication::processEvents();
        finishAnimations();
        QCoreApplication::processEvents();
        ASSERT_FALSE(painted.isEmpty());
        for (const int card : step.cards)
            EXPECT_TRUE(painted.contains(expectedCard(card).center().toPoint())) << card;
        EXPECT_FALSE(painted.contains(QPoint(595, 395))) << "far from the cards";
        // What the window shows is what the canvas draws whole.
        EXPECT_EQ(onScreen(), canvas->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({2}));
}

TEST_F(CanvasViewTest, FarZoomedOutALargeMapIsFirstDrawnOverSeveralTurnsAsInOne)
{
    // 40 branches of 30 leaves, on a tall canvas: more edges and cards in view than one turn
    // draws.
    make(mapaDeRamos(40, 30));
    canvas->resize(300, 7000);
    s->viewport().setZoom(0.25);
    c().applyPan(QSizeF(10, 10), false);
    canvas->refresh();
    const qsizetype edges = canvas->currentFrame().edges.size();
    const qsizetype items = edges + canvas->currentFrame().nodes.size();
    // The edges first, each as dear as several cards.
    const qsizetype needed = CanvasLayerCache::paintsFor(items, edges);
    ASSERT_GT(needed, 2);
    ASSERT_GT(needed, CanvasLayerCache::paintsFor(items)) << "the edges weigh more";

    const QImage first = canvas->grab().toImage();
    QImage drawn = first;
    int turns = 1;
    for (QImage next = canvas->grab().toImage(); next != drawn; next = canvas->grab().toImage()) {
        drawn = next;
        ASSERT_LE(++turns, needed) << "a turn per so much work";
    }
    EXPECT_NE(first, drawn) << "the first turn draws part of the map";
    EXPECT_EQ(turns, needed);

    // Past a fraction of a pixel and back, the picture is drawn anew in one go.
    const QSizeF pan = c().panOffset();
    c().applyPan(pan + QSizeF(0.5, 0), false);
    canvas->refresh();
    canvas->grab();
    c().applyPan(pan, false);
    canvas->refresh();
    const QImage inOne = canvas->grab().toImage();
    ASSERT_EQ(inOne.size(), drawn.size());
    const int most = largestChannelDifference(inOne, drawn);
    EXPECT_LE(most, 1);
}

TEST_F(CanvasViewTest, FarZoomedOutALargeMapPannedByAFractionOfAPixelIsDrawnAnewOverTurnsAsInOne)
{
    make(mapaDeRamos(40, 30));
    canvas->resize(300, 7000);
    s->viewport().setZoom(0.25);
    c().applyPan(QSizeF(10, 10), false);
    canvas->refresh();
    const qsizetype edges = canvas->currentFrame().edges.size();
    const qsizetype needed
        = CanvasLayerCache::paintsFor(edges + canvas->currentFrame().nodes.size(), edges);
    ASSERT_GT(needed, 2);
    // What it shows after more turns than a whole picture takes, and the first turn that
    // showed it.
    const auto settle = [needed](VuvudiriziCanvasView &view, int *turns = nullptr) {
        QList<QImage> shown;
        // A new canvas may begin a picture before it has its size, and finishes that first.
        for (qsizetype turn = 0; turn < 2 * needed + 3; ++turn)
            shown.append(view.grab().toImage());
        if (turns)
            *turns = int(shown.indexOf(shown.last())) + 1;
        return shown.last();
    };
    const QImage before = settle(*canvas);

    // Animated, as a click on a card near the edge pans: no picture is drawn for a step, each
    // on another fraction, but once the pan stays.
    const std::pair<QSizeF, bool> pans[]
        = {{QSizeF(0.5, 0), false}, {QSizeF(0.25, 0.5), false}, {QSizeF(-3.5, 0.25), true}};
    for (const auto &[by, animated] : pans) {
        SCOPED_TRACE(QStringLiteral("by %1, %2%3")
                         .arg(by.width())
                         .arg(by.height())
                         .arg(animated ? QStringLiteral(", animated") : QString())
                         .toStdString());
        c().applyPan(c().panOffset() + by, animated);
        canvas->refresh();
        if (animated) {
            QVariantAnimation *animation = c().panAnimation();
            for (const int at : {animation->duration() / 3, animation->duration() / 2}) {
                animation->setCurrentTime(at);
                const QSizeF step = c().displayedPanOffset();
                ASSERT_NE(step.width(), std::floor(step.width()));
                canvas->grab();
                EXPECT_FALSE(canvas->layer().isRenewing()) << "at " << at << " ms";
            }
            finishAnimations();
            ASSERT_EQ(c().displayedPanOffset(), c().panOffset());
        }
        const QImage moved = canvas->grab().toImage();
        EXPECT_TRUE(canvas->layer().isRenewing());
        int turns = 0;
        const QImage drawn = settle(*canvas, &turns);
        EXPECT_NE(moved, drawn) << "the kept picture stands in, moved to the nearest pixel";
        EXPECT_LE(turns, needed + 1);

        const auto fresh = freshCanvas();
        const QImage anew = settle(*fresh);
        ASSERT_EQ(fresh->controller().displayedPanOffset(), c().displayedPanOffset());
        ASSERT_EQ(anew.size(), drawn.size());
        const int most = largestChannelDifference(drawn, anew);
        EXPECT_LE(most, 1);
        EXPECT_NE(drawn, before);
    }
}

TEST_F(CanvasViewTest, FarZoomedOutCardsChangedWhileTheFirstPictureIsDrawnShowAsAFreshCanvas)
{
    // Many cards selected one after another while the first picture is under way: each is
    // drawn again once it is whole, with the curves of every edge that reaches it, also those
    // of edges to far siblings whose boxes cover the card while their curves pass it by.
    make(mapaDeRamos(20, 30));
    wholeMapInView();
    const qsizetype edges = canvas->currentFrame().edges.size();
    const qsizetype needed
        = CanvasLayerCache::paintsFor(edges + canvas->currentFrame().nodes.size(), edges);
    ASSERT_GT(needed, 3);
    // Leaves, branches and the root, near and far from one another.
    const QList<int> picked{0, 100, 130, 131, 160, 250, 251, 400, 101, 620, 300, 445};
    QImage shown;
    for (qsizetype turn = 0; turn < 2 * needed + picked.size() + 3; ++turn) {
        if (turn < picked.size()) {
            s->select(idDeTeste(picked.at(turn)));
            canvas->refresh();
        }
        shown = canvas->grab().toImage();
    }
    ASSERT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({picked.last()}));
    ASSERT_EQ(c().displayedPanOffset(), QSizeF(60, 60));
    // The largest difference of a channel from what a new canvas draws.
    const auto fromFresh = [&](const QImage &shown) {
        const auto fresh = freshCanvas();
        QImage anew;
        for (qsizetype turn = 0; turn < 2 * needed + 3; ++turn)
            anew = fresh->grab().toImage();
        EXPECT_EQ(fresh->controller().displayedPanOffset(), c().displayedPanOffset());
        EXPECT_EQ(anew.size(), shown.size());
        return largestChannelDifference(shown, anew);
    };
    EXPECT_LE(fromFresh(shown), 1);

    // The cards moved, then a click: the parts it changes look through the cards and edges
    // where they are now.
    s->reorderAmongSiblings(idDeTeste(100), 29);
    canvas->refresh();
    canvas->grab();
    s->select(idDeTeste(105));
    canvas->refresh();
    ASSERT_EQ(c().displayedPanOffset(), QSizeF(60, 60));
    EXPECT_LE(fromFresh(canvas->grab().toImage()), 1);
}

TEST_F(CanvasViewTest, FarZoomedOutClicksShowAsAFreshCanvas)
{
    // A click before the first picture has begun: the root, a card of its own while selected,
    // is drawn with the others once the selection leaves it, though the picture is begun with
    // the drawing of the frame before the click. Then the canvas compares with the frame it
    // drew only the cards a new frame says changed since the controller's last one; there,
    // another frame made in between has already taken the click.
    make(mapaDeRamos(4, 6));
    wholeMapInView();
    const auto settle = [](VuvudiriziCanvasView &view) {
        QImage shown;
        for (int turn = 0; turn < 8; ++turn)
            shown = view.grab().toImage();
        return shown;
    };
    ASSERT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({0}));
    enum class Click { beforeTheFirstPicture, oneFrame, frameMadeInBetween };
    const std::pair<Click, int> clicks[] = {{Click::beforeTheFirstPicture, 100},
                                            {Click::oneFrame, 110},
                                            {Click::frameMadeInBetween, 103}};
    for (const auto &[click, next] : clicks) {
        SCOPED_TRACE(int(click));
        s->select(idDeTeste(next));
        if (click == Click::frameMadeInBetween)
            c().frame();
        canvas->refresh();
        ASSERT_EQ(c().displayedPanOffset(), QSizeF(60, 60));
        const QImage shown = settle(*canvas);

        const auto fresh = freshCanvas();
        const QImage anew = settle(*fresh);
        ASSERT_EQ(anew.size(), shown.size());
        const int most = largestChannelDifference(shown, anew);
        EXPECT_LE(most, 1);
    }
}

TEST_F(CanvasViewTest, FarZoomedOutASimplifiedCardDragsItsNode)
{
    s->select(idDeTeste(0));
    s->viewport().setZoom(0.3);
    canvas->refresh();
    ASSERT_FALSE(canvas->nodeView(idDeTeste(3)));
    const QPoint start = expectedCard(3).center().toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 3; ++step) {
        QTest::mouseMove(canvas, start + QPoint(10 * step, 0));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(c().freeDrag());
    EXPECT_EQ(c().freeDrag()->nodeID, idDeTeste(3));
    EXPECT_NEAR(c().freeDrag()->delta.width(), 30 / 0.3, 1e-6);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({3}));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + QPoint(30, 0));
    EXPECT_FALSE(c().freeDrag());
    EXPECT_NEAR(s->node(idDeTeste(3))->offsetX.value_or(0), 100, 1e-6);
}

TEST_F(CanvasViewTest, FarZoomedOutFocusModeStillFadesTheSimplifiedCards)
{
    // How far the pixels of a card stand out from the bare canvas.
    const auto contrast = [this](int n) {
        const QImage image = canvas->grab().toImage();
        const QRect card = expectedCard(n).toAlignedRect();
        const QColor bare = canvas->currentFrame().theme.canvasBackgroundColor();
        qint64 sum = 0;
        for (int y = card.top(); y <= card.bottom(); ++y)
            for (int x = card.left(); x <= card.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                sum += std::abs(c.red() - bare.red()) + std::abs(c.green() - bare.green())
                       + std::abs(c.blue() - bare.blue());
            }
        return double(sum);
    };
    s->select(idDeTeste(11));
    s->viewport().setZoom(0.3);
    canvas->refresh();
    ASSERT_FALSE(canvas->nodeView(idDeTeste(2)));
    const QRect before = expectedCard(2).toAlignedRect();
    const double sharp = contrast(2);
    ASSERT_GT(sharp, 0);
    s->toggleFocusMode();
    canvas->refresh();
    QCoreApplication::processEvents();
    ASSERT_EQ(expectedCard(2).toAlignedRect().size(), before.size());
    const double faded = contrast(2);
    EXPECT_GT(faded, 0) << "the faded card is still drawn";
    EXPECT_LT(faded, sharp * 0.6);
}

TEST_F(CanvasViewTest, APinchZoomsAboutWhereItBegan)
{
    const auto gesture = [this](Qt::NativeGestureType type, double value, const QPointF &at) {
        QNativeGestureEvent e(type,
                              QPointingDevice::primaryPointingDevice(),
                              2,
                              at,
                              at,
                              canvas->mapToGlobal(at),
                              value,
                              QPointF(),
                              1);
        QCoreApplication::sendEvent(canvas, &e);
    };
    const QSizeF pan = c().panOffset();
    gesture(Qt::BeginNativeGesture, 0, QPointF(100, 100));
    gesture(Qt::ZoomNativeGesture, 0.005, QPointF(100, 100));
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 1.0);
    gesture(Qt::ZoomNativeGesture, 0.245, QPointF(100, 100));
    gesture(Qt::ZoomNativeGesture, 0.25, QPointF(300, 300));
    EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 1.5);
    EXPECT_NEAR(c().panOffset().width(), 100 - (100 - pan.width()) * 1.5, 1e-9);
    gesture(Qt::EndNativeGesture, 0, QPointF(300, 300));
    EXPECT_EQ(c().magnificationBaseZoom(), std::nullopt);
}

// Pictures for looking at, when QUENVAR_CANVAS_PICTURES is set: a small map with one node
// selected, focus mode off and on, and a node dragged among its siblings.
TEST_F(CanvasViewTest, Pictures)
{
    if (!qEnvironmentVariableIsSet("QUENVAR_CANVAS_PICTURES"))
        GTEST_SKIP() << "set QUENVAR_CANVAS_PICTURES to save the pictures";
    const QString folder = QStringLiteral(QUENVAR_SCREENS_DIR);
    QDir().mkpath(folder);
    s->setMarcadorPorNo({{idDeTeste(3), 2}});
    s->setDetalhePorNo({{idDeTeste(2), QStringLiteral("#work · Mar 3")}});
    s->select(idDeTeste(1));
    canvas->refresh();
    QVariantAnimation *pan = c().panAnimation();
    pan->setCurrentTime(pan->duration());
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas->grab().save(folder + QStringLiteral("/mindmap-canvas.png")));

    // Focused on A1: B, C and C1 fade.
    s->select(idDeTeste(11));
    s->setFocusMode(true);
    canvas->refresh();
    finishAnimations(); // the pan and the dimming
    EXPECT_TRUE(canvas->grab().save(folder + QStringLiteral("/mindmap-canvas-focus.png")));
    s->setFocusMode(false);
    s->select(idDeTeste(1));
    canvas->refresh();

    const QRectF c3 = cardOnCanvas(3);
    const QPointF below(c3.center().x(), c3.bottom() + 12);
    const QPointF a = cardOnCanvas(1).center();
    c().beginOrUpdateFreeDrag(
        idDeTeste(1), QSizeF(below.x() - a.x(), below.y() - a.y() + 20), below, c().layout());
    canvas->refresh();
    finishAnimations();
    ASSERT_TRUE(c().reorderTarget());
    EXPECT_TRUE(canvas->grab().save(folder + QStringLiteral("/mindmap-canvas-reorder.png")));
}

} // namespace
