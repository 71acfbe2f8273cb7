#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include "base/config/Log.h"
#include "base/history/DemandsStore.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/missions/MissaoNoRegistro.h"
#include "base/report/MedidaDaEdicao.h"
#include "base/report/NoNoVim.h"
#include "fakes/VimFalso.h"

using Threads::demanda;
using Threads::thread;

namespace {

// Drops what reviews.json marks as deleted, as the store does when it builds the threads.
void semApagadas(QList<Demanda> &demandas, const DemandsStore::Reviews &r)
{
    demandas.removeIf(
        [&](const Demanda &d) { return r.value(d.chave).estado == QLatin1String("apagado"); });
    for (Demanda &d : demandas)
        semApagadas(d.filhos, r);
}

class EstruturaTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> lido()
    {
        aoLer = [this] {
            const auto r = DemandsStore::lerReviews().value_or(DemandsStore::Reviews());
            historia.removeIf([&](const ThreadDeDemandas &t) {
                return r.value(t.chave).estado == QLatin1String("apagado");
            });
            for (ThreadDeDemandas &t : historia) {
                semApagadas(t.demandas, r);
                const DemandsStore::Review e = r.value(t.chave);
                t.ordemManual = e.ordemManual.value_or(false) && e.ordem;
                if (!t.ordemManual)
                    continue;
                std::stable_sort(
                    t.demandas.begin(), t.demandas.end(), [&](const Demanda &a, const Demanda &b) {
                        return e.ordem->indexOf(a.chave) < e.ordem->indexOf(b.chave);
                    });
            }
        };
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    QJsonObject reviews() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/reviews.json"))).object();
    }

    static ThreadDeDemandas manual(const QString &chave, QList<Demanda> ds)
    {
        ThreadDeDemandas t = thread(chave, QStringLiteral("Casa"), std::move(ds));
        t.origem = QStringLiteral("manual");
        return t;
    }
};

} // namespace

TEST_F(EstruturaTest, DeletingAManualRecordTakesItsRepliesAndMovesTheFocus)
{
    Demanda b = demanda(QStringLiteral("b"), QStringLiteral("b"), EstadoDemanda::aprovado, 1);
    b.filhos = {demanda(QStringLiteral("b1"), QStringLiteral("r"), EstadoDemanda::aprovado, 2),
                demanda(QStringLiteral("b2"), QStringLiteral("r"), EstadoDemanda::aprovado, 3)};
    historia
        = {manual(QStringLiteral("casa-0001"),
                  {demanda(QStringLiteral("a"), QStringLiteral("a"), EstadoDemanda::aprovado, 0),
                   b,
                   demanda(QStringLiteral("c"), QStringLiteral("c"), EstadoDemanda::aprovado, 4)}),
           thread(QStringLiteral("site-0001"),
                  QStringLiteral("Site"),
                  {demanda(QStringLiteral("s"))},
                  -1)};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("b"));
    m->daThread().apagarNo();
    EXPECT_EQ(m->aviso(), QStringLiteral("Registro e 2 notas abaixo apagados."));
    for (const char *k : {"b", "b1", "b2"})
        EXPECT_EQ(reviews().value(QLatin1String(k)).toObject().value("estado").toString(),
                  QStringLiteral("apagado"))
            << k;
    // The record that stood before the deleted one.
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("a"));

    m->daThread().apagarNo();
    EXPECT_EQ(m->aviso(), QStringLiteral("Registro apagado."));
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("c"));
    m->daThread().apagarNo();
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);

    // An agent's request is not the user's to delete.
    m->selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
    m->setFoco(DemandsModel::Foco::demandas);
    m->daThread().apagarNo();
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(reviews().contains(QStringLiteral("s")));
}

