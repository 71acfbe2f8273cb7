#include <QHash>
#include <QScrollBar>
#include <QTextDocument>
#include <QUndoStack>

#include "base/core/Bipe.h"
#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"
#include "mindmap/views/notes/NodeNoteTextEditor.h"

namespace {

constexpr qreal imageTextInset = 10;

void showResized(QTextDocument &document, const NodeNoteInlineImageLayout::Entry &entry)
{
    document.addResource(QTextDocument::ImageResource,
                         QUrl(entry.attachment->resourceName()),
                         entry.attachment->displayImage);
    document.markContentsDirty(entry.location, entry.length);
}

} // namespace

qreal NodeNoteTextEditorCoordinator::availableImageWidth() const
{
    if (!textView)
        return NodeNoteInlineImageLayout::minimumWidth;
    const qreal container = textView->viewport()->width();
    return NodeNoteInlineImageLayout::clampedWidth(container - 2 * imageTextInset - 4);
}

void NodeNoteTextEditorCoordinator::resizeInlineImages(qreal maximumWidth)
{
    if (!textView)
        return;
    QTextDocument &doc = *document();
    const QList<NodeNoteInlineImageLayout::Entry> entries
        = NodeNoteInlineImageLayout::attachments(doc);
    if (entries.isEmpty())
        return;
    const qreal w = NodeNoteInlineImageLayout::clampedWidth(maximumWidth);
    QList<NodeNoteInlineImageLayout::Entry> resized;
    for (const NodeNoteInlineImageLayout::Entry &entry : entries) {
        if (entry.attachment->resize(w)
            || std::any_of(resized.cbegin(), resized.cend(), [&](const auto &r) {
                   return r.attachment == entry.attachment;
               }))
            resized << entry;
    }
    if (resized.isEmpty())
        return;
    isSynchronizing = true;
    for (const NodeNoteInlineImageLayout::Entry &entry : std::as_const(resized))
        showResized(doc, entry);
    textView->viewport()->update();
    isSynchronizing = false;
}

void NodeNoteTextEditorCoordinator::replaceContents(const QString &markdown,
                                                    const QList<NoteImageAttachment> &images)
{
    if (!textView)
        return;
    isSynchronizing = true;
    const QTextCursor selection = textView->textCursor();
    QTextDocument &doc = *document();
    doc.setUndoRedoEnabled(false);
    NodeNoteRichTextCodec::fill(doc, markdown);
    NodeNoteInlineImageLayout::appendImages(doc, images, availableImageWidth());
    doc.setUndoRedoEnabled(true);
    setSelectionClamped(selection.selectionStart(),
                        selection.selectionEnd() - selection.selectionStart());
    setTypingAttributes(selection.selectionStart());
    textView->noteUndoManager()->clear();
    postValueChanged();
    loadedFrom(markdown);
    reportContentState();
    publishFormattingState();
    isSynchronizing = false;
}

void NodeNoteTextEditorCoordinator::reconcileInlineImages(const QList<NoteImageAttachment> &images)
{
    if (!textView)
        return;
    QTextDocument &doc = *document();
    QHash<QUuid, NoteImageAttachment> index;
    for (const NoteImageAttachment &image : images)
        index.insert(image.id, image);
    const QList<NodeNoteInlineImageLayout::Entry> entries
        = NodeNoteInlineImageLayout::attachments(doc);
    QSet<QUuid> present;
    for (const NodeNoteInlineImageLayout::Entry &entry : entries)
        present.insert(entry.attachment->noteImageID);
    const qreal w = availableImageWidth();
    isSynchronizing = true;

    bool changed = false;
    for (const NodeNoteInlineImageLayout::Entry &entry : entries) {
        const auto found = index.constFind(entry.attachment->noteImageID);
        if (found == index.constEnd())
            continue;
        const bool refreshed = entry.attachment->refresh(*found);
        if (entry.attachment->resize(w, refreshed) || refreshed) {
            showResized(doc, entry);
            changed = true;
        }
    }

    // Deleting and appending change the text itself, outside any step of the history; the
    // history cannot reach across them, so it starts again.
    bool structural = false;
    QList<NoteImageAttachment> appended;
    for (const NoteImageAttachment &image : images)
        if (!present.contains(image.id))
            appended << image;
    QList<NodeNoteInlineImageLayout::Entry> deleted;
    for (const NodeNoteInlineImageLayout::Entry &entry : entries)
        if (!index.contains(entry.attachment->noteImageID))
            deleted << entry;
    const bool resetToMarkdown = images.isEmpty() && !deleted.isEmpty();
    if (!deleted.isEmpty() || !appended.isEmpty()) {
        structural = true;
        doc.setUndoRedoEnabled(false);
        QTextCursor cursor(&doc);
        for (auto it = deleted.crbegin(); it != deleted.crend(); ++it) {
            cursor.setPosition(it->location);
            cursor.setPosition(it->location + it->length, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        NodeNoteInlineImageLayout::appendImages(doc, appended, w);
        if (resetToMarkdown && NodeNoteRichTextCodec::markdown(doc).isEmpty()
            && !NodeNoteRichTextCodec::plainText(doc).isEmpty())
            NodeNoteRichTextCodec::fill(doc, parent.text.get ? parent.text.get() : QString());
        doc.setUndoRedoEnabled(true);
        textView->noteUndoManager()->clear();
    }

    if (changed || structural) {
        const QTextCursor selection = textView->textCursor();
        setSelectionClamped(selection.selectionStart(),
                            selection.selectionEnd() - selection.selectionStart());
        setTypingAttributes(textView->textCursor().selectionStart());
        postValueChanged();
        recountPlainText();
        reportContentState();
        publishFormattingState();
    }
    isSynchronizing = false;
}

bool NodeNoteTextEditorCoordinator::handlePastedImage(const QByteArray &data,
                                                      const QString &suggestedAltText)
{
    flushPendingChanges();
    if (!textView)
        return false;
    const std::shared_ptr<RichTextSnapshot> snapshot = takeSnapshot(QStringLiteral("Embed Image"));
    const std::optional<NodeNoteImageInsertion> insertion
        = parent.onImagePasted ? parent.onImagePasted(data, suggestedAltText) : std::nullopt;
    if (!insertion)
        return false;

    isSynchronizing = true;
    startCountingSteps();
    const bool inserted = NodeNoteInlineImageLayout::insert(insertion->attachment,
                                                            snapshot->selectionLocation,
                                                            snapshot->selectionLength,
                                                            *textView,
                                                            availableImageWidth());
    isSynchronizing = false;
    if (!inserted) {
        undoDocumentSteps(stopCountingSteps());
        if (parent.onValidationFailure)
            parent.onValidationFailure(insertionFailedMessage);
        Bipe::tocar();
        return false;
    }

    const std::optional<NodeNoteStoreTransaction> transaction
        = insertion->commit ? insertion->commit() : std::nullopt;
    if (transaction) {
        pendingManagedUndoSnapshot = snapshot;
        finishManagedUndo(QStringLiteral("Embed Image"), transaction);
        recountPlainText();
        postValueChanged();
        reportContentState();
        scheduleMarkdownPublish();
        publishFormattingState();
        return true;
    }
    const int steps = stopCountingSteps();
    isSynchronizing = true;
    rewindTo(*snapshot, steps);
    postValueChanged();
    reportContentState();
    isSynchronizing = false;
    publishFormattingState();
    return false;
}
