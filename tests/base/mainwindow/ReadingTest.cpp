#include <string_view>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/history/HistoryLines.h"
#include "base/history/RetratoDasThreads.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

using Threads::demanda;
using Threads::thread;

namespace {

class ReadingTest : public ModelTest
{
protected:
    DemandsModel::Provisorio provisorio(const QString &naThread,
                                        const QString &texto,
                                        const std::optional<QString> &pai = std::nullopt,
                                        int antes = 0)
    {
        DemandsModel::Provisorio p;
        p.thread = naThread;
        p.texto = texto;
        p.demanda = demanda(QStringLiteral("provisorio-1"), texto, EstadoDemanda::aguardando);
        p.demanda.pai = pai;
        p.demanda.em = agora;
        p.criadoEm = agora;
        p.ocorrenciasAntes = antes;
        return p;
    }

    // What the window shows of a read: the threads, the selection, the tasks column and the
    // projects.
    static QStringList vistoDaLeitura(DemandsModel &m)
    {
        QStringList out;
        for (const ThreadDeDemandas &t : m.threads())
            out.append(t.chave + QLatin1Char('@') + t.projeto + QLatin1Char('#')
                       + QString::number(t.todas().size()));
        out.append(QStringLiteral("selecionada=") + m.selecionada().value_or(QString()));
        for (const Tarefa &t : m.tarefas())
            out.append(QStringLiteral("tarefa=") + t.id);
        out.append(QStringLiteral("projetos=") + m.projetos().join(QLatin1Char(',')));
        return out;
    }

    static QStringList chaves(const QList<Demanda> &demandas)
    {
        QStringList out;
        for (const Demanda &d : demandas)
            out.append(d.chave);
        return out;
    }
};

} // namespace

TEST_F(ReadingTest, RequestsDuringABackgroundReadCollapseIntoOneMore)
{
    const auto m = criar();
    m->leitura().recarregarAoFundo();
    m->leitura().recarregarAoFundo();
    m->leitura().recarregarAoFundo();
    m->leitura().recarregarAoFundo();
    ASSERT_EQ(fundos.size(), 1);
    EXPECT_TRUE(m->leitura().outraLeituraPedida());

    concluirFundo();
    ASSERT_EQ(fundos.size(), 1);
    concluirFundo();
    EXPECT_TRUE(fundos.isEmpty());
    EXPECT_EQ(leituras, 2);
    EXPECT_FALSE(m->leitura().leituraAoFundoEmCurso());
}

TEST_F(ReadingTest, ASynchronousReadMeanwhileDropsTheBackgroundResult)
{
    const auto m = criar();
    int primeiras = 0;
    m->leitura().aoPrimeiraLeitura = [&] { ++primeiras; };
    historia = {thread(QStringLiteral("velha-0001"))};
    m->leitura().recarregarAoFundo();
    m->leitura().recarregarAoFundo();
    // The background read took its snapshot of the old history; the synchronous one the new.
    Fundo lento = fundos.takeFirst();
    DemandsModel::Leitura velha = lento.trabalho();
    historia = {thread(QStringLiteral("nova-0001"))};
    m->leitura().recarregar();
    lento.volta(velha);

    ASSERT_EQ(m->threads().size(), 1);
    EXPECT_EQ(m->threads().first().chave, QStringLiteral("nova-0001"));
    EXPECT_EQ(primeiras, 0);
    // The extra read still starts, and it is applied.
    ASSERT_EQ(fundos.size(), 1);
    historia = {thread(QStringLiteral("mais-0001"))};
    concluirFundo();
    EXPECT_EQ(m->threads().first().chave, QStringLiteral("mais-0001"));
    EXPECT_EQ(primeiras, 1);
    m->leitura().recarregarAoFundo();
    concluirFundo();
    EXPECT_EQ(primeiras, 1);
}

