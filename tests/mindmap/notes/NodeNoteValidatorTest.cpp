#include "mindmap/notes/NodeNoteValidator.h"

#include <gtest/gtest.h>

#include <QFile>

#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/notes/ImagensDeNota.h"

namespace {

using CodigoNoTeste = NodeNoteValidationError::Code;

QByteArray fixtureDaNota(const char *name)
{
    QFile file(QStringLiteral(QUENVAR_TEST_FIXTURES "/mindmap/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

NoteImageAttachment imagemValida(int width = 4, int height = 3)
{
    return ImagensDeNota::imagemDaNota(ImagensDeNota::pngLiso(width, height), width, height);
}

NoteYouTubeAttachment videoValido()
{
    return NoteYouTubeAttachment{
        QUuid::createUuid(), QStringLiteral("dQw4w9WgXcQ"), 30, std::nullopt};
}

NodeNote notaCom(const QList<NodeNoteAttachment> &attachments, const QString &body = QString())
{
    return NodeNote{NodeNoteVisibility::shown, body, attachments};
}

// The failure's code, path and message, or nothing.
std::optional<NodeNoteValidationError> falhaDaNota(const NodeNote &note)
{
    const NoteResult<void> r = NodeNoteValidator::validate(note, QStringLiteral("N"));
    return r ? std::nullopt : std::optional<NodeNoteValidationError>(r.error());
}

} // namespace

TEST(NodeNoteValidatorTest, TheBodyCountsCharactersAsStored)
{
    EXPECT_TRUE(NodeNoteValidator::validateBody(QString(100000, u'a'), QStringLiteral("p")));
    // 100000 emoji of two code points each and a CR LF pair count as 100000 characters.
    EXPECT_TRUE(NodeNoteValidator::validateBody(
        QStringLiteral("\U0001F44D\U0001F3FD").repeated(99999) + QStringLiteral("\r\n"),
        QStringLiteral("p")));

    VuvudiriziNode root = VuvudiriziNode::root(QStringLiteral("r"));
    root.note = notaCom({}, QString(100001, u'a'));
    const NoteResult<void> tooLong = NodeNoteValidator::validate(root);
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error().errorDescription(),
              QStringLiteral("Note text exceeds 100000 characters. "
                             "[note.body_too_long at $.root.note.bodyMarkdown]"));
}

TEST(NodeNoteValidatorTest, EachFailureHasItsCodePathAndMessage)
{
    auto image = [](auto change) {
        NoteImageAttachment a = imagemValida();
        change(a);
        return notaCom({a});
    };
    auto video = [](auto change) {
        NoteYouTubeAttachment a = videoValido();
        change(a);
        return notaCom({a});
    };
    const QByteArray jpeg = ImagensDeNota::codificada(QImage(4, 3, QImage::Format_RGB32), "jpeg");
    struct Caso
    {
        const char *what;
        NodeNote note;
        CodigoNoTeste code;
        const char *path;
        const char *message;
    };
    const Caso casos[] = {
        {"2049 x 1",
         image([](auto &a) {
             a.pixelWidth = 2049;
             a.pixelHeight = 1;
         }),
         CodigoNoTeste::imageDimensions,
         "N.attachments[0]",
         "Image dimensions exceed the supported bounds."},
        {"height 0, before the data",
         image([](auto &a) {
             a.pixelHeight = 0;
             a.pngBase64 = "?";
         }),
         CodigoNoTeste::imageDimensions,
         "N.attachments[0]",
         "Image dimensions exceed the supported bounds."},
        {"area over the pixel ceiling",
         image([](auto &a) {
             a.pixelWidth = 2048;
             a.pixelHeight = 2049;
         }),
         CodigoNoTeste::imageDimensions,
         "N.attachments[0]",
         "Image dimensions exceed the supported bounds."},
        {"huge sides",
         image([](auto &a) { a.pixelWidth = a.pixelHeight = qint64(1) << 62; }),
         CodigoNoTeste::imageDimensions,
         "N.attachments[0]",
         "Image dimensions exceed the supported bounds."},
        {"base64 with a line break",
         image([](auto &a) { a.pngBase64.insert(4, u'\n'); }),
         CodigoNoTeste::invalidImage,
         "N.attachments[0].pngBase64",
         "Image data is not valid base64."},
        {"base64 over its bound",
         image([](auto &a) { a.pngBase64 = QString(6666677, u'='); }),
         CodigoNoTeste::invalidImage,
         "N.attachments[0].pngBase64",
         "Image data is not valid base64."},
        {"jpeg bytes",
         image([&](auto &a) { a.pngBase64 = QString::fromLatin1(jpeg.toBase64()); }),
         CodigoNoTeste::invalidImage,
         "N.attachments[0].pngBase64",
         "Embedded image bytes must contain one normalized PNG frame."},
        {"two-frame apng",
         image([](auto &a) {
             a.pngBase64 = QString::fromLatin1(fixtureDaNota("two-frames.apng").toBase64());
             a.pixelWidth = 6;
             a.pixelHeight = 4;
         }),
         CodigoNoTeste::invalidImage,
         "N.attachments[0].pngBase64",
         "Embedded image bytes must contain one normalized PNG frame."},
        {"truncated png",
         image(
             [](auto &a) { a.pngBase64 = QString::fromLatin1(a.pngData()->left(40).toBase64()); }),
         CodigoNoTeste::invalidImage,
         "N.attachments[0].pngBase64",
         "Embedded image bytes must contain one normalized PNG frame."},
        {"width one pixel off",
         image([](auto &a) { a.pixelWidth = 5; }),
         CodigoNoTeste::imageDimensions,
         "N.attachments[0]",
         "Stored image dimensions do not match the embedded PNG."},
        {"alt text of spaces",
         image([](auto &a) { a.altText = QString(1200, u' '); }),
         CodigoNoTeste::altTextRequired,
         "N.attachments[0].altText",
         "Image alternative text is required."},
        {"alt text of 1001",
         image([](auto &a) { a.altText = QStringLiteral(" ") + QString(1000, u'a'); }),
         CodigoNoTeste::altTextTooLong,
         "N.attachments[0].altText",
         "Image alternative text exceeds 1000 characters."},
        {"image caption of 2001",
         image([](auto &a) { a.caption = QString(2001, u'c'); }),
         CodigoNoTeste::captionTooLong,
         "N.attachments[0].caption",
         "Attachment caption exceeds 2000 characters."},
        {"video id of ten",
         video([](auto &a) { a.videoID.chop(1); }),
         CodigoNoTeste::invalidYouTubeReference,
         "N.attachments[0].videoID",
         "YouTube video ID must contain exactly eleven URL-safe characters."},
        {"video id with a point",
         video([](auto &a) { a.videoID[3] = u'.'; }),
         CodigoNoTeste::invalidYouTubeReference,
         "N.attachments[0].videoID",
         "YouTube video ID must contain exactly eleven URL-safe characters."},
        {"start 604801",
         video([](auto &a) { a.startSeconds = 604801; }),
         CodigoNoTeste::invalidYouTubeStart,
         "N.attachments[0].startSeconds",
         "YouTube start time must be between 0 and 604800 seconds."},
        {"start -1",
         video([](auto &a) { a.startSeconds = -1; }),
         CodigoNoTeste::invalidYouTubeStart,
         "N.attachments[0].startSeconds",
         "YouTube start time must be between 0 and 604800 seconds."},
        {"video caption of 2001",
         video([](auto &a) { a.caption = QString(2001, u'c'); }),
         CodigoNoTeste::captionTooLong,
         "N.attachments[0].caption",
         "Attachment caption exceeds 2000 characters."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.what);
        const std::optional<NodeNoteValidationError> e = falhaDaNota(c.note);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code, c.code);
        EXPECT_EQ(e->path, QString::fromLatin1(c.path));
        EXPECT_EQ(e->message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(NodeNoteValidationError::rawValue(CodigoNoTeste::invalidYouTubeStart),
              QStringLiteral("note.youtube_start_invalid"));
    EXPECT_EQ(
        NodeNoteValidationError::codeFromRawValue(QStringLiteral("note.attachment_index_invalid")),
        CodigoNoTeste::invalidAttachmentIndex);
}

TEST(NodeNoteValidatorTest, BoundsAreInclusive)
{
    NoteImageAttachment big = imagemValida(2048, 2048);
    big.altText = QString(1000, u'a');
    big.caption = QString(2000, u'c');
    NoteYouTubeAttachment video = videoValido();
    video.startSeconds = 604800;
    video.videoID = QStringLiteral("-_09azAZ-_0");
    NoteYouTubeAttachment zero = videoValido();
    zero.startSeconds = 0;
    EXPECT_FALSE(falhaDaNota(notaCom({big, video, zero})));

    // A PNG of exactly 5000000 bytes passes the size check; one more byte fails it.
    const NoteImageAttachment atLimit
        = ImagensDeNota::imagemDaNota(ImagensDeNota::pngComTamanho(5000000), 1, 1);
    EXPECT_FALSE(falhaDaNota(notaCom({atLimit})));
    const std::optional<NodeNoteValidationError> over = falhaDaNota(
        notaCom({ImagensDeNota::imagemDaNota(ImagensDeNota::pngComTamanho(5000001), 1, 1)}));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->code, CodigoNoTeste::imageTooLarge);
    EXPECT_EQ(over->message, QStringLiteral("Normalized PNG exceeds 5000000 bytes."));
}

TEST(NodeNoteValidatorTest, TheNoteChecksItsCountFirstAndEachAttachmentWholeInTurn)
{
    NoteImageAttachment broken = imagemValida();
    broken.pixelWidth = 0;
    QList<NodeNoteAttachment> many{broken};
    while (many.size() < 33)
        many.append(videoValido());
    const std::optional<NodeNoteValidationError> tooMany = falhaDaNota(notaCom(many));
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->code, CodigoNoTeste::tooManyAttachments);
    EXPECT_EQ(tooMany->path, QStringLiteral("N.attachments"));
    EXPECT_EQ(tooMany->message, QStringLiteral("A note can contain at most 32 attachments."));
    many.removeFirst();
    EXPECT_FALSE(falhaDaNota(notaCom(many)));

    // The first of two with one id passes all its checks; then the second's id fails.
    NoteYouTubeAttachment first = videoValido();
    NoteYouTubeAttachment second = first;
    second.startSeconds = -1;
    std::optional<NodeNoteValidationError> dup = falhaDaNota(notaCom({first, second}));
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->code, CodigoNoTeste::duplicateAttachmentID);
    EXPECT_EQ(dup->path, QStringLiteral("N.attachments[1].id"));
    first.startSeconds = -1;
    dup = falhaDaNota(notaCom({first, second}));
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->path, QStringLiteral("N.attachments[0].startSeconds"));
}

