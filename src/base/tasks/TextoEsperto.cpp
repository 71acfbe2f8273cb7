#include "base/tasks/TextoEsperto.h"

#include <limits>

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include "base/config/OrdemDaData.h"
#include "base/core/Strings.h"
#include "base/tasks/Repeticao.h"

namespace {

const QChar kSpace(u' ');

struct Hora
{
    int hora = 0;
    int minuto = 0;
};

enum class Unidade { dia, semana, mes, ano };

struct Entrada
{
    QStringList nomes;
    int numero;
};

// Weekdays numbered 1 = Sunday ... 7 = Saturday.
const QList<Entrada> &diasDaSemana()
{
    static const QList<Entrada> table{
        {{"domingo", "dom", "sunday", "sun"}, 1},
        {{"segunda", "segunda-feira", "seg", "monday", "mon"}, 2},
        {{"terca", "terca-feira", "ter", "tuesday", "tue"}, 3},
        {{"quarta", "quarta-feira", "qua", "wednesday", "wed"}, 4},
        {{"quinta", "quinta-feira", "qui", "thursday", "thu"}, 5},
        {{"sexta", "sexta-feira", "sex", "friday", "fri"}, 6},
        {{"sabado", "sab", "saturday", "sat"}, 7},
    };
    return table;
}

const QList<Entrada> &meses()
{
    static const QList<Entrada> table{
        {{"janeiro", "jan", "january"}, 1},
        {{"fevereiro", "fev", "feb", "february"}, 2},
        {{"marco", "mar", "march"}, 3},
        {{"abril", "abr", "apr", "april"}, 4},
        {{"maio", "mai", "may"}, 5},
        {{"junho", "jun", "june"}, 6},
        {{"julho", "jul", "july"}, 7},
        {{"agosto", "ago", "aug", "august"}, 8},
        {{"setembro", "set", "sep", "september"}, 9},
        {{"outubro", "out", "oct", "october"}, 10},
        {{"novembro", "nov", "november"}, 11},
        {{"dezembro", "dez", "dec", "december"}, 12},
    };
    return table;
}

std::optional<int> procurar(const QList<Entrada> &table, const QString &word)
{
    for (const Entrada &entry : table) {
        if (entry.nomes.contains(word))
            return entry.numero;
    }
    return std::nullopt;
}

const QStringList kProximo{"proxima", "proximo", "next"};
const QStringList kQueVem{"vem", "vier"};
const QStringList kLigacao{"as", "a", "at", "on", "no", "na", "dia", "de"};

QString aparar(const QString &text, const QString &chars)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && chars.contains(text[start]))
        ++start;
    while (end > start && chars.contains(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString apararPontuacao(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    qsizetype start = 0;
    qsizetype end = points.size();
    while (start < end && QChar::isPunct(char32_t(points[start])))
        ++start;
    while (end > start && QChar::isPunct(char32_t(points[end - 1])))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()) + start,
                             end - start);
}

QStringList palavras(const QString &text)
{
    return text.split(kSpace, Qt::SkipEmptyParts);
}

