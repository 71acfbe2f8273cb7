#include "mindmap/notes/NodeNoteRendering.h"

#include <cmath>
#include <limits>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrlQuery>

#include "mindmap/model/NoteText.h"
#include "mindmap/model/VideoService.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/notes/SafeMarkdownParser.h"
#include "mindmap/notes/YouTubeReferenceParser.h"

QString NodeNoteDisplaySegment::id() const
{
    auto joined = [](const QList<NodeNoteRunLine> &lines, QChar separator) {
        QStringList out;
        for (const NodeNoteRunLine &line : lines) {
            QString text;
            for (const NodeNoteInlineRun &run : line)
                text += run.text;
            out << text;
        }
        return out.join(separator);
    };
    switch (kind) {
    case Kind::paragraph:
        return QStringLiteral("p:") + joined(lines, u'\n');
    case Kind::unordered:
        return QStringLiteral("ul:") + joined(lines, u'|');
    case Kind::ordered:
        return QStringLiteral("ol:%1:").arg(start) + joined(lines, u'|');
    case Kind::youtube:
        return QStringLiteral("yt:") + VuvudiriziNode::idText(youtube->id);
    case Kind::image:
        return QStringLiteral("img:") + VuvudiriziNode::idText(image->id);
    }
    return {};
}

NodeNoteRendering::Metrics NodeNoteRendering::metrics(NodeNoteRenderMode mode)
{
    switch (mode) {
    case NodeNoteRenderMode::preview:
        return {13, 14, 14, 7, 10, 260, 92};
    case NodeNoteRenderMode::canvas:
        return {12, 12, 12, 6, 8, 180, 78};
    case NodeNoteRenderMode::presentation:
        return {18, 24, 22, 10, 14, 420, 118};
    case NodeNoteRenderMode::staticExport:
        return {12, 12, 12, 6, 8, 180, 78};
    }
    return {12, 12, 12, 6, 8, 180, 78};
}

namespace {

void juntarCorrida(const QString &text,
                   NodeNoteInlineStyle style,
                   const std::optional<QUrl> &link,
                   NodeNoteRunLine &to)
{
    if (text.isEmpty())
        return;
    if (!to.isEmpty() && to.last().style == style && to.last().linkDestination == link)
        to.last().text += text;
    else
        to.append(NodeNoteInlineRun{text, style, link});
}

NodeNoteInlineStyle estiloDaCorrida(bool bold, bool italic)
{
    if (bold && italic)
        return NodeNoteInlineStyle::boldItalic;
    if (bold)
        return NodeNoteInlineStyle::bold;
    return italic ? NodeNoteInlineStyle::italic : NodeNoteInlineStyle::plain;
}

// Emits the inlines as runs; a line break starts a new line.
void achatarInlines(const QList<SafeMarkdownInline> &inlines,
                    bool bold,
                    bool italic,
                    const std::optional<QUrl> &link,
                    QList<NodeNoteRunLine> &lines)
{
    for (const SafeMarkdownInline &i : inlines) {
        switch (i.kind) {
        case SafeMarkdownInline::Kind::text:
            juntarCorrida(i.text, estiloDaCorrida(bold, italic), link, lines.last());
            break;
        case SafeMarkdownInline::Kind::bold:
            achatarInlines(i.children, true, italic, link, lines);
            break;
        case SafeMarkdownInline::Kind::italic:
            achatarInlines(i.children, bold, true, link, lines);
            break;
        case SafeMarkdownInline::Kind::link:
            achatarInlines(i.children, bold, italic, i.destination, lines);
            break;
        case SafeMarkdownInline::Kind::lineBreak:
            lines.append(NodeNoteRunLine());
            break;
        }
    }
}

QList<NodeNoteRunLine> linhasDosInlines(const QList<SafeMarkdownInline> &inlines)
{
    QList<NodeNoteRunLine> lines{NodeNoteRunLine()};
    achatarInlines(inlines, false, false, std::nullopt, lines);
    return lines;
}

NodeNoteRunLine corridasDoItem(const QList<SafeMarkdownInline> &inlines)
{
    // Items hold no line breaks, so everything lands on one line.
    QList<NodeNoteRunLine> lines = linhasDosInlines(inlines);
    NodeNoteRunLine out;
    for (const NodeNoteRunLine &line : lines) {
        for (const NodeNoteInlineRun &run : line)
            juntarCorrida(run.text, run.style, run.linkDestination, out);
    }
    return out;
}

std::optional<NoteYouTubeAttachment>
videoUnicoDaLinha(const NodeNoteRunLine &line,
                  const QList<NoteYouTubeAttachment> &available,
                  const QSet<QUuid> &used)
{
    QSet<QString> ids;
    for (const NodeNoteInlineRun &run : line) {
        const QString trimmed = NoteText::trimmedNoteWhitespace(run.text);
        if (trimmed.isEmpty())
            continue;
        QStringList candidates{trimmed};
        if (run.linkDestination)
            candidates << run.linkDestination->toString(QUrl::FullyEncoded);
        std::optional<QString> id;
        for (const QString &candidate : std::as_const(candidates)) {
            const NoteResult<ParsedYouTubeReference> parsed
                = YouTubeReferenceParser::parse(candidate, QStringLiteral("$.youtube"));
            if (parsed) {
                id = parsed.value().videoID;
                break;
            }
        }
        if (!id)
            return std::nullopt;
        ids.insert(*id);
    }
    if (ids.size() != 1)
        return std::nullopt;
    const QString id = *ids.cbegin();
    for (const NoteYouTubeAttachment &video : available) {
        if (!used.contains(video.id) && video.videoID == id)
            return video;
    }
    return std::nullopt;
}

QFont fonteDaNota(double size, NodeNoteInlineStyle style)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(style == NodeNoteInlineStyle::bold         ? QFont::DemiBold
                   : style == NodeNoteInlineStyle::boldItalic ? QFont::Bold
                                                              : QFont::Normal);
    font.setItalic(style == NodeNoteInlineStyle::italic
                   || style == NodeNoteInlineStyle::boldItalic);
    return font;
}

