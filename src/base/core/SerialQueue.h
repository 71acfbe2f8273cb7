#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <QString>

// One named worker thread that runs submitted jobs one at a time, in order.
// Plain std::thread rather than a QThread event loop: the log queue must work
// before the application object exists and while it is being torn down.
class SerialQueue final
{
public:
    explicit SerialQueue(QString name);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    const QString &name() const { return m_name; }

    void async(std::function<void()> job);
    // Blocks until every job queued before this call has run.
    void drain();
    // Runs the job on the queue and waits for it. Must not be called from the queue itself.
    void sync(const std::function<void()> &job);
    bool isCurrent() const;

private:
    void run();

    const QString m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};
