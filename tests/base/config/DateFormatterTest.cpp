#include "base/config/DateFormatter.h"

#include "support/TestHome.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"

class DateFormatterTest : public HomeTest
{};

TEST_F(DateFormatterTest, TemplatesTakeTheLocaleOrderAndThenTheUserOrder)
{
    struct Case
    {
        QString localisation;
        std::optional<bool> monthFirst;
        QString templ;
        QString pattern;
    } cases[] = {
        {"pt-BR", std::nullopt, "ddMMyyyy", "dd/MM/yyyy"},
        {"en", std::nullopt, "ddMMyyyy", "MM/dd/yyyy"},
        {"pt-BR", true, "ddMM", "MM/dd"},
        {"en", false, "ddMM", "dd/MM"},
        {"pt-BR", true, "dMMMM", "d 'de' MMMM"},
        {"en", std::nullopt, "dMMM", "MMM d"},
        {"pt-BR", std::nullopt, "EEEddMM", "EEE, dd/MM"},
        {"pt-BR", std::nullopt, "ddMMHHmm", "dd/MM HH:mm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.localisation + QLatin1Char(' ') + c.templ).toStdString());
        Idioma::definirLocalizacoesPreferidas({c.localisation});
        OrdemDaData::definirParaTeste(c.monthFirst);
        EXPECT_EQ(DateFormatter::daInterface(c.templ).pattern(), c.pattern);
    }
}

TEST_F(DateFormatterTest, DayTextShowsTheYearOnlyOutsideTheCurrentYear)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    const QDate today(2026, 6, 10);
    EXPECT_EQ(DateFormatter::diaNoAno(QDate(2025, 12, 31), today), QStringLiteral("31/12/2025"));
    EXPECT_EQ(DateFormatter::diaNoAno(QDate(2026, 1, 1), today), QStringLiteral("01/01"));

    OrdemDaData::definirParaTeste(true);
    EXPECT_EQ(DateFormatter::diaNoAno(QDate(2026, 1, 2), today), QStringLiteral("01/02"));
}

TEST_F(DateFormatterTest, PatternsConvertToQtLetters)
{
    const DateFormatter f(QLocale(QStringLiteral("pt_BR")), QStringLiteral("EEEE, d 'de' MMMM 'de' yyyy"));
    EXPECT_EQ(f.string(QDate(2026, 3, 5)), QStringLiteral("quinta-feira, 5 de março de 2026"));
    EXPECT_EQ(DateFormatter::toQtFormat(QStringLiteral("h:mm a")), QStringLiteral("h:mm AP"));
}
