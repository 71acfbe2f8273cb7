#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTimer>

#include "mindmap/model/NoteText.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"

namespace {

// The inline images a document has shown, by id; kept for the life of the document so that
// undoing a deletion finds its image again.
class InlineImageRegistry final : public QObject
{
public:
    explicit InlineImageRegistry(QTextDocument *document)
        : QObject(document)
    {
        setObjectName(QStringLiteral("nodeNoteInlineImageRegistry"));
    }

    std::map<QUuid, std::shared_ptr<NodeNoteInlineImageAttachment>> byID;
};

InlineImageRegistry *registryOf(const QTextDocument &document, bool create)
{
    auto *registry = document.findChild<InlineImageRegistry *>(
        QStringLiteral("nodeNoteInlineImageRegistry"), Qt::FindDirectChildrenOnly);
    if (!registry && create)
        registry = new InlineImageRegistry(const_cast<QTextDocument *>(&document));
    return registry;
}

std::optional<QUuid> imageIDOf(const QTextCharFormat &format)
{
    if (!NodeNoteRichTextCodec::isInlineImage(format))
        return std::nullopt;
    const QUuid id(format.property(NodeNoteRichTextCodec::nodeNoteInlineImageID).toString());
    if (id.isNull())
        return std::nullopt;
    return id;
}

QImage roundedDisplayImage(const QImage &source, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    QPainterPath clip;
    clip.addRoundedRect(
        whole, std::min(size.width() / 5.0, 12.0), std::min(size.height() / 5.0, 12.0));
    painter.setClipPath(clip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(whole, source, QRectF(source.rect()));
    return image;
}

void insertLineFeed(QTextCursor &cursor)
{
    cursor.insertBlock(NodeNoteRichTextCodec::paragraphStyle(false),
                       NodeNoteRichTextCodec::baseAttributes());
}

} // namespace

std::shared_ptr<NodeNoteInlineImageAttachment>
NodeNoteInlineImageAttachment::create(const NoteImageAttachment &image, qreal maximumWidth)
{
    const std::optional<QByteArray> png = NoteText::decodeStrictBase64(image.pngBase64);
    if (!png)
        return nullptr;
    QImage decoded;
    if (!decoded.loadFromData(*png) || decoded.isNull())
        return nullptr;
    auto attachment = std::make_shared<NodeNoteInlineImageAttachment>();
    attachment->noteImageID = image.id;
    attachment->altText = image.altText;
    attachment->sourceImage = decoded;
    attachment->sourceSize
        = QSizeF(std::max<qint64>(1, image.pixelWidth), std::max<qint64>(1, image.pixelHeight));
    attachment->payloadFingerprint = fingerprint(image.pngBase64);
    attachment->resize(maximumWidth);
    return attachment;
}

bool NodeNoteInlineImageAttachment::resize(qreal maximumWidth, bool force)
{
    const qreal w = NodeNoteInlineImageLayout::clampedWidth(maximumWidth);
    if (!force && std::abs(currentMaximumWidth - w) <= NodeNoteInlineImageLayout::resizeThreshold)
        return false;
    currentMaximumWidth = w;
    const qreal scale = std::min({w / sourceSize.width(),
                                  NodeNoteInlineImageLayout::maximumHeight / sourceSize.height(),
                                  1.0});
    displaySize = QSize(std::max(1, int(std::floor(sourceSize.width() * scale))),
                        std::max(1, int(std::floor(sourceSize.height() * scale))));
    displayImage = roundedDisplayImage(sourceImage, displaySize);
    displayImage.setText(QStringLiteral("Description"), altText);
    return true;
}

bool NodeNoteInlineImageAttachment::refresh(const NoteImageAttachment &image)
{
    bool changed = false;
    const size_t newFingerprint = fingerprint(image.pngBase64);
    if (newFingerprint != payloadFingerprint) {
        const std::optional<QByteArray> png = NoteText::decodeStrictBase64(image.pngBase64);
        QImage decoded;
        if (png && decoded.loadFromData(*png) && !decoded.isNull()) {
            sourceImage = decoded;
            sourceSize = QSizeF(std::max<qint64>(1, image.pixelWidth),
                                std::max<qint64>(1, image.pixelHeight));
            payloadFingerprint = newFingerprint;
            changed = true;
        }
    }
    if (altText != image.altText) {
        altText = image.altText;
        changed = true;
    }
    return changed;
}

QString NodeNoteInlineImageAttachment::resourceName() const
{
    return QStringLiteral("nodenote-image:") + noteImageID.toString(QUuid::WithoutBraces).toUpper();
}

size_t NodeNoteInlineImageAttachment::fingerprint(const QString &pngBase64)
{
    return qHash(pngBase64, 0x4e6f7465u);
}

qreal NodeNoteInlineImageLayout::clampedWidth(qreal width)
{
    return std::clamp(width, minimumWidth, maximumWidth);
}

void NodeNoteInlineImageLayout::registerAttachment(
    QTextDocument &document, const std::shared_ptr<NodeNoteInlineImageAttachment> &attachment)
{
    registryOf(document, true)->byID[attachment->noteImageID] = attachment;
    document.addResource(
        QTextDocument::ImageResource, QUrl(attachment->resourceName()), attachment->displayImage);
}

std::shared_ptr<NodeNoteInlineImageAttachment>
NodeNoteInlineImageLayout::attachment(const QTextDocument &document, const QUuid &id)
{
    const InlineImageRegistry *registry = registryOf(document, false);
    if (!registry)
        return nullptr;
    const auto it = registry->byID.find(id);
    return it == registry->byID.end() ? nullptr : it->second;
}

QList<NodeNoteInlineImageLayout::Entry>
NodeNoteInlineImageLayout::attachments(const QTextDocument &document)
{
    QList<Entry> entries;
    if (!registryOf(document, false))
        return entries;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const std::optional<QUuid> id = imageIDOf(fragment.charFormat());
            if (!id)
                continue;
            if (auto found = attachment(document, *id)) {
                for (int i = 0; i < fragment.length(); ++i)
                    entries.append({fragment.position() + i, 1, found});
            }
        }
    }
    return entries;
}

