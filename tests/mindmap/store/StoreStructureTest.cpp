#include "mindmap/layout/LayoutEngine.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

class StoreStructureTest : public LojaDeTesteBase
{
protected:
    static QList<QUuid> filhosDe(const VuvudiriziStore &s, int n)
    {
        QList<QUuid> ids;
        const std::optional<VuvudiriziNode> node = s.node(idDeTeste(n));
        for (const VuvudiriziNode &child : node->children)
            ids.append(child.id);
        return ids;
    }
    static QList<QUuid> idsDeTeste(std::initializer_list<int> ns)
    {
        QList<QUuid> ids;
        for (const int n : ns)
            ids.append(idDeTeste(n));
        return ids;
    }
    // Where the layout draws each node, relative to the root.
    QHash<QUuid, QPointF> posicoesRelativas(const VuvudiriziStore &s) const
    {
        const LayoutResult result
            = LayoutEngine(medidor).layout(s.root(),
                                           std::nullopt,
                                           VuvudiriziNoteInclusion::none,
                                           LayoutPlacementPolicy::expandedOnly,
                                           false);
        QHash<QUuid, QPointF> origins;
        for (const LayoutNode &node : result.nodes)
            origins.insert(node.id, node.frame.topLeft());
        const QPointF root = origins.value(s.root().id);
        for (auto it = origins.begin(); it != origins.end(); ++it)
            *it -= root;
        return origins;
    }
    static void esperarEdicaoNoNovo(const VuvudiriziStore &s, const std::optional<QUuid> &id)
    {
        ASSERT_TRUE(id);
        EXPECT_EQ(s.editingID(), id);
        EXPECT_EQ(s.selectedID(), id);
        EXPECT_EQ(s.selectedIDs(), VuvudiriziStore::NodeIDs{*id});
        EXPECT_EQ(s.editingDraft(), QString());
        EXPECT_EQ(s.titleBeforeEdit(), QString());
        EXPECT_EQ(s.node(*id)->title, QString());
    }
};

TEST_F(StoreStructureTest, AddingCommandsOpenTheEditorOnTheNewNode)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].isExpanded = false;
    const auto s = loja(tree);
    s->select(idDeTeste(1));
    s->toggleSelection(idDeTeste(2));
    const std::optional<QUuid> child = s->addChild(idDeTeste(1));
    esperarEdicaoNoNovo(*s, child);
    EXPECT_EQ(filhosDe(*s, 1).last(), *child);
    EXPECT_TRUE(s->node(idDeTeste(1))->isExpanded);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Add Child"));
    s->undo();
    EXPECT_FALSE(s->node(idDeTeste(1))->isExpanded);
    EXPECT_FALSE(s->node(*child));
    EXPECT_FALSE(s->isEditing());

    // A parent not in the tree: nothing.
    EXPECT_EQ(s->addChild(idDeTeste(99)), std::nullopt);
    EXPECT_FALSE(s->canUndo());

    // Above the first child: the new first child. Typing elsewhere is committed first.
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("B typed"));
    s->select(idDeTeste(11));
    const std::optional<QUuid> above = s->addSibling(false);
    esperarEdicaoNoNovo(*s, above);
    EXPECT_EQ(filhosDe(*s, 1).first(), *above);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Add Sibling Above"));
    const std::optional<QUuid> below = s->addSibling(true);
    EXPECT_EQ(filhosDe(*s, 1).at(1), *below);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Add Sibling"));

    // Nothing selected: a last child of the root, under "Add Child".
    s->deselect();
    const std::optional<QUuid> last = s->addSibling(true);
    EXPECT_EQ(filhosDe(*s, 0).last(), *last);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Add Child"));
    const std::optional<QUuid> main = s->addMainNode();
    EXPECT_EQ(filhosDe(*s, 0).last(), *main);
}