TEST_F(EstruturaTest, DeletingAThreadSelectsItsNeighbour)
{
    historia = {thread(QStringLiteral("t1-0001"), QStringLiteral("Site"), {}, 3),
                thread(QStringLiteral("t2-0001"), QStringLiteral("Site"), {}, 2),
                thread(QStringLiteral("t3-0001"), QStringLiteral("Site"), {}, 1)};
    const auto m = lido();
    m->selecionar(QStringLiteral("t2-0001"), QStringLiteral("teste"));
    m->setConfirmandoExclusao(QStringLiteral("t2-0001"));
    m->daThread().excluirThread(std::nullopt);
    EXPECT_FALSE(m->confirmandoExclusao());
    EXPECT_EQ(reviews().value("t2-0001").toObject().value("estado").toString(),
              QStringLiteral("apagado"));
    EXPECT_EQ(m->threads().size(), 2);
    EXPECT_EQ(m->aviso(), QStringLiteral("Thread t2-0001 apagada da lista."));
    EXPECT_EQ(m->selecionada(), QStringLiteral("t1-0001"));
}

TEST_F(EstruturaTest, MovingTheSelectionStaysInsideTheList)
{
    historia = {thread(QStringLiteral("t1-0001"), QStringLiteral("Site"), {}, 2),
                thread(QStringLiteral("t2-0001"), QStringLiteral("Site"), {}, 1)};
    const auto m = lido();
    m->selecionar(std::nullopt, QStringLiteral("teste"));
    m->daThread().mover(-1);
    EXPECT_EQ(m->selecionada(), QStringLiteral("t1-0001"));
    m->daThread().mover(1);
    m->daThread().mover(1);
    EXPECT_EQ(m->selecionada(), QStringLiteral("t2-0001"));
    const QString l = log();
    EXPECT_NE(l.indexOf(QStringLiteral("(teclado sem seleção anterior)")), -1);
    EXPECT_NE(l.indexOf(QStringLiteral("t1-0001 → t2-0001 (j)")), -1);
}

TEST_F(EstruturaTest, TheFirstDragKeepsTheOrderTheUserSaw)
{
    // Shown newest first, as the store builds it for such a thread.
    ThreadDeDemandas t = manual(QStringLiteral("casa-0001"),
                                {demanda(QStringLiteral("c"), {}, EstadoDemanda::aprovado, 2),
                                 demanda(QStringLiteral("b"), {}, EstadoDemanda::aprovado, 1),
                                 demanda(QStringLiteral("a"), {}, EstadoDemanda::aprovado, 0)});
    t.ordemDecrescente = true;
    t.demandas[1].filhos = {demanda(QStringLiteral("b1"), {}, EstadoDemanda::aprovado, 3)};
    historia = {t};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);

    m->daThread().moverRegistro(QStringLiteral("c"), QStringLiteral("c"), true);
    m->daThread().moverRegistro(QStringLiteral("c"), QStringLiteral("b1"), true);
    EXPECT_FALSE(reviews().contains(QStringLiteral("casa-0001")));

    m->daThread().moverRegistro(QStringLiteral("a"), QStringLiteral("c"), false);
    EXPECT_EQ(m->aviso(), QStringLiteral("Thread passou para ordem manual."));
    const QJsonObject e = reviews().value("casa-0001").toObject();
    EXPECT_TRUE(e.value("ordemManual").toBool());
    EXPECT_EQ(e.value("ordem").toArray(), (QJsonArray{"a", "c", "b"}));
    EXPECT_NE(log().indexOf(QStringLiteral("ordem da thread casa-0001: manual")), -1);

    // By keys, from a reply: the whole root moves and the reply keeps the focus.
    m->setDemandaEmFoco(QStringLiteral("b1"));
    m->daThread().moverRegistroNaOrdem(-1);
    EXPECT_EQ(reviews().value("casa-0001").toObject().value("ordem").toArray(),
              (QJsonArray{"a", "b", "c"}));
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("b1"));
    m->setDemandaEmFoco(QStringLiteral("a"));
    m->daThread().moverRegistroNaOrdem(-1);
    EXPECT_EQ(bipes, 1);
}

