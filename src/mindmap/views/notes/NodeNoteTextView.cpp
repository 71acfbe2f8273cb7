#include "mindmap/views/notes/NodeNoteTextView.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTimer>
#include <QUndoStack>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Tecla.h"
#include "mindmap/notes/NodeNoteImageNormalizer.h"
#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"

namespace {

const QString pastedImageAltText = QStringLiteral("Pasted image");

bool conformsToImage(const QString &mimeName)
{
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForName(mimeName);
    if (!type.isValid())
        return false;
    if (type.name().startsWith(u"image/"))
        return true;
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.cbegin(), ancestors.cend(), [](const QString &a) {
        return a.startsWith(u"image/");
    });
}

bool isImageFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    static const QMimeDatabase database;
    return conformsToImage(
        database.mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension).name());
}

bool decodesAsImage(const QByteArray &bytes)
{
    QImage image;
    return !bytes.isEmpty() && image.loadFromData(bytes) && !image.isNull();
}

// The bytes of a regular file within the image normaliser's input limit that decode as an
// image. A FIFO, a device or a larger file is never opened.
std::optional<QByteArray> imageFileBytes(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable()
        || info.size() > NodeNoteImageNormalizer::maxInputBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return std::nullopt;
    const QByteArray bytes = file.read(NodeNoteImageNormalizer::maxInputBytes + 1);
    if (bytes.size() > NodeNoteImageNormalizer::maxInputBytes || !decodesAsImage(bytes))
        return std::nullopt;
    return bytes;
}

QString altTextForFile(const QString &path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.replace(u'_', u' ');
    name.replace(u'-', u' ');
    return name;
}

std::optional<QByteArray> imageData(const QMimeData &data)
{
    QStringList candidates = NodeNoteTextView::imagePasteboardTypes();
    for (const QString &format : data.formats())
        if (!candidates.contains(format))
            candidates << format;
    for (const QString &candidate : std::as_const(candidates)) {
        if (!data.hasFormat(candidate) || !conformsToImage(candidate))
            continue;
        const QByteArray bytes = data.data(candidate);
        if (decodesAsImage(bytes))
            return bytes;
    }
    return std::nullopt;
}

QString plainOfSelection(const QTextCursor &cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

class NodeNoteTextView::InputScope
{
public:
    explicit InputScope(NodeNoteTextView *view)
        : m_view(view)
    {
        ++view->m_inputDepth;
    }
    ~InputScope()
    {
        if (!m_view)
            return;
        if (--m_view->m_inputDepth == 0)
            m_view->runChangeCycleIfNeeded();
    }

private:
    QPointer<NodeNoteTextView> m_view;
};

QStringList NodeNoteTextView::imagePasteboardTypes()
{
    return {QStringLiteral("image/png"),
            QStringLiteral("image/tiff"),
            QStringLiteral("image/jpeg"),
            QStringLiteral("image/gif"),
            QStringLiteral("image/heic"),
            QStringLiteral("image/webp")};
}

NodeNoteTextView::NodeNoteTextView(QWidget *parent)
    : QTextEdit(parent)
    , m_undo(new QUndoStack(this))
{
    setAccessibleName(::tr(QStringLiteral("Note text")));
    QTextDocument *doc = document();
    connect(doc, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed == 0 && added == 0)
            return;
        if (m_delegate && m_delegate->editorIsSynchronizing())
            return;
        m_changed = true;
        if (m_inputDepth == 0) {
            // A change from outside the user's input: its cycle runs once the change is done.
            QTimer::singleShot(0, this, [view = QPointer<NodeNoteTextView>(this)] {
                if (view)
                    view->runChangeCycleIfNeeded();
            });
        }
    });
    connect(doc, &QTextDocument::undoCommandAdded, this, [this] {
        if (m_delegate)
            m_delegate->documentUndoStepAdded();
    });
    auto selection = [this] {
        if (m_delegate)
            m_delegate->selectionDidChange();
    };
    connect(this, &QTextEdit::selectionChanged, this, selection);
    connect(this, &QTextEdit::cursorPositionChanged, this, selection);
}