TEST_F(ReadingTest, AClosedWindowReceivesNothing)
{
    auto m = criar();
    m->leitura().recarregarAoFundo();
    m.reset();
    concluirFundo();
    SUCCEED();
}

TEST_F(ReadingTest, TheFirstReadRestoresTheStoredSelection)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("b-0001"))};
    UserDefaults::setString(QStringLiteral("demandas.selecionada"), QStringLiteral("b-0001"));
    const auto m = criar();
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
    EXPECT_TRUE(log().contains(QStringLiteral("seleção: nil → b-0001 (retomada do último uso)")));
    EXPECT_FALSE(m->primeiraCarga());

    // Once only: later reads keep what is selected.
    UserDefaults::setString(QStringLiteral("demandas.selecionada"), QStringLiteral("a-0001"));
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), QStringLiteral("b-0001"));
}

TEST_F(ReadingTest, WithoutAVisibleStoredSelectionTheFirstThreadIsTaken)
{
    historia = {thread(QStringLiteral("a-0001")), thread(QStringLiteral("b-0001"))};
    UserDefaults::setString(QStringLiteral("demandas.selecionada"), QStringLiteral("sumida-0001"));
    const auto m = criar();
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), QStringLiteral("a-0001"));
    EXPECT_TRUE(log().contains(QStringLiteral("seleção: nil → a-0001 (nil saiu da lista de 2)")));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("demandas.selecionada")),
              QStringLiteral("a-0001"));
}

TEST_F(ReadingTest, AThreadLeavingTheListHandsTheSelectionToItsNeighbour)
{
    for (int i = 0; i < 7; ++i)
        historia.append(thread(QStringLiteral("t-000%1").arg(i)));
    const auto m = criar();
    m->leitura().recarregar();
    m->selecionar(QStringLiteral("t-0005"), QStringLiteral("teste"));

    historia.removeAt(5);
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), QStringLiteral("t-0004"));
    EXPECT_TRUE(log().contains(QStringLiteral("(t-0005 saiu da lista de 6)")));

    m->selecionar(QStringLiteral("t-0000"), QStringLiteral("teste"));
    historia.removeAt(0);
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), QStringLiteral("t-0001"));

    historia.clear();
    m->leitura().recarregar();
    EXPECT_EQ(m->selecionada(), std::nullopt);
    EXPECT_TRUE(
        log().contains(QStringLiteral("seleção: t-0001 → nil (t-0001 saiu da lista de 0)")));
}

TEST_F(ReadingTest, ProvisionalRecordsStayUntilTheirRequestArrives)
{
    historia = {thread(QStringLiteral("a-0001"),
                       QStringLiteral("Site"),
                       {demanda(QStringLiteral("r1"), QStringLiteral("ajuste o menu"))})};
    const auto m = criar();
    // Sent twice: the second one waits for a second matching record.
    m->setProvisorios(
        {provisorio(QStringLiteral("a-0001"), QStringLiteral("ajuste o menu"), {}, 1)});
    m->leitura().recarregar();
    EXPECT_EQ(chaves(m->threads().first().todas()),
              (QStringList{QStringLiteral("r1"), QStringLiteral("provisorio-1")}));

    historia[0].demandas.append(
        demanda(QStringLiteral("r2"), QStringLiteral("pedido: ajuste o menu, por favor")));
    m->leitura().recarregar();
    EXPECT_EQ(chaves(m->threads().first().todas()),
              (QStringList{QStringLiteral("r1"), QStringLiteral("r2")}));
    EXPECT_TRUE(m->provisorios().isEmpty());
}