TEST_F(EstruturaTest, OrderModesKeepASavedManualOrder)
{
    historia = {manual(QStringLiteral("casa-0001"),
                       {demanda(QStringLiteral("a"), {}, EstadoDemanda::aprovado, 0),
                        demanda(QStringLiteral("b"), {}, EstadoDemanda::aprovado, 1)})};
    const auto m = lido();
    m->daThread().moverRegistro(QStringLiteral("b"), QStringLiteral("a"), false);
    m->daThread().definirOrdem(OrdemDaThread::dataDecrescente, QStringLiteral("casa-0001"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Por data: o mais novo em cima."));
    QJsonObject e = reviews().value("casa-0001").toObject();
    EXPECT_FALSE(e.contains("ordemManual"));
    EXPECT_TRUE(e.value("ordemDecrescente").toBool());
    m->daThread().definirOrdem(OrdemDaThread::manual, QStringLiteral("casa-0001"));
    e = reviews().value("casa-0001").toObject();
    EXPECT_TRUE(e.value("ordemManual").toBool());
    EXPECT_FALSE(e.contains("ordemDecrescente"));
    EXPECT_EQ(e.value("ordem").toArray(), (QJsonArray{"b", "a"}));
}

TEST_F(EstruturaTest, ARecordsTimeAndTitleEdits)
{
    historia = {thread(QStringLiteral("t1-0001"),
                       QStringLiteral("Site"),
                       {demanda(QStringLiteral("a"), QStringLiteral("- [ ] um\n- [ ] dois"))})};
    const auto m = lido();
    m->daThread().setMudandoDataDoNo(QStringLiteral("a"));
    m->daThread().gravarDataDoNo(QStringLiteral("a"),
                                 QDateTime(QDate(2025, 2, 1), QTime(8, 30), Qt::UTC));
    EXPECT_FALSE(m->daThread().mudandoDataDoNo());
    EXPECT_EQ(reviews().value("a").toObject().value("em").toString(),
              QStringLiteral("2025-02-01T08:30:00Z"));
    m->daThread().gravarDataDoNo(QStringLiteral("a"), std::nullopt);
    EXPECT_FALSE(reviews().value("a").toObject().contains("em"));
    dispararAgendados();
    EXPECT_EQ(m->aviso(), QStringLiteral("Registro de volta à hora original."));
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("a"));
    EXPECT_TRUE(m->pedirTecladoNaJanela());

    m->daThread().alternarCaixa(m->achar(QStringLiteral("a"))->second, 1);
    EXPECT_EQ(reviews().value("a").toObject().value("texto").toString(),
              QStringLiteral("- [ ] um\n- [x] dois"));
    m->daThread().alternarCaixa(m->achar(QStringLiteral("a"))->second, 5);
    EXPECT_EQ(bipes, 1);

    m->daThread().iniciarRenome(QStringLiteral("t1-0001"));
    EXPECT_EQ(m->tituloEditado(), QStringLiteral("t1-0001"));
    m->setTituloEditado(QStringLiteral("   "));
    m->daThread().confirmarRenome();
    EXPECT_FALSE(m->renomeando());
    EXPECT_FALSE(reviews().value("t1-0001").toObject().contains("titulo"));
    m->daThread().iniciarRenome(std::nullopt);
    m->setTituloEditado(QStringLiteral(" Menu "));
    m->daThread().confirmarRenome();
    EXPECT_EQ(reviews().value("t1-0001").toObject().value("titulo").toString(),
              QStringLiteral("Menu"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Thread t1-0001 renomeada."));
}

TEST_F(EstruturaTest, RewritingKeepsOnlyTheAttachmentsThatStillExist)
{
    home.write(QStringLiteral("f/a.png"), "a");
    const QString fica = home.file(QStringLiteral("f/a.png"));
    const QString sumiu = home.file(QStringLiteral("f/b.png"));
    const QString texto
        = QStringLiteral("nota velha\n\nArquivos anexados (leia-os antes de responder):\n- ") + fica
          + QStringLiteral("\n- ") + sumiu;
    historia = {manual(QStringLiteral("casa-0001"),
                       {demanda(QStringLiteral("a"), texto),
                        demanda(QStringLiteral("b"), QStringLiteral("sem anexos"))})};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("a"));

    m->daThread().iniciarEdicaoDoNo();
    EXPECT_EQ(m->editandoNo(), QStringLiteral("a"));
    EXPECT_EQ(m->daThread().reescrita()->texto(), QStringLiteral("nota velha"));
    EXPECT_EQ(m->daThread().tokenDoNo(), 1);
    m->daThread().reescrita()->digitado(QStringLiteral("  nota nova "));
    m->daThread().confirmarEdicaoDoNo();
    EXPECT_FALSE(m->editandoNo());
    EXPECT_TRUE(m->daThread().blocoDoNo().isEmpty());
    EXPECT_EQ(reviews().value("a").toObject().value("texto").toString(),
              QStringLiteral("nota nova\n\nArquivos anexados (leia-os antes de responder):\n- ")
                  + fica);
    dispararAgendados();
    EXPECT_EQ(m->aviso(), QStringLiteral("Registro reescrito."));

    // Emptied, a record without attachments keeps its text; the undo step is still taken.
    m->setDemandaEmFoco(QStringLiteral("b"));
    m->daThread().iniciarEdicaoDoNo();
    m->daThread().reescrita()->digitado(QString());
    const qsizetype passos
        = m->desfazer().pilhasDeDesfazer().at(DemandsModel::Foco::demandas).size();
    m->daThread().confirmarEdicaoDoNo();
    EXPECT_FALSE(reviews().value("b").toObject().contains("texto"));
    EXPECT_EQ(m->desfazer().pilhasDeDesfazer().at(DemandsModel::Foco::demandas).size(), passos + 1);
}

TEST_F(EstruturaTest, WhatWentToAnAgentOrAMissionIsNotRewritten)
{
    RegistrosDoTobrin::Missao guardada;
    guardada.missao = QStringLiteral("Tinta");
    Demanda missao = demanda(QStringLiteral("m"), MissaoNoRegistro::texto(guardada));
    missao.tipo = TipoDeDemanda::manual;
    historia = {thread(QStringLiteral("site-0001"),
                       QStringLiteral("Site"),
                       {demanda(QStringLiteral("p")), missao})};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("p"));
    m->daThread().iniciarEdicaoDoNo();
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Só dá para reescrever registro manual — o que foi para um agente "
                             "ficou como foi."));
    m->setDemandaEmFoco(QStringLiteral("m"));
    m->daThread().editarNoNoVim();
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Missão não se reescreve: apague (d d) e leve de novo pelo Diário."));
    EXPECT_EQ(bipes, 2);
    EXPECT_FALSE(m->editandoNo());
}

