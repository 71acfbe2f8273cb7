#include "base/intake/Attachments.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/core/PonteDoInbox.h"
#include "support/TestHome.h"

namespace {

QByteArray imagem(const char *format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class AttachmentsTest : public HomeTest
{
protected:
    QString anexos() const { return home.dataFolder() + QStringLiteral("/anexos"); }
    QStringList arquivosEmAnexos() const { return QDir(anexos()).entryList(QDir::Files); }
    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
};

const QRegularExpression kNomeDaImagem(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}(-\\d+)?\\.png$"));

} // namespace

TEST(AttachmentsBlockTest, PromptBlockListsThePathsWithoutAFinalLineFeed)
{
    EXPECT_EQ(Attachments::promptBlock({}), QString());
    EXPECT_EQ(Attachments::promptBlock({QUrl::fromLocalFile(QStringLiteral("/tmp/nota.pdf")),
                                        QUrl::fromLocalFile(QStringLiteral("/tmp/a b/ç.png"))}),
              QStringLiteral("\n\nArquivos anexados (leia-os antes de responder):\n"
                             "- /tmp/nota.pdf\n- /tmp/a b/ç.png"));
}

TEST_F(AttachmentsTest, DirectoryIsMadeWhenAskedFor)
{
    EXPECT_EQ(Attachments::directory(), anexos());
    EXPECT_TRUE(QDir(anexos()).exists());
}

TEST_F(AttachmentsTest, FilesOnThePasteboardWinOverItsImage)
{
    home.write(QStringLiteral("a.txt"), "a");
    home.write(QStringLiteral("b.txt"), "b");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(home.file(QStringLiteral("b.txt"))),
                  QUrl(QStringLiteral("https://example.com/x.png")),
                  QUrl::fromLocalFile(home.file(QStringLiteral("a.txt")))});
    mime.setData(QStringLiteral("image/png"), imagem("PNG"));

    EXPECT_EQ(Attachments::fromPasteboard(&mime),
              (QList<QUrl>{QUrl::fromLocalFile(home.file(QStringLiteral("b.txt"))),
                           QUrl::fromLocalFile(home.file(QStringLiteral("a.txt")))}));
    EXPECT_TRUE(arquivosEmAnexos().isEmpty());
}

TEST_F(AttachmentsTest, AWebAddressOrTextAloneGivesNothing)
{
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("https://example.com/"))});
    mime.setText(QStringLiteral("https://example.com/"));
    EXPECT_TRUE(Attachments::fromPasteboard(&mime).isEmpty());
    EXPECT_TRUE(Attachments::fromPasteboard(static_cast<const QMimeData *>(nullptr)).isEmpty());
    EXPECT_TRUE(arquivosEmAnexos().isEmpty());
}

TEST_F(AttachmentsTest, PastedImagesAreSavedAsPngFilesThatKeepEachOther)
{
    const QByteArray png = imagem("PNG");
    QMimeData mime;
    mime.setData(QStringLiteral("image/png"), png);

    // Pasted back to back, the two usually share the millisecond of their name.
    const QList<QUrl> first = Attachments::fromPasteboard(&mime);
    const QList<QUrl> second = Attachments::fromPasteboard(&mime);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first[0], second[0]);
    for (const QUrl &url : {first[0], second[0]}) {
        EXPECT_EQ(QFileInfo(url.toLocalFile()).absolutePath(), anexos());
        EXPECT_TRUE(kNomeDaImagem.match(url.fileName()).hasMatch()) << url.fileName().toStdString();
        QFile f(url.toLocalFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), png);
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}\\.png$"))
                    .match(first[0].fileName())
                    .hasMatch());
}

