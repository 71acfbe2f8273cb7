#pragma once

#include <functional>
#include <optional>

#include <QString>

class QTextStream;

// The built-in self-check of the agent integration and of what agents and the task windows
// rely on: runs in-process, with no window and no server, against scratch data kept under
// the given folder, and prints one line per check.
namespace TesteDoAgente {

// The file the set-up leaves in its scratch home, so a later run knows the folder is its own.
QString marcador();

// Why the folder must not be used (it would remove the user's files), or nothing.
std::optional<QString> recusa(const QString &casa);

// One pass: set-up and every group in order; 0 when every check passed, else 1. A folder
// `recusa` refuses is left alone: the reason goes to `erro` and the answer is 1.
// `antesDoGrupo` (tests) runs with each group's header line before the group.
int rodar(const QString &casa,
          QTextStream &saida,
          QTextStream &erro,
          const std::function<void(const QString &cabecalho)> &antesDoGrupo = {});

} // namespace TesteDoAgente
