#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

// Stopping an agent at work: Escape in its tmux session, and a summary of what it did.
namespace Interrupcao {

// Sends Escape to the folder's project session; the session's name, or nothing (and nothing
// sent) when that session does not exist.
std::optional<QString> interromper(const QString &pasta);

// The markdown summary recorded as the interrupted request's report. Blocks: call it off
// the main thread.
QString relato(const QString &pasta, const QString &sessao, const QDateTime &pedidoEm);

} // namespace Interrupcao
