#include "mindmap/model/NodeNote.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include "mindmap/model/NoteText.h"

namespace {

const QUuid kIdDaImagemDaNota
    = QUuid::fromString(QStringLiteral("0e3a5c9b-1111-4222-8333-444455556666"));
const QUuid kIdDoVideoDaNota
    = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));

NoteImageAttachment imagemDoModelo(const QString &alt, const std::optional<QString> &caption)
{
    return NoteImageAttachment{kIdDaImagemDaNota, QStringLiteral("AAEC"), 3, 4, alt, caption};
}

NoteYouTubeAttachment videoDoModelo(std::optional<qint64> start,
                                    const std::optional<QString> &caption = std::nullopt)
{
    return NoteYouTubeAttachment{kIdDoVideoDaNota, QStringLiteral("dQw4w9WgXcQ"), start, caption};
}

QJsonObject objetoDaNota(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(NodeNoteTest, WhitespaceIsThePlatformSetAndCharactersAreGraphemes)
{
    using NoteText::trimmedNoteWhitespace;
    // NBSP and the ideographic space are Zs; U+2028/2029 Zl/Zp; U+0085 and U+000B controls.
    EXPECT_EQ(trimmedNoteWhitespace(QStringLiteral("\u00A0\u3000\u2028\u0085\u000B a b\t\u2029")),
              QStringLiteral("a b"));
    // A zero-width space (Cf) and a BOM are not white space.
    EXPECT_EQ(trimmedNoteWhitespace(QStringLiteral("\u200Bx\uFEFF")),
              QStringLiteral("\u200Bx\uFEFF"));
    EXPECT_EQ(trimmedNoteWhitespace(QStringLiteral(" \n ")), QString());

    EXPECT_EQ(NoteText::characterCount(QStringLiteral("e\u0301\r\n\U0001F44D\U0001F3FD")), 3);
    EXPECT_EQ(NoteText::characterCount(QString()), 0);
}

TEST(NodeNoteTest, Base64IsStrictStandardWithPadding)
{
    struct Caso
    {
        const char *text;
        std::optional<QByteArray> bytes;
    };
    const Caso casos[] = {
        {"", QByteArray()},
        {"AAEC", QByteArray("\x00\x01\x02", 3)},
        {"AAE=", QByteArray("\x00\x01", 2)},
        {"AA==", QByteArray("\x00", 1)},
        {"+/+/", QByteArray("\xfb\xff\xbf", 3)},
        {"AAE", std::nullopt},    // unpadded
        {"AA\nEC", std::nullopt}, // a line break
        {"AA EC", std::nullopt},  // a space
        {"A===", std::nullopt},   // too much padding
        {"AA=C", std::nullopt},   // padding inside
        {"-_-_", std::nullopt},   // the URL alphabet
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NoteText::decodeStrictBase64(QString::fromLatin1(c.text)), c.bytes);
        EXPECT_EQ(NoteText::strictBase64DecodedSize(QString::fromLatin1(c.text)),
                  c.bytes ? std::optional<qint64>(c.bytes->size()) : std::nullopt);
    }
}

TEST(NodeNoteTest, CanonicalFormNormalisesEveryFieldAndIsIdempotent)
{
    const NodeNote note{
        NodeNoteVisibility::hidden,
        QStringLiteral("\n a\r\r\nb \n"),
        {imagemDoModelo(QStringLiteral("  alt\r\ntext\n"), QStringLiteral(" two\rwords ")),
         videoDoModelo(0, QStringLiteral("  \n")),
         videoDoModelo(-5),
         videoDoModelo(1)},
    };
    const NodeNote c = note.canonicalized();
    EXPECT_EQ(c.visibility, NodeNoteVisibility::hidden);
    EXPECT_EQ(c.bodyMarkdown, QStringLiteral("\n a\n\nb \n"));
    ASSERT_EQ(c.attachments.size(), 4);
    const NoteImageAttachment *image = c.attachments.at(0).image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->altText, QStringLiteral("alt\r\ntext"));
    EXPECT_EQ(image->caption, QStringLiteral("two\nwords"));
    EXPECT_EQ(image->pixelWidth, 3);
    EXPECT_EQ(c.attachments.at(1).youtube()->caption, std::nullopt);
    EXPECT_EQ(c.attachments.at(1).youtube()->startSeconds, std::nullopt);
    EXPECT_EQ(c.attachments.at(2).youtube()->startSeconds, std::nullopt);
    EXPECT_EQ(c.attachments.at(3).youtube()->startSeconds, 1);
    EXPECT_EQ(c.canonicalized(), c);

    // Base64 that decodes is written afresh; text that does not is kept as it is.
    NoteImageAttachment odd = imagemDoModelo(QStringLiteral("a"), std::nullopt);
    odd.pngBase64 = QStringLiteral("AAF=");
    EXPECT_EQ(odd.canonicalized().pngBase64, QStringLiteral("AAE="));
    odd.pngBase64 = QStringLiteral("AA\nEC");
    EXPECT_EQ(odd.canonicalized().pngBase64, QStringLiteral("AA\nEC"));
    EXPECT_EQ(odd.pngData(), std::nullopt);
}

