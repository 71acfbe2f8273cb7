#include "base/journal/MesDoDiario.h"

#include "base/config/Idioma.h"
#include "base/history/ThreadDeDemandas.h"
#include "support/TestHome.h"

namespace {

class MesDoDiarioTest : public HomeTest
{
};

} // namespace

TEST_F(MesDoDiarioTest, CellsStartOnTheWeeksFirstDayAndTakeAsManyWeeksAsTheDaysNeed)
{
    const struct
    {
        QDate inicio;
        Qt::DayOfWeek primeiro;
        int vazias;
        int semanas;
    } casos[] = {
        {QDate(2025, 11, 1), Qt::Monday, 5, 5}, // a Saturday
        {QDate(2026, 3, 1), Qt::Monday, 6, 6},  // a Sunday, 31 days
        {QDate(2027, 2, 1), Qt::Monday, 0, 4},  // a Monday, 28 days
        {QDate(2024, 2, 1), Qt::Monday, 3, 5},  // a leap February
        {QDate(2025, 11, 1), Qt::Sunday, 6, 6}, // a Saturday, weeks from Sunday
        {QDate(2026, 3, 1), Qt::Sunday, 0, 5},  // a Sunday, weeks from Sunday
        {QDate(2027, 2, 1), Qt::Sunday, 1, 5},  // a Monday, weeks from Sunday
        {QDate(2026, 2, 1), Qt::Sunday, 0, 4},  // 28 days from a Sunday
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString() + " from "
                     + std::to_string(int(c.primeiro)));
        const QList<std::optional<QDate>> celulas = MesDoDiario::celulas(c.inicio, c.primeiro);
        int vazias = 0;
        while (vazias < celulas.size() && !celulas.at(vazias))
            ++vazias;
        EXPECT_EQ(vazias, c.vazias);
        EXPECT_EQ(celulas.size(), c.vazias + c.inicio.daysInMonth());
        EXPECT_EQ(celulas.at(vazias), c.inicio);
        EXPECT_EQ(celulas.last(), QDate(c.inicio.year(), c.inicio.month(), c.inicio.daysInMonth()));
        EXPECT_EQ(MesDoDiario::semanas(celulas), c.semanas);
    }
}

TEST_F(MesDoDiarioTest, TheShownMonthMovesFromTheCurrentOne)
{
    const QDate hoje(2025, 1, 31);
    EXPECT_EQ(MesDoDiario::inicioDoMes(hoje, 0), QDate(2025, 1, 1));
    EXPECT_EQ(MesDoDiario::inicioDoMes(hoje, 1), QDate(2025, 2, 1));
    EXPECT_EQ(MesDoDiario::inicioDoMes(hoje, -3), QDate(2024, 10, 1));
    EXPECT_EQ(MesDoDiario::inicioDoMes(hoje, 12), QDate(2026, 1, 1));
}

TEST_F(MesDoDiarioTest, LettersAndTitleFollowTheInterfaceLanguage)
{
    const QLocale ingles(QStringLiteral("en_US"));
    const QLocale portugues(QStringLiteral("pt_BR"));
    EXPECT_EQ(MesDoDiario::letrasDaSemana(ingles, Qt::Monday).join(QLatin1Char(' ')),
              QStringLiteral("M T W T F S S"));
    EXPECT_EQ(MesDoDiario::letrasDaSemana(portugues, Qt::Monday).join(QLatin1Char(' ')),
              QStringLiteral("S T Q Q S S D"));
    EXPECT_EQ(MesDoDiario::letrasDaSemana(ingles, Qt::Sunday).join(QLatin1Char(' ')),
              QStringLiteral("S M T W T F S"));
    EXPECT_EQ(MesDoDiario::tituloDoMes(QDate(2025, 11, 1), ingles),
              QStringLiteral("NOVEMBER 2025"));
    EXPECT_EQ(MesDoDiario::tituloDoMes(QDate(2025, 3, 1), portugues), QStringLiteral("MARÇO 2025"));

    const QDate dia(2025, 1, 14);
    EXPECT_EQ(MesDoDiario::nomeAcessivel(dia, true, true),
              QStringLiteral("14 de janeiro, hoje, tem registro"));
    EXPECT_EQ(MesDoDiario::nomeAcessivel(dia, false, false), QStringLiteral("14 de janeiro"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(MesDoDiario::nomeAcessivel(dia, false, true),
              QStringLiteral("January 14, has an entry"));
}

TEST_F(MesDoDiarioTest, OnlyJournalDayThreadsMarkADay)
{
    QList<ThreadDeDemandas> threads(3);
    threads[0].chave = QStringLiteral("dia-2025-01-14");
    threads[1].chave = QStringLiteral("site-0001");
    threads[2].chave = QStringLiteral("xdia-2025-01-15");
    const QSet<QString> chaves = MesDoDiario::chavesDoDiario(threads);
    EXPECT_EQ(chaves, QSet<QString>{QStringLiteral("dia-2025-01-14")});
    EXPECT_TRUE(MesDoDiario::temRegistro(chaves, QDate(2025, 1, 14)));
    EXPECT_FALSE(MesDoDiario::temRegistro(chaves, QDate(2025, 1, 15)));
}
