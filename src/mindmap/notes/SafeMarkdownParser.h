#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUrl>

#include "mindmap/notes/NodeNoteValidationError.h"

// One inline of a parsed note body: text (already unescaped), bold, italic, a web link or a
// line break.
struct SafeMarkdownInline
{
    enum class Kind { text, bold, italic, link, lineBreak };

    Kind kind = Kind::text;
    QString text;
    QList<SafeMarkdownInline> children; // bold, italic, or the link's label
    QUrl destination;                   // link only

    static SafeMarkdownInline makeText(const QString &text);
    static SafeMarkdownInline makeBold(const QList<SafeMarkdownInline> &children);
    static SafeMarkdownInline makeItalic(const QList<SafeMarkdownInline> &children);
    static SafeMarkdownInline makeLink(const QList<SafeMarkdownInline> &label,
                                       const QUrl &destination);
    static SafeMarkdownInline makeLineBreak();

    // Written out: a defaulted comparison cannot see through the list of its own type.
    bool operator==(const SafeMarkdownInline &other) const;

    // The text, children joined; a line break is "\n"; a link's destination is left out.
    QString plainText() const;
};

struct SafeMarkdownListItem
{
    QList<SafeMarkdownInline> content;

    bool operator==(const SafeMarkdownListItem &) const = default;
};

struct SafeMarkdownBlock
{
    enum class Kind { paragraph, unorderedList, orderedList };

    Kind kind = Kind::paragraph;
    QList<SafeMarkdownInline> inlines; // paragraph
    QList<SafeMarkdownListItem> items; // lists
    qint64 start = 1;                  // ordered list

    static SafeMarkdownBlock makeParagraph(const QList<SafeMarkdownInline> &inlines);
    static SafeMarkdownBlock makeUnorderedList(const QList<SafeMarkdownListItem> &items);
    static SafeMarkdownBlock makeOrderedList(qint64 start,
                                             const QList<SafeMarkdownListItem> &items);

    bool operator==(const SafeMarkdownBlock &) const = default;
};

struct SafeMarkdownDocument
{
    QList<SafeMarkdownBlock> blocks;

    bool operator==(const SafeMarkdownDocument &) const = default;
};

// The restricted markdown of note bodies: paragraphs, flat lists, bold, italic, web links and
// line breaks. Anything else stays literal text; only a body over the length limit fails.
namespace SafeMarkdownParser {

NoteResult<SafeMarkdownDocument> parse(const QString &body, const QString &path);
// One line, inline grammar only.
QList<SafeMarkdownInline> parseInline(const QString &line);
// The destination of a link: an http or https address with a host, at most 4096 characters.
std::optional<QUrl> validatedWebURL(const QString &text);

} // namespace SafeMarkdownParser

namespace SafeMarkdownEscaping {

// A backslash before each "\", "*", "_", "[" and "]".
QString escapeInlineLiteral(const QString &text);
// Drops a backslash before ASCII punctuation.
QString unescapeInlineLiteral(const QString &text);
// A backslash where a paragraph line would otherwise read as a list item.
QString escapeParagraphListMarker(const QString &line);

} // namespace SafeMarkdownEscaping