void NodeNoteInlineImageLayout::insertImageRun(QTextDocument &document,
                                               int position,
                                               const NodeNoteInlineImageAttachment &a)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    QTextImageFormat format;
    format.setName(a.resourceName());
    format.setProperty(NodeNoteRichTextCodec::nodeNoteInlineImageID,
                       a.noteImageID.toString(QUuid::WithoutBraces).toUpper());
    cursor.insertImage(format);
    NodeNoteRichTextCodec::setParagraphList(cursor.block(), nullptr);
}

void NodeNoteInlineImageLayout::appendImages(QTextDocument &document,
                                             const QList<NoteImageAttachment> &images,
                                             qreal width)
{
    for (const NoteImageAttachment &image : images) {
        const auto attachment = NodeNoteInlineImageAttachment::create(image, width);
        if (!attachment)
            continue;
        registerAttachment(document, attachment);
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        const QString text = NodeNoteRichTextCodec::plainText(document);
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            insertLineFeed(cursor);
        insertImageRun(document, cursor.position(), *attachment);
        cursor.movePosition(QTextCursor::End);
        insertLineFeed(cursor);
    }
}

bool NodeNoteInlineImageLayout::insert(const NoteImageAttachment &image,
                                       int location,
                                       int length,
                                       QTextEdit &textView,
                                       qreal maximumWidth)
{
    QTextDocument &document = *textView.document();
    const QString text = NodeNoteRichTextCodec::plainText(document);
    if (location < 0 || length < 0 || location + length > text.size())
        return false;
    const auto attachment = NodeNoteInlineImageAttachment::create(image, maximumWidth);
    if (!attachment)
        return false;
    registerAttachment(document, attachment);
    const bool before = location > 0 && text.at(location - 1) != u'\n';
    const bool after = location + length < text.size() && text.at(location + length) == u'\n';

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setPosition(location);
    cursor.setPosition(location + length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    int inserted = 0;
    if (before) {
        insertLineFeed(cursor);
        ++inserted;
    }
    insertImageRun(document, cursor.position(), *attachment);
    cursor.setPosition(location + inserted + 1);
    ++inserted;
    if (!after) {
        insertLineFeed(cursor);
        ++inserted;
    }
    cursor.endEditBlock();

    const int end = NodeNoteRichTextCodec::plainText(document).size();
    const int caret = std::min(location + inserted + (after ? 1 : 0), end);
    QTextCursor selection(&document);
    selection.setPosition(caret);
    selection.setCharFormat(NodeNoteRichTextCodec::baseAttributes());
    textView.setTextCursor(selection);

    const int s = std::max(caret - 1, location);
    QPointer<QTextEdit> view(&textView);
    auto scroll = [view, s] {
        if (!view)
            return;
        QTextCursor target(view->document());
        target.setPosition(std::min(s, view->document()->characterCount() - 1));
        const QRect rect = view->cursorRect(target);
        QScrollBar *bar = view->verticalScrollBar();
        const int height = view->viewport()->height();
        if (rect.bottom() > height)
            bar->setValue(bar->value() + rect.bottom() - height);
        else if (rect.top() < 0)
            bar->setValue(bar->value() + rect.top());
    };
    scroll();
    QTimer::singleShot(0, &textView, scroll);
    return true;
}

bool NodeNoteInlineImageLayout::isSemanticallyEmpty(const QTextDocument &document)
{
    QString text = NodeNoteRichTextCodec::plainText(document);
    text.remove(QChar::ObjectReplacementCharacter);
    if (!NoteText::trimmedNoteWhitespace(text).isEmpty())
        return false;
    return attachments(document).isEmpty();
}

QString NodeNoteInlineImageLayout::accessibleText(const QTextDocument &document)
{
    QString text = NodeNoteRichTextCodec::plainText(document);
    const QList<Entry> entries = attachments(document);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        text.replace(it->location,
                     it->length,
                     QStringLiteral("\nImage: ") + it->attachment->altText + u'\n');
    static const QRegularExpression manyLineFeeds(QStringLiteral("\n{3,}"));
    text.replace(manyLineFeeds, QStringLiteral("\n\n"));
    return NoteText::trimmedNoteWhitespace(text);
}

QList<QUuid>
NodeNoteInlineImageLayout::inlineImageIDs(const QTextDocument &document, int location, int length)
{
    QList<QUuid> ids;
    const int end = location + length;
    for (QTextBlock block = document.findBlock(location); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.position() >= end
                || fragment.position() + fragment.length() <= location)
                continue;
            const std::optional<QUuid> id = imageIDOf(fragment.charFormat());
            if (id && !ids.contains(*id))
                ids.append(*id);
        }
    }
    return ids;
}
