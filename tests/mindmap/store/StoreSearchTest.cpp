#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "platform/DefaultsTipados.h"

namespace {

class StoreSearchTest : public LojaDeTesteBase
{
protected:
    // Root with "Édition" (1, collapsed, holding "MEDIA" 11), "plain" (2) and "edit" (3).
    static VuvudiriziNode arvoreDaBusca()
    {
        VuvudiriziNode tree = noDeTeste(
            0,
            QStringLiteral("Root"),
            {noDeTeste(1, QStringLiteral("\u00C9dition"), {noDeTeste(11, QStringLiteral("MEDIA"))}),
             noDeTeste(2, QStringLiteral("plain")),
             noDeTeste(3, QStringLiteral("edit"))});
        tree.children[0].isExpanded = false;
        return tree;
    }
};

TEST_F(StoreSearchTest, MatchesFoldCaseAndAccentsAndSelectTheFirst)
{
    const auto s = loja(arvoreDaBusca());
    s->select(idDeTeste(2));
    const quint64 history = s->historyEpoch(), structure = s->structureEpoch();
    s->updateSearchQuery(QStringLiteral(" edi\n"));
    EXPECT_EQ(s->searchMatchIDs(), (QList<QUuid>{idDeTeste(1), idDeTeste(11), idDeTeste(3)}));
    EXPECT_EQ(s->searchMatchIndex(), 0);
    // Selected inside the collapsed branch, which stays collapsed.
    EXPECT_EQ(s->selectedID(), idDeTeste(1));
    EXPECT_FALSE(s->node(idDeTeste(1))->isExpanded);
    EXPECT_EQ(s->historyEpoch(), history);
    EXPECT_EQ(s->structureEpoch(), structure);
    EXPECT_FALSE(s->isDirty());

    // Stepping wraps at both ends.
    s->selectPreviousSearchMatch();
    EXPECT_EQ(s->searchMatchIndex(), 2);
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    s->selectNextSearchMatch();
    EXPECT_EQ(s->searchMatchIndex(), 0);
    EXPECT_EQ(s->selectedID(), idDeTeste(1));

    // The selection among the matches stays, and the index points at it.
    s->select(idDeTeste(3));
    s->updateSearchQuery(QStringLiteral("EDI"));
    EXPECT_EQ(s->searchMatchIndex(), 2);
    EXPECT_EQ(s->selectedID(), idDeTeste(3));

    // Blank queries match nothing and keep the selection; so does clearing.
    s->updateSearchQuery(QStringLiteral(" \n "));
    EXPECT_TRUE(s->searchMatchIDs().isEmpty());
    EXPECT_EQ(s->searchMatchIndex(), 0);
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    s->selectNextSearchMatch();
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    s->updateSearchQuery(QStringLiteral("root"));
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
    s->clearSearch();
    EXPECT_EQ(s->searchQuery(), QString());
    EXPECT_TRUE(s->searchMatchIDs().isEmpty());
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
}

TEST_F(StoreSearchTest, FocusModeUndimsThePathTheSubtreeAndTheSiblings)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].children[0].children.append(noDeTeste(111, QStringLiteral("A1a")));
    tree.children[2].isExpanded = false;
    const auto s = loja(tree);
    // Off: what is visible; the children of the collapsed C are not.
    EXPECT_EQ(s->focusVisibleIDs(), conjuntoDeIdsDeTeste({0, 1, 11, 111, 12, 2, 3}));

    s->setSelectedID(std::nullopt);
    s->toggleFocusMode();
    EXPECT_TRUE(s->isFocusMode());
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
    EXPECT_TRUE(preferencias->isFocusMode());
    // Stored: a fresh read of the suite's file has it.
    EXPECT_EQ(DefaultsTipados::suite(QStringLiteral("store-test"))
                  ->boolean(VuvudiriziUIPreferences::focusModeKey),
              true);

    // A leaf: its ancestors, itself and its siblings; not its cousins or siblings' children.
    s->select(idDeTeste(12));
    EXPECT_EQ(s->focusVisibleIDs(), conjuntoDeIdsDeTeste({0, 1, 11, 12}));
    s->select(idDeTeste(3));
    EXPECT_EQ(s->focusVisibleIDs(), conjuntoDeIdsDeTeste({0, 1, 2, 3, 31}));
    // A selection that names no node becomes the root.
    s->setSelectedID(idDeTeste(99));
    EXPECT_EQ(s->focusVisibleIDs().size(), 8);
    EXPECT_EQ(s->selectedID(), idDeTeste(0));

    s->toggleFocusMode();
    EXPECT_EQ(DefaultsTipados::suite(QStringLiteral("store-test"))
                  ->boolean(VuvudiriziUIPreferences::focusModeKey),
              false);
}

TEST_F(StoreSearchTest, TheStoreZoomsThroughItsViewport)
{
    const auto s = loja();
    QSignalSpy zoom(&s->viewport(), &CanvasViewportState::zoomScaleChanged);
    s->setZoom(3.0);
    s->zoomIn();
    EXPECT_EQ(s->zoomScale(), 3.0);
    EXPECT_EQ(zoom.count(), 1);
    s->zoomOut();
    EXPECT_DOUBLE_EQ(s->zoomScale(), 3.0 / 1.15);
    s->zoomReset();
    EXPECT_EQ(s->zoomScale(), 1.0);
}

} // namespace
