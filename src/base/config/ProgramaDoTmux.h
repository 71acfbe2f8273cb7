#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Where tmux is on this machine. The configuration's first defaults ask it (agents in tmux
// only when there is one) and the agents' sessions run it.
namespace ProgramaDoTmux {

// The first executable tmux among the usual install places, or nothing.
std::optional<QString> caminho();
// The places looked at, in order.
QStringList candidatos();
// Tests replace the places looked at; an empty list restores the usual ones.
void definirCandidatos(const QStringList &candidatos);

} // namespace ProgramaDoTmux
