#include "mindmap/views/notes/NodeNoteRichTextCodec.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "mindmap/model/VideoService.h"
#include "mindmap/notes/SafeMarkdownParser.h"
#include "mindmap/notes/YouTubeReferenceParser.h"

namespace {

enum Trait : int { plainTrait = 0, boldTrait = 1, italicTrait = 2 };

const QRegularExpression &webAddressPattern()
{
    static const QRegularExpression re(QStringLiteral("https?://[^\\s<>]+"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QString absoluteString(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

QTextCharFormat formatFor(int traits, const std::optional<QUrl> &link)
{
    QTextCharFormat format = NodeNoteRichTextCodec::baseAttributes();
    if (traits & boldTrait)
        format.setFontWeight(QFont::Bold);
    if (traits & italicTrait)
        format.setFontItalic(true);
    if (link)
        format = NodeNoteRichTextCodec::linkAttributes(format, *link);
    return format;
}

void appendInlines(QTextCursor &cursor,
                   const QList<SafeMarkdownInline> &inlines,
                   int traits,
                   const std::optional<QUrl> &link)
{
    for (const SafeMarkdownInline &item : inlines) {
        switch (item.kind) {
        case SafeMarkdownInline::Kind::text:
            cursor.insertText(item.text, formatFor(traits, link));
            break;
        case SafeMarkdownInline::Kind::bold:
            appendInlines(cursor, item.children, traits | boldTrait, link);
            break;
        case SafeMarkdownInline::Kind::italic:
            appendInlines(cursor, item.children, traits | italicTrait, link);
            break;
        case SafeMarkdownInline::Kind::link:
            appendInlines(cursor, item.children, traits, item.destination);
            break;
        case SafeMarkdownInline::Kind::lineBreak:
            cursor.insertBlock(NodeNoteRichTextCodec::paragraphStyle(false),
                               formatFor(traits, link));
            break;
        }
    }
}

void appendLineFeed(QTextCursor &cursor)
{
    cursor.insertBlock(NodeNoteRichTextCodec::paragraphStyle(false),
                       NodeNoteRichTextCodec::baseAttributes());
}

// Every block from the one holding `from` to the one holding `to - 1` joins `list`.
void setListOnRange(
    QTextDocument &document, int from, int to, QTextList *&list, bool ordered, qint64 start)
{
    if (to <= from)
        return;
    const QTextBlock last = document.findBlock(to - 1);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        QTextCursor(block).setBlockFormat(
            NodeNoteRichTextCodec::paragraphStyle(true, block.blockFormat()));
        if (list)
            list->add(block);
        else
            list = QTextCursor(block).createList(NodeNoteRichTextCodec::listFormat(ordered, start));
        if (block == last)
            break;
    }
}

int traitsOf(const QTextCharFormat &format)
{
    int traits = plainTrait;
    if (NodeNoteRichTextCodec::isBold(format))
        traits |= boldTrait;
    if (format.fontItalic())
        traits |= italicTrait;
    return traits;
}

QList<QString> markersFor(int traits)
{
    QList<QString> markers;
    if (traits & boldTrait)
        markers << QStringLiteral("**");
    if (traits & italicTrait)
        markers << QStringLiteral("_");
    return markers;
}

struct StyledPiece
{
    QString text;
    int traits = plainTrait;
};

// Runs of one trait set, written with delimiters only where the traits change.
QString styledMarkdown(const QList<StyledPiece> &pieces)
{
    QString out;
    QList<QString> open;
    for (const StyledPiece &piece : pieces) {
        const QList<QString> wanted = markersFor(piece.traits);
        qsizetype common = 0;
        while (common < open.size() && common < wanted.size() && open[common] == wanted[common])
            ++common;
        for (qsizetype i = open.size() - 1; i >= common; --i)
            out += open[i];
        for (qsizetype i = common; i < wanted.size(); ++i)
            out += wanted[i];
        out += SafeMarkdownEscaping::escapeInlineLiteral(piece.text);
        open = wanted;
    }
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        out += open[i];
    return out;
}

QString linkValue(const QTextCharFormat &format)
{
    return format.isAnchor() ? format.anchorHref() : QString();
}

// The inline markdown of one block, leaving its inline images out.
QString inlineMarkdown(const QTextBlock &block)
{
    QString out;
    QString currentLink;
    QList<StyledPiece> pieces;
    auto flush = [&] {
        const std::optional<QUrl> url = currentLink.isEmpty()
                                            ? std::nullopt
                                            : SafeMarkdownParser::validatedWebURL(currentLink);
        const QString styled = styledMarkdown(pieces);
        if (!url)
            out += styled;
        else if (!styled.isEmpty())
            out += u'[' + styled + QStringLiteral("](") + absoluteString(*url) + u')';
        pieces.clear();
    };
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (NodeNoteRichTextCodec::isInlineImage(format))
            continue;
        const QString link = linkValue(format);
        if (link != currentLink) {
            flush();
            currentLink = link;
        }
        const int traits = traitsOf(format);
        if (!pieces.isEmpty() && pieces.last().traits == traits)
            pieces.last().text += fragment.text();
        else
            pieces.append({fragment.text(), traits});
    }
    flush();
    return out;
}

bool isSurrogate(QChar c)
{
    return c.isHighSurrogate() || c.isLowSurrogate();
}

// The end of an address match without its trailing punctuation and unbalanced closers.
int trimmedEnd(const QString &text, int start, int end)
{
    static const QString trailing = QStringLiteral(".,;:!?");
    while (end > start) {
        const QChar last = text.at(end - 1);
        if (isSurrogate(last))
            break;
        if (trailing.contains(last)) {
            --end;
            continue;
        }
        QChar opening;
        if (last == u')')
            opening = u'(';
        else if (last == u']')
            opening = u'[';
        else if (last == u'}')
            opening = u'{';
        else
            break;
        const QStringView range = QStringView(text).mid(start, end - start);
        if (range.count(last) > range.count(opening))
            --end;
        else
            break;
    }
    return end;
}

// Each web address written in the text, from its first character to before its end, without
// its trailing punctuation and unbalanced closers.
template <typename Visit>
void forEachWebAddress(const QString &text, Visit visit)
{
    const QRegularExpression &pattern = webAddressPattern();
    if (!pattern.isValid())
        return;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = int(match.capturedStart());
        const int end = trimmedEnd(text, start, int(match.capturedEnd()));
        if (end > start)
            visit(start, end);
    }
}

struct LinkRun
{
    int location = 0;
    int length = 0;
    QString value;
};

QList<LinkRun> linkRuns(const QTextDocument &document)
{
    QList<LinkRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString value = linkValue(fragment.charFormat());
            if (value.isEmpty())
                continue;
            if (!runs.isEmpty() && runs.last().value == value
                && runs.last().location + runs.last().length == fragment.position())
                runs.last().length += fragment.length();
            else
                runs.append({fragment.position(), fragment.length(), value});
        }
    }
    return runs;
}

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

