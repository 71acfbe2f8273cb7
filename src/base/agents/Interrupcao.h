#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

// Stopping an agent at work: Escape in its tmux session, and a summary of what it did.
namespace Interrupcao {

// What one transcript shows since a moment.
struct Rastro
{
    // Files the agent edited, first-seen order, each once.
    QStringList arquivos;
    // Shell commands, first line only, at most 140 characters each.
    QStringList comandos;
    int usos = 0;
    // The agent's last words, at most 300 characters.
    std::optional<QString> ultimaFala;

    bool operator==(const Rastro &) const = default;
};

// Sends Escape to the folder's project session; the session's name, or nothing (and nothing
// sent) when that session does not exist.
std::optional<QString> interromper(const QString &pasta);

// The markdown summary recorded as the interrupted request's report; never fails. Runs git
// and reads the transcript: call it off the main thread.
QString relato(const QString &pasta, const QString &sessao, const QDateTime &pedidoEm);

// The newest transcript of the project's agent sessions.
std::optional<QString> transcrito(const QString &pasta);
Rastro rastro(const QString &arquivo, const QDateTime &desde);

} // namespace Interrupcao
