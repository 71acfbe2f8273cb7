#include "base/agents/Sessions.h"

#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/Processes.h"

namespace {

std::optional<qint32> int32Of(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<qint32>::min()
        || d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(d);
}

QString textOr(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString() : QString();
}

std::optional<LiveSession> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue cwd = o.value(QLatin1String("cwd"));
    if (!name.isString() || !cwd.isString())
        return std::nullopt;
    LiveSession session;
    session.name = name.toString();
    session.cwd = cwd.toString();
    session.kind = textOr(o, QStringLiteral("kind"));
    session.status = textOr(o, QStringLiteral("status"));
    if (const QJsonValue id = o.value(QLatin1String("sessionId")); id.isString())
        session.sessionId = id.toString();
    session.pid = int32Of(o.value(QLatin1String("pid")));
    // A session whose process is gone (or may not be signalled) has ended.
    if (session.pid && !Platform::Processes::exists(*session.pid))
        return std::nullopt;
    return session;
}

} // namespace

namespace Sessions {

QList<LiveSession> live()
{
    const QDir folder(QDir::homePath() + QStringLiteral("/.claude/sessions"));
    const QStringList names
        = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QList<LiveSession> sessions;
    for (const QString &name : names) {
        // The extension test is exact: "x.JSON" is not a session file.
        if (!name.endsWith(QLatin1String(".json")) || name == QLatin1String(".json"))
            continue;
        if (auto session = read(folder.filePath(name)))
            sessions.append(std::move(*session));
    }
    return sessions;
}

} // namespace Sessions