std::optional<QUrl> youtubeAddress(const QString &text)
{
    const std::optional<QUrl> url = SafeMarkdownParser::validatedWebURL(text);
    if (url && NodeNoteRichTextCodec::isYouTubeURL(*url))
        return url;
    return std::nullopt;
}

bool hostMatches(const QString &host, const QString &domain)
{
    const QString d = domain.toLower();
    return !d.isEmpty() && (host == d || host.endsWith(u'.' + d));
}

} // namespace

QTextCharFormat NodeNoteRichTextCodec::baseAttributes()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    return format;
}

QTextCharFormat NodeNoteRichTextCodec::linkAttributes(const QTextCharFormat &base,
                                                      const QUrl &address)
{
    QTextCharFormat format = base;
    format.setAnchor(true);
    format.setAnchorHref(absoluteString(address));
    format.setForeground(QGuiApplication::palette().link());
    format.setFontUnderline(true);
    return format;
}

QTextCharFormat NodeNoteRichTextCodec::withoutLinkAndImage(const QTextCharFormat &format)
{
    QTextCharFormat out = format;
    if (out.isAnchor()) {
        out.clearProperty(QTextFormat::AnchorHref);
        out.clearProperty(QTextFormat::IsAnchor);
        out.clearProperty(QTextFormat::AnchorName);
        out.clearForeground();
        out.clearProperty(QTextFormat::TextUnderlineStyle);
        out.clearProperty(QTextFormat::FontUnderline);
    }
    if (out.isImageFormat()) {
        QTextCharFormat plain;
        plain.setFontWeight(out.fontWeight());
        plain.setFontItalic(out.fontItalic());
        return plain;
    }
    out.clearProperty(nodeNoteInlineImageID);
    out.setObjectType(QTextFormat::NoObject);
    return out;
}

