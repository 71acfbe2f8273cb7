#include "mindmap/notes/NodeNoteValidationError.h"

#include <array>

namespace {

using CodigoDaNota = NodeNoteValidationError::Code;

constexpr std::array<std::pair<CodigoDaNota, const char *>, 15> kCodigosDaNota{{
    {CodigoDaNota::nodeNotFound, "note.node_not_found"},
    {CodigoDaNota::bodyTooLong, "note.body_too_long"},
    {CodigoDaNota::tooManyAttachments, "note.too_many_attachments"},
    {CodigoDaNota::duplicateAttachmentID, "note.duplicate_attachment_id"},
    {CodigoDaNota::invalidImage, "note.image_invalid"},
    {CodigoDaNota::imageTooLarge, "note.image_too_large"},
    {CodigoDaNota::imageDimensions, "note.image_dimensions"},
    {CodigoDaNota::documentImageBudget, "note.document_image_budget"},
    {CodigoDaNota::altTextRequired, "note.alt_text_required"},
    {CodigoDaNota::altTextTooLong, "note.alt_text_too_long"},
    {CodigoDaNota::captionTooLong, "note.caption_too_long"},
    {CodigoDaNota::invalidYouTubeReference, "note.youtube_invalid"},
    {CodigoDaNota::invalidYouTubeStart, "note.youtube_start_invalid"},
    {CodigoDaNota::invalidAttachmentIndex, "note.attachment_index_invalid"},
    {CodigoDaNota::attachmentNotFound, "note.attachment_not_found"},
}};

} // namespace

QString NodeNoteValidationError::rawValue(Code code)
{
    for (const auto &[c, raw] : kCodigosDaNota) {
        if (c == code)
            return QString::fromLatin1(raw);
    }
    return {};
}

std::optional<NodeNoteValidationError::Code>
NodeNoteValidationError::codeFromRawValue(const QString &raw)
{
    for (const auto &[c, text] : kCodigosDaNota) {
        if (raw == QLatin1String(text))
            return c;
    }
    return std::nullopt;
}

QString NodeNoteValidationError::errorDescription() const
{
    return QStringLiteral("%1 [%2 at %3]").arg(message, rawValue(code), path);
}
