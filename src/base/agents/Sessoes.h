#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// tmux sessions of the coding agent, one per project folder.
class Sessoes final
{
public:
    // The first executable tmux among the usual install places, or nothing.
    static std::optional<QString> tmux();
    static QStringList candidatosDoTmux();
    // Tests replace the places looked at; an empty list restores the usual ones.
    static void definirCandidatosDoTmux(const QStringList &candidatos);
};
