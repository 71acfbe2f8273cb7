#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

using Threads::demanda;
using Threads::thread;

namespace {

class PararTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        QDir().mkpath(home.file(QStringLiteral("p/site")));
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{
                              {QStringLiteral("name"), QStringLiteral("Site")},
                              {QStringLiteral("directory"), home.file(QStringLiteral("p/site"))}}})
                .toJson());
        Demanda a
            = demanda(QStringLiteral("n1"), QStringLiteral("a"), EstadoDemanda::aguardando, 1);
        a.referencia = QStringLiteral("site-0001.1");
        Demanda b
            = demanda(QStringLiteral("n2"), QStringLiteral("b"), EstadoDemanda::aguardando, 2);
        b.referencia = QStringLiteral("site-0001.2");
        Demanda pronta
            = demanda(QStringLiteral("n3"), QStringLiteral("c"), EstadoDemanda::aprovado, 3);
        historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {a, b, pronta})};
        ThreadDeDemandas manual = thread(
            QStringLiteral("nota-0001"),
            QStringLiteral("Site"),
            {demanda(QStringLiteral("m1"), QStringLiteral("x"), EstadoDemanda::aguardando)});
        manual.origem = QStringLiteral("manual");
        historia.append(manual);
        historia.append(thread(
            QStringLiteral("fora-0001"),
            QStringLiteral("Fora"),
            {demanda(QStringLiteral("f1"), QStringLiteral("x"), EstadoDemanda::aguardando)}));
    }

    std::unique_ptr<DemandsModel> modelo()
    {
        auto m = criar();
        m->leitura().recarregar();
        m->setSelecionada(QStringLiteral("site-0001"));
        ModeloDaThread::ServicosDaParada s = ModeloDaThread::ServicosDaParada::padrao();
        s.interromper = [this](const QString &pasta) -> std::optional<QString> {
            pastas.append(pasta);
            return sessao;
        };
        s.relato = [](const QString &, const QString &sessao, const QDateTime &em) {
            return QStringLiteral("resumo de %1 desde %2").arg(sessao, em.toString(Qt::ISODate));
        };
        s.esperar = [this] { ++esperas; };
        s.aoFundo = [](std::function<void()> f) { f(); };
        s.naPrincipal = [this](std::function<void()> f) { naPrincipal.append(std::move(f)); };
        m->daThread().setServicosDaParada(s);
        return m;
    }

    void voltarAPrincipal()
    {
        for (const auto &f : std::exchange(naPrincipal, {}))
            f();
    }

    QList<QJsonObject> relatos() const
    {
        QList<QJsonObject> out;
        for (const QByteArray &linha :
             home.read(QStringLiteral(".quenvar/history.jsonl")).split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(linha).object();
            if (o.value(QStringLiteral("kind")) == QStringLiteral("report"))
                out.append(o);
        }
        return out;
    }

    Demanda registro(const QString &chave) const
    {
        for (const ThreadDeDemandas &t : historia) {
            for (const Demanda &d : t.todas()) {
                if (d.chave == chave)
                    return d;
            }
        }
        return {};
    }

    std::optional<QString> sessao = QStringLiteral("site");
    QStringList pastas;
    int esperas = 0;
    QList<std::function<void()>> naPrincipal;
};

} // namespace

TEST_F(PararTest, OnlyARequestInProgressOfAnAgentCanBeStopped)
{
    const auto m = modelo();
    const QString recusa
        = QStringLiteral("Só dá para parar um pedido que o agente ainda está fazendo.");
    m->daThread().pararExecucao(registro(QStringLiteral("n3")));
    EXPECT_EQ(m->aviso(), recusa);
    m->setSelecionada(QStringLiteral("nota-0001"));
    m->daThread().pararExecucao(registro(QStringLiteral("m1")));
    EXPECT_EQ(m->aviso(), recusa);
    const auto vazio = criar();
    vazio->daThread().pararExecucao(std::nullopt);
    EXPECT_EQ(vazio->aviso(), recusa);
    EXPECT_EQ(bipes, 3);

    // A project without a folder stops at the beep: nothing waits for a second press.
    m->setSelecionada(QStringLiteral("fora-0001"));
    m->daThread().pararExecucao(registro(QStringLiteral("f1")));
    EXPECT_EQ(bipes, 4);
    EXPECT_EQ(m->aviso(), QStringLiteral("Não achei a pasta de Fora."));
    EXPECT_EQ(m->daThread().confirmandoParada(), std::nullopt);
    m->daThread().pararExecucao(registro(QStringLiteral("f1")));
    EXPECT_TRUE(pastas.isEmpty());
}

