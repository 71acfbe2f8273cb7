#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/contacts/CaixaDeContatos.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

using Threads::thread;

namespace {

class TasksColumnTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        agora = QDateTime(QDate(2025, 3, 3), QTime(14, 0));
        Tarefa::definirRelogio([this] { return agora; });
    }

    Tarefa linha(const QString &id, const QString &titulo, qint64 ordem = 0)
    {
        Tarefa t;
        t.id = id;
        t.titulo = titulo;
        t.ordem = ordem;
        t.criadaEm = agora.addDays(-10);
        return t;
    }

    void gravar(const CaixaDeTarefas::Mapa &mapa) { ASSERT_TRUE(CaixaDeTarefas::gravar(mapa)); }

    std::unique_ptr<DemandsModel> filtrado(const QString &projeto)
    {
        auto m = criar();
        m->setFiltroProjeto(projeto);
        m->cargaDasTarefas().carregarTarefas();
        return m;
    }

    static QStringList ids(const QList<Tarefa> &tarefas)
    {
        QStringList out;
        for (const Tarefa &t : tarefas)
            out.append(t.id);
        return out;
    }
};

} // namespace

TEST_F(TasksColumnTest, ATaskWithAnHourWaitsForIt)
{
    Tarefa comHora = linha(QStringLiteral("tar-1"), QStringLiteral("ligar"), 1);
    comHora.vence = QDateTime(agora.date(), QTime(15, 0));
    comHora.comHora = true;
    Tarefa cabecalho = comHora;
    cabecalho.id = QStringLiteral("tar-2");
    cabecalho.tipo = Tarefa::Tipo::cabecalho;
    Tarefa feita = comHora;
    feita.id = QStringLiteral("tar-3");
    feita.concluidaEm = agora.addSecs(-60);
    gravar({{QStringLiteral("Site"), {comHora, cabecalho, feita}}});

    const auto m = filtrado(QStringLiteral("Site"));
    EXPECT_EQ(ids(m->tarefas()), (QStringList{QStringLiteral("tar-2"), QStringLiteral("tar-3")}));
    EXPECT_EQ(ids(m->tarefasEsperandoAHora()), QStringList{QStringLiteral("tar-1")});
    ASSERT_TRUE(m->relogioDaHora());
    EXPECT_EQ(m->relogioDaHora()->ms(), 3600500);

    m->colunaDeTarefas().setMostrarAntesDaHora(true);
    EXPECT_EQ(m->tarefas().size(), 3);
    m->colunaDeTarefas().setMostrarAntesDaHora(false);

    int anuncios = 0;
    QObject::connect(m.get(), &DemandsModel::anunciou, m.get(), [&] { ++anuncios; });
    agora = agora.addSecs(3601);
    dispararAgendados();
    EXPECT_EQ(anuncios, 1);
    EXPECT_EQ(m->tarefas().size(), 3);
    EXPECT_TRUE(m->tarefasEsperandoAHora().isEmpty());
}

TEST_F(TasksColumnTest, TheHourTimerWaitsAtLeastASecond)
{
    Tarefa quase = linha(QStringLiteral("tar-1"), QStringLiteral("já"));
    quase.vence = agora;
    quase.comHora = true;
    gravar({{QStringLiteral("Site"), {quase}}});
    agora = agora.addMSecs(-200);
    const auto m = filtrado(QStringLiteral("Site"));
    ASSERT_TRUE(m->relogioDaHora());
    EXPECT_EQ(m->relogioDaHora()->ms(), 1000);
}

TEST_F(TasksColumnTest, DoneRowsHideExceptTheOneJustCompleted)
{
    Tarefa feita = linha(QStringLiteral("tar-1"), QStringLiteral("feita"), 1);
    feita.concluidaEm = agora;
    gravar({{QStringLiteral("Site"),
             {feita, linha(QStringLiteral("tar-2"), QStringLiteral("aberta"), 2)}}});
    const auto m = filtrado(QStringLiteral("Site"));
    m->setTarefaEmFoco(QStringLiteral("tar-1"));
    m->colunaDeTarefas().setConcluidaAgora(QStringLiteral("tar-1"));
    m->setMostrarConcluidasNasTarefas(false);
    EXPECT_EQ(UserDefaults::value(QStringLiteral("mostrarConcluidasNasTarefas")).toString(),
              QStringLiteral("false"));
    // Changing the switch forgets the row completed a moment ago.
    EXPECT_EQ(ids(m->tarefas()), QStringList{QStringLiteral("tar-2")});
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("tar-2"));

    m->colunaDeTarefas().setConcluidaAgora(QStringLiteral("tar-1"));
    m->setTarefaEmFoco(QStringLiteral("tar-1"));
    EXPECT_EQ(ids(m->tarefas()), (QStringList{QStringLiteral("tar-1"), QStringLiteral("tar-2")}));
    m->setTarefaEmFoco(QStringLiteral("tar-2"));
    EXPECT_EQ(m->colunaDeTarefas().concluidaAgora(), std::nullopt);
    EXPECT_EQ(ids(m->tarefas()), QStringList{QStringLiteral("tar-2")});
}

