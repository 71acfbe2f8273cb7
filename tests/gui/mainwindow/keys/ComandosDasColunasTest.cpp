#include <gtest/gtest.h>

#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/JanelaDeTeste.h"

using Foco = DemandsModel::Foco;

class ComandosDasColunasTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        carregar(
            {threadDeTeste(
                 QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0),
             threadDeTeste(
                 QStringLiteral("beta-0002"), QStringLiteral("Beta"), QStringLiteral("manual"), 10),
             threadDeTeste(
                 QStringLiteral("gama-0003"), QStringLiteral("Gama"), QStringLiteral("voz"), 20)});
        ASSERT_EQ(modelo->daLista().listaMontada().visiveis.size(), 3);
    }
    QString primeira() { return modelo->daLista().listaMontada().visiveis.first().chave; }
    QString ultima() { return modelo->daLista().listaMontada().visiveis.last().chave; }
};

TEST_F(ComandosDasColunasTest, GThenGSelectsTheFirstThreadAndAnyOtherKeyDisarmsTheChord)
{
    modelo->selecionar(ultima(), QStringLiteral("teste"));
    EXPECT_TRUE(despacho->tecla(QStringLiteral("g"), false, false));
    EXPECT_TRUE(modelo->aguardandoG());
    EXPECT_TRUE(despacho->tecla(QStringLiteral("g"), false, false));
    EXPECT_EQ(modelo->selecionada(), primeira());
    EXPECT_TRUE(noLog(QStringLiteral("(gg)")));
    EXPECT_FALSE(modelo->aguardandoG());

    despacho->tecla(QStringLiteral("g"), false, false);
    tomarChamadas();
    despacho->tecla(QStringLiteral("j"), false, false);
    EXPECT_FALSE(modelo->aguardandoG());
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("mover(1)")});

    despacho->tecla(QStringLiteral("G"), false, false);
    EXPECT_EQ(modelo->selecionada(), ultima());
    EXPECT_TRUE(noLog(QStringLiteral("(G)")));
}

TEST_F(ComandosDasColunasTest, GOnAnEmptyListSelectsNothing)
{
    carregar({});
    modelo->selecionar(QStringLiteral("alfa-0001"), QStringLiteral("teste"));
    despacho->tecla(QStringLiteral("G"), false, false);
    EXPECT_EQ(modelo->selecionada(), std::nullopt);
}

TEST_F(ComandosDasColunasTest, ClosingInTheListAsksFirstButReopensAnArchivedThreadAtOnce)
{
    modelo->selecionar(primeira(), QStringLiteral("teste"));
    despacho->tecla(QStringLiteral("E"), false, false);
    EXPECT_EQ(modelo->confirmandoEncerramento(), primeira());
    EXPECT_TRUE(tomarChamadas().isEmpty());
    despacho->tecla(QStringLiteral("E"), false, false);
    EXPECT_EQ(modelo->confirmandoEncerramento(), std::nullopt);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("alternarEncerramento(nil)")});

    ThreadDeDemandas encerrada
        = threadDeTeste(QStringLiteral("velha-0004"), QStringLiteral("Alfa"));
    encerrada.estado = EstadoDaThread::encerrada;
    carregar({encerrada});
    modelo->setMostrarEncerradas(true);
    modelo->selecionar(encerrada.chave, QStringLiteral("teste"));
    ASSERT_TRUE(modelo->atual());
    despacho->tecla(QStringLiteral("E"), false, false);
    EXPECT_EQ(modelo->confirmandoEncerramento(), std::nullopt);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("alternarEncerramento(nil)")});
}

TEST_F(ComandosDasColunasTest, ApprovingAManualThreadIsRefusedWithItsReason)
{
    modelo->selecionar(QStringLiteral("beta-0002"), QStringLiteral("teste"));
    modelo->setConfirmandoExclusao(QStringLiteral("beta-0002"));
    EXPECT_TRUE(despacho->tecla(QStringLiteral("a"), false, false));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(modelo->aviso(),
              QStringLiteral("Registro manual não se aprova — ele só conta o que aconteceu."));
    EXPECT_EQ(modelo->confirmandoExclusao(), std::nullopt);
    EXPECT_TRUE(tomarChamadas().isEmpty());

    modelo->selecionar(QStringLiteral("alfa-0001"), QStringLiteral("teste"));
    despacho->tecla(QStringLiteral("a"), false, false);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("pedirAprovacao")});
}

