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

TEST_F(TraducaoTest, ATableGivenOrGivenBackAnswersOverWhatWasFoundBefore)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    const QString texto = QStringLiteral("Sem projeto");
    EXPECT_EQ(traduzido(texto), QStringLiteral("No project"));
    EXPECT_EQ(traduzido(texto), QStringLiteral("No project")) << "asked again";
    Traducao::substituirTabela([](const QString &t) -> std::optional<QString> {
        return t == QLatin1String("Sem projeto") ? std::optional(QStringLiteral("Nenhum"))
                                                 : std::nullopt;
    });
    EXPECT_EQ(traduzido(texto), QStringLiteral("Nenhum"));
    Traducao::substituirTabela({});
    EXPECT_EQ(traduzido(texto), QStringLiteral("No project"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(traduzido(QStringLiteral("Change Parent?")), QStringLiteral("Mudar o pai?"));
    EXPECT_EQ(traduzido(texto), texto) << "the other language's table, once it is loaded";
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
    int formas = 0;
    bool numerus = false;
    QString fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"message") {
            fontes = traducoes = formas = 0;
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.isStartElement() && xml.name() == u"numerusform") {
            ++formas;
        } else if (xml.isStartElement() && xml.name() == u"source") {
            ++fontes;
            fonte = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            ++traducoes;
        } else if (xml.isEndElement() && xml.name() == u"message") {
            EXPECT_EQ(fontes, 1) << fonte.toStdString();
            EXPECT_EQ(traducoes, 1) << fonte.toStdString();
            // English has two plural forms: one, and every other count.
            EXPECT_EQ(formas, numerus ? 2 : 0) << fonte.toStdString();
            EXPECT_FALSE(vistas.contains(fonte)) << "twice: " << fonte.toStdString();
            vistas.insert(fonte);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(vistas.size(), 100);
}

// The singular is for 1 alone in both languages: none is counted as many in Portuguese too,
// whatever Qt's rule for Brazil says of zero; a negative count takes the form of many.
TEST_F(TraducaoTest, PluralFormsTakeTheSingularForOneAloneInBothLanguages)
{
    const struct
    {
        const char *singular;
        const char *plural;
        int n;
        const char *portugues;
        const char *ingles;
    } casos[] = {
        {"%@ comando", "%@ comandos", 0, "0 comandos", "0 commands"},
        {"%@ comando", "%@ comandos", 1, "1 comando", "1 command"},
        {"%@ comando", "%@ comandos", 2, "2 comandos", "2 commands"},
        {"%@ comando", "%@ comandos", 21, "21 comandos", "21 commands"},
        {"%@ demanda arquivada — c mostra",
         "%@ demandas arquivadas — c mostra",
         0,
         "0 demandas arquivadas — c mostra",
         "0 archived requests — c shows them"},
        {"%@ demanda arquivada — c mostra",
         "%@ demandas arquivadas — c mostra",
         1,
         "1 demanda arquivada — c mostra",
         "1 archived request — c shows it"},
        {"%@ demanda arquivada — c mostra",
         "%@ demandas arquivadas — c mostra",
         21,
         "21 demandas arquivadas — c mostra",
         "21 archived requests — c shows them"},
        {"vencida há %@ dia", "vencida há %@ dias", 0, "vencida há 0 dias", "overdue by 0 days"},
        {"vencida há %@ dia", "vencida há %@ dias", 1, "vencida há 1 dia", "overdue by 1 day"},
        {"vencida há %@ dia", "vencida há %@ dias", 2, "vencida há 2 dias", "overdue by 2 days"},
        {"%@ arquivo copiado para reference/.",
         "%@ arquivos copiados para reference/.",
         1,
         "1 arquivo copiado para reference/.",
         "1 file copied to reference/."},
        {"%@ arquivo copiado para reference/.",
         "%@ arquivos copiados para reference/.",
         21,
         "21 arquivos copiados para reference/.",
         "21 files copied to reference/."},
        {"Pronto: %@ mudança na agenda.",
         "Pronto: %@ mudanças na agenda.",
         2,
         "Pronto: 2 mudanças na agenda.",
         "Done: 2 changes in the calendar."},
        {"%@ passado", "%@ passados", -1, "-1 passados", "-1 past"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.plural) + " " + std::to_string(c.n));
        const QString n = QString::number(c.n);
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
        EXPECT_EQ(trPlural(c.n, c.singular, c.plural, n), QString::fromUtf8(c.portugues));
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        EXPECT_EQ(trPlural(c.n, c.singular, c.plural, n), QString::fromUtf8(c.ingles));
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
