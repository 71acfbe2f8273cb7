#include "base/config/Traducao.h"

#include "support/TestHome.h"
#include "base/config/Idioma.h"

class TraducaoTest : public HomeTest
{};

TEST_F(TraducaoTest, PlaceholdersAreFilledInOnePass)
{
    struct Case
    {
        QString format;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"%@ de %@", {"1", "3"}, "1 de 3"},
        {"sem nada", {}, "sem nada"},
        {"%@ e %@", {"%@", "b"}, "%@ e b"}, // an argument is not scanned again
        {"%@ só", {}, "%@ só"},
        {"100%%", {}, "100%"},
        {"%2$@ antes de %1$@", {"a", "b"}, "b antes de a"},
        {"fim %", {}, "fim %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        EXPECT_EQ(Traducao::formatar(c.format, c.arguments), c.expected);
    }
}

TEST_F(TraducaoTest, PluralPicksTheSingularOnlyForOne)
{
    EXPECT_EQ(trPlural(0, "%@ demanda", "%@ demandas", QStringLiteral("0")), QStringLiteral("0 demandas"));
    EXPECT_EQ(trPlural(1, "%@ demanda", "%@ demandas", QStringLiteral("1")), QStringLiteral("1 demanda"));
    EXPECT_EQ(trPlural(2, "%@ demanda", "%@ demandas", QStringLiteral("2")), QStringLiteral("2 demandas"));
    EXPECT_EQ(trPlural(-1, "%@ passado", "%@ passados", QStringLiteral("-1")), QStringLiteral("-1 passados"));
}

TEST_F(TraducaoTest, EnglishInterfaceUsesTheTableAndKeepsPortugueseWithoutAnEntry)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(traduzido(QStringLiteral("Sem projeto")), QStringLiteral("No project"));
    EXPECT_EQ(tr("%@ concluiu", QStringLiteral("Varnel")), QStringLiteral("Varnel finished"));
    EXPECT_EQ(trPlural(3, "%@ demanda", "%@ demandas", QStringLiteral("3")), QStringLiteral("3 requests"));
    EXPECT_EQ(tr("Texto que ninguém traduziu %@", QStringLiteral("x")),
              QStringLiteral("Texto que ninguém traduziu x"));

    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(traduzido(QStringLiteral("Sem projeto")), QStringLiteral("Sem projeto"));
}
