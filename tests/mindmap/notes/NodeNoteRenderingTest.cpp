#include "mindmap/notes/NodeNoteRendering.h"

#include <limits>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrlQuery>

#include "mindmap/model/VideoService.h"
#include "mindmap/model/VuvudiriziNode.h"

namespace {

NoteYouTubeAttachment videoDaRenderizacao(const char *videoID,
                                          const std::optional<QString> &caption = std::nullopt)
{
    return NoteYouTubeAttachment{
        QUuid::createUuid(), QString::fromLatin1(videoID), std::nullopt, caption};
}

NoteImageAttachment imagemDaRenderizacao(qint64 width,
                                         qint64 height,
                                         const std::optional<QString> &caption = std::nullopt)
{
    return NoteImageAttachment{
        QUuid::createUuid(), QString(), width, height, QStringLiteral("a"), caption};
}

double alturaNoCanvas(const NodeNote &note, double width = 300)
{
    return NodeNoteRendering::measuredHeight(note, width, NodeNoteRenderMode::canvas);
}

QStringList idsDosSegmentos(const QList<NodeNoteDisplaySegment> &segments)
{
    QStringList out;
    for (const NodeNoteDisplaySegment &s : segments)
        out << s.id();
    return out;
}

} // namespace

TEST(NodeNoteRenderingTest, AttachmentsAddTheirFixedHeightsAndTheSpacingBetween)
{
    EXPECT_EQ(alturaNoCanvas(NodeNote()), 24);
    EXPECT_TRUE(NodeNoteRendering::displaySegments(NodeNote()).isEmpty());
    EXPECT_EQ(NodeNoteRendering::measuredHeight(NodeNote(), 300, NodeNoteRenderMode::presentation),
              44);

    // Content width 276: 200 x 100 adds 138, a very tall image the cap of 180, a video 78; the
    // spacing of 8 comes before the second and third only.
    const NodeNote three{NodeNoteVisibility::shown,
                         QString(),
                         {imagemDaRenderizacao(200, 100),
                          imagemDaRenderizacao(10, 5000),
                          videoDaRenderizacao("dQw4w9WgXcQ", QStringLiteral(" \n "))}};
    EXPECT_EQ(alturaNoCanvas(three), 24 + 138 + 8 + 180 + 8 + 78);
    // Degenerate sizes: a content width of 1 and an image of 0 x 0 (taken as 1 x 1).
    EXPECT_EQ(
        alturaNoCanvas(
            NodeNote{NodeNoteVisibility::shown, QString(), {imagemDaRenderizacao(0, -4)}}, 10),
        24 + 1);

    NodeNote captioned = three;
    captioned.attachments = {imagemDaRenderizacao(200, 100, QStringLiteral("A caption"))};
    const double withCaption = alturaNoCanvas(captioned);
    EXPECT_GT(withCaption, 24 + 138 + 6 + 8);
    EXPECT_LT(withCaption, 24 + 138 + 6 + 30);
}

TEST(NodeNoteRenderingTest, TheBodyIsMeasuredStyledAndWrapped)
{
    const auto nota = [](const QString &body) {
        return NodeNote{NodeNoteVisibility::shown, body, {}};
    };
    const double oneLine = alturaNoCanvas(nota(QStringLiteral("Short line")));
    EXPECT_GE(oneLine, 24 + 16);
    EXPECT_LT(oneLine, 24 + 30);
    EXPECT_EQ(alturaNoCanvas(nota(QStringLiteral("**Short** _line_"))), oneLine);

    const double twoLines = alturaNoCanvas(nota(QStringLiteral("Short line\nSecond line")));
    const double twoParagraphs = alturaNoCanvas(nota(QStringLiteral("Short line\n\nSecond line")));
    EXPECT_GT(twoLines, oneLine + 10);
    EXPECT_GT(twoParagraphs, twoLines);
    const QString words = QStringLiteral("word ").repeated(80);
    EXPECT_GT(alturaNoCanvas(nota(words), 200), alturaNoCanvas(nota(words), 600) + 20);
    // A body the parser refuses is still measured, as plain lines.
    EXPECT_GT(alturaNoCanvas(nota(QString(100001, u'a'))), 200);
    // The body comes before the first attachment, with the spacing.
    const NodeNote both{NodeNoteVisibility::shown,
                        QStringLiteral("Short line"),
                        {videoDaRenderizacao("dQw4w9WgXcQ")}};
    EXPECT_EQ(alturaNoCanvas(both), oneLine + 8 + 78);
}

TEST(NodeNoteRenderingTest, BlocksMergeRunsAndGuardTheOrderedNumbers)
{
    const QList<NodeNoteBlock> merged = NodeNoteRendering::blocks(
        QStringLiteral("**a****b** c\n[x](https://e.com)[y](https://e.com) _i **bi**_"));
    ASSERT_EQ(merged.size(), 1);
    const QUrl e(QStringLiteral("https://e.com"));
    EXPECT_EQ(merged.at(0).lines,
              (QList<NodeNoteRunLine>{
                  {{"ab", NodeNoteInlineStyle::bold, std::nullopt},
                   {" c", NodeNoteInlineStyle::plain, std::nullopt}},
                  {{"xy", NodeNoteInlineStyle::plain, e},
                   {" ", NodeNoteInlineStyle::plain, std::nullopt},
                   {"i ", NodeNoteInlineStyle::italic, std::nullopt},
                   {"bi", NodeNoteInlineStyle::boldItalic, std::nullopt}},
              }));

    const QString max = QString::number(std::numeric_limits<qint64>::max());
    const QList<NodeNoteBlock> two = NodeNoteRendering::blocks(max + ". a\n1. b");
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two.at(0).kind, NodeNoteBlock::Kind::unordered);
    const QList<NodeNoteBlock> one = NodeNoteRendering::blocks(max + ". a");
    EXPECT_EQ(one.at(0).kind, NodeNoteBlock::Kind::ordered);
    EXPECT_EQ(one.at(0).start, std::numeric_limits<qint64>::max());

    const QList<NodeNoteBlock> plain
        = NodeNoteRendering::blocks(QStringLiteral("**x**\r\n").repeated(25000) + "x");
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain.at(0).lines.size(), 25001);
    EXPECT_EQ(plain.at(0).lines.at(0),
              (NodeNoteRunLine{{"**x**", NodeNoteInlineStyle::plain, std::nullopt}}));
}