TEST_F(ComandosDasColunasTest, DeletingTakesTwoPressesOnTheSameItem)
{
    modelo->selecionar(primeira(), QStringLiteral("teste"));
    despacho->tecla(QStringLiteral("d"), false, false);
    EXPECT_EQ(modelo->confirmandoExclusao(), primeira());
    EXPECT_TRUE(tomarChamadas().isEmpty());
    despacho->tecla(QStringLiteral("d"), false, false);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("excluirThread(nil)")});

    // An editable record in the timeline: one of a manual thread.
    modelo->selecionar(QStringLiteral("beta-0002"), QStringLiteral("teste"));
    modelo->setFoco(Foco::demandas);
    ASSERT_TRUE(modelo->daThread().noEditavelEmFoco());
    const QString registro = modelo->demandaAtual()->chave;
    despacho->tecla(QStringLiteral("d"), false, false);
    EXPECT_EQ(modelo->daThread().confirmandoExclusaoDoNo(), registro);
    EXPECT_TRUE(despacho->tecla(QString(), true, false)); // Esc drops the question
    EXPECT_EQ(modelo->daThread().confirmandoExclusaoDoNo(), std::nullopt);
    despacho->tecla(QStringLiteral("d"), false, false);
    despacho->tecla(QStringLiteral("d"), false, false);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("apagarNo")});
}

TEST_F(ComandosDasColunasTest, ArchiveInTheTimelineAsksForTheFocusedRecordAndEnterCarriesItOut)
{
    modelo->selecionar(primeira(), QStringLiteral("teste"));
    modelo->setFoco(Foco::demandas);
    const QString registro = modelo->demandaAtual()->chave;
    modelo->setDemandaEmFoco(registro);
    despacho->tecla(QStringLiteral("E"), false, false);
    EXPECT_EQ(modelo->daThread().confirmandoArquivamento(), registro);
    EXPECT_TRUE(despacho->tecla(QString(), false, true));
    EXPECT_EQ(modelo->daThread().confirmandoArquivamento(), std::nullopt);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("arquivar(%1)").arg(registro)});
    ASSERT_TRUE(modelo->aviso());
    EXPECT_TRUE(modelo->aviso()->contains(QStringLiteral("arquivad")))
        << modelo->aviso()->toStdString();

    // Enter with nothing pending means nothing in the timeline.
    modelo->selecionar(QStringLiteral("gama-0003"), QStringLiteral("teste"));
    modelo->setFoco(Foco::demandas);
    EXPECT_FALSE(despacho->tecla(QString(), false, true));
}

TEST_F(ComandosDasColunasTest, KeysThatMeanNothingReturnFalse)
{
    EXPECT_FALSE(despacho->tecla(QStringLiteral("V"), false, false));
    EXPECT_FALSE(despacho->tecla(QStringLiteral("Q"), false, false));
    modelo->setFoco(Foco::tarefas);
    EXPECT_FALSE(despacho->tecla(QStringLiteral("c"), false, false));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("teclaNasTarefas(c)")});
}

TEST_F(ComandosDasColunasTest, WhileRecordingOnlyEscapeEnterAndVAct)
{
    int cancelou = 0;
    int alternou = 0;
    portas.pipeline.ganchos.aoCancelarGravacao = [&] { ++cancelou; };
    portas.pipeline.ganchos.aoAlternarGravacao = [&] { ++alternou; };
    modelo->setGravando(true);
    EXPECT_TRUE(despacho->tecla(QStringLiteral("d"), false, false));
    EXPECT_TRUE(despacho->tecla(QStringLiteral("j"), false, false));
    EXPECT_TRUE(tomarChamadas().isEmpty());
    despacho->tecla(QStringLiteral("v"), false, false);
    despacho->tecla(QString(), false, true);
    despacho->tecla(QString(), true, false);
    EXPECT_EQ(alternou, 2);
    EXPECT_EQ(cancelou, 1);
}

