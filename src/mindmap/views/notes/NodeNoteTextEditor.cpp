#include "mindmap/views/notes/NodeNoteTextEditor.h"

#include <algorithm>

#include <QAccessible>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "mindmap/model/NoteText.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"

namespace {

constexpr int editorInset = 10;
constexpr int youtubeTokenLimit = 2048;

bool isWhitespaceOrLineBreak(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool containsWhitespaceOrLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isWhitespaceOrLineBreak);
}

// The styled text with `range` replaced the way the change will replace it.
std::unique_ptr<QTextDocument> previewOf(const QTextDocument &document,
                                         int location,
                                         int length,
                                         const QString &replacement,
                                         const std::optional<QString> &canonicalMarkdown,
                                         const QTextCharFormat &typing)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setUndoRedoEnabled(false);
    if (location < 0 || length < 0 || location + length > copy->characterCount() - 1)
        return nullptr;
    QTextCursor cursor(copy.get());
    cursor.setPosition(location);
    cursor.setPosition(location + length, QTextCursor::KeepAnchor);
    if (canonicalMarkdown) {
        cursor.insertFragment(QTextDocumentFragment(
            NodeNoteRichTextCodec::attributedString(*canonicalMarkdown).get()));
    } else if (replacement.size() >= 2
               && NodeNoteTextEditorCoordinator::shouldInterpretAsRichText(replacement)) {
        cursor.insertFragment(
            QTextDocumentFragment(NodeNoteRichTextCodec::attributedString(replacement).get()));
    } else {
        cursor.insertText(replacement, typing);
    }
    return copy;
}

} // namespace

NodeNoteTextEditorCoordinator::NodeNoteTextEditorCoordinator(
    const NodeNoteTextEditor &parent, std::unique_ptr<NoteAutosaveScheduler> publishScheduler)
    : parent(parent)
    , m_publishScheduler(publishScheduler ? std::move(publishScheduler)
                                          : std::make_unique<TimerNoteAutosaveScheduler>())
{}

NodeNoteTextEditorCoordinator::~NodeNoteTextEditorCoordinator()
{
    if (textView)
        textView->setDelegate(nullptr);
}

QTextDocument *NodeNoteTextEditorCoordinator::document() const
{
    return textView ? textView->document() : nullptr;
}

bool NodeNoteTextEditorCoordinator::isSemanticallyEmpty() const
{
    return !document() || NodeNoteInlineImageLayout::isSemanticallyEmpty(*document());
}

// The change check.
bool NodeNoteTextEditorCoordinator::shouldChangeText(int location,
                                                     int length,
                                                     const std::optional<QString> &text)
{
    if (!text || !textView)
        return true;
    QTextDocument &doc = *document();
    const int textLength = doc.characterCount() - 1;
    QList<QUuid> removed;
    if (length >= 1 && location >= 0 && location + length <= textLength)
        removed = NodeNoteInlineImageLayout::inlineImageIDs(doc, location, length);
    const std::optional<QString> canonical = textView->canonicalMarkdownBeingInserted;

    const TextChangeValidation validation = validateChange(location, length, *text, canonical);
    if (validation != TextChangeValidation::accepted) {
        shouldScanForYouTube = false;
        pendingRichInsertion.reset();
        pendingRemovedImageIDs.clear();
        pendingEstimatedCanonicalCount.reset();
        if (validation == TextChangeValidation::rejectedForBodyLimit)
            reportBodyLimitRejection();
        else
            Bipe::tocar();
        return false;
    }

    pendingRichInsertion.reset();
    if (text->size() < 2) {
        shouldScanForYouTube = *text == u")" || containsWhitespaceOrLineBreak(*text)
                               || changeCompletesYouTubeReference(location, length, *text);
    } else {
        shouldScanForYouTube = true;
        if (!canonical && shouldInterpretAsRichText(*text))
            pendingRichInsertion = PendingRichInsertion{location, length, *text};
    }
    pendingRemovedImageIDs = removed;
    m_plainCharacterCount = std::max<qsizetype>(0, m_plainCharacterCount + m_pendingPlainDelta);

    if (!removed.isEmpty() || canonical || pendingRichInsertion) {
        beginManagedUndo();
    } else if (shouldScanForYouTube) {
        const auto preview
            = previewOf(doc, location, length, *text, canonical, textView->currentCharFormat());
        if (preview) {
            NodeNoteRichTextCodec::applyDetectedWebLinks(*preview);
            if (!NodeNoteRichTextCodec::youtubeDetections(*preview).isEmpty())
                beginManagedUndo();
        }
    }
    return true;
}

