#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"

using Threads::demanda;
using Threads::thread;

namespace {

class AcompanharTest : public ModelTest
{
};

} // namespace

TEST_F(AcompanharTest, FollowingSummonsTheRecordsProjectOrTheOneInFocus)
{
    Demanda d = demanda(QStringLiteral("n1"));
    d.referencia = QStringLiteral("loja-0001.1");
    historia = {thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"), {d})};
    const auto m = criar();
    m->leitura().recarregar();
    QStringList sumonados;
    portas.agentes.ganchos.aoSumonarSessao
        = [&](const QString &projeto) { sumonados.append(projeto); };

    m->daThread().acompanhar(d, QStringLiteral("tecla w"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("demandas: acompanhar loja-0001.1 no terminal (tecla w)")));
    m->daThread().acompanhar(QStringLiteral("loja-0001.1"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("demandas: acompanhar loja-0001.1 no terminal (endpoint)")));
    m->daThread().acompanhar(QStringLiteral("loja-0001.7"));
    EXPECT_TRUE(log().contains(QStringLiteral("acompanhar: não achei a demanda loja-0001.7")));
    EXPECT_EQ(sumonados, (QStringList{QStringLiteral("Loja"), QStringLiteral("Loja")}));

    // No record: the filtered project; neither: a beep.
    historia.clear();
    const auto filtrado = criar();
    filtrado->setFiltroProjeto(QStringLiteral("Site"));
    filtrado->daThread().acompanhar(std::nullopt, QStringLiteral("botão"));
    EXPECT_EQ(sumonados.last(), QStringLiteral("Site"));
    const auto vazio = criar();
    vazio->setFiltroProjeto(std::nullopt);
    vazio->daThread().acompanhar(std::nullopt, QStringLiteral("botão"));
    EXPECT_EQ(bipes, 1);
}

TEST_F(AcompanharTest, AFreshSnapshotHasEmptyTextsNeverNull)
{
    const auto m = criar();
    const QJsonObject r = m->retratoDaLista();
    for (const char *chave : {"selecionada",
                              "filtro",
                              "busca",
                              "projetoDaFaixa",
                              "editandoTarefa",
                              "tarefaEmFoco",
                              "adiandoTarefa",
                              "textoDoAdiamento"}) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(r.value(QLatin1String(chave)), QJsonValue(QString()));
    }
    EXPECT_EQ(r.value(QStringLiteral("foco")), QStringLiteral("lista"));
    EXPECT_EQ(r.value(QStringLiteral("arquivadas")), false);
    EXPECT_EQ(r.value(QStringLiteral("visiveis")), QJsonArray());
    EXPECT_TRUE(r.value(QStringLiteral("canais")).isArray());
    EXPECT_TRUE(r.value(QStringLiteral("tarefas")).isArray());
}

TEST_F(AcompanharTest, TheSnapshotDescribesTheListAndTheTasks)
{
    // A channel announced with its secret beside it: the answer never repeats it.
    home.write(QStringLiteral(".quenvar/canal.token"), "segredo-do-canal");
    QDir().mkpath(home.file(QStringLiteral(".quenvar/canais")));
    home.write(
        QStringLiteral(".quenvar/canais/4242.json"),
        R"({"pid":4242,"projeto":"Site","pasta":"/p/site","desde":"x","token":"segredo-do-canal"})");
    auto tarefa = [&](const QString &id, std::optional<qint64> nivel) {
        Tarefa t;
        t.id = id;
        t.titulo = id;
        t.nivel = nivel;
        t.criadaEm = agora;
        return t;
    };
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"),
                                         {tarefa(QStringLiteral("t1"), 7),
                                          tarefa(QStringLiteral("t2"), -2),
                                          tarefa(QStringLiteral("t3"), std::nullopt)}}}));
    historia = {thread(QStringLiteral("site-0001")),
                thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"))};
    const auto m = criar();
    m->leitura().recarregar();
    m->setFiltroProjeto(QStringLiteral("Site"));
    const QJsonObject r = m->retratoDaLista();
    EXPECT_EQ(r.value(QStringLiteral("filtro")), QStringLiteral("Site"));
    EXPECT_EQ(r.value(QStringLiteral("projetoDaFaixa")), QStringLiteral("Site"));
    EXPECT_EQ(r.value(QStringLiteral("selecionada")), QStringLiteral("site-0001"));
    EXPECT_EQ(r.value(QStringLiteral("visiveis")), QJsonArray{QStringLiteral("site-0001")});
    EXPECT_EQ(r.value(QStringLiteral("grupos")),
              (QJsonArray{QJsonObject{
                  {QStringLiteral("projeto"), QStringLiteral("Site")},
                  {QStringLiteral("threads"), QJsonArray{QStringLiteral("site-0001")}}}}));
    QList<int> niveis;
    for (const QJsonValue &t : r.value(QStringLiteral("tarefas")).toArray())
        niveis.append(t.toObject().value(QStringLiteral("nivel")).toInt());
    EXPECT_EQ(niveis, (QList<int>{3, 0, 0}));
    EXPECT_FALSE(QJsonDocument(r).toJson().contains("segredo-do-canal"));

    const auto etiqueta = criar();
    etiqueta->setEtiquetaDaJanela(QStringLiteral("casa"));
    EXPECT_EQ(etiqueta->retratoDaLista().value(QStringLiteral("projetoDaFaixa")),
              QStringLiteral("#casa"));
}
