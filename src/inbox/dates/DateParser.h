#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

// The inbox's reader of short date phrases typed into date fields ("amanhã", "sex", "3d",
// "15/04", "2h"), in the local calendar and time zone. Every operation is a pure function of
// its text and of `agora`, the current moment, which callers leave at its default.
namespace DateParser {

struct ComHora
{
    QDateTime date;
    // True only for the hour form ("3h").
    bool hasTime = false;
};

// The start of the day the phrase names, or nothing.
std::optional<QDateTime> parse(const QString &texto,
                               const QDateTime &agora = QDateTime::currentDateTime());

// Now plus 1 to 24 whole hours ("5h", "+5h"), or nothing.
std::optional<QDateTime> parseRelativeHours(const QString &texto,
                                            const QDateTime &agora = QDateTime::currentDateTime());

// The hour form first, then the day forms.
std::optional<ComHora> parseWithTime(const QString &texto,
                                     const QDateTime &agora = QDateTime::currentDateTime());

// "Seg, 15/04/2024", followed by " · " and "HH:mm" for the hour form; nothing exactly when
// the phrase is not recognised.
std::optional<QString> preview(const QString &texto,
                               const QDateTime &agora = QDateTime::currentDateTime());

} // namespace DateParser
