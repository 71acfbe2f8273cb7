#include "inbox/dates/DateParser.h"

#include <array>
#include <limits>

#include <QRegularExpression>

#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/core/Strings.h"

namespace {

struct PalavraDoDia
{
    const char16_t *palavra;
    // Gregorian numbering: 1 Sunday ... 7 Saturday.
    int diaDaSemana;
};

constexpr std::array<PalavraDoDia, 15> kPalavrasDosDiasDaSemana{{{u"dom", 1},
                                                                 {u"sun", 1},
                                                                 {u"seg", 2},
                                                                 {u"mon", 2},
                                                                 {u"ter", 3},
                                                                 {u"tue", 3},
                                                                 {u"qua", 4},
                                                                 {u"wed", 4},
                                                                 {u"qui", 5},
                                                                 {u"thu", 5},
                                                                 {u"sex", 6},
                                                                 {u"fri", 6},
                                                                 {u"sab", 7},
                                                                 {u"s\u00e1b", 7},
                                                                 {u"sat", 7}}};

// Indexed by the Gregorian weekday minus one.
constexpr std::array<const char16_t *, 7> kAbreviaturasDaPrevia{
    u"Dom", u"Seg", u"Ter", u"Qua", u"Qui", u"Sex", u"S\u00e1b"};

// Spaces and tabs off both ends, lower case, composed form (so a decomposed "ã" matches).
QString normalizarFrase(const QString &texto)
{
    return Utils::Strings::trimmedWhitespace(texto).toLower().normalized(
        QString::NormalizationForm_C);
}

bool ehPalavra(const QString &frase, std::initializer_list<const char16_t *> palavras)
{
    for (const char16_t *p : palavras) {
        if (frase == QStringView(p))
            return true;
    }
    return false;
}

// Qt numbers Monday 1 ... Sunday 7.
int diaGregorianoDaSemana(const QDate &dia)
{
    return dia.dayOfWeek() % 7 + 1;
}

std::optional<QDateTime> inicioDoDia(const QDate &dia)
{
    if (!dia.isValid())
        return std::nullopt;
    const QDateTime inicio = dia.startOfDay();
    if (!inicio.isValid())
        return std::nullopt;
    return inicio;
}

// A run of ASCII digits as a number; `seGrande` when it does not fit in 64 bits.
qint64 numeroDosDigitos(QStringView digitos, qint64 seGrande)
{
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    return ok ? n : seGrande;
}

std::optional<QDateTime> contagemEUnidade(const QString &frase, const QDate &hoje)
{
    static const QRegularExpression forma(QStringLiteral("^([0-9]+)([dwmy])\\z"));
    const QRegularExpressionMatch m = forma.match(frase);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 n = numeroDosDigitos(m.capturedView(1), 0);
    const QChar unidade = m.capturedView(2).at(0);
    constexpr qint64 kMaiorInt = std::numeric_limits<int>::max();
    QDate dia;
    if (unidade == u'd') {
        dia = hoje.addDays(n);
    } else if (unidade == u'w') {
        qint64 dias = 0;
        if (__builtin_mul_overflow(n, qint64(7), &dias))
            return std::nullopt;
        dia = hoje.addDays(dias);
    } else if (n > kMaiorInt) {
        return std::nullopt;
    } else if (unidade == u'm') {
        dia = hoje.addMonths(int(n));
    } else {
        dia = hoje.addYears(int(n));
    }
    return inicioDoDia(dia);
}

std::optional<QDateTime> diaDaSemana(const QString &frase, const QDate &hoje)
{
    for (const PalavraDoDia &p : kPalavrasDosDiasDaSemana) {
        if (frase != QStringView(p.palavra))
            continue;
        int dias = (p.diaDaSemana - diaGregorianoDaSemana(hoje) + 7) % 7;
        if (dias == 0)
            dias = 7;
        return inicioDoDia(hoje.addDays(dias));
    }
    return std::nullopt;
}

std::optional<QDateTime> diaEMes(const QString &frase, const QDate &hoje)
{
    static const QRegularExpression forma(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})(?:/([0-9]{2,4}))?\\z"));
    const QRegularExpressionMatch m = forma.match(frase);
    if (!m.hasMatch())
        return std::nullopt;
    const int dia = int(numeroDosDigitos(m.capturedView(1), 1));
    const int mes = int(numeroDosDigitos(m.capturedView(2), 1));
    int ano = hoje.year();
    if (m.hasCaptured(3)) {
        ano = int(numeroDosDigitos(m.capturedView(3), hoje.year()));
        // Two digits are this century's; three or four are the year as written.
        if (m.capturedLength(3) == 2)
            ano += 2000;
    }
    // Lenient like the calendar: January of the year, plus the months, plus the days, so
    // 31/2 is early March and day 0 the last day of the month before.
    return inicioDoDia(QDate(ano, 1, 1).addMonths(mes - 1).addDays(dia - 1));
}

