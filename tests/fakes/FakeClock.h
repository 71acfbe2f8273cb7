#pragma once

#include <atomic>
#include <functional>

#include "base/agents/Espera.h"

// A polling clock that moves only when the code under test pauses, or by `perRead` at each
// reading. `onPause` runs at each pause with its number (1, 2, ...), so a test can change the
// world between polls.
class FakeClock
{
public:
    // `step` fixes how far each pause moves the clock; 0 moves it by the pause asked for.
    explicit FakeClock(qint64 step = 0)
        : m_step(step)
    {
        Espera::definirParaTeste(Espera::Relogio{[this] { return now.fetch_add(perRead.load()); },
                                                 [this](int ms) {
                                                     now += m_step ? m_step : ms;
                                                     const int n = ++pauses;
                                                     if (onPause)
                                                         onPause(n);
                                                 }});
    }
    ~FakeClock() { Espera::definirParaTeste(std::nullopt); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    std::atomic<qint64> now{1000000};
    std::atomic<qint64> perRead{0};
    std::atomic<int> pauses{0};
    std::function<void(int)> onPause;

private:
    qint64 m_step;
};
