#include "mindmap/notes/NodeNoteValidator.h"

#include <QSet>

#include "mindmap/model/NoteText.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/notes/NodeNoteImageNormalizer.h"
#include "mindmap/notes/YouTubeReferenceParser.h"

namespace {

using CodigoDeValidacao = NodeNoteValidationError::Code;

NodeNoteValidationError
erroDeValidacao(CodigoDeValidacao code, const QString &path, const QString &message)
{
    return NodeNoteValidationError{code, path, message};
}

NoteResult<void> validarLegenda(const std::optional<QString> &caption, const QString &path)
{
    if (caption && NoteText::characterCount(*caption) > NodeNoteValidator::maxCaptionCharacters)
        return erroDeValidacao(CodigoDeValidacao::captionTooLong,
                               path,
                               QStringLiteral("Attachment caption exceeds %1 characters.")
                                   .arg(NodeNoteValidator::maxCaptionCharacters));
    return {};
}

NoteResult<void> validarImagem(const NoteImageAttachment &image, const QString &path)
{
    using namespace NodeNoteValidator;
    const qint64 w = image.pixelWidth;
    const qint64 h = image.pixelHeight;
    // Both sides are at most 2048 before they are multiplied, so the product cannot overflow.
    if (w < 1 || h < 1 || w > maxImageLongEdge || h > maxImageLongEdge || w * h > maxImagePixels)
        return erroDeValidacao(CodigoDeValidacao::imageDimensions,
                               path,
                               QStringLiteral("Image dimensions exceed the supported bounds."));

    const QString pngPath = path + QStringLiteral(".pngBase64");
    // Base64 is ASCII, so any text longer in UTF-16 units is longer in UTF-8 too.
    const bool tooLong = image.pngBase64.size() > maxBase64Bytes
                         || image.pngBase64.toUtf8().size() > maxBase64Bytes;
    const std::optional<QByteArray> bytes = tooLong ? std::nullopt : image.pngData();
    if (!bytes)
        return erroDeValidacao(CodigoDeValidacao::invalidImage,
                               pngPath,
                               QStringLiteral("Image data is not valid base64."));
    if (bytes->size() > maxImageBytes)
        return erroDeValidacao(
            CodigoDeValidacao::imageTooLarge,
            pngPath,
            QStringLiteral("Normalized PNG exceeds %1 bytes.").arg(maxImageBytes));
    if (NoteResult<void> png = NodeNoteImageNormalizer::validateNormalizedPNG(*bytes, w, h, path);
        !png)
        return png;

    const QString altPath = path + QStringLiteral(".altText");
    if (NoteText::trimmedNoteWhitespace(image.altText).isEmpty())
        return erroDeValidacao(CodigoDeValidacao::altTextRequired,
                               altPath,
                               QStringLiteral("Image alternative text is required."));
    if (NoteText::characterCount(image.altText) > maxAltTextCharacters)
        return erroDeValidacao(CodigoDeValidacao::altTextTooLong,
                               altPath,
                               QStringLiteral("Image alternative text exceeds %1 characters.")
                                   .arg(maxAltTextCharacters));
    return validarLegenda(image.caption, path + QStringLiteral(".caption"));
}

NoteResult<void> validarVideo(const NoteYouTubeAttachment &video, const QString &path)
{
    if (!YouTubeReferenceParser::isValidVideoID(video.videoID))
        return erroDeValidacao(
            CodigoDeValidacao::invalidYouTubeReference,
            path + QStringLiteral(".videoID"),
            QStringLiteral("YouTube video ID must contain exactly eleven URL-safe characters."));
    if (video.startSeconds
        && (*video.startSeconds < 0
            || *video.startSeconds > NodeNoteValidator::maxYouTubeStartSeconds))
        return erroDeValidacao(
            CodigoDeValidacao::invalidYouTubeStart,
            path + QStringLiteral(".startSeconds"),
            QStringLiteral("YouTube start time must be between 0 and %1 seconds.")
                .arg(NodeNoteValidator::maxYouTubeStartSeconds));
    return validarLegenda(video.caption, path + QStringLiteral(".caption"));
}

NoteResult<void> validarNoDaArvore(const VuvudiriziNode &node, const QString &path, qint64 &total)
{
    if (node.note) {
        if (NoteResult<void> r
            = NodeNoteValidator::validate(*node.note, path + QStringLiteral(".note"));
            !r)
            return r;
        for (const NodeNoteAttachment &a : node.note->attachments) {
            if (const NoteImageAttachment *image = a.image())
                total += NoteText::strictBase64DecodedSize(image->pngBase64).value_or(0);
        }
    }
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        if (NoteResult<void> r
            = validarNoDaArvore(node.children.at(i),
                                QStringLiteral("%1.children[%2]").arg(path, QString::number(i)),
                                total);
            !r)
            return r;
    }
    return {};
}

} // namespace

NoteResult<void> NodeNoteValidator::validateBody(const QString &body, const QString &path)
{
    // A body of at most this many UTF-16 units cannot have more characters.
    if (body.size() > maxBodyCharacters && NoteText::characterCount(body) > maxBodyCharacters)
        return erroDeValidacao(
            CodigoDeValidacao::bodyTooLong,
            path,
            QStringLiteral("Note text exceeds %1 characters.").arg(maxBodyCharacters));
    return {};
}

NoteResult<void> NodeNoteValidator::validate(const NodeNote &note, const QString &path)
{
    if (NoteResult<void> r
        = validateBody(note.bodyMarkdown, path + QStringLiteral(".bodyMarkdown"));
        !r)
        return r;
    if (note.attachments.size() > maxAttachmentsPerNote)
        return erroDeValidacao(CodigoDeValidacao::tooManyAttachments,
                               path + QStringLiteral(".attachments"),
                               QStringLiteral("A note can contain at most %1 attachments.")
                                   .arg(maxAttachmentsPerNote));
    QSet<QUuid> seen;
    for (qsizetype i = 0; i < note.attachments.size(); ++i) {
        const NodeNoteAttachment &a = note.attachments.at(i);
        const QString at = QStringLiteral("%1.attachments[%2]").arg(path, QString::number(i));
        if (seen.contains(a.id()))
            return erroDeValidacao(
                CodigoDeValidacao::duplicateAttachmentID,
                at + QStringLiteral(".id"),
                QStringLiteral("Attachment identifiers must be unique within a note."));
        seen.insert(a.id());
        if (NoteResult<void> r = validate(a, at); !r)
            return r;
    }
    return {};
}

NoteResult<void> NodeNoteValidator::validate(const NodeNoteAttachment &attachment,
                                             const QString &path)
{
    if (const NoteImageAttachment *image = attachment.image())
        return validarImagem(*image, path);
    return validarVideo(*attachment.youtube(), path);
}

NoteResult<void> NodeNoteValidator::validate(const VuvudiriziNode &root)
{
    qint64 total = 0;
    if (NoteResult<void> r = validarNoDaArvore(root, QStringLiteral("$.root"), total); !r)
        return r;
    if (total > maxDocumentImageBytes)
        return erroDeValidacao(
            CodigoDeValidacao::documentImageBudget,
            QStringLiteral("$.root"),
            QStringLiteral("Embedded note images exceed the %1-byte document budget.")
                .arg(maxDocumentImageBytes));
    return {};
}
