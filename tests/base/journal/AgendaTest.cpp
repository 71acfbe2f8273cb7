#include "base/journal/Agenda.h"

#include <gtest/gtest.h>

#include "base/config/Idioma.h"
#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

TEST(AgendaTest, EachDayStartsAtLocalMidnightAcrossMonthsAndYears)
{
    const FusoFixo fuso("America/Sao_Paulo");
    const struct
    {
        Agenda agenda;
        const char *agora;
        const char *esperado;
    } casos[] = {
        {Agenda::ontem, "2026-03-01 00:30", "2026-02-28 00:00"},
        {Agenda::hoje, "2026-03-01 23:59", "2026-03-01 00:00"},
        {Agenda::amanha, "2026-12-31 18:00", "2027-01-01 00:00"},
        // A day whose midnight did not exist starts at its first moment.
        {Agenda::amanha, "2018-11-03 12:00", "2018-11-04 01:00"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.agora);
        EXPECT_EQ(emTexto(caso.agenda.data(local(caso.agora))), QString::fromLatin1(caso.esperado));
    }
    // A moment in another zone is taken to the local day first.
    const QDateTime utc
        = QDateTime::fromString(QStringLiteral("2026-03-01T02:30:00Z"), Qt::ISODate);
    EXPECT_EQ(emTexto(Agenda(Agenda::hoje).data(utc)), QStringLiteral("2026-02-28 00:00"));
}

TEST(AgendaTest, DaysAcrossADaylightSavingChangeAreTwentyThreeOrTwentyFiveHoursApart)
{
    const FusoFixo fuso("Europe/Berlin");
    const auto horas = [](const char *agora) {
        const QDateTime hoje = Agenda(Agenda::hoje).data(local(agora));
        const QDateTime ontem = Agenda(Agenda::ontem).data(local(agora));
        return ontem.secsTo(hoje) / 3600;
    };
    EXPECT_EQ(horas("2026-03-30 12:00"), 23);
    EXPECT_EQ(horas("2026-10-26 12:00"), 25);
    EXPECT_EQ(horas("2026-06-10 12:00"), 24);
}

TEST_F(HomeTest, AgendaRawValuesAreExactAndLabelsAreTranslated)
{
    EXPECT_EQ(Agenda::allCases(), (QList<Agenda>{Agenda::ontem, Agenda::hoje, Agenda::amanha}));
    EXPECT_EQ(Agenda::fromRawValue(QStringLiteral("hoje")), Agenda(Agenda::hoje));
    EXPECT_EQ(Agenda::fromRawValue(QStringLiteral("amanha")), Agenda(Agenda::amanha));
    for (const char *outro : {"Hoje", "amanhã", " ontem", ""})
        EXPECT_FALSE(Agenda::fromRawValue(QString::fromUtf8(outro))) << outro;

    EXPECT_EQ(Agenda(Agenda::amanha).rotulo(), QStringLiteral("Amanhã"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(Agenda(Agenda::amanha).rotulo(), QStringLiteral("Tomorrow"));
    EXPECT_EQ(Agenda(Agenda::ontem).rotulo(), QStringLiteral("Yesterday"));
    EXPECT_EQ(Agenda(Agenda::hoje).rotulo(), QStringLiteral("Today"));
}