QTextListFormat NodeNoteRichTextCodec::listFormat(bool ordered, qint64 start)
{
    const qint64 first = start < 2 ? 1 : start;
    QTextListFormat format;
    // Qt numbers from 1 only; a list that starts elsewhere is drawn by the text view.
    format.setStyle(!ordered     ? QTextListFormat::ListDisc
                    : first == 1 ? QTextListFormat::ListDecimal
                                 : QTextListFormat::ListStyleUndefined);
    format.setIndent(1);
    format.setProperty(listOrderedProperty, ordered);
    format.setProperty(listStartProperty, first);
    return format;
}

bool NodeNoteRichTextCodec::isOrdered(const QTextList *list)
{
    if (!list)
        return false;
    const QTextListFormat format = list->format();
    if (format.hasProperty(listOrderedProperty))
        return format.boolProperty(listOrderedProperty);
    return format.style() != QTextListFormat::ListDisc
           && format.style() != QTextListFormat::ListCircle
           && format.style() != QTextListFormat::ListSquare;
}

qint64 NodeNoteRichTextCodec::listStart(const QTextList *list)
{
    if (!list || !list->format().hasProperty(listStartProperty))
        return 1;
    return std::max<qint64>(1, list->format().property(listStartProperty).toLongLong());
}

QTextBlockFormat NodeNoteRichTextCodec::paragraphStyle(bool inList, const QTextBlockFormat &basedOn)
{
    QTextBlockFormat format = basedOn;
    format.clearProperty(QTextFormat::ObjectIndex);
    format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    format.setTopMargin(0);
    format.setBottomMargin(inList ? 3.0 : 0.0);
    format.setTextIndent(0);
    format.setIndent(0);
    format.setLeftMargin(0);
    return format;
}

void NodeNoteRichTextCodec::setParagraphList(const QTextBlock &block, QTextList *list)
{
    QTextCursor(block).setBlockFormat(paragraphStyle(list != nullptr, block.blockFormat()));
    if (list)
        list->add(block);
}

QString NodeNoteRichTextCodec::listPrefix(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    if (!isOrdered(list))
        return QStringLiteral("- ");
    const qint64 number = list->itemNumber(block) + listStart(list);
    return QString::number(number) + QStringLiteral(". ");
}

void NodeNoteRichTextCodec::prepare(QTextDocument &document)
{
    document.setIndentWidth(listIndentWidth);
}

void NodeNoteRichTextCodec::fill(QTextDocument &document, const QString &markdown)
{
    document.clear();
    prepare(document);
    QTextCursor cursor(&document);
    cursor.setBlockFormat(paragraphStyle(false));
    cursor.setBlockCharFormat(baseAttributes());
    const NoteResult<SafeMarkdownDocument> parsed
        = SafeMarkdownParser::parse(markdown, QStringLiteral("$.note.bodyMarkdown"));
    if (!parsed) {
        QString source = markdown;
        source.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        source.replace(u'\r', u'\n');
        cursor.insertText(source, baseAttributes());
        return;
    }
    bool first = true;
    for (const SafeMarkdownBlock &block : parsed->blocks) {
        if (!first) {
            appendLineFeed(cursor);
            appendLineFeed(cursor);
        }
        first = false;
        if (block.kind == SafeMarkdownBlock::Kind::paragraph) {
            appendInlines(cursor, block.inlines, plainTrait, std::nullopt);
            continue;
        }
        const bool ordered = block.kind == SafeMarkdownBlock::Kind::orderedList;
        QTextList *list = nullptr;
        for (qsizetype i = 0; i < block.items.size(); ++i) {
            const int from = cursor.position();
            appendInlines(cursor, block.items[i].content, plainTrait, std::nullopt);
            if (i + 1 < block.items.size())
                appendLineFeed(cursor);
            setListOnRange(document, from, cursor.position(), list, ordered, block.start);
        }
    }
    applyDetectedWebLinks(document);
}

