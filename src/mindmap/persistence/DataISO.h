#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

// The dates of the mind-map files: ISO 8601 in UTC with whole seconds, "2025-03-14T09:26:53Z".
namespace DataISO {

QString write(const QDateTime &date);
// Only that form (a zone offset such as "+01:00" in place of "Z" is accepted); fractional
// seconds or anything else give none.
std::optional<QDateTime> read(const QString &text);

} // namespace DataISO