TEST(NodeNoteRenderingTest, AVideoLineBecomesItsCardOnceAndOtherAttachmentsFollowTheText)
{
    const NoteYouTubeAttachment first = videoDaRenderizacao("dQw4w9WgXcQ");
    const NoteYouTubeAttachment other = videoDaRenderizacao("aaaaaaaaaaa");
    const NoteImageAttachment image = imagemDaRenderizacao(4, 3);
    const QString body
        = QStringLiteral("Intro\n"
                         "[watch](https://youtu.be/dQw4w9WgXcQ)\n"
                         "  https://www.youtube.com/watch?v=dQw4w9WgXcQ \n"
                         "[a](https://youtu.be/dQw4w9WgXcQ) [b](https://youtu.be/aaaaaaaaaaa)\n"
                         "\n"
                         "- aaaaaaaaaaa");
    const NodeNote note{NodeNoteVisibility::shown, body, {image, first, other}};
    const QList<NodeNoteDisplaySegment> segments = NodeNoteRendering::displaySegments(note);
    EXPECT_EQ(idsDosSegmentos(segments),
              (QStringList{"p:Intro",
                           "yt:" + VuvudiriziNode::idText(first.id),
                           "p:  https://www.youtube.com/watch?v=dQw4w9WgXcQ \na b",
                           "ul:aaaaaaaaaaa",
                           "img:" + VuvudiriziNode::idText(image.id),
                           "yt:" + VuvudiriziNode::idText(other.id)}));
    ASSERT_EQ(segments.at(1).youtube, first);

    // Two paragraphs of one text share their id; ordered lists carry their start.
    const QList<NodeNoteDisplaySegment> same = NodeNoteRendering::displaySegments(
        NodeNote{NodeNoteVisibility::shown, QStringLiteral("a\n\na\n\n3. x\n4. y"), {}});
    EXPECT_EQ(idsDosSegmentos(same), (QStringList{"p:a", "p:a", "ol:3:x|y"}));
}

TEST(NodeNoteRenderingTest, ThePlayerPageFramesTheEmbedAddressAndNothingElse)
{
    EXPECT_EQ(NodeNoteRendering::embedYouTubeURL(QStringLiteral("dQw4w9WgXcQ"), std::nullopt),
              QStringLiteral("https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"));
    EXPECT_EQ(NodeNoteRendering::embedYouTubeURL(QStringLiteral("dQw4w9WgXcQ"), 0),
              QStringLiteral("https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"));
    EXPECT_EQ(NodeNoteRendering::embedYouTubeURL(QStringLiteral("dQw4w9WgXcQ"), 90),
              QStringLiteral("https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?start=90"));

    const QString page
        = NodeNoteRendering::nativeYouTubePlayerDocument(QStringLiteral("dQw4w9WgXcQ"), 90);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral(" id=")));
    EXPECT_EQ(page.count(QStringLiteral("<iframe")), 1);
    const QRegularExpressionMatch frame
        = QRegularExpression(
              QStringLiteral("<iframe src=\"([^\"]*)\" title=\"YouTube video player\" "
                             "allow=\"autoplay; encrypted-media; picture-in-picture; fullscreen\" "
                             "allowfullscreen referrerpolicy=\"strict-origin-when-cross-origin\">"))
              .match(page);
    ASSERT_TRUE(frame.hasMatch()) << page.toStdString();
    const QString src = frame.captured(1);
    EXPECT_TRUE(src.contains(QStringLiteral("&amp;")));
    const QUrl player(QString(src).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    EXPECT_EQ(player.host(), QStringLiteral("www.youtube-nocookie.com"));
    EXPECT_EQ(player.path(), QStringLiteral("/embed/dQw4w9WgXcQ"));
    const QString client = NodeNoteRendering::nativeYouTubeClientPageURL().toString();
    EXPECT_EQ(QUrlQuery(player).queryItems(QUrl::FullyDecoded),
              (QList<std::pair<QString, QString>>{
                  {"start", "90"},
                  {"playsinline", "1"},
                  {"origin", "https://" + NodeNoteRendering::nativeYouTubeClientPageURL().host()},
                  {"widget_referrer", client}}));

    // An id that is not one never reaches the page.
    EXPECT_EQ(NodeNoteRendering::nativeYouTubePlayerDocument(QStringLiteral("a\"><script>x"),
                                                             std::nullopt),
              QString());
    EXPECT_EQ(
        NodeNoteRendering::nativeYouTubePlayerDocument(QStringLiteral("dQw4w9WgXc"), std::nullopt),
        QString());
}
