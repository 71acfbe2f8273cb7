#include "mindmap/views/VuvudiriziNodeView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

#include "mindmap/views/NodeFurniture.h"
#include "mindmap/views/NodeTitleField.h"

namespace {

const QUuid kId = QUuid::fromString(QStringLiteral("6f1d2c0e-9a8b-4c7d-8e6f-5a4b3c2d1e0f"));

NodeViewInputs inputsFor(const QString &title = QStringLiteral("Plan the launch"))
{
    NodeViewInputs in;
    in.layoutNode.id = kId;
    in.layoutNode.title = title;
    in.layoutNode.frame = QRectF(0, 0, 180, 44);
    return in;
}

// Stands in for the canvas: every call counted by name.
class CountingPort final : public NodeViewPort
{
public:
    QStringList calls;
    // The view whose draft the canvas keeps, as the store keeps the edited one.
    const VuvudiriziNodeView *view = nullptr;

    void select(const QUuid &) override { calls << "select"; }
    void beginEdit(const QUuid &) override { calls << "beginEdit"; }
    void cancelEdit() override { calls << "cancelEdit"; }
    void changeDraft(const QString &t) override { calls << QStringLiteral("draft:") + t; }
    void applyLiveTitle(const QUuid &, const QString &t) override
    {
        calls << QStringLiteral("live:") + t;
    }
    QString currentDraft() const override { return view ? view->draft() : QString(); }
    void toggleExpand(const QUuid &) override { calls << "toggleExpand"; }
    void addChild(const QUuid &) override { calls << "addChild"; }
    void remove(const QUuid &) override { calls << "delete"; }
    void removeSingle(const QUuid &) override { calls << "deleteSingle"; }
    void removeEmptyWhileEditing() override { calls << "deleteEmpty"; }
    void freeDragChanged(const QUuid &, const QSizeF &t, const QPointF &) override
    {
        calls << QStringLiteral("drag:%1,%2").arg(t.width()).arg(t.height());
    }
    void freeDragEnded(const QUuid &, const QSizeF &, const QPointF &) override
    {
        calls << "dragEnded";
    }
    void resetPosition(const QUuid &) override { calls << "resetPosition"; }
    void openNote(const QUuid &) override { calls << "openNote"; }
    void toggleTaskDone(const QUuid &) override { calls << "toggleTaskDone"; }
    void setFocusToken(const std::optional<QUuid> &id) override
    {
        calls << QStringLiteral("focus:") + (id ? id->toString() : QStringLiteral("none"));
    }
};

// A node view in a shown window, every call to its port counted by name.
class NodeViewTest : public ::testing::Test
{
protected:
    VuvudiriziNodeView *make(const NodeViewInputs &in)
    {
        view = new VuvudiriziNodeView(in, port, &window);
        port.view = view;
        window.resize(500, 300);
        view->move(20, 20);
        window.show();
        QCoreApplication::processEvents();
        return view;
    }

    QPoint onCard() const { return view->cardRect().center().toPoint(); }

    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type,
                      QPointF(at),
                      view->mapToGlobal(QPointF(at)),
                      Qt::LeftButton,
                      buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(view, &e);
    }

    CountingPort port;
    QStringList &calls = port.calls;
    QWidget window;
    VuvudiriziNodeView *view = nullptr;
};

int countPixels(const QImage &image, const std::function<bool(const QColor &)> &test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y));
    }
    return n;
}

} // namespace