// A whole decimal integer with an optional sign, ASCII digits only.
std::optional<qint64> inteiro(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool soDigitos(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

QString normalizar(const QString &word)
{
    return aparar(TextoEsperto::dobrar(word), QStringLiteral(",.;:!?"));
}

std::optional<QDate> somar(const QDate &day, qint64 n, Unidade unidade)
{
    constexpr qint64 limit = 10'000'000;
    if (n > limit || n < -limit)
        return std::nullopt;
    QDate result;
    switch (unidade) {
    case Unidade::dia:
        result = day.addDays(n);
        break;
    case Unidade::semana:
        result = day.addDays(n * 7);
        break;
    case Unidade::mes:
        result = day.addMonths(int(n));
        break;
    case Unidade::ano:
        result = day.addYears(int(n));
        break;
    }
    if (!result.isValid())
        return std::nullopt;
    return result;
}

// The moment of the day at the time, local time. A time skipped by a daylight-saving change
// becomes the first moment after the gap.
std::optional<QDateTime> naHora(const QDate &day, const Hora &hora)
{
    const QTime time(hora.hora, hora.minuto);
    if (!time.isValid() || !day.isValid())
        return std::nullopt;
    const QDateTime moment(day, time);
    if (moment.isValid() && moment.date() == day && moment.time() == time)
        return moment;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QTimeZone::OffsetData change = zone.nextTransition(day.startOfDay());
    if (change.atUtc.isValid() && change.atUtc.toLocalTime().date() == day)
        return change.atUtc.toLocalTime();
    if (moment.isValid())
        return moment;
    return std::nullopt;
}

std::optional<Hora> horaDe(const QString &word)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2})(?::([0-9]{2}))?:?(am|pm)?\\z"));
    QString text = word;
    text.replace(u'h', u':');
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Hora result;
    result.hora = match.captured(1).toInt();
    if (result.hora >= 25)
        return std::nullopt;
    result.minuto = match.hasCaptured(2) ? match.captured(2).toInt() : 0;
    const QString meridiem = match.captured(3);
    if (meridiem.isEmpty()) {
        if (!word.contains(u':') && !word.contains(u'h'))
            return std::nullopt;
    } else if (meridiem == QLatin1String("pm") && result.hora <= 11) {
        result.hora += 12;
    } else if (meridiem == QLatin1String("am") && result.hora == 12) {
        result.hora = 0;
    }
    return result;
}

std::optional<QDate> atalhoRelativo(const QString &word, const QDate &hoje)
{
    if (word.size() < 2)
        return std::nullopt;
    const auto n = inteiro(QStringView(word).left(word.size() - 1));
    if (!n || *n < 1 || *n > 999)
        return std::nullopt;
    const QChar letter = word.back();
    if (letter == u'd')
        return somar(hoje, *n, Unidade::dia);
    if (letter == u's' || letter == u'w')
        return somar(hoje, *n, Unidade::semana);
    if (letter == u'm')
        return somar(hoje, *n, Unidade::mes);
    if (letter == u'y' || letter == u'a')
        return somar(hoje, *n, Unidade::ano);
    return std::nullopt;
}

std::optional<Unidade> unidadeDoCalendario(const QString &word)
{
    if (word == QLatin1String("semana") || word == QLatin1String("week"))
        return Unidade::semana;
    if (word == QLatin1String("mes") || word == QLatin1String("month"))
        return Unidade::mes;
    if (word == QLatin1String("ano") || word == QLatin1String("year"))
        return Unidade::ano;
    return std::nullopt;
}

bool proximoOuQueVem(const QStringList &words, qsizetype i, QSet<qsizetype> &usadas)
{
    if (i > 0 && kProximo.contains(words[i - 1])) {
        usadas.insert(i - 1);
        return true;
    }
    if (i + 2 < words.size() && words[i + 1] == QLatin1String("que")
        && kQueVem.contains(words[i + 2])) {
        usadas.insert(i + 1);
        usadas.insert(i + 2);
        return true;
    }
    return false;
}

