#pragma once

#include <functional>
#include <memory>

#include <QtGlobal>

// The stall probe: pings the main thread about ten times a second from a thread of its own
// and logs every ping that waited more than 60 ms. One ping is in flight at a time.
namespace Engasgos {

// The clock and the two threads the probe runs on; tests run both sides by hand.
class Ambiente
{
public:
    virtual ~Ambiente() = default;
    // Monotonic time in nanoseconds.
    virtual quint64 agoraNs() const = 0;
    // Runs the job on the main thread, after what is already queued there.
    virtual void naPrincipal(std::function<void()> job) const = 0;
    // Runs the job on the probe's own thread once `ms` milliseconds have passed.
    virtual void naFila(int ms, std::function<void()> job) const = 0;

    // The steady clock, the application's event loop and the "engasgos" thread.
    static std::shared_ptr<const Ambiente> padrao();
};

// Starts pinging; returns at once. The application calls it once, at launch.
void vigiar();
void vigiar(std::shared_ptr<const Ambiente> ambiente);

} // namespace Engasgos