TEST_F(NodeViewTest, CollapsedNodeOffersToExpandItsChildren)
{
    NodeViewInputs in = inputsFor();
    in.layoutNode.hasChildren = true;
    in.layoutNode.isExpanded = false;
    in.layoutNode.childCount = 12;
    make(in);
    EXPECT_FALSE(view->foldCondition());
    view->updateChromeHover(true);
    NodeFoldControl *fold = view->findChild<NodeFoldControl *>();
    ASSERT_TRUE(fold);
    EXPECT_TRUE(fold->isVisibleTo(view));
    EXPECT_EQ(fold->accessibleName(), QStringLiteral("Expand 12 child nodes"));
    EXPECT_EQ(fold->toolTip(), QStringLiteral("Expand branch"));
    EXPECT_GE(fold->documentSize().width(), 36);
    EXPECT_GE(fold->width(), 36);
    // Just outside the card's trailing edge.
    EXPECT_GE(fold->mapTo(view, QPoint(0, 0)).x(), int(view->cardRect().right()));

    in.layoutNode.isExpanded = true;
    view->setInputs(in);
    EXPECT_EQ(fold->accessibleName(), QStringLiteral("Collapse child nodes"));
    // The down chevron alone: 14 wide, padded 12 on either side.
    EXPECT_GE(fold->documentSize().width(), 32);
    EXPECT_DOUBLE_EQ(fold->documentSize().width(), 38);

    QTest::mouseClick(fold, Qt::LeftButton);
    QTest::mouseClick(view->findChild<NodeAddChildWell *>(), Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{"toggleExpand", "addChild"}));

    // While the title is edited neither the fold control nor the well is offered.
    in.isEditing = true;
    view->setInputs(in);
    EXPECT_FALSE(view->foldCondition());
    EXPECT_FALSE(view->wellCondition());
}

TEST_F(NodeViewTest, ControlsCarryTheNodesIdentifiers)
{
    NodeViewInputs in = inputsFor();
    in.showTaskCompleteness = true;
    in.taskStatus = NodeTaskStatus::partial;
    in.showNoteAction = true;
    in.showNoteIndicator = true;
    in.hasNote = true;
    make(in);
    const QString upper = QStringLiteral("6F1D2C0E-9A8B-4C7D-8E6F-5A4B3C2D1E0F");
    auto *checkbox = view->findChild<QWidget *>(QStringLiteral("nodeTaskCheckbox-") + upper);
    ASSERT_TRUE(checkbox);
    EXPECT_EQ(checkbox->accessibleName(), QStringLiteral("Mark all done"));
    EXPECT_EQ(checkbox->toolTip(), QStringLiteral("Mark all done"));
    auto *pill = view->findChild<NodeNotePill *>(QStringLiteral("nodeNotePill-") + upper);
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->accessibleName(), QStringLiteral("Edit note for Plan the launch"));
    EXPECT_EQ(pill->focusPolicy(), Qt::NoFocus);
    auto *indicator = view->findChild<QWidget *>(QStringLiteral("nodeNoteIndicator-") + upper);
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->isVisibleTo(view));
    EXPECT_TRUE(indicator->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(indicator->accessibleName(), QStringLiteral("Note present for Plan the launch"));

    QTest::mouseClick(checkbox, Qt::LeftButton);
    view->updateChromeHover(true);
    ASSERT_TRUE(pill->isVisibleTo(view));
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{"toggleTaskDone", "openNote"}));
}

TEST_F(NodeViewTest, ExportingDrawsStateButNoHoverFurniture)
{
    NodeViewInputs in = inputsFor();
    in.isExporting = true;
    in.layoutNode.hasChildren = true;
    in.showNoteAction = true;
    in.showNoteIndicator = true;
    in.detalhe = QStringLiteral("due tomorrow");
    in.marcador = 2;
    in.isPendingDelete = true;
    in.pendingDeleteDescendants = 3;
    make(in);
    view->updateChromeHover(true);
    EXPECT_FALSE(view->foldCondition());
    EXPECT_FALSE(view->wellCondition());
    EXPECT_FALSE(view->pillCondition());
    EXPECT_FALSE(view->showsNoteIndicator());
    EXPECT_FALSE(view->showsDetailLine());
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (qobject_cast<NodeTaskCheckbox *>(w))
            continue;
        EXPECT_FALSE(w->isVisibleTo(view)) << w->metaObject()->className();
    }
    // The badge (orange) and the ring and notice (red) are still drawn.
    const QImage picture = view->grab().toImage();
    EXPECT_GT(countPixels(picture,
                          [](const QColor &c) {
                              return c.red() > 230 && c.green() > 120 && c.green() < 170
                                     && c.blue() < 40;
                          }),
              40);
    EXPECT_GT(countPixels(
                  picture,
                  [](const QColor &c) { return c.red() > 230 && c.green() < 80 && c.blue() < 80; }),
              200);

    // A notice wider than the card still lies inside the view.
    EXPECT_GT(view->cardOrigin().x(), 20);
    EXPECT_GE(view->width(), int(view->cardRect().width()) + 2 * 20);

    in.isExporting = false;
    view->setInputs(in);
    EXPECT_TRUE(view->showsDetailLine());
    in.detalhe = QString();
    view->setInputs(in);
    EXPECT_FALSE(view->showsDetailLine());
}

