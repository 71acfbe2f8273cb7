#include <gtest/gtest.h>

#include "base/journal/Diario.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "platform/UserDefaults.h"

using Threads::demanda;
using Threads::thread;

namespace {

class ListTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> lido()
    {
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    static QStringList chaves(const QList<ThreadDeDemandas> &threads)
    {
        QStringList out;
        for (const ThreadDeDemandas &t : threads)
            out.append(t.chave);
        return out;
    }
};

} // namespace

TEST_F(ListTest, TheTextFilterLooksAtTitleProjectKeyAndRootTexts)
{
    ThreadDeDemandas titulo = thread(QStringLiteral("t1-0001"));
    titulo.titulo = QStringLiteral("ABCdef");
    ThreadDeDemandas projeto = thread(QStringLiteral("t2-0001"), QStringLiteral("Abc"));
    ThreadDeDemandas chave = thread(QStringLiteral("xabcx-0001"));
    ThreadDeDemandas raiz = thread(QStringLiteral("t4-0001"),
                                   QStringLiteral("Site"),
                                   {demanda(QStringLiteral("r"), QStringLiteral("veja o ABC"))});
    Demanda pai = demanda(QStringLiteral("p"), QStringLiteral("nada aqui"));
    pai.filhos = {demanda(QStringLiteral("f"), QStringLiteral("abc escondido"))};
    ThreadDeDemandas aninhada = thread(QStringLiteral("t5-0001"), QStringLiteral("Site"), {pai});
    chave.titulo = QStringLiteral("outro");
    ThreadDeDemandas maiuscula = thread(QStringLiteral("ABC-0002"));
    maiuscula.titulo = QStringLiteral("outro");
    historia = {titulo, projeto, chave, raiz, aninhada, maiuscula};
    const auto m = lido();

    m->setFiltro(QStringLiteral("abc"));
    EXPECT_EQ(chaves(m->daLista().listaMontada().visiveis),
              (QStringList{QStringLiteral("t1-0001"),
                           QStringLiteral("xabcx-0001"),
                           QStringLiteral("t4-0001"),
                           QStringLiteral("t2-0001")}));
    // The filter is lower-cased and keys are not: a key written in capitals is never matched.
    m->setFiltro(QStringLiteral("ABC-"));
    EXPECT_TRUE(m->daLista().listaMontada().visiveis.isEmpty());
}

TEST_F(ListTest, TheFilterSeesAThreadWhoseTextsChanged)
{
    ThreadDeDemandas t = thread(QStringLiteral("t1-0001"),
                                QStringLiteral("Site"),
                                {demanda(QStringLiteral("r"), QStringLiteral("Velho texto"))});
    historia = {t, thread(QStringLiteral("t2-0001"))};
    const auto m = lido();
    m->setFiltro(QStringLiteral("velho"));
    ASSERT_EQ(chaves(m->daLista().listaMontada().visiveis), QStringList{QStringLiteral("t1-0001")});

    // A rewritten record, a new record and a new title are all searched after the next read.
    t.demandas[0].texto = QStringLiteral("Novo TEXTO");
    t.demandas.append(demanda(QStringLiteral("s"), QStringLiteral("Segundo")));
    t.titulo = QStringLiteral("Renomeada");
    historia = {t, thread(QStringLiteral("t2-0001"))};
    m->leitura().recarregar();
    EXPECT_TRUE(m->daLista().listaMontada().visiveis.isEmpty());
    for (const QString &termo :
         {QStringLiteral("novo texto"), QStringLiteral("segundo"), QStringLiteral("renomeada")}) {
        m->setFiltro(termo);
        EXPECT_EQ(chaves(m->daLista().listaMontada().visiveis),
                  QStringList{QStringLiteral("t1-0001")})
            << termo.toStdString();
    }

    // A background read folds the texts before handing them over.
    t.demandas[1].texto = QStringLiteral("Terceiro");
    historia = {t, thread(QStringLiteral("t2-0001"))};
    m->leitura().recarregarAoFundo();
    concluirFundo();
    m->setFiltro(QStringLiteral("segundo"));
    EXPECT_TRUE(m->daLista().listaMontada().visiveis.isEmpty());
    m->setFiltro(QStringLiteral("terceiro"));
    EXPECT_EQ(chaves(m->daLista().listaMontada().visiveis), QStringList{QStringLiteral("t1-0001")});
}

