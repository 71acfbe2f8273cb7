#include <gtest/gtest.h>

#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

using Threads::demanda;
using Threads::thread;

namespace {

class VozTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> modelo()
    {
        auto m = criar();
        m->leitura().recarregar();
        portas.pipeline.ganchos.aoAlternarGravacao = [this] { ++alternadas; };
        portas.pipeline.ganchos.aoRotear
            = [this](const QString &texto, const std::optional<QUrl> &) { roteados.append(texto); };
        portas.pipeline.ganchos.aoDespacharNova
            = [this](const QString &projeto, const QString &texto, const std::optional<QUrl> &) {
                  novos.append(projeto + QStringLiteral(": ") + texto);
              };
        portas.pipeline.ganchos.aoDespachar = [this](const QString &projeto,
                                                     const QString &,
                                                     const QString &texto,
                                                     const std::optional<QString> &pai,
                                                     const QString &origem,
                                                     const QString &thread,
                                                     const std::optional<QUrl> &) {
            despachados.append(
                QStringList{projeto, texto, pai.value_or(QStringLiteral("-")), origem, thread}.join(
                    u'|'));
        };
        return m;
    }

    static DemandsModel::EmTriagem linha(const QString &chave, const QDateTime &em)
    {
        DemandsModel::EmTriagem t;
        t.chave = chave;
        t.origem = QStringLiteral("atalho");
        t.em = em;
        return t;
    }

    int alternadas = 0;
    QStringList roteados;
    QStringList novos;
    QStringList despachados;
};

} // namespace