TEST_F(ReadingTest, ProvisionalRecordsHangUnderTheirParentOrAtTheTop)
{
    historia = {
        thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {demanda(QStringLiteral("r1"))})};
    const auto m = criar();
    m->setProvisorios(
        {provisorio(QStringLiteral("a-0001"), QStringLiteral("x"), QStringLiteral("r1")),
         provisorio(QStringLiteral("a-0001"), QStringLiteral("y"), QStringLiteral("sumida")),
         provisorio(QStringLiteral("sumida-0001"), QStringLiteral("z"))});
    m->leitura().recarregar();
    const ThreadDeDemandas t = m->threads().first();
    ASSERT_EQ(t.demandas.size(), 2);
    EXPECT_EQ(t.demandas.at(0).filhos.size(), 1);
    EXPECT_EQ(t.demandas.at(1).texto, QStringLiteral("y"));
    EXPECT_EQ(t.ultimaEm, agora);
    // The one whose thread is not in the read waits out its time.
    EXPECT_EQ(m->provisorios().size(), 3);

    agora = agora.addSecs(301);
    m->leitura().recarregar();
    EXPECT_TRUE(m->provisorios().isEmpty());
    EXPECT_EQ(m->threads().first().todas().size(), 1);
}

TEST_F(ReadingTest, ThreadsSortByMomentAfterProvisionalRecords)
{
    const QDateTime ontem = agora.addDays(-1);
    ThreadDeDemandas dia = thread(Diario::chaveDaThread(ontem), QStringLiteral("Diário"));
    dia.ultimaEm = ontem.toLocalTime().date().startOfDay().addSecs(-3600);
    ThreadDeDemandas antiga = thread(QStringLiteral("antiga-0001"));
    antiga.ultimaEm = ontem.toLocalTime().date().startOfDay().addSecs(-60);
    ThreadDeDemandas nova = thread(QStringLiteral("nova-0001"));
    nova.ultimaEm = agora.addSecs(-7200);
    historia = {nova, antiga, dia};
    const auto m = criar();
    m->setProvisorios({provisorio(QStringLiteral("antiga-0001"), QStringLiteral("oi"))});
    m->leitura().recarregar();
    QStringList ordem;
    for (const ThreadDeDemandas &t : m->threads())
        ordem.append(t.chave);
    // The past day sorts at its own start, after a thread of the evening before it.
    EXPECT_EQ(ordem,
              (QStringList{QStringLiteral("antiga-0001"),
                           QStringLiteral("nova-0001"),
                           Diario::chaveDaThread(ontem)}));
}

TEST_F(ReadingTest, EveryReadCountsTheRequestsInProgress)
{
    std::optional<int> pedidos;
    std::optional<QSet<QString>> projetos;
    portas.agentes.ganchos.aoContarPedidosEmCurso = [&](int n) { pedidos = n; };
    portas.agentes.ganchos.aoMudarProjetosEmExecucao
        = [&](const QSet<QString> &p) { projetos = p; };
    Demanda recente = demanda(QStringLiteral("r1"), QStringLiteral("a"), EstadoDemanda::aguardando);
    recente.em = agora.addSecs(-600);
    Demanda deOntem = recente;
    deOntem.chave = QStringLiteral("r2");
    deOntem.em = agora.addSecs(-5 * 3600);
    Demanda arquivada = recente;
    arquivada.chave = QStringLiteral("r3");
    arquivada.arquivada = true;
    historia = {thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {recente}),
                thread(QStringLiteral("b-0001"), QStringLiteral("Loja"), {deOntem, arquivada})};
    // The same count from a read in the background, which picks the waiting requests there.
    for (const bool aoFundo : {false, true}) {
        SCOPED_TRACE(aoFundo);
        pedidos.reset();
        projetos.reset();
        const auto m = criar();
        m->setProvisorios({provisorio(QStringLiteral("b-0001"), QStringLiteral("novo"))});
        if (aoFundo) {
            m->leitura().recarregarAoFundo();
            concluirFundo();
        } else {
            m->leitura().recarregar();
        }
        EXPECT_EQ(pedidos, 2);
        EXPECT_EQ(projetos, (QSet<QString>{QStringLiteral("Site"), QStringLiteral("Loja")}));
    }

    projetos.reset();
    const auto daThread = criar();
    daThread->setThreadFixa(QStringLiteral("a-0001"));
    daThread->leitura().recarregar();
    EXPECT_FALSE(projetos.has_value());

    // A window of one thread opens on what it shows and leaves the count to the read in the
    // background that its showing starts.
    pedidos.reset();
    const auto abrindo = criar();
    abrindo->setThreadFixa(QStringLiteral("b-0001"));
    abrindo->leitura().lerParaAbrir();
    EXPECT_FALSE(pedidos.has_value());
    EXPECT_EQ(abrindo->atual()->chave, QStringLiteral("b-0001"));
    abrindo->leitura().recarregarAoFundo();
    concluirFundo();
    EXPECT_EQ(pedidos, 1);
    EXPECT_FALSE(projetos.has_value());
}

