#include "base/journal/Diario.h"

#include <gtest/gtest.h>

#include "base/config/DateFormatter.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/core/Strings.h"
#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

TEST_F(HomeTest, TheDayKeyFollowsTheTimeZoneOnly)
{
    const QDateTime moment
        = QDateTime::fromString(QStringLiteral("2026-03-01T02:30:00Z"), Qt::ISODate);
    {
        const FusoFixo fuso("America/Sao_Paulo");
        EXPECT_EQ(Diario::chave(moment), QStringLiteral("2026-02-28"));
        EXPECT_EQ(Diario::chave(local("2026-03-01 00:05")), QStringLiteral("2026-03-01"));
        // Neither the interface language nor the date order changes it.
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        OrdemDaData::definirParaTeste(true);
        EXPECT_EQ(Diario::chave(moment), QStringLiteral("2026-02-28"));
        EXPECT_EQ(Diario::formatoDaChave().pattern(), QStringLiteral("yyyy-MM-dd"));
    }
    const FusoFixo fuso("Asia/Tokyo");
    EXPECT_EQ(Diario::chave(moment), QStringLiteral("2026-03-01"));
    EXPECT_EQ(Diario::chave(QDate(987, 1, 5)), QStringLiteral("0987-01-05"));
}

TEST(DiarioTest, KeysParseBackOnlyInTheirExactForm)
{
    EXPECT_EQ(Diario::diaDaChave(QStringLiteral("2026-02-28")), QDate(2026, 2, 28));
    for (const char *texto :
         {"2026-2-28", "2026-02-30", "26-02-28", "2026-02-28 ", "dia-2026-02-28", ""})
        EXPECT_FALSE(Diario::diaDaChave(QString::fromLatin1(texto))) << texto;
}

TEST_F(HomeTest, TheDayTitleFollowsTheInterfaceLanguage)
{
    const QDate dia(2026, 3, 2);
    const QString titulo = Diario::formatoDoTitulo().string(dia);
    EXPECT_TRUE(titulo.contains(QStringLiteral("março"))) << titulo.toStdString();
    EXPECT_TRUE(titulo.contains(QStringLiteral("segunda"))) << titulo.toStdString();
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(Diario::formatoDoTitulo().string(dia),
              DateFormatter::daInterface(QStringLiteral("EEEEdMMMM")).string(dia));
    EXPECT_TRUE(Diario::formatoDoTitulo().string(dia).contains(QStringLiteral("March")));
}

TEST(CapitalizedFirstTest, UpperCasesTheFirstCharacterOnly)
{
    const struct
    {
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"", ""},
        {"ágata de março", "Ágata de março"},
        {"1 de maio", "1 de maio"},
        {"ßa", "SSa"},
        {"e\u0301gua", "E\u0301gua"},
        {"Já", "Já"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(Utils::Strings::capitalizedFirst(QString::fromUtf8(caso.texto)),
                  QString::fromUtf8(caso.esperado));
    }
}
