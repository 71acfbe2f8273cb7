#include "mindmap/notes/NodeNoteImageNormalizer.h"

#include <cmath>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "mindmap/notes/NodeNoteValidator.h"

namespace {

using CodigoDaImagem = NodeNoteValidationError::Code;

NodeNoteValidationError imagemInvalida(const QString &path, const QString &message)
{
    return NodeNoteValidationError{CodigoDaImagem::invalidImage, path, message};
}

NodeNoteValidationError imagemNaoSuportada(const QString &path)
{
    return imagemInvalida(path, QStringLiteral("The selected file is not a supported image."));
}

NodeNoteValidationError imagemNaoNormalizada(const QString &path)
{
    return imagemInvalida(path, QStringLiteral("The selected image could not be normalized."));
}

quint32 inteiroDoPng(const QByteArray &bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

struct QuadroDoPng
{
    quint32 width = 0;
    quint32 height = 0;
};

// Walks the chunks of a PNG: the signature, IHDR first, image data, up to IEND; an animation
// control chunk makes it more than one frame. Nothing is decoded.
std::optional<QuadroDoPng> quadroUnicoDoPng(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return std::nullopt;
    QuadroDoPng frame;
    bool sawHeader = false;
    bool sawData = false;
    qsizetype at = signature.size();
    while (true) {
        if (bytes.size() - at < 12)
            return std::nullopt;
        const quint32 length = inteiroDoPng(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (length > quint32(bytes.size() - at - 12))
            return std::nullopt;
        if (!sawHeader) {
            if (type != "IHDR" || length != 13)
                return std::nullopt;
            frame.width = inteiroDoPng(bytes, at + 8);
            frame.height = inteiroDoPng(bytes, at + 12);
            sawHeader = true;
        } else if (type == "acTL") {
            return std::nullopt;
        } else if (type == "IDAT") {
            sawData = true;
        } else if (type == "IEND") {
            return sawData ? std::optional<QuadroDoPng>(frame) : std::nullopt;
        }
        at += 12 + qsizetype(length);
    }
}

// The first long edge to ask for: within both the area and the side ceilings.
qint64 primeiraBordaLonga(qint64 width, qint64 height)
{
    const double area = std::max(double(width) * double(height), 1.0);
    const double scale = std::min(std::sqrt(double(NodeNoteValidator::maxImagePixels) / area), 1.0);
    const double edge = std::floor(scale * double(std::max(width, height)));
    return qint64(std::min(std::max(edge, 1.0), double(NodeNoteValidator::maxImageLongEdge)));
}

// Image 0 upright, its longer side at most `edge`; null when it cannot be decoded.
QImage miniaturaDaImagem(const QByteArray &data, qint64 edge)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const qint64 longSide = std::max(stored.width(), stored.height());
    if (longSide > edge) {
        const double f = double(edge) / double(longSide);
        reader.setScaledSize(QSize(std::max(1, int(std::lround(stored.width() * f))),
                                   std::max(1, int(std::lround(stored.height() * f)))));
    }
    return reader.read();
}

} // namespace

NoteResult<NoteImageAttachment>
NodeNoteImageNormalizer::normalize(const QByteArray &data,
                                   const QString &altText,
                                   const std::optional<QString> &caption,
                                   const QUuid &id,
                                   const QString &path)
{
    if (data.isEmpty() || data.size() > maxInputBytes)
        return imagemNaoSuportada(path);
    QImageReader::setAllocationLimit(decodeAllocationLimitMiB);

    QSize stored;
    {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (!reader.canRead() || reader.imageCount() < 0)
            return imagemNaoSuportada(path);
        stored = reader.size();
    }
    if (stored.width() < 1 || stored.height() < 1)
        return imagemInvalida(path, QStringLiteral("The selected image has invalid dimensions."));

    qint64 edge = primeiraBordaLonga(stored.width(), stored.height());
    QByteArray png;
    QSize pixels;
    constexpr int attempts = 8;
    for (int attempt = 1;; ++attempt) {
        const QImage thumbnail = miniaturaDaImagem(data, edge);
        if (thumbnail.isNull())
            return imagemNaoNormalizada(path);
        png.clear();
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QImageWriter writer(&out, "png");
        if (!writer.write(thumbnail))
            return imagemNaoNormalizada(path);
        pixels = thumbnail.size();
        if (png.size() <= NodeNoteValidator::maxImageBytes)
            break;
        if (attempt == attempts)
            return NodeNoteValidationError{
                CodigoDaImagem::imageTooLarge,
                path,
                QStringLiteral("Normalized PNG is %1 bytes and exceeds the %2-byte limit.")
                    .arg(QString::number(png.size()),
                         QString::number(NodeNoteValidator::maxImageBytes)),
            };
        edge = std::max<qint64>(qint64(double(edge) * 0.78), 64);
    }

    const NoteImageAttachment attachment = NoteImageAttachment{id,
                                                               QString::fromLatin1(png.toBase64()),
                                                               pixels.width(),
                                                               pixels.height(),
                                                               altText,
                                                               caption}
                                               .canonicalized();
    if (NoteResult<void> valid = NodeNoteValidator::validate(NodeNoteAttachment(attachment), path);
        !valid)
        return valid.error();
    return attachment;
}

NoteResult<void> NodeNoteImageNormalizer::validateNormalizedPNG(const QByteArray &png,
                                                                qint64 width,
                                                                qint64 height,
                                                                const QString &path)
{
    const std::optional<QuadroDoPng> frame = quadroUnicoDoPng(png);
    if (!frame)
        return imagemInvalida(
            path + QStringLiteral(".pngBase64"),
            QStringLiteral("Embedded image bytes must contain one normalized PNG frame."));
    if (qint64(frame->width) != width || qint64(frame->height) != height)
        return NodeNoteValidationError{
            CodigoDaImagem::imageDimensions,
            path,
            QStringLiteral("Stored image dimensions do not match the embedded PNG."),
        };
    return {};
}
