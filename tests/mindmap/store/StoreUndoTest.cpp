#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

class StoreUndoTest : public LojaDeTesteBase
{
protected:
    static void renomearNoPasso(VuvudiriziStore &s, int n, const QString &title)
    {
        VuvudiriziStoreTestAccess::performUndoable(s, QStringLiteral("Retitle"), [&] {
            VuvudiriziStoreTestAccess::updateNode(
                s, idDeTeste(n), [&](VuvudiriziNode &node) { node.title = title; });
        });
    }
};

TEST_F(StoreUndoTest, ANoOpStepIsStillAStepAndUndoingItLeavesTheDocumentDirty)
{
    const auto s = loja();
    for (int i = 0; i < 2; ++i)
        VuvudiriziStoreTestAccess::performUndoable(*s, QStringLiteral("Nothing"), [] {});
    EXPECT_TRUE(s->canUndo());
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(s->contentRevision(), 2);
    EXPECT_EQ(s->structureEpoch(), 2u);
    EXPECT_EQ(s->historyEpoch(), 2u);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Nothing"));

    s->undo();
    EXPECT_EQ(s->contentRevision(), 3);
    EXPECT_EQ(s->structureEpoch(), 3u);
    EXPECT_EQ(s->historyEpoch(), 4u);
    EXPECT_TRUE(s->isDirty());
    EXPECT_TRUE(s->canRedo());
    EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Nothing"));

    // Back at the saved state by undo: still dirty.
    s->undo();
    EXPECT_FALSE(s->canUndo());
    EXPECT_TRUE(s->isDirty());
}

TEST_F(StoreUndoTest, UndoAndRedoGiveBackTheTreeAndTheSelectionAsTheyWere)
{
    const auto s = loja();
    s->select(idDeTeste(2));
    s->toggleSelection(idDeTeste(3));
    const VuvudiriziStore::NodeIDs group = s->selectedIDs();
    renomearNoPasso(*s, 11, QStringLiteral("changed"));
    s->select(idDeTeste(12));
    s->toggleSelection(idDeTeste(11));
    const VuvudiriziStore::NodeIDs later = s->selectedIDs();

    s->undo();
    EXPECT_EQ(s->root(), arvoreDeTeste());
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    EXPECT_EQ(s->selectedIDs(), group);
    s->select(idDeTeste(1));
    s->redo();
    EXPECT_EQ(titulo(*s, 11), QStringLiteral("changed"));
    // The selection as it was when the undo ran.
    EXPECT_EQ(s->selectedID(), idDeTeste(11));
    EXPECT_EQ(s->selectedIDs(), later);
    // Undo and redo alternate without end.
    s->undo();
    s->redo();
    EXPECT_EQ(titulo(*s, 11), QStringLiteral("changed"));
}

TEST_F(StoreUndoTest, SelectedNodesMissingFromTheRestoredTreeAreDroppedWithNoFallback)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children.append(noDeTeste(4, QStringLiteral("extra")));
    const auto s = loja(tree);
    s->select(idDeTeste(2));
    s->toggleSelection(idDeTeste(4));
    ASSERT_EQ(s->selectedID(), idDeTeste(4));
    // The removal leaves the selection as it is, naming the node that went.
    VuvudiriziStoreTestAccess::performUndoable(*s, QStringLiteral("Remove"), [&] {
        VuvudiriziStoreTestAccess::updateNode(
            *s, idDeTeste(0), [](VuvudiriziNode &n) { n.children.removeLast(); });
    });
    s->undo();
    EXPECT_TRUE(s->node(idDeTeste(4)));
    EXPECT_EQ(s->selectedID(), idDeTeste(4));
    EXPECT_EQ(s->selectedIDs(), (VuvudiriziStore::NodeIDs{idDeTeste(2), idDeTeste(4)}));

    // Redo puts back the state the undo left, less the node that is not in its tree.
    s->redo();
    EXPECT_FALSE(s->node(idDeTeste(4)));
    EXPECT_EQ(s->selectedID(), std::nullopt);
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{idDeTeste(2)});
}

