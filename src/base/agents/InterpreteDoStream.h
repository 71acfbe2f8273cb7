#pragma once

#include <optional>

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "base/agents/EventoDoStream.h"

// The agent's task list, kept from its task tools' calls and results.
struct RastreadorDeTarefas
{
    struct Criacao
    {
        QString assunto;
        std::optional<QString> emCurso;
    };

    QList<TarefaDoAgente> tarefas;
    // Task creations by call id, waiting for the result that carries the task's id.
    QHash<QString, Criacao> criacoesPendentes;

    // Applies one task-tool call; the line of its feed event, or nothing when none is due.
    std::optional<QString>
    chamada(const QString &id, const QString &nome, const QJsonObject &entrada);
    // Applies a tool result to the task creation it answers, if any.
    void retorno(const QString &toolUseId, bool falhou, const std::optional<QJsonValue> &resultado);
};

// Turns the agent's JSON records (a headless run's stream lines or a session transcript's
// lines) into feed events, one record at a time, in the order they were written. Never
// fails: whatever is malformed counts as absent.
struct InterpreteDoStream
{
    RastreadorDeTarefas rastreador;
    // The last ordinary tool call: its name, ": " and its summary.
    std::optional<QString> agora;

    QList<EventoDoStream> interpretar(const QJsonObject &registro, const QDateTime &em);

    static bool ehFerramentaDeTarefa(const QString &nome);
};