double alturaDoDocumento(QTextDocument &document, double width)
{
    document.setDocumentMargin(0);
    document.setTextWidth(width);
    return document.documentLayout()->documentSize().height();
}

// The body as the content view styles it: one paragraph per line and list item, line
// spacing 2, paragraph spacing 5, list prefixes in the regular font.
void corpoEstilizado(const QList<NodeNoteBlock> &blocks, double fontSize, QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextBlockFormat paragraph;
    paragraph.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    paragraph.setBottomMargin(5);
    QTextCharFormat regular;
    regular.setFont(fonteDaNota(fontSize, NodeNoteInlineStyle::plain));
    bool first = true;
    auto newParagraph = [&] {
        if (first) {
            cursor.setBlockFormat(paragraph);
            cursor.setBlockCharFormat(regular);
            first = false;
        } else {
            cursor.insertBlock(paragraph, regular);
        }
    };
    auto runs = [&](const NodeNoteRunLine &line) {
        for (const NodeNoteInlineRun &run : line) {
            QTextCharFormat f;
            f.setFont(fonteDaNota(fontSize, run.style));
            cursor.insertText(run.text, f);
        }
    };
    for (const NodeNoteBlock &block : blocks) {
        // Between blocks, a line feed of its own: an empty paragraph.
        if (!first)
            newParagraph();
        for (qsizetype k = 0; k < block.lines.size(); ++k) {
            newParagraph();
            if (block.kind == NodeNoteBlock::Kind::unordered)
                cursor.insertText(QStringLiteral("\u2022 "), regular);
            else if (block.kind == NodeNoteBlock::Kind::ordered)
                cursor.insertText(QStringLiteral("%1. ").arg(block.start + k), regular);
            runs(block.lines.at(k));
        }
    }
    // Paragraph spacing follows a paragraph, not the end of the text.
    QTextCursor last(document.lastBlock());
    QTextBlockFormat lastFormat = document.lastBlock().blockFormat();
    lastFormat.setBottomMargin(0);
    last.setBlockFormat(lastFormat);
}

} // namespace

