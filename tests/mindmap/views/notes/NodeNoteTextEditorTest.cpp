#include "mindmap/views/notes/NodeNoteTextEditor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include "mindmap/views/notes/NoteEditorTestHost.h"

namespace {

using ms = std::chrono::milliseconds;

class NodeNoteTextEditorTest : public ::testing::Test
{
protected:
    NoteEditorTestHost host;
};

TEST_F(NodeNoteTextEditorTest, EstimateDecidesWhetherTheChangeIsMeasured)
{
    // A typed "*" is written "\*": only an exact measurement counts the backslash.
    struct Case
    {
        int before;
        qsizetype expected;
    };
    for (const Case c : {Case{99743, 99744}, Case{99744, 99746}}) {
        SCOPED_TRACE(c.before);
        NoteEditorTestHost local;
        local.markdown = QString(c.before, u'a');
        local.make();
        local.caretAtEnd();
        QTest::keyClick(local.text(), Qt::Key_Asterisk, Qt::NoModifier);
        EXPECT_EQ(local.plain().size(), c.before + 1);
        EXPECT_EQ(local.coordinator()->estimatedCanonicalCount, c.expected);
    }
}

TEST_F(NodeNoteTextEditorTest, BodyLimitAcceptsExactlyTheLimitAndRefusesOneMore)
{
    host.markdown = QString(99999, u'a');
    host.make();
    host.caretAtEnd();
    QTest::keyClick(host.text(), Qt::Key_B);
    EXPECT_EQ(host.plain().size(), 100000);
    EXPECT_TRUE(host.failures.isEmpty());
    EXPECT_EQ(host.beeps, 0);

    QTest::keyClick(host.text(), Qt::Key_C);
    EXPECT_EQ(host.plain().size(), 100000);
    EXPECT_EQ(host.failures, QStringList{QStringLiteral("Note text exceeds 100000 characters.")});
    EXPECT_EQ(host.beeps, 1);
    EXPECT_FALSE(host.coordinator()->pendingEstimatedCanonicalCount.has_value());
}

TEST_F(NodeNoteTextEditorTest, PastedMarkdownLookingTextIsRestyledAndUndoneInOneStep)
{
    host.markdown = QStringLiteral("start ");
    host.make();
    host.caretAtEnd();
    QGuiApplication::clipboard()->setText(QStringLiteral("**bold** words"));
    QTest::keyClick(host.text(), Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(host.plain(), QStringLiteral("start bold words"));
    EXPECT_EQ(host.text()->textCursor().position(), 16);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("start **bold** words"));
    ASSERT_EQ(host.undo()->count(), 1);
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Edit Note"));

    host.undo()->undo();
    EXPECT_EQ(host.plain(), QStringLiteral("start "));
    host.undo()->redo();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("start **bold** words"));
}

TEST_F(NodeNoteTextEditorTest, TypingAndManagedStepsUndoInOrder)
{
    host.make();
    QTest::keyClicks(host.text(), QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" _it_"));
    host.text()->paste();
    QTest::keyClicks(host.text(), QStringLiteral("de"));
    // Typing goes on in the style before the caret.
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("abc _itde_"));

    host.undo()->undo();
    EXPECT_EQ(host.plain(), QStringLiteral("abc it"));
    host.undo()->undo();
    EXPECT_EQ(host.plain(), QStringLiteral("abc"));
    host.undo()->undo();
    EXPECT_EQ(host.plain(), QString());
    EXPECT_FALSE(host.undo()->canUndo());
    host.undo()->redo();
    host.undo()->redo();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("abc _it_"));
    // A change after undoing drops the steps that could be redone.
    QTest::keyClicks(host.text(), QStringLiteral("x"));
    EXPECT_FALSE(host.undo()->canRedo());
    host.undo()->undo();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("abc _it_"));
}

TEST_F(NodeNoteTextEditorTest, TypedMarkdownLinkBecomesALinkWhenClosed)
{
    host.make();
    QTest::keyClicks(host.text(), QStringLiteral("see [docs](https://example.com/a)"));
    EXPECT_EQ(host.plain(), QStringLiteral("see docs"));
    EXPECT_EQ(host.text()->textCursor().position(), 8);
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("see [docs](https://example.com/a)"));
}

TEST_F(NodeNoteTextEditorTest, ChangesArePublishedOnceAfterThePause)
{
    host.markdown = QStringLiteral("x");
    host.make();
    host.caretAtEnd();
    QTest::keyClick(host.text(), Qt::Key_A);
    host.scheduler->avancar(ms(100));
    QTest::keyClick(host.text(), Qt::Key_B);
    host.scheduler->avancar(ms(100));
    host.scheduler->avancar(ms(119));
    EXPECT_EQ(host.writes, 0);
    host.scheduler->avancar(ms(1));
    EXPECT_EQ(host.writes, 1);
    EXPECT_EQ(host.markdown, QStringLiteral("xab"));
    EXPECT_EQ(host.coordinator()->representedMarkdown, QStringLiteral("xab"));

    // The end of editing publishes at once, and the editor does not reload its own output.
    QTest::keyClick(host.text(), Qt::Key_C);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(host.text(), &out);
    EXPECT_EQ(host.writes, 2);
    EXPECT_EQ(host.markdown, QStringLiteral("xabc"));
    host.update();
    EXPECT_TRUE(host.undo()->canUndo());

    // Undo publishes like a change.
    host.undo()->undo();
    host.scheduler->avancar(ms(220));
    EXPECT_EQ(host.markdown, QStringLiteral("x"));
}

