#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// The text rules every note operation shares: its white space, its character count and its
// base64.
namespace NoteText {

// Unicode Zs, Zl, Zp, U+0009 to U+000D and U+0085.
bool isNoteWhitespace(char32_t c);
// The text without such characters at either end.
QString trimmedNoteWhitespace(const QString &text);
// User-perceived characters (extended grapheme clusters).
qsizetype characterCount(const QString &text);

// Standard base64 with "=" padding and nothing outside the alphabet (no white space); nothing
// when the text does not decode.
std::optional<QByteArray> decodeStrictBase64(const QString &text);
// The decoded size of such text, counted without decoding.
std::optional<qint64> strictBase64DecodedSize(const QString &text);

} // namespace NoteText
