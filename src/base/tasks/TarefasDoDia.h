#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "base/tasks/Tarefa.h"

// The rows of every task list that belong to one calendar day, in display order: the journal
// list first, then the other lists by name; within a list by due date, undated rows last.
class TarefasDoDia final
{
public:
    struct Resultado
    {
        QList<Tarefa> tarefas;
        // The list key that holds each row, by task id.
        QHash<QString, QString> donos;
    };

    // `inicio` is the local midnight that starts the day. Completed rows come only when
    // `comConcluidas` is set, and never section headers among them.
    static Resultado montar(const QDateTime &inicio, bool comConcluidas);
};