TEST_F(NodeNoteTextEditorTest, TakingTheEditorDownPublishesAndTellsTheHost)
{
    host.make();
    QTest::keyClicks(host.text(), QStringLiteral("bye"));
    host.view.reset();
    EXPECT_EQ(host.markdown, QStringLiteral("bye"));
    EXPECT_EQ(host.teardowns, 1);
}

TEST_F(NodeNoteTextEditorTest, BoundMarkdownChangedByTheHostReloadsAndEmptiesHistory)
{
    host.make();
    QTest::keyClicks(host.text(), QStringLiteral("typed"));
    host.markdown = QStringLiteral("- one\n- two");
    host.update();
    EXPECT_EQ(host.plain(), QStringLiteral("one\ntwo"));
    EXPECT_NE(host.text()->document()->begin().textList(), nullptr);
    EXPECT_FALSE(host.undo()->canUndo());
}

TEST_F(NodeNoteTextEditorTest, UndoBoundaryEmptiesHistoryOnlyWhenItChanges)
{
    host.make();
    QTest::keyClicks(host.text(), QStringLiteral("a"));
    host.update(); // none and none
    EXPECT_TRUE(host.undo()->canUndo());
    host.undoBoundary = QUuid::createUuid();
    host.update();
    EXPECT_FALSE(host.undo()->canUndo());
    QTest::keyClicks(host.text(), QStringLiteral("b"));
    host.update(); // the same value
    EXPECT_TRUE(host.undo()->canUndo());
}

TEST_F(NodeNoteTextEditorTest, CommandRequestIsAppliedOncePerID)
{
    host.markdown = QStringLiteral("word");
    host.make();
    host.select(0, 4);
    host.command = NodeNoteTextCommandRequest{QUuid::createUuid(), NodeNoteTextCommand::bold};
    host.update();
    host.update();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("**word**"));
    host.command->id = QUuid::createUuid();
    host.update();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("word"));
}

TEST_F(NodeNoteTextEditorTest, VideoLinkCompletedByASpaceIsOfferedToTheHost)
{
    host.make();
    QTest::keyClicks(host.text(), QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    EXPECT_TRUE(host.videoReferences.isEmpty() || host.videoReferences.size() == 1);
    host.videoReferences.clear();
    QTest::keyClick(host.text(), Qt::Key_Space);
    ASSERT_EQ(host.videoReferences.size(), 1);
    EXPECT_EQ(host.videoReferences[0], QStringList{QStringLiteral("https://youtu.be/dQw4w9WgXcQ")});
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Embed YouTube Video"));
    host.undo()->undo();
    EXPECT_EQ(host.transactions, QStringList{QStringLiteral("video undo")});
}

TEST_F(NodeNoteTextEditorTest, PlainLetterOpensNoManagedStep)
{
    host.markdown = QStringLiteral("plain text");
    host.make();
    host.caretAtEnd();
    QTest::keyClicks(host.text(), QStringLiteral("s"));
    EXPECT_EQ(host.undo()->count(), 1);
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Typing"));
    EXPECT_FALSE(host.coordinator()->isUndoRegistrationDisabled);
}

TEST_F(NodeNoteTextEditorTest, MadeViewCarriesItsNamesAndReportsItsState)
{
    host.make();
    EXPECT_EQ(host.view->objectName(), QStringLiteral("nodeNoteTextEditorScrollView"));
    EXPECT_EQ(host.text()->objectName(), QStringLiteral("nodeNoteTextEditor"));
    EXPECT_EQ(host.text()->accessibleName(), QStringLiteral("Note text"));
    EXPECT_EQ(host.text()->accessibleDescription(), QStringLiteral("Rich text note editor"));
    EXPECT_EQ(host.contentStates, QList<bool>{true});
    EXPECT_EQ(host.formattingStates.size(), 1);
    QTest::keyClicks(host.text(), QStringLiteral("x"));
    EXPECT_EQ(host.contentStates.last(), false);
}

} // namespace

namespace {

// The area left of the first line's text, where a list draws its marker.
QImage markerArea(const QString &markdown)
{
    NoteEditorTestHost host;
    host.markdown = markdown;
    host.make(300, 120);
    QWidget *viewport = host.text()->viewport();
    viewport->setAutoFillBackground(true);
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    viewport->setPalette(palette);
    host.text()->setPalette(palette);
    return viewport->grab().toImage().copy(
        0, 0, 10 + NodeNoteRichTextCodec::listIndentWidth - 2, 30);
}

int ink(const QImage &image)
{
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(NodeNoteTextViewDrawingTest, OrderedListStartingAboveOneDrawsItsOwnNumbers)
{
    const QImage fromThree = markerArea(QStringLiteral("3. three\n4. four"));
    const QImage fromOne = markerArea(QStringLiteral("1. three\n2. four"));
    EXPECT_GT(ink(fromThree), 0);
    EXPECT_GT(ink(fromOne), 0);
    EXPECT_NE(fromThree, fromOne);
}

} // namespace
