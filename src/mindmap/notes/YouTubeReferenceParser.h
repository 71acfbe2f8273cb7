#pragma once

#include <optional>

#include <QString>

#include "mindmap/notes/NodeNoteValidationError.h"

struct ParsedYouTubeReference
{
    QString videoID;
    std::optional<qint64> startSeconds;

    bool operator==(const ParsedYouTubeReference &) const = default;
};

// Reads what a user types or pastes to attach a video: a bare identifier or an address of the
// video service, with an optional start time.
namespace YouTubeReferenceParser {

NoteResult<ParsedYouTubeReference> parse(const QString &text, const QString &path);
// Exactly eleven of A-Z, a-z, 0-9, "-" and "_"; nothing trimmed.
bool isValidVideoID(const QString &text);
// "90", "+90", "1m30s", "2h"...: whole seconds from 0 to 604800.
NoteResult<qint64> parseStartSeconds(const QString &text, const QString &path);

} // namespace YouTubeReferenceParser