QList<NodeNoteBlock> NodeNoteRendering::blocks(const QString &body)
{
    QList<NodeNoteBlock> out;
    const NoteResult<SafeMarkdownDocument> parsed
        = SafeMarkdownParser::parse(body, QStringLiteral("$.note.bodyMarkdown"));
    if (!parsed) {
        NodeNoteBlock plain;
        for (const QString &line : NodeNote::normalizeLineEndings(body).split(u'\n')) {
            NodeNoteRunLine runs;
            runs.append(NodeNoteInlineRun{line, NodeNoteInlineStyle::plain, std::nullopt});
            plain.lines.append(runs);
        }
        out.append(plain);
        return out;
    }
    for (const SafeMarkdownBlock &b : parsed.value().blocks) {
        NodeNoteBlock block;
        if (b.kind == SafeMarkdownBlock::Kind::paragraph) {
            block.lines = linhasDosInlines(b.inlines);
        } else {
            for (const SafeMarkdownListItem &item : b.items)
                block.lines.append(corridasDoItem(item.content));
            const qint64 last = qint64(b.items.size()) - 1;
            const bool overflows
                = b.items.size() > 1 && b.start > std::numeric_limits<qint64>::max() - last;
            block.kind = b.kind == SafeMarkdownBlock::Kind::orderedList && !overflows
                             ? NodeNoteBlock::Kind::ordered
                             : NodeNoteBlock::Kind::unordered;
            block.start
                = b.kind == SafeMarkdownBlock::Kind::orderedList && !overflows ? b.start : 1;
        }
        out.append(block);
    }
    return out;
}

QList<NodeNoteDisplaySegment> NodeNoteRendering::displaySegments(const NodeNote &note)
{
    QList<NoteYouTubeAttachment> videos;
    for (const NodeNoteAttachment &a : note.attachments) {
        if (const NoteYouTubeAttachment *video = a.youtube())
            videos.append(*video);
    }
    QSet<QUuid> used;
    QList<NodeNoteDisplaySegment> out;
    auto videoSegment = [](const NoteYouTubeAttachment &video) {
        NodeNoteDisplaySegment s;
        s.kind = NodeNoteDisplaySegment::Kind::youtube;
        s.youtube = video;
        return s;
    };
    for (const NodeNoteBlock &block : blocks(note.bodyMarkdown)) {
        if (block.kind != NodeNoteBlock::Kind::paragraph) {
            NodeNoteDisplaySegment s;
            s.kind = block.kind == NodeNoteBlock::Kind::ordered
                         ? NodeNoteDisplaySegment::Kind::ordered
                         : NodeNoteDisplaySegment::Kind::unordered;
            s.lines = block.lines;
            s.start = block.start;
            out.append(s);
            continue;
        }
        NodeNoteDisplaySegment pending;
        for (const NodeNoteRunLine &line : block.lines) {
            if (const std::optional<NoteYouTubeAttachment> video
                = videoUnicoDaLinha(line, videos, used)) {
                if (!pending.lines.isEmpty())
                    out.append(std::exchange(pending, NodeNoteDisplaySegment()));
                out.append(videoSegment(*video));
                used.insert(video->id);
            } else {
                pending.lines.append(line);
            }
        }
        if (!pending.lines.isEmpty())
            out.append(pending);
    }
    for (const NodeNoteAttachment &a : note.attachments) {
        if (const NoteImageAttachment *image = a.image()) {
            NodeNoteDisplaySegment s;
            s.kind = NodeNoteDisplaySegment::Kind::image;
            s.image = *image;
            out.append(s);
        } else if (!used.contains(a.id())) {
            out.append(videoSegment(*a.youtube()));
            used.insert(a.id());
        }
    }
    return out;
}

