#pragma once

#include <functional>

#include "base/planner/PlanejamentoModelo.h"

// The planner's clock and beep under test: what the test put in `ganchos`, else the system's.
class AmbienteDoPlanoDeTeste final : public PlanejamentoModelo::Ambiente
{
public:
    struct Ganchos
    {
        std::function<QDateTime()> relogio;
        std::function<void()> bipe;
    } ganchos;

    explicit AmbienteDoPlanoDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    QDateTime agora() override
    {
        return ganchos.relogio ? ganchos.relogio() : m_doSistema->agora();
    }
    void bipe() override
    {
        if (ganchos.bipe)
            ganchos.bipe();
        else
            m_doSistema->bipe();
    }

private:
    std::shared_ptr<PlanejamentoModelo::Ambiente> m_doSistema
        = PlanejamentoModelo::Ambiente::doSistema();
};
