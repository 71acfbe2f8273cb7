#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>

#include "base/assistant/PecasDoAssistente.h"
#include "base/projects/ProjetoNovo.h"
#include "support/AteQue.h"

// The first-run assistant's clock: time moves only when the test says so.
class RelogioFalso final : public RelogioDoAssistente
{
public:
    void aCada(std::chrono::milliseconds intervalo,
               QObject *contexto,
               std::function<void()> fazer) override
    {
        m_tarefas.push_back({agora + intervalo.count(), intervalo.count(), contexto, fazer});
    }
    void depois(std::chrono::milliseconds espera,
                QObject *contexto,
                std::function<void()> fazer) override
    {
        m_tarefas.push_back({agora + espera.count(), 0, contexto, fazer});
    }

    // Moves the clock, running every task that falls due on the way, in time order.
    void avancar(std::chrono::milliseconds quanto)
    {
        const qint64 ate = agora + quanto.count();
        for (;;) {
            auto proxima = std::min_element(
                m_tarefas.begin(), m_tarefas.end(), [](const Tarefa &a, const Tarefa &b) {
                    return a.quando < b.quando;
                });
            if (proxima == m_tarefas.end() || proxima->quando > ate)
                break;
            agora = proxima->quando;
            Tarefa tarefa = *proxima;
            if (tarefa.intervalo > 0)
                proxima->quando += tarefa.intervalo;
            else
                m_tarefas.erase(proxima);
            if (tarefa.contexto)
                tarefa.fazer();
        }
        agora = ate;
    }

    qint64 agora = 0;

private:
    struct Tarefa
    {
        qint64 quando;
        qint64 intervalo;
        QPointer<QObject> contexto;
        std::function<void()> fazer;
    };
    std::vector<Tarefa> m_tarefas;
};

// The account: a session the test sets, sign-ins it answers by hand.
class ContaFalsa final : public ContaDoAssistente
{
public:
    std::optional<ContaDoVexhall::Sessao> sessao() const override { return m_sessao; }
    bool tentativaInterrompida() const override { return interrompida; }
    void entrar(ContaDoVexhall::Modo modo, bool limpo, ContaDoVexhall::AoEntrar pronto) override
    {
        entradas.push_back({modo, limpo});
        pendente = std::move(pronto);
    }
    void sair() override
    {
        ++saidas;
        setSessao(std::nullopt);
    }
    void iniciarSincronia() override { ++sincroniasIniciadas; }
    bool chaveCriada() const override { return chave; }
    bool sincroniaLigada() const override { return ligada; }

    void setSessao(std::optional<ContaDoVexhall::Sessao> sessao)
    {
        m_sessao = std::move(sessao);
        emit mudou();
    }
    // Ends the sign-in under way as the account service would.
    void responder(const Result<void> &resultado)
    {
        if (resultado)
            setSessao(sessaoDeTeste());
        auto pronto = std::move(pendente);
        pendente = nullptr;
        if (pronto)
            pronto(resultado);
    }
    static ContaDoVexhall::Sessao sessaoDeTeste(std::optional<QString> nome = QStringLiteral("Ana"))
    {
        ContaDoVexhall::Sessao s;
        s.sub = QStringLiteral("sub-1");
        s.email = QStringLiteral("ana@exemplo.org");
        s.nome = std::move(nome);
        return s;
    }

    std::vector<std::pair<ContaDoVexhall::Modo, bool>> entradas;
    ContaDoVexhall::AoEntrar pendente;
    bool interrompida = false;
    bool chave = false;
    bool ligada = false;
    int saidas = 0;
    int sincroniasIniciadas = 0;

private:
    std::optional<ContaDoVexhall::Sessao> m_sessao;
};

// Real child processes; the terminal is only recorded.
class ProgramasDeTeste final : public ProgramasDoSistema
{
public:
    void abrirTerminal() override { aberturas << QStringLiteral("terminal"); }
    void abrirNoTerminal(const QString &roteiro) override { aberturas << roteiro; }

    QStringList aberturas;
};

// The pieces wired together; `criados` records what project creation was handed.
struct PecasFalsasDoAssistente
{
    std::shared_ptr<RelogioFalso> relogio = std::make_shared<RelogioFalso>();
    std::shared_ptr<ContaFalsa> conta = std::make_shared<ContaFalsa>();
    std::shared_ptr<ProgramasDeTeste> programas = std::make_shared<ProgramasDeTeste>();
    std::vector<ProjetoNovo> criados;
    std::optional<QString> erroAoCriar;

    PecasDoAssistente pecas()
    {
        PecasDoAssistente p;
        p.relogio = relogio;
        p.conta = conta;
        p.programas = programas;
        p.criarProjeto = [this](const ProjetoNovo &projeto) -> std::optional<QString> {
            criados.push_back(projeto);
            return erroAoCriar;
        };
        return p;
    }
};
