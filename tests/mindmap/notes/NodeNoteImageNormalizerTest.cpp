#include "mindmap/notes/NodeNoteImageNormalizer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include "mindmap/notes/ImagensDeNota.h"

namespace {

QByteArray fixtureDoNormalizador(const char *name)
{
    QFile file(QStringLiteral(QUENVAR_TEST_FIXTURES "/mindmap/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

NoteResult<NoteImageAttachment> normalizada(const QByteArray &bytes,
                                            const QString &alt = QStringLiteral("a picture"),
                                            const std::optional<QString> &caption = std::nullopt)
{
    return NodeNoteImageNormalizer::normalize(
        bytes, alt, caption, QUuid::createUuid(), QStringLiteral("P"));
}

QImage imagemNormalizada(const NoteImageAttachment &a)
{
    return QImage::fromData(*a.pngData(), "png");
}

} // namespace

TEST(NodeNoteImageNormalizerTest, ImagesComeOutAsOneBoundedPng)
{
    struct Caso
    {
        int width, height, outWidth, outHeight;
    };
    const Caso casos[] = {
        {1000, 800, 1000, 800},
        {4000, 1000, 2048, 512},
        {3000, 3000, 2048, 2048},
        {3000, 2000, 2048, 1365},
        {1, 1, 1, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.width);
        QImage source(c.width, c.height, QImage::Format_RGB32);
        source.fill(Qt::darkGreen);
        const auto r = normalizada(ImagensDeNota::codificada(source, "jpeg"),
                                   QStringLiteral("  alt \n"),
                                   QStringLiteral(" \n "));
        ASSERT_TRUE(r) << r.error().errorDescription().toStdString();
        EXPECT_EQ(r->pixelWidth, c.outWidth);
        EXPECT_EQ(r->pixelHeight, c.outHeight);
        EXPECT_EQ(r->altText, QStringLiteral("alt"));
        EXPECT_EQ(r->caption, std::nullopt);
        EXPECT_EQ(imagemNormalizada(r.value()).size(), QSize(c.outWidth, c.outHeight));
        EXPECT_TRUE(NodeNoteImageNormalizer::validateNormalizedPNG(
            *r->pngData(), c.outWidth, c.outHeight, "P"));
    }
}

TEST(NodeNoteImageNormalizerTest,
     TheRotatedPhotographAndTheAnimationsComeOutAsTheirFirstUprightFrame)
{
    // Stored 40 x 20, red left and blue right, with EXIF "rotate 90 clockwise".
    const auto rotated = normalizada(fixtureDoNormalizador("exif-rotated.jpg"));
    ASSERT_TRUE(rotated) << rotated.error().errorDescription().toStdString();
    EXPECT_EQ(rotated->pixelWidth, 20);
    EXPECT_EQ(rotated->pixelHeight, 40);
    const QImage upright = imagemNormalizada(rotated.value());
    EXPECT_GT(qRed(upright.pixel(10, 5)), 200);
    EXPECT_GT(qBlue(upright.pixel(10, 35)), 200);

    for (const char *name : {"two-frames.gif", "two-frames.apng"}) {
        SCOPED_TRACE(name);
        const auto first = normalizada(fixtureDoNormalizador(name));
        ASSERT_TRUE(first) << first.error().errorDescription().toStdString();
        EXPECT_EQ(QSize(first->pixelWidth, first->pixelHeight), QSize(6, 4));
        const QImage frame = imagemNormalizada(first.value());
        EXPECT_EQ(frame.pixelColor(2, 2), QColor(Qt::red));
    }
}

TEST(NodeNoteImageNormalizerTest, WhatIsNoImageOrCannotBeNormalizedFails)
{
    // A PNG that declares 30000 x 30000 pixels (3.6 GB decoded) in a few hundred bytes.
    QByteArray bomb = ImagensDeNota::pngLiso(1, 1);
    const QByteArray ihdr = QByteArray::fromHex("0000753000007530080200000000");
    bomb = bomb.left(8) + ImagensDeNota::blocoDoPng("IHDR", ihdr.left(13)) + bomb.mid(8 + 25);

    struct Caso
    {
        const char *what;
        QByteArray bytes;
        const char *message;
    };
    const Caso casos[] = {
        {"nothing", QByteArray(), "The selected file is not a supported image."},
        {"text", QByteArray("just some words\n"), "The selected file is not a supported image."},
        {"over 50000000 bytes",
         ImagensDeNota::pngLiso(2, 2) + QByteArray(50000000, '\0'),
         "The selected file is not a supported image."},
        {"a heic header",
         QByteArray::fromHex("0000001866747970686569630000000068656963"),
         "The selected file is not a supported image."},
        {"a decompression bomb", bomb, "The selected image could not be normalized."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.what);
        const auto r = normalizada(c.bytes);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, NodeNoteValidationError::Code::invalidImage);
        EXPECT_EQ(r.error().path, QStringLiteral("P"));
        EXPECT_EQ(r.error().message, QString::fromLatin1(c.message));
    }

    const auto noAlt = normalizada(ImagensDeNota::pngLiso(3, 3), QStringLiteral("   "));
    ASSERT_FALSE(noAlt);
    EXPECT_EQ(noAlt.error().code, NodeNoteValidationError::Code::altTextRequired);
    EXPECT_EQ(noAlt.error().path, QStringLiteral("P.altText"));
}

TEST(NodeNoteImageNormalizerTest, APngOverTheLimitIsMadeAgainAtShorterEdges)
{
    // 16-bit noise hardly compresses: at 1200 pixels, 8 bytes a pixel, the PNG is over 5000000
    // bytes; made again at 936 (1200 x 0.78, scaled to 8 bits a channel) it fits.
    QImage noise(1200, 1200, QImage::Format_RGBA64);
    QRandomGenerator generator(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width() * 2; ++x)
            line[x] = generator.generate() | 0xFF00FF00u;
    }
    const auto r = normalizada(ImagensDeNota::codificada(noise, "png"));
    ASSERT_TRUE(r) << r.error().errorDescription().toStdString();
    EXPECT_EQ(r->pixelWidth, 936);
    EXPECT_EQ(r->pixelHeight, 936);
    EXPECT_LE(r->pngData()->size(), 5000000);
}
