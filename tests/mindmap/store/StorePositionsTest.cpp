#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

class StorePositionsTest : public LojaDeTesteBase
{
protected:
    using Deslocamento = std::pair<std::optional<double>, std::optional<double>>;
    static Deslocamento deslocamentoDe(const VuvudiriziStore &s, int n)
    {
        const std::optional<VuvudiriziNode> node = s.node(idDeTeste(n));
        return {node->offsetX, node->offsetY};
    }
};

TEST_F(StorePositionsTest, SettingAndNudgingRecordOneStepEach)
{
    const auto s = loja();
    s->setManualOffset(idDeTeste(2), 0.004, std::nullopt);
    EXPECT_EQ(deslocamentoDe(*s, 2), Deslocamento(0.004, std::nullopt)); // no threshold
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Move Node"));
    EXPECT_EQ(s->structureEpoch(), 1u);

    s->setManualOffset(idDeTeste(3), -10, std::nullopt);
    s->nudgeSelected(10, 0);
    EXPECT_EQ(deslocamentoDe(*s, 3), Deslocamento(std::nullopt, std::nullopt));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Nudge Node"));
    s->nudgeSelected(0, 10);
    EXPECT_EQ(deslocamentoDe(*s, 3), Deslocamento(std::nullopt, 10.0));

    // A missing node still records its step, which then only selects.
    const quint64 history = s->historyEpoch();
    s->setManualOffset(idDeTeste(99), 1, 1);
    EXPECT_EQ(s->historyEpoch(), history + 1);
    EXPECT_EQ(s->selectedID(), idDeTeste(99));
}

TEST_F(StorePositionsTest, ALiveDragIsOneStepWhenItEnds)
{
    const auto s = loja();
    s->applyManualOffsetLive(idDeTeste(2), 5, 0);
    s->applyManualOffsetLive(idDeTeste(2), 0.005, 0.004);
    EXPECT_EQ(s->structureEpoch(), 2u);
    EXPECT_TRUE(s->isDirty());
    s->commitManualOffset(idDeTeste(2), QSizeF(0, 0)); // back within 0.01 of the start
    EXPECT_FALSE(s->canUndo());
    EXPECT_EQ(s->historyEpoch(), 0u);

    s->applyManualOffsetLive(idDeTeste(2), 25, 0.005);
    const qint64 revision = s->contentRevision();
    s->commitManualOffset(idDeTeste(2), QSizeF(0.004, 0));
    EXPECT_EQ(s->contentRevision(), revision); // the live updates dirtied it
    EXPECT_EQ(s->historyEpoch(), 1u);
    s->select(idDeTeste(1));
    s->undo();
    EXPECT_EQ(deslocamentoDe(*s, 2), Deslocamento(std::nullopt, std::nullopt));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    s->redo();
    EXPECT_EQ(deslocamentoDe(*s, 2), Deslocamento(25.0, std::nullopt));
    s->undo();
    EXPECT_EQ(deslocamentoDe(*s, 2), Deslocamento(std::nullopt, std::nullopt));
    EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Move Node"));
    EXPECT_FALSE(s->canUndo());
}

TEST_F(StorePositionsTest, ResettingRecordsOnlyWhenThereIsAnOffset)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].offsetX = 0;
    tree.children[0].children[1].offsetY = 7;
    const auto s = loja(tree);
    s->resetPosition(idDeTeste(2)); // 0 and none
    s->resetPosition(idDeTeste(99));
    EXPECT_FALSE(s->canUndo());
    s->resetPosition(idDeTeste(12));
    EXPECT_EQ(deslocamentoDe(*s, 12), Deslocamento(std::nullopt, std::nullopt));
    EXPECT_EQ(s->selectedID(), idDeTeste(12));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Reset Position"));

    // All at once, recorded even with nothing to clear, the selection left alone.
    s->select(idDeTeste(3));
    s->resetAllPositions();
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Reset All Positions"));
    EXPECT_EQ(deslocamentoDe(*s, 2), Deslocamento(std::nullopt, std::nullopt));
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    const quint64 history = s->historyEpoch();
    s->resetAllPositions();
    EXPECT_EQ(s->historyEpoch(), history + 1);
}

TEST_F(StorePositionsTest, TaskCompletionMarksWholeSubtreesAsOneStep)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].children[0].isTaskDone = true; // A is partial
    const auto s = loja(tree);
    EXPECT_EQ(s->taskStatus(idDeTeste(1)), NodeTaskStatus::partial);
    EXPECT_EQ(s->taskStatus(idDeTeste(99)), NodeTaskStatus::unchecked);
    s->select(idDeTeste(3));
    s->toggleTaskDone(idDeTeste(1));
    EXPECT_EQ(s->taskStatus(idDeTeste(1)), NodeTaskStatus::checked);
    EXPECT_TRUE(s->node(idDeTeste(12))->isTaskDone);
    EXPECT_TRUE(s->node(idDeTeste(1))->isTaskDone);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Mark Done"));
    EXPECT_EQ(s->taskEpoch(), 1u);
    EXPECT_EQ(s->structureEpoch(), 0u);
    EXPECT_EQ(s->selectedID(), idDeTeste(3));

    // Undo restores the tree and the selection from before it.
    s->select(idDeTeste(2));
    s->undo();
    EXPECT_EQ(s->root(), tree);
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    EXPECT_EQ(s->taskEpoch(), 2u);
    s->redo();
    EXPECT_EQ(s->taskStatus(idDeTeste(1)), NodeTaskStatus::checked);
    s->toggleTaskDone(idDeTeste(1));
    EXPECT_EQ(s->taskStatus(idDeTeste(1)), NodeTaskStatus::unchecked);
    EXPECT_FALSE(s->node(idDeTeste(11))->isTaskDone);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Mark Undone"));

    // Already there: nothing.
    const quint64 history = s->historyEpoch();
    s->setTaskDone(idDeTeste(2), false);
    s->setTaskDone(idDeTeste(99), true);
    EXPECT_EQ(s->historyEpoch(), history);
}

} // namespace