NodeNoteTextView::~NodeNoteTextView()
{
    m_delegate = nullptr;
}

QClipboard *NodeNoteTextView::notePasteboard() const
{
    return QGuiApplication::clipboard();
}

void NodeNoteTextView::runChangeCycleIfNeeded()
{
    if (m_inputDepth > 0)
        return;
    if (!m_changed) {
        if (m_delegate)
            m_delegate->changeDidNotLand();
        return;
    }
    m_changed = false;
    if (m_delegate)
        m_delegate->textDidChange();
}

bool NodeNoteTextView::checkChange(int location, int length, const std::optional<QString> &text)
{
    return !m_delegate || m_delegate->shouldChangeText(location, length, text);
}

bool NodeNoteTextView::insertText(int location, int length, const QString &text)
{
    if (!checkChange(location, length, text))
        return false;
    InputScope scope(this);
    const QTextCharFormat typing = currentCharFormat();
    QTextCursor cursor(document());
    cursor.setPosition(location);
    cursor.setPosition(location + length, QTextCursor::KeepAnchor);
    cursor.insertText(text, typing);
    setTextCursor(cursor);
    return true;
}

bool NodeNoteTextView::insertMarkdown(int location, int length, const QString &markdown)
{
    const auto rendered = NodeNoteRichTextCodec::attributedString(markdown);
    canonicalMarkdownBeingInserted = markdown;
    const bool allowed = checkChange(location, length, NodeNoteRichTextCodec::plainText(*rendered));
    if (allowed) {
        InputScope scope(this);
        QTextCursor cursor(document());
        cursor.setPosition(location);
        cursor.setPosition(location + length, QTextCursor::KeepAnchor);
        cursor.insertFragment(QTextDocumentFragment(rendered.get()));
        setTextCursor(cursor);
    }
    canonicalMarkdownBeingInserted.reset();
    return allowed;
}

void NodeNoteTextView::copy()
{
    if (!textCursor().hasSelection()) {
        Bipe::tocar();
        return;
    }
    notePasteboard()->setMimeData(createMimeDataFromSelection());
}

void NodeNoteTextView::cut()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        Bipe::tocar();
        return;
    }
    copy();
    insertText(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), QString());
}

void NodeNoteTextView::paste()
{
    const QMimeData *data = notePasteboard()->mimeData();
    if (!data) {
        Bipe::tocar();
        return;
    }
    pasteFrom(*data);
}

void NodeNoteTextView::pasteFrom(const QMimeData &data)
{
    if (importImage(data))
        return;
    const QTextCursor cursor = textCursor();
    const int location = cursor.selectionStart();
    const int length = cursor.selectionEnd() - location;
    if (data.hasFormat(canonicalMarkdownPasteboardType)) {
        insertMarkdown(
            location, length, QString::fromUtf8(data.data(canonicalMarkdownPasteboardType)));
        return;
    }
    if (data.hasText()) {
        insertText(location, length, data.text());
        return;
    }
    Bipe::tocar();
}

bool NodeNoteTextView::importImage(const QMimeData &data)
{
    if (!m_delegate)
        return false;
    // Read at each picture: a delegate that goes away meanwhile takes no more.
    const auto callback = [this](const QByteArray &bytes, const QString &alt) {
        return m_delegate && m_delegate->pasteImage(bytes, alt);
    };
    bool seen = false;
    bool taken = false;
    bool anyFile = false;
    for (const QUrl &url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        anyFile = true;
        const QString path = url.toLocalFile();
        if (const std::optional<QByteArray> bytes = imageFileBytes(path)) {
            seen = true;
            taken = callback(*bytes, altTextForFile(path)) || taken;
        }
    }
    if (!seen) {
        if (const std::optional<QByteArray> bytes = imageData(data)) {
            seen = true;
            taken = callback(*bytes, pastedImageAltText);
        }
    }
    if (seen)
        return taken;
    if (anyFile || !data.urls().isEmpty() || !data.hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return callback(png, pastedImageAltText);
}

bool NodeNoteTextView::canImportImage(const QMimeData &data) const
{
    const QList<QUrl> urls = data.urls();
    if (std::any_of(urls.cbegin(), urls.cend(), isImageFile))
        return true;
    const QStringList formats = data.formats();
    return std::any_of(formats.cbegin(), formats.cend(), conformsToImage) || data.hasImage();
}

bool NodeNoteTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return (source
            && (canImportImage(*source) || source->hasFormat(canonicalMarkdownPasteboardType)
                || source->hasText()))
           || QTextEdit::canInsertFromMimeData(source);
}

