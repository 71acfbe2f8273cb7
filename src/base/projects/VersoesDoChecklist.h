#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "base/tasks/Tarefa.h"

// Named snapshots of one project's task list, kept in ".quenvar-versoes.json" in the
// project's folder, oldest first. Nothing is held in memory between calls.
namespace VersoesDoChecklist {

struct Versao
{
    // "v" and a number: 1 for a project's first version, then one more than the largest.
    QString nome;
    QDateTime criadaEm;
    QList<Tarefa> tarefas;

    bool operator==(const Versao &) const = default;
};

// The file of a registered project; nothing for a list that is no registered project.
std::optional<QString> arquivo(const QString &projeto);

// The stored snapshots, oldest first; empty when the project is not registered or the file
// is missing or cannot be decoded.
QList<Versao> versoes(const QString &projeto);

// Snapshots the list's open rows; the new version's name, or nothing when saving failed.
std::optional<QString> salvar(const QString &chave);

// Replaces the list's open rows by copies of the version's rows under new ids; migrated rows
// stay ahead of them. True only when the version exists and the task store wrote the list.
bool restaurar(const QString &nome, const QString &em);

// Writes the whole array of snapshots; never over a file that cannot be decoded.
bool gravar(const QList<Versao> &versoes, const QString &projeto);

} // namespace VersoesDoChecklist
