#pragma once

#include <optional>

#include <QString>

#include "mindmap/model/NodeNote.h"
#include "mindmap/notes/NodeNoteValidationError.h"

struct VuvudiriziNode;

// The hard limits of notes. Every check ends at its first failure and changes nothing.
namespace NodeNoteValidator {

inline constexpr qsizetype maxBodyCharacters = 100000;
inline constexpr qsizetype maxAttachmentsPerNote = 32;
inline constexpr qsizetype maxAltTextCharacters = 1000;
inline constexpr qsizetype maxCaptionCharacters = 2000;
inline constexpr qint64 maxYouTubeStartSeconds = 604800;
inline constexpr qint64 maxImageLongEdge = 2048;
inline constexpr qint64 maxImagePixels = 4194304;
inline constexpr qint64 maxImageBytes = 5000000;
inline constexpr qint64 maxDocumentImageBytes = 20000000;
// Base64 longer than this is refused before it is decoded.
inline constexpr qsizetype maxBase64Bytes = 6666676;

NoteResult<void> validateBody(const QString &body, const QString &path);
NoteResult<void> validate(const NodeNote &note, const QString &path);
NoteResult<void> validate(const NodeNoteAttachment &attachment, const QString &path);
// Every note of the tree from "$.root", a node's own note before its children's, then the
// document's image budget.
NoteResult<void> validate(const VuvudiriziNode &root);

} // namespace NodeNoteValidator
