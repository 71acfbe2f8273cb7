#include "mindmap/views/notes/NoteEditorFocusHostView.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "mindmap/views/notes/NodeNoteTextView.h"

NoteEditorFocusHostView::NoteEditorFocusHostView(QWidget *parent, Queue queue)
    : QWidget(parent)
    , m_queue(std::move(queue))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    if (!m_queue) {
        m_queue = [this](std::chrono::milliseconds delay, std::function<void()> step) {
            QTimer::singleShot(delay, this, std::move(step));
        };
    }
}

bool NoteEditorFocusHostView::isInWindow() const
{
    return parentWidget() != nullptr;
}

void NoteEditorFocusHostView::requestInitialFocus(const QUuid &nodeID, double delaySeconds)
{
    requestedNodeID = nodeID;
    requestedDelay = delaySeconds;
    if (focusedNodeID == nodeID || scheduledNodeID == nodeID || !isInWindow())
        return;
    scheduledNodeID = nodeID;
    QPointer<QWidget> hostWindow(window());
    QPointer<QWidget> previous(hostWindow->focusWidget());
    QPointer<NoteEditorFocusHostView> self(this);
    m_queue(std::chrono::milliseconds(qRound64(std::max(0.0, delaySeconds) * 1000)),
            [self, nodeID, hostWindow, previous] {
                if (self)
                    self->runFocusStep(nodeID, hostWindow, previous);
            });
}

void NoteEditorFocusHostView::runFocusStep(const QUuid &nodeID,
                                           QPointer<QWidget> hostWindow,
                                           QPointer<QWidget> previous)
{
    if (scheduledNodeID != nodeID || !hostWindow)
        return;
    NodeNoteTextView *editor = firstEditor(hostWindow);
    if (!editor)
        return;
    QWidget *current = hostWindow->focusWidget();
    const bool typingElsewhere
        = current && current != previous && current != editor
          && (qobject_cast<QTextEdit *>(current) || qobject_cast<QPlainTextEdit *>(current)
              || qobject_cast<QLineEdit *>(current));
    if (!typingElsewhere)
        editor->setFocus(Qt::OtherFocusReason);
    focusedNodeID = nodeID;
    scheduledNodeID.reset();
}

NodeNoteTextView *NoteEditorFocusHostView::firstEditor(QWidget *view)
{
    if (!view)
        return nullptr;
    if (auto *editor = qobject_cast<NodeNoteTextView *>(view))
        return editor;
    for (QObject *child : view->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            if (NodeNoteTextView *found = firstEditor(widget))
                return found;
    }
    return nullptr;
}

bool NoteEditorFocusHostView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && requestedNodeID)
        requestInitialFocus(*requestedNodeID, requestedDelay);
    return handled;
}
