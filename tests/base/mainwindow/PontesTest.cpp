#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "base/api/ModeloDaApi.h"
#include "base/history/DemandsStore.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/taskcolumn/TeclasDasTarefas.h"

using Threads::demanda;
using Threads::thread;

namespace {

class PontesTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> lido()
    {
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    static Tarefa
    linha(const QString &id, std::optional<qint64> nivel = std::nullopt, bool cabecalho = false)
    {
        Tarefa t;
        t.id = id;
        t.titulo = QStringLiteral("tarefa ") + id;
        t.nivel = nivel;
        if (cabecalho)
            t.tipo = Tarefa::Tipo::cabecalho;
        return t;
    }
};

} // namespace

TEST_F(PontesTest, ThePipelineSeesTheTriageRowsAsItsOwnEntries)
{
    const auto m = criar();
    ModeloDoPipeline &p = m->comoModeloDoPipeline();
    EntradaDeTriagem entregando{QStringLiteral("a"),
                                QStringLiteral("texto"),
                                QStringLiteral("voz"),
                                EntradaDeTriagem::Fase::entregando,
                                QStringLiteral("Varnel"),
                                agora.addSecs(-180)};
    EntradaDeTriagem velha = entregando;
    velha.chave = QStringLiteral("b");
    velha.fase = EntradaDeTriagem::Fase::transcrevendo;
    velha.rotulo.clear();
    velha.em = agora.addSecs(-181);
    p.definirTriagem({entregando, velha});

    ASSERT_EQ(m->triagem().size(), 2);
    EXPECT_EQ(m->triagem().at(0).fase.tipo, DemandsModel::EmTriagem::Fase::Tipo::entregando);
    EXPECT_EQ(m->triagem().at(0).fase.destino, QStringLiteral("Varnel"));
    EXPECT_EQ(p.triagem(), (QList<EntradaDeTriagem>{entregando, velha}));

    // Exactly 180 s old stays; older goes.
    p.limparTriagemVelha();
    EXPECT_EQ(p.triagem(), QList<EntradaDeTriagem>{entregando});
    p.fecharTriagem(QStringLiteral("nenhuma"));
    EXPECT_EQ(p.triagem().size(), 1);
    p.fecharTriagem(QStringLiteral("a"));
    EXPECT_TRUE(m->triagem().isEmpty());
}

TEST_F(PontesTest, ThePipelineReadsAndClearsTheWindowsDays)
{
    historia = {thread(QStringLiteral("site-0001")),
                thread(QStringLiteral("dia-2025-02-27"), QStringLiteral("Diário"))};
    const auto m = lido();
    ModeloDoPipeline &p = m->comoModeloDoPipeline();

    p.selecionar(QStringLiteral("dia-2025-02-27"), QStringLiteral("pelo pipeline"));
    EXPECT_EQ(p.diaDaThread(), QDate(2025, 2, 27));
    EXPECT_NE(log().indexOf(QStringLiteral("(pelo pipeline)")), -1);

    EXPECT_EQ(p.diaPendente(), std::nullopt);
    m->setDiaPendente(Agenda::amanha);
    EXPECT_EQ(p.diaPendente(), Agenda::amanha);
    p.limparDiaPendente();
    EXPECT_FALSE(m->diaPendente());

    p.marcarRegistroNovoNoDia();
    EXPECT_TRUE(m->registroNovoNoDia());
    p.definirAviso(QStringLiteral("oi"));
    EXPECT_EQ(m->aviso(), QStringLiteral("oi"));
    EXPECT_EQ(p.threads().size(), 2);
    m->setFiltroProjeto(QStringLiteral("Site"));
    EXPECT_EQ(p.filtroProjeto(), QStringLiteral("Site"));
}

TEST_F(PontesTest, TheSnapshotOfAnEmptyWindowHasTextsNotNulls)
{
    const auto m = criar();
    const QJsonObject r = m->comoModeloDoPipeline().retratoDaLista();
    for (const char *chave : {"selecionada", "filtro", "projetoDaFaixa", "busca"}) {
        EXPECT_TRUE(r.value(QLatin1String(chave)).isString()) << chave;
        EXPECT_EQ(r.value(QLatin1String(chave)).toString(), QString()) << chave;
    }
    EXPECT_EQ(r.value(QStringLiteral("foco")).toString(), QStringLiteral("lista"));
    EXPECT_EQ(r.size(), 19);
}

