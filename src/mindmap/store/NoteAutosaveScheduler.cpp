#include "mindmap/store/NoteAutosaveScheduler.h"

#include <QTimer>

TimerNoteAutosaveScheduler::TimerNoteAutosaveScheduler()
    : m_timer(new QTimer)
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        // Taken first: the action may schedule the next autosave.
        std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}

TimerNoteAutosaveScheduler::~TimerNoteAutosaveScheduler()
{
    delete m_timer;
}

void TimerNoteAutosaveScheduler::schedule(std::chrono::milliseconds delay,
                                          std::function<void()> action)
{
    m_timer->stop();
    m_action = std::move(action);
    m_timer->start(delay);
}

void TimerNoteAutosaveScheduler::cancel()
{
    m_timer->stop();
    m_action = nullptr;
}

bool TimerNoteAutosaveScheduler::isPending() const
{
    return m_timer->isActive();
}
