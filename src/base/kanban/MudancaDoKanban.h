#pragma once

#include "base/kanban/ModeloDoKanban.h"

// Marks one operation of the board model: the outermost one compares what the views draw
// before and after and announces a change once.
class ModeloDoKanban::Mudanca
{
public:
    explicit Mudanca(ModeloDoKanban &modelo)
        : m_modelo(modelo)
    {
        if (m_modelo.m_profundidade++ == 0)
            m_modelo.m_antes = m_modelo.m_e;
    }
    ~Mudanca()
    {
        if (--m_modelo.m_profundidade != 0)
            return;
        const bool mudou = !(m_modelo.m_antes == m_modelo.m_e);
        m_modelo.m_antes = EstadoDoKanban{};
        if (mudou)
            emit m_modelo.mudou();
    }
    Mudanca(const Mudanca &) = delete;
    Mudanca &operator=(const Mudanca &) = delete;

private:
    ModeloDoKanban &m_modelo;
};
