#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

// The relative-day shortcut of the Diary: yesterday, today or tomorrow.
enum class Agenda { ontem, hoje, amanha };

namespace Agendas {

QString rawValue(Agenda agenda);
// The start of that day relative to `agora`, in local time.
QDateTime data(Agenda agenda, const QDateTime &agora);
QString rotulo(Agenda agenda);

} // namespace Agendas

// The keys of Diary day threads: "dia-" and the local date as yyyy-MM-dd.
namespace ChaveDoDia {

QString deData(const QDate &dia);
QString deMomento(const QDateTime &momento);
// The day a key names; nothing for a key without the prefix or with a date that does not parse.
std::optional<QDate> dia(const QString &chave);

} // namespace ChaveDoDia