// Texts as the history's reader keeps them (UTF-8) and as code sets them (UTF-16), with
// capitals in and beyond ASCII and characters whose lower case is ASCII or more than one.
TEST_F(ListTest, TheFilterFindsTextAnywhereInARecord)
{
    const struct
    {
        const char *filtro;
        const char *texto;
        bool acha;
    } casos[] = {
        {"relatório", "Relatório de vendas", true},
        {"vendas", "relatório de vendas", true},
        {"RELAT", "relatório de vendas", true},
        {"ÇÃO", "Revisar a AÇÃO", true},
        {"ação", "Revisar a AÇÃO", true},
        {"ÇÃo", "revisar a ação", true},
        {"a7", "versão a7", true},
        {"ação!", "ação", false},
        {"zz", "z", false},
        {"x y", "x  y", false},
        {"[", "{", false},
        {"@", "`", false},
        // The Kelvin sign lowers to an ASCII k; the dotted capital I to more than an i.
        {"5 k", "5 \u212A", true},
        {"k", "5 K", true},
        {"stanbul", "\u0130STANBUL", true},
        {"\u00e9", "\u00c9TICA", true},
        {"eti", "\u00c9TICA", false},
    };
    for (const bool emUtf8 : {true, false}) {
        for (const auto &c : casos) {
            const QString texto = QString::fromUtf8(c.texto);
            Demanda d = demanda(QStringLiteral("r"));
            d.texto = emUtf8 ? TextoUtf8::deUtf8Valido(texto.toUtf8()) : TextoUtf8(texto);
            historia = {thread(QStringLiteral("t1-0001"), QStringLiteral("Site"), {d})};
            const auto m = lido();
            m->setFiltro(QString::fromUtf8(c.filtro));
            EXPECT_EQ(m->daLista().listaMontada().visiveis.size(), c.acha ? 1 : 0)
                << c.filtro << " / " << c.texto << (emUtf8 ? " (UTF-8)" : " (UTF-16)");
        }
    }
}

TEST_F(ListTest, GroupsFollowTheNewestThreadOfEachProject)
{
    historia = {thread(QStringLiteral("a-0001"), QStringLiteral("Site")),
                thread(QStringLiteral("b-0001"), QStringLiteral("Loja")),
                thread(QStringLiteral("c-0001"), QStringLiteral("Site"))};
    const auto m = lido();
    const auto lista = m->daLista().listaMontada();
    ASSERT_EQ(lista.grupos.size(), 2);
    EXPECT_EQ(lista.grupos.at(0).projeto, QStringLiteral("Site"));
    EXPECT_EQ(chaves(lista.grupos.at(0).threads),
              (QStringList{QStringLiteral("a-0001"), QStringLiteral("c-0001")}));
    EXPECT_EQ(chaves(lista.visiveis),
              (QStringList{
                  QStringLiteral("a-0001"), QStringLiteral("c-0001"), QStringLiteral("b-0001")}));
}

TEST_F(ListTest, ARepeatedKeyShowsOnceAndIsLogged)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("a-0001"))};
    const auto m = lido();
    EXPECT_EQ(m->daLista().listaMontada().visiveis.size(), 1);
    EXPECT_EQ(m->daLista().contagem(false), 2);
    EXPECT_EQ(log().count(QStringLiteral("demandas: thread repetida na lista — a-0001")), 1);
}

TEST_F(ListTest, ThePinnedDayLeadsTheListOnBothTabs)
{
    ThreadDeDemandas fixo = thread(QStringLiteral("dia-2025-03-01"), QStringLiteral("Diário"));
    fixo.estado = EstadoDaThread::encerrada;
    historia = {thread(QStringLiteral("a-0001")),
                thread(QStringLiteral("dia-2025-02-28"), QStringLiteral("Diário")),
                fixo,
                thread(QStringLiteral("b-0001"), QStringLiteral("Loja"))};
    const auto m = lido();
    m->setDiaFixado(fixo.chave);
    m->setFiltro(QStringLiteral("a-0001"));
    for (const bool encerradas : {false, true}) {
        SCOPED_TRACE(encerradas);
        m->setMostrarEncerradas(encerradas);
        const auto lista = m->daLista().listaMontada();
        ASSERT_FALSE(lista.grupos.isEmpty());
        EXPECT_TRUE(lista.grupos.first().fixado);
        EXPECT_EQ(lista.grupos.first().projeto, QStringLiteral("Diário"));
        EXPECT_EQ(lista.grupos.first().threads.first().chave, fixo.chave);
        EXPECT_EQ(chaves(lista.visiveis).count(fixo.chave), 1);
    }

    m->setFiltro({});
    m->setMostrarEncerradas(false);
    EXPECT_EQ(chaves(m->daLista().listaMontada().grupos.first().threads),
              (QStringList{fixo.chave, QStringLiteral("dia-2025-02-28")}));

    // With a project filter the pinned day plays no part.
    m->setFiltroProjeto(QStringLiteral("Diário"));
    const auto filtrada = m->daLista().listaMontada();
    EXPECT_FALSE(filtrada.grupos.first().fixado);
    EXPECT_EQ(chaves(filtrada.visiveis), QStringList{QStringLiteral("dia-2025-02-28")});
    EXPECT_TRUE(m->daLista().arquivadaNaVista(fixo));
}