std::optional<QDate> comecoDoProximo(Unidade unidade, const QDate &hoje)
{
    QDate result;
    switch (unidade) {
    case Unidade::semana:
        result = hoje.addDays(1 - hoje.dayOfWeek()).addDays(7);
        break;
    case Unidade::mes:
        result = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
        break;
    case Unidade::ano:
        result = QDate(hoje.year() + 1, 1, 1);
        break;
    case Unidade::dia:
        result = hoje.addDays(1);
        break;
    }
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<QDate> proximoDiaDoMes(int n, const QDate &hoje)
{
    const QDate thisMonth(hoje.year(), hoje.month(), n);
    if (thisMonth.isValid() && thisMonth >= hoje)
        return thisMonth;
    const QDate next = hoje.addMonths(1);
    if (!next.isValid())
        return std::nullopt;
    return QDate(next.year(), next.month(), std::min(n, next.daysInMonth()));
}

std::optional<qint64> anoCheio(const QString &text)
{
    const auto year = inteiro(text);
    if (!year)
        return std::nullopt;
    return *year < 100 ? *year + 2000 : *year;
}

std::optional<QDate> data(qint64 year, qint64 month, qint64 day)
{
    if (year < -100000 || year > 100000 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate built{int(year), int(month), int(day)};
    if (!built.isValid())
        return std::nullopt;
    return built;
}

std::optional<QDate> dataExplicita(const QString &word, const QDate &hoje)
{
    static const QRegularExpression separators(QStringLiteral("[/-]"));
    const QStringList parts = word.split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    QList<qint64> numbers;
    for (const QString &part : parts) {
        const auto n = soDigitos(part) ? inteiro(part) : std::nullopt;
        if (!n)
            return std::nullopt;
        numbers.append(*n);
    }
    qint64 year = hoje.year();
    qint64 month = 0;
    qint64 day = 0;
    if (parts.size() == 3 && parts[0].size() == 4) {
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
    } else {
        const bool monthFirst = OrdemDaData::mesPrimeiro();
        month = monthFirst ? numbers[0] : numbers[1];
        day = monthFirst ? numbers[1] : numbers[0];
        if (parts.size() == 3) {
            const auto full = anoCheio(parts[2]);
            if (!full)
                return std::nullopt;
            year = *full;
        }
    }
    auto result = data(year, month, day);
    if (result && parts.size() == 2 && *result < hoje) {
        const QDate moved = result->addYears(1);
        result = moved.isValid() ? std::optional<QDate>(moved) : std::nullopt;
    }
    return result;
}

// This year's date, or next year's when it lies before today. Any day number is tried.
std::optional<QDate> dataDoMes(int month, qint64 day, const QDate &hoje)
{
    if (day < 1 || day > 31)
        return std::nullopt;
    const QDate thisYear(hoje.year(), month, int(day));
    if (thisYear.isValid() && thisYear >= hoje)
        return thisYear;
    const QDate nextYear(hoje.year() + 1, month, int(day));
    if (!thisYear.isValid() || !nextYear.isValid())
        return std::nullopt;
    return nextYear;
}

std::optional<Repeticao::Padrao>
padraoDoNome(const QString &nome, const std::optional<QDateTime> &vence, Repeticao::Tipo &tipo)
{
    using Padrao = Repeticao::Padrao;
    tipo = Repeticao::Tipo::relativa;
    const QDate day = vence ? vence->toLocalTime().date() : QDate();
    if (nome == QLatin1String("diario"))
        return Padrao::dias(1);
    if (nome == QLatin1String("quinzenal"))
        return Padrao::dias(15);
    if (nome == QLatin1String("uteis")) {
        tipo = Repeticao::Tipo::absoluta;
        return Padrao::diasUteis();
    }
    if (nome == QLatin1String("semanal")) {
        if (!vence)
            return Padrao::dias(7);
        tipo = Repeticao::Tipo::absoluta;
        return Padrao::semanal(day.dayOfWeek() % 7);
    }
    if (nome == QLatin1String("mensal")) {
        if (!vence)
            return Padrao::dias(30);
        tipo = Repeticao::Tipo::absoluta;
        return Padrao::mensal(day.day());
    }
    if (nome == QLatin1String("anual")) {
        if (!vence)
            return Padrao::dias(365);
        tipo = Repeticao::Tipo::absoluta;
        return Padrao::anual(day.day(), day.month() - 1);
    }
    if (nome.startsWith(QLatin1String("dias:"))) {
        if (const auto n = inteiro(QStringView(nome).mid(5)))
            return Padrao::dias(*n);
    }
    return std::nullopt;
}

// The recurrence name a "*" word stands for, or nothing when the word is no mark.
std::optional<QString> nomeDaMarca(const QString &word)
{
    if (Utils::Strings::graphemeCount(word) < 2 || !word.startsWith(u'*'))
        return std::nullopt;
    const QString rest = aparar(TextoEsperto::dobrar(word.mid(1)), QStringLiteral(",.;:!?"));
    static const QList<QPair<QStringList, QString>> names{
        {{"diario", "diaria", "daily"}, "diario"},
        {{"semanal", "weekly"}, "semanal"},
        {{"quinzenal", "biweekly"}, "quinzenal"},
        {{"mensal", "monthly"}, "mensal"},
        {{"anual", "yearly"}, "anual"},
        {{"uteis", "weekdays"}, "uteis"},
    };
    for (const auto &[words, name] : names) {
        if (words.contains(rest))
            return name;
    }
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits].isDigit())
        ++digits;
    const qint64 n = inteiro(QStringView(rest).left(digits)).value_or(0);
    if (n < 1)
        return std::nullopt;
    const QStringView after = QStringView(rest).mid(digits);
    if (after.startsWith(u'w') || after.startsWith(u"sem")) {
        if (n > std::numeric_limits<qint64>::max() / 7)
            return std::nullopt;
        return QStringLiteral("dias:%1").arg(n * 7);
    }
    return QStringLiteral("dias:%1").arg(n);
}

