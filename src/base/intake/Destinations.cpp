#include "base/intake/Destinations.h"

#include <QSet>

#include "base/agents/Canal.h"
#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/intake/Sessions.h"

QString Destinations::normalizarProjeto(const QString &name, const QString &fallback)
{
    if (fallback.isEmpty())
        return name;
    if (name == fallback)
        return fallback;
    const QString lowerName = name.toLower();
    const QString lowerFallback = fallback.toLower();
    if (lowerName == lowerFallback || lowerName.startsWith(lowerFallback + QLatin1Char('-')))
        return fallback;
    return name;
}

QString Destinations::resolveFallback(const QString &session, const QList<Destination> &among)
{
    if (session.isEmpty())
        return tr(QStringLiteral("Sem projeto"));
    QList<QString> candidates;
    const QString lower = session.toLower();
    for (const Destination &d : among) {
        if (d.session == session)
            return session;
        if (QString::localeAwareCompare(d.session.toLower(), lower) == 0
            || d.session.toLower().startsWith(lower))
            candidates.append(d.session);
    }
    if (candidates.isEmpty())
        return session;
    if (candidates.size() == 1)
        return candidates.first();
    QSet<QString> withChannel;
    for (const LiveSession &live : Sessions::live()) {
        if (live.pid && Canal::socket(*live.pid))
            withChannel.insert(live.name);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        if (withChannel.contains(candidate))
            return candidate;
    }
    return candidates.first();
}
