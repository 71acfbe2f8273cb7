#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>

class QProcess;

// What the kernel tells about processes, read from /proc.
namespace Platform::Processes {

// Puts the child in a process group of its own (call before start), so stopping the group
// stops whatever the child started.
void grupoProprio(QProcess &process);
// SIGTERM to the child's group, then SIGKILL when it has not ended after the grace period.
void pararGrupo(QProcess &process, int carenciaMs);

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

// When the process started, in clock ticks since boot: with the pid it names one process, so a
// pid the kernel handed to another program shows a different start.
std::optional<quint64> startTime(qint32 pid, const QString &procRoot = QStringLiteral("/proc"));
// The process's arguments joined with single spaces, as ps shows them; nothing when unreadable
// or empty (a kernel thread).
std::optional<QString> commandLine(qint32 pid, const QString &procRoot = QStringLiteral("/proc"));

// The TCP ports on which each of these processes listens (IPv4 and IPv6), ascending, from the
// kernel's socket tables and the processes' descriptors; processes of other users, whose
// descriptors cannot be read, listen on nothing here.
QHash<qint32, QList<int>> listeningPorts(const QList<qint32> &pids,
                                         const QString &procRoot = QStringLiteral("/proc"));

} // namespace Platform::Processes
