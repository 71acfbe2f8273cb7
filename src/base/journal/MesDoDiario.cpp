#include "base/journal/MesDoDiario.h"

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/journal/Diario.h"

namespace MesDoDiario {

QDate inicioDoMes(const QDate &hoje, int deslocamento)
{
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    if (!primeiro.isValid())
        return hoje;
    const QDate mudado = primeiro.addMonths(deslocamento);
    return mudado.isValid() ? mudado : primeiro;
}

QList<std::optional<QDate>> celulas(const QDate &inicioDoMes, Qt::DayOfWeek primeiro)
{
    QList<std::optional<QDate>> out;
    if (!inicioDoMes.isValid())
        return out;
    // Qt numbers the weekdays from Monday (1) to Sunday (7).
    const int vazias = (inicioDoMes.dayOfWeek() - int(primeiro) + 7) % 7;
    for (int i = 0; i < vazias; ++i)
        out.append(std::nullopt);
    const int dias = inicioDoMes.daysInMonth() > 0 ? inicioDoMes.daysInMonth() : 30;
    for (int i = 0; i < dias; ++i) {
        const QDate d = inicioDoMes.addDays(i);
        if (d.isValid())
            out.append(d);
    }
    return out;
}

int semanas(const QList<std::optional<QDate>> &celulas)
{
    return int((celulas.size() + 6) / 7);
}

QStringList letrasDaSemana(const QLocale &locale, Qt::DayOfWeek primeiro)
{
    QStringList out;
    for (int i = 0; i < 7; ++i)
        out.append(
            locale.standaloneDayName((int(primeiro) - 1 + i) % 7 + 1, QLocale::NarrowFormat));
    return out;
}

QString tituloDoMes(const QDate &inicioDoMes, const QLocale &locale)
{
    return (locale.standaloneMonthName(inicioDoMes.month(), QLocale::LongFormat) + QLatin1Char(' ')
            + QString::number(inicioDoMes.year()))
        .toUpper();
}

QSet<QString> chavesDoDiario(const QList<ThreadDeDemandas> &threads)
{
    QSet<QString> out;
    for (const ThreadDeDemandas &t : threads)
        if (t.chave.startsWith(Diario::prefixoDaThread))
            out.insert(t.chave);
    return out;
}

bool temRegistro(const QSet<QString> &chaves, const QDate &dia)
{
    return chaves.contains(Diario::chaveDaThread(dia));
}

QString nomeAcessivel(const QDate &dia, bool hoje, bool temRegistro)
{
    QStringList partes{DateFormatter::daInterface(QStringLiteral("dMMMM")).string(dia)};
    if (hoje)
        partes.append(traduzido(QStringLiteral("hoje")));
    if (temRegistro)
        partes.append(traduzido(QStringLiteral("tem registro")));
    return partes.join(QStringLiteral(", "));
}

} // namespace MesDoDiario
