#include "platform/Processes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace {

// The fields of a stat line after the name, which may hold spaces and parentheses.
std::optional<QList<QByteArray>> camposDoStat(const QString &folder)
{
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (line.indexOf('(') < 0 || close < 0)
        return std::nullopt;
    return line.mid(close + 1).simplified().split(' ');
}

// Inodes of the listening sockets of one kernel table ("net/tcp", "net/tcp6") with their ports.
void socketsOuvindo(const QString &tabela, QHash<QByteArray, int> &portas)
{
    QFile f(tabela);
    if (!f.open(QIODevice::ReadOnly))
        return;
    f.readLine(); // the header
    while (!f.atEnd()) {
        const QList<QByteArray> campos = f.readLine().simplified().split(' ');
        // sl, local address, remote address, state, ..., inode (the tenth field).
        if (campos.size() < 10 || campos.at(3) != "0A")
            continue;
        const QByteArray local = campos.at(1);
        bool ok = false;
        const int porta = local.mid(local.lastIndexOf(':') + 1).toInt(&ok, 16);
        if (ok && porta > 0)
            portas.insert(campos.at(9), porta);
    }
}

} // namespace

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

std::optional<quint64> startTime(qint32 pid, const QString &procRoot)
{
    if (pid <= 0)
        return std::nullopt;
    const auto campos = camposDoStat(procRoot + QLatin1Char('/') + QString::number(pid));
    // After the name: state is the first field, the start time the twentieth.
    if (!campos || campos->size() < 20)
        return std::nullopt;
    bool ok = false;
    const quint64 inicio = campos->at(19).toULongLong(&ok);
    return ok ? std::optional(inicio) : std::nullopt;
}

std::optional<QString> commandLine(qint32 pid, const QString &procRoot)
{
    if (pid <= 0)
        return std::nullopt;
    QFile f(procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bruto = f.readAll();
    while (bruto.endsWith('\0'))
        bruto.chop(1);
    if (bruto.isEmpty())
        return std::nullopt;
    bruto.replace('\0', ' ');
    return QString::fromUtf8(bruto);
}

QHash<qint32, QList<int>> listeningPorts(const QList<qint32> &pids, const QString &procRoot)
{
    QHash<QByteArray, int> portasPorInode;
    socketsOuvindo(procRoot + QStringLiteral("/net/tcp"), portasPorInode);
    socketsOuvindo(procRoot + QStringLiteral("/net/tcp6"), portasPorInode);
    QHash<qint32, QList<int>> resultado;
    if (portasPorInode.isEmpty())
        return resultado;
    for (const qint32 pid : pids) {
        const QString pasta
            = procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/fd");
        QSet<int> portas;
        const QStringList fds
            = QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            char alvo[64];
            const QByteArray caminho = QFile::encodeName(pasta + QLatin1Char('/') + fd);
            const ssize_t n = ::readlink(caminho.constData(), alvo, sizeof alvo - 1);
            if (n <= 0)
                continue;
            const QByteArray texto(alvo, n);
            // "socket:[12345]"
            if (!texto.startsWith("socket:[") || !texto.endsWith(']'))
                continue;
            const auto achado = portasPorInode.constFind(texto.mid(8, texto.size() - 9));
            if (achado != portasPorInode.constEnd())
                portas.insert(achado.value());
        }
        if (portas.isEmpty())
            continue;
        QList<int> lista(portas.cbegin(), portas.cend());
        std::sort(lista.begin(), lista.end());
        resultado.insert(pid, lista);
    }
    return resultado;
}

void grupoProprio(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

void pararGrupo(QProcess &process, int carenciaMs)
{
    const qint64 pid = process.processId();
    if (pid <= 0)
        return;
    ::kill(-pid_t(pid), SIGTERM);
    if (!process.waitForFinished(carenciaMs)) {
        ::kill(-pid_t(pid), SIGKILL);
        process.waitForFinished(carenciaMs);
    }
}

} // namespace Platform::Processes
