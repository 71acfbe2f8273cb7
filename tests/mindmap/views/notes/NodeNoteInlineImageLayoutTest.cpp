#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include "mindmap/views/notes/NoteEditorTestHost.h"

namespace {

const QChar object = QChar::ObjectReplacementCharacter;

TEST(NodeNoteInlineImageLayoutTest, DisplaySizeFollowsTheEditorWidth)
{
    struct Case
    {
        int width, height, editorWidth;
        QSize expected;
    };
    const Case cases[] = {
        {2048, 1024, 400, {320, 160}},
        {100, 1000, 400, {22, 220}},
        {10, 10, 400, {10, 10}},
        {1000, 100, 50, {44, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        NoteEditorTestHost host;
        host.images = {NoteEditorTestHost::image(c.width, c.height)};
        host.make(c.editorWidth);
        QApplication::processEvents();
        const auto entries = NodeNoteInlineImageLayout::attachments(*host.text()->document());
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].attachment->displaySize, c.expected);
        EXPECT_EQ(entries[0].attachment->displayImage.size(), c.expected);
    }
}

TEST(NodeNoteInlineImageLayoutTest, WidthChangesReRenderOnlyPastHalfAPoint)
{
    auto attachment
        = NodeNoteInlineImageAttachment::create(NoteEditorTestHost::image(1000, 100), 200);
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->displaySize, QSize(200, 20));
    EXPECT_FALSE(attachment->resize(200.5));
    EXPECT_TRUE(attachment->resize(201));
    EXPECT_TRUE(attachment->resize(201, true));
    NoteImageAttachment broken = NoteEditorTestHost::image(4, 4);
    broken.pngBase64 = QStringLiteral("bm90IGFuIGltYWdl");
    EXPECT_FALSE(NodeNoteInlineImageAttachment::create(broken, 200));
}

TEST(NodeNoteInlineImageLayoutTest, InsertingSplitsTheLineAroundTheImage)
{
    NoteEditorTestHost host;
    host.markdown = QStringLiteral("abcd\nnext");
    host.make();
    ASSERT_TRUE(NodeNoteInlineImageLayout::insert(
        NoteEditorTestHost::image(8, 8), 2, 0, *host.text(), 300));
    EXPECT_EQ(host.plain(), QStringLiteral("ab\n") + object + QStringLiteral("\ncd\nnext"));
    EXPECT_EQ(host.text()->textCursor().position(), 5);

    // Right before a line feed: no second one, and the caret goes after that line feed.
    ASSERT_TRUE(NodeNoteInlineImageLayout::insert(
        NoteEditorTestHost::image(8, 8), 7, 0, *host.text(), 300));
    EXPECT_EQ(host.plain(),
              QStringLiteral("ab\n") + object + QStringLiteral("\ncd\n") + object
                  + QStringLiteral("\nnext"));
    EXPECT_EQ(host.text()->textCursor().position(), 10);
    EXPECT_FALSE(NodeNoteInlineImageLayout::insert(
        NoteEditorTestHost::image(8, 8), 90, 0, *host.text(), 300));
}

TEST(NodeNoteInlineImageLayoutTest, ReloadPlacesImagesAfterTheTextAndReconcileKeepsThem)
{
    NoteEditorTestHost host;
    const NoteImageAttachment first = NoteEditorTestHost::image(8, 8, QStringLiteral("one"));
    const NoteImageAttachment second = NoteEditorTestHost::image(9, 9, QStringLiteral("two"));
    host.markdown = QStringLiteral("text");
    host.images = {first};
    host.make();
    EXPECT_EQ(host.plain(), QStringLiteral("text\n") + object + u'\n');

    // The user moves the image to the front; a new attachment is appended at the end.
    host.select(5, 6);
    host.text()->cut();
    host.select(0, 0);
    ASSERT_TRUE(NodeNoteInlineImageLayout::insert(first, 0, 0, *host.text(), 300));
    host.images = {first, second};
    host.update();
    auto entries = NodeNoteInlineImageLayout::attachments(*host.text()->document());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].location, 0);
    EXPECT_EQ(entries[1].attachment->noteImageID, second.id);

    // A reload from markdown puts every image after the text, in attachment order.
    host.markdown = QStringLiteral("other");
    host.images = {second, first};
    host.update();
    EXPECT_EQ(host.plain(), QStringLiteral("other\n") + object + u'\n' + object + u'\n');
    entries = NodeNoteInlineImageLayout::attachments(*host.text()->document());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].attachment->noteImageID, second.id);
}

TEST(NodeNoteInlineImageLayoutTest, RemovingTheLastAttachmentFromLineFeedsResetsToTheMarkdown)
{
    NoteEditorTestHost host;
    host.images = {NoteEditorTestHost::image(8, 8)};
    host.make();
    host.images.clear();
    host.update();
    EXPECT_EQ(host.plain(), QString());
}

TEST(NodeNoteInlineImageLayoutTest, SemanticEmptinessAndAccessibleText)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral(" \n\n ") + object + QStringLiteral("\n"));
    EXPECT_TRUE(NodeNoteInlineImageLayout::isSemanticallyEmpty(document));

    NoteEditorTestHost host;
    host.markdown = QStringLiteral("first\n\n\n\nsecond");
    host.images = {NoteEditorTestHost::image(8, 8, QStringLiteral("a cat"))};
    host.make();
    host.select(6, 6);
    ASSERT_TRUE(NodeNoteInlineImageLayout::insert(host.images[0], 6, 0, *host.text(), 300));
    host.images.clear();
    EXPECT_FALSE(NodeNoteInlineImageLayout::isSemanticallyEmpty(*host.text()->document()));
    EXPECT_EQ(host.text()->accessibleValue(),
              QStringLiteral("first\n\nImage: a cat\n\nsecond\n\nImage: a cat"));
}

} // namespace
