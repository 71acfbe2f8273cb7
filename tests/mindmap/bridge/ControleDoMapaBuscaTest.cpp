#include <QVariantMap>

#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/bridge/MapaDeTeste.h"
#include "platform/UserDefaults.h"

namespace {

using TeclaDaBusca = VuvudiriziKeyRouter::Key;
const VuvudiriziKeyRouter::Modifiers cmdDaBusca{true, false, false, false};

NoDoMapaDeTarefas arvoreDaBusca(bool comA = true)
{
    QList<NoDoMapaDeTarefas> tarefas;
    if (comA)
        tarefas.append(noDoMapa(QStringLiteral("tar-a"), QStringLiteral("Café da manhã")));
    tarefas.append(noDoMapa(QStringLiteral("tar-b"), QStringLiteral("Bolo")));
    return noDoMapa(QStringLiteral("__raiz"),
                    QStringLiteral("P"),
                    {noDoMapa(QStringLiteral("tar-s"), QStringLiteral("Casa"), tarefas)});
}

QVariant marcadoresGuardados()
{
    return UserDefaults::value(QStringLiteral("mapa.marcadores.P"));
}

} // namespace

class ControleDoMapaBuscaTest : public MapaDeTeste
{
protected:
    void SetUp() override
    {
        MapaDeTeste::SetUp();
        c = controle(arvoreDaBusca());
        c->idDosMarcadores = kProjeto;
    }
    void marcarEm(const QString &chave, int n)
    {
        c->store().select(noDe(*c, chave));
        c->tratar(TeclaDaBusca::make(std::nullopt, QString::number(n)), cmdDaBusca, false);
    }
    std::unique_ptr<ControleDoMapaDeTarefas> c;
};

TEST_F(ControleDoMapaBuscaTest, SearchFoldsAccentsAndCaseAndIgnoresBlankText)
{
    c->setTextoDaBusca(QStringLiteral("CAFE"));
    EXPECT_EQ(c->store().searchMatchIDs(), QList<QUuid>{noDe(*c, "tar-a")});
    EXPECT_EQ(c->store().selectedID(), noDe(*c, "tar-a"));
    c->setTextoDaBusca(QStringLiteral("   "));
    EXPECT_TRUE(c->store().searchMatchIDs().isEmpty());
}

TEST_F(ControleDoMapaBuscaTest, ReopeningShowsAndSearchesTheLastText)
{
    c->abrirBusca();
    c->setTextoDaBusca(QStringLiteral("bolo"));
    c->confirmarBusca();
    EXPECT_EQ(bipes, 0);
    c->store().clearSearch();
    c->abrirBusca();
    EXPECT_TRUE(c->buscando());
    EXPECT_EQ(c->textoDaBusca(), QStringLiteral("bolo"));
    EXPECT_EQ(c->store().searchMatchIDs(), QList<QUuid>{noDe(*c, "tar-b")});
}

TEST_F(ControleDoMapaBuscaTest, ConfirmingWithoutAMatchBeepsAndClosesAndEscapeEmpties)
{
    c->abrirBusca();
    c->setTextoDaBusca(QStringLiteral("xyz"));
    c->confirmarBusca();
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(c->buscando());
    EXPECT_EQ(c->textoDaBusca(), QStringLiteral("xyz"));
    c->limparBusca();
    EXPECT_TRUE(c->textoDaBusca().isEmpty());
    EXPECT_TRUE(c->store().searchQuery().isEmpty());
}

TEST_F(ControleDoMapaBuscaTest, ABookmarkNamesOneTaskAndATaskHoldsOneBookmark)
{
    marcarEm("tar-a", 1);
    EXPECT_EQ(c->aviso(), QStringLiteral("Favorito 1 — a tecla 1 volta aqui."));
    marcarEm("tar-b", 1);
    EXPECT_EQ(marcadoresGuardados().toMap(), (QVariantMap{{"1", "tar-b"}}));
    EXPECT_EQ(c->store().marcadorPorNo(), (QHash<QUuid, int>{{noDe(*c, "tar-b"), 1}}));

    marcarEm("tar-b", 2);
    EXPECT_EQ(marcadoresGuardados().toMap(), (QVariantMap{{"2", "tar-b"}}));
    marcarEm("tar-b", 2);
    EXPECT_EQ(c->aviso(), QStringLiteral("Favorito 2 desmarcado."));
    EXPECT_TRUE(marcadoresGuardados().toMap().isEmpty());
    EXPECT_TRUE(c->store().marcadorPorNo().isEmpty());
}

