#pragma once

#include <functional>
#include <optional>

#include <QTextEdit>

#include "mindmap/views/notes/NodeNoteTextCommand.h"

class QClipboard;
class QMimeData;
class QUndoStack;
class QTextDocument;

// What the text view asks of its editor around each change the user makes.
class NodeNoteTextViewDelegate
{
public:
    virtual ~NodeNoteTextViewDelegate() = default;

    // Before a change lands: the range it replaces and its text (none for an attribute-only
    // change). False refuses it.
    virtual bool shouldChangeText(int location, int length, const std::optional<QString> &text) = 0;
    // After a change landed.
    virtual void textDidChange() = 0;
    virtual void selectionDidChange() = 0;
    virtual void didEndEditing() = 0;
    // The document recorded a step of its own undo history.
    virtual void documentUndoStepAdded() = 0;
    // True while the editor changes the text itself: the view starts no change cycle then.
    virtual bool editorIsSynchronizing() const = 0;
    // The view's input ended without changing the text it was checked for.
    virtual void changeDidNotLand() = 0;
    // A formatting key the view took.
    virtual void applyFormattingCommand(NodeNoteTextCommand command) = 0;
    // A pasted or dropped picture's bytes: true when the note took it.
    virtual bool pasteImage(const QByteArray &data, const QString &suggestedAltText) = 0;
    virtual void viewportWidthDidChange(qreal width) = 0;
};

// The note editor's text view: every change the user makes is checked by the delegate before
// it lands; copy, paste and drops speak note markdown and images; its undo history is its own.
class NodeNoteTextView final : public QTextEdit
{
    Q_OBJECT

public:
    static inline const QString canonicalMarkdownPasteboardType
        = QStringLiteral("org.pellwick.vuvudirizi.note-markdown");
    static QStringList imagePasteboardTypes();

    explicit NodeNoteTextView(QWidget *parent = nullptr);
    ~NodeNoteTextView() override;

    QUndoStack *noteUndoManager() const { return m_undo; }
    QClipboard *notePasteboard() const;

    std::optional<QString> canonicalMarkdownBeingInserted;

    void setDelegate(NodeNoteTextViewDelegate *delegate) { m_delegate = delegate; }

    // The text input the user's edits go through: checked, applied at the range, followed by
    // the change cycle. False when refused.
    bool insertText(int location, int length, const QString &text);
    // Pasted note markdown: its rendering replaces the range, measured as the markdown.
    bool insertMarkdown(int location, int length, const QString &markdown);

    void copy();
    void cut();
    void paste();
    bool importImage(const QMimeData &data);
    bool performKeyEquivalent(QKeyEvent *event);

    // What is read out for the view: the text with its images described.
    QString accessibleValue() const;
    // Sends the message to assistive technologies as a change of the view's value.
    void announce(const QString &message);

    // A document change made outside any input of the user (tests, the host).
    void runChangeCycleIfNeeded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class InputScope;
    friend class InputScope;

    bool canImportImage(const QMimeData &data) const;
    void pasteFrom(const QMimeData &data);
    bool checkChange(int location, int length, const std::optional<QString> &text);
    void drawOrderedMarkers();

    QUndoStack *m_undo = nullptr;
    NodeNoteTextViewDelegate *m_delegate = nullptr;
    int m_inputDepth = 0;
    bool m_changed = false;
    qreal m_lastWidth = -1;
};
