#pragma once

#include <QDate>
#include <QDateTime>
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

} // namespace Utils::Dates