// The block's one reader decides: a look-alike it does not read is an ordinary record.
TEST_F(EstruturaTest, ARecordIsAMissionExactlyWhenItsBlockReads)
{
    RegistrosDoTobrin::Missao guardada;
    guardada.missao = QStringLiteral("Tinta");
    const QString bloco = MissaoNoRegistro::texto(guardada);
    const struct
    {
        QString texto;
        bool missao;
    } casos[] = {
        {QStringLiteral("Antes\n") + bloco, true},
        {QStringLiteral("Resumo\n<!-- missao-tobrin {\"id\":1} -->"), false},
        {QString(bloco).replace(QStringLiteral("missao-tobrin"), QStringLiteral("MISSAO-TOBRIN")),
         false},
        {QStringLiteral("<!--missao-tobrin\n{\"missao\":\"x\"}\n-->"), false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        ASSERT_EQ(MissaoNoRegistro::ler(caso.texto).has_value(), caso.missao);
        Demanda d = demanda(QStringLiteral("m"), caso.texto);
        d.tipo = TipoDeDemanda::manual;
        historia = {manual(QStringLiteral("casa-0001"), {d})};
        const auto m = lido();
        m->setFoco(DemandsModel::Foco::demandas);
        m->setDemandaEmFoco(QStringLiteral("m"));
        m->daThread().iniciarEdicaoDoNo();
        EXPECT_EQ(m->editandoNo().has_value(), !caso.missao);
    }
}

TEST_F(EstruturaTest, AnInlineRewriteOpensTheEditingProbeAndClearingItClosesIt)
{
    historia = {manual(QStringLiteral("casa-0001"),
                       {demanda(QStringLiteral("a"), QStringLiteral("nota velha")),
                        demanda(QStringLiteral("b"), QStringLiteral("outra"))})};
    // The probe's clock is the test's: the logged length does not depend on the machine.
    double segundos = 100;
    MedidaDaEdicao::definirRelogioParaTeste([&segundos] { return segundos; });
    const auto semRelogio = qScopeGuard([] { MedidaDaEdicao::definirRelogioParaTeste({}); });
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("a"));
    m->daThread().iniciarEdicaoDoNo();
    segundos += 3.5;
    m->daThread().cancelarEdicaoDoNo();
    m->daThread().cancelarEdicaoDoNo();
    Log::flush();
    const QString log = QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("nó: edição de a (10 letras, 2 nós na thread)")));
    EXPECT_EQ(log.count(QStringLiteral("nó: fim da edição de a: 0 teclas em 3 s")), 1);
}

