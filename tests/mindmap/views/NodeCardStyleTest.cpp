#include "mindmap/views/NodeCardStyle.h"

#include <cmath>

#include <gtest/gtest.h>

#include "mindmap/model/SystemColors.h"
#include "mindmap/views/GlassCapsule.h"
#include "mindmap/views/NodeChrome.h"
#include "mindmap/views/NodeShapes.h"

namespace {

NodeViewInputs cardInputs(const QString &title = QStringLiteral("Plan"))
{
    NodeViewInputs in;
    in.layoutNode.id = QUuid::fromString(QStringLiteral("6f1d2c0e-9a8b-4c7d-8e6f-5a4b3c2d1e0f"));
    in.layoutNode.title = title;
    in.layoutNode.frame = QRectF(0, 0, 160, 40);
    return in;
}

NodeCardStyle styleOf(const NodeViewInputs &in, bool hovered = false)
{
    return nodeCardStyle(in, hovered, AppTheme::system(), {});
}

QStringList titles(const QList<NodeMenuItem> &items)
{
    QStringList out;
    for (const NodeMenuItem &i : items)
        out << (i.action == NodeMenuItem::Action::divider ? QStringLiteral("—") : i.title);
    return out;
}

} // namespace

TEST(NodeShapesTest, DiamondRunsThroughTheMidpointsOfTheSides)
{
    const QPainterPath diamond = DiamondShape::path(QRectF(0, 0, 100, 40));
    ASSERT_EQ(diamond.elementCount(), 5);
    const QList<QPointF> expected{{50, 0}, {100, 20}, {50, 40}, {0, 20}, {50, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QPointF(diamond.elementAt(i)), expected.at(i)) << i;
}

TEST(NodeShapesTest, RadiiAndGlassSupportFollowTheShape)
{
    EXPECT_EQ(NodeShapes::metrics(NodeShape::roundedRect, false), (NodeShapeMetrics{12, 15, true}));
    EXPECT_EQ(NodeShapes::metrics(NodeShape::roundedRect, true), (NodeShapeMetrics{16, 19, true}));
    EXPECT_EQ(NodeShapes::metrics(NodeShape::capsule, false), (NodeShapeMetrics{999, 1002, true}));
    EXPECT_EQ(NodeShapes::metrics(NodeShape::rectangle, true), (NodeShapeMetrics{4, 7, true}));
    EXPECT_EQ(NodeShapes::metrics(NodeShape::diamond, false), (NodeShapeMetrics{0, 3, false}));
    // A capsule's ends are half circles of the card's height, however wide it is.
    const QPainterPath capsule
        = NodeShapes::cardPath(NodeShape::capsule, false, QRectF(0, 0, 200, 40));
    EXPECT_TRUE(capsule.contains(QPointF(20, 20)));
    EXPECT_FALSE(capsule.contains(QPointF(3, 3)));
    EXPECT_TRUE(capsule.contains(QPointF(100, 1)));
}

TEST(NodeShapesTest, KeptShadowRingsAreThoseOfTheirOwnCard)
{
    struct Case
    {
        NodeShape shape;
        bool isRoot;
        QSizeF size;
        double radius;
        double offsetY;
    };
    // Each differs from the one before it in one thing only, so a kept set given to a card
    // that is not alike shows.
    const Case cases[] = {
        {NodeShape::roundedRect, false, {180, 44}, 10, 3},
        {NodeShape::capsule, false, {180, 44}, 10, 3},
        {NodeShape::capsule, true, {180, 44}, 10, 3},
        {NodeShape::capsule, true, {180, 52}, 10, 3},
        {NodeShape::capsule, true, {120, 52}, 10, 3},
        {NodeShape::capsule, true, {120, 52}, 3, 3},
        {NodeShape::capsule, true, {120, 52}, 3, 1},
        {NodeShape::diamond, true, {120, 52}, 3, 1},
        {NodeShape::roundedRect, false, {180, 44}, 10, 3},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "pass " << pass << " shape " << int(c.shape) << " root " << c.isRoot
                         << " " << c.size.width() << "x" << c.size.height() << " radius "
                         << c.radius << " offset " << c.offsetY);
            const QList<QPainterPath> made
                = NodeShapes::shadowRings(c.shape, c.isRoot, c.size, c.radius, c.offsetY);
            ASSERT_EQ(made.size(), int(std::ceil(c.radius)));
            EXPECT_EQ(NodeShapes::keptShadowRings(c.shape, c.isRoot, c.size, c.radius, c.offsetY),
                      made);
            // The outermost ring reaches past the card by the radius, below by the offset more.
            const QRectF outer = made.first().boundingRect();
            EXPECT_NEAR(outer.bottom(), c.size.height() + c.offsetY + c.radius, 1.0);
            EXPECT_FALSE(made.last().contains(QPointF(c.size.width() / 2, c.size.height() / 2)));
        }
    }
}

