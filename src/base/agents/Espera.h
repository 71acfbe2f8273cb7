#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QtGlobal>

// The clock and the pause of the loops that poll for a session or a screen, and the clock that
// times an agent's run. Tests swap in a clock of their own, so no test waits for real time to
// pass or reads a figure that real time produced.
namespace Espera {

// Monotonic milliseconds.
qint64 agoraMs();
void dormir(int ms);

// A test's clock and sleep, which agoraMs and dormir then use in place of the real ones.
class Relogio
{
public:
    virtual ~Relogio() = default;
    virtual qint64 agora() = 0;
    virtual void dormir(int ms) = 0;
};

// Nothing restores the real clock.
void definirParaTeste(std::shared_ptr<Relogio> relogio);

} // namespace Espera