double
NodeNoteRendering::measuredHeight(const NodeNote &note, double width, NodeNoteRenderMode mode)
{
    const Metrics m = metrics(mode);
    const double w = std::max(width - 2 * m.horizontalPadding, 1.0);
    double h = 2 * m.verticalPadding;

    const QList<NodeNoteBlock> body = blocks(note.bodyMarkdown);
    const bool hasBody = !body.isEmpty();
    if (hasBody) {
        QTextDocument document;
        corpoEstilizado(body, m.fontSize, document);
        h += std::max(std::ceil(alturaDoDocumento(document, w)), std::ceil(m.fontSize * 1.3));
    }
    for (qsizetype i = 0; i < note.attachments.size(); ++i) {
        const NodeNoteAttachment &a = note.attachments.at(i);
        if (hasBody || i > 0)
            h += m.attachmentSpacing;
        if (const NoteImageAttachment *image = a.image()) {
            const double pw = std::max(double(image->pixelWidth), 1.0);
            const double ph = std::max(double(image->pixelHeight), 1.0);
            h += std::min(w * ph / pw, m.maximumImageHeight);
        } else {
            h += m.youtubeCardHeight;
        }
        if (const std::optional<QString> caption = nonEmpty(a.caption())) {
            QTextDocument document;
            document.setDefaultFont(
                fonteDaNota(std::max(m.fontSize - 1, 10.0), NodeNoteInlineStyle::plain));
            document.setPlainText(*caption);
            h += m.blockSpacing + std::ceil(alturaDoDocumento(document, w));
        }
    }
    return std::ceil(std::max(h, 1.0));
}

std::optional<QString> NodeNoteRendering::nonEmpty(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = NoteText::trimmedNoteWhitespace(*text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString NodeNoteRendering::embedYouTubeURL(const QString &videoID,
                                           std::optional<qint64> startSeconds)
{
    QString url = QStringLiteral("https://") + VideoService::current().embedHost
                  + QStringLiteral("/embed/") + videoID;
    if (startSeconds && *startSeconds >= 1)
        url += QStringLiteral("?start=%1").arg(*startSeconds);
    return url;
}

QUrl NodeNoteRendering::nativeYouTubeClientPageURL()
{
    return VideoService::current().clientPageURL;
}

QString NodeNoteRendering::nativeYouTubePlayerDocument(const QString &videoID,
                                                       std::optional<qint64> startSeconds)
{
    if (!YouTubeReferenceParser::isValidVideoID(videoID))
        return {};
    const VideoService &service = VideoService::current();
    const QUrl client = service.clientPageURL;
    const QString origin = (client.scheme().isEmpty() ? QStringLiteral("https") : client.scheme())
                           + QStringLiteral("://")
                           + (client.host().isEmpty() ? service.clientHost : client.host());

    QUrl player(embedYouTubeURL(videoID, startSeconds));
    QUrlQuery query(player);
    query.addQueryItem(QStringLiteral("playsinline"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("origin"), origin);
    query.addQueryItem(QStringLiteral("widget_referrer"), client.toString(QUrl::FullyEncoded));
    player.setQuery(query);

    QString src = player.toString(QUrl::FullyEncoded);
    src.replace(u'&', QStringLiteral("&amp;"));
    src.replace(u'<', QStringLiteral("&lt;"));
    src.replace(u'>', QStringLiteral("&gt;"));
    src.replace(u'"', QStringLiteral("&quot;"));
    src.replace(u'\'', QStringLiteral("&#39;"));

    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html>\n"
               "<head>\n"
               "<meta charset=\"utf-8\">\n"
               "<meta name=\"referrer\" content=\"strict-origin-when-cross-origin\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<style>html, body, iframe { width: 100%; height: 100%; margin: 0; border: 0; "
               "padding: 0; overflow: hidden; background: #000; }</style>\n"
               "</head>\n"
               "<body>\n"
               "<iframe src=\"%1\" title=\"YouTube video player\" "
               "allow=\"autoplay; encrypted-media; picture-in-picture; fullscreen\" "
               "allowfullscreen referrerpolicy=\"strict-origin-when-cross-origin\"></iframe>\n"
               "</body>\n"
               "</html>\n")
        .arg(src);
}
