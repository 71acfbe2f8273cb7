#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace Utils::Dates {

// Stand-ins for "no date" that still sort: before and after every real date.
inline QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

inline QDateTime distantFuture()
{
    return QDateTime(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
}

// The instant the stored numeric dates count their seconds from: 2001-01-01T00:00:00Z.
inline const QDateTime &referenceDate()
{
    static const QDateTime r(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return r;
}

// An ISO 8601 instant with its zone, to the second; anything looser reads as nothing.
std::optional<QDateTime> lerInstante(const QString &texto);

} // namespace Utils::Dates
