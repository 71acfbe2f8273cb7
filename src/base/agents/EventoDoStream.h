#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QUuid>

// One line of an agent run's feed: what the person asked, what the agent said, a tool call,
// its result, a change of the agent's task list, or the run's end or failure.
struct EventoDoStream
{
    enum class Tipo { inicio, texto, ferramenta, retorno, tarefa, fim, erro };

    QUuid id = QUuid::createUuid();
    QDateTime em;
    Tipo tipo = Tipo::texto;
    QString titulo;
    QString detalhe;
    bool falhou = false;

    bool operator==(const EventoDoStream &) const = default;
};

// One row of the agent's own task list.
struct TarefaDoAgente
{
    // The agent's numbering: "1", "2", ... for a list written whole, else the id it returned.
    QString id;
    QString assunto;
    // What the agent says while it works on the task ("activeForm").
    std::optional<QString> emCurso;
    // "pending", "in_progress", "completed", or whatever word the agent used.
    QString estado;

    bool operator==(const TarefaDoAgente &) const = default;
};
