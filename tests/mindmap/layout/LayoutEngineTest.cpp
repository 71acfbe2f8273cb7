#include "mindmap/layout/LayoutEngine.h"

#include <cmath>

#include <gtest/gtest.h>

#include "mindmap/layout/MedidorFixo.h"

namespace {

const MedidorFixo kMedidorFixo;

VuvudiriziNode noDoLayout(const QString &title, const QList<VuvudiriziNode> &children = {})
{
    VuvudiriziNode n = VuvudiriziNode::root(title);
    n.children = children;
    return n;
}

LayoutResult disposto(const VuvudiriziNode &root,
                      LayoutPlacementPolicy policy = LayoutPlacementPolicy::expandedOnly,
                      bool tasks = false,
                      VuvudiriziNoteInclusion notes = VuvudiriziNoteInclusion::none,
                      const std::optional<LayoutEngine::LiveTitleOverride> &live = std::nullopt)
{
    return LayoutEngine(kMedidorFixo).layout(root, live, notes, policy, tasks);
}

const LayoutNode &noComId(const LayoutResult &r, const QUuid &id)
{
    for (const LayoutNode &n : r.nodes) {
        if (n.id == id)
            return n;
    }
    static const LayoutNode nenhum;
    ADD_FAILURE() << "node not laid out";
    return nenhum;
}

NodeNote notaDoLayout(NodeNoteVisibility visibility = NodeNoteVisibility::shown)
{
    return NodeNote{visibility, QStringLiteral("note"), {}};
}

} // namespace

TEST(LayoutEngineTest, ARootAloneSitsAtTheMarginWithRoomAroundIt)
{
    const LayoutResult r = disposto(noDoLayout(QStringLiteral("Hello")));
    ASSERT_EQ(r.nodes.size(), 1);
    EXPECT_TRUE(r.edges.isEmpty());
    EXPECT_EQ(r.nodes[0].frame, QRectF(48, 48, 100, 41));
    EXPECT_EQ(r.contentSize, QSizeF(100 + 152, 41 + 152));
    EXPECT_EQ(r.nodes[0].depth, 0);
}

TEST(LayoutEngineTest, TitlesAreMeasuredWithPlaceholdersLineLimitsAndWidthBounds)
{
    struct Caso
    {
        QString title;
        bool isRoot;
        QSizeF size;
    };
    const Caso cases[] = {
        {QStringLiteral("  "), true, {90 + 10 + 32, 17 + 24}},
        {QString(), false, {80 + 10 + 32, 17 + 20}},
        {QStringLiteral("Hi"), false, {68 + 32, 17 + 20}},
        {QStringLiteral("a\nb"), false, {68 + 32, 34 + 20}},
        {QStringLiteral("a\r\nb\rc\nd\ne"), false, {68 + 32, 51 + 20}},
        {QString(45, u'w'), false, {388 + 32, 34 + 20}},
        {QStringLiteral("x        "), false, {90 + 10 + 32, 17 + 20}},
        {QStringLiteral("a\tb") + QString(10, u'c'), false, {130 + 10 + 32, 17 + 20}},
    };
    for (const Caso &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const VuvudiriziNode child = noDoLayout(c.title);
        const VuvudiriziNode root = c.isRoot ? child : noDoLayout(QStringLiteral("r"), {child});
        const LayoutResult r = disposto(root);
        const LayoutNode &n = noComId(r, child.id);
        EXPECT_EQ(n.frame.size(), c.size);
        EXPECT_EQ(n.title, c.title);
    }
}