TEST_F(TasksColumnTest, TheSearchFoldsCaseAndAccents)
{
    gravar({{QStringLiteral("Site"),
             {linha(QStringLiteral("tar-1"), QStringLiteral("Revisão do CAFÉ"), 1),
              linha(QStringLiteral("tar-2"), QStringLiteral("outra"), 2)}}});
    const auto m = filtrado(QStringLiteral("Site"));
    m->colunaDeTarefas().setFiltroDeTarefas(QStringLiteral(" revisao do cafe\t"));
    EXPECT_EQ(ids(m->tarefas()), QStringList{QStringLiteral("tar-1")});
    m->colunaDeTarefas().setFiltroDeTarefas(QStringLiteral("   "));
    EXPECT_EQ(m->tarefas().size(), 2);
}

TEST_F(TasksColumnTest, ATagWindowGathersRowsFromEveryList)
{
    QDir().mkpath(home.file(QStringLiteral("p/loja")));
    home.write(QStringLiteral("p/loja/.quenvar.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("nomesAnteriores"),
                                          QJsonArray{QStringLiteral("Loja Velha")}}})
                   .toJson());
    home.write(
        QStringLiteral(".config/quenvar/projects.json"),
        QJsonDocument(QJsonArray{QJsonObject{
                          {QStringLiteral("name"), QStringLiteral("Loja")},
                          {QStringLiteral("directory"), home.file(QStringLiteral("p/loja"))}}})
            .toJson());
    auto comTag = [&](const QString &id, qint64 ordem) {
        Tarefa t = linha(id, id, ordem);
        t.tags = QStringList{QStringLiteral("casa")};
        return t;
    };
    Tarefa ontem = comTag(QStringLiteral("tar-ontem"), 1);
    ontem.concluidaEm = agora.addDays(-1);
    Tarefa hoje = comTag(QStringLiteral("tar-hoje"), 2);
    hoje.concluidaEm = agora.addSecs(-60);
    Tarefa migrada = comTag(QStringLiteral("tar-migrada"), 3);
    migrada.migradaEm = agora;
    Tarefa semTag = linha(QStringLiteral("tar-sem"), QStringLiteral("sem"));
    gravar({{QStringLiteral("Site"), {comTag(QStringLiteral("tar-site"), 5), semTag}},
            {QStringLiteral("Loja Velha"),
             {ontem, hoje, migrada, comTag(QStringLiteral("tar-aberta"), 4)}}});

    const auto m = criar();
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_EQ(ids(m->colunaDeTarefas().tarefasCarregadas()),
              (QStringList{QStringLiteral("tar-hoje"),
                           QStringLiteral("tar-aberta"),
                           QStringLiteral("tar-site")}));
    EXPECT_EQ(m->colunaDeTarefas().projetoDaTarefa().value(QStringLiteral("tar-hoje")),
              QStringLiteral("Loja"));
    EXPECT_EQ(m->colunaDeTarefas().projetoDaTarefa().value(QStringLiteral("tar-site")),
              QStringLiteral("Site"));
}

