#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUrl>

#include "mindmap/model/NodeNote.h"

enum class NodeNoteRenderMode { preview, canvas, presentation, staticExport };

enum class NodeNoteInlineStyle { plain, bold, italic, boldItalic };

struct NodeNoteInlineRun
{
    QString text;
    NodeNoteInlineStyle style = NodeNoteInlineStyle::plain;
    std::optional<QUrl> linkDestination;

    bool operator==(const NodeNoteInlineRun &) const = default;
};

// A line of a paragraph, or one list item.
using NodeNoteRunLine = QList<NodeNoteInlineRun>;

struct NodeNoteBlock
{
    enum class Kind { paragraph, unordered, ordered };

    Kind kind = Kind::paragraph;
    QList<NodeNoteRunLine> lines; // a paragraph's lines, or a list's items
    qint64 start = 1;             // ordered

    bool operator==(const NodeNoteBlock &) const = default;
};

// What the note content view lays out one below the other: text blocks, video cards, images.
struct NodeNoteDisplaySegment
{
    enum class Kind { paragraph, unordered, ordered, youtube, image };

    Kind kind = Kind::paragraph;
    QList<NodeNoteRunLine> lines;
    qint64 start = 1;
    std::optional<NoteYouTubeAttachment> youtube;
    std::optional<NoteImageAttachment> image;

    bool operator==(const NodeNoteDisplaySegment &) const = default;

    // Tells segments apart: "p:", "ul:", "ol:", "yt:" or "img:" and the content.
    QString id() const;
};

// Read-only display of a note: its segments, its measured height, and the page that plays a
// video.
namespace NodeNoteRendering {

struct Metrics
{
    double fontSize;
    double horizontalPadding;
    double verticalPadding;
    double blockSpacing;
    double attachmentSpacing;
    double maximumImageHeight;
    double youtubeCardHeight;
};

Metrics metrics(NodeNoteRenderMode mode);

QList<NodeNoteBlock> blocks(const QString &body);
QList<NodeNoteDisplaySegment> displaySegments(const NodeNote &note);

// The height, whole and at least 1, of the note drawn at `width`: the styled body inside the
// paddings, then every attachment with its caption. Needs a QGuiApplication (fonts).
double measuredHeight(const NodeNote &note, double width, NodeNoteRenderMode mode);

// Trimmed of white space and line breaks; nothing when that leaves nothing.
std::optional<QString> nonEmpty(const std::optional<QString> &text);

// The service's privacy-enhanced embed address, "?start=" for a start of at least one second.
QString embedYouTubeURL(const QString &videoID, std::optional<qint64> startSeconds);
// The page the player's web view loads: one frame of the embed address and nothing else.
// Empty for an identifier that is not a valid video id, so none can reach the page's markup.
QString nativeYouTubePlayerDocument(const QString &videoID, std::optional<qint64> startSeconds);
// The address that stands for the application towards the service; the player page's base.
QUrl nativeYouTubeClientPageURL();

} // namespace NodeNoteRendering
