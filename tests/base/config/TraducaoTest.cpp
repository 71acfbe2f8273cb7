#include "base/config/Traducao.h"

#include "support/TestHome.h"
#include "base/config/Idioma.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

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
        {"%1$@ e %2$@", {"%2$@", "b"}, "%2$@ e b"},
        {"%@ (%@)", {"q%1", "%%"}, "q%1 (%%)"},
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

// Merges of the translation file have fused messages before; a fused message loses an
// English text without any build error.
TEST_F(TraducaoTest, EveryMessageOfTheEnglishTableHasOneSourceAndOneTranslation)
{
    QFile arquivo(QStringLiteral(QUENVAR_TEST_FAKES "/../../resources/translations/quenvar_en.ts"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&arquivo);
    QSet<QString> vistas;
    int fontes = 0;
    int traducoes = 0;
    QString fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"message") {
            fontes = traducoes = 0;
        } else if (xml.isStartElement() && xml.name() == u"source") {
            ++fontes;
            fonte = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            ++traducoes;
        } else if (xml.isEndElement() && xml.name() == u"message") {
            EXPECT_EQ(fontes, 1) << fonte.toStdString();
            EXPECT_EQ(traducoes, 1) << fonte.toStdString();
            EXPECT_FALSE(vistas.contains(fonte)) << "twice: " << fonte.toStdString();
            vistas.insert(fonte);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(vistas.size(), 100);
}