TEST_F(EstruturaTest, RewritingInVimSavesTheEditedTextWithItsAttachments)
{
    const VimFalso falso(home);
    portas.plataforma.ganchos.abrirNoVim = &NoNoVim::abrir;
    home.write(QStringLiteral("f/a.png"), "a");
    const QString bloco = QStringLiteral("\n\nArquivos anexados (leia-os antes de responder):\n- ")
                          + home.file(QStringLiteral("f/a.png"));
    historia = {manual(QStringLiteral("casa-0001"),
                       {demanda(QStringLiteral("a"), QStringLiteral("nota velha") + bloco)})};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("a"));
    falso.escrever("nota do vim\n");
    m->daThread().editarNoNoVim();
    portas.plataforma.ganchos.abrirNoVim = nullptr;
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Aberto no Vim — ao sair (:wq), o texto volta para o nó."));
    ASSERT_TRUE(falso.esperarOFim(QStringLiteral("a")));
    // The attachment block stays out of the editor.
    EXPECT_EQ(home.read(QStringLiteral(".vim-falso-leu")), QByteArray("nota velha"));
    NoNoVim::conferirParaTeste();
    EXPECT_EQ(reviews().value("a").toObject().value("texto").toString(),
              QStringLiteral("nota do vim") + bloco);
    dispararAgendados();
    EXPECT_EQ(m->aviso(), QStringLiteral("Registro reescrito."));
}

TEST_F(EstruturaTest, ANewNodeWhereTheKeyboardIs)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = lido();
    std::vector<std::optional<QString>> pedidos;
    portas.janelas.ganchos.aoNovaDemanda
        = [&](const std::optional<QString> &p) { pedidos.push_back(p); };
    m->daThread().criarNoContexto();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], QStringLiteral("Site"));
    m->setFoco(DemandsModel::Foco::demandas);
    m->daThread().criarNoContexto();
    EXPECT_TRUE(m->daThread().pedirFocoNoCompositor());
    EXPECT_EQ(m->daThread().dicaDoCompositor(),
              QStringLiteral("⏎ envia · ⇧⏎ nova linha · esc volta"));
    EXPECT_EQ(pedidos.size(), 1u);
}
