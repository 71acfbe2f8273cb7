#include "platform/Processes.h"

#include <cerrno>
#include <csignal>

#include <QFile>
#include <QFileInfo>

namespace Platform::Processes {

bool exists(qint32 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0;
}

std::optional<Info> info(qint32 pid, const QString &procRoot)
{
    if (pid <= 0)
        return std::nullopt;
    const QString folder = procRoot + QLatin1Char('/') + QString::number(pid);
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // "pid (comm) state ppid ...": the name may hold spaces and parentheses, so the
    // fields after it start at the last closing parenthesis.
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> rest = line.mid(close + 1).simplified().split(' ');
    if (rest.size() < 2)
        return std::nullopt;
    bool ok = false;
    const qint32 parent = rest.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    Info result;
    result.pid = pid;
    result.parent = parent;
    result.name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
    result.executable = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
    return result;
}

} // namespace Platform::Processes
