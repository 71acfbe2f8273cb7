#include "inbox/dates/DateParser.h"

#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"

namespace {

// Thursday, the 12th of December 2024, 10:15 local time.
const QDateTime kAgoraDasFrases(QDate(2024, 12, 12), QTime(10, 15));

QDateTime meiaNoiteDe(int ano, int mes, int dia)
{
    return QDate(ano, mes, dia).startOfDay();
}

} // namespace

TEST(DateParserTest, DayPhrasesGiveTheStartOfTheirDay)
{
    const struct
    {
        QString frase;
        std::optional<QDateTime> dia;
    } casos[] = {
        {QStringLiteral("Tomorrow\t"), meiaNoiteDe(2024, 12, 13)},
        {QStringLiteral("AMH"), meiaNoiteDe(2024, 12, 13)},
        {QStringLiteral("  Amanhã "), meiaNoiteDe(2024, 12, 13)},
        {QStringLiteral("amanha\u0303"), meiaNoiteDe(2024, 12, 13)},
        {QStringLiteral("tom"), meiaNoiteDe(2024, 12, 13)},
        {QStringLiteral("hj"), meiaNoiteDe(2024, 12, 12)},
        {QStringLiteral("Today"), meiaNoiteDe(2024, 12, 12)},
        {QStringLiteral("ontem"), meiaNoiteDe(2024, 12, 11)},
        {QStringLiteral("0d"), meiaNoiteDe(2024, 12, 12)},
        {QStringLiteral("3d"), meiaNoiteDe(2024, 12, 15)},
        {QStringLiteral("10d"), meiaNoiteDe(2024, 12, 22)},
        {QStringLiteral("2w"), meiaNoiteDe(2024, 12, 26)},
        {QStringLiteral("1m"), meiaNoiteDe(2025, 1, 12)},
        {QStringLiteral("1Y"), meiaNoiteDe(2025, 12, 12)},
        {QStringLiteral("99999999999999999999w"), meiaNoiteDe(2024, 12, 12)},
        {QStringLiteral("3 d"), std::nullopt},
        {QStringLiteral("d3"), std::nullopt},
        {QStringLiteral("9999999999999d"), std::nullopt},
        // Naming today's weekday is a week ahead; tomorrow's is tomorrow.
        {QStringLiteral("qui"), meiaNoiteDe(2024, 12, 19)},
        {QStringLiteral("thu"), meiaNoiteDe(2024, 12, 19)},
        {QStringLiteral("sex"), meiaNoiteDe(2024, 12, 13)},
        {QStringLiteral("sab"), meiaNoiteDe(2024, 12, 14)},
        {QStringLiteral("Sáb"), meiaNoiteDe(2024, 12, 14)},
        {QStringLiteral("seg"), meiaNoiteDe(2024, 12, 16)},
        {QStringLiteral("dom"), meiaNoiteDe(2024, 12, 15)},
        {QStringLiteral("sábado"), std::nullopt},
        {QStringLiteral("segunda"), std::nullopt},
        // A day already past this year stays in this year.
        {QStringLiteral("15/04"), meiaNoiteDe(2024, 4, 15)},
        {QStringLiteral("15/04/25"), meiaNoiteDe(2025, 4, 15)},
        {QStringLiteral("5/4/2025"), meiaNoiteDe(2025, 4, 5)},
        {QStringLiteral("15/04/125"), meiaNoiteDe(125, 4, 15)},
        {QStringLiteral("15/04/5"), std::nullopt},
        {QStringLiteral("15/04/20255"), std::nullopt},
        {QStringLiteral("30/2/2023"), meiaNoiteDe(2023, 3, 2)},
        {QStringLiteral("31/2/2023"), meiaNoiteDe(2023, 3, 3)},
        {QStringLiteral("0/3/2024"), meiaNoiteDe(2024, 2, 29)},
        {QStringLiteral("0/5"), meiaNoiteDe(2024, 4, 30)},
        {QStringLiteral("1/13/2024"), meiaNoiteDe(2025, 1, 1)},
        {QStringLiteral("2025-03-09"), meiaNoiteDe(2025, 3, 9)},
        {QStringLiteral("09-03-2025"), std::nullopt},
        {QStringLiteral("2025-02-30"), std::nullopt},
        {QStringLiteral("2025-3-9"), std::nullopt},
        {QStringLiteral("3h"), std::nullopt},
        {QStringLiteral("  "), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.frase.toStdString());
        const auto dia = DateParser::parse(c.frase, kAgoraDasFrases);
        EXPECT_EQ(dia, c.dia);
        const auto comHora = DateParser::parseWithTime(c.frase, kAgoraDasFrases);
        ASSERT_EQ(comHora.has_value(), c.dia.has_value() || c.frase == QStringLiteral("3h"));
        if (c.dia) {
            EXPECT_EQ(comHora->date, *c.dia);
            EXPECT_FALSE(comHora->hasTime);
        }
    }
}