std::unique_ptr<QTextDocument> NodeNoteRichTextCodec::attributedString(const QString &markdown)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    fill(*document, markdown);
    return document;
}

QString NodeNoteRichTextCodec::markdown(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString prefix = listPrefix(block);
        const QString inlines = inlineMarkdown(block);
        lines << (prefix.isEmpty() ? SafeMarkdownEscaping::escapeParagraphListMarker(inlines)
                                   : prefix + inlines);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString NodeNoteRichTextCodec::plainText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

std::optional<QUrl> NodeNoteRichTextCodec::linkURL(const QTextCharFormat &format)
{
    const QString value = linkValue(format);
    if (value.isEmpty())
        return std::nullopt;
    return SafeMarkdownParser::validatedWebURL(value);
}

bool NodeNoteRichTextCodec::isInlineImage(const QTextCharFormat &format)
{
    // Text typed right after an image inherits its properties without being an image.
    return format.isImageFormat() && format.hasProperty(nodeNoteInlineImageID)
           && !format.property(nodeNoteInlineImageID).isNull();
}

bool NodeNoteRichTextCodec::isBold(const QTextCharFormat &format)
{
    return format.fontWeight() >= QFont::DemiBold;
}

bool NodeNoteRichTextCodec::applyDetectedWebLinks(QTextDocument &document)
{
    if (document.isEmpty())
        return false;
    const QString text = plainText(document);
    bool linked = false;
    forEachWebAddress(text, [&](int start, int end) {
        QTextCursor cursor(&document);
        cursor.setPosition(start + 1);
        if (cursor.charFormat().isAnchor())
            return;
        const std::optional<QUrl> url
            = SafeMarkdownParser::validatedWebURL(text.mid(start, end - start));
        if (!url)
            return;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(absoluteString(*url));
        link.setForeground(QGuiApplication::palette().link());
        link.setFontUnderline(true);
        cursor.mergeCharFormat(link);
        linked = true;
    });
    return linked;
}

bool NodeNoteRichTextCodec::isYouTubeURL(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    const VideoService &service = VideoService::current();
    if (!hostMatches(host, service.shortLinkHost) && !hostMatches(host, service.watchPageDomain)
        && !hostMatches(host, service.embedDomain()))
        return false;
    return YouTubeReferenceParser::parse(absoluteString(url), QStringLiteral("$.youtube")).ok();
}

QList<YouTubeDetection> NodeNoteRichTextCodec::youtubeDetections(const QTextDocument &document)
{
    QList<YouTubeDetection> detections;
    if (document.isEmpty())
        return detections;
    const QString text = plainText(document);
    for (const LinkRun &run : linkRuns(document)) {
        const std::optional<QUrl> url = SafeMarkdownParser::validatedWebURL(run.value);
        if (!url || !isYouTubeURL(*url))
            continue;
        int start = run.location;
        int end = run.location + run.length;
        while (start < end && isSpaceOrTab(text.at(start)))
            ++start;
        while (end > start && isSpaceOrTab(text.at(end - 1)))
            --end;
        if (end <= start)
            continue;
        const bool visibleIsVideo = youtubeAddress(text.mid(start, end - start)).has_value();
        detections.append({absoluteString(*url), run.location, run.length, !visibleIsVideo});
    }
    forEachWebAddress(text, [&](int start, int end) {
        const bool overlaps
            = std::any_of(detections.cbegin(), detections.cend(), [&](const YouTubeDetection &d) {
                  return start < d.location + d.length && d.location < end;
              });
        if (overlaps)
            return;
        if (const std::optional<QUrl> url = youtubeAddress(text.mid(start, end - start)))
            detections.append({absoluteString(*url), start, end - start, false});
    });
    std::stable_sort(detections.begin(),
                     detections.end(),
                     [](const YouTubeDetection &a, const YouTubeDetection &b) {
                         if (a.location != b.location)
                             return a.location < b.location;
                         if (a.length != b.length)
                             return a.length > b.length;
                         return a.reference < b.reference;
                     });
    return detections;
}
