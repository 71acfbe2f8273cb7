#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

class StoreTitleTest : public LojaDeTesteBase
{
protected:
    // Opens an edit on the node, types the draft live and commits it.
    static void editarTitulo(VuvudiriziStore &s, int n, const QString &draft)
    {
        s.beginEditing(idDeTeste(n));
        s.updateEditingDraft(draft);
        s.applyTitleLive(idDeTeste(n), draft);
        s.commitEditing();
    }
};

TEST_F(StoreTitleTest, CommittedTitlesAreNormalised)
{
    struct Caso
    {
        int node;
        QString draft;
        QString title;
    };
    const Caso casos[] = {
        {2, QStringLiteral("\t\r\n"), QStringLiteral("New node")},
        {0, QStringLiteral("   "), QStringLiteral("Main Idea")},
        {2, QStringLiteral("  two   words\r\n\tthird  "), QStringLiteral("two words\nthird")},
        {2, QStringLiteral("a\r\rb"), QStringLiteral("a\n\nb")}, // blank lines inside are kept
        {2,
         QStringLiteral("x") + QChar(0x00A0) + QChar(0x00A0) + QStringLiteral("y"),
         QStringLiteral("x") + QChar(0x00A0) + QChar(0x00A0) + QStringLiteral("y")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.draft.toStdString());
        const auto s = loja();
        editarTitulo(*s, c.node, c.draft);
        EXPECT_EQ(titulo(*s, c.node), c.title);
        EXPECT_FALSE(s->isEditing());
        EXPECT_EQ(s->editingDraft(), QString());
        EXPECT_EQ(s->titleBeforeEdit(), QString());
    }

    // A given title wins over the draft; an empty draft takes the node's live title.
    const auto s = loja();
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("draft"));
    s->commitEditing(QStringLiteral(" given "));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("given"));
    s->beginEditing(idDeTeste(3));
    s->applyTitleLive(idDeTeste(3), QStringLiteral("  live  "));
    s->updateEditingDraft(QString());
    s->commitEditing();
    EXPECT_EQ(titulo(*s, 3), QStringLiteral("live"));
}

TEST_F(StoreTitleTest, ARenameIsOneStepThatUndoesAndRedoesUnderItsName)
{
    const auto s = loja();
    editarTitulo(*s, 2, QStringLiteral("B2"));
    EXPECT_EQ(s->historyEpoch(), 1u);
    EXPECT_EQ(s->structureEpoch(), 0u); // a title edit leaves the layout key alone
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rename"));
    s->select(idDeTeste(3));

    s->undo();
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Rename"));
    EXPECT_EQ(s->structureEpoch(), 1u);
    s->redo();
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B2"));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rename"));
    s->undo();
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
    EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Rename"));
    EXPECT_FALSE(s->canUndo());
}

TEST_F(StoreTitleTest, ACommitBackToTheOldTitleRecordsNothing)
{
    const auto s = loja();
    s->beginEditing(idDeTeste(2));
    s->applyTitleLive(idDeTeste(2), QStringLiteral("typed"));
    s->updateEditingDraft(QStringLiteral(" B "));
    s->commitEditing();
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
    EXPECT_FALSE(s->canUndo());
    EXPECT_EQ(s->historyEpoch(), 0u);
    EXPECT_TRUE(s->isDirty()); // from the live typing
}

TEST_F(StoreTitleTest, ASeedShowsAtOnceAndIsTakenOnce)
{
    const auto s = loja();
    QSignalSpy will(s.get(), &VuvudiriziStore::fieldWillChange);
    s->beginEditing(idDeTeste(2), QStringLiteral("x"), true);
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("x"));
    EXPECT_FALSE(s->editingSelectAll());
    EXPECT_EQ(s->editingDraft(), QStringLiteral("x"));
    EXPECT_EQ(s->titleBeforeEdit(), QStringLiteral("B"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    EXPECT_TRUE(s->isDirty());
    // The edit opens after its draft and seed are set, and before the seed reaches the title:
    // whoever hears of that change finds an edit open and takes it for a draft.
    const QList<StoreField> ouvidos = camposOuvidos(will);
    ASSERT_TRUE(ouvidos.contains(StoreField::editingID));
    EXPECT_LT(ouvidos.indexOf(StoreField::editingDraft), ouvidos.indexOf(StoreField::editingID));
    EXPECT_LT(ouvidos.indexOf(StoreField::editingSeed), ouvidos.indexOf(StoreField::editingID));
    EXPECT_LT(ouvidos.indexOf(StoreField::editingID), ouvidos.indexOf(StoreField::root));
    EXPECT_LT(ouvidos.indexOf(StoreField::editingID), ouvidos.indexOf(StoreField::contentRevision));
    EXPECT_EQ(s->takeEditingSeed(), QStringLiteral("x"));
    EXPECT_EQ(s->takeEditingSeed(), std::nullopt);

    // Without a seed the draft is the title and selectAll is as asked.
    s->beginEditing(idDeTeste(3), std::nullopt, false);
    EXPECT_EQ(s->editingDraft(), QStringLiteral("C"));
    EXPECT_FALSE(s->editingSelectAll());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("x")); // the other edit was committed
}

TEST_F(StoreTitleTest, CancelAfterLiveTypingRestoresTheTitleAndKeepsTheDirtyMark)
{
    const auto s = loja();
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("B\tx"));
    s->applyTitleLive(idDeTeste(2), QStringLiteral("B\tx"));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B x")); // lightly cleaned only
    s->insertNewlineInTitle();
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B x\n"));
    const qint64 revision = s->contentRevision();
    s->cancelEditing();
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(s->contentRevision(), revision);
    EXPECT_FALSE(s->canUndo());
    EXPECT_FALSE(s->isEditing());
    s->insertNewlineInTitle(); // idle: nothing
    EXPECT_EQ(s->editingDraft(), QString());
}

TEST_F(StoreTitleTest, EditsOnNodesThatAreGoneOrAlreadyOpen)
{
    const auto s = loja();
    // A missing node: the open edit elsewhere is committed, nothing else changes.
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral("B2"));
    s->beginEditing(idDeTeste(99));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B2"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));

    // Again on the node being edited: the live title becomes the title before the edit.
    s->beginEditing(idDeTeste(3));
    s->applyTitleLive(idDeTeste(3), QStringLiteral("C live"));
    s->beginEditing(idDeTeste(3));
    EXPECT_TRUE(s->isEditing());
    EXPECT_EQ(s->titleBeforeEdit(), QStringLiteral("C live"));

    // The node removed during the edit: the commit marks dirty and records nothing.
    const auto t = loja();
    t->beginEditing(idDeTeste(2));
    VuvudiriziStoreTestAccess::updateNode(
        *t, idDeTeste(0), [](VuvudiriziNode &n) { n.children.removeAt(1); });
    const qint64 revision = t->contentRevision();
    t->commitEditing();
    EXPECT_EQ(t->contentRevision(), revision + 1);
    EXPECT_FALSE(t->canUndo());
    EXPECT_FALSE(t->isEditing());
}

} // namespace