TEST_F(StoreStructureTest, AParentInsertedAboveTheSelectionStandsWhereItStood)
{
    const auto s = loja();
    s->select(idDeTeste(2));
    const std::optional<QUuid> parent = s->insertParentForSelection();
    esperarEdicaoNoNovo(*s, parent);
    EXPECT_EQ(filhosDe(*s, 0), (QList<QUuid>{idDeTeste(1), *parent, idDeTeste(3)}));
    EXPECT_EQ(s->node(*parent)->children.size(), 1);
    EXPECT_EQ(s->node(*parent)->children.first().id, idDeTeste(2));
    s->undo();
    EXPECT_EQ(s->root(), arvoreDeTeste());
    EXPECT_EQ(s->selectedID(), idDeTeste(2));

    // On the root, or with nothing selected, only the root becomes selected.
    s->deselect();
    EXPECT_EQ(s->insertParentForSelection(), std::nullopt);
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
    s->deleteSingleNode();
    s->deleteSelected();
    EXPECT_EQ(s->root(), arvoreDeTeste());
    EXPECT_FALSE(s->canUndo());
}

TEST_F(StoreStructureTest, DeletingSelectsTheNextSiblingElseThePreviousElseTheParent)
{
    struct Caso
    {
        int node;
        int selected;
    };
    const Caso casos[] = {{2, 3}, {3, 2}, {11, 12}, {12, 11}, {31, 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.node);
        const auto s = loja();
        s->select(idDeTeste(c.node));
        s->deleteSelected();
        EXPECT_FALSE(s->node(idDeTeste(c.node)));
        EXPECT_EQ(s->selectedID(), idDeTeste(c.selected));
        EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Delete Node"));
    }

    // With three selected only the primary goes, with its subtree.
    const auto s = loja();
    s->select(idDeTeste(2));
    s->toggleSelection(idDeTeste(3));
    s->toggleSelection(idDeTeste(1));
    s->deleteSelected();
    EXPECT_FALSE(s->node(idDeTeste(1)));
    EXPECT_FALSE(s->node(idDeTeste(11)));
    EXPECT_TRUE(s->node(idDeTeste(2)));
    EXPECT_TRUE(s->node(idDeTeste(3)));
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{idDeTeste(2)});
}

TEST_F(StoreStructureTest, DeletingASingleNodePutsItsChildrenInItsPlace)
{
    const auto s = loja();
    s->select(idDeTeste(1));
    s->deleteSingleNode();
    EXPECT_EQ(filhosDe(*s, 0), idsDeTeste({11, 12, 2, 3}));
    EXPECT_EQ(s->selectedID(), idDeTeste(11));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Delete Single Node"));
    s->select(idDeTeste(31));
    s->deleteSingleNode(); // a leaf: deleted, the parent selected
    EXPECT_TRUE(filhosDe(*s, 3).isEmpty());
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    s->undo();
    s->undo();
    EXPECT_EQ(s->root(), arvoreDeTeste());
}

TEST_F(StoreStructureTest, TheEmptyEditingNodeIsDeletedOnlyWhenItsDraftIsBlank)
{
    const auto s = loja();
    s->beginEditing(idDeTeste(11));
    s->updateEditingDraft(QStringLiteral(" x"));
    EXPECT_FALSE(s->deleteEmptyEditingNode());
    EXPECT_TRUE(s->node(idDeTeste(11)));
    // A first child: the parent is selected, although a next sibling exists.
    s->updateEditingDraft(QStringLiteral(" \n"));
    EXPECT_TRUE(s->deleteEmptyEditingNode());
    EXPECT_FALSE(s->node(idDeTeste(11)));
    EXPECT_EQ(s->selectedID(), idDeTeste(1));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Delete Node"));
    // A node with children goes with them, and undo brings them back.
    s->beginEditing(idDeTeste(3));
    s->updateEditingDraft(QString());
    EXPECT_TRUE(s->deleteEmptyEditingNode());
    EXPECT_FALSE(s->node(idDeTeste(31)));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    s->undo();
    EXPECT_TRUE(s->node(idDeTeste(31)));
    // Not while idle, and never the root.
    EXPECT_FALSE(s->deleteEmptyEditingNode());
    s->beginEditing(idDeTeste(0));
    s->updateEditingDraft(QString());
    EXPECT_FALSE(s->deleteEmptyEditingNode());
}

