#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "base/history/History.h"

// The dictation made just before the current one, offered to the router as context.
struct PreviousDictation
{
    QString session;
    QString transcript;
    int secondsAgo = 0;

    bool operator==(const PreviousDictation &) const = default;

    // A delivered entry younger than five minutes; `now` is the clock's reading.
    static std::optional<PreviousDictation> fromEntry(const std::optional<History::Entry> &entry,
                                                      const QDateTime &now
                                                      = QDateTime::currentDateTimeUtc());

    QString promptLine() const;
};