TEST_F(VozTest, VGoesToTheOpenThreadOnlyFromTheTimeline)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = modelo();
    m->daThread().vozNoContexto();
    EXPECT_EQ(alternadas, 1);
    m->daThread().receberTranscricao(QStringLiteral("trocar o banner"), std::nullopt);
    EXPECT_EQ(roteados, QStringList{QStringLiteral("trocar o banner")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Ditado enviado ao orquestrador."));

    m->setFiltroProjeto(QStringLiteral("Site"));
    m->daThread().vozNoContexto();
    m->daThread().receberTranscricao(QStringLiteral("outro"), std::nullopt);
    EXPECT_EQ(novos, QStringList{QStringLiteral("Site: outro")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Ditado enviado direto para Site."));

    m->setFoco(DemandsModel::Foco::demandas);
    m->daThread().vozNoContexto();
    m->daThread().receberTranscricao(QStringLiteral("mais isto"), std::nullopt);
    dispararAgendados();
    EXPECT_EQ(despachados,
              QStringList{QStringLiteral("Site|Demanda nova na thread site-0001, sobre o mesmo "
                                         "assunto.\n\nmais isto|-|voz|site-0001")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Ditado enviado em site-0001."));
}

TEST_F(VozTest, AManualThreadGetsTheTranscriptAsItIs)
{
    ThreadDeDemandas nota = thread(QStringLiteral("nota-0001"));
    nota.origem = QStringLiteral("manual");
    historia = {nota};
    const auto m = modelo();
    m->daThread().gravarNaThread();
    m->daThread().receberTranscricao(QStringLiteral("lembrar do pão"), std::nullopt);
    dispararAgendados();
    // The marker keeps the pipeline from routing a manual thread's words to an agent.
    EXPECT_EQ(despachados, QStringList{QStringLiteral("Site|/lembrar do pão|-|voz|nota-0001")});
}

TEST_F(VozTest, DictatingIntoTheEditorAppendsAndSendsIt)
{
    historia = {thread(
        QStringLiteral("site-0001"), QStringLiteral("Site"), {demanda(QStringLiteral("n1"))})};
    const auto m = modelo();
    m->daThread().setTipoDeEscrita(DemandsModel::TipoDeEscrita::retrabalho);
    m->setEscrevendoEm(QStringLiteral("n1"));
    m->daThread().escrita()->digitado(QStringLiteral("corrigir o título  \n"));
    const int versao = m->daThread().escrita()->versaoDeFora();
    m->daThread().gravarNaEscrita();
    EXPECT_EQ(m->destinoDaVoz()->tipo, DemandsModel::DestinoDaVoz::Tipo::escrita);
    m->setEscrevendoEm(std::nullopt);
    m->daThread().receberTranscricao(QStringLiteral("e a cor"), std::nullopt);
    EXPECT_GT(m->daThread().escrita()->versaoDeFora(), versao);
    dispararAgendados();
    ASSERT_EQ(despachados.size(), 1);
    EXPECT_TRUE(despachados[0].startsWith(QStringLiteral("Site|Retrabalho da demanda ")))
        << despachados[0].toStdString();
    EXPECT_TRUE(despachados[0].endsWith(
        QStringLiteral("corrigir o título\ne a cor|n1|retrabalho|site-0001")))
        << despachados[0].toStdString();
}

TEST_F(VozTest, ATargetGoneMeanwhileIsRoutedWithoutNotice)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = modelo();
    m->daThread().gravarNaThread();
    historia.clear();
    m->leitura().recarregar();
    m->setAviso(std::nullopt);
    m->daThread().receberTranscricao(QStringLiteral("ainda vale"), std::nullopt);
    EXPECT_EQ(roteados, QStringList{QStringLiteral("ainda vale")});
    EXPECT_EQ(m->aviso(), std::nullopt);

    // Nothing to dictate into: a beep, no recording.
    m->daThread().gravarNaThread();
    m->daThread().gravarNaEscrita();
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(alternadas, 1);
}

TEST_F(VozTest, TheClockCountsWhileRecordingAndStopsAfter)
{
    const auto m = modelo();
    m->daThread().gravacaoComecou();
    EXPECT_TRUE(m->gravando());
    EXPECT_EQ(m->aviso(), QStringLiteral("⏎ envia · esc cancela"));
    dispararAgendados();
    dispararAgendados();
    EXPECT_EQ(m->daThread().medidor()->segundos(), 2);
    // While recording, v stops and sends; while transcribing, it beeps.
    m->daThread().vozNoContexto();
    EXPECT_EQ(alternadas, 1);
    m->daThread().transcricaoComecou();
    EXPECT_TRUE(m->transcrevendo());
    dispararAgendados();
    EXPECT_EQ(m->daThread().medidor()->segundos(), 2);
    m->daThread().vozNoContexto();
    m->daThread().gravarNova();
    EXPECT_EQ(bipes, 2);
    m->daThread().medidor()->setNivel(0.5f);
    m->daThread().gravacaoTerminou();
    EXPECT_FALSE(m->transcrevendo());
    EXPECT_EQ(m->daThread().medidor()->nivel(), 0.f);
    EXPECT_EQ(m->destinoDaVoz(), std::nullopt);
}

TEST_F(VozTest, TriageRowsAgeOutCloseAndHideBehindTheirThread)
{
    historia = {thread(QStringLiteral("site-0002"))};
    const auto m = modelo();
    m->setTriagem({linha(QStringLiteral("B"), agora.addSecs(-100)),
                   linha(QStringLiteral("A"), agora.addSecs(-200)),
                   linha(QStringLiteral("site-0002"), agora)});
    m->limparTriagemVelha();
    ASSERT_EQ(m->triagem().size(), 2);
    EXPECT_EQ(m->triagem().first().chave, QStringLiteral("B"));
    ASSERT_EQ(m->daThread().triagemVisivel().size(), 1);
    EXPECT_EQ(m->daThread().triagemVisivel().first().chave, QStringLiteral("B"));

    const QList<DemandsModel::EmTriagem> antes = m->triagem();
    m->daThread().atualizarTriagem(QStringLiteral("nenhuma"), QStringLiteral("x"), std::nullopt);
    EXPECT_EQ(m->triagem(), antes);

    using Fase = DemandsModel::EmTriagem::Fase;
    const DemandsModel::EmTriagem b = m->triagem().first();
    EXPECT_EQ(b.rotulo(), QStringLiteral("transcrevendo o áudio…"));
    EXPECT_EQ(b.detalhe(), QStringLiteral("atalho"));
    m->daThread().atualizarTriagem(QStringLiteral("B"),
                                   QStringLiteral("trocar o banner"),
                                   Fase{Fase::Tipo::entregando, QStringLiteral("loja")});
    const DemandsModel::EmTriagem entregando = m->triagem().first();
    EXPECT_EQ(entregando.rotulo(), QStringLiteral("trocar o banner"));
    EXPECT_EQ(entregando.detalhe(), QStringLiteral("entregando a loja…"));

    const int lidas = leituras;
    m->fecharTriagem(QStringLiteral("B"));
    m->fecharTriagem(QStringLiteral("ninguém"));
    EXPECT_EQ(m->triagem().size(), 1);
    EXPECT_EQ(leituras, lidas + 2);
}