QString extrairTags(const QString &texto, TextoEsperto::Resultado &resultado)
{
    QStringList kept;
    for (const QString &word : palavras(texto)) {
        if (Utils::Strings::graphemeCount(word) >= 2
            && (word.startsWith(u'#') || word.startsWith(u'@'))) {
            const QString tag = apararPontuacao(word.mid(1));
            if (!tag.isEmpty() && !resultado.tags.contains(tag))
                resultado.tags.append(tag);
            continue;
        }
        kept.append(word);
    }
    return kept.join(kSpace);
}

QString extrairRepeticao(const QString &texto, std::optional<QString> &nome)
{
    QStringList kept;
    for (const QString &word : palavras(texto)) {
        if (const auto name = nomeDaMarca(word)) {
            nome = *name;
            continue;
        }
        kept.append(word);
    }
    return kept.join(kSpace);
}

} // namespace

namespace TextoEsperto {

QString dobrar(const QString &texto)
{
    const QString decomposed = texto.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.toLower().normalized(QString::NormalizationForm_C);
}

QString extrairData(const QString &texto, const QDateTime &agora, Resultado &resultado)
{
    const QStringList raw = palavras(texto);
    QStringList words;
    words.reserve(raw.size());
    for (const QString &word : raw)
        words.append(normalizar(word));

    const QDate hoje = agora.toLocalTime().date();
    QSet<qsizetype> usadas;
    std::optional<QDate> dia;
    std::optional<Hora> hora;

    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &w = words[i];
        const bool hasNext = i + 1 < words.size();
        if (!hora) {
            if (const auto found = horaDe(w)) {
                hora = found;
                usadas.insert(i);
                continue;
            }
        }
        if (dia)
            continue;
        if (w == QLatin1String("hoje") || w == QLatin1String("today")) {
            dia = hoje;
            usadas.insert(i);
            continue;
        }
        if (w == QLatin1String("amanha") || w == QLatin1String("tomorrow")) {
            dia = hoje.addDays(1);
            usadas.insert(i);
            continue;
        }
        if (const auto weekday = procurar(diasDaSemana(), w)) {
            for (int step = 1; step <= 7; ++step) {
                const QDate candidate = hoje.addDays(step);
                if (candidate.dayOfWeek() % 7 + 1 == *weekday) {
                    dia = candidate;
                    break;
                }
            }
            usadas.insert(i);
            if (i > 0 && kProximo.contains(words[i - 1]))
                usadas.insert(i - 1);
            if (i + 2 < words.size() && words[i + 1] == QLatin1String("que")
                && kQueVem.contains(words[i + 2])) {
                usadas.insert(i + 1);
                usadas.insert(i + 2);
            }
            continue;
        }
        if (const auto unidade = unidadeDoCalendario(w)) {
            if (proximoOuQueVem(words, i, usadas)) {
                dia = comecoDoProximo(*unidade, hoje);
                usadas.insert(i);
                continue;
            }
        }
        if (const auto day = atalhoRelativo(w, hoje)) {
            dia = day;
            usadas.insert(i);
            continue;
        }
        if (w == QLatin1String("dia") && hasNext) {
            const auto n = inteiro(raw[i + 1]);
            if (n && *n >= 1 && *n <= 31) {
                dia = proximoDiaDoMes(int(*n), hoje);
                usadas.insert(i);
                usadas.insert(i + 1);
                continue;
            }
        }
        if ((w == QLatin1String("em") || w == QLatin1String("in")) && i + 2 < words.size()) {
            if (const auto n = inteiro(raw[i + 1])) {
                const QString &unitWord = words[i + 2];
                std::optional<Unidade> unidade;
                if (unitWord.startsWith(QLatin1String("dia"))
                    || unitWord.startsWith(QLatin1String("day")))
                    unidade = Unidade::dia;
                else if (unitWord.startsWith(QLatin1String("semana"))
                         || unitWord.startsWith(QLatin1String("week")))
                    unidade = Unidade::semana;
                else if (unitWord.startsWith(QLatin1String("mes"))
                         || unitWord.startsWith(QLatin1String("month")))
                    unidade = Unidade::mes;
                if (unidade) {
                    if (const auto day = somar(hoje, *n, *unidade)) {
                        dia = day;
                        usadas.insert(i);
                        usadas.insert(i + 1);
                        usadas.insert(i + 2);
                    }
                }
                continue;
            }
        }
        if (const auto day = dataExplicita(w, hoje)) {
            dia = day;
            usadas.insert(i);
            continue;
        }
        if (const auto month = procurar(meses(), w); month && hasNext) {
            QString digits;
            for (const QChar c : raw[i + 1]) {
                if (c.isDigit())
                    digits.append(c);
            }
            if (const auto d = inteiro(digits)) {
                dia = dataDoMes(*month, *d, hoje);
                usadas.insert(i);
                usadas.insert(i + 1);
                continue;
            }
        }
        if (const auto d = inteiro(w); d && hasNext) {
            if (const auto month = procurar(meses(), words[i + 1])) {
                dia = dataDoMes(*month, *d, hoje);
                usadas.insert(i);
                usadas.insert(i + 1);
            }
        }
    }

