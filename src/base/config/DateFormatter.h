#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// A date pattern (Unicode letters: d, M, L, y, E, H, h, m, s, a) with the locale it is
// written in. Interface dates are built from templates that list fields, not their order.
class DateFormatter final
{
public:
    DateFormatter(QLocale locale, QString pattern);

    const QLocale &locale() const { return m_locale; }
    const QString &pattern() const { return m_pattern; }

    QString string(const QDateTime &dateTime) const;
    QString string(const QDate &date) const;

    // The shared "HH:mm" of short times in lists and headers, made on first use.
    static const DateFormatter &horaCurta();
    // A new formatter in the interface locale, with the user's day/month order.
    static DateFormatter daInterface(const QString &templ);
    // Day and month for a date in the current year; day, month and year otherwise.
    static QString diaNoAno(const QDate &date);
    static QString diaNoAno(const QDate &date, const QDate &today);

    // The locale's pattern for a template ("ddMMyyyy" -> "dd/MM/yyyy" or "MM/dd/yyyy").
    static QString patternFromTemplate(const QString &templ, const QLocale &locale);
    // The pattern in Qt's own format letters.
    static QString toQtFormat(const QString &pattern);

private:
    QLocale m_locale;
    QString m_pattern;
    QString m_qtFormat;
};