TEST_F(ComandosDasColunasTest, EscapeWalksBackOneStateAtATime)
{
    // The inline editor: its text goes and the timeline keeps the keyboard.
    modelo->selecionar(primeira(), QStringLiteral("teste"));
    modelo->setFoco(Foco::demandas);
    modelo->setEscrevendoEm(QStringLiteral("alfa-0001.1"));
    modelo->daThread().escrita()->digitado(QStringLiteral("meio texto"));
    const int versao = modelo->daThread().escrita()->versaoDeFora();
    despacho->tecla(QString(), true, false);
    EXPECT_EQ(modelo->escrevendoEm(), std::nullopt);
    EXPECT_TRUE(modelo->daThread().escrita()->texto().isEmpty());
    EXPECT_EQ(modelo->daThread().escrita()->versaoDeFora(), versao + 1);
    EXPECT_EQ(modelo->foco(), Foco::demandas);

    modelo->setFoco(Foco::lista);
    modelo->setFiltro(QStringLiteral("alf"));
    despacho->tecla(QString(), true, false);
    EXPECT_EQ(modelo->filtro(), QString());

    modelo->setRevisando(true);
    despacho->tecla(QString(), true, false);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("sairDaRevisao")});

    // A pending stop is dropped by the first key, and Esc ends there.
    modelo->daThread().setConfirmandoParada(QStringLiteral("alfa-0001.1"));
    modelo->setAviso(QStringLiteral("parar?"));
    despacho->tecla(QString(), true, false);
    EXPECT_EQ(modelo->daThread().confirmandoParada(), std::nullopt);
    EXPECT_EQ(modelo->aviso(), std::nullopt);
    EXPECT_TRUE(tomarChamadas().isEmpty());
}

TEST_F(ComandosDasColunasTest, NFindsTheNextMatchOnlyWithASearchTermInTheTimeline)
{
    std::optional<QString> pedida = QStringLiteral("x");
    portas.janelas.ganchos.aoNovaDemanda = [&](const std::optional<QString> &p) { pedida = p; };
    modelo->selecionar(primeira(), QStringLiteral("teste"));
    modelo->setFoco(Foco::demandas);
    despacho->tecla(QStringLiteral("n"), false, false);
    EXPECT_EQ(pedida, QStringLiteral("Alfa"));
    modelo->daThread().setUltimaBuscaNosNos(QStringLiteral("termo"));
    despacho->tecla(QStringLiteral("N"), false, false);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("buscarNosNos(true)")});
}

TEST_F(ComandosDasColunasTest, ReworkFollowsTheFocusedRecordsState)
{
    struct Caso
    {
        QString chave;
        EstadoDemanda estado;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("alfa-0001"),
         EstadoDemanda::emRevisao,
         QStringLiteral("abrirEscrita(retrabalho, alfa-0001.1)")},
        {QStringLiteral("alfa-0001"),
         EstadoDemanda::aguardando,
         QStringLiteral("abrirEscrita(adendo, alfa-0001.1)")},
        {QStringLiteral("beta-0002"),
         EstadoDemanda::aprovado,
         QStringLiteral("abrirEscrita(adendo, beta-0002.1)")},
        {QStringLiteral("alfa-0001"), EstadoDemanda::aprovado, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        QList<ThreadDeDemandas> lista = threads;
        for (ThreadDeDemandas &t : lista)
            t.demandas[0].estado = c.estado;
        carregar(lista);
        modelo->selecionar(c.chave, QStringLiteral("teste"));
        bipes = 0;
        despacho->tecla(QStringLiteral("r"), false, false);
        if (c.esperado.isEmpty()) {
            EXPECT_EQ(bipes, 1);
            EXPECT_EQ(modelo->aviso(),
                      QStringLiteral("Só dá para reprovar a demanda que está aguardando você."));
            EXPECT_TRUE(tomarChamadas().isEmpty());
        } else {
            EXPECT_EQ(tomarChamadas(), QStringList{c.esperado});
        }
    }
}

TEST_F(ComandosDasColunasTest, ChecklistAndProjectKeysNeedAProjectOfTheRightKind)
{
    QStringList abertos;
    portas.janelas.ganchos.aoAbrirChecklist = [&](const QString &p) { abertos.append(p); };
    // The selected thread falls back to the first one shown: only an empty list has no project.
    const QList<ThreadDeDemandas> todas = threads;
    carregar({});
    despacho->tecla(QStringLiteral("L"), false, false);
    EXPECT_EQ(
        modelo->aviso(),
        QStringLiteral("Abra uma thread ou filtre por um projeto para abrir o checklist dele."));
    carregar(todas);
    modelo->selecionar(primeira(), QStringLiteral("teste"));
    acoes->tipo = MarcaDoProjeto::Tipo::projeto;
    despacho->tecla(QStringLiteral("L"), false, false);
    EXPECT_EQ(modelo->aviso(),
              QStringLiteral("Alfa não é um checklist — o tipo se muda ao editar o projeto."));
    acoes->tipo = MarcaDoProjeto::Tipo::customView;
    despacho->tecla(QStringLiteral("L"), false, false);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("Alfa")});
    EXPECT_EQ(bipes, 2);

    // "l" goes to the selected thread's project only in vim mode.
    EXPECT_FALSE(despacho->tecla(QStringLiteral("l"), false, false));
    acoes->vim = true;
    despacho->tecla(QStringLiteral("l"), false, false);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("aplicarEscolhaDoSeletor(Alfa)")});
}