TEST_F(StoreStructureTest, RenameRecordsOnlyARealChange)
{
    const auto s = loja();
    s->rename(idDeTeste(2), QStringLiteral("  B "));
    s->rename(idDeTeste(99), QStringLiteral("x"));
    EXPECT_FALSE(s->canUndo());
    s->rename(idDeTeste(2), QStringLiteral(" "));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("New node"));
    s->rename(idDeTeste(0), QString());
    EXPECT_EQ(titulo(*s, 0), QStringLiteral("Main Idea"));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rename"));
    // On the node being edited the edit closes with the given text.
    s->beginEditing(idDeTeste(3));
    s->updateEditingDraft(QStringLiteral("draft"));
    s->rename(idDeTeste(3), QStringLiteral("given"));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 3), QStringLiteral("given"));
}

TEST_F(StoreStructureTest, RewireRefusesLoopsAndMovesANodeLastUnderItsNewParent)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].children[0].children.append(noDeTeste(111, QStringLiteral("A1a")));
    tree.children[2].isExpanded = false;
    const auto s = loja(tree);
    const std::pair<int, int> refused[]
        = {{1, 111}, {1, 11}, {1, 1}, {1, 0}, {0, 2}, {99, 2}, {2, 99}};
    for (const auto &[node, onto] : refused)
        s->rewire(idDeTeste(node), idDeTeste(onto));
    EXPECT_EQ(s->root(), tree);
    EXPECT_FALSE(s->canUndo());

    s->select(idDeTeste(2));
    s->toggleSelection(idDeTeste(12));
    s->rewire(idDeTeste(1), idDeTeste(3));
    EXPECT_EQ(filhosDe(*s, 3), idsDeTeste({31, 1}));
    EXPECT_TRUE(s->node(idDeTeste(3))->isExpanded);
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{idDeTeste(1)});
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rewire Node"));

    // An open title draft is dropped, not written.
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("dropped"));
    s->rewire(idDeTeste(2), idDeTeste(31));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
}

TEST_F(StoreStructureTest, FoldingRecordsOnlyWhatChanges)
{
    const auto s = loja();
    s->select(idDeTeste(11));
    s->toggleExpanded(idDeTeste(2)); // a leaf
    s->expand(idDeTeste(1));         // already expanded
    EXPECT_FALSE(s->canUndo());
    s->toggleExpanded(idDeTeste(1));
    EXPECT_FALSE(s->node(idDeTeste(1))->isExpanded);
    EXPECT_EQ(s->selectedID(), idDeTeste(11)); // hidden, still selected
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Toggle Expand"));
    s->collapse(idDeTeste(1)); // already collapsed
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Toggle Expand"));
    s->collapse(idDeTeste(3));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Collapse"));
    s->select(idDeTeste(3));
    s->toggleFoldSelected();
    EXPECT_TRUE(s->node(idDeTeste(3))->isExpanded);
}

TEST_F(StoreStructureTest, IndentAndOutdentMoveOneLevel)
{
    const auto s = loja();
    s->select(idDeTeste(3));
    s->indentSelected();
    EXPECT_EQ(filhosDe(*s, 0), idsDeTeste({1, 2}));
    EXPECT_EQ(filhosDe(*s, 2), idsDeTeste({3}));
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Indent"));
    s->undo();

    // A first child or the root: nothing; with nothing selected only the root gets selected.
    for (const std::optional<int> start :
         {std::optional<int>(1), std::optional<int>(0), std::optional<int>()}) {
        s->setSelectedID(start ? std::optional<QUuid>(idDeTeste(*start)) : std::nullopt);
        s->indentSelected();
    }
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
    EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Indent"));

    s->select(idDeTeste(11));
    s->outdentSelected();
    EXPECT_EQ(filhosDe(*s, 0), idsDeTeste({1, 11, 2, 3}));
    EXPECT_EQ(filhosDe(*s, 1), idsDeTeste({12})); // its later sibling stays
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Outdent"));
    s->select(idDeTeste(2));
    s->outdentSelected(); // a child of the root
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Outdent"));
    EXPECT_EQ(filhosDe(*s, 0), idsDeTeste({1, 11, 2, 3}));
}

