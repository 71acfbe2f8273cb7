#include "base/mainwindow/DemandsModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

using Threads::demanda;
using Threads::thread;

namespace {

class DemandsModelTest : public ModelTest
{
};

} // namespace

TEST_F(DemandsModelTest, RestoresItsPreferences)
{
    struct Caso
    {
        const char *nome;
        QVariant filtro;
        QVariant concluidas;
        std::optional<QString> filtroEsperado;
        bool concluidasEsperado;
    };
    const QList<Caso> casos{
        {"nothing stored", {}, {}, std::nullopt, true},
        {"the Diary group", QStringLiteral("Diário"), false, std::nullopt, false},
        {"a project gone long ago", QStringLiteral("Sumido"), true, QStringLiteral("Sumido"), true},
        {"not a Boolean", {}, QStringLiteral("talvez"), std::nullopt, true},
        {"a number", {}, 0, std::nullopt, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto &[chave, valor] :
             {std::pair{"demandas.filtroProjeto", c.filtro},
              std::pair{"mostrarConcluidasNasTarefas", c.concluidas}}) {
            if (valor.isValid())
                UserDefaults::setValue(QString::fromLatin1(chave), valor);
            else
                UserDefaults::remove(QString::fromLatin1(chave));
        }
        const auto m = criar();
        EXPECT_EQ(m->filtroProjeto(), c.filtroEsperado);
        EXPECT_EQ(m->mostrarConcluidasNasTarefas(), c.concluidasEsperado);
    }
}

TEST_F(DemandsModelTest, OnlyTheMainWindowSavesItsProjectFilter)
{
    const QString chave = QStringLiteral("demandas.filtroProjeto");
    UserDefaults::setValue(chave, QStringLiteral("Site"));
    // A checklist or task-only window filters for itself.
    const auto lista = criar();
    lista->setSomenteTarefas(true);
    lista->setFiltroProjeto(QStringLiteral("Sem projeto"));
    EXPECT_EQ(lista->filtroProjeto(), QStringLiteral("Sem projeto"));
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Site"));
    lista->setFiltroProjeto(std::nullopt);
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Site"));

    const auto principal = criar();
    principal->setFiltroProjeto(QStringLiteral("Casa"));
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Casa"));
    principal->setFiltroProjeto(std::nullopt);
    EXPECT_FALSE(UserDefaults::contains(chave));
}

TEST_F(DemandsModelTest, RestoresTheTwoSwitchesAndStartsAtRest)
{
    UserDefaults::setValue(QStringLiteral("tarefasRecolhidas"), true);
    const auto antes = criar();
    EXPECT_TRUE(antes->tarefasRecolhidas());
    EXPECT_FALSE(antes->revisaoIncluiEmDia());

    UserDefaults::setValue(QStringLiteral("revisaoIncluiEmDia"), true);
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = criar();
    EXPECT_TRUE(m->revisaoIncluiEmDia());
    EXPECT_TRUE(m->threads().isEmpty());
    EXPECT_TRUE(m->assinaturaLida().isEmpty());
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_TRUE(m->primeiraCarga());
    EXPECT_EQ(m->motivoDaSelecao(), QStringLiteral("?"));
    EXPECT_EQ(leituras, 0);

    const auto carregado = criar(true);
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(carregado->threads().size(), 1);
    EXPECT_FALSE(carregado->assinaturaLida().isEmpty());
}

