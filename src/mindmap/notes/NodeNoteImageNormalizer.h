#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "mindmap/model/NodeNote.h"
#include "mindmap/notes/NodeNoteValidationError.h"

// Turns any image file the user adds to a note into the one form a note stores: a single PNG
// frame within the note limits, as a canonical, validated attachment.
namespace NodeNoteImageNormalizer {

inline constexpr qint64 maxInputBytes = 50000000;
// Qt refuses to decode a picture whose pixels would need more than this (a small file that
// declares a huge picture); about 64 megapixels at four bytes a pixel.
inline constexpr int decodeAllocationLimitMiB = 256;

NoteResult<NoteImageAttachment> normalize(const QByteArray &data,
                                          const QString &altText,
                                          const std::optional<QString> &caption,
                                          const QUuid &id,
                                          const QString &path);

// The bytes are exactly one PNG frame (no animation) of the given pixel size.
NoteResult<void>
validateNormalizedPNG(const QByteArray &png, qint64 width, qint64 height, const QString &path);

} // namespace NodeNoteImageNormalizer
