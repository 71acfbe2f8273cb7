#include "mindmap/views/notes/NodeNoteRichTextCodec.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>

namespace {

QString roundTrip(const QString &markdown)
{
    return NodeNoteRichTextCodec::markdown(*NodeNoteRichTextCodec::attributedString(markdown));
}

QString linkAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().isAnchor() ? cursor.charFormat().anchorHref() : QString();
}

// A document typed in plain text, then the codec's bare-address linking over it.
std::unique_ptr<QTextDocument> typed(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor(document.get()).insertText(text, NodeNoteRichTextCodec::baseAttributes());
    NodeNoteRichTextCodec::applyDetectedWebLinks(*document);
    return document;
}

TEST(NodeNoteRichTextCodecTest, ConversionCycleNormalizes)
{
    struct Case
    {
        const char *source;
        const char *expected;
    };
    const Case cases[] = {
        {"", ""},
        {"1. x\n1. y\n1. z", "1. x\n2. y\n3. z"},
        {"* a\n+ b", "- a\n- b"},
        {"3. a\n9. b", "3. a\n4. b"},
        {"one\n\n\n\ntwo", "one\n\ntwo"},
        {"_it_ and **bold**", "_it_ and **bold**"},
        {"_**both**_", "**_both_**"},
        {"**bold _both_**", "**bold _both_**"},
        // A single asterisk is no markup: it stays literal and comes back escaped.
        {"*it*", "\\*it\\*"},
        {"a\\_b \\[x\\]", "a\\_b \\[x\\]"},
        {"line\nbreak", "line\nbreak"},
        {"\\- not a list", "\\- not a list"},
        {"[label](https://example.com/a)", "[label](https://example.com/a)"},
        {"see https://example.com/a_b.",
         "see [https://example.com/a\\_b](https://example.com/a_b)."},
        {"para\n\n- a\n- b\n\n1. c", "para\n\n- a\n- b\n\n1. c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(roundTrip(QString::fromUtf8(c.source)), QString::fromUtf8(c.expected));
    }
}

TEST(NodeNoteRichTextCodecTest, OrderedListBelowOneIsNumberedFromOne)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    QTextList *list = cursor.createList(NodeNoteRichTextCodec::listFormat(true, 0));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("b"));
    EXPECT_EQ(cursor.block().textList(), list);
    EXPECT_EQ(NodeNoteRichTextCodec::markdown(document), QStringLiteral("1. a\n2. b"));
}

TEST(NodeNoteRichTextCodecTest, ListItemsShareOneListWithTheListStyle)
{
    const auto document
        = NodeNoteRichTextCodec::attributedString(QStringLiteral("3. a\n4. b\n\nc"));
    const QTextBlock first = document->begin();
    const QTextBlock second = first.next();
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.textList(), second.textList());
    EXPECT_TRUE(NodeNoteRichTextCodec::isOrdered(first.textList()));
    EXPECT_EQ(NodeNoteRichTextCodec::listStart(first.textList()), 3);
    EXPECT_EQ(first.blockFormat().bottomMargin(), 3.0);
    EXPECT_EQ(document->findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(document->findBlockByNumber(3).text(), QStringLiteral("c"));
}

TEST(NodeNoteRichTextCodecTest, EmptyParagraphsCountAtTheStartButNotAtTheEnd)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("\n\nmiddle\n\n\n"));
    EXPECT_EQ(NodeNoteRichTextCodec::markdown(*document), QStringLiteral("\n\nmiddle"));
}

TEST(NodeNoteRichTextCodecTest, BodyOverTheParserLimitIsItsPlainSource)
{
    QString body = QStringLiteral("**https://example.com**\r\n") + QString(100000, u'x');
    const auto document = NodeNoteRichTextCodec::attributedString(body);
    EXPECT_EQ(document->blockCount(), 2);
    EXPECT_TRUE(document->begin().text().startsWith(QStringLiteral("**https://")));
    EXPECT_TRUE(linkAt(*document, 4).isEmpty());
    QTextCursor cursor(document.get());
    cursor.setPosition(3);
    EXPECT_FALSE(NodeNoteRichTextCodec::isBold(cursor.charFormat()));
}

