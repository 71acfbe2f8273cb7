#include <gtest/gtest.h>

#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

using Threads::demanda;
using Threads::thread;

namespace {

class BuscaTest : public ModelTest
{
protected:
    // A thread of ten records n0..n9 in time order; the hits carry the word "Título".
    std::unique_ptr<DemandsModel> comAchados(const QList<int> &achados)
    {
        QList<Demanda> ds;
        for (int i = 0; i < 10; ++i) {
            ds.append(demanda(QStringLiteral("n%1").arg(i),
                              achados.contains(i) ? QStringLiteral("mudar o Título")
                                                  : QStringLiteral("outra coisa"),
                              EstadoDemanda::aprovado,
                              i));
        }
        historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), ds)};
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    AbridorDeTeste abridor;
};

} // namespace

TEST_F(BuscaTest, NextAndPreviousWrapAroundTheHits)
{
    const auto m = comAchados({2, 5, 9});
    m->daThread().abrirBuscaNosNos();
    EXPECT_EQ(m->daThread().buscaNosNos(), QString());
    EXPECT_EQ(m->aviso(), QStringLiteral("/"));
    m->daThread().setBuscaNosNos(QStringLiteral("titulo"));
    EXPECT_EQ(m->daThread().destaqueNosNos(), QStringLiteral("titulo"));
    EXPECT_EQ(m->daThread().chavesAchadasNosNos(QStringLiteral(" titulo ")),
              (QStringList{QStringLiteral("n2"), QStringLiteral("n5"), QStringLiteral("n9")}));

    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("n5"));
    m->daThread().andarNaBuscaNosNos(false);
    EXPECT_EQ(m->daThread().buscaNosNos(), std::nullopt);
    EXPECT_EQ(m->daThread().ultimaBuscaNosNos(), QStringLiteral("titulo"));
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n9"));
    EXPECT_EQ(m->aviso(), QStringLiteral("/titulo · 3 de 3 · n N · esc"));
    m->daThread().buscarNosNos(false);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n2"));
    EXPECT_EQ(m->aviso(), QStringLiteral("/titulo · 1 de 3 · n N · esc"));

    m->setDemandaEmFoco(QStringLiteral("n5"));
    m->daThread().buscarNosNos(true);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n2"));
    m->daThread().buscarNosNos(true);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n9"));
    EXPECT_EQ(bipes, 0);

    m->daThread().fecharBuscaNosNos();
    EXPECT_EQ(m->daThread().ultimaBuscaNosNos(), std::nullopt);
    m->daThread().buscarNosNos(false);
    EXPECT_EQ(bipes, 1);
}

TEST_F(BuscaTest, TheOnlyHitStaysAndNoHitSaysSo)
{
    const auto m = comAchados({4});
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("n4"));
    m->daThread().setUltimaBuscaNosNos(QStringLiteral("TÍTULO"));
    m->daThread().buscarNosNos(false);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n4"));
    EXPECT_EQ(m->aviso(), QStringLiteral("/TÍTULO · 1 de 1 · n N · esc"));

    m->daThread().setUltimaBuscaNosNos(QStringLiteral("banana"));
    m->daThread().buscarNosNos(false);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("/banana · nada nesta thread"));
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n4"));

    // An empty bar committed by the buttons beeps and keeps the last term.
    m->daThread().abrirBuscaNosNos();
    m->daThread().andarNaBuscaNosNos(false);
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(m->daThread().ultimaBuscaNosNos(), QStringLiteral("banana"));
}

TEST_F(BuscaTest, ArchivedRecordsAreSearchedOnlyWhenShown)
{
    Demanda viva = demanda(QStringLiteral("n1"), QStringLiteral("nada"));
    Demanda guardada
        = demanda(QStringLiteral("n2"), QStringLiteral("o banner"), EstadoDemanda::aprovado, 3);
    guardada.arquivada = true;
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {viva, guardada})};
    const auto m = criar();
    m->leitura().recarregar();
    EXPECT_TRUE(m->daThread().chavesAchadasNosNos(QStringLiteral("banner")).isEmpty());
    m->setMostrarArquivadas(true);
    EXPECT_EQ(m->daThread().chavesAchadasNosNos(QStringLiteral("banner")),
              QStringList{QStringLiteral("n2")});
}