TEST_F(AttachmentsTest, ATiffImageIsSavedAsPng)
{
    if (!QImageWriter::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "no TIFF image plugin";
    QMimeData mime;
    mime.setData(QStringLiteral("image/tiff"), imagem("TIFF"));
    const QList<QUrl> saved = Attachments::fromPasteboard(&mime);
    ASSERT_EQ(saved.size(), 1);
    QFile f(saved[0].toLocalFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(bytes, "PNG").size(), QSize(3, 2));
}

TEST_F(AttachmentsTest, UndecodableImageDataGivesNothing)
{
    QMimeData mime;
    mime.setData(QStringLiteral("image/tiff"), "not an image");
    EXPECT_TRUE(Attachments::fromPasteboard(&mime).isEmpty());
    EXPECT_TRUE(arquivosEmAnexos().isEmpty());
}

TEST_F(AttachmentsTest, AnImageThatCannotBeSavedIsLoggedAndGivesNothing)
{
    home.write(QStringLiteral(".quenvar/anexos"), "a file where the folder should be");
    QMimeData mime;
    mime.setData(QStringLiteral("image/png"), imagem("PNG"));
    EXPECT_TRUE(Attachments::fromPasteboard(&mime).isEmpty());
    EXPECT_TRUE(log().contains("anexo: não consegui salvar a imagem — "));
}

TEST_F(AttachmentsTest, FilesOfTheWatchedFolderAreCopiedOthersKept)
{
    const QString inbox = home.file(QStringLiteral("Inbox"));
    home.write(QStringLiteral("Inbox/nota.pdf"), "pdf");
    home.write(QStringLiteral("Inbox2/nota.pdf"), "pdf");
    const QUrl dentro = QUrl::fromLocalFile(inbox + QStringLiteral("/nota.pdf"));
    const QUrl irmao = QUrl::fromLocalFile(home.file(QStringLiteral("Inbox2/nota.pdf")));

    EXPECT_EQ(Attachments::fixado(dentro), dentro); // inbox not configured

    PonteDoInbox::definirPastaMonitorada([inbox] { return inbox; });
    EXPECT_EQ(Attachments::fixado(irmao), irmao);
    const QUrl porFora = QUrl::fromLocalFile(inbox + QStringLiteral("/../Inbox2/nota.pdf"));
    EXPECT_EQ(Attachments::fixado(porFora), porFora) << "a path leaving the inbox is not its file";
    const QUrl copia = Attachments::fixado(dentro);
    EXPECT_EQ(QFileInfo(copia.toLocalFile()).absolutePath(), anexos());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-nota\\.pdf$"))
                    .match(copia.fileName())
                    .hasMatch())
        << copia.fileName().toStdString();
    EXPECT_TRUE(QFile::exists(dentro.toLocalFile()));
    QFile f(copia.toLocalFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "pdf");

    // A pasted file from the watched folder is kept the same way.
    QMimeData mime;
    mime.setUrls({dentro});
    const QList<QUrl> colados = Attachments::fromPasteboard(&mime);
    ASSERT_EQ(colados.size(), 1);
    EXPECT_EQ(QFileInfo(colados[0].toLocalFile()).absolutePath(), anexos());
    EXPECT_NE(colados[0], copia);
}

TEST_F(AttachmentsTest, AWatchedFileThatCannotBeCopiedKeepsItsPath)
{
    const QString inbox = home.file(QStringLiteral("Inbox/"));
    PonteDoInbox::definirPastaMonitorada([inbox] { return inbox; });
    const QUrl sumiu = QUrl::fromLocalFile(inbox + QStringLiteral("sumiu.pdf"));
    EXPECT_EQ(Attachments::fixado(sumiu), sumiu);
    EXPECT_TRUE(log().contains("anexo: não consegui copiar da pasta do inbox — "));
}

TEST_F(AttachmentsTest, DescribeShowsWholeKilobytesFrom1024Bytes)
{
    const struct
    {
        qint64 size;
        const char *text;
    } cases[] = {
        {0, "f.bin"},
        {1023, "f.bin"},
        {1024, "f.bin · 1 kB"},
        {2047, "f.bin · 1 kB"},
        {12 * 1024 + 900, "f.bin · 12 kB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        home.write(QStringLiteral("f.bin"), QByteArray(c.size, 'x'));
        EXPECT_EQ(Attachments::describe(QUrl::fromLocalFile(home.file(QStringLiteral("f.bin")))),
                  QString::fromUtf8(c.text));
    }
    EXPECT_EQ(Attachments::describe(QUrl::fromLocalFile(home.file(QStringLiteral("sumiu.pdf")))),
              QStringLiteral("sumiu.pdf"));
}
