#include "base/kanban/LugaresDoKanban.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

    // Read ahead on a worker, the file gives the same places.
    escrever(R"({"a-1":{"coluna":"Feito","posicao":3}})");
    LugaresDoKanban::redefinirParaTeste();
    LugaresDoKanban::lerAoLado();
    EXPECT_EQ(
        LugaresDoKanban::todos(),
        (LugaresDoKanban::Mapa{
            {"a-1", LugarDoCartao{QStringLiteral("Feito"), 3.0, std::nullopt, std::nullopt}}}));
    EXPECT_FALSE(LugaresDoKanban::falha());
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

TEST_F(LugaresDoKanbanTest, AFailedWriteChangesNothingAndSaysWhy)
{
    escrever(R"({"a":{"coluna":"A"}})");
    const LugaresDoKanban::Mapa antes = LugaresDoKanban::todos();
    // The data folder turned into something that cannot hold a file.
    QDir(home.dataFolder()).removeRecursively();
    home.write(QStringLiteral(".quenvar"), "not a folder");
    LugaresDoKanban::Mapa mapa{{"x", LugarDoCartao{"X", 1.0, std::nullopt, std::nullopt}}};
    const std::optional<LugaresDoKanban::Recusa> recusa = LugaresDoKanban::salvar(mapa);
    ASSERT_TRUE(recusa);
    EXPECT_FALSE(recusa->ilegivel);
    EXPECT_FALSE(recusa->gravacao.isEmpty());
    EXPECT_TRUE(recusa->aviso().contains(LugaresDoKanban::url()));
    EXPECT_EQ(LugaresDoKanban::todos(), antes);
}