NodeNoteTextEditorCoordinator::TextChangeValidation
NodeNoteTextEditorCoordinator::validateChange(int location,
                                              int length,
                                              const QString &replacement,
                                              const std::optional<QString> &canonicalMarkdown)
{
    QTextDocument &doc = *document();
    const int textLength = doc.characterCount() - 1;
    if (location < 0 || length < 0 || location + length > textLength)
        return TextChangeValidation::rejected;
    QTextCursor range(&doc);
    range.setPosition(location);
    range.setPosition(location + length, QTextCursor::KeepAnchor);
    const qsizetype removed = length == 0 ? 0 : NoteText::characterCount(range.selectedText());
    qsizetype inserted = NoteText::characterCount(replacement);
    qsizetype extra = 0;
    if (canonicalMarkdown) {
        inserted = NoteText::characterCount(NodeNoteRichTextCodec::plainText(
            *NodeNoteRichTextCodec::attributedString(*canonicalMarkdown)));
        extra = std::max<qsizetype>(0, NoteText::characterCount(*canonicalMarkdown) - inserted);
    }
    // The remembered count of the plain text stands for a full count of it: exact at each
    // load, publish and restore, moved by each change in between.
    m_pendingPlainDelta = inserted - removed;
    const qsizetype estimate
        = m_plainCharacterCount + inserted - removed + canonicalMarkupOverhead + extra;
    pendingEstimatedCanonicalCount = std::max<qsizetype>(0, estimate);
    if (estimate <= exactMeasureThreshold)
        return TextChangeValidation::accepted;

    const auto preview = previewOf(
        doc, location, length, replacement, canonicalMarkdown, textView->currentCharFormat());
    if (!preview) {
        pendingEstimatedCanonicalCount.reset();
        return TextChangeValidation::rejected;
    }
    const qsizetype exact = NoteText::characterCount(NodeNoteRichTextCodec::markdown(*preview));
    pendingEstimatedCanonicalCount = exact;
    return exact <= bodyLimit ? TextChangeValidation::accepted
                              : TextChangeValidation::rejectedForBodyLimit;
}

void NodeNoteTextEditorCoordinator::reportBodyLimitRejection()
{
    const QString message = QStringLiteral("Note text exceeds ") + QString::number(bodyLimit)
                            + QStringLiteral(" characters.");
    if (parent.onValidationFailure)
        parent.onValidationFailure(message);
    if (textView)
        textView->announce(message);
    Bipe::tocar();
}

