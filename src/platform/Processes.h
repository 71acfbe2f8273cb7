#pragma once

#include <optional>

#include <QString>

// What the kernel tells about processes, read from /proc.
namespace Platform::Processes {

// Whether a process with this id exists and may be signalled (a signal-0 probe).
bool exists(qint32 pid);

struct Info
{
    qint32 pid = 0;
    qint32 parent = 0;
    // The short command name the kernel keeps (at most 15 bytes).
    QString name;
    // The executable's path, empty when it cannot be read (another user's process).
    QString executable;
};

// The process's entry under `procRoot` (tests pass a prepared folder), or nothing.
std::optional<Info> info(qint32 pid, const QString &procRoot = QStringLiteral("/proc"));

} // namespace Platform::Processes