TEST(NodeNoteValidatorTest, TheTreeReportsAFailingNoteBeforeTheImageBudget)
{
    // Five real PNGs of 4000000 bytes and one more byte: 20000001 decoded bytes.
    const QByteArray png = ImagensDeNota::pngComTamanho(4000000);
    auto imagem = [&](const QByteArray &bytes) { return ImagensDeNota::imagemDaNota(bytes, 1, 1); };
    VuvudiriziNode root = VuvudiriziNode::root(QStringLiteral("r"));
    root.note = notaCom({imagem(png), imagem(png)});
    VuvudiriziNode first = VuvudiriziNode::root(QStringLiteral("a"));
    VuvudiriziNode second = VuvudiriziNode::root(QStringLiteral("b"));
    second.note
        = notaCom({imagem(png), imagem(png), imagem(ImagensDeNota::pngComTamanho(4000001))});
    root.children = {first, second};

    NoteResult<void> r = NodeNoteValidator::validate(root);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, CodigoNoTeste::documentImageBudget);
    EXPECT_EQ(r.error().path, QStringLiteral("$.root"));
    EXPECT_EQ(r.error().message,
              QStringLiteral("Embedded note images exceed the 20000000-byte document budget."));

    VuvudiriziNode grandchild = VuvudiriziNode::root(QStringLiteral("c"));
    grandchild.note = notaCom({videoValido()}, QString(100001, u'x'));
    root.children[1].children = {grandchild};
    r = NodeNoteValidator::validate(root);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().path, QStringLiteral("$.root.children[1].children[0].note.bodyMarkdown"));

    root.children[1].children.clear();
    root.children[1].note->attachments.removeLast();
    root.children[1].note->attachments.append(imagem(png));
    EXPECT_TRUE(NodeNoteValidator::validate(root));
}
