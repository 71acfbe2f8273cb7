#pragma once

#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>

// Runs the event loop until the condition holds, giving up after 20 s (a deadline, not a wait).
inline bool ateQue(const std::function<bool()> &condicao)
{
    const QDeadlineTimer prazo(20'000);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condicao();
}