QMimeData *NodeNoteTextView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    QTextDocument part;
    QTextCursor(&part).insertFragment(cursor.selection());
    auto *data = new QMimeData;
    data->setData(canonicalMarkdownPasteboardType, NodeNoteRichTextCodec::markdown(part).toUtf8());
    data->setText(plainOfSelection(cursor));
    return data;
}

void NodeNoteTextView::insertFromMimeData(const QMimeData *source)
{
    if (source)
        pasteFrom(*source);
}

void NodeNoteTextView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && canImportImage(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void NodeNoteTextView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData() && canImportImage(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void NodeNoteTextView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data) {
        event->ignore();
        return;
    }
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    QTextCursor caret(document());
    caret.setPosition(std::min(at.position(), document()->characterCount() - 1));
    if (canImportImage(*data)) {
        setTextCursor(caret);
        const bool taken = importImage(*data);
        event->setDropAction(Qt::CopyAction);
        event->setAccepted(taken);
        return;
    }
    // Text is always copied in: a move would delete the dragged text behind the change check.
    setTextCursor(caret);
    pasteFrom(*data);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool NodeNoteTextView::performKeyEquivalent(QKeyEvent *event)
{
    const Tecla key = Tecla::doEvento(*event);
    if (!key.mods.command || key.mods.control || key.mods.option)
        return false;
    const QString letter = key.letraMinuscula();
    if (letter.isEmpty())
        return false;
    std::optional<NodeNoteTextCommand> command;
    if (key.mods.shift) {
        if (letter == u"8" || letter == u"*")
            command = NodeNoteTextCommand::unorderedList;
        else if (letter == u"7" || letter == u"&")
            command = NodeNoteTextCommand::orderedList;
    } else if (letter == u"b") {
        command = NodeNoteTextCommand::bold;
    } else if (letter == u"i") {
        command = NodeNoteTextCommand::italic;
    }
    if (!command || !m_delegate)
        return false;
    m_delegate->applyFormattingCommand(*command);
    return true;
}

void NodeNoteTextView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        if (event == QKeySequence::Undo ? m_undo->canUndo() : m_undo->canRedo())
            event == QKeySequence::Undo ? m_undo->undo() : m_undo->redo();
        else
            Bipe::tocar();
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy || event == QKeySequence::Cut || event == QKeySequence::Paste) {
        if (event == QKeySequence::Copy)
            copy();
        else if (event == QKeySequence::Cut)
            cut();
        else
            paste();
        event->accept();
        return;
    }
    if (performKeyEquivalent(event)) {
        event->accept();
        return;
    }

    // The change the key makes, worked out as the base class will make it.
    QTextCursor cursor = textCursor();
    bool edits = true;
    std::optional<QString> replacement = QString();
    const QString text = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (event == QKeySequence::Backspace
        || (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))) {
        if (!cursor.hasSelection()) {
            if (cursor.atBlockStart()
                && (cursor.currentList() || cursor.blockFormat().indent() > 0))
                replacement.reset();
            else if (cursor.atStart())
                edits = false;
            else
                cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        }
    } else if (event == QKeySequence::Delete) {
        if (!cursor.hasSelection()) {
            if (cursor.atEnd())
                edits = false;
            else
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        }
    } else if (event == QKeySequence::DeleteStartOfWord) {
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    } else if (event == QKeySequence::DeleteEndOfWord) {
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    } else if (event == QKeySequence::DeleteEndOfLine) {
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    } else if (event == QKeySequence::DeleteCompleteLine) {
        cursor.select(QTextCursor::BlockUnderCursor);
    } else if (event == QKeySequence::InsertParagraphSeparator) {
        replacement = QStringLiteral("\n");
    } else if (event == QKeySequence::InsertLineSeparator) {
        replacement = QString(QChar::LineSeparator);
    } else if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t')) {
        if (control) {
            // A command key that is none of ours types nothing.
            event->ignore();
            return;
        }
        replacement = text;
    } else {
        edits = false;
    }
    if (edits) {
        const int location = cursor.selectionStart();
        if (!checkChange(location, cursor.selectionEnd() - location, replacement)) {
            event->accept();
            return;
        }
    }
    InputScope scope(this);
    QTextEdit::keyPressEvent(event);
}

