#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUuid>
#include <QWidget>

#include "mindmap/model/NodeNote.h"
#include "mindmap/views/notes/NodeNoteTextCommand.h"
#include "mindmap/views/notes/NodeNoteTextView.h"

class NoteAutosaveScheduler;
class NodeNoteTextEditorCoordinator;
class QTextDocument;
class QUndoCommand;

// What the host did to the note's attachments because of an editor change, to undo and redo
// together with the text.
struct NodeNoteStoreTransaction
{
    // Continuations of one change, run by the undo history long after it was made.
    std::function<void()> undo;
    std::function<void()> redo;
};

// The host's answer to a pasted image: the attachment to show, and the step that adds it to
// the note (none when it cannot).
struct NodeNoteImageInsertion
{
    NoteImageAttachment attachment;
    // One-shot: run once, when the editor lands the picture in the text.
    std::function<std::optional<NodeNoteStoreTransaction>()> commit;
};

// The note body in markdown, read and written by the editor.
struct NodeNoteTextBinding
{
    // A binding to the host's state of this update, replaced with the value at each update.
    std::function<QString()> get;
    std::function<void(const QString &)> set;
};

// The inputs of the note editor, built anew by the host on every update.
struct NodeNoteTextEditor
{
    using Coordinator = NodeNoteTextEditorCoordinator;

    NodeNoteTextBinding text;
    QList<NoteImageAttachment> imageAttachments;
    std::optional<NodeNoteTextCommandRequest> commandRequest;
    std::optional<QUuid> undoBoundaryID;
    // These close over the host's state of this update and come anew with each value: part of
    // the value the host renders, not wiring held from construction.
    std::function<std::optional<NodeNoteStoreTransaction>(const QStringList &, const QString &)>
        onYouTubeLinksDetected;
    std::function<std::optional<NodeNoteImageInsertion>(const QByteArray &, const QString &)>
        onImagePasted;
    std::function<std::optional<NodeNoteStoreTransaction>(const QList<QUuid> &, const QString &)>
        onImageAttachmentsRemoved;
    // Bound anew with each value too, to the host's state of the update.
    std::function<void()> onTeardown;
    std::function<void(bool)> onContentStateChange;
    std::function<void(const NodeNoteFormattingState &)> onFormattingStateChange;
    std::function<void(const QString &)> onValidationFailure;
};

// The styled text and selection before a change that is undone as one step.
struct RichTextSnapshot
{
    enum class TransactionDirection { undo, redo };

    QTextDocumentFragment attributedString;
    int selectionLocation = 0;
    int selectionLength = 0;
    QString actionName;
    std::optional<NodeNoteStoreTransaction> storeTransaction;
    std::optional<TransactionDirection> transactionDirection;
};

// The editing cycle of one note editor: checks each change against the body limit before it
// lands, restyles markdown-looking insertions and typed links after, reports deleted images and
// completed video links to the host, publishes the markdown, and keeps the undo history.
//
// Undo: every step of the history stands for whole steps of the document's own undo record,
// so typing, managed changes and formatting commands undo in one order. A managed change is one
// step over all the document steps it made, carrying the host's transaction.
class NodeNoteTextEditorCoordinator final : public QObject, public NodeNoteTextViewDelegate
{
public:
    enum class TextChangeValidation { accepted, rejected, rejectedForBodyLimit };

    static constexpr int bodyLimit = 100000;
    static constexpr int exactMeasureThreshold = bodyLimit - 256;
    static constexpr int publishDelayMilliseconds = 220;
    static inline const QString insertionFailedMessage
        = QStringLiteral("The image could not be inserted at the current position.");

    NodeNoteTextEditorCoordinator(const NodeNoteTextEditor &parent,
                                  std::unique_ptr<NoteAutosaveScheduler> publishScheduler);
    ~NodeNoteTextEditorCoordinator() override;

    NodeNoteTextEditor parent;
    QString representedMarkdown;
    qsizetype estimatedCanonicalCount = 0;
    qsizetype canonicalMarkupOverhead = 0;
    std::optional<QUuid> lastCommandID;
    std::optional<QUuid> lastUndoBoundaryID;
    bool isSynchronizing = false;
    bool shouldScanForYouTube = false;
    struct PendingRichInsertion
    {
        int location = 0;
        int length = 0;
        QString source;
    };
    std::optional<PendingRichInsertion> pendingRichInsertion;
    QList<QUuid> pendingRemovedImageIDs;
    std::shared_ptr<RichTextSnapshot> pendingManagedUndoSnapshot;
    bool isUndoRegistrationDisabled = false;
    std::optional<NodeNoteFormattingState> lastFormattingState;
    std::optional<qsizetype> pendingEstimatedCanonicalCount;
    QPointer<NodeNoteTextView> textView;

