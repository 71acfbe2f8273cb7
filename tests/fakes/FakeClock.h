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
        Espera::definirParaTeste(std::make_shared<Relogio>(*this));
    }
    ~FakeClock() { Espera::definirParaTeste(nullptr); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    std::atomic<qint64> now{1000000};
    std::atomic<qint64> perRead{0};
    std::atomic<int> pauses{0};
    std::function<void(int)> onPause;

private:
    class Relogio final : public Espera::Relogio
    {
    public:
        explicit Relogio(FakeClock &dono)
            : m_dono(dono)
        {}
        qint64 agora() override { return m_dono.now.fetch_add(m_dono.perRead.load()); }
        void dormir(int ms) override
        {
            m_dono.now += m_dono.m_step ? m_dono.m_step : ms;
            const int n = ++m_dono.pauses;
            if (m_dono.onPause)
                m_dono.onPause(n);
        }

    private:
        FakeClock &m_dono;
    };

    qint64 m_step;
};