std::optional<QDateTime> anoMesDia(const QString &frase)
{
    static const QRegularExpression forma(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})\\z"));
    const QRegularExpressionMatch m = forma.match(frase);
    if (!m.hasMatch())
        return std::nullopt;
    return inicioDoDia(
        QDate(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt()));
}

} // namespace

std::optional<QDateTime> DateParser::parse(const QString &texto, const QDateTime &agora)
{
    const QString frase = normalizarFrase(texto);
    if (frase.isEmpty())
        return std::nullopt;
    const QDate hoje = agora.toLocalTime().date();
    if (const auto r = contagemEUnidade(frase, hoje))
        return r;
    if (ehPalavra(frase, {u"hoje", u"hj", u"today"}))
        return inicioDoDia(hoje);
    if (ehPalavra(frase, {u"amanh\u00e3", u"amanha", u"amh", u"tomorrow", u"tom"}))
        return inicioDoDia(hoje.addDays(1));
    if (ehPalavra(frase, {u"ontem", u"yesterday"}))
        return inicioDoDia(hoje.addDays(-1));
    if (const auto r = diaDaSemana(frase, hoje))
        return r;
    if (const auto r = diaEMes(frase, hoje))
        return r;
    return anoMesDia(frase);
}

std::optional<QDateTime> DateParser::parseRelativeHours(const QString &texto,
                                                        const QDateTime &agora)
{
    const QString frase = normalizarFrase(texto);
    if (!frase.endsWith(u'h'))
        return std::nullopt;
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+\\z"));
    const QString resto = frase.chopped(1);
    if (!numero.match(resto).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 horas = resto.toLongLong(&ok);
    if (!ok || horas < 1 || horas > 24)
        return std::nullopt;
    return agora.addSecs(horas * 3600);
}

std::optional<DateParser::ComHora> DateParser::parseWithTime(const QString &texto,
                                                             const QDateTime &agora)
{
    if (const auto momento = parseRelativeHours(texto, agora))
        return ComHora{*momento, true};
    if (const auto dia = parse(texto, agora))
        return ComHora{*dia, false};
    return std::nullopt;
}

std::optional<QString> DateParser::preview(const QString &texto, const QDateTime &agora)
{
    const auto lido = parseWithTime(texto, agora);
    if (!lido)
        return std::nullopt;
    const QDateTime local = lido->date.toLocalTime();
    // The weekday in the interface's language, the numbers in the person's order.
    const QString diaDaSemana
        = Idioma::emIngles()
              ? Idioma::localeDaInterface().dayName(local.date().dayOfWeek(), QLocale::ShortFormat)
              : QString::fromUtf16(kAbreviaturasDaPrevia[diaGregorianoDaSemana(local.date()) - 1]);
    QString linha = diaDaSemana + QStringLiteral(", ")
                    + local.date().toString(OrdemDaData::naOrdem(QStringLiteral("dd/MM/yyyy")));
    if (lido->hasTime)
        linha += QStringLiteral(" \u00b7 ") + local.time().toString(QStringLiteral("HH:mm"));
    return linha;
}
