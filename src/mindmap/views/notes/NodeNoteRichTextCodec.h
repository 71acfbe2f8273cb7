#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QTextFormat>
#include <QUrl>

class QTextBlock;
class QTextDocument;
class QTextList;

// A video link of the styled text that the editor may turn into a video attachment.
struct YouTubeDetection
{
    QString reference; // absolute address
    int location = 0;  // UTF-16 units of the styled text
    int length = 0;
    // True for a link whose visible text is a label, which the editor keeps when it embeds.
    bool retainsVisibleText = false;

    bool operator==(const YouTubeDetection &) const = default;
};

// Converts a note body between its markdown and the styled text the note editor edits. Styled
// text is a QTextDocument: one block per line, bold and italic in the character format, links
// as anchors, lists as QTextLists; an inline image is one object replacement character whose
// format carries the image attachment's id.
namespace NodeNoteRichTextCodec {

// The character property of an inline image ("Vuvudirizi.NodeNote.InlineImageID").
inline constexpr int nodeNoteInlineImageID = QTextFormat::UserProperty + 0x4e01;
// List properties: Qt 6.4's list format keeps no starting number, and an ordered list that
// starts elsewhere than 1 draws its own markers.
inline constexpr int listStartProperty = QTextFormat::UserProperty + 0x4e02;
inline constexpr int listOrderedProperty = QTextFormat::UserProperty + 0x4e03;
inline constexpr int listIndentWidth = 24;

std::unique_ptr<QTextDocument> attributedString(const QString &markdown);
// The same, into an existing document whose content it replaces.
void fill(QTextDocument &document, const QString &markdown);
QString markdown(const QTextDocument &document);

// Body font and label colour: nothing fixed, so the view's font and palette apply.
QTextCharFormat baseAttributes();
// The character format of a link to `address`.
QTextCharFormat linkAttributes(const QTextCharFormat &base, const QUrl &address);
// The format without link, image and inline-image id: what typing continues with.
QTextCharFormat withoutLinkAndImage(const QTextCharFormat &format);

QTextListFormat listFormat(bool ordered, qint64 start);
bool isOrdered(const QTextList *list);
qint64 listStart(const QTextList *list);
// A paragraph's format for being an item of `list` (or of none), based on `basedOn`.
QTextBlockFormat paragraphStyle(bool inList, const QTextBlockFormat &basedOn = {});
// Makes `block` an item of `list`, or of no list.
void setParagraphList(const QTextBlock &block, QTextList *list);
// The "N. " or "- " of a paragraph; empty outside lists.
QString listPrefix(const QTextBlock &block);

bool applyDetectedWebLinks(QTextDocument &document);
QList<YouTubeDetection> youtubeDetections(const QTextDocument &document);

// The text with line feeds between blocks; positions are the document's.
QString plainText(const QTextDocument &document);
std::optional<QUrl> linkURL(const QTextCharFormat &format);
bool isYouTubeURL(const QUrl &url);
bool isInlineImage(const QTextCharFormat &format);
bool isBold(const QTextCharFormat &format);

// Document settings every styled text of the editor shares (list indent).
void prepare(QTextDocument &document);

} // namespace NodeNoteRichTextCodec
