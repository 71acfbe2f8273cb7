#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

struct ThreadDeDemandas;

// The journal's month calendar, decided without widgets: the month shown, its cells from
// Monday, the weekday letters, the title, the days that have a journal entry and the
// accessible name of a day.
namespace MesDoDiario {

// The first day of the month `deslocamento` months from the one holding `hoje`.
QDate inicioDoMes(const QDate &hoje, int deslocamento);
// Empty cells up to the month's first weekday (weeks start on `primeiro`), then every day of
// the month; nothing fills the last week.
QList<std::optional<QDate>> celulas(const QDate &inicioDoMes, Qt::DayOfWeek primeiro);
// The grid's rows of days (four to six).
int semanas(const QList<std::optional<QDate>> &celulas);
// The narrow stand-alone weekday names, `primeiro` first.
QStringList letrasDaSemana(const QLocale &locale, Qt::DayOfWeek primeiro);
// The month's stand-alone name and the year, in capitals ("NOVEMBER 2025").
QString tituloDoMes(const QDate &inicioDoMes, const QLocale &locale);

// The keys of the journal's day threads ("dia-…").
QSet<QString> chavesDoDiario(const QList<ThreadDeDemandas> &threads);
bool temRegistro(const QSet<QString> &chaves, const QDate &dia);

// The day and month in the interface language, then "hoje" and "tem registro" as they apply.
QString nomeAcessivel(const QDate &dia, bool hoje, bool temRegistro);

} // namespace MesDoDiario
