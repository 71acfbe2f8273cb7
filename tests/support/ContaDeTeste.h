#pragma once

#include <functional>
#include <optional>

#include <QTimer>

#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Sincronia.h"

// The account behind the sync under test: each call runs what the test put under its name in
// `ganchos`; with nothing there the account is signed out.
class ContaDeTeste final : public Sincronia::FonteDaConta
{
public:
    struct Ganchos
    {
        std::function<std::optional<ContaDoVexhall::Sessao>()> sessao;
        std::function<void(bool forcarRenovacao, ContaDoVexhall::AoObterToken)> tokenValido;
    } ganchos;

    explicit ContaDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    std::optional<ContaDoVexhall::Sessao> sessao() override
    {
        return ganchos.sessao ? ganchos.sessao() : std::nullopt;
    }
    void tokenValido(bool forcarRenovacao, ContaDoVexhall::AoObterToken pronto) override
    {
        if (ganchos.tokenValido)
            ganchos.tokenValido(forcarRenovacao, std::move(pronto));
        else
            pronto(ContaDoVexhall::falha(ContaDoVexhall::Falha::semSessao));
    }
};

// The sync engine's clock and timer under test: what the test put in `ganchos`, else the wall
// clock and a main-loop timer.
class RelogioDeTeste final : public Sincronia::Relogio
{
public:
    struct Ganchos
    {
        std::function<void(std::chrono::milliseconds, std::function<void()>)> agendar;
        std::function<QDateTime()> agora;
    } ganchos;

    explicit RelogioDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    void agendar(std::chrono::milliseconds espera, std::function<void()> fazer) override
    {
        if (ganchos.agendar)
            ganchos.agendar(espera, std::move(fazer));
        else
            QTimer::singleShot(espera, std::move(fazer));
    }
    QDateTime agora() override
    {
        return ganchos.agora ? ganchos.agora() : QDateTime::currentDateTimeUtc();
    }
};
