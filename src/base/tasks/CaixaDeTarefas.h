#pragma once

#include <QString>

// The task store over tarefas.json in the data folder: lists keyed by project name,
// "Sem projeto" for tasks without a project.
class CaixaDeTarefas final
{
public:
    // The key under which the task lists keep a project: the interface's name for
    // "no project" maps back to "Sem projeto"; any other name is its own key.
    static QString nomeGuardado(const QString &projeto);
};