TEST(NodeNoteTest, EmptinessLooksAtTheTrimmedBodyAndTheAttachmentsOnly)
{
    EXPECT_TRUE(
        (NodeNote{NodeNoteVisibility::hidden, QStringLiteral(" \t\r\n\u2028"), {}}.isEmpty()));
    EXPECT_FALSE((NodeNote{NodeNoteVisibility::shown, QStringLiteral(" x"), {}}.isEmpty()));
    EXPECT_FALSE(
        (NodeNote{NodeNoteVisibility::shown, QString(), {videoDoModelo(std::nullopt)}}.isEmpty()));
}

TEST(NodeNoteTest, JsonLeavesOutDefaultsAndReadsBack)
{
    const NodeNote onlyImage{NodeNoteVisibility::shown,
                             QString(),
                             {imagemDoModelo(QStringLiteral("alt"), std::nullopt)}};
    const QJsonObject written = onlyImage.toJson();
    EXPECT_EQ(written.keys(), QStringList{QStringLiteral("attachments")});
    const QJsonObject attachment = written.value("attachments").toArray().at(0).toObject();
    EXPECT_EQ(attachment.value("id").toString(),
              QStringLiteral("0E3A5C9B-1111-4222-8333-444455556666"));
    EXPECT_EQ(attachment.value("type").toString(), QStringLiteral("image"));
    EXPECT_FALSE(attachment.contains("caption"));
    EXPECT_EQ(NodeNote::fromJson(written, QStringLiteral("$")).value(), onlyImage);

    const NodeNote full{NodeNoteVisibility::hidden,
                        QStringLiteral("b"),
                        {videoDoModelo(90, QStringLiteral("c")), videoDoModelo(std::nullopt)}};
    const QJsonObject fullJson = full.toJson();
    EXPECT_EQ(fullJson.value("visibility").toString(), QStringLiteral("hidden"));
    const QJsonObject second = fullJson.value("attachments").toArray().at(1).toObject();
    EXPECT_EQ(second.keys(), (QStringList{"id", "type", "videoID"}));
    EXPECT_EQ(NodeNote::fromJson(fullJson, QStringLiteral("$")).value(), full);

    const Result<NodeNote> empty = NodeNote::fromJson(QJsonObject(), QStringLiteral("$"));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value(), NodeNote());

    // Keys of the other kind are ignored; the payloads read on their own too.
    const Result<NodeNote> mixed = NodeNote::fromJson(
        objetoDaNota(R"({"attachments":[{"type":"image","id":"0e3a5c9b-1111-4222-8333-444455556666",
            "pngBase64":"AAEC","pixelWidth":3,"pixelHeight":4,"altText":"a","videoID":"x"}],
            "other":1})"),
        QStringLiteral("$"));
    ASSERT_TRUE(mixed.ok()) << mixed.message().toStdString();
    EXPECT_TRUE(mixed->attachments.at(0).image());
    const NoteYouTubeAttachment video = videoDoModelo(5);
    EXPECT_EQ(NoteYouTubeAttachment::fromJson(video.toJson(), QStringLiteral("$")).value(), video);
}