TEST_F(NodeViewTest, HoverOutlivesShortExcursionsOnly)
{
    NodeViewInputs in = inputsFor();
    in.showNoteAction = true;
    make(in);
    auto *pill = view->findChild<NodeNotePill *>();

    // Onto the card, then from the card onto the pill below it.
    mouse(QEvent::MouseMove, onCard(), Qt::NoButton);
    EXPECT_TRUE(view->isHovered());
    ASSERT_TRUE(view->pillCondition());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(pill, &enter);
    EXPECT_TRUE(view->isHovered());
    EXPECT_FALSE(view->hoverClearTimer()->isActive());

    // Off the pill and back onto the card before the clear runs.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pill, &leave);
    EXPECT_TRUE(view->hoverClearTimer()->isActive());
    EXPECT_EQ(view->hoverClearTimer()->interval(), 140);
    EXPECT_TRUE(view->hoverClearTimer()->isSingleShot());
    mouse(QEvent::MouseMove, onCard(), Qt::NoButton);
    EXPECT_FALSE(view->hoverClearTimer()->isActive());
    EXPECT_TRUE(view->isHovered());

    // Away for longer: the clear runs and the furniture goes.
    QCoreApplication::sendEvent(view, &leave);
    ASSERT_TRUE(view->hoverClearTimer()->isActive());
    view->hoverClearTimer()->stop();
    QMetaObject::invokeMethod(view->hoverClearTimer(), "timeout");
    EXPECT_FALSE(view->isHovered());
    EXPECT_FALSE(view->pillCondition());
    EXPECT_FALSE(pill->isShown());
}

TEST_F(NodeViewTest, ClicksAndDragsOnTheCard)
{
    make(inputsFor());
    const QPoint at = onCard();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(calls, QStringList{"select"});

    calls.clear();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(2, 0), Qt::LeftButton);
    EXPECT_TRUE(calls.isEmpty()) << "under four points is no drag";
    mouse(QEvent::MouseMove, at + QPoint(10, 5), Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(20, 5), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPoint(20, 5), Qt::NoButton);
    EXPECT_EQ(calls, (QStringList{"select", "drag:10,5", "drag:20,5", "dragEnded"}));

    calls.clear();
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{"select", "beginEdit"}));

    // Outside the card's shape nothing is taken.
    calls.clear();
    mouse(QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NodeViewTest, EditingSeedsTheFieldAndReportsTyping)
{
    NodeViewInputs in = inputsFor();
    make(in);
    in.isEditing = true;
    in.editSeed = QStringLiteral("P");
    view->setInputs(in);
    NodeTitleField *field = view->titleField();
    ASSERT_TRUE(field);
    EXPECT_EQ(view->draft(), QStringLiteral("P"));
    EXPECT_FALSE(view->selectAllOnFocus());
    EXPECT_EQ(view->focusNonce(), 1);
    EXPECT_EQ(calls, QStringList{QStringLiteral("focus:") + kId.toString()});
    QCoreApplication::processEvents();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("P"));
    EXPECT_EQ(field->textCursor().position(), 1);

    calls.clear();
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(calls, (QStringList{"draft:Px", "live:Px"}));
    EXPECT_EQ(view->draft(), QStringLiteral("Px"));
    calls.clear();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(calls, QStringList{"cancelEdit"});

    // A drag made while editing reports nothing.
    calls.clear();
    const QPoint at = onCard();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(30, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPoint(30, 0), Qt::NoButton);
    EXPECT_TRUE(calls.isEmpty());

    // An empty seed counts as none: the stored title, and the select-all request.
    in.isEditing = false;
    view->setInputs(in);
    EXPECT_FALSE(view->titleField());
    in.isEditing = true;
    in.editSeed = QString();
    in.editSelectAll = true;
    view->setInputs(in);
    EXPECT_EQ(view->draft(), QStringLiteral("Plan the launch"));
    EXPECT_TRUE(view->selectAllOnFocus());
    EXPECT_EQ(view->focusNonce(), 2);
}