TEST_F(ReadingTest, OnlySlowReadsAreLogged)
{
    historia = {thread(QStringLiteral("a-0001"))};
    const auto m = criar();
    for (const int custo : {150, 151}) {
        aoLer = [this, custo] { ms += custo; };
        m->leitura().recarregar();
    }
    const QString texto = log();
    EXPECT_FALSE(texto.contains(QStringLiteral("recarregar: 0 ms na tela + 150 ms")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("recarregar: 0 ms na tela + 151 ms de leitura (1 threads)")));
}

TEST_F(ReadingTest, ATaskOnlyWindowReloadsOnlyItsTasks)
{
    historia = {thread(QStringLiteral("a-0001"))};
    const auto m = criar();
    m->setSomenteTarefas(true);
    m->leitura().recarregarAoFundo();
    EXPECT_TRUE(fundos.isEmpty());
    EXPECT_EQ(leituras, 0);
    EXPECT_TRUE(m->threads().isEmpty());
    EXPECT_FALSE(m->assinaturaLida().isEmpty());
}

TEST_F(ReadingTest, ReadsNameProjectsAsTheRegistryDoes)
{
    QDir().mkpath(home.file(QStringLiteral("p/site")));
    home.write(
        QStringLiteral(".config/quenvar/projects.json"),
        QJsonDocument(QJsonArray{QJsonObject{
                          {QStringLiteral("name"), QStringLiteral("Site Novo")},
                          {QStringLiteral("directory"), home.file(QStringLiteral("p/site"))}}})
            .toJson());
    HistoryLines::Pedido pedido(HistoryLines::at(1));
    pedido.projeto = QStringLiteral("site novo");
    HistoryLines::Pedido dia(HistoryLines::at(2));
    dia.projeto = QStringLiteral("Diário");
    dia.thread = QStringLiteral("dia-2025-03-01");
    HistoryLines::escrever({pedido.json(), dia.json()});

    QStringList projetos;
    for (const ThreadDeDemandas &t : LeituraDaJanela::lerThreads())
        projetos.append(t.projeto);
    projetos.sort();
    EXPECT_EQ(projetos, (QStringList{QStringLiteral("Diário"), QStringLiteral("Site Novo")}));
}

TEST_F(ReadingTest, NewProjectsAreRememberedOnce)
{
    ProjetosNovos::marcar(QStringLiteral("Loja"));
    ProjetosNovos::marcar(QStringLiteral("Loja"));
    EXPECT_EQ(UserDefaults::stringList(QStringLiteral("tarefas.projetosNovos")),
              QStringList{QStringLiteral("Loja")});
    EXPECT_TRUE(ProjetosNovos::contem(QStringLiteral("Loja")));
    EXPECT_FALSE(ProjetosNovos::contem(std::nullopt));
    ProjetosNovos::esquecer(QStringLiteral("Loja"));
    EXPECT_FALSE(ProjetosNovos::contem(QStringLiteral("Loja")));
}