TEST_F(ControleDoMapaBuscaTest, ABookmarkOfATaskOffTheMapStaysForItsReturn)
{
    marcarEm("tar-a", 1);
    ASSERT_TRUE(c->substituir(arvoreDaBusca(false)));
    EXPECT_TRUE(c->store().marcadorPorNo().isEmpty());
    c->tratar(TeclaDaBusca::make(std::nullopt, QStringLiteral("1")), {}, false);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(c->aviso(), QStringLiteral("Sem favorito 1 — ⌘1 marca o nó em foco."));
    EXPECT_EQ(marcadoresGuardados().toMap(), (QVariantMap{{"1", "tar-a"}}));

    ASSERT_TRUE(c->substituir(arvoreDaBusca()));
    c->store().select(noDe(*c, "tar-b"));
    c->tratar(TeclaDaBusca::make(std::nullopt, QStringLiteral("1")), {}, false);
    EXPECT_EQ(c->store().selectedID(), noDe(*c, "tar-a"));
    // A new controller for the project reads them back.
    auto outro = controle(arvoreDaBusca());
    outro->idDosMarcadores = kProjeto;
    EXPECT_EQ(outro->marcadores(), (QMap<int, QString>{{1, "tar-a"}}));
}

TEST_F(ControleDoMapaBuscaTest, ANodeWithoutTaskCannotBeBookmarked)
{
    c->store().addChild(noDe(*c, "tar-s"));
    c->store().commitEditing(QStringLiteral("novo"));
    c->tratar(TeclaDaBusca::make(std::nullopt, QStringLiteral("1")), cmdDaBusca, false);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(c->aviso(), QStringLiteral("Confirme o título antes de marcar."));
    EXPECT_TRUE(c->marcadores().isEmpty());
}

TEST_F(ControleDoMapaBuscaTest, StoredBookmarksAreReadLeniently)
{
    UserDefaults::setValue(
        QStringLiteral("mapa.marcadores.P"),
        QVariantMap{{"01", "tar-a"}, {"1", "tar-b"}, {"x", "tar-c"}, {"-2", "tar-d"}});
    EXPECT_EQ(c->marcadores(), (QMap<int, QString>{{-2, "tar-d"}, {1, "tar-a"}}));
    // Another shape, or no storage name: the ones in memory.
    UserDefaults::setValue(QStringLiteral("mapa.marcadores.P"), QVariantMap{{"1", 7}});
    EXPECT_TRUE(c->marcadores().isEmpty());
    c->idDosMarcadores.reset();
    marcarEm("tar-a", 3);
    EXPECT_EQ(c->marcadores(), (QMap<int, QString>{{3, "tar-a"}}));
    EXPECT_EQ(marcadoresGuardados().toMap(), (QVariantMap{{"1", 7}}));
}

TEST_F(ControleDoMapaBuscaTest, ANewerNoticeShowsAtOnceAndStaysItsOwnTime)
{
    c->store().select(c->store().root().id);
    c->tratar(TeclaDaBusca::make(std::nullopt, QStringLiteral("t")), {}, false);
    EXPECT_EQ(c->aviso(), QStringLiteral("Escolha uma tarefa do mapa."));
    avancar(agendador, 1000);
    marcarEm("tar-a", 1);
    EXPECT_EQ(c->aviso(), QStringLiteral("Favorito 1 — a tecla 1 volta aqui."));
    avancar(agendador, 1400);
    EXPECT_TRUE(c->aviso());
    avancar(agendador, 999);
    EXPECT_TRUE(c->aviso());
    avancar(agendador, 1);
    EXPECT_FALSE(c->aviso());
}