    // The text view's questions.
    bool shouldChangeText(int location, int length, const std::optional<QString> &text) override;
    void textDidChange() override;
    void selectionDidChange() override;
    void didEndEditing() override;
    void documentUndoStepAdded() override;
    void changeDidNotLand() override;
    void applyFormattingCommand(NodeNoteTextCommand command) override { apply(command); }
    bool pasteImage(const QByteArray &data, const QString &suggestedAltText) override
    {
        return handlePastedImage(data, suggestedAltText);
    }
    void viewportWidthDidChange(qreal) override { resizeInlineImages(availableImageWidth()); }

    TextChangeValidation validateChange(int location,
                                        int length,
                                        const QString &replacement,
                                        const std::optional<QString> &canonicalMarkdown);
    void reportBodyLimitRejection();
    bool changeCompletesYouTubeReference(int location, int length, const QString &replacement);
    static bool shouldInterpretAsRichText(const QString &text);
    void normalizePendingRichInsertion();
    void normalizeTypedMarkdownLinks();
    void scheduleMarkdownPublish();
    void publishCurrentMarkdown();
    void flushPendingChanges();
    QTextCharFormat typingAttributes(int location) const;
    void setTypingAttributes(int location);

    // Undo history.
    void beginManagedUndo();
    void finishManagedUndo(const QString &actionName,
                           const std::optional<NodeNoteStoreTransaction> &storeTransaction);
    void restorePendingManagedSnapshot();
    void registerFormattingUndo(const std::shared_ptr<RichTextSnapshot> &snapshot, int steps);
    // Undoes (or redoes) a step of the history: its transaction first, then its text.
    void restoreRichTextSnapshot(const RichTextSnapshot &snapshot,
                                 int documentSteps,
                                 bool undoing,
                                 int selectionLocation,
                                 int selectionLength);
    static NodeNoteStoreTransaction
    combinedTransaction(const QList<NodeNoteStoreTransaction> &transactions);
    std::shared_ptr<RichTextSnapshot> takeSnapshot(const QString &actionName) const;
    void clearUndoHistory();

    // Formatting.
    void apply(NodeNoteTextCommand command);
    void toggleFontTrait(NodeNoteTextCommand trait);
    void toggleList(bool ordered);
    NodeNoteFormatSelectionState fontTraitState(NodeNoteTextCommand trait) const;
    NodeNoteFormatSelectionState listState(bool ordered) const;
    void publishFormattingState();

    // Inline images.
    qreal availableImageWidth() const;
    void resizeInlineImages(qreal maximumWidth);
    void replaceContents(const QString &markdown, const QList<NoteImageAttachment> &images);
    void reconcileInlineImages(const QList<NoteImageAttachment> &images);
    bool handlePastedImage(const QByteArray &data, const QString &suggestedAltText);

    bool isSemanticallyEmpty() const;
    // The counts of a content just loaded from `markdown`.
    void loadedFrom(const QString &markdown);
    void recountPlainText();
    QTextDocument *document() const;

private:
    bool editorIsSynchronizing() const override { return isSynchronizing; }
    void startCountingSteps();
    int stopCountingSteps();
    void undoDocumentSteps(int steps);
    void dropStaleRedo();
    // Takes back the document's counted steps, leaves no stale redo, and puts the selection and
    // the typing attributes back where the snapshot had them.
    void rewindTo(const RichTextSnapshot &snapshot, int steps);
    // The snapshot as one step of the note's own undo, over the document's counted steps.
    void pushSnapshotStep(const std::shared_ptr<RichTextSnapshot> &snapshot, int steps);
    void setSelectionClamped(int location, int length);
    void postValueChanged();
    void reportContentState();
    void breakTypingCoalescing();

    std::unique_ptr<NoteAutosaveScheduler> m_publishScheduler;
    int m_countedSteps = 0;
    qsizetype m_plainCharacterCount = 0;
    qsizetype m_pendingPlainDelta = 0;
};

// The editor as a widget: the scroll view around the note text view. Made when the host shows
// it, updated with the host's inputs, taken down when destroyed.
class NodeNoteTextEditorView final : public QWidget
{
    Q_OBJECT

public:
    explicit NodeNoteTextEditorView(const NodeNoteTextEditor &editor,
                                    QWidget *parent = nullptr,
                                    std::unique_ptr<NoteAutosaveScheduler> publishScheduler = {});
    ~NodeNoteTextEditorView() override;

    void updateEditor(const NodeNoteTextEditor &editor);
    // Publishes at once, tells the host and unties the text view.
    void dismantle();

    NodeNoteTextView *textView() const { return m_textView; }
    NodeNoteTextEditorCoordinator *coordinator() const { return m_coordinator.get(); }

private:
    NodeNoteTextView *m_textView = nullptr;
    std::unique_ptr<NodeNoteTextEditorCoordinator> m_coordinator;
    bool m_dismantled = false;
};