namespace {

HistoryLines::Pedido
pedidoNa(const QString &quando, const char *naThread, const char *projeto = "Site")
{
    HistoryLines::Pedido p{quando, QStringLiteral("pedido do menu ") + quando};
    p.thread = QString::fromLatin1(naThread);
    p.demandaId = p.thread.value() + QLatin1Char('.') + quando;
    p.projeto = QString::fromLatin1(projeto);
    return p;
}

void marcar(const QString &chave, const char *estado)
{
    ASSERT_TRUE(DemandsStore::alterarReviews([&](DemandsStore::Reviews &r) {
                    r[chave].revisadoEm = QStringLiteral("2025-03-01T10:00:00Z");
                    r[chave].estado = QString::fromLatin1(estado);
                    return true;
                }).ok());
}

} // namespace

// After every kind of change, a model that has read all along shows what a model reading the
// same files for the first time shows: the threads, the list, the projects, the selection and
// the requests in progress.
TEST_F(ReadingTest, ASequenceOfReloadsEndsAsAFirstReadOfTheSameFiles)
{
    int pedidos = -1;
    QSet<QString> emExecucao;
    portas.agentes.ganchos.aoContarPedidosEmCurso = [&](int n) { pedidos = n; };
    portas.agentes.ganchos.aoMudarProjetosEmExecucao
        = [&](const QSet<QString> &p) { emExecucao = p; };
    agora = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    DemandsModel::Ambiente real = ambiente();
    real.lerThreads = &LeituraDaJanela::lerThreads;

    auto retratoDo = [&](DemandsModel &m) {
        QString out = retrato(m.threads());
        const DemandsModel::ListaMontada lista = m.daLista().listaMontada();
        for (const DemandsModel::GrupoDeProjeto &g : lista.grupos) {
            out += QStringLiteral("grupo %1 %2:").arg(g.projeto).arg(g.fixado);
            for (const ThreadDeDemandas &t : g.threads)
                out += QLatin1Char(' ') + t.chave;
            out += QLatin1Char('\n');
        }
        for (const ThreadDeDemandas &t : lista.visiveis)
            out += QStringLiteral("visível %1 em %2\n")
                       .arg(t.chave)
                       .arg(lista.posicoes.value(t.chave));
        out += QStringLiteral("projetos: ") + m.projetos().join(u',') + QLatin1Char('\n');
        out += QStringLiteral("selecionada: ") + m.selecionada().value_or(QStringLiteral("-"))
               + QLatin1Char('\n');
        out += QStringLiteral("atual: ") + (m.atual() ? m.atual()->chave : QStringLiteral("-"))
               + QLatin1Char('\n');
        QStringList projetos(emExecucao.cbegin(), emExecucao.cend());
        projetos.sort();
        out += QStringLiteral("em curso: %1 em %2\n").arg(pedidos).arg(projetos.join(u','));
        return out;
    };
    // A first read of the files, in another scratch home, by a model in the same view state
    // that remembers the same selection; in the background and on the main thread.
    auto primeiraLeitura = [&](const DemandsModel &viva, bool aoFundo) {
        const ArquivosDoHistorico arquivos;
        const std::optional<QString> selecionada = viva.selecionada();
        const TestHome outra;
        arquivos.escreverEm(outra);
        if (selecionada)
            UserDefaults::setString(QStringLiteral("demandas.selecionada"), *selecionada);
        DemandsModel nova(false, portas, real);
        nova.setFiltro(viva.filtro());
        nova.setMostrarEncerradas(viva.mostrarEncerradas());
        if (aoFundo) {
            nova.leitura().recarregarAoFundo();
            concluirFundo();
        } else {
            nova.leitura().recarregar();
        }
        return retratoDo(nova);
    };

    struct Passo
    {
        const char *nome;
        std::function<void(DemandsModel &)> mudar;
        // Changes the view state while the read runs.
        std::function<void(DemandsModel &)> durante = nullptr;
    };
    const QList<Passo> passos{
        {"a request appended to an old thread",
         [](DemandsModel &) {
             HistoryLines::escrever({pedidoNa(HistoryLines::at(10), "site-0001").json()});
         }},
        {"a new thread of a new project",
         [](DemandsModel &) {
             HistoryLines::escrever({pedidoNa(HistoryLines::at(11), "casa-0001", "Casa").json()});
         }},
        {"a report appended",
         [](DemandsModel &) {
             HistoryLines::escrever(
                 {HistoryLines::Relato{HistoryLines::at(12),
                                       QStringLiteral("pronto"),
                                       QStringLiteral("site-0002.") + HistoryLines::at(3)}
                      .json()});
         }},
        {"a request approved", [](DemandsModel &) { marcar(HistoryLines::at(1), "aprovado"); }},
        {"the selected thread deleted",
         [](DemandsModel &m) {
             m.selecionar(QStringLiteral("site-0003"), QStringLiteral("teste"));
             marcar(QStringLiteral("site-0003"), "apagado");
         }},
        {"the filter changed during the read",
         [](DemandsModel &) {
             HistoryLines::escrever({pedidoNa(HistoryLines::at(13), "loja-0001", "Loja").json()});
         },
         [](DemandsModel &m) {
             m.setFiltro(m.filtro().isEmpty() ? QStringLiteral("menu") : QString());
         }},
        {"closed threads shown during the read",
         [](DemandsModel &) {
             HistoryLines::escrever({pedidoNa(HistoryLines::at(14), "site-0002").json()});
         },
         [](DemandsModel &m) { m.setMostrarEncerradas(!m.mostrarEncerradas()); }},
        {"a shrunk file",
         [](DemandsModel &) {
             QFile(History::caminho()).resize(0);
             HistoryLines::escrever({pedidoNa(HistoryLines::at(20), "loja-0001", "Loja").json(),
                                     pedidoNa(HistoryLines::at(21), "site-0002").json()});
         }},
        {"nothing changed", [](DemandsModel &) {}},
    };
    for (const QString &filtro : {QString(), QStringLiteral("menu")}) {
        SCOPED_TRACE(filtro.toStdString());
        const TestHome casa;
        Config::ensureDirectory();
        HistoryLines::escrever(
            {pedidoNa(HistoryLines::at(1), "site-0001").json(),
             HistoryLines::Relato{HistoryLines::at(2),
                                  QStringLiteral("feito"),
                                  QStringLiteral("site-0001.") + HistoryLines::at(1)}
                 .json(),
             pedidoNa(HistoryLines::at(3), "site-0002").json(),
             pedidoNa(HistoryLines::at(4), "loja-0001", "Loja").json(),
             pedidoNa(HistoryLines::at(5), "site-0003").json(),
             [] {
                 HistoryLines::Pedido outro{HistoryLines::at(6), QStringLiteral("sem o termo")};
                 outro.thread = QStringLiteral("site-0004");
                 return outro.json();
             }()});
        DemandsModel viva(false, portas, real);
        viva.setFiltro(filtro);
        viva.leitura().recarregarAoFundo();
        concluirFundo();
        for (const Passo &passo : passos) {
            SCOPED_TRACE(passo.nome);
            const QString antes = retratoDo(viva);
            passo.mudar(viva);
            viva.leitura().recarregarAoFundo();
            if (passo.durante)
                passo.durante(viva);
            concluirFundo();
            const QString depois = retratoDo(viva);
            if (std::string_view(passo.nome) != "nothing changed") {
                EXPECT_NE(depois, antes);
            }
            EXPECT_EQ(depois.toStdString(), primeiraLeitura(viva, true).toStdString());
            EXPECT_EQ(depois.toStdString(), primeiraLeitura(viva, false).toStdString());
        }
    }
}

