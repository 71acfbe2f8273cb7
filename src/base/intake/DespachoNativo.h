#pragma once

#include <functional>
#include <memory>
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
    // What the dispatch reaches outside itself; tests put their own in place.
    class Servicos
    {
    public:
        virtual ~Servicos() = default;
        virtual QList<RelvoProject> projetos() = 0;
        virtual QString flags(const QString &pasta) = 0;
        // Queues the run on the project's folder.
        virtual void entregar(const QString &texto,
                              const QString &projeto,
                              const QString &pasta,
                              const QString &flags,
                              const Config &config,
                              const QString &demanda,
                              const QString &thread)
            = 0;
        // Runs the choice and hands its result back on the main thread.
        virtual void escolher(const Config &config,
                              const QString &transcript,
                              const QList<Destination> &destinations,
                              const std::optional<PreviousDictation> &previous,
                              Runner::Completion completion)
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
    std::shared_ptr<Servicos> m_servicos;
};