TEST_F(ListTest, APendingDayPinsTheDiaryGroupWithoutItsThread)
{
    historia = {thread(QStringLiteral("a-0001")),
                thread(QStringLiteral("dia-2025-02-28"), QStringLiteral("Diário"))};
    const auto m = lido();
    m->setDiaFixado(QStringLiteral("dia-2025-03-02"));
    EXPECT_FALSE(m->daLista().listaMontada().grupos.first().fixado);
    m->setDiaPendente(Agenda::amanha);
    const auto lista = m->daLista().listaMontada();
    EXPECT_TRUE(lista.grupos.first().fixado);
    EXPECT_EQ(chaves(lista.grupos.first().threads), QStringList{QStringLiteral("dia-2025-02-28")});
    EXPECT_EQ(m->atual(), std::nullopt);
}

TEST_F(ListTest, TakenOutOfTheOverviewIsArchivedOnlyUnfiltered)
{
    ThreadDeDemandas fora = thread(QStringLiteral("fora-0001"));
    fora.foraDoGeral = true;
    historia = {thread(QStringLiteral("a-0001")),
                fora,
                thread(QStringLiteral("b-0001"), QStringLiteral("Loja"))};
    const auto m = lido();
    EXPECT_EQ(m->daLista().contagem(false), 2);
    EXPECT_EQ(m->daLista().contagem(true), 1);
    m->setFiltroProjeto(QStringLiteral("Site"));
    EXPECT_EQ(m->daLista().contagem(false), 2);
    EXPECT_EQ(m->daLista().contagem(true), 0);
}

TEST_F(ListTest, SelectingTheSameKeyAgainDoesNothing)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("b-0001"))};
    const auto m = lido();
    m->selecionar(QStringLiteral("b-0001"), QStringLiteral("um"));
    agendados.clear();
    UserDefaults::remove(QStringLiteral("demandas.selecionada"));
    m->selecionar(QStringLiteral("b-0001"), QStringLiteral("dois"));
    EXPECT_FALSE(log().contains(QStringLiteral("(dois)")));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("demandas.selecionada")));
    EXPECT_TRUE(agendados.isEmpty());
}

TEST_F(ListTest, AOneThreadWindowSnapsBack)
{
    historia = {thread(QStringLiteral("a-0001")),
                thread(QStringLiteral("b-0001"), QStringLiteral("Loja"))};
    const auto m = criar();
    m->setThreadFixa(QStringLiteral("b-0001"));
    // Also when the project filter it starts from leaves its thread out of the list.
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
    EXPECT_EQ(m->atual()->chave, QStringLiteral("b-0001"));
    m->selecionar(QStringLiteral("a-0001"), QStringLiteral("tentativa"));
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
    m->selecionar(std::nullopt, QStringLiteral("tentativa"));
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
    m->setFoco(DemandsModel::Foco::tarefas);
    EXPECT_EQ(m->foco(), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->atual()->chave, QStringLiteral("b-0001"));
    // Its selection is not the main window's to restore.
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("demandas.selecionada")));
}

TEST_F(ListTest, TheNeighbourRule)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("b-0001"))};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("x"));
    m->selecionarVizinha(1);
    EXPECT_EQ(m->selecionada(), QStringLiteral("a-0001"));
    EXPECT_EQ(m->demandaEmFoco(), std::nullopt);
    m->selecionarVizinha(9);
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
    EXPECT_TRUE(log().contains(QStringLiteral("(vizinha de quem saiu)")));

    historia.clear();
    m->leitura().recarregar();
    m->setFoco(DemandsModel::Foco::demandas);
    m->selecionarVizinha(0);
    EXPECT_EQ(m->selecionada(), std::nullopt);
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_EQ(m->atual(), std::nullopt);
    EXPECT_TRUE(m->daLista().listaMontada().grupos.isEmpty());
}

