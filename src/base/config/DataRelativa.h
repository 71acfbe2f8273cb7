#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

// A short typed date ("amanhã", "sex 9h", "15/11", "+2w", "2025-11-15") read relative to a
// given present, and the short numeric form with the weekday that previews it.
namespace DataRelativa {

struct Resultado
{
    // Midnight (local time) at the start of the day when the text fixed no time of day.
    QDateTime dia;
    bool comHora = false;

    bool operator==(const Resultado &) const = default;
};

// No result means the text was not recognised; callers keep the old date and say so.
// An empty field means "remove the date" and is the caller's to handle before this.
std::optional<Resultado> interpretar(const QString &texto, const QDateTime &agora);

// "15/11/25 - Sex" (or "11/15/25 - Sex" month first); nomeDoDia maps the Portuguese
// weekday label to the one to show.
QString formatar(
    const QDateTime &data,
    const std::function<QString(const QString &)> &nomeDoDia = [](const QString &s) { return s; },
    bool mesPrimeiro = false);

} // namespace DataRelativa
