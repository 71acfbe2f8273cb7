#pragma once

#include <optional>

#include <QList>
#include <QString>

// One node of a project's task tree as the task map hands it around: the root "__raiz", the
// branch "__sem-secao" of the tasks before the first section, and every other node keyed by
// the id of its row (a task or a section header). A node made on the map and not yet written
// to the list carries "novo:" and its node id.
struct NoDoMapaDeTarefas
{
    std::optional<QString> chave;
    QString titulo;
    bool feita = false;
    QList<NoDoMapaDeTarefas> filhos;
    // The line under the node (tags and date); only on the way into the map.
    std::optional<QString> detalhe;

    bool operator==(const NoDoMapaDeTarefas &) const = default;

    // Keys that begin with "__" name no row.
    static bool ehEstrutural(const QString &chave) { return chave.startsWith(QLatin1String("__")); }
};
