#pragma once

#include <optional>

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>

// The relative days the journal and the task editor speak of: yesterday, today, tomorrow.
// The raw values are also the last part of journal-day links.
class Agenda final
{
public:
    enum Caso { ontem, hoje, amanha };

    constexpr Agenda(Caso caso)
        : m_caso(caso)
    {}

    constexpr Caso caso() const { return m_caso; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The translated label ("Ontem", "Hoje", "Amanhã").
    QString rotulo() const;
    // Local midnight (or the day's first moment) of the relative day.
    QDateTime data(const QDateTime &agora) const;

    // Exact, case-sensitive: "hoje" is today, "Hoje" is nothing.
    static std::optional<Agenda> fromRawValue(const QString &raw);
    static QList<Agenda> allCases();

    constexpr bool operator==(const Agenda &) const = default;

private:
    Caso m_caso;
};

inline size_t qHash(Agenda agenda, size_t seed = 0)
{
    return qHash(int(agenda.caso()), seed);
}