void NodeNoteTextView::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() || event->replacementLength() != 0) {
        const QTextCursor cursor = textCursor();
        int location = cursor.selectionStart();
        int length = cursor.selectionEnd() - location;
        if (event->replacementLength() != 0) {
            location = cursor.position() + event->replacementStart();
            length = event->replacementLength();
        }
        if (!checkChange(location, length, event->commitString())) {
            event->accept();
            return;
        }
    }
    InputScope scope(this);
    QTextEdit::inputMethodEvent(event);
}

void NodeNoteTextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && m_delegate)
        m_delegate->didEndEditing();
}

void NodeNoteTextView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const qreal width = this->width();
    if (std::abs(width - m_lastWidth) > 0.5) {
        m_lastWidth = width;
        if (m_delegate)
            m_delegate->viewportWidthDidChange(width);
    }
}

void NodeNoteTextView::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    drawOrderedMarkers();
}

// Numbers of ordered lists that do not start at 1, which Qt 6.4 cannot number itself.
void NodeNoteTextView::drawOrderedMarkers()
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QRectF visible = QRectF(viewport()->rect()).translated(-offset);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (!list || list->format().style() != QTextListFormat::ListStyleUndefined
            || !NodeNoteRichTextCodec::isOrdered(list))
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        if (!rect.intersects(visible) || !block.layout() || block.layout()->lineCount() == 0)
            continue;
        const QTextLine line = block.layout()->lineAt(0);
        const QString marker = NodeNoteRichTextCodec::listPrefix(block).trimmed();
        const QFontMetricsF metrics(block.charFormat().font());
        const qreal right = rect.left() + line.x() - 4;
        const QRectF markerRect(right - metrics.horizontalAdvance(marker) - 1,
                                rect.top() + line.y(),
                                metrics.horizontalAdvance(marker) + 1,
                                line.height());
        painter.drawText(markerRect.translated(offset), Qt::AlignRight | Qt::AlignVCenter, marker);
    }
}

void NodeNoteTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    const bool selected = textCursor().hasSelection();
    menu.addAction(::tr(QStringLiteral("Undo")), this, [this] { m_undo->undo(); })
        ->setEnabled(m_undo->canUndo());
    menu.addAction(::tr(QStringLiteral("Redo")), this, [this] { m_undo->redo(); })
        ->setEnabled(m_undo->canRedo());
    menu.addSeparator();
    menu.addAction(::tr(QStringLiteral("Cut")), this, [this] { cut(); })->setEnabled(selected);
    menu.addAction(::tr(QStringLiteral("Copy")), this, [this] { copy(); })->setEnabled(selected);
    menu.addAction(::tr(QStringLiteral("Paste")), this, [this] { paste(); });
    menu.addSeparator();
    menu.addAction(::tr(QStringLiteral("Select All")), this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

QString NodeNoteTextView::accessibleValue() const
{
    return NodeNoteInlineImageLayout::accessibleText(*document());
}

void NodeNoteTextView::announce(const QString &message)
{
    QAccessibleValueChangeEvent change(this, message);
    QAccessible::updateAccessibility(&change);
}
