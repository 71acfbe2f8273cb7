#include "base/references/BuscaDeAnexos.h"

#include <gtest/gtest.h>

namespace {

using Posicoes = QList<qsizetype>;

BuscaDeAnexos::Item item(const QString &nome, const QString &resto = QString())
{
    return {BuscaDeAnexos::dobrar(nome), BuscaDeAnexos::dobrar(resto)};
}

Posicoes filtrar(BuscaDeAnexos &busca, const BuscaDeAnexos::Indice &indice, const QString &consulta)
{
    QFuture<Posicoes> f = busca.filtrar(indice, consulta);
    f.waitForFinished();
    return f.result();
}

const BuscaDeAnexos::Indice kAtas{
    1,
    {item("Ata de reunião.md", "Obra /obra/reference/Ata de reunião.md"),
     item("relatorio.pdf", "Obra /obra/reference/atas/relatorio.pdf"),
     item("Data.csv", "Obra /obra/reference/Data.csv"),
     item("Planta", "Obra https://a.org link")}};

TEST(BuscaDeAnexosTest, RanksExactThenNameThenTextMatches)
{
    BuscaDeAnexos busca;
    EXPECT_EQ(filtrar(busca, kAtas, "ata"), (Posicoes{0, 2, 1}));
    EXPECT_EQ(filtrar(busca, kAtas, "  PLANTA\t"), (Posicoes{3}));
    EXPECT_EQ(filtrar(busca, kAtas, "DATA.CSV"), (Posicoes{2}));
    EXPECT_EQ(filtrar(busca, kAtas, "obra reuniao"), (Posicoes{0}));
    EXPECT_EQ(filtrar(busca, kAtas, "ata pdf"), (Posicoes{1}));
    EXPECT_EQ(filtrar(busca, kAtas, "nada"), Posicoes{});
    // Exact beats list order.
    const BuscaDeAnexos::Indice exato{2, {item("planta baixa"), item("Planta")}};
    EXPECT_EQ(filtrar(busca, exato, "plánta"), (Posicoes{1, 0}));
}

TEST(BuscaDeAnexosTest, BlankQueriesAndALoneQuoteGiveEveryItemInOrder)
{
    BuscaDeAnexos busca;
    for (const QString &q :
         {QString(), QStringLiteral("   "), QStringLiteral("\""), QStringLiteral(" \"\" ")}) {
        SCOPED_TRACE(q.toStdString());
        EXPECT_EQ(filtrar(busca, kAtas, q), (Posicoes{0, 1, 2, 3}));
    }
}

TEST(BuscaDeAnexosTest, QuotedWordsMustBeAdjacent)
{
    BuscaDeAnexos busca;
    const BuscaDeAnexos::Indice indice{1,
                                       {item("Ata de reunião"),
                                        item("reunião de obra", "de"),
                                        item("nota", "lista de reunião antiga")}};
    EXPECT_EQ(filtrar(busca, indice, "\"de reuniao\""), (Posicoes{0, 2}));
    EXPECT_EQ(filtrar(busca, indice, "de reuniao"), (Posicoes{0, 1, 2}));
    // An unclosed phrase runs to the end.
    EXPECT_EQ(filtrar(busca, indice, "\"de reuniao "), (Posicoes{0, 2}));
}

TEST(BuscaDeAnexosTest, SplitsWordsAndPhrases)
{
    const struct
    {
        QString consulta;
        QStringList termos;
    } casos[] = {
        {"de  reuniao", {"de", "reuniao"}},
        {"\"de reuniao\" ata", {"de reuniao", "ata"}},
        {"a\"b c\"d", {"a", "b c", "d"}},
        {"\" x \"", {" x "}},
        {"\"  x ", {"x"}},
        {"\"\"", {}},
        {"\"", {}},
        {"a\tb", {"a\tb"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.consulta.toStdString());
        EXPECT_EQ(BuscaDeAnexos::palavras(c.consulta), c.termos);
    }
}

// The narrowing is seen through an index that changed under the same version: an item the
// previous result left out stays out while the query only grows.
TEST(BuscaDeAnexosTest, ExtendingTheQueryVisitsOnlyThePreviousResult)
{
    BuscaDeAnexos busca;
    const BuscaDeAnexos::Indice antes{7, {item("reunião"), item("relatório"), item("xyz")}};
    const BuscaDeAnexos::Indice depois{7, {item("reunião"), item("relatório"), item("reunir")}};
    EXPECT_EQ(filtrar(busca, antes, "re"), (Posicoes{0, 1}));
    EXPECT_EQ(filtrar(busca, depois, "reu"), (Posicoes{0}));
    EXPECT_EQ(filtrar(busca, depois, "reun"), (Posicoes{0}));
    // Back to "reu": no longer an extension, so every item again.
    EXPECT_EQ(filtrar(busca, depois, "reu"), (Posicoes{0, 2}));

    // A quote added to the query searches everything again.
    EXPECT_EQ(filtrar(busca, antes, "r"), (Posicoes{0, 1}));
    EXPECT_EQ(filtrar(busca, depois, "r\"eu"), (Posicoes{0, 2}));

    // A new version starts from every item.
    EXPECT_EQ(filtrar(busca, antes, "re"), (Posicoes{0, 1}));
    const BuscaDeAnexos::Indice nova{8, depois.itens};
    EXPECT_EQ(filtrar(busca, nova, "reu"), (Posicoes{0, 2}));
}

TEST(BuscaDeAnexosTest, SearchesRunInCallOrderOffTheCallingThread)
{
    BuscaDeAnexos busca;
    QList<QFuture<Posicoes>> futuros;
    for (const char *q : {"a", "at", "ata", "at", "a"})
        futuros.append(busca.filtrar(kAtas, QString::fromUtf8(q)));
    const Posicoes esperados[] = {{0, 1, 2, 3}, {0, 1, 2}, {0, 2, 1}, {0, 1, 2}, {0, 1, 2, 3}};
    for (int i = 0; i < 5; ++i) {
        futuros[i].waitForFinished();
        EXPECT_EQ(futuros[i].result(), esperados[i]) << i;
    }
}

} // namespace
