#include "base/config/OrdemDaData.h"

#include <mutex>

#include <QTextBoundaryFinder>

#include "base/config/Idioma.h"
#include "platform/UserDefaults.h"

namespace {

const QString kKey = QStringLiteral("ordemDaData");

std::mutex g_mutexDaOrdemDaData;
std::optional<bool> g_mesPrimeiro;

struct Field
{
    qsizetype start = -1;
    qsizetype length = 0;
    bool found() const { return start >= 0; }
};

} // namespace

QString OrdemDaData::rawValue(Caso caso)
{
    switch (caso) {
    case diaMes: return QStringLiteral("dia-mes");
    case mesDia: return QStringLiteral("mes-dia");
    case doIdioma: break;
    }
    return QStringLiteral("idioma");
}

OrdemDaData::Caso OrdemDaData::fromRawValue(const QString &raw)
{
    if (raw == QLatin1String("dia-mes"))
        return diaMes;
    if (raw == QLatin1String("mes-dia"))
        return mesDia;
    return doIdioma;
}

OrdemDaData::Caso OrdemDaData::escolhida()
{
    return fromRawValue(UserDefaults::string(kKey).value_or(QString()));
}

void OrdemDaData::setEscolhida(Caso caso)
{
    UserDefaults::setString(kKey, rawValue(caso));
}

bool OrdemDaData::mesPrimeiro()
{
    const std::lock_guard lock(g_mutexDaOrdemDaData);
    if (!g_mesPrimeiro) {
        switch (escolhida()) {
        case mesDia: g_mesPrimeiro = true; break;
        case diaMes: g_mesPrimeiro = false; break;
        case doIdioma: {
            const QStringList preferred = Idioma::localizacoesPreferidas();
            g_mesPrimeiro = preferred.isEmpty() || !preferred.first().startsWith(QLatin1String("pt"));
            break;
        }
        }
    }
    return *g_mesPrimeiro;
}

void OrdemDaData::definirParaTeste(std::optional<bool> monthFirst)
{
    const std::lock_guard lock(g_mutexDaOrdemDaData);
    g_mesPrimeiro = monthFirst;
}

QString OrdemDaData::naOrdem(const QString &pattern)
{
    return naOrdem(pattern, mesPrimeiro());
}

QString OrdemDaData::naOrdem(const QString &pattern, bool monthFirst)
{
    // Walk grapheme clusters, as a pattern's letters may carry combining marks.
    QList<QString> chars;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, pattern);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        chars.append(pattern.mid(from, finder.position() - from));
        from = finder.position();
    }

    Field day;
    Field month;
    bool quoted = false;
    for (qsizetype i = 0; i < chars.size();) {
        const QString &c = chars.at(i);
        if (c == QLatin1String("'")) {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || c.size() != 1 || !c.at(0).isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < chars.size() && chars.at(end) == c)
            ++end;
        if (c == QLatin1String("d") && !day.found())
            day = {i, end - i};
        else if ((c == QLatin1String("M") || c == QLatin1String("L")) && !month.found())
            month = {i, end - i};
        i = end;
    }

    if (!day.found() || !month.found() || month.length > 2)
        return pattern;
    const bool monthIsFirst = month.start < day.start;
    if (monthIsFirst == monthFirst)
        return pattern;

    const QString dayLetters(day.length, u'd');
    const QString monthLetters(day.length == 1 && monthFirst ? 1 : month.length, u'M');
    // Replace the later field first so the earlier one's position stays valid.
    auto replace = [&chars](const Field &field, const QString &letters) {
        chars.remove(field.start, field.length);
        chars.insert(field.start, letters);
    };
    if (day.start > month.start) {
        replace(day, monthLetters);
        replace(month, dayLetters);
    } else {
        replace(month, dayLetters);
        replace(day, monthLetters);
    }
    return chars.join(QString());
}