TEST(LayoutEngineTest, TaskCheckboxesMediaAndEditingWidenNodesByFixedRoom)
{
    VuvudiriziNode child = noDoLayout(QStringLiteral("child"));
    const VuvudiriziNode root = noDoLayout(QStringLiteral("root"), {child});
    const LayoutResult plain = disposto(root);
    const LayoutResult tasks = disposto(root, LayoutPlacementPolicy::expandedOnly, true);
    EXPECT_EQ(tasks.nodes[0].frame.width(), plain.nodes[0].frame.width() + 26);
    EXPECT_EQ(tasks.nodes[1].frame.width(), plain.nodes[1].frame.width() + 24);

    VuvudiriziNode withMedia = root;
    withMedia.media.emoji = QStringLiteral("🙂");
    withMedia.children[0].media.sticker = QStringLiteral("star.fill");
    const LayoutResult media = disposto(withMedia, LayoutPlacementPolicy::expandedOnly, true);
    EXPECT_EQ(media.nodes[0].frame.width(), plain.nodes[0].frame.width() + 26 + 28);
    EXPECT_EQ(media.nodes[1].frame.width(), 150);

    const LayoutEngine::LiveTitleOverride live{child.id, QStringLiteral("child")};
    const LayoutResult editing = disposto(
        root, LayoutPlacementPolicy::expandedOnly, false, VuvudiriziNoteInclusion::none, live);
    EXPECT_EQ(editing.nodes[1].frame.width(), plain.nodes[1].frame.width() + 16);
    const LayoutResult typed
        = disposto(root,
                   LayoutPlacementPolicy::expandedOnly,
                   false,
                   VuvudiriziNoteInclusion::none,
                   LayoutEngine::LiveTitleOverride{child.id, QString(60, u'w')});
    EXPECT_EQ(typed.nodes[1].frame.size(), QSizeF(16 + 610 + 32, 37));
    EXPECT_EQ(typed.nodes[1].title, QStringLiteral("child"));
    EXPECT_EQ(disposto(root,
                       LayoutPlacementPolicy::expandedOnly,
                       false,
                       VuvudiriziNoteInclusion::none,
                       LayoutEngine::LiveTitleOverride{QUuid::createUuid(), QStringLiteral("x")}),
              plain);
}

TEST(LayoutEngineTest, ADiamondIsWiderAndTallerAndItsNoteBoxFollowsTheWiderShape)
{
    VuvudiriziNode root = noDoLayout(QString(24, u'w'));
    root.note = notaDoLayout();
    const auto all = VuvudiriziNoteInclusion::all;
    const LayoutNode plain
        = disposto(root, LayoutPlacementPolicy::expandedOnly, false, all).nodes[0];
    root.style.shape = NodeShape::diamond;
    const LayoutNode diamond
        = disposto(root, LayoutPlacementPolicy::expandedOnly, false, all).nodes[0];

    EXPECT_EQ(plain.frame.size(), QSizeF(282, 41));
    EXPECT_NEAR(diamond.frame.width(), 282 * 1.15, 1);
    EXPECT_NEAR(diamond.frame.height(), 41 * 1.2, 1);
    ASSERT_TRUE(plain.noteFrame && diamond.noteFrame);
    EXPECT_EQ(plain.noteFrame->width(), 300);
    EXPECT_EQ(diamond.noteFrame->width(), std::ceil(48 + 282 * 1.15) - 48);
    EXPECT_EQ(diamond.noteFrame->top(), diamond.frame.bottom() + 8);
}

TEST(LayoutEngineTest, NotesAreLaidOutByInclusionAndVisibilityWithinTheirWidthBounds)
{
    VuvudiriziNode shown = noDoLayout(QStringLiteral("shown"));
    shown.note = notaDoLayout();
    VuvudiriziNode hidden = noDoLayout(QStringLiteral("hidden"));
    hidden.note = notaDoLayout(NodeNoteVisibility::hidden);
    VuvudiriziNode blank = noDoLayout(QStringLiteral("blank"));
    blank.note = NodeNote{NodeNoteVisibility::shown, QStringLiteral(" \n"), {}};
    VuvudiriziNode wide = noDoLayout(QString(45, u'w'));
    wide.note = notaDoLayout();
    wide.media.emoji = QStringLiteral("🙂");
    const VuvudiriziNode root = noDoLayout(QStringLiteral("r"), {shown, hidden, blank, wide});

    const LayoutResult visible = disposto(
        root, LayoutPlacementPolicy::expandedOnly, false, VuvudiriziNoteInclusion::visible);
    EXPECT_TRUE(noComId(visible, shown.id).noteFrame);
    EXPECT_EQ(noComId(visible, shown.id).note, shown.note);
    EXPECT_FALSE(noComId(visible, hidden.id).noteFrame);
    EXPECT_TRUE(noComId(visible, hidden.id).hasNote);
    EXPECT_FALSE(noComId(visible, blank.id).hasNote);
    EXPECT_EQ(noComId(visible, wide.id).noteFrame->width(), 420);

    const LayoutResult all
        = disposto(root, LayoutPlacementPolicy::expandedOnly, false, VuvudiriziNoteInclusion::all);
    EXPECT_TRUE(noComId(all, hidden.id).noteFrame);
    const LayoutResult none = disposto(root);
    EXPECT_FALSE(noComId(none, shown.id).noteFrame);
    EXPECT_FALSE(noComId(none, shown.id).note);
    EXPECT_TRUE(noComId(none, shown.id).hasNote);

    // A node and its note box together are centred on the same line as its children.
    VuvudiriziNode parent = shown;
    parent.children = {noDoLayout(QStringLiteral("only"))};
    const LayoutResult centred = disposto(noDoLayout(QStringLiteral("r"), {parent}),
                                          LayoutPlacementPolicy::expandedOnly,
                                          false,
                                          VuvudiriziNoteInclusion::all);
    const LayoutNode &p = noComId(centred, parent.id);
    const LayoutNode &only = noComId(centred, parent.children[0].id);
    EXPECT_NEAR((p.frame.top() + p.noteFrame->bottom()) / 2, only.frame.center().y(), 1);
}