TEST_F(NodeViewTest, DimmingFadesTheWholeNode)
{
    NodeViewInputs in = inputsFor();
    make(in);
    in.isDimmed = true;
    view->setInputs(in);
    QVariantAnimation *fade = view->dimAnimation();
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->duration(), 180);
    EXPECT_EQ(fade->endValue().toDouble(), 0.38);
    EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::OutCubic);
    fade->setCurrentTime(fade->duration());
    EXPECT_DOUBLE_EQ(view->dimOpacity(), 0.38);
    in.isDimmed = false;
    view->setInputs(in);
    EXPECT_EQ(fade->endValue().toDouble(), 1.0);
}

TEST_F(NodeViewTest, ContextMenuActionsReachTheirCallbacks)
{
    NodeViewInputs in = inputsFor();
    in.layoutNode.hasManualPosition = true;
    in.showNoteAction = true;
    make(in);
    std::unique_ptr<QMenu> menu(view->makeContextMenu(nullptr));
    QStringList shown;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        shown << a->text();
        a->trigger();
    }
    EXPECT_EQ(shown,
              (QStringList{"Edit Title",
                           "Add Note",
                           "Add Child Idea",
                           "Reset Position",
                           "Delete",
                           "Delete Node Only"}));
    EXPECT_EQ(calls,
              (QStringList{
                  "beginEdit", "openNote", "addChild", "resetPosition", "delete", "deleteSingle"}));
}

// A few cards side by side, saved for looking at: plain, selected root with a sticker, a
// checked task, a search match, a pending delete with its badge, a hovered collapsed node.
TEST_F(NodeViewTest, PictureOfAFewCards)
{
    QWidget board;
    board.resize(1100, 330);
    board.setAutoFillBackground(true);
    QList<NodeViewInputs> cards;
    NodeViewInputs root = inputsFor(QStringLiteral("Launch"));
    root.isRoot = true;
    root.isSelected = true;
    root.layoutNode.media.sticker = QStringLiteral("star.fill");
    cards << root;
    NodeViewInputs task = inputsFor(QStringLiteral("Write the announcement"));
    task.showTaskCompleteness = true;
    task.taskStatus = NodeTaskStatus::checked;
    cards << task;
    NodeViewInputs match = inputsFor(QStringLiteral("Search match"));
    match.isSearchMatch = true;
    match.layoutNode.style.shape = NodeShape::capsule;
    match.layoutNode.media.emoji = QStringLiteral("🚀");
    cards << match;
    NodeViewInputs doomed = inputsFor(QStringLiteral("Old plan"));
    doomed.isPendingDelete = true;
    doomed.pendingDeleteDescendants = 3;
    doomed.marcador = 1;
    doomed.detalhe = QStringLiteral("2 tasks");
    cards << doomed;
    NodeViewInputs folded = inputsFor(QStringLiteral("Collapsed"));
    folded.layoutNode.hasChildren = true;
    folded.layoutNode.isExpanded = false;
    folded.layoutNode.childCount = 12;
    folded.showNoteAction = true;
    folded.showNoteIndicator = true;
    folded.layoutNode.style.fillHex = QStringLiteral("#FFD60A");
    cards << folded;
    NodeViewInputs diamond = inputsFor(QStringLiteral("Decide"));
    diamond.layoutNode.style.shape = NodeShape::diamond;
    diamond.layoutNode.frame = QRectF(0, 0, 150, 70);
    cards << diamond;

    QList<VuvudiriziNodeView *> views;
    for (int i = 0; i < cards.size(); ++i) {
        auto *v = new VuvudiriziNodeView(cards.at(i), port, &board);
        v->move(20 + (i % 3) * 360, 20 + (i / 3) * 150);
        views << v;
    }
    // Hovered before it is shown, so the furniture is drawn without its fade.
    views.at(4)->updateChromeHover(true);
    board.show();
    QCoreApplication::processEvents();
    const QImage picture = board.grab().toImage();
    const QString folder = QStringLiteral(QUENVAR_SCREENS_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/mindmap-node-cards.png")));
    // The yellow fill of the custom card is drawn, and the pill under it.
    EXPECT_GT(countPixels(picture,
                          [](const QColor &c) {
                              return c.red() > 240 && c.green() > 200 && c.blue() < 40;
                          }),
              2000);
    EXPECT_TRUE(views.at(4)->findChild<NodeNotePill *>()->isVisibleTo(views.at(4)));
}
