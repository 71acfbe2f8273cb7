#pragma once

#include <QString>

#include "mindmap/model/Expected.h"

// The one error of every note operation: a stable code, a JSON-like path to the offending
// value and an English message.
struct NodeNoteValidationError
{
    enum class Code {
        nodeNotFound,
        bodyTooLong,
        tooManyAttachments,
        duplicateAttachmentID,
        invalidImage,
        imageTooLarge,
        imageDimensions,
        documentImageBudget,
        altTextRequired,
        altTextTooLong,
        captionTooLong,
        invalidYouTubeReference,
        invalidYouTubeStart,
        invalidAttachmentIndex,
        attachmentNotFound,
    };

    Code code = Code::nodeNotFound;
    QString path;
    QString message;

    bool operator==(const NodeNoteValidationError &) const = default;

    static QString rawValue(Code code);
    static std::optional<Code> codeFromRawValue(const QString &raw);

    // The message, then " [code at path]".
    QString errorDescription() const;
};

template <typename T>
using NoteResult = Expected<T, NodeNoteValidationError>;