TEST_F(StoreUndoTest, UndoAbandonsAnOpenTitleEditBeforeItUndoes)
{
    const auto s = loja();
    renomearNoPasso(*s, 2, QStringLiteral("B2"));
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("typed"));
    s->applyTitleLive(idDeTeste(2), QStringLiteral("typed"));
    ASSERT_EQ(titulo(*s, 2), QStringLiteral("typed"));
    s->undo();
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
    EXPECT_EQ(s->editingDraft(), QString());

    // With nothing to undo, the edit is still abandoned and the history untouched.
    const auto t = loja();
    t->beginEditing(idDeTeste(3));
    t->applyTitleLive(idDeTeste(3), QStringLiteral("typed"));
    const quint64 history = t->historyEpoch();
    t->undo();
    EXPECT_FALSE(t->isEditing());
    EXPECT_EQ(titulo(*t, 3), QStringLiteral("C"));
    EXPECT_EQ(t->historyEpoch(), history);
}

TEST_F(StoreUndoTest, LookupsAnswerNoneAtTheRootAndForMissingIds)
{
    const auto s = loja();
    const QUuid root = idDeTeste(0), missing = idDeTeste(99);
    EXPECT_EQ(s->node(root)->title, QStringLiteral("Root"));
    EXPECT_EQ(s->node(idDeTeste(31))->title, QStringLiteral("C1"));
    EXPECT_FALSE(s->node(missing));
    EXPECT_EQ(s->parentID(root), std::nullopt);
    EXPECT_EQ(s->parentID(idDeTeste(12)), idDeTeste(1));
    EXPECT_EQ(s->siblingIndex(root), std::nullopt);
    EXPECT_EQ(s->siblingIndex(idDeTeste(3)), 2);
    EXPECT_EQ(s->siblingIndex(missing), std::nullopt);
    EXPECT_TRUE(s->siblingIDs(root).isEmpty());
    EXPECT_EQ(s->siblingIDs(idDeTeste(12)), (QList<QUuid>{idDeTeste(11), idDeTeste(12)}));
    EXPECT_TRUE(s->siblingIDs(missing).isEmpty());
    EXPECT_TRUE(s->isDescendant(idDeTeste(2), idDeTeste(2)));
    EXPECT_TRUE(s->isDescendant(idDeTeste(12), root));
    EXPECT_FALSE(s->isDescendant(idDeTeste(12), idDeTeste(3)));
    EXPECT_FALSE(s->isDescendant(idDeTeste(12), missing));

    QSignalSpy changed(s.get(), &VuvudiriziStore::fieldChanged);
    EXPECT_FALSE(VuvudiriziStoreTestAccess::updateNode(
        *s, missing, [](VuvudiriziNode &n) { n.title = QStringLiteral("x"); }));
    EXPECT_EQ(s->root(), arvoreDeTeste());
    EXPECT_EQ(camposOuvidos(changed), QList<StoreField>{StoreField::root});
}

TEST_F(StoreUndoTest, RecordedStepsShareTheImageTextsOfUntouchedNodes)
{
    VuvudiriziNode tree = noDeTeste(0, QStringLiteral("Root"));
    for (int i = 1; i <= 20; ++i) {
        VuvudiriziNode child = noDeTeste(i, QStringLiteral("n"), {noDeTeste(100 + i, "leaf")});
        child.media.imageBase64 = QString(4096, QChar(u'A' + i % 26));
        tree.children.append(child);
    }
    const auto s = loja(tree);
    const auto buffer
        = [&](int n) { return s->root().children.at(n - 1).media.imageBase64->constData(); };
    const QChar *untouched = buffer(7);
    for (int step = 0; step < 50; ++step) {
        VuvudiriziStoreTestAccess::performUndoable(*s, QStringLiteral("Style"), [&] {
            VuvudiriziStoreTestAccess::updateNode(
                *s, idDeTeste(101), [step](VuvudiriziNode &n) { n.style.borderWidth = step; });
        });
    }
    EXPECT_EQ(buffer(7), untouched);
    EXPECT_EQ(buffer(7), tree.children.at(6).media.imageBase64->constData());
    // The node on the path was written, and its own image text still shared.
    EXPECT_EQ(buffer(1), tree.children.at(0).media.imageBase64->constData());
    EXPECT_EQ(s->node(idDeTeste(101))->style.borderWidth, 49);
    EXPECT_FALSE(tree.children.at(0).children.at(0).style.borderWidth);
}

} // namespace
