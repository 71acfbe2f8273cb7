#include <cmath>
#include <limits>

#include "mindmap/model/EmojiUsageStore.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

class StoreStylesTest : public LojaDeTesteBase
{
protected:
    static NodeStyle estilo(const VuvudiriziStore &s, int n) { return s.node(idDeTeste(n))->style; }
    static NodeMedia midia(const VuvudiriziStore &s, int n) { return s.node(idDeTeste(n))->media; }
};

TEST_F(StoreStylesTest, AFillTakesOffOnlyTheAutomaticTextColours)
{
    struct Caso
    {
        std::optional<QString> text;
        std::optional<QString> fill;
        std::optional<QString> textAfter;
    };
    const Caso casos[] = {
        {QStringLiteral("#1C1C1E"), QStringLiteral("#FF0000"), std::nullopt},
        {QStringLiteral("#FFFFFF"), QStringLiteral("#FF0000"), std::nullopt},
        {QStringLiteral("#ffffff"), QStringLiteral("#FF0000"), QStringLiteral("#ffffff")},
        {QStringLiteral("#123456"), QStringLiteral("#FF0000"), QStringLiteral("#123456")},
        {QStringLiteral("#FFFFFF"), std::nullopt, std::nullopt}, // clearing the fill too
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.text.value_or("-").toStdString());
        VuvudiriziNode tree = arvoreDeTeste();
        tree.children[1].style.textHex = c.text;
        tree.children[1].style.fillHex = QStringLiteral("#00FF00");
        const auto s = loja(tree);
        s->select(idDeTeste(2));
        s->setFillColor(c.fill);
        EXPECT_EQ(estilo(*s, 2).fillHex, c.fill);
        EXPECT_EQ(estilo(*s, 2).textHex, c.textAfter);
    }
}

TEST_F(StoreStylesTest, ColoursAndWidthsAreNormalisedNotRefused)
{
    const auto s = loja();
    s->select(idDeTeste(2));
    s->setBranchColor(QStringLiteral("  #abCDef \n"));
    EXPECT_EQ(estilo(*s, 2).branchHex, QStringLiteral("#abCDef"));
    s->setBranchColor(QStringLiteral("   "));
    EXPECT_EQ(estilo(*s, 2).branchHex, std::nullopt);

    struct Caso
    {
        std::optional<double> width;
        std::optional<double> stored;
    };
    const Caso casos[] = {
        {10.0, 6.0},
        {6.0, 6.0},
        {2.5, 2.5},
        {0.0, std::nullopt},
        {-1.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.width.value_or(-99));
        s->setBorderWidth(3.0);
        s->setBorderWidth(c.width);
        EXPECT_EQ(estilo(*s, 2).borderWidth, c.stored);
    }
}

TEST_F(StoreStylesTest, AStyleIsOneStepOnEverySelectedNode)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].style.isBold = true; // A
    const auto s = loja(tree);
    s->select(idDeTeste(1));
    s->toggleSelection(idDeTeste(2)); // B, not bold, becomes the primary
    ASSERT_EQ(s->selectedID(), idDeTeste(2));
    const quint64 tasks = s->taskEpoch();

    s->toggleBold();
    EXPECT_TRUE(estilo(*s, 1).isBold);
    EXPECT_TRUE(estilo(*s, 2).isBold);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Style"));
    EXPECT_EQ(s->historyEpoch(), 1u);
    EXPECT_EQ(s->structureEpoch(), 1u);
    EXPECT_EQ(s->contentRevision(), 1);
    EXPECT_EQ(s->taskEpoch(), tasks);
    EXPECT_EQ(s->selectedIDs(), conjuntoDeIdsDeTeste({1, 2}));

    s->toggleBold();
    EXPECT_FALSE(estilo(*s, 1).isBold);
    EXPECT_FALSE(estilo(*s, 2).isBold);
    s->undo();
    EXPECT_TRUE(estilo(*s, 1).isBold && estilo(*s, 2).isBold);
}

TEST_F(StoreStylesTest, WithNothingSelectedTheRootIsStyledAndSelected)
{
    const auto s = loja();
    s->setSelectedID(std::nullopt);
    s->setShape(NodeShape::diamond);
    EXPECT_EQ(estilo(*s, 0).shape, NodeShape::diamond);
    EXPECT_EQ(s->selectedID(), idDeTeste(0));

    // With an id that names no node the step is recorded and changes nothing.
    const VuvudiriziNode before = s->root();
    s->updateStyle(idDeTeste(99), [](NodeStyle &style) { style.isItalic = true; });
    EXPECT_EQ(s->root(), before);
    EXPECT_EQ(s->historyEpoch(), 2u);
}

