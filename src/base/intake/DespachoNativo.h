#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "base/agents/AgenteNativo.h"
#include "base/agents/Runner.h"

struct RelvoProject;

// A request for the native agents: the person's text, the text the agent is handed, the
// record it answers for, and where it goes (the forced session, else one of the
// destinations, chosen with the dictation before it in view).
struct PedidoNativo
{
    QString transcript;
    QString entregue;
    std::optional<QString> forcedSession;
    QString demanda;
    QString thread;
    QList<Destination> destinations;
    std::optional<PreviousDictation> previous;
};

// The request road when agents run as headless processes of the application: settles the
// project (forced, the only one, or the one a short choice run names), queues the run on
// that project's folder and answers at once, without waiting for the agent.
class DespachoNativo final
{
public:
    // What the dispatch reaches outside itself; tests put their own in place.
    class Servicos
    {
    public:
        virtual ~Servicos() = default;
        virtual QList<RelvoProject> projetos() = 0;
        virtual QString flags(const QString &pasta) = 0;
        // Queues the run on the project's folder.
        virtual void entregar(const AgenteNativo::Pedido &pedido) = 0;
        // Runs the choice and hands its result back on the main thread.
        virtual void
        escolher(const Config &config, const Runner::Pedido &escolha, Runner::Completion completion)
            = 0;

        // The project registry, the agent flags, the native agent and a short choice run.
        static std::shared_ptr<Servicos> doSistema();
    };

    // `config` gives the caller's settings; they are copied once per request. Without
    // services, the system's.
    explicit DespachoNativo(std::function<Config()> config,
                            std::shared_ptr<Servicos> servicos = {});

    // Must be called on the main thread; `aoTerminar` is called there exactly once, always
    // with an outcome: "OK " and the project, or "FALHOU " and the reason.
    void despacharNativo(const PedidoNativo &pedido, Runner::Completion aoTerminar) const;

private:
    // Read at each dispatch, so a changed setting applies to the next one.
    std::function<Config()> m_config;
    std::shared_ptr<Servicos> m_servicos;
};