TEST_F(PontesTest, TheSnapshotListsTheWindowInOrder)
{
    ThreadDeDemandas a = thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {}, 3);
    a.titulo = QStringLiteral("Menu");
    ThreadDeDemandas b = thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"), {}, 2);
    ThreadDeDemandas c = thread(QStringLiteral("site-0002"), QStringLiteral("Site"), {}, 1);
    historia = {a, b, c};
    const auto m = lido();
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->colunaDeTarefas().setTarefasCarregadas({linha(QStringLiteral("t1"), 7),
                                               linha(QStringLiteral("t2"), -2),
                                               linha(QStringLiteral("t3"))});
    const QJsonObject r = m->retratoDaLista();

    EXPECT_EQ(r.value(QStringLiteral("selecionada")).toString(), QStringLiteral("site-0001"));
    EXPECT_EQ(r.value(QStringLiteral("visiveis")).toArray(),
              QJsonArray({QStringLiteral("site-0001"),
                          QStringLiteral("site-0002"),
                          QStringLiteral("loja-0001")}));
    EXPECT_EQ(r.value(QStringLiteral("titulos")).toArray().first().toString(),
              QStringLiteral("Menu"));
    const QJsonArray grupos = r.value(QStringLiteral("grupos")).toArray();
    ASSERT_EQ(grupos.size(), 2);
    EXPECT_EQ(
        grupos.at(0).toObject(),
        QJsonObject({{QStringLiteral("projeto"), QStringLiteral("Site")},
                     {QStringLiteral("threads"),
                      QJsonArray({QStringLiteral("site-0001"), QStringLiteral("site-0002")})}}));
    EXPECT_EQ(r.value(QStringLiteral("projetoDaFaixa")).toString(), QStringLiteral("#casa"));
    QList<int> niveis;
    for (const QJsonValue &t : r.value(QStringLiteral("tarefas")).toArray())
        niveis.append(t.toObject().value(QStringLiteral("nivel")).toInt(-1));
    EXPECT_EQ(niveis, (QList<int>{3, 0, 0}));
}

TEST_F(PontesTest, TheAgentApiReadsTheWindow)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = lido();
    ModeloDaApi &api = m->comoModeloDaApi();
    EXPECT_EQ(api.threads().size(), 1);
    EXPECT_EQ(api.projetoEmFoco(), QStringLiteral("Site"));
    EXPECT_EQ(api.aviso(), std::nullopt);
    m->setAviso(QStringLiteral("aviso"));
    EXPECT_EQ(api.aviso(), QStringLiteral("aviso"));

    EXPECT_TRUE(api.gravarTitulo(QStringLiteral("site-0001"), QStringLiteral("Menu")).ok());
    EXPECT_TRUE(api.definirEncerramento(QStringLiteral("site-0001"), true).ok());
    EXPECT_EQ(m->threads().at(0).titulo, QStringLiteral("Menu"));
    EXPECT_EQ(m->threads().at(0).estado, EstadoDaThread::encerrada);

    // An unreadable reviews.json is kept, and the calls say they did not write, naming it.
    home.write(QStringLiteral(".quenvar/reviews.json"), "{\"site-0001\": ");
    const auto titulo = api.gravarTitulo(QStringLiteral("site-0001"), QStringLiteral("Outro"));
    const auto reaberta = api.definirEncerramento(QStringLiteral("site-0001"), false);
    for (const auto *r : {&titulo, &reaberta}) {
        EXPECT_FALSE(r->ok());
        EXPECT_EQ(r->code(), DemandsStore::kReviewsIlegiveis);
        EXPECT_TRUE(r->message().startsWith(DemandsStore::caminhoDasReviews() + " ilegível"))
            << r->message().toStdString();
    }
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), "{\"site-0001\": ");
    EXPECT_EQ(m->threads().at(0).titulo, QStringLiteral("Menu"));
    EXPECT_EQ(m->threads().at(0).estado, EstadoDaThread::encerrada);
    EXPECT_FALSE(api.arquivarNoDeFora(QStringLiteral("site-0001.9")).valueOr(true));
    // The pipeline deletes manual records only.
    EXPECT_EQ(m->comoModeloDoPipeline().apagarRegistro(QStringLiteral("site-0001.9")).code(), 404);
}

TEST_F(PontesTest, TheTaskKeysDriveTheModelsColumn)
{
    const auto m = criar();
    m->colunaDeTarefas().setTarefasCarregadas({linha(QStringLiteral("cab"), std::nullopt, true),
                                               linha(QStringLiteral("t1")),
                                               linha(QStringLiteral("t2"))});
    std::function<void()> g;
    TeclasDasTarefas teclas(m->comoAlvoDasTeclas(), [&g](int, std::function<void()> acao) {
        g = std::move(acao);
        return std::function<void()>([&g] { g = nullptr; });
    });

    EXPECT_TRUE(teclas.teclaNasTarefas(QStringLiteral("G"), false));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("t2"));
    EXPECT_EQ(m->comoAlvoDasTeclas().tarefaAtual()->id, QStringLiteral("t2"));
    // g g goes to the first row that is not a section.
    teclas.teclaNasTarefas(QStringLiteral("g"), false);
    teclas.teclaNasTarefas(QStringLiteral("g"), false);
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("t1"));

    teclas.teclaNasTarefas(QStringLiteral("u"), true);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para desfazer nesta coluna."));

    m->setFoco(DemandsModel::Foco::tarefas);
    teclas.teclaNasTarefas(QStringLiteral("\t"), false);
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    EXPECT_EQ(m->comoAlvoDasTeclas().projetoDaColuna(), QStringLiteral("#casa"));
}
