#include <gtest/gtest.h>

#include <QTest>

#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"
#include "mindmap/views/notes/NoteEditorTestHost.h"

namespace {

class NodeNoteEditorUndoTest : public ::testing::Test
{
protected:
    void makeWithTwoImages()
    {
        first = NoteEditorTestHost::image(40, 30, QStringLiteral("first"));
        second = NoteEditorTestHost::image(50, 20, QStringLiteral("second"));
        host.markdown = QStringLiteral("text");
        host.images = {first, second};
        host.make();
    }
    int imagesInText() const
    {
        return int(NodeNoteInlineImageLayout::attachments(*host.text()->document()).size());
    }

    NoteEditorTestHost host;
    NoteImageAttachment first;
    NoteImageAttachment second;
};

TEST_F(NodeNoteEditorUndoTest, DeletingTwoImagesIsOneStepWithTheHostsTransaction)
{
    makeWithTwoImages();
    const QString before = host.plain();
    ASSERT_EQ(imagesInText(), 2);
    host.select(4, int(before.size()));
    QTest::keyClick(host.text(), Qt::Key_Backspace);

    ASSERT_EQ(host.removals.size(), 1);
    EXPECT_EQ(host.removals[0], (QList<QUuid>{first.id, second.id}));
    EXPECT_EQ(imagesInText(), 0);
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Remove Note Images"));

    host.undo()->undo();
    EXPECT_EQ(host.plain(), before);
    EXPECT_EQ(imagesInText(), 2);
    EXPECT_EQ(host.transactions, QStringList{QStringLiteral("image undo")});
    EXPECT_EQ(host.images.size(), 2);

    host.undo()->redo();
    EXPECT_EQ(imagesInText(), 0);
    EXPECT_EQ(host.transactions,
              (QStringList{QStringLiteral("image undo"), QStringLiteral("image redo")}));
    host.undo()->undo();
    EXPECT_EQ(host.transactions.last(), QStringLiteral("image undo"));
}

TEST_F(NodeNoteEditorUndoTest, ImagesDeletedWithACompletedVideoLinkUndoTheVideoFirst)
{
    makeWithTwoImages();
    host.caretAtEnd();
    host.acceptsVideos = false; // while typed, the address stays a link only
    QTest::keyClicks(host.text(), QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    const int end = int(host.plain().size());
    host.acceptsVideos = true;
    // One change: the images go and a space completes the video link.
    host.select(4, end - 28);
    QTest::keyClicks(host.text(), QStringLiteral(" "));
    ASSERT_FALSE(host.removals.isEmpty());
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Remove Note Images"));
    host.transactions.clear();
    host.undo()->undo();
    EXPECT_EQ(host.transactions,
              (QStringList{QStringLiteral("video undo"), QStringLiteral("image undo")}));
}

TEST_F(NodeNoteEditorUndoTest, RefusedDeletionPutsTheTextBackAndLeavesNoStep)
{
    makeWithTwoImages();
    host.acceptsRemoval = false;
    const QString before = host.plain();
    const int stepsBefore = host.undo()->count();
    host.select(0, int(before.size()));
    QTest::keyClick(host.text(), Qt::Key_Delete);
    EXPECT_EQ(host.plain(), before);
    EXPECT_EQ(imagesInText(), 2);
    EXPECT_EQ(host.undo()->count(), stepsBefore);
    EXPECT_FALSE(host.coordinator()->isUndoRegistrationDisabled);
    // Typing afterwards is recorded as usual.
    host.caretAtEnd();
    QTest::keyClicks(host.text(), QStringLiteral("z"));
    EXPECT_EQ(host.undo()->count(), stepsBefore + 1);
}

TEST_F(NodeNoteEditorUndoTest, PastedImageIsInsertedOnceTheHostCommits)
{
    host.markdown = QStringLiteral("ab");
    host.make();
    host.select(1, 1);
    const QByteArray png = NoteEditorTestHost::pngBytes(30, 30);
    EXPECT_TRUE(host.coordinator()->handlePastedImage(png, QStringLiteral("dot")));
    EXPECT_EQ(host.plain(),
              QStringLiteral("a\n") + QChar::ObjectReplacementCharacter + QStringLiteral("\nb"));
    EXPECT_EQ(host.images.size(), 1);
    EXPECT_EQ(host.undo()->undoText(), QStringLiteral("Embed Image"));
    host.undo()->undo();
    EXPECT_EQ(host.plain(), QStringLiteral("ab"));
    EXPECT_EQ(host.transactions, QStringList{QStringLiteral("paste undo")});
    EXPECT_TRUE(host.images.isEmpty());

    // A host that cannot commit leaves the text as it was and no step.
    host.commitsPaste = false;
    EXPECT_FALSE(host.coordinator()->handlePastedImage(png, QStringLiteral("dot")));
    EXPECT_EQ(host.plain(), QStringLiteral("ab"));
    EXPECT_FALSE(host.undo()->canUndo());
    // An image that does not decode is refused with the message and the beep.
    host.commitsPaste = true;
    EXPECT_FALSE(host.coordinator()->handlePastedImage(QByteArray("junk"), QStringLiteral("x")));
    EXPECT_EQ(host.plain(), QStringLiteral("ab"));
}

TEST_F(NodeNoteEditorUndoTest, UndoAndRedoRestoreTheSelectionOfEachSide)
{
    host.markdown = QStringLiteral("one two");
    host.make();
    host.select(4, 7);
    host.coordinator()->apply(NodeNoteTextCommand::bold);
    host.select(0, 0);
    host.undo()->undo();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("one two"));
    EXPECT_EQ(host.text()->textCursor().selectionStart(), 4);
    EXPECT_EQ(host.text()->textCursor().selectionEnd(), 7);
    host.undo()->redo();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("one **two**"));
    EXPECT_EQ(host.transactions, QStringList());
}

} // namespace
