#pragma once

#include <chrono>
#include <functional>

#include <QtGlobal>

class QTimer;

// The one pending note autosave of a store: a single-shot wait on the application's thread
// that a newer change cancels and replaces.
class NoteAutosaveScheduler
{
public:
    virtual ~NoteAutosaveScheduler() = default;
    // Cancels what is pending; `action` runs once when `delay` has passed unless cancelled.
    virtual void schedule(std::chrono::milliseconds delay, std::function<void()> action) = 0;
    virtual void cancel() = 0;
    virtual bool isPending() const = 0;
};

// Over a single-shot QTimer, which measures its wait on the monotonic clock.
class TimerNoteAutosaveScheduler final : public NoteAutosaveScheduler
{
public:
    TimerNoteAutosaveScheduler();
    ~TimerNoteAutosaveScheduler() override;
    Q_DISABLE_COPY_MOVE(TimerNoteAutosaveScheduler)

    void schedule(std::chrono::milliseconds delay, std::function<void()> action) override;
    void cancel() override;
    bool isPending() const override;

private:
    QTimer *m_timer = nullptr;
    // The one pending job, replaced by each schedule: a per-call continuation.
    std::function<void()> m_action;
};