TEST_F(ReadingTest, AHistoryLineShowsWhatAFullReadShows)
{
    auto tarefa = [this](const QString &id) {
        Tarefa t;
        t.id = id;
        t.titulo = id;
        t.criadaEm = agora.addDays(-1);
        return t;
    };
    const auto pedido = [](const QString &chave) {
        return demanda(chave, QStringLiteral("texto"), EstadoDemanda::aguardando);
    };
    const QList<ThreadDeDemandas> inicio
        = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {pedido("s1")}, 2),
           thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"), {pedido("l1")}, 1)};
    struct Caso
    {
        const char *nome;
        QList<ThreadDeDemandas> depois;
    };
    const Caso casos[] = {
        // A line in the thread in view: the column keeps its list.
        {"linha na thread em vista",
         {thread(
              QStringLiteral("site-0001"), QStringLiteral("Site"), {pedido("s1"), pedido("s2")}, 2),
          inicio.at(1)}},
        // The thread in view now belongs to another project: the column follows it.
        {"thread levada a outro projeto",
         {thread(QStringLiteral("site-0001"), QStringLiteral("Loja"), {pedido("s1")}, 2),
          inicio.at(1)}},
        // The thread in view is gone: the selection moves to its neighbour, and the column too.
        {"thread sumida", {inicio.at(1)}},
        // A project only the history knows joins the projects.
        {"projeto novo",
         {inicio.at(0), inicio.at(1), thread(QStringLiteral("novo-0001"), QStringLiteral("Novo"))}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), {tarefa("tar-site")}},
                                            {QStringLiteral("Loja"), {tarefa("tar-loja")}}}));
        historia = inicio;
        const auto m = criar();
        m->leitura().recarregar();
        m->selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
        ASSERT_EQ(m->tarefas().size(), 1);
        ASSERT_EQ(m->tarefas().first().id, QStringLiteral("tar-site"));
        // A background read first, as the window has had: it leaves the projects of its threads.
        m->leitura().recarregarAoFundo();
        concluirFundo();

        historia = c.depois;
        m->leitura().recarregarHistoricoAoFundo();
        concluirFundo();
        const QStringList visto = vistoDaLeitura(*m);
        m->leitura().recarregar();
        EXPECT_EQ(visto, vistoDaLeitura(*m));
    }
}