    if (!dia && !hora)
        return texto;

    QStringList kept;
    if (!dia) {
        resultado.vence = naHora(hoje, *hora);
        resultado.comHora = true;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (!usadas.contains(i))
                kept.append(raw[i]);
        }
        return kept.join(kSpace);
    }

    QDateTime vence = dia->startOfDay();
    if (hora) {
        if (const auto moment = naHora(*dia, *hora))
            vence = *moment;
        resultado.comHora = true;
    }
    resultado.vence = vence;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (usadas.contains(i))
            continue;
        if (usadas.contains(i + 1) && kLigacao.contains(words[i]))
            continue;
        kept.append(raw[i]);
    }
    return kept.join(kSpace);
}

Resultado interpretar(const QString &linha, const QDateTime &agora)
{
    static const QRegularExpression linkPattern(QStringLiteral("[^\\s]+://[^\\s]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression notesPattern(QStringLiteral("(^|\\s)//"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression estimatePattern(QStringLiteral("=\\s*\\d+\\s*\\p{L}*"),
                                                    QRegularExpression::UseUnicodePropertiesOption);

    Resultado resultado;
    QString texto = linha.trimmed();
    resultado.titulo = texto;

    if (const QRegularExpressionMatch link = linkPattern.match(texto); link.hasMatch()) {
        resultado.link = link.captured(0);
        texto.remove(link.capturedStart(0), link.capturedLength(0));
    }

    if (const QRegularExpressionMatch notes = notesPattern.match(texto); notes.hasMatch()) {
        const QString after = aparar(texto.mid(notes.capturedEnd(0)), QStringLiteral("/ "));
        if (!after.isEmpty())
            resultado.notas = after;
        texto = texto.left(notes.capturedStart(0));
    }

    texto = extrairTags(texto, resultado);

    std::optional<QString> nome;
    texto = extrairRepeticao(texto, nome);

    texto.remove(estimatePattern);

    texto = extrairData(texto, agora, resultado);

    if (nome) {
        Repeticao::Tipo tipo = Repeticao::Tipo::relativa;
        if (const auto padrao = padraoDoNome(*nome, resultado.vence, tipo)) {
            resultado.repeticaoTipo = Repeticao::textoDoTipo(tipo);
            resultado.repeticaoPadrao = padrao->json();
        }
    }

    texto.replace(QStringLiteral("  "), QStringLiteral(" "));
    resultado.titulo = texto.trimmed();
    return resultado;
}

} // namespace TextoEsperto
