#pragma once

#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

// How long a test waits for what must happen (a worker's answer, a child process, a socket, a
// file, the window system showing, activating or focusing a window): only a fault runs it out,
// so it is generous enough for a loaded CI machine, and every wait ends as soon as the awaited
// thing happens.
inline constexpr int kPrazoDeTesteMs = 60'000;

// Runs the event loop until the condition holds, giving up after `prazoMs` (a deadline, not a
// wait). It sleeps between events rather than spinning, so a child process on the same busy core
// is not starved by the test that waits for it.
inline bool ateQue(const std::function<bool()> &condicao, int prazoMs = kPrazoDeTesteMs)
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
