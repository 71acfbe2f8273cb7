#include "mindmap/views/notes/NoteEditorFocusHostView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include "mindmap/views/notes/NodeNoteTextView.h"

namespace {

class NoteEditorFocusHostViewTest : public ::testing::Test
{
protected:
    NoteEditorFocusHostViewTest()
    {
        auto *layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        editor = new NodeNoteTextView(&window);
        layout->addWidget(field);
        layout->addWidget(editor);
        host = new NoteEditorFocusHostView(
            &window, [this](std::chrono::milliseconds delay, std::function<void()> step) {
                delays << delay.count();
                steps << std::move(step);
            });
        window.show();
    }
    void runSteps()
    {
        const auto pending = std::move(steps);
        steps.clear();
        for (const auto &step : pending)
            step();
    }

    QWidget window;
    QLineEdit *field = nullptr;
    NodeNoteTextView *editor = nullptr;
    NoteEditorFocusHostView *host = nullptr;
    QList<qint64> delays;
    QList<std::function<void()>> steps;
};

TEST_F(NoteEditorFocusHostViewTest, OneStepPerNodeAndOnlyForTheLastRequested)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    host->requestInitialFocus(a, 0.2);
    host->requestInitialFocus(a, 0.2);
    EXPECT_EQ(delays, QList<qint64>{200});
    host->requestInitialFocus(b, 0.3);
    EXPECT_EQ(steps.size(), 2);
    steps[0](); // A's step finds B scheduled
    EXPECT_FALSE(host->focusedNodeID.has_value());
    steps[1]();
    EXPECT_EQ(host->focusedNodeID, b);
    EXPECT_EQ(window.focusWidget(), editor);
    steps.clear();
    editor->clearFocus();
    host->requestInitialFocus(b, 0.3);
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(NoteEditorFocusHostViewTest, FocusStaysInAFieldTheUserClickedMeanwhile)
{
    const QUuid node = QUuid::createUuid();
    host->requestInitialFocus(node, 0.1);
    field->setFocus();
    runSteps();
    EXPECT_EQ(window.focusWidget(), field);
    EXPECT_EQ(host->focusedNodeID, node);
}

TEST_F(NoteEditorFocusHostViewTest, RequestOutsideAWindowRunsOnceInOne)
{
    NoteEditorFocusHostView loose(
        nullptr, [this](std::chrono::milliseconds delay, std::function<void()> step) {
            delays << delay.count();
            steps << std::move(step);
        });
    const QUuid node = QUuid::createUuid();
    loose.requestInitialFocus(node, 0.5);
    EXPECT_TRUE(steps.isEmpty());
    loose.setParent(&window);
    EXPECT_EQ(delays, QList<qint64>{500});
    runSteps();
    EXPECT_EQ(window.focusWidget(), editor);
    loose.setParent(nullptr);
}

TEST_F(NoteEditorFocusHostViewTest, FirstEditorIsFoundDepthFirst)
{
    EXPECT_EQ(NoteEditorFocusHostView::firstEditor(&window), editor);
    EXPECT_EQ(NoteEditorFocusHostView::firstEditor(field), nullptr);
}

} // namespace
