#pragma once

#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>

// How long a test waits for what must happen (a worker's answer, a child process, a socket,
// a file): only a fault runs it out, so it is generous enough for a loaded CI machine, and
// every wait ends as soon as the awaited thing happens.
inline constexpr int kPrazoDeTesteMs = 60'000;

// Runs the event loop until the condition holds, giving up after `prazoMs` (a deadline, not a
// wait).
inline bool ateQue(const std::function<bool()> &condicao, int prazoMs = kPrazoDeTesteMs)
{
    const QDeadlineTimer prazo(prazoMs);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condicao();
}
