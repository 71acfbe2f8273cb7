#pragma once

#include <functional>

#include "base/sync/ContaDoVexhall.h"

// The account's environment under test: each call runs what the test put under its name in
// `ganchos`; with nothing there, the system's (config.json, the browser, the clock, a timer).
class AmbienteDaContaDeTeste final : public ContaDoVexhall::Ambiente
{
public:
    struct
    {
        std::function<ContaDoVexhall::Configuracao()> configuracao;
        std::function<bool(const QUrl &)> abrirNavegador;
        std::function<QDateTime()> agora;
        std::function<void(std::chrono::milliseconds, std::function<void()>)> agendar;
    } ganchos;

    ContaDoVexhall::Configuracao configuracao() override
    {
        return ganchos.configuracao ? ganchos.configuracao() : m_doSistema->configuracao();
    }
    bool abrirNavegador(const QUrl &url) override
    {
        return ganchos.abrirNavegador ? ganchos.abrirNavegador(url)
                                      : m_doSistema->abrirNavegador(url);
    }
    QDateTime agora() override { return ganchos.agora ? ganchos.agora() : m_doSistema->agora(); }
    void agendar(std::chrono::milliseconds espera, std::function<void()> fazer) override
    {
        if (ganchos.agendar)
            ganchos.agendar(espera, std::move(fazer));
        else
            m_doSistema->agendar(espera, std::move(fazer));
    }

private:
    std::shared_ptr<ContaDoVexhall::Ambiente> m_doSistema = ContaDoVexhall::Ambiente::doSistema();
};
