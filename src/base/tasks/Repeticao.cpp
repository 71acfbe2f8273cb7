#include "base/tasks/Repeticao.h"

#include <algorithm>
#include <limits>

#include <QDate>
#include <QStringList>

#include "base/config/Traducao.h"

namespace {

// The number after the first `"key"` in the text: colons and spaces skipped, then a run of
// decimal digits. No sign is read, so a negative number gives nothing.
std::optional<qint64> numeroDaChave(const QString &json, const QString &key)
{
    const QString quoted = QLatin1Char('"') + key + QLatin1Char('"');
    const qsizetype at = json.indexOf(quoted);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + quoted.size();
    while (i < json.size() && (json[i] == QLatin1Char(':') || json[i] == QLatin1Char(' ')))
        ++i;
    const qsizetype start = i;
    while (i < json.size() && json[i].isNumber())
        ++i;
    const QStringView run = QStringView(json).mid(start, i - start);
    if (run.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : run) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Day of the week with Sunday = 1 ... Saturday = 7.
int diaDaSemana(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

std::optional<QDateTime> inicio(const QDate &date)
{
    if (!date.isValid())
        return std::nullopt;
    const QDateTime start = date.startOfDay();
    if (!start.isValid())
        return std::nullopt;
    return start;
}

std::optional<QDate> somarDias(const QDate &date, qint64 days)
{
    const QDate result = date.addDays(days);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

// The month's name in Portuguese, January at 0; a number out of range takes the nearest month.
QString nomeDoMes(qint64 mes)
{
    static const QStringList meses{QStringLiteral("janeiro"),
                                   QStringLiteral("fevereiro"),
                                   QStringLiteral("março"),
                                   QStringLiteral("abril"),
                                   QStringLiteral("maio"),
                                   QStringLiteral("junho"),
                                   QStringLiteral("julho"),
                                   QStringLiteral("agosto"),
                                   QStringLiteral("setembro"),
                                   QStringLiteral("outubro"),
                                   QStringLiteral("novembro"),
                                   QStringLiteral("dezembro")};
    return meses[std::clamp<qint64>(mes, 0, 11)];
}

} // namespace

QString Repeticao::Padrao::json() const
{
    switch (caso) {
    case Caso::dias:
        return QStringLiteral("{\"type\":\"days\",\"interval\":%1}").arg(numero);
    case Caso::semanal:
        return QStringLiteral("{\"type\":\"weekly\",\"dayOfWeek\":%1}").arg(numero);
    case Caso::mensal:
        return QStringLiteral("{\"type\":\"monthly\",\"dayOfMonth\":%1}").arg(numero);
    case Caso::anual:
        return QStringLiteral("{\"type\":\"yearly\",\"dayOfMonth\":%1,\"month\":%2}")
            .arg(QString::number(numero), QString::number(mes));
    case Caso::diasUteis:
        break;
    }
    return QStringLiteral("{\"type\":\"weekdays\"}");
}

std::optional<Repeticao::Padrao> Repeticao::Padrao::fromJson(const QString &json)
{
    static const QString typeKey = QStringLiteral("\"type\"");
    const qsizetype at = json.indexOf(typeKey);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + typeKey.size();
    while (i < json.size()
           && (json[i] == QLatin1Char(':') || json[i] == QLatin1Char(' ')
               || json[i] == QLatin1Char('"')))
        ++i;
    qsizetype end = json.indexOf(QLatin1Char('"'), i);
    if (end < 0)
        end = json.size();
    const QString word = json.mid(i, end - i);

    if (word == QLatin1String("weekdays"))
        return diasUteis();
    if (word == QLatin1String("days")) {
        if (const auto n = numeroDaChave(json, QStringLiteral("interval")))
            return dias(*n);
    } else if (word == QLatin1String("weekly")) {
        if (const auto n = numeroDaChave(json, QStringLiteral("dayOfWeek")))
            return semanal(*n);
    } else if (word == QLatin1String("monthly")) {
        if (const auto n = numeroDaChave(json, QStringLiteral("dayOfMonth")))
            return mensal(*n);
    } else if (word == QLatin1String("yearly")) {
        const auto day = numeroDaChave(json, QStringLiteral("dayOfMonth"));
        const auto month = numeroDaChave(json, QStringLiteral("month"));
        if (day && month)
            return anual(*day, *month);
    }
    return std::nullopt;
}

QString Repeticao::textoDoTipo(Tipo tipo)
{
    return tipo == Tipo::relativa ? QStringLiteral("relative") : QStringLiteral("absolute");
}

QString Repeticao::descricao() const
{
    static const QStringList diasDaSemana{QStringLiteral("domingo"),
                                          QStringLiteral("segunda"),
                                          QStringLiteral("terça"),
                                          QStringLiteral("quarta"),
                                          QStringLiteral("quinta"),
                                          QStringLiteral("sexta"),
                                          QStringLiteral("sábado")};
    switch (padrao.caso) {
    case Padrao::Caso::dias:
        if (padrao.numero == 1)
            return QStringLiteral("todo dia");
        return QStringLiteral("a cada %1 dias").arg(padrao.numero);
    case Padrao::Caso::semanal: {
        const qint64 index = std::clamp<qint64>(padrao.numero, 0, 6);
        const bool feminino = index >= 1 && index <= 5;
        return (feminino ? QStringLiteral("toda ") : QStringLiteral("todo ")) + diasDaSemana[index];
    }
    case Padrao::Caso::mensal:
        return QStringLiteral("todo dia %1").arg(padrao.numero);
    case Padrao::Caso::anual:
        return QStringLiteral("todo %1 de %2")
            .arg(QString::number(padrao.numero), nomeDoMes(padrao.mes));
    case Padrao::Caso::diasUteis:
        break;
    }
    return QStringLiteral("dias úteis");
}

QString Repeticao::descricaoNaTela() const
{
    switch (padrao.caso) {
    case Padrao::Caso::dias:
        if (padrao.numero != 1)
            return tr("a cada %@ dias", QString::number(padrao.numero));
        break;
    case Padrao::Caso::mensal:
        return tr("todo dia %@", QString::number(padrao.numero));
    case Padrao::Caso::anual:
        return tr(
            "todo %@ de %@", QString::number(padrao.numero), traduzido(nomeDoMes(padrao.mes)));
    case Padrao::Caso::semanal:
    case Padrao::Caso::diasUteis:
        break;
    }
    return traduzido(descricao());
}

std::optional<QDateTime> Repeticao::proxima(const std::optional<QDateTime> &vencimento,
                                            const QDateTime &concluidaEm) const
{
    const QDateTime base = (tipo == Tipo::absoluta && vencimento) ? *vencimento : concluidaEm;
    const QDate start = base.toLocalTime().date();
    if (!start.isValid())
        return std::nullopt;

    switch (padrao.caso) {
    case Padrao::Caso::dias: {
        const auto day = somarDias(start, std::max<qint64>(padrao.numero, 1));
        return day ? inicio(*day) : std::nullopt;
    }
    case Padrao::Caso::semanal: {
        QDate candidate = start.addDays(1);
        for (int step = 0; step < 7; ++step) {
            if (padrao.numero == diaDaSemana(candidate) - 1)
                return inicio(candidate);
            candidate = candidate.addDays(1);
        }
        return inicio(start.addDays(8));
    }
    case Padrao::Caso::mensal: {
        const QDate next = start.addMonths(1);
        if (!next.isValid())
            return std::nullopt;
        const qint64 day = std::min<qint64>(padrao.numero, next.daysInMonth());
        return inicio(QDate(next.year(), next.month(), int(std::max<qint64>(day, 0))));
    }
    case Padrao::Caso::anual: {
        const int year = start.year() + 1;
        if (padrao.mes < 0 || padrao.mes > 11)
            return std::nullopt;
        const int month = int(padrao.mes) + 1;
        const qint64 day = std::min<qint64>(padrao.numero, QDate(year, month, 1).daysInMonth());
        return inicio(QDate(year, month, int(std::max<qint64>(day, 0))));
    }
    case Padrao::Caso::diasUteis:
        break;
    }
    QDate candidate = start.addDays(1);
    while (diaDaSemana(candidate) == 7 || diaDaSemana(candidate) == 1)
        candidate = candidate.addDays(1);
    return inicio(candidate);
}