TEST_F(BuscaTest, LinksAreNumberedOnceInVisibleOrderAndOpenByNumber)
{
    Demanda primeira = demanda(QStringLiteral("n1"),
                               QStringLiteral("veja https://a.example e https://b.example"),
                               EstadoDemanda::emRevisao,
                               1);
    primeira.relato = QStringLiteral("feito em https://c.example");
    Demanda segunda
        = demanda(QStringLiteral("n2"),
                  QStringLiteral("de novo https://a.example\n\nArquivos anexados (leia-os "
                                 "antes de responder):\n- /tmp/nao/existe.txt"),
                  EstadoDemanda::emRevisao,
                  2);
    segunda.referencias = {ReferenciaDoRelato{QStringLiteral("quenvar://thread/loja-0001")}};
    for (int i = 0; i < 8; ++i)
        segunda.referencias.append(
            ReferenciaDoRelato{QStringLiteral("https://r%1.example").arg(i)});
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {primeira, segunda}),
                thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"))};
    const auto m = criar();
    m->leitura().recarregar();
    m->setSelecionada(QStringLiteral("site-0001"));

    m->daThread().numerarLinksDaThread(false);
    const DemandsModel::DicasDeLink dicas = m->daThread().dicasDeLink();
    ASSERT_EQ(dicas.size(), 13);
    EXPECT_EQ(dicas.value(QStringLiteral("https://a.example")), 1);
    EXPECT_EQ(dicas.value(QStringLiteral("https://b.example")), 2);
    EXPECT_EQ(dicas.value(QStringLiteral("https://c.example")), 3);
    EXPECT_EQ(dicas.value(QStringLiteral("/tmp/nao/existe.txt")), 4);
    EXPECT_EQ(dicas.value(QStringLiteral("quenvar://thread/loja-0001")), 5);
    EXPECT_EQ(m->aviso(),
              QStringLiteral("13 links · digite o número · esc desiste · g de novo: topo"));

    for (const QString &ruim : {QStringLiteral("0"), QStringLiteral("14"), QStringLiteral("x")}) {
        m->daThread().setDigitosDaDica(ruim);
        m->daThread().abrirDica();
        EXPECT_TRUE(m->daThread().digitosDaDica().isEmpty());
        EXPECT_EQ(m->daThread().dicasDeLink().size(), 13);
    }
    EXPECT_EQ(bipes, 3);

    m->daThread().setDigitosDaDica(QStringLiteral("3"));
    m->daThread().abrirDica();
    EXPECT_TRUE(m->daThread().dicasDeLink().isEmpty());
    EXPECT_EQ(abridor.abertos, QList<QUrl>{QUrl(QStringLiteral("https://c.example"))});
    EXPECT_EQ(m->aviso(), QStringLiteral("Abrindo o link 3."));

    // The application's own link goes to its target, with no desktop involved.
    m->daThread().numerarLinksDaThread(false);
    m->daThread().setDigitosDaDica(QStringLiteral("5"));
    m->daThread().abrirDica();
    EXPECT_EQ(m->selecionada(), QStringLiteral("loja-0001"));
    EXPECT_EQ(abridor.abertos.size(), 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Aberta pelo link loja-0001."));

    // Silent numbering of a thread without links does not beep.
    m->daThread().numerarLinksDaThread(true);
    EXPECT_EQ(bipes, 3);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nenhum link nesta thread."));
}

TEST_F(BuscaTest, MovingThroughRecordsStopsAtTheEnds)
{
    const auto m = comAchados({});
    m->daThread().setConfirmandoArquivamento(QStringLiteral("n3"));
    m->daThread().moverDemanda(-1);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n0"));
    EXPECT_EQ(m->daThread().confirmandoArquivamento(), std::nullopt);
    m->setDemandaEmFoco(QStringLiteral("n9"));
    m->daThread().moverDemanda(1);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n9"));
    m->daThread().moverDemanda(-1);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n8"));
}