TEST_F(LugaresDoKanbanTest, APlacesFileThatDoesNotReadIsShownEmptyAndNeverWrittenOver)
{
    using Tipo = ColunaDoKanban::Tipo;
    struct Defeito
    {
        const char *nome;
        QByteArray bytes; // empty: a folder where the file should be, so reading it fails
        QString falha;
    };
    const QList<Defeito> defeitos{
        {"not JSON", R"({"a":{"coluna":"Feito"},})", QStringLiteral("na linha 1, coluna ")},
        {"not a map", R"([{"coluna":"Feito"}])", QStringLiteral("forma")},
        {"not readable", {}, QString()},
    };
    struct Caminho
    {
        const char *nome;
        // Does it, and gives the notice the person sees there.
        std::function<std::optional<QString>(ModeloDoKanban &)> fazer;
    };
    const QList<Caminho> caminhos{
        {"opening the board", [](ModeloDoKanban &m) { return m.estado().avisoDoArquivo; }},
        {"moving a card",
         [](ModeloDoKanban &m) {
             m.mover(QStringLiteral("a"), 2, std::nullopt);
             return m.estado().aviso;
         }},
        {"handing a card over",
         [](ModeloDoKanban &m) {
             m.mover(QStringLiteral("a"), 1, std::nullopt);
             return m.estado().aviso;
         }},
        {"creating a thread",
         [](ModeloDoKanban &m) {
             m.abrirCriacao(0);
             m.definirTextoNovo(QStringLiteral("Nova"));
             m.confirmarCriacao();
             EXPECT_EQ(m.estado().criandoEm, 0);
             return m.estado().aviso;
         }},
        {"a task becoming a thread",
         [](ModeloDoKanban &m) {
             EXPECT_FALSE(m.transformar(QStringLiteral("tar-1"), 0, std::nullopt));
             return m.estado().aviso;
         }},
        {"renaming a column",
         [](ModeloDoKanban &m) {
             m.abrirColunas();
             m.definirNome(QStringLiteral("Agora"), m.estado().linhas->first().id);
             m.guardarColunas();
             EXPECT_TRUE(m.estado().linhas);
             return m.estado().avisoDasColunas;
         }},
        {"the store's own writers",
         [](ModeloDoKanban &) {
             const auto f1 = LugaresDoKanban::salvar({{"x", {"X", 1.0, {}, {}}}});
             const auto f2 = LugaresDoKanban::prender({{"a", "Fazendo"}});
             const auto f3 = LugaresDoKanban::trocarColunas({"a"}, {{"Fazendo", "F"}}, {});
             EXPECT_TRUE(f1 && f1 == f2 && f2 == f3);
             return f1 ? std::optional<QString>(f1->aviso()) : std::nullopt;
         }},
    };
    const QString caminho = home.file(QStringLiteral(".quenvar/kanban.json"));
    for (const Defeito &d : defeitos) {
        for (const Caminho &c : caminhos) {
            // The board's first reading may be a worker's: what it could not decode is no empty file.
            for (const bool aoLado : {false, true}) {
                SCOPED_TRACE(std::string(d.nome) + ", " + c.nome + (aoLado ? ", read ahead" : ""));
                LugaresDoKanban::redefinirParaTeste();
                QDir(caminho).removeRecursively();
                QFile::remove(caminho);
                if (d.bytes.isEmpty())
                    ASSERT_TRUE(QDir().mkpath(caminho));
                else
                    escrever(d.bytes);
                if (aoLado)
                    LugaresDoKanban::lerAoLado();
                colunas({{"Fazendo", Tipo::execucao, std::nullopt},
                         {"Arte", Tipo::execucao, QStringLiteral("@arte")},
                         {"Feito", Tipo::concluidas, std::nullopt}});
                const QByteArray marcaAntes = marca();
                tarefas({tarefa("tar-1", "Escrever")});
                ganchos = GanchosGravados{};
                ganchos.cartoes = {cartao("a")};
                const auto m = quadro();

                const std::optional<QString> aviso = c.fazer(*m);
                rodarAdiados();

                ASSERT_TRUE(aviso.has_value());
                EXPECT_TRUE(aviso->startsWith(caminho + QStringLiteral(" está ilegível (")))
                    << aviso->toStdString();
                EXPECT_TRUE(aviso->contains(d.falha));
                EXPECT_EQ(m->estado().avisoDoArquivo, aviso);
                if (d.bytes.isEmpty())
                    EXPECT_TRUE(QFileInfo(caminho).isDir());
                else
                    EXPECT_EQ(arquivo(), d.bytes);
                EXPECT_EQ(ids(*m, 0), QStringList{"a"});
                EXPECT_TRUE(ganchos.despachos.isEmpty());
                EXPECT_TRUE(ganchos.arquivados.isEmpty());
                EXPECT_TRUE(ganchos.resumos.isEmpty());
                EXPECT_EQ(marca(), marcaAntes);
                EXPECT_FALSE(CaixaDeTarefas::abertas(kProjeto).first().thread.has_value());
            }
        }
    }
    EXPECT_EQ(
        log().count(QStringLiteral("kanban: arquivo ilegível — não gravei por cima (") + caminho),
        3);
    EXPECT_TRUE(QDir(home.dataFolder()).entryList({QStringLiteral("kanban.json.*")}).isEmpty());
}

TEST_F(LugaresDoKanbanTest, APlacesFileMendedWhileRunningIsTakenBeforeAWrite)
{
    escrever(R"({"a":{"coluna":"A"},})");
    EXPECT_TRUE(LugaresDoKanban::todos().isEmpty());
    escrever(R"({"a":{"coluna":"A"}})");
    LugaresDoKanban::Mapa mapa = LugaresDoKanban::todos();
    mapa.insert("b", {"B", std::nullopt, std::nullopt, std::nullopt});
    EXPECT_FALSE(LugaresDoKanban::salvar(mapa));
    EXPECT_EQ(arquivo(), QByteArray(R"({"a":{"coluna":"A"},"b":{"coluna":"B"}})"));

    // Spoiled behind a map that read: not written over either.
    escrever("[]");
    EXPECT_TRUE(LugaresDoKanban::salvar({}));
    EXPECT_EQ(arquivo(), QByteArray("[]"));
    EXPECT_EQ(LugaresDoKanban::todos(), mapa);
}

} // namespace