TEST(NodeChromeTest, AnUnreadableFillDrawsAsNoFill)
{
    NodeChrome::State plain;
    plain.selectionColor = QColor(0, 122, 255);
    plain.searchHighlight = QColor(255, 204, 0);
    NodeChrome::State malformed = plain;
    malformed.fillHex = QStringLiteral("#12345G");
    EXPECT_EQ(NodeChrome::surfaceFills(malformed), NodeChrome::surfaceFills(plain));
    NodeChrome::State custom = plain;
    custom.fillHex = QStringLiteral("#336699");
    EXPECT_EQ(NodeChrome::surfaceFills(custom), QList<QColor>{QColor(0x33, 0x66, 0x99)});

    // Through the card: a malformed custom fill gives the card of a node without one.
    NodeViewInputs in = cardInputs();
    const NodeCardStyle without = styleOf(in);
    in.layoutNode.style.fillHex = QStringLiteral("not a colour");
    EXPECT_EQ(styleOf(in).surfaceFills, without.surfaceFills);
    EXPECT_EQ(styleOf(in).borderColor, without.borderColor);
}

TEST(NodeChromeTest, StateTintTakesTheFirstRowThatApplies)
{
    const QColor selection(0, 122, 255);
    const QColor search(255, 204, 0);
    const auto tint = [&](bool drop, bool match, bool selected, bool root) {
        NodeChrome::State s;
        s.isDropTarget = drop;
        s.isSearchMatch = match;
        s.isSelected = selected;
        s.isRoot = root;
        s.selectionColor = selection;
        s.searchHighlight = search;
        return NodeChrome::stateTint(s);
    };
    EXPECT_EQ(tint(true, true, true, true), SystemColors::withOpacity(selection, 0.28));
    EXPECT_EQ(tint(false, true, false, true), SystemColors::withOpacity(search, 0.55));
    // A selected card that is also a search match gets the selection tint.
    EXPECT_EQ(tint(false, true, true, false), SystemColors::withOpacity(selection, 0.18));
    EXPECT_EQ(tint(false, false, false, true), SystemColors::withOpacity(selection, 0.12));
    EXPECT_EQ(tint(false, false, false, false), SystemColors::controlBackground());

    // Solid when transparency is reduced: the control colour under the tint.
    NodeChrome::State reduced;
    reduced.isSelected = true;
    reduced.selectionColor = selection;
    reduced.reduceTransparency = true;
    EXPECT_EQ(NodeChrome::surfaceFills(reduced),
              (QList<QColor>{SystemColors::controlBackground(),
                             SystemColors::withOpacity(selection, 0.18)}));
    reduced.isExporting = true;
    EXPECT_EQ(NodeChrome::surfaceFills(reduced),
              QList<QColor>{SystemColors::withOpacity(selection, 0.18)});
}

