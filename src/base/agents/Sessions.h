#pragma once

#include <optional>

#include <QList>
#include <QString>

// One running session of the coding agent, as its session file announces it.
struct LiveSession
{
    QString name;
    QString cwd;
    QString kind;
    QString status;
    std::optional<QString> sessionId;
    std::optional<qint32> pid;

    bool operator==(const LiveSession &) const = default;
};

// The coding agent's running sessions, read from ~/.claude/sessions at every call.
namespace Sessions {

// One per "*.json" file that holds text "name" and "cwd" and whose "pid", when present,
// names a running process; in the folder's listing order. Never fails.
QList<LiveSession> live();

} // namespace Sessions
