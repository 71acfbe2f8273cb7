#pragma once

#include <optional>

#include <QSet>
#include <QString>

// What a main-window model hands to the agents: a task that becomes a thread, a kanban
// card's request, a project's terminal session, and what every applied read counts.
class PortaDosAgentes
{
public:
    virtual ~PortaDosAgentes() = default;

    // The task's request goes to the project as a new thread.
    virtual void aoMigrarTarefa(const QString &projeto, const QString &titulo, const QString &texto)
        = 0;
    // A card's request to the project's agent (`manual`: a record kept without one).
    virtual void aoDespacharNoKanban(const QString &projeto,
                                     const QString &chave,
                                     const std::optional<QString> &titulo,
                                     const QString &texto,
                                     bool manual)
        = 0;
    // Brings forward the terminal session of the project's agent.
    virtual void aoSumonarSessao(const QString &projeto) = 0;
    // The requests an agent works on, after every applied read (what keep-awake holds).
    virtual void aoContarPedidosEmCurso(int pedidos) = 0;
    // The projects with a request in progress, from a full window (the screens the
    // permission-prompt watcher reads).
    virtual void aoMudarProjetosEmExecucao(const QSet<QString> &projetos) = 0;
};
