#include "base/config/DateFormatter.h"

#include <mutex>
#include <optional>

#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"

namespace {

struct Runs
{
    int weekday = 0, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    QChar hourLetter;
};

Runs fieldsOf(const QString &templ)
{
    Runs r;
    for (qsizetype i = 0; i < templ.size();) {
        const QChar c = templ.at(i);
        qsizetype end = i + 1;
        while (end < templ.size() && templ.at(end) == c)
            ++end;
        const int n = int(end - i);
        switch (c.unicode()) {
        case 'E': case 'c': case 'e': r.weekday = n; break;
        case 'd': r.day = n; break;
        case 'M': case 'L': r.month = n; break;
        case 'y': r.year = n; break;
        case 'H': case 'h': case 'j': case 'k': case 'K': r.hour = n; r.hourLetter = c; break;
        case 'm': r.minute = n; break;
        case 's': r.second = n; break;
        default: break;
        }
        i = end;
    }
    return r;
}

} // namespace

DateFormatter::DateFormatter(QLocale locale, QString pattern)
    : m_locale(std::move(locale))
    , m_pattern(std::move(pattern))
    , m_qtFormat(toQtFormat(m_pattern))
{}

QString DateFormatter::string(const QDateTime &dateTime) const
{
    return m_locale.toString(dateTime, m_qtFormat);
}

QString DateFormatter::string(const QDate &date) const
{
    return m_locale.toString(date, m_qtFormat);
}

QString DateFormatter::patternFromTemplate(const QString &templ, const QLocale &locale)
{
    const Runs r = fieldsOf(templ);
    const bool portuguese = locale.language() == QLocale::Portuguese;
    const QString d(r.day, u'd');
    const QString y = r.year == 2 ? QStringLiteral("yy") : (r.year ? QStringLiteral("yyyy") : QString());

    QString date;
    if (r.month >= 3) {
        const QString m(r.month, u'M');
        if (portuguese) {
            date = r.day ? d + QStringLiteral(" 'de' ") + m : m;
            if (r.year)
                date += QStringLiteral(" 'de' ") + y;
        } else {
            date = r.day ? m + QLatin1Char(' ') + d : m;
            if (r.year)
                date += (r.day ? QStringLiteral(", ") : QStringLiteral(" ")) + y;
        }
    } else {
        const QString m(r.month, u'M');
        QStringList parts;
        if (portuguese || !r.month || !r.day) {
            if (r.day)
                parts << d;
            if (r.month)
                parts << m;
        } else {
            parts << m << d;
        }
        if (r.year)
            parts << y;
        date = parts.join(u'/');
    }
    if (r.weekday)
        date = date.isEmpty() ? QString(r.weekday, u'E')
                              : QString(r.weekday, u'E') + QStringLiteral(", ") + date;

    QString time;
    if (r.hour) {
        const bool twelve = !portuguese && r.hourLetter != u'H';
        time = twelve ? QStringLiteral("h") : QStringLiteral("HH");
        if (r.minute)
            time += QStringLiteral(":mm");
        if (r.second)
            time += QStringLiteral(":ss");
        if (twelve)
            time += QStringLiteral(" a");
    } else if (r.minute) {
        time = r.second ? QStringLiteral("mm:ss") : QStringLiteral("mm");
    }
    if (date.isEmpty())
        return time;
    if (time.isEmpty())
        return date;
    return date + (portuguese ? QStringLiteral(" ") : QStringLiteral(", ")) + time;
}

QString DateFormatter::toQtFormat(const QString &pattern)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                out += QStringLiteral("''");
                i += 2;
                continue;
            }
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || !c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < pattern.size() && pattern.at(end) == c)
            ++end;
        const int n = int(end - i);
        switch (c.unicode()) {
        case 'd': out += QString(qMin(n, 2), u'd'); break;
        case 'M': case 'L': out += QString(qMin(n, 4), u'M'); break;
        case 'y': out += n == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'E': case 'c': case 'e': out += n >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd"); break;
        case 'H': case 'k': out += QString(qMin(n, 2), u'H'); break;
        case 'h': case 'K': out += QString(qMin(n, 2), u'h'); break;
        case 'm': out += QString(qMin(n, 2), u'm'); break;
        case 's': out += QString(qMin(n, 2), u's'); break;
        case 'S': out += QStringLiteral("zzz"); break;
        case 'a': out += QStringLiteral("AP"); break;
        default: out += QLatin1Char('\'') + QString(n, c) + QLatin1Char('\''); break;
        }
        i = end;
    }
    return out;
}

const DateFormatter &DateFormatter::horaCurta()
{
    static const DateFormatter formatter(QLocale::system(), QStringLiteral("HH:mm"));
    return formatter;
}

DateFormatter DateFormatter::daInterface(const QString &templ)
{
    const QLocale locale = Idioma::localeDaInterface();
    return DateFormatter(locale, OrdemDaData::naOrdem(patternFromTemplate(templ, locale)));
}

QString DateFormatter::diaNoAno(const QDate &date)
{
    return diaNoAno(date, QDate::currentDate());
}

QString DateFormatter::diaNoAno(const QDate &date, const QDate &today)
{
    // Built once for the run; rebuilt only if a test changed the locale or the order.
    struct Shared
    {
        QString key;
        std::optional<DateFormatter> diaEMes;
        std::optional<DateFormatter> diaMesEAno;
    };
    static std::mutex mutex;
    static Shared shared;
    const QString key = Idioma::localeDaInterface().name()
                        + (OrdemDaData::mesPrimeiro() ? QStringLiteral("+m") : QStringLiteral("+d"));
    const std::lock_guard lock(mutex);
    if (shared.key != key || !shared.diaEMes) {
        shared.key = key;
        shared.diaEMes = daInterface(QStringLiteral("ddMM"));
        shared.diaMesEAno = daInterface(QStringLiteral("ddMMyyyy"));
    }
    return date.year() == today.year() ? shared.diaEMes->string(date)
                                       : shared.diaMesEAno->string(date);
}
