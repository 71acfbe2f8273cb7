#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QPointer>
#include <QUuid>
#include <QWidget>

class NodeNoteTextView;

// Moves the keyboard focus into the note editor of its window once per node, after a delay,
// and never away from another text field the user is typing in. It draws nothing.
class NoteEditorFocusHostView final : public QWidget
{
    Q_OBJECT

public:
    // Runs `step` once after `delay`; the host's own steps hold it weakly.
    using Queue = std::function<void(std::chrono::milliseconds delay, std::function<void()> step)>;

    explicit NoteEditorFocusHostView(QWidget *parent = nullptr, Queue queue = {});

    void requestInitialFocus(const QUuid &nodeID, double delaySeconds);
    static NodeNoteTextView *firstEditor(QWidget *view);

    std::optional<QUuid> requestedNodeID;
    double requestedDelay = 0;
    std::optional<QUuid> scheduledNodeID;
    std::optional<QUuid> focusedNodeID;

protected:
    bool event(QEvent *event) override;

private:
    void runFocusStep(const QUuid &nodeID, QPointer<QWidget> window, QPointer<QWidget> previous);
    bool isInWindow() const;

    Queue m_queue;
};
