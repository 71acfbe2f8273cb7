#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "base/agents/Runner.h"

struct Config;
struct Destination;
struct PreviousDictation;
struct RelvoProject;

// The request road when agents run as headless processes of the application: settles the
// project (forced, the only one, or the one a short choice run names), queues the run on
// that project's folder and answers at once, without waiting for the agent.
class DespachoNativo final
{
public:
    using Entregar = std::function<void(const QString &texto,
                                        const QString &projeto,
                                        const QString &pasta,
                                        const QString &flags,
                                        const Config &config,
                                        const QString &demanda,
                                        const QString &thread)>;
    // Runs the choice and hands its result back on the main thread.
    using Escolher = std::function<void(const Config &config,
                                        const QString &transcript,
                                        const QList<Destination> &destinations,
                                        const std::optional<PreviousDictation> &previous,
                                        Runner::Completion completion)>;

    // What the dispatch reaches outside itself; an empty member takes the real service.
    struct Servicos
    {
        // Tests replace these lookups; unset, the real services answer.
        std::function<QList<RelvoProject>()> projetos;
        std::function<QString(const QString &pasta)> flags;
        Entregar entregar;
        Escolher escolher;
    };

    // `config` gives the caller's settings; they are copied once per request.
    explicit DespachoNativo(std::function<Config()> config, Servicos servicos = {});

    // Must be called on the main thread; `aoTerminar` is called there exactly once, always
    // with an outcome: "OK " and the project, or "FALHOU " and the reason.
    void despacharNativo(const QString &transcript,
                         const QString &entregue,
                         const std::optional<QString> &forcedSession,
                         const QString &demanda,
                         const QString &thread,
                         const QList<Destination> &destinations,
                         const std::optional<PreviousDictation> &previous,
                         Runner::Completion aoTerminar) const;

private:
    // Read at each dispatch, so a changed setting applies to the next one.
    std::function<Config()> m_config;
    Servicos m_servicos;
};