TEST(LayoutEngineTest, ACollapsedNodeHidesItsSubtreeAndKeepsOnlyItsHorizontalOffset)
{
    VuvudiriziNode collapsed = noDoLayout(QStringLiteral("collapsed"),
                                          {noDoLayout(QStringLiteral("a")),
                                           noDoLayout(QStringLiteral("b")),
                                           noDoLayout(QStringLiteral("c"))});
    collapsed.isExpanded = false;
    const VuvudiriziNode sibling = noDoLayout(QStringLiteral("sibling"));
    VuvudiriziNode root = noDoLayout(QStringLiteral("root"), {collapsed, sibling});
    const LayoutResult still = disposto(root);
    const LayoutResult stillAll = disposto(root, LayoutPlacementPolicy::allDescendants);

    root.children[0].offsetX = 30;
    root.children[0].offsetY = 40;
    const LayoutResult moved = disposto(root);
    ASSERT_EQ(moved.nodes.size(), 3);
    EXPECT_EQ(moved.edges.size(), 2);
    const LayoutNode &c = noComId(moved, collapsed.id);
    EXPECT_TRUE(c.hasChildren);
    EXPECT_EQ(c.childCount, 3);
    EXPECT_FALSE(c.isExpanded);
    EXPECT_TRUE(c.hasManualPosition);
    EXPECT_EQ(c.frame, noComId(still, collapsed.id).frame.translated(30, 0));

    const LayoutResult movedAll = disposto(root, LayoutPlacementPolicy::allDescendants);
    EXPECT_EQ(movedAll.nodes.size(), 6);
    EXPECT_EQ(movedAll.edges.size(), 5);
    EXPECT_EQ(noComId(movedAll, collapsed.id).frame,
              noComId(stillAll, collapsed.id).frame.translated(30, 40));
    // The children stay where the unmoved layout put them.
    EXPECT_EQ(noComId(movedAll, collapsed.children[1].id).frame,
              noComId(stillAll, collapsed.children[1].id).frame);
}

TEST(LayoutEngineTest, NodesAndEdgesComeInPreOrderWithEachEdgeAfterItsChildsSubtree)
{
    const VuvudiriziNode grandchild = noDoLayout(QStringLiteral("gc"));
    VuvudiriziNode a = noDoLayout(QStringLiteral("a"), {grandchild});
    a.style.branchHex = QStringLiteral("#123456");
    const VuvudiriziNode b = noDoLayout(QStringLiteral("b"));
    VuvudiriziNode root = noDoLayout(QStringLiteral("root"), {a, b});
    root.style.branchHex = QStringLiteral(" #FF0000");
    const LayoutResult r = disposto(root);

    QList<QUuid> order;
    for (const LayoutNode &n : r.nodes)
        order.append(n.id);
    EXPECT_EQ(order, (QList<QUuid>{root.id, a.id, grandchild.id, b.id}));
    ASSERT_EQ(r.edges.size(), 3);
    EXPECT_EQ(r.edges[0].toID, grandchild.id);
    EXPECT_EQ(r.edges[0].colorHex, QStringLiteral("#123456"));
    EXPECT_EQ(r.edges[1].toID, a.id);
    EXPECT_EQ(r.edges[1].colorHex, QStringLiteral(" #FF0000"));
    EXPECT_EQ(r.edges[2].toID, b.id);
    EXPECT_EQ(r.edges[1].id(),
              VuvudiriziNode::idText(root.id) + u'-' + VuvudiriziNode::idText(a.id));

    const LayoutNode &rootNode = r.nodes[0];
    const LayoutNode &aNode = r.nodes[1];
    EXPECT_EQ(r.edges[1].from, QPointF(rootNode.frame.right(), rootNode.frame.center().y()));
    EXPECT_EQ(r.edges[1].to, QPointF(aNode.frame.left(), aNode.frame.center().y()));
    EXPECT_EQ(aNode.frame.left(), rootNode.frame.right() + 80);
    EXPECT_EQ(r.nodes[3].frame.top() - aNode.frame.bottom(), 16);
    EXPECT_EQ(rootNode.frame.center().y(), (aNode.frame.top() + r.nodes[3].frame.bottom()) / 2);
    EXPECT_EQ(r.contentSize.width(), 48 + r.nodes[2].frame.right() + 56);
}

