#pragma once

#include <functional>

#include <QtGlobal>

// The stall probe: pings the main thread about ten times a second from a thread of its own
// and logs every ping that waited more than 60 ms. One ping is in flight at a time.
namespace Engasgos {

struct Ambiente
{
    // Monotonic time in nanoseconds.
    std::function<quint64()> agoraNs;
    // Runs the job on the main thread, after what is already queued there.
    std::function<void(std::function<void()>)> naPrincipal;
    // Runs the job on the probe's own thread once `ms` milliseconds have passed.
    std::function<void(int ms, std::function<void()>)> naFila;

    // The steady clock, the application's event loop and the "engasgos" thread.
    static Ambiente padrao();
};

// Starts pinging; returns at once. The application calls it once, at launch.
void vigiar();
void vigiar(Ambiente ambiente);

} // namespace Engasgos
