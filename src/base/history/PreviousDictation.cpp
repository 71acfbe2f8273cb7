#include "base/history/PreviousDictation.h"

std::optional<PreviousDictation>
PreviousDictation::fromEntry(const std::optional<History::Entry> &entry, const QDateTime &now)
{
    if (!entry || !entry->delivered)
        return std::nullopt;
    const qint64 ms = entry->at.msecsTo(now);
    if (ms < 0 || ms >= 300'000)
        return std::nullopt;
    return PreviousDictation{entry->session, entry->transcript, int(ms / 1000)};
}

QString PreviousDictation::promptLine() const
{
    return QStringLiteral("O ditado anterior, há ") + QString::number(secondsAgo)
           + QStringLiteral("s, foi para ") + session + QStringLiteral(": \"") + transcript
           + QStringLiteral("\". Se esta mensagem parecer continuação dele, use o mesmo destino.");
}