TEST(LayoutEngineTest, ANodeMovedPastTheMarginShiftsTheDrawingOntoWholePoints)
{
    VuvudiriziNode up = noDoLayout(QStringLiteral("up"));
    up.offsetY = -500.25;
    VuvudiriziNode left = noDoLayout(QStringLiteral("left"));
    left.offsetX = -900;
    const VuvudiriziNode root
        = noDoLayout(QStringLiteral("root"), {noDoLayout(QStringLiteral("a")), up, left});
    const LayoutResult r = disposto(root);
    EXPECT_EQ(noComId(r, up.id).frame.top(), 48);
    EXPECT_EQ(noComId(r, left.id).frame.left(), 48);
    for (const LayoutNode &n : r.nodes) {
        EXPECT_GE(n.frame.top(), 48);
        EXPECT_GE(n.frame.left(), 48);
        EXPECT_EQ(n.frame.top(), std::floor(n.frame.top()));
    }
    for (const LayoutEdge &e : r.edges) {
        for (const double v : {e.from.x(), e.from.y(), e.to.x(), e.to.y()})
            EXPECT_EQ(v, std::round(v));
    }
}

TEST(LayoutEngineTest, ATreeDeeperThanAFileCanHoldIsLaidOutOnlyAsDeepAsOne)
{
    VuvudiriziNode chain = noDoLayout(QStringLiteral("n"));
    for (int i = 0; i < 3000; ++i)
        chain = noDoLayout(QStringLiteral("n"), {chain});
    const LayoutResult r = disposto(chain, LayoutPlacementPolicy::allDescendants);
    EXPECT_EQ(r.nodes.size(), VuvudiriziNode::maxReadableDepth + 1);
    EXPECT_EQ(r.nodes.last().depth, VuvudiriziNode::maxReadableDepth);
}

TEST(LayoutEngineTest, ThePlatformMeasurerGivesTheRootALargerBolderFont)
{
    const TextFont rootFont = LayoutEngine::font(NodeStyle{}, true);
    const TextFont nodeFont = LayoutEngine::font(NodeStyle{}, false);
    EXPECT_GT(rootFont.toQFont().pixelSize(), nodeFont.toQFont().pixelSize());
    EXPECT_GT(rootFont.toQFont().weight(), nodeFont.toQFont().weight());

    const MedidorDeTexto &real = MedidorDeTexto::platform();
    EXPECT_GT(real.lineHeight(rootFont), real.lineHeight(nodeFont));
    EXPECT_GT(real.lineWidth(QStringLiteral("Main Idea"), rootFont),
              real.lineWidth(QStringLiteral("Main Idea"), nodeFont));
    EXPECT_GT(real.wrappedHeight(QStringLiteral("one\ntwo"), 300, nodeFont),
              real.lineHeight(nodeFont) * 1.5);

    const VuvudiriziNode child = noDoLayout(QStringLiteral("Main Idea"));
    const LayoutResult r = LayoutEngine().layout(noDoLayout(QStringLiteral("Main Idea"), {child}),
                                                 std::nullopt,
                                                 VuvudiriziNoteInclusion::none,
                                                 LayoutPlacementPolicy::expandedOnly,
                                                 false);
    EXPECT_GT(r.nodes[0].frame.height(), r.nodes[1].frame.height());

    NodeStyle boldItalic;
    boldItalic.isBold = true;
    boldItalic.isItalic = true;
    boldItalic.fontSize = 20;
    const QFont f = LayoutEngine::font(boldItalic, false).toQFont();
    EXPECT_TRUE(f.italic());
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_GT(f.weight(), QFont::DemiBold);
}
