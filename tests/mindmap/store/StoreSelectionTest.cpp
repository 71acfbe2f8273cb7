#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

class StoreSelectionTest : public LojaDeTesteBase
{
};

TEST_F(StoreSelectionTest, ClicksSelectOneNodeAndShiftClicksToggle)
{
    const auto s = loja();
    s->select(idDeTeste(1));
    s->select(idDeTeste(2), true);
    s->select(idDeTeste(3), true);
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2, 3}));
    EXPECT_TRUE(s->isSelected(idDeTeste(2)));

    // Shift-click on the primary: another member becomes primary and stays selected.
    s->select(idDeTeste(3), true);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2}));
    ASSERT_TRUE(s->selectedID());
    EXPECT_TRUE(s->selectedIDs().contains(*s->selectedID()));

    // A plain click on the primary collapses the group to it.
    const QUuid primary = *s->selectedID();
    s->select(primary);
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{primary});

    // Shift-click on the only selected node keeps it.
    s->select(primary, true);
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{primary});
    EXPECT_EQ(s->selectedID(), primary);

    // A node not in the tree is ignored; no id clears, with or without Shift.
    s->select(idDeTeste(99));
    EXPECT_EQ(s->selectedID(), primary);
    s->select(std::nullopt, true);
    EXPECT_EQ(s->selectedID(), std::nullopt);
    EXPECT_TRUE(s->selectedIDs().isEmpty());

    // The set emptied by hand while a primary is set: Shift-click makes a pair.
    s->select(idDeTeste(1));
    s->setSelectedIDsForTesting({});
    s->select(idDeTeste(2), true);
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2}));
}

TEST_F(StoreSelectionTest, SelectingCommitsATitleEditOnAnotherNodeOnly)
{
    const auto s = loja();
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("B typed"));
    s->select(idDeTeste(2));
    EXPECT_TRUE(s->isEditing());   // the node being edited: the edit stays open
    s->select(idDeTeste(1), true); // Shift-click elsewhere commits it too
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B typed"));

    s->beginEditing(idDeTeste(3));
    s->updateEditingDraft(QStringLiteral("C typed"));
    s->select(std::nullopt);
    EXPECT_EQ(titulo(*s, 3), QStringLiteral("C typed"));

    // Deselecting abandons the edit instead.
    s->beginEditing(idDeTeste(31));
    s->updateEditingDraft(QStringLiteral("lost"));
    s->applyTitleLive(idDeTeste(31), QStringLiteral("lost"));
    s->deselect();
    EXPECT_EQ(titulo(*s, 31), QStringLiteral("C1"));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(s->selectedID(), std::nullopt);

    // A click on the canvas commits and keeps the selection.
    s->beginEditing(idDeTeste(11));
    s->updateEditingDraft(QStringLiteral("kept"));
    s->canvasBackgroundClicked();
    EXPECT_EQ(titulo(*s, 11), QStringLiteral("kept"));
    EXPECT_EQ(s->selectedID(), idDeTeste(11));
}

TEST_F(StoreSelectionTest, EnsureSelectionFallsBackToTheRoot)
{
    const auto s = loja();
    s->setSelectedID(idDeTeste(99));
    EXPECT_EQ(s->ensureSelection(), idDeTeste(0));
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{idDeTeste(0)});
    s->select(idDeTeste(2));
    EXPECT_EQ(s->ensureSelection(), idDeTeste(2));
    EXPECT_EQ(s->selectedNode()->title, QStringLiteral("B"));
    s->setSelectedID(idDeTeste(99));
    EXPECT_FALSE(s->selectedNode());
    s->goToMainNode();
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
}

TEST_F(StoreSelectionTest, VisibleOrderLeavesOutWhatCollapsedNodesHide)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].isExpanded = false;
    const auto s = loja(tree);
    const QList<QUuid> expected{
        idDeTeste(0), idDeTeste(1), idDeTeste(2), idDeTeste(3), idDeTeste(31)};
    EXPECT_EQ(s->visibleIDs(), expected);
    tree.isExpanded = false;
    EXPECT_EQ(loja(tree)->visibleIDs(), QList<QUuid>{idDeTeste(0)});
}

TEST_F(StoreSelectionTest, ArrowKeysWalkTheTree)
{
    // From the given start (none: nothing selected), the key, and where the selection ends.
    enum TeclaDeSeta { left, right, down, up };
    struct Caso
    {
        std::optional<int> start;
        TeclaDeSeta key;
        std::optional<int> end;
    };
    const Caso casos[] = {
        {std::nullopt, down, 1}, // the root, then its first child
        {std::nullopt, right, 1},
        {std::nullopt, left, 0},
        {1, down, 2},
        {12, down, 2}, // the last child: the next visible entry
        {2, down, 3},
        {31, down, 31}, // the very last visible node
        {3, down, 31},  // the last child, expanded: its own first child
        {11, up, 1},    // a first child: its parent
        {2, up, 1},
        {0, up, 0},
        {12, left, 1},
        {2, right, 2}, // a leaf
        {99, down, 1}, // a removed primary starts from the root
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message()
                     << "from " << (c.start ? *c.start : -1) << " key " << c.key);
        const auto s = loja();
        s->setSelectedID(c.start ? std::optional<QUuid>(idDeTeste(*c.start)) : std::nullopt);
        switch (c.key) {
        case left:
            s->navigateLeft();
            break;
        case right:
            s->navigateRight();
            break;
        case down:
            s->navigateDown();
            break;
        case up:
            s->navigateUp();
            break;
        }
        EXPECT_EQ(s->selectedID(), c.end ? std::optional<QUuid>(idDeTeste(*c.end)) : std::nullopt);
        EXPECT_FALSE(s->canUndo());
    }
}

TEST_F(StoreSelectionTest, RightOnACollapsedNodeExpandsItAsOneStep)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].isExpanded = false;
    const auto s = loja(tree);
    s->select(idDeTeste(1));
    s->navigateRight();
    EXPECT_EQ(s->selectedID(), idDeTeste(11));
    EXPECT_TRUE(s->node(idDeTeste(1))->isExpanded);
    EXPECT_EQ(s->undoManager().undoActionName(), VuvudiriziStore::expandActionName);
    s->expand(idDeTeste(1)); // already expanded: nothing
    s->expand(idDeTeste(2)); // a leaf: nothing
    s->undo();
    EXPECT_FALSE(s->canUndo());
    EXPECT_FALSE(s->node(idDeTeste(1))->isExpanded);

    // Hidden inside the collapsed node, the primary still moves among its siblings, but not
    // past them, and left still reaches the parent.
    s->setSelectedID(idDeTeste(11));
    s->navigateDown();
    EXPECT_EQ(s->selectedID(), idDeTeste(12));
    s->navigateDown();
    EXPECT_EQ(s->selectedID(), idDeTeste(12));
    s->navigateLeft();
    EXPECT_EQ(s->selectedID(), idDeTeste(1));

    // With the root collapsed and nothing selected, right expands it and lands on a child.
    VuvudiriziNode folded = arvoreDeTeste();
    folded.isExpanded = false;
    const auto t = loja(folded);
    t->setSelectedID(std::nullopt);
    t->navigateRight();
    EXPECT_EQ(t->selectedID(), idDeTeste(1));
    EXPECT_TRUE(t->root().isExpanded);
}

TEST_F(StoreSelectionTest, NavigationCommitsAnOpenTitleEditFirst)
{
    const auto s = loja();
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("B typed"));
    s->navigateRight(); // on a leaf: only the commit
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B typed"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
}

} // namespace