TEST_F(StoreStructureTest, ReorderWithoutManualOffsetsChangesOnlyTheOrder)
{
    struct Caso
    {
        int node;
        int index;
        QList<int> order;
    };
    const Caso casos[] = {
        {3, 0, {3, 1, 2}},
        {1, 2, {2, 3, 1}},
        {1, 99, {2, 3, 1}},
        {3, -1, {3, 1, 2}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.node << " to " << c.index);
        const auto s = loja();
        s->reorderAmongSiblings(idDeTeste(c.node), c.index);
        QList<QUuid> expected;
        for (const int n : c.order)
            expected.append(idDeTeste(n));
        EXPECT_EQ(filhosDe(*s, 0), expected);
        EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Reorder"));
        EXPECT_EQ(s->selectedID(), idDeTeste(c.node));
        for (const VuvudiriziNode &child : s->root().children)
            EXPECT_FALSE(child.offsetX || child.offsetY);
    }
    const auto s = loja();
    s->reorderAmongSiblings(idDeTeste(3), 7); // its own index after clamping
    s->reorderAmongSiblings(idDeTeste(0), 1); // the root
    EXPECT_FALSE(s->canUndo());

    s->select(idDeTeste(11));
    s->moveSelectedUp(); // a first child
    EXPECT_FALSE(s->canUndo());
    s->moveSelectedDown();
    EXPECT_EQ(filhosDe(*s, 1), idsDeTeste({12, 11}));
    s->moveSelectedDown(); // now the last
    EXPECT_EQ(filhosDe(*s, 1), idsDeTeste({12, 11}));
}

TEST_F(StoreStructureTest, ReorderKeepsHandPlacedSiblingsWhereTheyAreDrawn)
{
    VuvudiriziNode tree = noDeTeste(0,
                                    QStringLiteral("Root"),
                                    {noDeTeste(1, QStringLiteral("A")),
                                     noDeTeste(2, QStringLiteral("B longer")),
                                     noDeTeste(3, QStringLiteral("C")),
                                     noDeTeste(4, QStringLiteral("D"))});
    tree.children[3].offsetX = 30;
    tree.children[3].offsetY = -12;
    // Outside the moved range: D keeps its place, A and B get no offsets.
    {
        const auto s = loja(tree);
        const QHash<QUuid, QPointF> before = posicoesRelativas(*s);
        s->reorderAmongSiblings(idDeTeste(1), 1);
        EXPECT_EQ(filhosDe(*s, 0), idsDeTeste({2, 1, 3, 4}));
        const QHash<QUuid, QPointF> after = posicoesRelativas(*s);
        EXPECT_EQ(after.value(idDeTeste(4)), before.value(idDeTeste(4)));
        EXPECT_FALSE(s->node(idDeTeste(1))->hasManualPosition());
        EXPECT_FALSE(s->node(idDeTeste(2))->hasManualPosition());
    }
    // Inside it: each node of the range takes the place drawn for its new slot.
    tree.children.removeLast();
    tree.children[1].offsetX = 40;
    {
        const auto s = loja(tree);
        const QHash<QUuid, QPointF> before = posicoesRelativas(*s);
        s->reorderAmongSiblings(idDeTeste(1), 2);
        EXPECT_EQ(filhosDe(*s, 0), idsDeTeste({2, 3, 1}));
        const QHash<QUuid, QPointF> after = posicoesRelativas(*s);
        EXPECT_EQ(after.value(idDeTeste(2)), before.value(idDeTeste(1)));
        EXPECT_EQ(after.value(idDeTeste(3)), before.value(idDeTeste(2)));
        EXPECT_EQ(after.value(idDeTeste(1)), before.value(idDeTeste(3)));
        s->undo();
        EXPECT_EQ(s->root(), tree);
    }
}

} // namespace