bool NodeNoteTextEditorCoordinator::changeCompletesYouTubeReference(int location,
                                                                    int length,
                                                                    const QString &replacement)
{
    if (replacement.size() != 1 || isWhitespaceOrLineBreak(replacement.at(0)))
        return false;
    QTextDocument &doc = *document();
    if (location < 0 || length < 0 || location + length > doc.characterCount() - 1)
        return false;
    // A token never crosses a line end, so a change within one line needs only that line.
    const QTextBlock block = doc.findBlock(location);
    QString text;
    int offset = 0;
    if (location + length <= block.position() + block.length() - 1) {
        text = block.text();
        offset = block.position();
    } else {
        text = NodeNoteRichTextCodec::plainText(doc);
    }
    text.replace(location - offset, length, replacement);
    const int caret = std::min<int>(location - offset + int(replacement.size()), int(text.size()));
    int start = caret;
    while (start > 0 && caret - start < youtubeTokenLimit
           && (!isWhitespaceOrLineBreak(text.at(start - 1)) || text.at(start - 1).isSurrogate()))
        --start;
    int end = caret;
    while (end < text.size() && end - start < youtubeTokenLimit
           && (!isWhitespaceOrLineBreak(text.at(end)) || text.at(end).isSurrogate()))
        ++end;
    const QString token = text.mid(start, end - start);
    if (!token.contains(QStringLiteral("youtu"), Qt::CaseInsensitive))
        return false;
    return !NodeNoteRichTextCodec::youtubeDetections(
                *NodeNoteRichTextCodec::attributedString(token))
                .isEmpty();
}

bool NodeNoteTextEditorCoordinator::shouldInterpretAsRichText(const QString &text)
{
    if (text.contains(QStringLiteral("http://")) || text.contains(QStringLiteral("https://"))
        || text.contains(QStringLiteral("**")) || text.contains(QStringLiteral("](")))
        return true;
    static const QRegularExpression listStart(QStringLiteral("(?:^|\\n)\\s*(?:[-*+] |\\d+\\. )"));
    static const QRegularExpression underscored(QStringLiteral("_[^_\\n]+_"));
    return listStart.match(text).hasMatch() || underscored.match(text).hasMatch();
}

// The after-change cycle.
void NodeNoteTextEditorCoordinator::textDidChange()
{
    if (isSynchronizing || !textView)
        return;
    QTextDocument &doc = *document();
    isSynchronizing = true;
    const bool scan = shouldScanForYouTube;
    shouldScanForYouTube = false;

    normalizePendingRichInsertion();
    QList<YouTubeDetection> detections;
    if (scan) {
        normalizeTypedMarkdownLinks();
        NodeNoteRichTextCodec::applyDetectedWebLinks(doc);
        detections = NodeNoteRichTextCodec::youtubeDetections(doc);
    }

    QList<QUuid> removed;
    if (!pendingRemovedImageIDs.isEmpty()) {
        QList<QUuid> left;
        for (const NodeNoteInlineImageLayout::Entry &entry :
             NodeNoteInlineImageLayout::attachments(doc))
            left << entry.attachment->noteImageID;
        for (const QUuid &id : std::as_const(pendingRemovedImageIDs))
            if (!left.contains(id))
                removed << id;
    }
    pendingRemovedImageIDs.clear();

    QList<NodeNoteStoreTransaction> transactions;
    if (!removed.isEmpty()) {
        const QString markdown = NodeNoteRichTextCodec::markdown(doc);
        isSynchronizing = false;
        const std::optional<NodeNoteStoreTransaction> answer
            = parent.onImageAttachmentsRemoved ? parent.onImageAttachmentsRemoved(removed, markdown)
                                               : std::nullopt;
        isSynchronizing = true;
        if (!answer) {
            restorePendingManagedSnapshot();
            pendingEstimatedCanonicalCount.reset();
            isSynchronizing = false;
            publishFormattingState();
            return;
        }
        transactions << *answer;
    }

    if (!detections.isEmpty()) {
        const QTextCursor selection = textView->textCursor();
        const QString markdown = NodeNoteRichTextCodec::markdown(doc);
        QStringList references;
        for (const YouTubeDetection &detection : std::as_const(detections))
            references << detection.reference;
        isSynchronizing = false;
        const std::optional<NodeNoteStoreTransaction> answer
            = parent.onYouTubeLinksDetected ? parent.onYouTubeLinksDetected(references, markdown)
                                            : std::nullopt;
        isSynchronizing = true;
        if (answer) {
            setSelectionClamped(selection.selectionStart(),
                                selection.selectionEnd() - selection.selectionStart());
            setTypingAttributes(textView->textCursor().selectionStart());
            transactions << *answer;
        }
    }

    estimatedCanonicalCount = pendingEstimatedCanonicalCount
                                  ? *pendingEstimatedCanonicalCount
                                  : m_plainCharacterCount + canonicalMarkupOverhead;
    pendingEstimatedCanonicalCount.reset();
    postValueChanged();
    reportContentState();
    scheduleMarkdownPublish();
    isSynchronizing = false;

    if (!transactions.isEmpty()) {
        QString name;
        if (removed.size() == 1)
            name = QStringLiteral("Remove Note Image");
        else if (removed.size() > 1)
            name = QStringLiteral("Remove Note Images");
        else if (detections.size() == 1)
            name = QStringLiteral("Embed YouTube Video");
        else
            name = QStringLiteral("Embed YouTube Videos");
        finishManagedUndo(name, combinedTransaction(transactions));
    } else {
        finishManagedUndo(QStringLiteral("Edit Note"), std::nullopt);
    }
    publishFormattingState();
}