TEST_F(ComandosDasColunasTest, LinkHintDigitsOpenALinkAsSoonAsNoLongerNumberCanMatch)
{
    DemandsModel::DicasDeLink dicas;
    for (int i = 1; i <= 12; ++i)
        dicas.insert(QStringLiteral("https://x/%1").arg(i), i);
    const auto mostrar = [&] {
        modelo->daThread().setDicasDeLink(dicas);
        modelo->daThread().setDigitosDaDica(QString());
        tomarChamadas();
    };

    mostrar();
    EXPECT_TRUE(letra(QStringLiteral("2")));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("abrirDica")});

    mostrar();
    letra(QStringLiteral("1"));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("link 1… · ⏎ abre"));
    EXPECT_TRUE(tomarChamadas().isEmpty());
    letra(QStringLiteral("2"));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("abrirDica")});
    EXPECT_EQ(abridor.abertos.value(1), QUrl(QStringLiteral("https://x/12")));
    EXPECT_TRUE(modelo->daThread().dicasDeLink().isEmpty());

    mostrar();
    letra(QStringLiteral("0"));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("12 links · digite o número"));

    mostrar();
    letra(QStringLiteral("x"));
    EXPECT_TRUE(modelo->daThread().dicasDeLink().isEmpty());

    // With the composer holding the keyboard the hints get nothing.
    mostrar();
    teclado.texto = true;
    modelo->setCompositorNoFoco(true);
    EXPECT_FALSE(letra(QStringLiteral("3")));
    EXPECT_EQ(modelo->daThread().digitosDaDica(), QString());
}

TEST_F(ComandosDasColunasTest, ReviewIntervalTakesAtMostFourDigitsCappedAtTenYears)
{
    modelo->revisao().setDiasDaRevisao(QString());
    for (int i = 0; i < 4; ++i)
        letra(QStringLiteral("9"));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Intervalo: 9999 dias · ⏎ grava"));
    codigo(Tecla::retorno);
    EXPECT_EQ(modelo->revisao().diasDaRevisao(), std::nullopt);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("mudarIntervaloDaRevisao(3650)")});
    // With no project in review the model refused that interval with the beep.
    EXPECT_EQ(bipes, 1);
    bipes = 0;

    modelo->revisao().setDiasDaRevisao(QStringLiteral("1234"));
    letra(QStringLiteral("5"));
    EXPECT_EQ(modelo->revisao().diasDaRevisao(), std::nullopt);
    EXPECT_EQ(modelo->aviso(), std::nullopt);

    modelo->revisao().setDiasDaRevisao(QStringLiteral("7"));
    codigo(Tecla::apagar);
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Intervalo: _ dias · ⏎ grava"));
    codigo(Tecla::enter);
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(tomarChamadas().isEmpty());
}

TEST_F(ComandosDasColunasTest, SearchInRecordsRepeatsTheLastTermAndRefusesChords)
{
    modelo->daThread().setBuscaNosNos(QString());
    codigo(Tecla::retorno);
    EXPECT_EQ(modelo->daThread().buscaNosNos(), std::nullopt);
    EXPECT_TRUE(tomarChamadas().isEmpty());

    modelo->daThread().setUltimaBuscaNosNos(QStringLiteral("antes"));
    modelo->daThread().setBuscaNosNos(QString());
    codigo(Tecla::retorno);
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("buscarNosNos(false)")});
    bipes = 0; // "antes" is in no record

    modelo->daThread().setBuscaNosNos(QString());
    letra(QStringLiteral("a"));
    letra(QStringLiteral("B"));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("/aB"));
    tratar(Tecla::de(8, QStringLiteral("c"), control()));
    tratar(Tecla::de(8, QStringLiteral("c"), command()));
    EXPECT_EQ(bipes, 2);
    codigo(Tecla::apagar);
    EXPECT_EQ(modelo->daThread().buscaNosNos(), QStringLiteral("a"));
    codigo(Tecla::retorno);
    EXPECT_EQ(modelo->daThread().ultimaBuscaNosNos(), QStringLiteral("a"));
}
