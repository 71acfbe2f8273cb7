#pragma once

#include <chrono>
#include <functional>

#include "mindmap/store/NoteAutosaveScheduler.h"

// A note autosave scheduler whose time moves only when the test advances it.
class AgendadorDeAutosaveFalso final : public NoteAutosaveScheduler
{
public:
    using ms = std::chrono::milliseconds;

    void schedule(ms delay, std::function<void()> action) override
    {
        m_acao = std::move(action);
        m_vence = m_agora + delay;
    }
    void cancel() override { m_acao = nullptr; }
    bool isPending() const override { return bool(m_acao); }

    // Runs the pending action when its time is reached.
    void avancar(ms tempo)
    {
        m_agora += tempo;
        if (m_acao && m_agora >= m_vence) {
            std::function<void()> acao = std::move(m_acao);
            m_acao = nullptr;
            ++disparos;
            acao();
        }
    }
    ms agora() const { return m_agora; }

    int disparos = 0;

private:
    std::function<void()> m_acao;
    ms m_agora{0};
    ms m_vence{0};
};