TEST_F(DemandsModelTest, ReloadsTasksOnNoticesFromElsewhereOnly)
{
    UserDefaults::setValue(QStringLiteral("demandas.filtroProjeto"), QStringLiteral("Site"));
    const auto m = criar();
    CaixaDeTarefas::acrescentar(
        QStringLiteral("comprar pão"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    ASSERT_TRUE(m->colunaDeTarefas().tarefasCarregadas().isEmpty());

    CaixaDeTarefas::avisarMudaramDeFora(m.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->colunaDeTarefas().tarefasCarregadas().isEmpty());

    const auto outra = criar();
    CaixaDeTarefas::avisarMudaramDeFora(outra.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(m->colunaDeTarefas().tarefasCarregadas().size(), 1);

    CaixaDeTarefas::acrescentar(
        QStringLiteral("lavar"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    CaixaDeTarefas::avisarMudaramDeFora();
    QCoreApplication::processEvents();
    EXPECT_EQ(m->colunaDeTarefas().tarefasCarregadas().size(), 2);
}

TEST_F(DemandsModelTest, AWriteToAnotherListChangesNothingTheWindowHears)
{
    UserDefaults::setValue(QStringLiteral("demandas.filtroProjeto"), QStringLiteral("Site"));
    const auto linha = [](const char *id, qint64 ordem) {
        Tarefa t;
        t.id = QString::fromLatin1(id);
        t.titulo = t.id;
        t.ordem = ordem;
        t.criadaEm = QDateTime(QDate(2025, 2, 1), QTime(9, 0), Qt::UTC);
        t.tags = QStringList{QStringLiteral("casa")};
        return t;
    };
    // Out of order, so the column's rows are a sorted copy rather than the stored list.
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Site"), {linha("tar-3", 30), linha("tar-1", 10), linha("tar-2", 20)}},
         {QStringLiteral("Outro"), {linha("tar-9", 10)}}}));
    const auto m = criar();
    m->cargaDasTarefas().carregarTarefas();
    m->setTarefaEmFoco(QStringLiteral("tar-2"));
    const QList<Tarefa> antes = m->colunaDeTarefas().tarefasCarregadas();
    ASSERT_EQ(antes.size(), 3);
    QList<DemandsModel::Campo> mudancas;
    QObject::connect(
        m.get(), &DemandsModel::mudou, m.get(), [&](DemandsModel::Campo c) { mudancas.append(c); });
    QList<ModeloDasTarefasDaJanela::Campo> mudancasNaColuna;
    QObject::connect(&m->colunaDeTarefas(),
                     &ModeloDasTarefasDaJanela::mudou,
                     m.get(),
                     [&](ModeloDasTarefasDaJanela::Campo c) { mudancasNaColuna.append(c); });

    ASSERT_TRUE(CaixaDeTarefas::acrescentar(
        QStringLiteral("outra"), QStringLiteral("Outro"), Tarefa::Tipo::tarefa));
    CaixaDeTarefas::avisarMudaramDeFora();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mudancas.isEmpty()) << int(mudancas.value(0));
    EXPECT_TRUE(mudancasNaColuna.isEmpty()) << int(mudancasNaColuna.value(0));
    EXPECT_EQ(m->colunaDeTarefas().tarefasCarregadas().constData(), antes.constData());
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("tar-2"));
    // No row hidden: the rows shown are the loaded ones, not a copy.
    EXPECT_EQ(m->tarefas().constData(), antes.constData());

    // A write to the list shown is read.
    const std::optional<Tarefa> nova = CaixaDeTarefas::acrescentar(
        QStringLiteral("nova"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    ASSERT_TRUE(nova);
    CaixaDeTarefas::avisarMudaramDeFora();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mudancas.isEmpty()) << int(mudancas.value(0));
    EXPECT_EQ(
        mudancasNaColuna,
        QList<ModeloDasTarefasDaJanela::Campo>{ModeloDasTarefasDaJanela::Campo::tarefasCarregadas});
    ASSERT_EQ(m->colunaDeTarefas().tarefasCarregadas().size(), 4);
    EXPECT_EQ(m->colunaDeTarefas().tarefasCarregadas().last().id, nova->id);
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("tar-2"));
}