void NodeNoteTextEditorCoordinator::changeDidNotLand()
{
    shouldScanForYouTube = false;
    pendingRichInsertion.reset();
    pendingRemovedImageIDs.clear();
    pendingEstimatedCanonicalCount.reset();
    if (pendingManagedUndoSnapshot && m_countedSteps == 0) {
        pendingManagedUndoSnapshot.reset();
        stopCountingSteps();
        isUndoRegistrationDisabled = false;
    }
    recountPlainText();
}

void NodeNoteTextEditorCoordinator::recountPlainText()
{
    m_plainCharacterCount
        = document() ? NoteText::characterCount(NodeNoteRichTextCodec::plainText(*document())) : 0;
}

void NodeNoteTextEditorCoordinator::loadedFrom(const QString &markdown)
{
    recountPlainText();
    representedMarkdown = markdown;
    estimatedCanonicalCount = NoteText::characterCount(markdown);
    canonicalMarkupOverhead
        = std::max<qsizetype>(0, estimatedCanonicalCount - m_plainCharacterCount);
}

void NodeNoteTextEditorCoordinator::selectionDidChange()
{
    if (!isSynchronizing)
        publishFormattingState();
}

void NodeNoteTextEditorCoordinator::didEndEditing()
{
    flushPendingChanges();
}

void NodeNoteTextEditorCoordinator::normalizePendingRichInsertion()
{
    const std::optional<PendingRichInsertion> pending = pendingRichInsertion;
    pendingRichInsertion.reset();
    if (!pending || !textView)
        return;
    QTextDocument &doc = *document();
    const int storageLength = doc.characterCount() - 1;
    const int length = std::min<int>(int(pending->source.size()),
                                     std::max(0, storageLength - pending->location));
    if (length <= 0)
        return;
    const int start = std::min(pending->location, storageLength);
    const auto rendered = NodeNoteRichTextCodec::attributedString(pending->source);
    QTextCursor cursor(&doc);
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.insertFragment(QTextDocumentFragment(rendered.get()));
    QTextCursor caret(&doc);
    caret.setPosition(std::min(start + int(NodeNoteRichTextCodec::plainText(*rendered).size()),
                               doc.characterCount() - 1));
    textView->setTextCursor(caret);
}

