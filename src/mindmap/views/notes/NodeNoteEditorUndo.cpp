#include <QTextDocument>
#include <QUndoCommand>
#include <QUndoStack>

#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"
#include "mindmap/views/notes/NodeNoteTextEditor.h"

namespace {

// One step of the document's own record: typing, grouped as Qt groups it.
class DocumentStepCommand final : public QUndoCommand
{
public:
    explicit DocumentStepCommand(NodeNoteTextEditorCoordinator *coordinator)
        : m_coordinator(coordinator)
    {
        setText(QStringLiteral("Typing"));
    }

    void undo() override { run(true); }
    void redo() override
    {
        if (m_first) {
            m_first = false;
            return;
        }
        run(false);
    }

private:
    void run(bool undoing)
    {
        if (!m_coordinator || !m_coordinator->document())
            return;
        QTextDocument *doc = m_coordinator->document();
        const bool was = m_coordinator->isSynchronizing;
        m_coordinator->isSynchronizing = true;
        undoing ? doc->undo() : doc->redo();
        doc->setModified(false);
        m_coordinator->isSynchronizing = was;
        m_coordinator->recountPlainText();
        m_coordinator->scheduleMarkdownPublish();
        m_coordinator->publishFormattingState();
    }

    QPointer<NodeNoteTextEditorCoordinator> m_coordinator;
    bool m_first = true;
};

// A managed change, a formatting command or an embedded image: all the document steps it made,
// with the host's transaction.
class SnapshotCommand final : public QUndoCommand
{
public:
    SnapshotCommand(NodeNoteTextEditorCoordinator *coordinator,
                    std::shared_ptr<RichTextSnapshot> snapshot,
                    int documentSteps,
                    int afterLocation,
                    int afterLength)
        : m_coordinator(coordinator)
        , m_snapshot(std::move(snapshot))
        , m_steps(documentSteps)
        , m_afterLocation(afterLocation)
        , m_afterLength(afterLength)
    {
        setText(m_snapshot->actionName);
    }

    void undo() override
    {
        if (m_coordinator)
            m_coordinator->restoreRichTextSnapshot(*m_snapshot,
                                                   m_steps,
                                                   true,
                                                   m_snapshot->selectionLocation,
                                                   m_snapshot->selectionLength);
    }
    void redo() override
    {
        if (m_first) {
            m_first = false;
            return;
        }
        if (m_coordinator)
            m_coordinator->restoreRichTextSnapshot(
                *m_snapshot, m_steps, false, m_afterLocation, m_afterLength);
    }

private:
    QPointer<NodeNoteTextEditorCoordinator> m_coordinator;
    std::shared_ptr<RichTextSnapshot> m_snapshot;
    int m_steps = 0;
    int m_afterLocation = 0;
    int m_afterLength = 0;
    bool m_first = true;
};

// Pushed only to drop the redo steps that a change made stale; the stack deletes it at once.
class DropRedoCommand final : public QUndoCommand
{
public:
    DropRedoCommand() { setObsolete(true); }
    void undo() override {}
    void redo() override {}
};

} // namespace

void NodeNoteTextEditorCoordinator::documentUndoStepAdded()
{
    if (!textView)
        return;
    if (isUndoRegistrationDisabled) {
        ++m_countedSteps;
        return;
    }
    textView->noteUndoManager()->push(new DocumentStepCommand(this));
}

void NodeNoteTextEditorCoordinator::startCountingSteps()
{
    m_countedSteps = 0;
    isUndoRegistrationDisabled = true;
    breakTypingCoalescing();
}

int NodeNoteTextEditorCoordinator::stopCountingSteps()
{
    isUndoRegistrationDisabled = false;
    const int steps = m_countedSteps;
    m_countedSteps = 0;
    breakTypingCoalescing();
    return steps;
}

// The next change of the document starts a step of its own instead of joining the last one.
void NodeNoteTextEditorCoordinator::breakTypingCoalescing()
{
    if (document())
        document()->setModified(false);
}

void NodeNoteTextEditorCoordinator::undoDocumentSteps(int steps)
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    const bool was = isSynchronizing;
    isSynchronizing = true;
    for (int i = 0; i < steps; ++i)
        doc->undo();
    isSynchronizing = was;
    breakTypingCoalescing();
}

void NodeNoteTextEditorCoordinator::dropStaleRedo()
{
    if (textView && textView->noteUndoManager()->canRedo())
        textView->noteUndoManager()->push(new DropRedoCommand);
}

std::shared_ptr<RichTextSnapshot>
NodeNoteTextEditorCoordinator::takeSnapshot(const QString &actionName) const
{
    auto snapshot = std::make_shared<RichTextSnapshot>();
    if (!textView)
        return snapshot;
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    snapshot->attributedString = all.selection();
    const QTextCursor selection = textView->textCursor();
    snapshot->selectionLocation = selection.selectionStart();
    snapshot->selectionLength = selection.selectionEnd() - selection.selectionStart();
    snapshot->actionName = actionName;
    return snapshot;
}

