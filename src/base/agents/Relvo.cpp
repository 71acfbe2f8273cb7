#include "base/agents/Relvo.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include "base/agents/Espera.h"
#include "base/config/Log.h"
#include "platform/UnixSocket.h"

namespace {

int characters(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool inFolder(const QString &cwd, const QString &folder)
{
    return cwd == folder || cwd.startsWith(folder + QLatin1Char('/'));
}

} // namespace

namespace Relvo {

QString socketPath()
{
    return QDir::homePath() + QStringLiteral("/.config/relvo/relvo.sock");
}

std::optional<RelvoProject> project(const QString &named)
{
    const QString query = named.trimmed().toLower();
    if (query.isEmpty())
        return std::nullopt;
    const QList<RelvoProject> projects = RelvoProject::all();
    for (const RelvoProject &p : projects) {
        if (p.name.toLower() == query)
            return p;
    }
    if (characters(query) < 4)
        return std::nullopt;
    for (const RelvoProject &p : projects) {
        const QString name = p.name.toLower();
        if (characters(name) >= 4 && (name.startsWith(query) || query.startsWith(name)))
            return p;
    }
    return std::nullopt;
}

bool isRunning()
{
    return QFileInfo::exists(socketPath());
}

bool switchToProject(const QString &name)
{
    // The daemon reads one request per line: a name that breaks the line would smuggle
    // in a second request.
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))
        || name.contains(QChar(0))) {
        Log::write(QStringLiteral("Relvo: nome de projeto com quebra de linha recusado"));
        return false;
    }
    const QString path = socketPath();
    const QByteArray line = QStringLiteral("switch:").toUtf8() + name.toUtf8() + '\n';
    const Platform::UnixSocket::Envio sent = Platform::UnixSocket::sendOnce(path, line);
    if (sent.tooLong)
        return false;
    if (!sent.connected) {
        Log::write(QStringLiteral("Relvo: não consegui conectar em ") + path);
        return false;
    }
    Log::write(QStringLiteral("Relvo: pedido switch:") + name + QStringLiteral(" (")
               + QString::number(sent.written) + QStringLiteral(" bytes)"));
    return sent.written > 0;
}

std::optional<LiveSession> waitForSession(const QString &inDirectory, double timeout, double poll)
{
    const qint64 deadline = Espera::agoraMs() + qint64(timeout * 1000.0);
    if (Espera::agoraMs() >= deadline)
        return std::nullopt;
    for (;;) {
        const QList<LiveSession> sessions = Sessions::live();
        for (const LiveSession &s : sessions) {
            if (s.kind == QLatin1String("interactive") && inFolder(s.cwd, inDirectory))
                return s;
        }
        Espera::dormir(int(poll * 1000.0));
        if (Espera::agoraMs() >= deadline)
            return std::nullopt;
    }
}

} // namespace Relvo