// A history line changes no project's settings: after any read, the main thread's too, one
// that brings no new project leaves the projects as they were built, and only a full read
// takes a settings file's change. The favourite below is how the test sees which one ran.
TEST_F(ReadingTest, AHistoryLineAfterAnyReadLeavesTheProjectsAsBuilt)
{
    QJsonArray registro;
    for (const QString &nome : {QStringLiteral("Alfa"), QStringLiteral("Beta")}) {
        QDir().mkpath(home.file(QStringLiteral("p/") + nome));
        registro.append(
            QJsonObject{{QStringLiteral("name"), nome},
                        {QStringLiteral("directory"), home.file(QStringLiteral("p/") + nome)}});
    }
    home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(registro).toJson());
    const auto pedido = [](const QString &chave) {
        return demanda(chave, QStringLiteral("texto"), EstadoDemanda::aguardando);
    };
    historia = {thread(QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), {pedido("a1")})};
    const QStringList antes{QStringLiteral("Varnel"),
                            QStringLiteral("Sem projeto"),
                            QStringLiteral("Alfa"),
                            QStringLiteral("Beta")};
    const QStringList comFavorito{QStringLiteral("Varnel"),
                                  QStringLiteral("Sem projeto"),
                                  QStringLiteral("Beta"),
                                  QStringLiteral("Alfa")};
    for (const bool aoFundo : {false, true}) {
        SCOPED_TRACE(aoFundo ? "leitura ao fundo" : "leitura na thread principal");
        home.write(QStringLiteral("p/Beta/.quenvar.json"), QByteArrayLiteral("{}"));
        const auto m = criar();
        m->leitura().recarregar();
        if (aoFundo) {
            m->leitura().recarregarAoFundo();
            concluirFundo();
        }
        ASSERT_EQ(m->projetos(), antes);

        home.write(QStringLiteral("p/Beta/.quenvar.json"),
                   QByteArrayLiteral(R"({"favorito":true})"));
        historia = {thread(
            QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), {pedido("a1"), pedido("a2")})};
        m->leitura().recarregarHistoricoAoFundo();
        concluirFundo();
        EXPECT_EQ(m->threads().first().todas().size(), 2);
        EXPECT_EQ(m->projetos(), antes);

        m->leitura().recarregarAoFundo();
        concluirFundo();
        EXPECT_EQ(m->projetos(), comFavorito);
        historia = {thread(QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), {pedido("a1")})};
    }
}