TEST(NodeCardStyleTest, OutlineAndShadowFollowTheState)
{
    AppTheme theme = AppTheme::system();
    theme.selection = QStringLiteral("#FF2D55");
    const QColor selection(0xFF, 0x2D, 0x55);
    NodeViewInputs in = cardInputs();
    in.isSelected = true;
    in.isDropTarget = true;
    NodeCardStyle s = nodeCardStyle(in, false, theme, {});
    EXPECT_EQ(s.borderColor, selection);
    EXPECT_DOUBLE_EQ(s.borderWidth, 2.5);
    EXPECT_DOUBLE_EQ(s.shadowRadius, 10);
    EXPECT_DOUBLE_EQ(s.shadowOffsetY, 3);
    EXPECT_EQ(s.shadowColor, SystemColors::withOpacity(selection, 0.35));

    const struct
    {
        const char *name;
        bool selected, drop, match, dragging;
        QColor border;
        double width, radius, offset;
    } cases[] = {
        {"selected", true, false, false, false, selection, 2, 10, 3},
        {"search match", false, false, true, false, QColor(255, 149, 0), 1.5, 0, 1},
        {"dragged",
         false,
         false,
         false,
         true,
         SystemColors::withOpacity(selection, 0.8),
         2.5,
         10,
         1},
        {"selected and dragged", true, false, false, true, selection, 2.5, 10, 3},
        {"drop target", false, true, false, false, selection, 2.5, 10, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NodeViewInputs i = cardInputs();
        i.isSelected = c.selected;
        i.isDropTarget = c.drop;
        i.isSearchMatch = c.match;
        i.isFreeDragging = c.dragging;
        const NodeCardStyle st = nodeCardStyle(i, false, theme, {});
        EXPECT_EQ(st.borderColor, c.border);
        EXPECT_DOUBLE_EQ(st.borderWidth, c.width);
        EXPECT_DOUBLE_EQ(st.shadowRadius, c.radius);
        EXPECT_DOUBLE_EQ(st.shadowOffsetY, c.offset);
    }

    // A custom outline and width, and the default ones that fade on a dark theme.
    NodeViewInputs own = cardInputs();
    own.layoutNode.style.borderHex = QStringLiteral("#00FF00");
    own.layoutNode.style.borderWidth = 3;
    EXPECT_EQ(styleOf(own).borderColor, QColor(0, 255, 0));
    EXPECT_DOUBLE_EQ(styleOf(own).borderWidth, 3);
    NodeViewInputs root = cardInputs();
    root.isRoot = true;
    EXPECT_DOUBLE_EQ(styleOf(root).borderWidth, 1.5);
    const NodeCardStyle dark = nodeCardStyle(cardInputs(), false, AppTheme::dracula(), {});
    EXPECT_EQ(dark.borderColor, SystemColors::withOpacity(SystemColors::primary(), 0.18));
    const NodeCardStyle light = nodeCardStyle(cardInputs(), false, AppTheme::vsCodeLight(), {});
    EXPECT_EQ(light.borderColor, SystemColors::withOpacity(SystemColors::primary(), 0.1));
    // The system theme follows the appearance in effect.
    EXPECT_TRUE(nodeCardStyle(cardInputs(), false, AppTheme::system(), {true, false}).paintsAsDark);
    EXPECT_TRUE(
        nodeCardStyle(cardInputs(), false, AppTheme::dracula(), {false, false}).paintsAsDark);
    EXPECT_FALSE(
        nodeCardStyle(cardInputs(), false, AppTheme::vsCodeLight(), {true, false}).paintsAsDark);
    // Only a hovered node or the root casts a shadow when nothing else applies.
    EXPECT_EQ(styleOf(cardInputs()).shadowColor.alpha(), 0);
    EXPECT_DOUBLE_EQ(styleOf(cardInputs(), true).shadowRadius, 3);
}

TEST(NodeCardStyleTest, TitleShowsPlaceholdersAndFinishedTasksFaded)
{
    NodeViewInputs in = cardInputs(QStringLiteral("a\r\nb\tc"));
    EXPECT_EQ(styleOf(in).displayTitle, QStringLiteral("a\nb c"));
    EXPECT_FALSE(styleOf(in).isPlaceholder);
    in.layoutNode.title = QStringLiteral("   ");
    EXPECT_EQ(styleOf(in).displayTitle, QStringLiteral("New node"));
    EXPECT_TRUE(styleOf(in).isPlaceholder);
    EXPECT_EQ(styleOf(in).textColor, SystemColors::secondary());
    in.isRoot = true;
    EXPECT_EQ(styleOf(in).displayTitle, QStringLiteral("Main Idea"));

    NodeViewInputs task = cardInputs();
    task.showTaskCompleteness = true;
    task.taskStatus = NodeTaskStatus::checked;
    const NodeCardStyle done = styleOf(task);
    EXPECT_TRUE(done.titleStruckThrough);
    EXPECT_NEAR(done.titleColor.alphaF(), done.textColor.alphaF() * 0.55, 0.01);
    EXPECT_NEAR(done.strikeColor.alphaF(), done.textColor.alphaF() * 0.55 * 0.75, 0.01);
    EXPECT_EQ(done.checkboxColor, SystemColors::accent());
    EXPECT_DOUBLE_EQ(done.contentSpacing, 6);
    task.taskStatus = NodeTaskStatus::unchecked;
    EXPECT_FALSE(styleOf(task).titleStruckThrough);
    EXPECT_EQ(styleOf(task).titleColor, styleOf(task).textColor);
    // Checked but without completeness shown: the title stays as it is.
    task.taskStatus = NodeTaskStatus::checked;
    task.showTaskCompleteness = false;
    EXPECT_FALSE(styleOf(task).titleStruckThrough);
    EXPECT_DOUBLE_EQ(styleOf(task).contentSpacing, 0);
    // Media that cannot be shown still keeps the row's spacing.
    task.layoutNode.media.imageBase64 = QStringLiteral("not base64!");
    EXPECT_DOUBLE_EQ(styleOf(task).contentSpacing, 6);
}

TEST(NodeCardStyleTest, ContextMenuFollowsTheNode)
{
    NodeViewInputs leaf = cardInputs();
    leaf.showNoteAction = true;
    EXPECT_EQ(titles(contextMenuItems(leaf)),
              (QStringList{
                  "Edit Title", "Add Note", "Add Child Idea", "—", "Delete", "Delete Node Only"}));
    EXPECT_TRUE(contextMenuItems(leaf).at(4).destructive);
    // A canvas that cannot open notes offers none, whether or not the node has one.
    leaf.showNoteAction = false;
    for (const bool comNota : {false, true}) {
        leaf.hasNote = comNota;
        EXPECT_EQ(titles(contextMenuItems(leaf)),
                  (QStringList{"Edit Title", "Add Child Idea", "—", "Delete", "Delete Node Only"}));
    }

    NodeViewInputs root = cardInputs();
    root.showNoteAction = true;
    root.isRoot = true;
    root.hasNote = true;
    root.layoutNode.hasChildren = true;
    root.layoutNode.isExpanded = true;
    root.layoutNode.hasManualPosition = true;
    EXPECT_EQ(
        titles(contextMenuItems(root)),
        (QStringList{
            "Edit Title", "Open Note", "Add Child Idea", "Fold Branch", "Reset Position", "—"}));
    root.layoutNode.isExpanded = false;
    EXPECT_EQ(titles(contextMenuItems(root)).at(3), QStringLiteral("Unfold Branch"));
}

TEST(NodeCardStyleTest, TextsOfTheControls)
{
    EXPECT_EQ(NodeViewTexts::taskCheckboxLabel(NodeTaskStatus::unchecked), "Mark done");
    EXPECT_EQ(NodeViewTexts::taskCheckboxLabel(NodeTaskStatus::partial), "Mark all done");
    EXPECT_EQ(NodeViewTexts::taskCheckboxLabel(NodeTaskStatus::checked), "Mark not done");
    EXPECT_EQ(NodeViewTexts::taskCheckboxSymbol(NodeTaskStatus::partial), "circle.lefthalf.filled");
    EXPECT_EQ(NodeViewTexts::deleteNotice(0), QStringLiteral("d deletes · esc cancels"));
    EXPECT_EQ(NodeViewTexts::deleteNotice(3),
              QStringLiteral("d deletes this one and 3 below · esc cancels"));
    EXPECT_EQ(NodeViewTexts::foldControlLabel(false, 12), "Expand 12 child nodes");
    EXPECT_EQ(NodeViewTexts::foldControlLabel(true, 12), "Collapse child nodes");
    EXPECT_EQ(NodeViewTexts::foldControlHelp(false), "Expand branch");
    EXPECT_EQ(NodeViewTexts::notePillLabel(true, "Plan"), "Edit note for Plan");
    EXPECT_EQ(NodeViewTexts::notePillLabel(false, "Plan"), "Add note to Plan");
    EXPECT_EQ(NodeViewTexts::identifier(
                  QStringLiteral("nodeNotePill-"),
                  QUuid::fromString(QStringLiteral("6f1d2c0e-9a8b-4c7d-8e6f-5a4b3c2d1e0f"))),
              QStringLiteral("nodeNotePill-6F1D2C0E-9A8B-4C7D-8E6F-5A4B3C2D1E0F"));
}

TEST(NodeCardStyleTest, NoteIndicatorSitsByTheCardsCorner)
{
    EXPECT_EQ(noteIndicatorPosition(NodeShape::roundedRect, QSizeF(200, 40)), QPointF(187, 12));
    EXPECT_EQ(noteIndicatorPosition(NodeShape::capsule, QSizeF(20, 10)), QPointF(7, 7));
    EXPECT_EQ(noteIndicatorPosition(NodeShape::diamond, QSizeF(200, 100)), QPointF(132, 30));
}

TEST(GlassCapsuleTest, LookFollowsTransparencyAndTint)
{
    using SystemColors::withOpacity;
    const QColor tint(0, 122, 255);
    const GlassCapsuleLook solid = GlassCapsule::look(true, true, tint);
    EXPECT_EQ(solid.fills,
              (QList<QColor>{SystemColors::controlBackground(), withOpacity(tint, 0.24)}));
    EXPECT_EQ(solid.border, withOpacity(tint, 0.55));
    EXPECT_EQ(GlassCapsule::look(true, false, std::nullopt),
              (GlassCapsuleLook{{SystemColors::controlBackground()},
                                withOpacity(SystemColors::primary(), 0.18)}));
    EXPECT_EQ(GlassCapsule::look(false, true, std::nullopt),
              (GlassCapsuleLook{{SystemColors::ultraThinMaterial()},
                                withOpacity(SystemColors::primary(), 0.08)}));
    EXPECT_EQ(GlassCapsule::look(false, true, tint),
              (GlassCapsuleLook{{withOpacity(tint, 0.18)}, withOpacity(tint, 0.35)}));
    for (const bool reduce : {true, false}) {
        for (const std::optional<QColor> &t :
             {std::optional<QColor>(), std::optional<QColor>(tint)})
            EXPECT_EQ(GlassCapsule::look(reduce, true, t), GlassCapsule::look(reduce, false, t));
    }
}
