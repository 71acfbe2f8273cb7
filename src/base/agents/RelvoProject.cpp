#include "base/agents/RelvoProject.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "base/projects/ListaDeProjetos.h"

namespace {

// "lastActivity" counts seconds from 2001-01-01 00:00:00 UTC.
const QDateTime kReferenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());

// Optional members: absent or null is nothing; any other type fails the entry.
template <typename T, typename Check, typename Take>
bool optionalMember(
    const QJsonObject &o, const char *key, std::optional<T> &field, Check check, Take take)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!check(v))
        return false;
    field = take(v);
    return true;
}

std::optional<RelvoProject> decode(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue directory = o.value(QLatin1String("directory"));
    if (!name.isString() || !directory.isString())
        return std::nullopt;
    RelvoProject p;
    p.name = name.toString();
    p.directory = directory.toString();
    const auto isString = [](const QJsonValue &v) { return v.isString(); };
    const auto toString = [](const QJsonValue &v) { return v.toString(); };
    const bool whole = optionalMember(o, "category", p.category, isString, toString)
                       && optionalMember(o, "description", p.about, isString, toString)
                       // Entries copied from the daemon's list name it "about".
                       && (p.about || optionalMember(o, "about", p.about, isString, toString))
                       && optionalMember(
                           o,
                           "open",
                           p.open,
                           [](const QJsonValue &v) { return v.isBool(); },
                           [](const QJsonValue &v) { return v.toBool(); })
                       && optionalMember(
                           o,
                           "lastActivity",
                           p.lastActivity,
                           [](const QJsonValue &v) { return v.isDouble(); },
                           [](const QJsonValue &v) {
                               return kReferenceDate.addMSecs(qint64(v.toDouble() * 1000.0));
                           });
    if (!whole)
        return std::nullopt;
    return p;
}

} // namespace

QList<RelvoProject> RelvoProject::decodeList(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return {};
    QList<RelvoProject> list;
    for (const QJsonValue item : doc.array()) {
        auto project = decode(item);
        if (!project)
            return {};
        list.append(std::move(*project));
    }
    return list;
}

QString RelvoProject::registryPath()
{
    return ListaDeProjetos::caminho();
}

QList<RelvoProject> RelvoProject::all()
{
    QFile file(registryPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeList(file.readAll());
}

std::optional<QDateTime> RelvoProject::diskActivity() const
{
    if (lastActivity)
        return lastActivity;
    std::optional<QDateTime> latest;
    for (const QString &path : {directory, directory + QStringLiteral("/.git")}) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        const QDateTime modified = info.lastModified();
        if (modified.isValid() && (!latest || modified > *latest))
            latest = modified;
    }
    return latest;
}