TEST_F(TasksColumnTest, TheFocusMovesToTheNearestSurvivor)
{
    Tarefa cabecalho = linha(QStringLiteral("cab"), QStringLiteral("Seção"), 1);
    cabecalho.tipo = Tarefa::Tipo::cabecalho;
    const Tarefa a = linha(QStringLiteral("a"), QStringLiteral("a"), 2);
    const Tarefa b = linha(QStringLiteral("b"), QStringLiteral("b"), 3);
    const Tarefa c = linha(QStringLiteral("c"), QStringLiteral("c"), 4);
    struct Caso
    {
        const char *nome;
        QList<Tarefa> antes;
        QString focada;
        QList<Tarefa> depois;
        QString esperada;
    };
    const QList<Caso> casos{
        {"a task above", {a, b, c}, QStringLiteral("b"), {a, c}, QStringLiteral("a")},
        {"a header above, a task below",
         {cabecalho, b, c},
         QStringLiteral("b"),
         {cabecalho, c},
         QStringLiteral("c")},
        {"only headers left",
         {cabecalho, b},
         QStringLiteral("b"),
         {cabecalho},
         QStringLiteral("cab")},
        {"headers first", {cabecalho, a}, QString(), {cabecalho, a}, QStringLiteral("a")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        gravar({{QStringLiteral("Site"), caso.antes}});
        const auto m = filtrado(QStringLiteral("Site"));
        if (!caso.focada.isEmpty())
            m->setTarefaEmFoco(caso.focada);
        gravar({{QStringLiteral("Site"), caso.depois}});
        m->cargaDasTarefas().carregarTarefas();
        EXPECT_EQ(m->tarefaEmFoco(), caso.esperada);
    }
}

TEST_F(TasksColumnTest, WhenTheColumnShows)
{
    historia = {thread(QStringLiteral("a-0001"), QStringLiteral("Vazio"))};
    const auto m = criar();
    m->leitura().recarregar();
    EXPECT_FALSE(m->mostrarTarefas());

    ProjetosNovos::marcar(QStringLiteral("Vazio"));
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_TRUE(m->mostrarTarefas());

    // A list with rows is no longer new.
    gravar({{QStringLiteral("Vazio"), {linha(QStringLiteral("tar-1"), QStringLiteral("x"))}}});
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_TRUE(m->mostrarTarefas());
    EXPECT_FALSE(ProjetosNovos::contem(QStringLiteral("Vazio")));
    // Marked again in the preferences by another writer: seen, and forgotten by the next reload.
    ASSERT_TRUE(UserDefaults::setStringList(QStringLiteral("tarefas.projetosNovos"),
                                            {QStringLiteral("Vazio")}));
    EXPECT_TRUE(ProjetosNovos::contem(QStringLiteral("Vazio")));
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_FALSE(ProjetosNovos::contem(QStringLiteral("Vazio")));

    // Nothing in view empties the column.
    historia.clear();
    m->leitura().recarregar();
    EXPECT_FALSE(m->mostrarTarefas());
    EXPECT_TRUE(m->colunaDeTarefas().tarefasCarregadas().isEmpty());
    EXPECT_EQ(m->tarefaEmFoco(), std::nullopt);
}

TEST_F(TasksColumnTest, ADiaryDayListsTheTasksOfThatDay)
{
    Tarefa doDia = linha(QStringLiteral("tar-1"), QStringLiteral("hoje"));
    doDia.vence = QDateTime(agora.date(), QTime(9, 0));
    gravar({{QStringLiteral("Site"),
             {doDia, linha(QStringLiteral("tar-2"), QStringLiteral("sem data"))}}});
    historia = {thread(Diario::chaveDaThread(agora), QStringLiteral("Diário"))};
    const auto m = criar();
    m->leitura().recarregar();
    EXPECT_EQ(ids(m->colunaDeTarefas().tarefasCarregadas()), QStringList{QStringLiteral("tar-1")});
    EXPECT_EQ(m->colunaDeTarefas().projetoDaTarefa().value(QStringLiteral("tar-1")),
              QStringLiteral("Site"));
    EXPECT_TRUE(m->mostrarConcluidasNoDia(agora.date().addDays(1)));
    EXPECT_FALSE(m->mostrarConcluidasNoDia(agora.date().addDays(2)));
}

namespace {

// The first background read of a window with the task lists and contacts read off the main
// thread beside it: each step is run by the test, in the order it picks.
class FirstReadTasksTest : public TasksColumnTest
{
protected:
    void SetUp() override
    {
        TasksColumnTest::SetUp();
        historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"))};
        segurarSegundoPlano = true;
    }

    // The files as another process left them: nothing of them is in memory yet.
    void semear(const QByteArray &tarefas)
    {
        home.write(QStringLiteral(".quenvar/tarefas.json"), tarefas);
        home.write(QStringLiteral(".quenvar/contatos.json"),
                   R"({"versao":1,"contatos":[{"id":"ctt-1","nome":"Ana","canal":"whatsapp",)"
                   R"("projetos":["Site"],"notas":"","origem":["quenvar"],)"
                   R"("criadoEm":"2025-01-01T00:00:00Z"}]})");
        CaixaDeTarefas::redefinirParaTeste();
    }
    QByteArray listas()
    {
        return CaixaDeTarefas::codificado(
            {{QStringLiteral("Site"),
              {linha(QStringLiteral("tar-1"), QStringLiteral("um"), 10),
               linha(QStringLiteral("tar-2"), QStringLiteral("dois"), 20)}},
             {QStringLiteral("Outro"), {linha(QStringLiteral("tar-3"), QStringLiteral("três"))}}});
    }

    std::unique_ptr<DemandsModel> comecar()
    {
        auto m = criar();
        m->leitura().recarregarAoFundo();
        EXPECT_EQ(segundoPlano.size(), 1);
        EXPECT_TRUE(m->leitura().listasAoFundoEmCurso());
        return m;
    }
    void lerListas() { segundoPlano.first().first(); }
    void voltarListas() { segundoPlano.takeFirst().second(); }
};

} // namespace

TEST_F(FirstReadTasksTest, TheColumnFillsWhenTheListsReadInTheBackgroundLand)
{
    semear(listas());
    const auto m = comecar();
    concluirFundo();
    // The read is applied without the lists: nothing of them was read on this thread.
    EXPECT_EQ(m->selecionada(), QStringLiteral("site-0001"));
    EXPECT_TRUE(m->colunaDeTarefas().tarefasCarregadas().isEmpty());
    EXPECT_TRUE(m->contatosDoProjeto().isEmpty());
    EXPECT_FALSE(CaixaDeTarefas::emMemoria());
    EXPECT_FALSE(CaixaDeContatos::emMemoria());

    lerListas();
    voltarListas();
    EXPECT_FALSE(m->leitura().listasAoFundoEmCurso());
    EXPECT_EQ(ids(m->tarefas()), (QStringList{QStringLiteral("tar-1"), QStringLiteral("tar-2")}));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("tar-1"));
    EXPECT_TRUE(m->mostrarTarefas());
    ASSERT_EQ(m->contatosDoProjeto().size(), 1);
    EXPECT_EQ(m->contatosDoProjeto().first().nome, QStringLiteral("Ana"));

    // Lists that landed before the read are used by it at once.
    semear(listas());
    const auto outro = comecar();
    lerListas();
    voltarListas();
    concluirFundo();
    EXPECT_EQ(ids(outro->tarefas()),
              (QStringList{QStringLiteral("tar-1"), QStringLiteral("tar-2")}));
}