// A background read hands the window the very list of each group whose threads read as
// before, so applying it looks again only at the groups that changed.
TEST_F(ReadingTest, ABackgroundReadKeepsTheListOfEachGroupThatDidNotChange)
{
    const auto pedido = [](const QString &chave, int minuto) {
        return demanda(chave, QStringLiteral("texto"), EstadoDemanda::aguardando, minuto);
    };
    historia = {thread(QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), {pedido("a1", 3)}, 3),
                thread(QStringLiteral("beta-0001"), QStringLiteral("Beta"), {pedido("b1", 2)}, 2),
                thread(QStringLiteral("beta-0002"), QStringLiteral("Beta"), {pedido("b2", 1)}, 1)};
    const auto m = criar();
    m->leitura().recarregar();
    m->leitura().recarregarAoFundo();
    concluirFundo();
    const DemandsModel::ListaMontada antes = m->daLista().listaMontada();
    ASSERT_EQ(antes.grupos.size(), 2);

    struct Caso
    {
        const char *nome;
        std::function<void()> mudar;
        bool alfaFica;
        bool betaFica;
    };
    const QList<Caso> casos{
        {"nothing", [] {}, true, true},
        {"a request in alfa", [&] { historia[0].demandas.append(pedido("a2", 4)); }, false, true},
        {"a title in beta", [&] { historia[2].titulo = QStringLiteral("outro"); }, true, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const DemandsModel::ListaMontada velha = m->daLista().listaMontada();
        caso.mudar();
        m->leitura().recarregarAoFundo();
        concluirFundo();
        const DemandsModel::ListaMontada nova = m->daLista().listaMontada();
        ASSERT_EQ(nova.grupos.size(), 2);
        EXPECT_EQ(nova.grupos.at(0).threads.isSharedWith(velha.grupos.at(0).threads),
                  caso.alfaFica);
        EXPECT_EQ(nova.grupos.at(1).threads.isSharedWith(velha.grupos.at(1).threads),
                  caso.betaFica);
        EXPECT_EQ(nova.grupos.at(0).threads.first().demandas.size(),
                  historia.at(0).demandas.size());
        EXPECT_EQ(nova.grupos.at(1).threads.last().titulo, historia.at(2).titulo);
    }
}

TEST_F(ReadingTest, AFullReloadAskedDuringAHistoryReadIsNotLost)
{
    Tarefa t;
    t.id = QStringLiteral("tar-1");
    t.titulo = QStringLiteral("um");
    t.criadaEm = agora.addDays(-1);
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), {t}}}));
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = criar();
    m->leitura().recarregar();
    m->selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
    ASSERT_EQ(m->tarefas().size(), 1);

    m->leitura().recarregarHistoricoAoFundo();
    // The task list changed meanwhile, and someone asked for everything to be read again.
    Tarefa outra = t;
    outra.id = QStringLiteral("tar-2");
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), {t, outra}}}));
    m->leitura().recarregarAoFundo();
    concluirFundo();
    concluirFundo();
    EXPECT_TRUE(fundos.isEmpty());
    EXPECT_EQ(m->tarefas().size(), 2);
}
