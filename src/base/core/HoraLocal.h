#pragma once

#include <QDateTime>
#include <QTimeZone>

// Instants shown as the wall clock of one zone, for a batch of many dates at once (a map's or a
// list's rows). `QDateTime::toLocalTime` asks the C library for the zone at every call, which
// reads the zone again each time; this keeps the offset of the span between two of the zone's
// transitions and asks again only outside it. The zone is taken when the object is made: a
// batch made after the person changed zones shows the new one.
class HoraLocal
{
public:
    // The zone the program runs in.
    HoraLocal();
    explicit HoraLocal(QTimeZone fuso);

    // The instant's date and time on the zone's wall clock, as a time in UTC that carries
    // those numbers; an instant already in local time is returned as it is.
    QDateTime local(const QDateTime &instante);

private:
    QTimeZone m_fuso;
    // The span [m_desde, m_ate) in milliseconds since the epoch where m_deslocamento holds.
    bool m_temSpan = false;
    qint64 m_desde = 0;
    qint64 m_ate = 0;
    qint64 m_deslocamentoMs = 0;
};
