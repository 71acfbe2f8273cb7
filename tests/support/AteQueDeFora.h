#pragma once

#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

// How long a test waits for something outside its own code: a child process, a socket, a
// worker thread, the window system showing, activating or focusing a window. On a busy
// machine these take many times longer than alone, so the limit only stops a test that would
// hang; every wait ends as soon as its condition holds.
inline constexpr int kPrazoDeForaMs = 120'000;

// Runs the event loop until the condition holds, giving up after `prazoMs` (a deadline, not a
// wait). It sleeps between events rather than spinning, so a child process pinned to the same
// busy core is not starved by the test that waits for it.
inline bool ateQueDeFora(const std::function<bool()> &condicao, int prazoMs = kPrazoDeForaMs)
{
    const QDeadlineTimer prazo(prazoMs);
    // Wakes the loop now and then: a condition can change with no event for this thread.
    QTimer batida;
    batida.start(10);
    while (!condicao()) {
        if (prazo.hasExpired())
            return condicao();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