void NodeNoteTextEditorCoordinator::normalizeTypedMarkdownLinks()
{
    if (!textView || document()->isEmpty())
        return;
    static const QRegularExpression typedLink(
        QStringLiteral("\\[[^\\]\\n]+\\]\\(https?://[^\\s\\)]+\\)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (!typedLink.isValid())
        return;
    QTextDocument &doc = *document();
    const QString text = NodeNoteRichTextCodec::plainText(doc);
    QList<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator it = typedLink.globalMatch(text);
    while (it.hasNext())
        matches << it.next();
    if (matches.isEmpty())
        return;
    const QTextCursor selection = textView->textCursor();
    int caret = selection.selectionStart();
    const int selectionLength = selection.selectionEnd() - selection.selectionStart();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        const int start = int(m->capturedStart());
        const int end = int(m->capturedEnd());
        const auto rendered = NodeNoteRichTextCodec::attributedString(m->captured());
        const int renderedLength = int(NodeNoteRichTextCodec::plainText(*rendered).size());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertFragment(QTextDocumentFragment(rendered.get()));
        if (start < caret)
            caret = std::max(start, caret + renderedLength - (end - start));
    }
    cursor.endEditBlock();
    setSelectionClamped(caret, selectionLength);
}

void NodeNoteTextEditorCoordinator::scheduleMarkdownPublish()
{
    QPointer<NodeNoteTextEditorCoordinator> self(this);
    QPointer<NodeNoteTextView> view(textView);
    m_publishScheduler->schedule(std::chrono::milliseconds(publishDelayMilliseconds), [self, view] {
        if (self && view)
            self->publishCurrentMarkdown();
    });
}

void NodeNoteTextEditorCoordinator::publishCurrentMarkdown()
{
    if (!textView)
        return;
    const QString markdown = NodeNoteRichTextCodec::markdown(*document());
    const qsizetype length = NoteText::characterCount(markdown);
    if (length > bodyLimit) {
        reportBodyLimitRejection();
        return;
    }
    recountPlainText();
    representedMarkdown = markdown;
    estimatedCanonicalCount = length;
    canonicalMarkupOverhead = std::max<qsizetype>(0, length - m_plainCharacterCount);
    if (parent.text.get && parent.text.set && parent.text.get() != markdown)
        parent.text.set(markdown);
}

void NodeNoteTextEditorCoordinator::flushPendingChanges()
{
    m_publishScheduler->cancel();
    if (textView)
        publishCurrentMarkdown();
}

QTextCharFormat NodeNoteTextEditorCoordinator::typingAttributes(int location) const
{
    QTextDocument *doc = document();
    if (!doc || doc->isEmpty())
        return NodeNoteRichTextCodec::baseAttributes();
    const int last = doc->characterCount() - 2;
    const int index = std::clamp(location - 1, 0, std::max(0, last));
    QTextCursor cursor(doc);
    cursor.setPosition(index + 1);
    return NodeNoteRichTextCodec::withoutLinkAndImage(cursor.charFormat());
}

void NodeNoteTextEditorCoordinator::setTypingAttributes(int location)
{
    if (!textView)
        return;
    QTextCursor cursor = textView->textCursor();
    if (cursor.hasSelection())
        return;
    cursor.setCharFormat(typingAttributes(location));
    textView->setTextCursor(cursor);
}

void NodeNoteTextEditorCoordinator::setSelectionClamped(int location, int length)
{
    if (!textView)
        return;
    const int textLength = document()->characterCount() - 1;
    const int start = std::clamp(location, 0, textLength);
    const int end = start + std::clamp(length, 0, textLength - start);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    textView->setTextCursor(cursor);
}

void NodeNoteTextEditorCoordinator::postValueChanged()
{
    // Describing the images costs a pass over the whole text; only assistive technologies read it.
    if (!textView || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(textView, textView->accessibleValue());
    QAccessible::updateAccessibility(&event);
}

void NodeNoteTextEditorCoordinator::reportContentState()
{
    if (parent.onContentStateChange)
        parent.onContentStateChange(isSemanticallyEmpty());
}

// The view.

NodeNoteTextEditorView::NodeNoteTextEditorView(const NodeNoteTextEditor &editor,
                                               QWidget *parent,
                                               std::unique_ptr<NoteAutosaveScheduler> scheduler)
    : QWidget(parent)
    , m_coordinator(std::make_unique<NodeNoteTextEditorCoordinator>(editor, std::move(scheduler)))
{
    setObjectName(QStringLiteral("nodeNoteTextEditorScrollView"));
    m_textView = new NodeNoteTextView(this);
    NodeNoteTextView *view = m_textView;
    view->setAcceptRichText(true);
    view->setUndoRedoEnabled(true);
    view->setReadOnly(false);
    view->setTextInteractionFlags(Qt::TextEditorInteraction | Qt::LinksAccessibleByMouse);
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    view->setPalette(palette);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->document()->setDocumentMargin(editorInset);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    NodeNoteTextEditorCoordinator *coordinator = m_coordinator.get();
    coordinator->textView = view;
    view->setDelegate(coordinator);

    // The content: the markdown, then the images after it.
    coordinator->isSynchronizing = true;
    QTextDocument *doc = view->document();
    doc->setUndoRedoEnabled(false);
    const QString markdown = editor.text.get ? editor.text.get() : QString();
    NodeNoteRichTextCodec::fill(*doc, markdown);
    NodeNoteInlineImageLayout::appendImages(
        *doc, editor.imageAttachments, NodeNoteInlineImageLayout::maximumWidth);
    doc->setUndoRedoEnabled(true);
    QTextCursor start(doc);
    start.setCharFormat(NodeNoteRichTextCodec::baseAttributes());
    view->setTextCursor(start);
    coordinator->isSynchronizing = false;

    view->setObjectName(QStringLiteral("nodeNoteTextEditor"));
    view->setAccessibleName(::tr(QStringLiteral("Note text")));
    view->setAccessibleDescription(::tr(QStringLiteral("Rich text note editor")));
    QAccessibleValueChangeEvent changed(view, view->accessibleValue());
    QAccessible::updateAccessibility(&changed);

    QPointer<NodeNoteTextEditorCoordinator> weak(coordinator);

    coordinator->loadedFrom(markdown);
    coordinator->lastUndoBoundaryID = editor.undoBoundaryID;

    QPointer<NodeNoteTextView> weakView(view);
    QTimer::singleShot(0, coordinator, [weak, weakView] {
        if (!weak || !weakView)
            return;
        weak->resizeInlineImages(weak->availableImageWidth());
        weak->publishFormattingState();
        if (weak->parent.onContentStateChange)
            weak->parent.onContentStateChange(weak->isSemanticallyEmpty());
    });
}

NodeNoteTextEditorView::~NodeNoteTextEditorView()
{
    dismantle();
}

void NodeNoteTextEditorView::updateEditor(const NodeNoteTextEditor &editor)
{
    NodeNoteTextEditorCoordinator *coordinator = m_coordinator.get();
    coordinator->parent = editor;
    if (!m_textView || m_dismantled)
        return;
    coordinator->textView = m_textView;
    if (editor.undoBoundaryID != coordinator->lastUndoBoundaryID) {
        coordinator->lastUndoBoundaryID = editor.undoBoundaryID;
        coordinator->clearUndoHistory();
    }
    const QString bound = editor.text.get ? editor.text.get() : QString();
    if (bound != coordinator->representedMarkdown && !coordinator->isSynchronizing)
        coordinator->replaceContents(bound, editor.imageAttachments);
    else if (!coordinator->isSynchronizing)
        coordinator->reconcileInlineImages(editor.imageAttachments);
    coordinator->resizeInlineImages(coordinator->availableImageWidth());
    if (editor.commandRequest && editor.commandRequest->id != coordinator->lastCommandID) {
        coordinator->lastCommandID = editor.commandRequest->id;
        coordinator->apply(editor.commandRequest->command);
    }
}

void NodeNoteTextEditorView::dismantle()
{
    if (m_dismantled)
        return;
    m_dismantled = true;
    m_coordinator->flushPendingChanges();
    if (m_coordinator->parent.onTeardown)
        m_coordinator->parent.onTeardown();
    if (m_textView) {
        m_textView->setDelegate(nullptr);
    }
}
