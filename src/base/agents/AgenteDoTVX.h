#pragma once

#include <optional>

#include <QString>

// The coding agent's definition of the "tarvix" agent, installed in the global agents
// folder. A file without the version marker is the user's and is never touched.
namespace AgenteDoTVX {

inline constexpr int versao = 4;

QString texto();
// <home of the role agents>/.claude/agents/tarvix.md
QString arquivoPadrao();
// The front matter's "tvx-versao", or nothing.
std::optional<int> versaoInstalada(const QString &texto);
// Installs or keeps the file (the default place when absent); answers the log line.
QString instalar(const std::optional<QString> &arquivo = std::nullopt);
// A description as the agents screen shows it: the file keeps the Portuguese the coding agent
// reads, and the one this file writes is shown in the interface's language. The user's own
// descriptions are shown as written.
QString descricaoNaTela(const QString &descricao);

} // namespace AgenteDoTVX