TEST_F(StoreStylesTest, AStyleCommitsAnOpenTitleEditFirst)
{
    const auto s = loja();
    s->beginEditing(idDeTeste(2));
    s->updateEditingDraft(QStringLiteral(" B2 "));
    s->setItalic(true);
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B2"));
    EXPECT_TRUE(estilo(*s, 2).isItalic);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Style"));
    s->undo();
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rename"));
}

TEST_F(StoreStylesTest, ResettingAllStylesIsAlwaysOneStep)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].children[1].style.fillHex = QStringLiteral("#010203");
    tree.style.isBold = true;
    const auto s = loja(tree);
    s->resetAllStyles();
    EXPECT_TRUE(estilo(*s, 12).isDefault());
    EXPECT_TRUE(estilo(*s, 0).isDefault());
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Reset All Styles"));
    s->resetAllStyles(); // nothing left to reset, still recorded
    EXPECT_EQ(s->historyEpoch(), 2u);
    s->undo();
    s->undo();
    EXPECT_EQ(estilo(*s, 12).fillHex, QStringLiteral("#010203"));
}

TEST_F(StoreStylesTest, TheSameEmojiTwiceTakesItOffAndIsCountedOnce)
{
    const auto s = loja();
    s->select(idDeTeste(2));
    const QString rocket = QStringLiteral("\U0001F680");
    s->setEmoji(QStringLiteral("  ") + rocket + QStringLiteral("abc"));
    EXPECT_EQ(midia(*s, 2).emoji, rocket);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Set Emoji"));
    s->setEmoji(rocket);
    EXPECT_EQ(midia(*s, 2).emoji, std::nullopt);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Clear Emoji"));
    EXPECT_EQ(EmojiUsageStore::shared().counts().value(rocket), 1);
    EXPECT_EQ(s->historyEpoch(), 2u);

    // Clearing what is not there records nothing.
    s->setEmoji(std::nullopt);
    EXPECT_EQ(s->historyEpoch(), 2u);
}

TEST_F(StoreStylesTest, MediaAreExclusiveAndClearingOneBringsNoOtherBack)
{
    const auto s = loja();
    s->select(idDeTeste(3));
    s->setImagePNGData(QByteArray("png"));
    EXPECT_EQ(midia(*s, 3).imageBase64, QStringLiteral("cG5n"));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Set Image"));
    s->setEmoji(QStringLiteral("\u2764"));
    EXPECT_EQ(midia(*s, 3), (NodeMedia{QStringLiteral("\u2764"), std::nullopt, std::nullopt}));
    s->setEmoji(QStringLiteral("\u2764"));
    EXPECT_EQ(midia(*s, 3), NodeMedia::empty());

    s->setSticker(QStringLiteral(" star "));
    EXPECT_EQ(midia(*s, 3).sticker, QStringLiteral("star"));
    s->setSticker(QStringLiteral("star"));
    EXPECT_EQ(midia(*s, 3).sticker, std::nullopt);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Clear Sticker"));

    s->setImagePNGData(QByteArray("png"));
    s->setImagePNGData(QByteArray());
    EXPECT_EQ(midia(*s, 3).imageBase64, std::nullopt);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Set Image"));
    s->setImagePNGData(QByteArray("png"));
    s->setImagePNGData(std::nullopt);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Clear Image"));

    // The media steps select their node.
    s->select(idDeTeste(1));
    s->undo();
    EXPECT_EQ(s->selectedID(), idDeTeste(3));
    EXPECT_EQ(midia(*s, 3).imageBase64, QStringLiteral("cG5n"));
}

TEST_F(StoreStylesTest, ClearMediaRecordsOnlyWhenAMediumIsInUse)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].media.emoji = QStringLiteral("   "); // blank: not in use
    tree.children[2].media.sticker = QStringLiteral("flag");
    const auto s = loja(tree);
    s->select(idDeTeste(2));
    s->clearMedia();
    EXPECT_EQ(s->historyEpoch(), 0u);
    EXPECT_FALSE(s->isDirty());
    s->select(idDeTeste(3));
    s->clearMedia();
    EXPECT_EQ(midia(*s, 3), NodeMedia::empty());
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Clear Media"));
}

TEST_F(StoreStylesTest, TheDocumentsEmojisAreListedOnceInTreeOrder)
{
    const QString star = QStringLiteral("\u2B50");
    const QString rocket = QStringLiteral("\U0001F680");
    VuvudiriziNode tree = arvoreDeTeste();
    tree.media.emoji = star;
    tree.children[0].isExpanded = false;
    tree.children[0].children[1].media.emoji = QStringLiteral(" ") + star; // collapsed grandchild
    tree.children[1].media.emoji = rocket;
    tree.children[2].media.emoji = QStringLiteral("  ");
    const auto s = loja(tree);
    EXPECT_EQ(s->documentEmojis(), (QStringList{star, rocket}));
}

} // namespace