void NodeNoteTextEditorCoordinator::beginManagedUndo()
{
    if (pendingManagedUndoSnapshot)
        return;
    pendingManagedUndoSnapshot = takeSnapshot(QStringLiteral("Edit Note"));
    startCountingSteps();
}

void NodeNoteTextEditorCoordinator::finishManagedUndo(
    const QString &actionName, const std::optional<NodeNoteStoreTransaction> &storeTransaction)
{
    const int steps = isUndoRegistrationDisabled ? stopCountingSteps() : 0;
    if (!pendingManagedUndoSnapshot)
        return;
    std::shared_ptr<RichTextSnapshot> snapshot = std::move(pendingManagedUndoSnapshot);
    pendingManagedUndoSnapshot.reset();
    if (!textView)
        return;
    snapshot->actionName = actionName;
    snapshot->storeTransaction = storeTransaction;
    snapshot->transactionDirection
        = storeTransaction ? std::optional(RichTextSnapshot::TransactionDirection::undo)
                           : std::nullopt;
    if (steps == 0 && !storeTransaction)
        return;
    pushSnapshotStep(snapshot, steps);
}

void NodeNoteTextEditorCoordinator::restorePendingManagedSnapshot()
{
    const int steps = isUndoRegistrationDisabled ? stopCountingSteps() : 0;
    if (!pendingManagedUndoSnapshot)
        return;
    const std::shared_ptr<RichTextSnapshot> snapshot = std::move(pendingManagedUndoSnapshot);
    pendingManagedUndoSnapshot.reset();
    if (!textView)
        return;
    const bool was = isSynchronizing;
    isSynchronizing = true;
    rewindTo(*snapshot, steps);
    recountPlainText();
    postValueChanged();
    reportContentState();
    isSynchronizing = was;
}

void NodeNoteTextEditorCoordinator::rewindTo(const RichTextSnapshot &snapshot, int steps)
{
    undoDocumentSteps(steps);
    if (steps > 0)
        dropStaleRedo();
    setSelectionClamped(snapshot.selectionLocation, snapshot.selectionLength);
    setTypingAttributes(snapshot.selectionLocation);
}

void NodeNoteTextEditorCoordinator::pushSnapshotStep(
    const std::shared_ptr<RichTextSnapshot> &snapshot, int steps)
{
    const QTextCursor selection = textView->textCursor();
    textView->noteUndoManager()->push(
        new SnapshotCommand(this,
                            snapshot,
                            steps,
                            selection.selectionStart(),
                            selection.selectionEnd() - selection.selectionStart()));
}

void NodeNoteTextEditorCoordinator::registerFormattingUndo(
    const std::shared_ptr<RichTextSnapshot> &snapshot, int steps)
{
    if (!textView)
        return;
    breakTypingCoalescing();
    snapshot->actionName = QStringLiteral("Format Note");
    pushSnapshotStep(snapshot, steps);
}

void NodeNoteTextEditorCoordinator::restoreRichTextSnapshot(const RichTextSnapshot &snapshot,
                                                            int documentSteps,
                                                            bool undoing,
                                                            int selectionLocation,
                                                            int selectionLength)
{
    if (!textView)
        return;
    QTextDocument *doc = document();
    // The host's own updates while its transaction runs must not reconcile a text that is not
    // back yet.
    isSynchronizing = true;
    if (snapshot.storeTransaction) {
        const auto &action
            = undoing ? snapshot.storeTransaction->undo : snapshot.storeTransaction->redo;
        if (action)
            action();
    }
    for (int i = 0; i < documentSteps; ++i)
        undoing ? doc->undo() : doc->redo();
    breakTypingCoalescing();
    setSelectionClamped(selectionLocation, selectionLength);
    postValueChanged();
    setTypingAttributes(selectionLocation + selectionLength);
    recountPlainText();
    reportContentState();
    scheduleMarkdownPublish();
    isSynchronizing = false;
    publishFormattingState();
    textView->setFocus();
}

NodeNoteStoreTransaction
NodeNoteTextEditorCoordinator::combinedTransaction(const QList<NodeNoteStoreTransaction> &list)
{
    return NodeNoteStoreTransaction{[list] {
                                        for (auto it = list.crbegin(); it != list.crend(); ++it)
                                            if (it->undo)
                                                it->undo();
                                    },
                                    [list] {
                                        for (const NodeNoteStoreTransaction &t : list)
                                            if (t.redo)
                                                t.redo();
                                    }};
}

void NodeNoteTextEditorCoordinator::clearUndoHistory()
{
    if (!textView)
        return;
    textView->noteUndoManager()->clear();
    document()->clearUndoRedoStacks();
}