TEST_F(DemandsModelTest, ABurstOfOutsideWritesIsReadOnceAndEndsAsTheFileHoldsIt)
{
    UserDefaults::setValue(QStringLiteral("demandas.filtroProjeto"), QStringLiteral("Site"));
    const auto m = criar();
    ASSERT_TRUE(CaixaDeTarefas::acrescentar(
        QStringLiteral("primeira"), QStringLiteral("Site"), Tarefa::Tipo::tarefa));
    m->cargaDasTarefas().carregarTarefas();
    int leituras = 0;
    QObject::connect(&m->colunaDeTarefas(),
                     &ModeloDasTarefasDaJanela::mudou,
                     m.get(),
                     [&](ModeloDasTarefasDaJanela::Campo c) {
                         if (c == ModeloDasTarefasDaJanela::Campo::tarefasCarregadas)
                             ++leituras;
                     });
    const auto idsNoArquivo = [] {
        QStringList out;
        for (const Tarefa &t : CaixaDeTarefas::abertas(QStringLiteral("Site")))
            out.append(t.id);
        return out;
    };
    const auto idsNaColuna = [&m] {
        QStringList out;
        for (const Tarefa &t : m->colunaDeTarefas().tarefasCarregadas())
            out.append(t.id);
        return out;
    };

    // As the agents' writes come: from another thread, each with its notice, before the
    // window's thread turns once. The last one takes a row away.
    QThread *agentes = QThread::create([] {
        for (int i = 0; i < 5; ++i) {
            CaixaDeTarefas::acrescentar(QStringLiteral("do agente %1").arg(i),
                                        QStringLiteral("Site"),
                                        Tarefa::Tipo::tarefa);
            CaixaDeTarefas::avisarMudaramDeFora();
        }
        const QList<Tarefa> linhas = CaixaDeTarefas::abertas(QStringLiteral("Site"));
        CaixaDeTarefas::apagar(linhas.at(2).id, QStringLiteral("Site"));
        CaixaDeTarefas::avisarMudaramDeFora();
    });
    agentes->start();
    agentes->wait();
    delete agentes;
    EXPECT_EQ(idsNaColuna().size(), 1) << "nothing read before the loop turns";
    // The notices' turn, then the one reading they queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(idsNaColuna(), idsNoArquivo());
    EXPECT_EQ(idsNaColuna().size(), 5);

    // A reading made meanwhile answers a notice still queued.
    ASSERT_TRUE(CaixaDeTarefas::acrescentar(
        QStringLiteral("mais uma"), QStringLiteral("Site"), Tarefa::Tipo::tarefa));
    CaixaDeTarefas::avisarMudaramDeFora();
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_EQ(leituras, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(leituras, 2);
    EXPECT_EQ(idsNaColuna(), idsNoArquivo());
}

TEST_F(DemandsModelTest, PublishedFieldsNotifyOncePerChange)
{
    const auto m = criar();
    QList<DemandsModel::Campo> mudancas;
    QObject::connect(
        m.get(), &DemandsModel::mudou, m.get(), [&](DemandsModel::Campo c) { mudancas.append(c); });
    QList<ModeloDasTarefasDaJanela::Campo> mudancasNaColuna;
    QObject::connect(&m->colunaDeTarefas(),
                     &ModeloDasTarefasDaJanela::mudou,
                     m.get(),
                     [&](ModeloDasTarefasDaJanela::Campo c) { mudancasNaColuna.append(c); });
    m->setAviso(QStringLiteral("oi"));
    m->setAviso(QStringLiteral("oi"));
    m->setMotivoDaSelecao(QStringLiteral("plain"));
    EXPECT_EQ(mudancas, QList<DemandsModel::Campo>{DemandsModel::Campo::aviso});

    const int versao = m->versaoDasThreads();
    m->setThreads(m->threads());
    EXPECT_EQ(m->versaoDasThreads(), versao + 1);
}

// The read made off the main thread reaches the model as its only owner: a copy kept by the
// future would let go of the history's records on the main thread when it is deleted.
TEST_F(DemandsModelTest, ABackgroundReadArrivesWithNoCopyLeftBehind)
{
    const DemandsModel::Ambiente ambiente = DemandsModel::Ambiente::padrao();
    QObject dono;
    std::optional<bool> sozinha;
    ambiente.aoFundo(
        &dono,
        [] {
            DemandsModel::Leitura leitura;
            leitura.threads = {thread(QStringLiteral("site-0001"))};
            leitura.emCurso = {DemandsModel::EmCurso{QStringLiteral("Site"), 1}};
            return leitura;
        },
        [&sozinha](DemandsModel::Leitura leitura) {
            sozinha = leitura.threads.isDetached() && leitura.emCurso.isDetached();
        });
    QThreadPool::globalInstance()->waitForDone();
    while (!sozinha)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(*sozinha);
}