TEST(NodeNoteTest, ReadingFailsOnWrongValuesMissingKeysAndWrongTypes)
{
    const char *casos[] = {
        R"({"visibility":"Hidden"})",
        R"({"visibility":true})",
        R"({"bodyMarkdown":1})",
        R"({"attachments":{}})",
        R"({"attachments":[1]})",
        R"({"attachments":[{"type":"video","id":"0E3A5C9B-1111-4222-8333-444455556666"}]})",
        R"({"attachments":[{"id":"0E3A5C9B-1111-4222-8333-444455556666","videoID":"x"}]})",
        R"({"attachments":[{"type":"youtube","videoID":"x"}]})",
        R"({"attachments":[{"type":"youtube","id":"nope","videoID":"x"}]})",
        R"({"attachments":[{"type":"youtube","id":"0E3A5C9B-1111-4222-8333-444455556666"}]})",
        R"({"attachments":[{"type":"youtube","id":"0E3A5C9B-1111-4222-8333-444455556666",
            "videoID":"x","startSeconds":1.5}]})",
        R"({"attachments":[{"type":"youtube","id":"0E3A5C9B-1111-4222-8333-444455556666",
            "videoID":"x","caption":2}]})",
        R"({"attachments":[{"type":"image","id":"0E3A5C9B-1111-4222-8333-444455556666",
            "pngBase64":"AAEC","pixelWidth":"3","pixelHeight":4,"altText":"a"}]})",
        R"({"attachments":[{"type":"image","id":"0E3A5C9B-1111-4222-8333-444455556666",
            "pngBase64":"AAEC","pixelWidth":3,"pixelHeight":4}]})",
    };
    for (const char *json : casos) {
        SCOPED_TRACE(json);
        const QJsonObject object = objetoDaNota(json);
        ASSERT_FALSE(object.isEmpty());
        const Result<NodeNote> read = NodeNote::fromJson(object, QStringLiteral("root.note"));
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.message().contains(QStringLiteral("root.note")))
            << read.message().toStdString();
    }
}

TEST(NodeNoteTest, AnAttachmentWithSeveralWrongKeysNamesTheFirstInReadingOrder)
{
    const struct
    {
        const char *json;
        const char *nomeado;
    } casos[] = {
        {R"({"type":"image","id":"nope","pixelWidth":"3","caption":2})", "Invalid UUID"},
        {R"({"type":"image","id":"0E3A5C9B-1111-4222-8333-444455556666","pngBase64":"AAEC",
            "pixelWidth":3,"pixelHeight":"4","caption":2})",
         "$.pixelHeight"},
        {R"({"type":"image","id":"0E3A5C9B-1111-4222-8333-444455556666","pngBase64":"AAEC",
            "pixelWidth":3,"pixelHeight":4,"caption":2})",
         "\"altText\" not found"},
        {R"({"type":"youtube","id":"0E3A5C9B-1111-4222-8333-444455556666","startSeconds":1.5,
            "caption":2})",
         "\"videoID\" not found"},
        {R"({"type":"youtube","id":"0E3A5C9B-1111-4222-8333-444455556666","videoID":"x",
            "startSeconds":"1","caption":2})",
         "$.startSeconds"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.json);
        const Result<NodeNoteAttachment> read
            = NodeNoteAttachment::fromJson(objetoDaNota(caso.json), QStringLiteral("$"));
        ASSERT_FALSE(read.ok());
        EXPECT_TRUE(read.message().contains(QString::fromUtf8(caso.nomeado)))
            << read.message().toStdString();
    }
}

TEST(NodeNoteTest, TheShareableAddressCarriesAStartOfAtLeastOneSecond)
{
    const QUrl withStart = videoDoModelo(90).canonicalURL();
    EXPECT_EQ(withStart.scheme(), QStringLiteral("https"));
    EXPECT_EQ(withStart.host(), QStringLiteral("youtu.be"));
    EXPECT_EQ(withStart.path(), QStringLiteral("/dQw4w9WgXcQ"));
    const QList<std::pair<QString, QString>> items = QUrlQuery(withStart).queryItems();
    EXPECT_EQ(items, (QList<std::pair<QString, QString>>{{"t", "90"}}));
    for (const std::optional<qint64> start :
         {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(-3)}) {
        EXPECT_FALSE(videoDoModelo(start).canonicalURL().hasQuery());
        EXPECT_EQ(videoDoModelo(start).canonicalURL().toString(),
                  QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    }
}
