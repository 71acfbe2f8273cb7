#include <gtest/gtest.h>

#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"

using Threads::demanda;
using Threads::thread;

namespace {

class FocusTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> com(const ThreadDeDemandas &t)
    {
        historia = {t};
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }
};

} // namespace

TEST_F(FocusTest, EnteringAThreadFocusesTheUnseenReportElseTheLastRecord)
{
    Demanda relato = demanda(QStringLiteral("r1"), QStringLiteral("a"), EstadoDemanda::emRevisao);
    const Demanda depois = demanda(QStringLiteral("r2"), QStringLiteral("b"));
    const auto m = com(thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {relato, depois}));
    m->entrarNaThread();
    EXPECT_EQ(m->foco(), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("r1"));
    EXPECT_EQ(m->aviso(), QStringLiteral("⌘L volta para a lista."));

    relato.vista = true;
    const auto visto
        = com(thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {relato, depois}));
    visto->entrarNaThread();
    EXPECT_EQ(visto->demandaEmFoco(), QStringLiteral("r2"));
}

TEST_F(FocusTest, EnteringWithNothingToFocus)
{
    const auto vazio = criar();
    vazio->entrarNaThread();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(vazio->foco(), DemandsModel::Foco::lista);

    vazio->setDiaPendente(Agenda::hoje);
    vazio->entrarNaThread();
    EXPECT_TRUE(vazio->daThread().pedirFocoNoDia());
    EXPECT_EQ(vazio->aviso(), QStringLiteral("Escreva a primeira linha do dia."));

    ThreadDeDemandas manual = thread(QStringLiteral("m-0001"));
    manual.origem = QStringLiteral("manual");
    const auto m = com(manual);
    m->entrarNaThread();
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_TRUE(m->daThread().pedirFocoNoCompositor());
    EXPECT_EQ(m->aviso(), QStringLiteral("Escreva o primeiro registro (esc volta à lista)."));

    Demanda arquivada = demanda(QStringLiteral("r1"));
    arquivada.arquivada = true;
    const auto a = com(thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {arquivada}));
    a->entrarNaThread();
    EXPECT_EQ(a->aviso(), QStringLiteral("Escreva a primeira demanda (esc volta à lista)."));
    a->setFoco(DemandsModel::Foco::demandas);
    a->voltarParaDemandas();
    EXPECT_EQ(a->foco(), DemandsModel::Foco::lista);

    a->setMostrarArquivadas(true);
    a->entrarNaThread();
    EXPECT_EQ(a->demandaEmFoco(), QStringLiteral("r1"));
}

TEST_F(FocusTest, BackToTheTimelineKeepsAFocusedArchivedRecord)
{
    Demanda arquivada = demanda(QStringLiteral("r1"));
    arquivada.arquivada = true;
    const auto m = com(thread(QStringLiteral("a-0001"),
                              QStringLiteral("Site"),
                              {arquivada, demanda(QStringLiteral("r2"))}));
    m->setDemandaEmFoco(QStringLiteral("r1"));
    m->voltarParaDemandas();
    EXPECT_EQ(m->foco(), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("r1"));
    m->setDemandaEmFoco(QStringLiteral("outra"));
    m->voltarParaDemandas();
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("r2"));
}

TEST_F(FocusTest, BackToTheListEndsTheTimelineModes)
{
    const auto m = com(
        thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {demanda(QStringLiteral("r1"))}));
    m->entrarNaThread();
    m->daThread().setBuscaNosNos(QStringLiteral("x"));
    m->daThread().setUltimaBuscaNosNos(QStringLiteral("x"));
    m->daThread().setDicasDeLink({{QStringLiteral("https://a"), 1}});
    m->voltarParaLista();
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_EQ(m->demandaEmFoco(), std::nullopt);
    EXPECT_EQ(m->daThread().buscaNosNos(), std::nullopt);
    EXPECT_EQ(m->daThread().ultimaBuscaNosNos(), std::nullopt);
    EXPECT_TRUE(m->daThread().dicasDeLink().isEmpty());
    EXPECT_EQ(m->aviso(), std::nullopt);
}

TEST_F(FocusTest, AClickFocusesTheRecordUnlessAnEditorIsOpen)
{
    const auto m = com(
        thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {demanda(QStringLiteral("r1"))}));
    m->setEscrevendoEm(QStringLiteral("r1"));
    m->selecionarNoPeloClique(QStringLiteral("r1"));
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_FALSE(m->pedirTecladoNaJanela());

    m->setEscrevendoEm(std::nullopt);
    m->selecionarNoPeloClique(QStringLiteral("r1"));
    EXPECT_EQ(m->foco(), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("r1"));
    EXPECT_TRUE(m->pedirTecladoNaJanela());
}

TEST_F(FocusTest, TheTasksColumnFoldsAndTheFocusLeavesIt)
{
    const auto m = com(thread(QStringLiteral("a-0001")));
    m->setFoco(DemandsModel::Foco::tarefas);
    m->alternarColunaDeTarefas();
    EXPECT_TRUE(m->tarefasRecolhidas());
    EXPECT_EQ(m->foco(), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefas recolhidas. ⌥⌘T abre de novo."));
    m->alternarColunaDeTarefas();
    EXPECT_FALSE(m->tarefasRecolhidas());
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefas à vista."));

    // Entering the folded column opens it.
    m->setTarefasRecolhidas(true);
    m->setFoco(DemandsModel::Foco::tarefas);
    EXPECT_FALSE(m->tarefasRecolhidas());
}