TEST_F(FirstReadTasksTest, AWriteRacingTheFirstReadIsWhatTheColumnShows)
{
    // A writer elsewhere (the agents' API) adds a row and posts its notice, at every point of
    // the start: before, between or after the background read of the lists and the history.
    enum Passo { ler, gravar, aplicar, voltar };
    const QList<QList<Passo>> ordens = {
        {ler, gravar, aplicar, voltar},
        {ler, aplicar, gravar, voltar},
        {aplicar, ler, gravar, voltar},
        {aplicar, gravar, ler, voltar},
        {gravar, aplicar, ler, voltar},
        {ler, aplicar, voltar, gravar},
    };
    for (qsizetype i = 0; i < ordens.size(); ++i) {
        SCOPED_TRACE(i);
        semear(listas());
        segundoPlano.clear();
        fundos.clear();
        const auto m = comecar();
        std::optional<Tarefa> nova;
        for (const Passo passo : ordens[i]) {
            switch (passo) {
            case ler:
                lerListas();
                break;
            case gravar:
                nova = CaixaDeTarefas::acrescentar(
                    QStringLiteral("nova"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
                CaixaDeTarefas::avisarMudaramDeFora();
                QCoreApplication::processEvents();
                break;
            case aplicar:
                concluirFundo();
                break;
            case voltar:
                voltarListas();
                break;
            }
        }
        ASSERT_TRUE(nova);
        EXPECT_EQ(ids(m->tarefas()),
                  (QStringList{QStringLiteral("tar-1"), QStringLiteral("tar-2"), nova->id}));
        const auto noArquivo
            = CaixaDeTarefas::decodificar(home.read(QStringLiteral(".quenvar/tarefas.json")));
        ASSERT_TRUE(noArquivo);
        EXPECT_EQ(noArquivo->value(QStringLiteral("Site")).size(), 3);
        EXPECT_EQ(noArquivo->value(QStringLiteral("Outro")).size(), 1);
    }
}

TEST_F(FirstReadTasksTest, AnUnreadableTaskFileKeepsItsNoticeAndIsLeftAlone)
{
    const QByteArray quebrado("{\"Site\": [ ,");
    semear(quebrado);
    const auto m = comecar();
    concluirFundo();
    EXPECT_FALSE(m->colunaDeTarefas().avisoDasTarefas());
    lerListas();
    voltarListas();
    ASSERT_TRUE(m->colunaDeTarefas().avisoDasTarefas());
    EXPECT_TRUE(m->colunaDeTarefas().avisoDasTarefas()->contains(CaixaDeTarefas::url()));
    EXPECT_TRUE(m->tarefas().isEmpty());
    // A row added meanwhile is refused, and the file stays as it was.
    EXPECT_FALSE(CaixaDeTarefas::acrescentar(
        QStringLiteral("nova"), QStringLiteral("Site"), Tarefa::Tipo::tarefa));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), quebrado);
}
