#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>

#include "base/tasks/Tarefa.h"

// The parts of task creation in the tasks column that need no window: reading the typed
// line, the indent ceiling and the order of a list gathered from several projects.
namespace CriacaoDeTarefas {

constexpr int recuoMaximo = 3;

struct Linha
{
    QString texto;
    bool cabecalho = false;

    bool operator==(const Linha &) const = default;
};

// The line trimmed; "# " at its start makes a section (every leading "#" dropped), except in
// a tag window, which never makes sections.
Linha lerLinha(const QString &titulo, bool criandoCabecalho, bool janelaDeEtiqueta);

// How deep a task may sit under the row above it: one level deeper, at most 3; 0 with no
// row above or a section above.
int tetoSobre(const std::optional<Tarefa> &deCima);

// The ceiling of the row `id` of `tarefas`, or nothing for an absent row, a section or a
// row without a project. `projetoDaLinha` gives a row's project key (nothing when it has
// none); in a window that mixes projects the row above is the nearest earlier row of the
// same project.
std::optional<int>
tetoDoRecuo(const QList<Tarefa> &tarefas,
            const QString &id,
            const std::function<std::optional<QString>(const Tarefa &)> &projetoDaLinha,
            bool misturaProjetos);

// Sorts rows of several projects: by project key (localized, case-insensitive), then by
// `ordem`, then by `criadaEm`.
void ordenarJuntas(QList<Tarefa> &tarefas, const QHash<QString, QString> &projetoDaTarefa);

} // namespace CriacaoDeTarefas