TEST_F(ListTest, TheFilterMovesASelectionThatNoLongerMatches)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("b-0001"))};
    const auto m = lido();
    m->selecionar(QStringLiteral("a-0001"), QStringLiteral("teste"));
    m->setFiltro(QStringLiteral("b-"));
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("seleção: a-0001 → b-0001 (filtro deixou de casar)")));
}

TEST_F(ListTest, SelectingEndsAPendingOrNewDay)
{
    const QString hoje = Diario::chaveDaThread(agora);
    historia = {thread(hoje, QStringLiteral("Diário")), thread(QStringLiteral("a-0001"))};
    const auto m = lido();
    m->setRegistroNovoNoDia(true);
    m->setDiaPendente(Agenda::hoje);
    m->selecionar(std::nullopt, QStringLiteral("nada"));
    EXPECT_EQ(m->diaPendente(), Agenda::hoje);
    m->selecionar(QStringLiteral("a-0001"), QStringLiteral("outra"));
    EXPECT_TRUE(m->registroNovoNoDia());
    EXPECT_EQ(m->diaPendente(), std::nullopt);
    m->selecionar(hoje, QStringLiteral("o dia"));
    EXPECT_FALSE(m->registroNovoNoDia());
}

TEST_F(ListTest, TheFullPanelWaitsUntilTheSelectionRests)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("b-0001"))};
    const auto m = lido();
    dispararAgendados();
    ASSERT_TRUE(m->painelCompleto());
    m->selecionar(QStringLiteral("b-0001"), QStringLiteral("teste"));
    EXPECT_FALSE(m->painelCompleto());
    ASSERT_FALSE(agendados.isEmpty());
    EXPECT_EQ(agendados.last().ms, 600);
    m->selecionar(QStringLiteral("a-0001"), QStringLiteral("teste"));
    dispararAgendados();
    EXPECT_TRUE(m->painelCompleto());

    // Leaving the list draws the panel at once.
    m->selecionar(QStringLiteral("b-0001"), QStringLiteral("teste"));
    m->setFoco(DemandsModel::Foco::demandas);
    EXPECT_TRUE(m->painelCompleto());
    EXPECT_TRUE(m->completarPainel()->cancelado());
}

TEST_F(ListTest, OpeningGraduallyCompletesThePanelAfterTheFirstRead)
{
    const auto m = criar();
    m->abrirAosPoucos();
    EXPECT_FALSE(m->painelCompleto());
    m->leitura().recarregarAoFundo();
    concluirFundo();
    ASSERT_FALSE(agendados.isEmpty());
    EXPECT_EQ(agendados.last().ms, 500);
    dispararAgendados();
    EXPECT_TRUE(m->painelCompleto());
}

TEST_F(ListTest, WhatTheWindowWorksOn)
{
    Demanda velha = demanda(QStringLiteral("r1"), QStringLiteral("a"), EstadoDemanda::aprovado, 1);
    Demanda nova = demanda(QStringLiteral("r2"), QStringLiteral("b"), EstadoDemanda::aprovado, 5);
    historia = {thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {velha, nova})};
    const auto m = lido();
    EXPECT_EQ(m->demandaAtual()->chave, QStringLiteral("r2"));
    m->setDemandaEmFoco(QStringLiteral("r1"));
    EXPECT_EQ(m->demandaAtual()->chave, QStringLiteral("r2"));
    m->setFoco(DemandsModel::Foco::demandas);
    EXPECT_EQ(m->demandaAtual()->chave, QStringLiteral("r1"));
    EXPECT_EQ(m->projetoEmFoco(), QStringLiteral("Site"));

    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->colunaDeTarefas().setProjetoDaTarefa({{QStringLiteral("tar-1"), QStringLiteral("Loja")}});
    EXPECT_EQ(m->projetoDe(QStringLiteral("tar-1")), QStringLiteral("Loja"));
    EXPECT_EQ(m->projetoDe(QStringLiteral("tar-2")), QStringLiteral("#casa"));
}