TEST_F(PararTest, TheSecondPressOnTheSameRecordStopsIt)
{
    const auto m = modelo();
    m->daThread().pararExecucao(registro(QStringLiteral("n1")));
    EXPECT_EQ(m->daThread().confirmandoParada(), QStringLiteral("n1"));
    EXPECT_EQ(m->aviso(),
              QStringLiteral(
                  "⌘. de novo (ou \"Parar mesmo?\") interrompe o agente de Site · esc desiste"));
    EXPECT_EQ(bipes, 0);
    // Another record takes the confirmation over.
    m->daThread().pararExecucao(registro(QStringLiteral("n2")));
    EXPECT_EQ(m->daThread().confirmandoParada(), QStringLiteral("n2"));
    EXPECT_TRUE(pastas.isEmpty());

    m->daThread().pararExecucao(registro(QStringLiteral("n2")));
    EXPECT_EQ(m->daThread().confirmandoParada(), std::nullopt);
    EXPECT_EQ(m->daThread().parando(), QSet<QString>{QStringLiteral("n2")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Interrompendo e levantando o que foi feito…"));
    EXPECT_EQ(pastas, QStringList{home.file(QStringLiteral("p/site"))});
    EXPECT_EQ(esperas, 1);
    const int antes = leituras;

    voltarAPrincipal();
    const QList<QJsonObject> r = relatos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().value(QStringLiteral("demanda")), QStringLiteral("site-0001.2"));
    EXPECT_EQ(r.first().value(QStringLiteral("threadDoRelato")), QStringLiteral("site-0001"));
    EXPECT_EQ(r.first().value(QStringLiteral("delivered")), false);
    EXPECT_EQ(r.first().value(QStringLiteral("transcript")),
              QStringLiteral("resumo de site desde ")
                  + registro(QStringLiteral("n2")).em.toString(Qt::ISODate));
    EXPECT_TRUE(m->daThread().parando().isEmpty());
    EXPECT_EQ(leituras, antes + 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Interrompido — o que foi feito está no relato do nó."));
    EXPECT_TRUE(
        log().contains(QStringLiteral("interrupção: site-0001.2 relatado com o levantamento")));
}

TEST_F(PararTest, WithoutATmuxSessionNothingIsInterruptedOrWritten)
{
    const auto m = modelo();
    ModeloDaThread::ServicosDaParada s = ModeloDaThread::ServicosDaParada::padrao();
    s.esperar = [this] { ++esperas; };
    s.aoFundo = [](std::function<void()> f) { f(); };
    s.naPrincipal = [](std::function<void()> f) { f(); };
    m->daThread().setServicosDaParada(s);
    m->daThread().pararExecucao(registro(QStringLiteral("n1")));
    m->daThread().pararExecucao(registro(QStringLiteral("n1")));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Não achei a sessão de Site no tmux — nada foi interrompido."));
    EXPECT_TRUE(m->daThread().parando().isEmpty());
    EXPECT_EQ(esperas, 0);
    EXPECT_TRUE(relatos().isEmpty());
}

TEST_F(PararTest, AWindowClosedDuringTheWaitStillGetsItsReportWritten)
{
    auto m = modelo();
    m->daThread().pararExecucao(registro(QStringLiteral("n1")));
    m->daThread().pararExecucao(registro(QStringLiteral("n1")));
    m.reset();
    voltarAPrincipal();
    EXPECT_EQ(relatos().size(), 1);
}

TEST_F(PararTest, TheChannelCheckStaysQuietWhenDeliveryByChannelIsOff)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"entregarPorCanal": false})");
    const auto m = modelo();
    int fundos = 0;
    ModeloDaThread::ServicosDaParada s = ModeloDaThread::ServicosDaParada::padrao();
    s.aoFundo = [&](std::function<void()>) { ++fundos; };
    m->daThread().setServicosDaParada(s);
    m->setPastaComSessaoSemCanal(QStringLiteral("/velha"));
    m->daThread().conferirSessaoSemCanal();
    EXPECT_EQ(m->pastaComSessaoSemCanal(), std::nullopt);
    EXPECT_EQ(fundos, 0);
}
