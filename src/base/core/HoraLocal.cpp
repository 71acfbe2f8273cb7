#include "base/core/HoraLocal.h"

#include <limits>

HoraLocal::HoraLocal()
    : HoraLocal(QTimeZone::systemTimeZone())
{}

HoraLocal::HoraLocal(QTimeZone fuso)
    : m_fuso(std::move(fuso))
{}

QDateTime HoraLocal::local(const QDateTime &instante)
{
    if (!instante.isValid() || instante.timeSpec() == Qt::LocalTime)
        return instante;
    // A zone Qt cannot read is left to the C library, as before.
    if (!m_fuso.isValid()) {
        const QDateTime l = instante.toLocalTime();
        return QDateTime(l.date(), l.time(), Qt::UTC);
    }
    const qint64 ms = instante.toMSecsSinceEpoch();
    if (!m_temSpan || ms < m_desde || ms >= m_ate) {
        m_deslocamentoMs = qint64(m_fuso.offsetFromUtc(instante)) * 1000;
        m_desde = std::numeric_limits<qint64>::min();
        m_ate = std::numeric_limits<qint64>::max();
        if (m_fuso.hasTransitions()) {
            // The transition at the instant itself starts its span.
            const QTimeZone::OffsetData antes = m_fuso.previousTransition(instante.addMSecs(1));
            if (antes.atUtc.isValid())
                m_desde = antes.atUtc.toMSecsSinceEpoch();
            const QTimeZone::OffsetData depois = m_fuso.nextTransition(instante);
            if (depois.atUtc.isValid())
                m_ate = depois.atUtc.toMSecsSinceEpoch();
        } else {
            // Without a table of transitions only the instant itself is known.
            m_desde = ms;
            m_ate = ms + 1;
        }
        m_temSpan = true;
    }
    return QDateTime::fromMSecsSinceEpoch(ms + m_deslocamentoMs, Qt::UTC);
}
