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

TEST_F(TraducaoTest, PluralFormsReadRightForOneAndTwoInBothLanguages)
{
    const struct
    {
        const char *singular;
        const char *plural;
        const char *um;
        const char *dois;
        const char *one;
        const char *two;
    } casos[] = {
        {"%@ comando", "%@ comandos", "1 comando", "2 comandos", "1 command", "2 commands"},
        {"%@ demanda arquivada — c mostra",
         "%@ demandas arquivadas — c mostra",
         "1 demanda arquivada — c mostra",
         "2 demandas arquivadas — c mostra",
         "1 archived request — c shows it",
         "2 archived requests — c shows them"},
        {"vencida há %@ dia",
         "vencida há %@ dias",
         "vencida há 1 dia",
         "vencida há 2 dias",
         "overdue by 1 day",
         "overdue by 2 days"},
        {"%@ arquivo copiado para reference/.",
         "%@ arquivos copiados para reference/.",
         "1 arquivo copiado para reference/.",
         "2 arquivos copiados para reference/.",
         "1 file copied to reference/.",
         "2 files copied to reference/."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plural);
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
        EXPECT_EQ(trPlural(1, c.singular, c.plural, QStringLiteral("1")), QString::fromUtf8(c.um));
        EXPECT_EQ(trPlural(2, c.singular, c.plural, QStringLiteral("2")), QString::fromUtf8(c.dois));
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        EXPECT_EQ(trPlural(1, c.singular, c.plural, QStringLiteral("1")), QString::fromUtf8(c.one));
        EXPECT_EQ(trPlural(2, c.singular, c.plural, QStringLiteral("2")), QString::fromUtf8(c.two));
    }
}

// The mind-map module writes English; a Portuguese run reads its texts from the Portuguese
// table, and the application's own Portuguese texts stay as written.
TEST_F(TraducaoTest, APortugueseRunGivesTheMindMapsEnglishTextsTheirPortugueseForm)
{
    const struct
    {
        const char *texto;
        const char *portugues;
        const char *ingles;
    } casos[] = {
        {"Change Parent?", "Mudar o pai?", "Change Parent?"},
        {"+ Note", "+ Nota", "+ Note"},
        {"Delete Node Only", "Apagar só o nó", "Delete Node Only"},
        {"Sem projeto", "Sem projeto", "No project"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
        EXPECT_EQ(traduzido(QString::fromUtf8(c.texto)), QString::fromUtf8(c.portugues));
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        EXPECT_EQ(traduzido(QString::fromUtf8(c.texto)), QString::fromUtf8(c.ingles));
    }
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(tr("Move %@ under %@?", QStringLiteral("B"), QStringLiteral("C")),
              QStringLiteral("Mover B para baixo de C?"));
}
