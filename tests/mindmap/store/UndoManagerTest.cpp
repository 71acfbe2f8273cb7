#include "mindmap/store/UndoManager.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

namespace {

// A value that steps change, and the steps that put it back, as a store registers them.
struct ValorDesfeito
{
    UndoManager manager;
    QObject target;
    int value = 0;

    void set(int next, const QString &name)
    {
        const int before = value;
        value = next;
        manager.beginUndoGrouping();
        registrarVolta(before, name);
        manager.setActionName(name);
        manager.endUndoGrouping();
    }
    void registrarVolta(int to, const QString &name)
    {
        manager.registerUndo(&target, [this, to, name](QObject *) {
            const int now = value;
            value = to;
            registrarVolta(now, name);
            manager.setActionName(name);
        });
    }
};

} // namespace

TEST(UndoManagerTest, UndoAndRedoAreSymmetricUnderOneName)
{
    ValorDesfeito v;
    EXPECT_FALSE(v.manager.canUndo());
    v.set(1, "One");
    v.set(2, "Two");
    EXPECT_EQ(v.manager.undoActionName(), QStringLiteral("Two"));
    v.manager.undo();
    EXPECT_EQ(v.value, 1);
    ASSERT_TRUE(v.manager.canRedo());
    EXPECT_EQ(v.manager.redoActionName(), QStringLiteral("Two"));
    EXPECT_EQ(v.manager.undoActionName(), QStringLiteral("One"));
    v.manager.redo();
    EXPECT_EQ(v.value, 2);
    EXPECT_EQ(v.manager.undoActionName(), QStringLiteral("Two"));
    EXPECT_FALSE(v.manager.canRedo());

    // A new step after an undo empties redo.
    v.manager.undo();
    v.set(5, "Five");
    EXPECT_FALSE(v.manager.canRedo());
    v.manager.undo();
    v.manager.undo();
    EXPECT_EQ(v.value, 0);
    EXPECT_FALSE(v.manager.canUndo());
    v.manager.undo(); // nothing left: no change
    EXPECT_EQ(v.value, 0);
}

TEST(UndoManagerTest, FiftyLevelsKeepTheNewestAndRemoveAllEmptiesBoth)
{
    ValorDesfeito v;
    v.manager.setLevelsOfUndo(50);
    v.manager.setGroupsByEvent(false);
    for (int i = 1; i <= 51; ++i)
        v.set(i, QStringLiteral("Step %1").arg(i));
    int undone = 0;
    while (v.manager.canUndo()) {
        v.manager.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(v.value, 1);
    EXPECT_TRUE(v.manager.canRedo());
    v.manager.removeAllActions();
    EXPECT_FALSE(v.manager.canRedo());
    EXPECT_FALSE(v.manager.canUndo());
}

TEST(UndoManagerTest, ARegistrationOutsideAGroupIsAStepOfItsOwnAndAGroupIsOneStep)
{
    UndoManager manager;
    QObject target;
    QStringList ran;
    manager.registerUndo(&target, [&](QObject *) { ran << "alone"; });
    manager.setActionName(QStringLiteral("Alone"));
    manager.beginUndoGrouping();
    manager.registerUndo(&target, [&](QObject *) { ran << "first"; });
    manager.beginUndoGrouping();
    manager.registerUndo(&target, [&](QObject *) { ran << "second"; });
    manager.endUndoGrouping();
    manager.setActionName(QStringLiteral("Both"));
    manager.endUndoGrouping();
    manager.beginUndoGrouping();
    manager.endUndoGrouping(); // an empty group records nothing

    EXPECT_EQ(manager.undoActionName(), QStringLiteral("Both"));
    manager.undo();
    EXPECT_EQ(ran, (QStringList{"second", "first"}));
    EXPECT_EQ(manager.undoActionName(), QStringLiteral("Alone"));
    // Nothing was registered while undoing, so there is nothing to redo.
    EXPECT_FALSE(manager.canRedo());

    // A handler whose target is gone is skipped.
    {
        QObject gone;
        manager.registerUndo(&gone, [&](QObject *) { ran << "gone"; });
    }
    manager.undo();
    manager.undo();
    EXPECT_EQ(ran, (QStringList{"second", "first", "alone"}));
}
