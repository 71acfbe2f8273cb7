#include "base/kanban/LugaresDoKanban.h"

#include <QDir>
#include <QFile>

#include "QuadroDeTeste.h"

namespace {

using LugarDoCartao = LugaresDoKanban::Lugar;

class LugaresDoKanbanTest : public QuadroTest
{
protected:
    QByteArray arquivo() const { return lugares(); }
    void escrever(const QByteArray &bytes) const
    {
        home.write(QStringLiteral(".quenvar/kanban.json"), bytes);
    }
};

TEST_F(LugaresDoKanbanTest, WritesCompactSortedAndOnlyPresentMembers)
{
    LugaresDoKanban::salvar(
        {{"b-1", LugarDoCartao{QStringLiteral("Fazer"), 12.5, std::nullopt, std::nullopt}},
         {"a-1",
          LugarDoCartao{QStringLiteral("Feito"),
                        std::nullopt,
                        QStringLiteral("Loja"),
                        QStringLiteral("@arte")}}});
    EXPECT_EQ(arquivo(),
              QByteArray(R"({"a-1":{"agente":"@arte","coluna":"Feito","quadro":"Loja"},)"
                         R"("b-1":{"coluna":"Fazer","posicao":12.5}})"));
    // Read once per process: a change on disk is not seen.
    escrever("{}");
    EXPECT_EQ(LugaresDoKanban::todos().size(), 2);
    LugaresDoKanban::redefinirParaTeste();
    EXPECT_TRUE(LugaresDoKanban::todos().isEmpty());
}

TEST_F(LugaresDoKanbanTest, PinningKeepsPositionsAndCarryOverTouchesOnlyListedKeys)
{
    escrever(R"({"a":{"coluna":"A","posicao":5},"b":{"coluna":"B","posicao":7,"quadro":"Loja"},)"
             R"("c":{"coluna":"A","posicao":9},"d":{"coluna":"B"}})");
    LugaresDoKanban::prender({{"a", "A"}, {"b", "C"}, {"novo", "A"}});
    const auto &presos = LugaresDoKanban::todos();
    EXPECT_EQ(presos.value("a"), (LugarDoCartao{"A", 5.0, std::nullopt, std::nullopt}));
    EXPECT_EQ(presos.value("b"), (LugarDoCartao{"C", 7.0, QStringLiteral("Loja"), std::nullopt}));
    EXPECT_EQ(presos.value("novo"), (LugarDoCartao{"A", std::nullopt, std::nullopt, std::nullopt}));

    LugaresDoKanban::trocarColunas({"a", "b", "ausente"}, {{"A", "Alfa"}}, {"C"});
    const auto &trocados = LugaresDoKanban::todos();
    EXPECT_EQ(trocados.value("a").coluna, QStringLiteral("Alfa"));
    EXPECT_FALSE(trocados.contains("b"));                       // its board pin goes with it
    EXPECT_EQ(trocados.value("c").coluna, QStringLiteral("A")); // not listed
    EXPECT_EQ(trocados.value("d").coluna, QStringLiteral("B"));

    const QByteArray antes = arquivo();
    QFile::remove(home.file(QStringLiteral(".quenvar/kanban.json")));
    LugaresDoKanban::trocarColunas({"a"}, {}, {});
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".quenvar/kanban.json"))));
    escrever(antes);
    LugaresDoKanban::trocarColunas({"a"}, {}, {});
    EXPECT_EQ(arquivo(), antes);
}

TEST_F(LugaresDoKanbanTest, AFailedWriteKeepsTheMapForTheRun)
{
    escrever(R"({"a":{"coluna":"A"}})");
    // The data folder turned into something that cannot hold a file.
    QDir(home.dataFolder()).removeRecursively();
    home.write(QStringLiteral(".quenvar"), "not a folder");
    LugaresDoKanban::Mapa mapa{{"x", LugarDoCartao{"X", 1.0, std::nullopt, std::nullopt}}};
    LugaresDoKanban::salvar(mapa);
    EXPECT_EQ(LugaresDoKanban::todos(), mapa);
}

TEST_F(LugaresDoKanbanTest, AnUndecodableFileIsSetAsideBeforeTheFirstWrite)
{
    const QByteArray estragado = R"({"a":{"coluna":"A","posicao":"alto"}, "b":{"coluna":"B"}})";
    escrever(estragado);
    EXPECT_TRUE(LugaresDoKanban::todos().isEmpty());
    EXPECT_EQ(arquivo(), estragado); // reading alone changes nothing

    LugaresDoKanban::salvar({{"c", LugarDoCartao{"C", std::nullopt, std::nullopt, std::nullopt}}});
    EXPECT_EQ(arquivo(), QByteArray(R"({"c":{"coluna":"C"}})"));
    const QStringList guardados
        = QDir(home.dataFolder()).entryList({QStringLiteral("kanban.json.ilegivel-*")});
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/") + guardados.first()), estragado);
    EXPECT_TRUE(log().contains(QStringLiteral("kanban: kanban.json ilegível — guardado como ")
                               + guardados.first()));

    // Only once: the next write replaces the file it wrote itself.
    LugaresDoKanban::salvar({});
    EXPECT_EQ(QDir(home.dataFolder()).entryList({QStringLiteral("kanban.json.ilegivel-*")}).size(),
              1);
    EXPECT_EQ(arquivo(), QByteArray("{}"));
}

} // namespace