TEST(DateParserTest, AMonthAheadOfTheThirtyFirstIsTheLastDayOfAShorterMonth)
{
    const QDateTime fimDeJaneiro(QDate(2025, 1, 31), QTime(8, 0));
    EXPECT_EQ(DateParser::parse(QStringLiteral("1m"), fimDeJaneiro), meiaNoiteDe(2025, 2, 28));
    EXPECT_EQ(DateParser::parse(QStringLiteral("1y"), QDateTime(QDate(2024, 2, 29), QTime(8, 0))),
              meiaNoiteDe(2025, 2, 28));
}

TEST(DateParserTest, OneToTwentyFourHoursCarryTheTimeAndEverythingElseGivesNothing)
{
    for (const QString &frase :
         {QStringLiteral("5h"), QStringLiteral("+5h"), QStringLiteral(" 5H ")}) {
        SCOPED_TRACE(frase.toStdString());
        const auto lido = DateParser::parseWithTime(frase, kAgoraDasFrases);
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->date, kAgoraDasFrases.addSecs(5 * 3600));
        EXPECT_TRUE(lido->hasTime);
        EXPECT_EQ(DateParser::preview(frase, kAgoraDasFrases),
                  QStringLiteral("Qui, 12/12/2024 · 15:15"));
    }
    EXPECT_EQ(DateParser::parseRelativeHours(QStringLiteral("24h"), kAgoraDasFrases),
              QDateTime(QDate(2024, 12, 13), QTime(10, 15)));
    EXPECT_FALSE(
        DateParser::parseRelativeHours(QStringLiteral("amh"), kAgoraDasFrases).has_value());
    for (const char *frase :
         {"0h", "25h", "-3h", "3 h", "1.5h", "h", "99999999999999999999h", "  "}) {
        SCOPED_TRACE(frase);
        EXPECT_FALSE(
            DateParser::parseWithTime(QString::fromLatin1(frase), kAgoraDasFrases).has_value());
        EXPECT_FALSE(DateParser::preview(QString::fromLatin1(frase), kAgoraDasFrases).has_value());
    }
}

TEST(DateParserTest, ThePreviewNamesTheWeekdayAndTheFullDate)
{
    EXPECT_EQ(DateParser::preview(QStringLiteral("2025-01-01"), kAgoraDasFrases),
              QStringLiteral("Qua, 01/01/2025"));
    EXPECT_EQ(DateParser::preview(QStringLiteral("15/04"), kAgoraDasFrases),
              QStringLiteral("Seg, 15/04/2024"));
    EXPECT_EQ(DateParser::preview(QStringLiteral("sab"), kAgoraDasFrases),
              QStringLiteral("Sáb, 14/12/2024"));
    EXPECT_EQ(DateParser::preview(QStringLiteral("dom"), kAgoraDasFrases),
              QStringLiteral("Dom, 15/12/2024"));
    EXPECT_FALSE(DateParser::preview(QStringLiteral("sábado"), kAgoraDasFrases).has_value());

    // An English run names the weekday in English, the numbers in the person's order.
    const QStringList antes = Idioma::localizacoesPreferidas();
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    OrdemDaData::definirParaTeste(true);
    const std::optional<QString> emIngles
        = DateParser::preview(QStringLiteral("2025-01-02"), kAgoraDasFrases);
    OrdemDaData::definirParaTeste(std::nullopt);
    Idioma::definirLocalizacoesPreferidas(antes);
    EXPECT_EQ(emIngles, QStringLiteral("Thu, 01/02/2025"));
}
