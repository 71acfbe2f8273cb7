#pragma once

#include <optional>

#include <QString>

#include "base/agents/RelvoProject.h"
#include "base/agents/Sessions.h"

// Client of the session-orchestration daemon, reached over its Unix socket.
namespace Relvo {

// ~/.config/relvo/relvo.sock of the current home folder.
QString socketPath();

// The registry entry whose name matches a spoken or typed name: exact (case-folded) first,
// then, for a query of at least four characters, a prefix either way.
std::optional<RelvoProject> project(const QString &named);

// Whether the daemon's socket file exists; the daemon is not contacted.
bool isRunning();

// Writes "switch:" + name + a line feed on a fresh connection; true when bytes were written.
bool switchToProject(const QString &name);

// Blocks until an interactive live session runs in the folder or below it, polling every
// `poll` seconds; nothing when `timeout` seconds pass first.
std::optional<LiveSession> waitForSession(const QString &inDirectory, double timeout, double poll);

} // namespace Relvo