TEST(NodeNoteRichTextCodecTest, BareAddressesAreLinkedWithoutTrailingPunctuation)
{
    struct Case
    {
        const char *text;
        const char *linked; // the linked text, empty for none
    };
    const Case cases[] = {
        {"(see https://example.com/x)", "https://example.com/x"},
        {"https://en.example.org/wiki/A_(b)", "https://en.example.org/wiki/A_(b)"},
        {"go to https://example.com/path.", "https://example.com/path"},
        {"what about http://example.com?!", "http://example.com"},
        {"ftp://example.com/file", ""},
        {"https:///nohost", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const auto document = typed(text);
        const QString expected = QString::fromUtf8(c.linked);
        const int at = expected.isEmpty() ? int(text.indexOf(u':')) : int(text.indexOf(expected));
        QString linked;
        for (int i = at; i < text.size() && !linkAt(*document, i).isEmpty(); ++i)
            linked += text.at(i);
        EXPECT_EQ(linked, expected);
        if (!expected.isEmpty() && at > 0) {
            EXPECT_TRUE(linkAt(*document, at - 1).isEmpty());
        }
    }
}

TEST(NodeNoteRichTextCodecTest, InvalidLinksComeBackAsPlainText)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(QStringLiteral("javascript:alert(1)"));
    cursor.insertText(QStringLiteral("click"), format);
    format.setAnchorHref(QStringLiteral("https://example.com"));
    cursor.insertText(QString(), format); // an empty label is dropped
    EXPECT_EQ(NodeNoteRichTextCodec::markdown(*document), QStringLiteral("click"));
}

TEST(NodeNoteRichTextCodecTest, InlineImagesAreLeftOutOfTheMarkdown)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextImageFormat image;
    image.setName(QStringLiteral("x"));
    image.setProperty(NodeNoteRichTextCodec::nodeNoteInlineImageID,
                      QStringLiteral("6F1C3B5E-0000-4000-8000-000000000001"));
    QTextCharFormat bold = NodeNoteRichTextCodec::baseAttributes();
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("ab"), bold);
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("cd"), bold);
    cursor.insertBlock();
    cursor.insertImage(image);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("end"));
    EXPECT_EQ(NodeNoteRichTextCodec::markdown(*document), QStringLiteral("**abcd**\n\nend"));
}

TEST(NodeNoteRichTextCodecTest, VideoDetections)
{
    // A labelled link to a video keeps its text; a bare video address does not; a bare
    // address inside a video link's text is the link only.
    const auto document = NodeNoteRichTextCodec::attributedString(
        QStringLiteral("[watch this](https://youtu.be/dQw4w9WgXcQ) and "
                       "https://www.youtube.com/watch?v=aaaaaaaaaaa and "
                       "[https://youtu.be/bbbbbbbbbbb](https://youtu.be/bbbbbbbbbbb) and "
                       "https://example.com/x"));
    const QList<YouTubeDetection> detections = NodeNoteRichTextCodec::youtubeDetections(*document);
    ASSERT_EQ(detections.size(), 3);
    EXPECT_EQ(detections[0].reference, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    EXPECT_EQ(detections[0].location, 0);
    EXPECT_EQ(detections[0].length, 10);
    EXPECT_TRUE(detections[0].retainsVisibleText);
    EXPECT_EQ(detections[1].reference,
              QStringLiteral("https://www.youtube.com/watch?v=aaaaaaaaaaa"));
    EXPECT_FALSE(detections[1].retainsVisibleText);
    EXPECT_EQ(detections[2].reference, QStringLiteral("https://youtu.be/bbbbbbbbbbb"));
    EXPECT_FALSE(detections[2].retainsVisibleText);
}

TEST(NodeNoteRichTextCodecTest, BareVideoAddressIsDetectedOnceWithoutLinkAttribute)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor(document.get()).insertText(QStringLiteral("x https://youtu.be/dQw4w9WgXcQ."));
    const QList<YouTubeDetection> detections = NodeNoteRichTextCodec::youtubeDetections(*document);
    ASSERT_EQ(detections.size(), 1);
    EXPECT_EQ(detections[0].location, 2);
    EXPECT_EQ(detections[0].length, 28);
    EXPECT_FALSE(detections[0].retainsVisibleText);
    EXPECT_TRUE(NodeNoteRichTextCodec::youtubeDetections(QTextDocument()).isEmpty());
}

} // namespace
