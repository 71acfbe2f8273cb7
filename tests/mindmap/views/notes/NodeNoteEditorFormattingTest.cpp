#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include "mindmap/model/NoteText.h"
#include "mindmap/views/notes/NoteEditorTestHost.h"

namespace {

using State = NodeNoteFormatSelectionState;

class NodeNoteEditorFormattingTest : public ::testing::Test
{
protected:
    NoteEditorTestHost host;
};

TEST_F(NodeNoteEditorFormattingTest, BoldKeyOverAHalfBoldSelectionTogglesAllOfIt)
{
    host.markdown = QStringLiteral("**half** plain");
    host.make();
    host.select(0, 10);
    EXPECT_EQ(host.formattingStates.last().bold, State::mixed);
    QTest::keyClick(host.text(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("**half plain**"));
    EXPECT_EQ(host.formattingStates.last().bold, State::on);
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Format Note"));
    QTest::keyClick(host.text(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("half plain"));
}

TEST_F(NodeNoteEditorFormattingTest, OnlyCommandAloneMakesKeyEquivalents)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *expected;
    };
    const Case cases[] = {
        {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, "word"},
        {Qt::Key_B, Qt::ControlModifier | Qt::MetaModifier, "word"},
        {Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, "word"},
        {Qt::Key_I, Qt::ControlModifier, "_word_"},
        {Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier, "- word"},
        {Qt::Key_Asterisk, Qt::ControlModifier | Qt::ShiftModifier, "- word"},
        {Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier, "1. word"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        NoteEditorTestHost local;
        local.markdown = QStringLiteral("word");
        local.make();
        local.select(0, 4);
        QTest::keyClick(local.text(), c.key, c.modifiers);
        EXPECT_EQ(local.currentMarkdown(), QString::fromUtf8(c.expected));
    }
}

TEST_F(NodeNoteEditorFormattingTest, BoldWithAnEmptySelectionBoldsWhatIsTypedNext)
{
    host.markdown = QStringLiteral("a ");
    host.make();
    host.caretAtEnd();
    host.coordinator()->apply(NodeNoteTextCommand::bold);
    EXPECT_FALSE(host.undo()->canUndo());
    EXPECT_EQ(host.formattingStates.last().bold, State::on);
    QTest::keyClicks(host.text(), QStringLiteral("b"));
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("a **b**"));
}

TEST_F(NodeNoteEditorFormattingTest, ListsConvertAndToggleOff)
{
    host.markdown = QStringLiteral("- a\n- b\n- c");
    host.make();
    host.select(0, int(host.plain().size()));
    host.coordinator()->apply(NodeNoteTextCommand::orderedList);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("1. a\n2. b\n3. c"));
    const QTextList *list = host.text()->document()->begin().textList();
    EXPECT_EQ(host.text()->document()->lastBlock().textList(), list);
    host.coordinator()->apply(NodeNoteTextCommand::orderedList);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("a\nb\nc"));

    // One bulleted paragraph among plain ones: all, the empty ones between too, join one list.
    host.markdown = QStringLiteral("a\n- b\n\nc");
    host.update();
    host.select(0, int(host.plain().size()));
    host.coordinator()->apply(NodeNoteTextCommand::unorderedList);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("- a\n- \n- b\n- \n- c"));
}

TEST_F(NodeNoteEditorFormattingTest, StateOfTwoParagraphsOneNumbered)
{
    host.markdown = QStringLiteral("1. one\n\ntwo");
    host.make();
    host.select(0, int(host.plain().size()));
    const NodeNoteFormattingState state = host.formattingStates.last();
    EXPECT_EQ(state.orderedList, State::mixed);
    EXPECT_EQ(state.unorderedList, State::off);
}

TEST_F(NodeNoteEditorFormattingTest, CommandThatChangesNothingRegistersNoStep)
{
    host.markdown = QStringLiteral("**all bold**");
    host.make();
    host.select(0, 0);
    host.coordinator()->apply(NodeNoteTextCommand::italic); // typing attributes only
    EXPECT_FALSE(host.undo()->canUndo());
    host.select(0, 3);
    host.coordinator()->apply(NodeNoteTextCommand::bold);
    host.coordinator()->apply(NodeNoteTextCommand::bold);
    EXPECT_EQ(host.undo()->count(), 2);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("**all bold**"));
}

TEST_F(NodeNoteEditorFormattingTest, CommandOverTheBodyLimitIsTakenBack)
{
    // Bolding one letter adds four characters of markup.
    host.markdown = QString(99996, u'a');
    host.make();
    host.select(0, 1);
    host.coordinator()->apply(NodeNoteTextCommand::bold);
    EXPECT_TRUE(host.failures.isEmpty());
    host.select(2, 3);
    host.coordinator()->apply(NodeNoteTextCommand::bold);
    EXPECT_EQ(host.failures, QStringList{QStringLiteral("Note text exceeds 100000 characters.")});
    EXPECT_EQ(NoteText::characterCount(host.currentMarkdown()), 100000);
    EXPECT_EQ(host.undo()->count(), 1);
    EXPECT_FALSE(host.coordinator()->isSynchronizing);
}

} // namespace
