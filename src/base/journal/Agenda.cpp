#include "base/journal/Agenda.h"

#include "base/config/Traducao.h"

QString Agenda::rawValue() const
{
    switch (m_caso) {
    case ontem:
        return QStringLiteral("ontem");
    case hoje:
        return QStringLiteral("hoje");
    case amanha:
        return QStringLiteral("amanha");
    }
    return {};
}

QString Agenda::rotulo() const
{
    switch (m_caso) {
    case ontem:
        return tr(QStringLiteral("Ontem"));
    case hoje:
        return tr(QStringLiteral("Hoje"));
    case amanha:
        return tr(QStringLiteral("Amanhã"));
    }
    return {};
}

QDateTime Agenda::data(const QDateTime &agora) const
{
    const QDateTime local = agora.toLocalTime();
    const int offset = m_caso == ontem ? -1 : m_caso == amanha ? 1 : 0;
    QDateTime base = local.addDays(offset);
    if (!base.isValid())
        base = local;
    return base.date().startOfDay();
}

std::optional<Agenda> Agenda::fromRawValue(const QString &raw)
{
    for (const Agenda agenda : allCases()) {
        if (agenda.rawValue() == raw)
            return agenda;
    }
    return std::nullopt;
}

QList<Agenda> Agenda::allCases()
{
    return {ontem, hoje, amanha};
}
