#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "AbridorDeTeste.h"
#include "ModelFixture.h"
#include "base/config/Config.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"
#include "support/AteQue.h"

namespace {

const QString kRegistroDoProjeto = QStringLiteral(".config/quenvar/projects.json");

class ProjetoTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        pasta = home.file(QStringLiteral("p/site"));
        QDir().mkpath(pasta);
        registrar({{QStringLiteral("Site"), pasta}});
    }

    void registrar(const QList<std::pair<QString, QString>> &projetos)
    {
        QJsonArray lista;
        for (const auto &[nome, dir] : projetos)
            lista.append(
                QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("directory"), dir}});
        home.write(kRegistroDoProjeto, QJsonDocument(lista).toJson());
    }
    void tarefas(const QHash<QString, int> &porLista)
    {
        CaixaDeTarefas::Mapa mapa;
        for (auto it = porLista.begin(); it != porLista.end(); ++it) {
            for (int i = 0; i < it.value(); ++i)
                mapa[it.key()].append(
                    Tarefa::nova(QStringLiteral("t%1").arg(i), i, Tarefa::Tipo::tarefa));
        }
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }
    QJsonObject marca() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral("p/site/.quenvar.json"))).object();
    }
    QJsonObject reviews() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/reviews.json"))).object();
    }
    std::unique_ptr<DemandsModel> comThreads(QList<ThreadDeDemandas> threads)
    {
        historia = std::move(threads);
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    QString pasta;
};

// ---------------------------------------------------------------- deletion

TEST_F(ProjetoTest, DeletingTakesTheThreadsUnderFormerNamesAndEveryTaskListAlong)
{
    home.write(QStringLiteral("p/site/.quenvar.json"), R"({"nomesAnteriores":["Velho"]})");
    tarefas(
        {{QStringLiteral("Site"), 2}, {QStringLiteral("Velho"), 1}, {QStringLiteral("Outro"), 1}});
    auto m = comThreads({Threads::thread(QStringLiteral("t-velho"), QStringLiteral("Velho")),
                         Threads::thread(QStringLiteral("t-outro"), QStringLiteral("Outro"))});
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->doProjeto().pedirExclusaoDoProjeto(std::nullopt);
    ASSERT_TRUE(m->doProjeto().confirmandoExclusaoDoProjeto());
    EXPECT_EQ(
        m->doProjeto().threadsDoProjeto(*m->doProjeto().confirmandoExclusaoDoProjeto()).size(), 1);
    EXPECT_EQ(m->doProjeto().tarefasDoProjeto(*m->doProjeto().confirmandoExclusaoDoProjeto()), 3);

    m->doProjeto().excluirProjetoConfirmado();
    EXPECT_EQ(
        m->aviso(),
        QStringLiteral("Site saiu da lista, com 1 thread e 3 tarefas — a pasta e o histórico em "
                       "disco ficaram."));
    EXPECT_TRUE(
        log().contains(QStringLiteral("projeto Site: saíram junto threads: 1, tarefas: 3")));
    EXPECT_FALSE(m->doProjeto().confirmandoExclusaoDoProjeto());
    EXPECT_EQ(m->filtroProjeto(), std::nullopt);
    EXPECT_EQ(reviews().value(QStringLiteral("t-velho")).toObject().value(QStringLiteral("estado")),
              QStringLiteral("apagado"));
    EXPECT_FALSE(reviews().contains(QStringLiteral("t-outro")));
    EXPECT_EQ(CaixaDeTarefas::lido()->keys(), QStringList{QStringLiteral("Outro")});
    EXPECT_TRUE(QJsonDocument::fromJson(home.read(kRegistroDoProjeto)).array().isEmpty());
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/.quenvar.json")));
}

TEST_F(ProjetoTest, ThreadsAloneGiveTheirPartOfTheNotice)
{
    auto m = comThreads({Threads::thread(QStringLiteral("a"), QStringLiteral("Site")),
                         Threads::thread(QStringLiteral("b"), QStringLiteral("Site"))});
    m->doProjeto().pedirExclusaoDoProjeto(QStringLiteral("Site"));
    m->doProjeto().excluirProjetoConfirmado();
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Site saiu da lista, com 2 threads — a pasta e o histórico em disco "
                             "ficaram."));
}

TEST_F(ProjetoTest, AProjectKnownOnlyFromItsTasksLeavesTheRegistryByteForByte)
{
    tarefas({{QStringLiteral("Solto"), 1}});
    const QByteArray antes = home.read(kRegistroDoProjeto);
    auto m = comThreads({});
    m->doProjeto().pedirExclusaoDoProjeto(QStringLiteral("Solto"));
    ASSERT_EQ(m->doProjeto().confirmandoExclusaoDoProjeto(),
              (ListaDeProjetos::Resumo{QStringLiteral("Solto"), QString(), QString()}));
    m->doProjeto().excluirProjetoConfirmado();
    EXPECT_EQ(home.read(kRegistroDoProjeto), antes);
    EXPECT_TRUE(CaixaDeTarefas::lido()->isEmpty());
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Solto saiu da lista, com 1 tarefa — a pasta e o histórico em disco "
                             "ficaram."));

    m->doProjeto().pedirExclusaoDoProjeto(QStringLiteral("Nada"));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Não achei Nada na lista de projetos do Relvo."));
    EXPECT_FALSE(m->doProjeto().confirmandoExclusaoDoProjeto());
}

TEST_F(ProjetoTest, AFailedRegistryRemovalChangesNothingElse)
{
    tarefas({{QStringLiteral("Site"), 2}});
    auto m = comThreads({Threads::thread(QStringLiteral("a"), QStringLiteral("Site"))});
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->doProjeto().abrirEdicaoDoProjeto();
    m->doProjeto().pedirExclusaoDoProjeto(std::nullopt);
    // The entry went away meanwhile, so the removal finds nothing to take out.
    registrar({{QStringLiteral("Loja"), QStringLiteral("/p/loja")}});
    m->doProjeto().excluirProjetoConfirmado();
    EXPECT_EQ(m->aviso(), QStringLiteral("Não achei Site na lista de projetos."));
    EXPECT_FALSE(m->doProjeto().confirmandoExclusaoDoProjeto());
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Site"));
    EXPECT_TRUE(m->editandoProjeto());
    EXPECT_FALSE(reviews().contains(QStringLiteral("a")));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Site")).size(), 2);
}

TEST_F(ProjetoTest, ATagWindowNeverActsOnAProjectOfTheTagsName)
{
    const QString casa = home.file(QStringLiteral("p/casa"));
    QDir().mkpath(casa);
    registrar({{QStringLiteral("casa"), casa}});
    AbridorDeTeste abridor;
    auto m = comThreads({});
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    const QList<std::pair<const char *, std::function<void()>>> acoes{
        {"editar", [&] { m->doProjeto().abrirEdicaoDoProjeto(); }},
        {"excluir", [&] { m->doProjeto().pedirExclusaoDoProjeto(std::nullopt); }},
        {"arquivar", [&] { m->doProjeto().alternarArquivamentoDoProjeto(); }},
        {"ia", [&] { m->doProjeto().alternarIADoProjeto(); }},
        {"pasta", [&] { m->doProjeto().abrirPastaDoProjeto(); }},
        {"caminho", [&] { m->doProjeto().copiarCaminhoDoProjeto(); }},
    };
    for (const auto &[nome, acao] : acoes) {
        SCOPED_TRACE(nome);
        const int antes = bipes;
        m->setAviso(std::nullopt);
        acao();
        EXPECT_EQ(bipes, antes + 1);
        EXPECT_EQ(m->aviso(), QStringLiteral("Não achei #casa na lista de projetos do Relvo."));
    }
    EXPECT_FALSE(m->editandoProjeto());
    EXPECT_FALSE(m->doProjeto().confirmandoExclusaoDoProjeto());
    EXPECT_FALSE(QFile::exists(casa + QStringLiteral("/.quenvar.json")));
    EXPECT_TRUE(abridor.abertos.isEmpty());
    EXPECT_TRUE(m->doProjeto().projetoUsaIA());
}

// ---------------------------------------------------------------- switches

// A full read makes the projects in the background from the marks it reads; a project archived
// while the read runs stays out of the list the read brings back, and the read after it
// still lists the projects anew.
TEST_F(ProjetoTest, AProjectArchivedWhileAReadRunsStaysOutOfTheProjects)
{
    const QString outra = home.file(QStringLiteral("p/loja"));
    QDir().mkpath(outra);
    registrar({{QStringLiteral("Site"), pasta}, {QStringLiteral("Loja"), outra}});
    auto m = comThreads({});
    ASSERT_TRUE(m->projetos().contains(QStringLiteral("Site")));
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->leitura().recarregarAoFundo();
    ASSERT_EQ(fundos.size(), 1);
    Fundo leitura = fundos.takeFirst();
    DemandsModel::Leitura lida = leitura.trabalho();
    m->doProjeto().alternarArquivamentoDoProjeto();
    ASSERT_TRUE(marca().value(QStringLiteral("arquivado")).toBool());
    ASSERT_FALSE(m->projetos().contains(QStringLiteral("Site")));
    leitura.volta(std::move(lida));
    EXPECT_FALSE(m->projetos().contains(QStringLiteral("Site")));
    EXPECT_TRUE(m->projetos().contains(QStringLiteral("Loja")));

    // Marked from outside, a project leaves the list at the next full read.
    home.write(QStringLiteral("p/loja/.quenvar.json"), R"({"arquivado":true})");
    m->leitura().recarregarAoFundo();
    concluirFundo();
    EXPECT_FALSE(m->projetos().contains(QStringLiteral("Loja")));
}

TEST_F(ProjetoTest, TheArchiveAndAISwitchesStartAMissingFileFreshAndRefuseAnUnreadableOne)
{
    auto m = comThreads({});
    m->setFiltroProjeto(QStringLiteral("Site"));
    EXPECT_TRUE(m->doProjeto().projetoUsaIA());
    m->doProjeto().alternarArquivamentoDoProjeto();
    EXPECT_TRUE(marca().value(QStringLiteral("arquivado")).toBool());
    EXPECT_TRUE(marca().value(QStringLiteral("comIA")).toBool());
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Site arquivado: saiu do ⌘O e da revisão. A busca continua achando."));
    EXPECT_TRUE(m->doProjeto().projetoFiltradoArquivado());
    EXPECT_TRUE(log().contains(QStringLiteral("projetos: Site arquivado")));

    m->doProjeto().alternarIADoProjeto();
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Site: sem IA — o que chegar vira registro na linha do tempo."));
    EXPECT_FALSE(m->doProjeto().projetoUsaIA());
    EXPECT_TRUE(marca().value(QStringLiteral("arquivado")).toBool());

    home.write(QStringLiteral("p/site/.quenvar.json"), "{ quebrado");
    for (const auto &acao :
         {&ModeloDoProjeto::alternarIADoProjeto, &ModeloDoProjeto::alternarArquivamentoDoProjeto}) {
        const int antes = bipes;
        (m->doProjeto().*acao)();
        EXPECT_EQ(bipes, antes + 1);
        EXPECT_TRUE(m->aviso().value_or(QString()).startsWith(
            home.file(QStringLiteral("p/site/.quenvar.json"))
            + QStringLiteral(" está ilegível (")));
        EXPECT_EQ(home.read(QStringLiteral("p/site/.quenvar.json")), QByteArray("{ quebrado"));
    }
}

TEST_F(ProjetoTest, CopiesTheFolderPathAndOpensTheFolders)
{
    QString copiado;
    AreaDeTransferencia::definir([&](const QString &t) { copiado = t; });
    AbridorDeTeste abridor;
    auto m = comThreads({});
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->doProjeto().copiarCaminhoDoProjeto();
    AreaDeTransferencia::definir({});
    EXPECT_EQ(copiado, pasta);
    EXPECT_EQ(m->aviso(), QStringLiteral("Caminho copiado: ") + pasta);
    m->doProjeto().abrirPastaDoProjeto();
    m->dasReferencias().abrirPastaDeReferencias();
    EXPECT_EQ(abridor.abertos,
              (QList<QUrl>{QUrl::fromLocalFile(pasta),
                           QUrl::fromLocalFile(pasta + QStringLiteral("/reference"))}));
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/reference")).isDir());
}

// ---------------------------------------------------------------- editor

TEST_F(ProjetoTest, TheEditorOpensWithTheStoredValuesAndASaveFollowsTheRename)
{
    home.write(
        QStringLiteral("p/site/.quenvar.json"),
        R"({"objetivo":"no ar","revisao":3,"comIA":false,"palavrasDaAgenda":["daily","1:1"]})");
    auto m = comThreads({});
    m->setFiltroProjeto(QStringLiteral("Site"));
    const int versao = EventosDosProjetos::shared().versaoDasRegras();
    m->doProjeto().abrirEdicaoDoProjeto();
    ASSERT_TRUE(m->editandoProjeto());
    EdicaoDeProjeto::Dados d = *m->editandoProjeto();
    EXPECT_EQ(d.pasta, pasta);
    EXPECT_EQ(d.objetivo, QStringLiteral("no ar"));
    EXPECT_EQ(d.revisao, 3);
    EXPECT_FALSE(d.comIA);
    EXPECT_EQ(d.palavrasDaAgenda, QStringLiteral("daily, 1:1"));

    d.nome = QStringLiteral("Portal");
    m->doProjeto().guardarProjetoEditado(d, QStringLiteral("Site"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Projeto guardado."));
    EXPECT_FALSE(m->editandoProjeto());
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Portal"));
    EXPECT_EQ(EventosDosProjetos::shared().versaoDasRegras(), versao + 1);

    m->doProjeto().abrirEdicaoDoProjeto();
    ASSERT_TRUE(m->editandoProjeto());
    home.write(QStringLiteral("p/site/.quenvar.json"), "{ quebrado");
    m->doProjeto().guardarProjetoEditado(*m->editandoProjeto(), QStringLiteral("Portal"));
    EXPECT_TRUE(m->editandoProjeto());
    EXPECT_TRUE(m->aviso().value_or(QString()).startsWith(
        home.file(QStringLiteral("p/site/.quenvar.json")) + QStringLiteral(" está ilegível (")));

    m->setFiltroProjeto(std::nullopt);
    m->setEditandoProjeto(std::nullopt);
    m->doProjeto().abrirEdicaoDoProjeto();
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Abra uma thread ou filtre por um projeto para editá-lo."));
}

// ---------------------------------------------------------------- references strip

TEST_F(ProjetoTest, TheStripLogsOncePerChangeOfItsProjectAndNeverInATaskWindow)
{
    const QString loja = home.file(QStringLiteral("p/loja"));
    QDir().mkpath(loja + QStringLiteral("/reference"));
    home.write(QStringLiteral("p/loja/reference/b.txt"), "b");
    home.write(QStringLiteral("p/loja/reference/A.txt"), "a");
    registrar({{QStringLiteral("Site"), pasta}, {QStringLiteral("Loja"), loja}});
    auto m = comThreads({});
    const auto linhas = [&] { return log().count(QStringLiteral("referências: faixa em")); };
    const int antes = linhas();
    for (const QString &p :
         {QStringLiteral("Site"), QStringLiteral("Loja"), QStringLiteral("Site")}) {
        m->setFiltroProjeto(p);
        m->dasReferencias().carregarReferencias();
    }
    EXPECT_EQ(linhas() - antes, 3);
    m->dasReferencias().carregarReferencias();
    EXPECT_EQ(linhas() - antes, 3);
    m->setFiltroProjeto(QStringLiteral("Loja"));
    EXPECT_EQ(m->referenciasDoProjeto().size(), 2);
    EXPECT_TRUE(log().contains(QStringLiteral("referências: faixa em Loja (2 itens, filtro)")));

    auto tarefasSo = criar();
    tarefasSo->setSomenteTarefas(true);
    const int antesDaJanela = linhas();
    tarefasSo->setFiltroProjeto(QStringLiteral("Site"));
    tarefasSo->dasReferencias().carregarReferencias();
    EXPECT_EQ(linhas(), antesDaJanela);
}

TEST_F(ProjetoTest, EachReloadOfTheColumnListsTheFolderAsItIsAndWhereTheRegistrySays)
{
    const QString loja = home.file(QStringLiteral("p/loja"));
    QDir().mkpath(loja + QStringLiteral("/reference"));
    home.write(QStringLiteral("p/loja/reference/a.txt"), "a");
    registrar({{QStringLiteral("Site"), pasta}, {QStringLiteral("Loja"), loja}});
    auto m = comThreads({});
    m->setFiltroProjeto(QStringLiteral("Loja"));
    m->cargaDasTarefas().carregarTarefas();
    const auto nomes = [&m] {
        QStringList out;
        for (const QUrl &u : m->referenciasDoProjeto())
            out.append(u.fileName());
        return out;
    };
    const auto datar = [&](const char *arquivo, int segundos) {
        QFile f(loja + QStringLiteral("/reference/") + QString::fromLatin1(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(segundos),
                                  QFileDevice::FileModificationTime));
    };
    // What reloads the column: a task written to another list, its notice heard.
    const auto escreverEmOutra = [] {
        ASSERT_TRUE(CaixaDeTarefas::acrescentar(
            QStringLiteral("outra"), QStringLiteral("Site"), Tarefa::Tipo::tarefa));
        CaixaDeTarefas::avisarMudaramDeFora();
        QCoreApplication::processEvents();
    };
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("a.txt")});

    // A file another program puts in the folder, then the older one edited in place, which
    // lists it first again.
    home.write(QStringLiteral("p/loja/reference/b.txt"), "b");
    datar("a.txt", -60);
    escreverEmOutra();
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("a.txt")}));
    datar("a.txt", 60);
    escreverEmOutra();
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));

    // The registry rewritten by another program with the project in another folder.
    const QString nova = home.file(QStringLiteral("p/loja-nova"));
    QDir().mkpath(nova + QStringLiteral("/reference"));
    home.write(QStringLiteral("p/loja-nova/reference/c.txt"), "c");
    registrar({{QStringLiteral("Site"), pasta}, {QStringLiteral("Loja"), nova}});
    escreverEmOutra();
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("c.txt")});
}

TEST_F(ProjetoTest, DroppedFilesAreCopiedIntoTheReferenceFolder)
{
    home.write(QStringLiteral("a.pdf"), "a");
    home.write(QStringLiteral("b.txt"), "b");
    auto m = comThreads({});
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->dasReferencias().receberReferencias(
        {QUrl::fromLocalFile(home.file(QStringLiteral("a.pdf"))),
         QUrl::fromLocalFile(home.file(QStringLiteral("b.txt")))});
    EXPECT_EQ(m->aviso(), QStringLiteral("2 arquivos copiados para reference/."));
    EXPECT_EQ(m->referenciasDoProjeto().size(), 2);
    m->dasReferencias().receberReferencias(
        {QUrl::fromLocalFile(home.file(QStringLiteral("a.pdf")))});
    EXPECT_EQ(m->referenciasDoProjeto().size(), 3);
    m->dasReferencias().receberReferencias(
        {QUrl::fromLocalFile(home.file(QStringLiteral("nao-existe")))});
    EXPECT_EQ(m->aviso(), QStringLiteral("Não consegui copiar para reference/."));
}

// ---------------------------------------------------------------- mind map and kanban

TEST_F(ProjetoTest, TheOpenersRefuseTagsAndTheBoardRefusesTheDiary)
{
    auto m
        = comThreads({Threads::thread(QStringLiteral("dia-2025-03-01"), QStringLiteral("Diário"))});
    QStringList mapas;
    QStringList quadros;
    portas.janelas.ganchos.aoAbrirMapaMental = [&](const QString &p) { mapas.append(p); };
    portas.janelas.ganchos.aoAbrirKanban = [&](const QString &p) { quadros.append(p); };
    registrar({{QStringLiteral("Site"), pasta},
               {QStringLiteral("Diário"), home.file(QStringLiteral("p/diario"))}});
    m->setFiltroProjeto(QStringLiteral("Diário"));
    m->doProjeto().abrirMapaMental();
    m->colunaDeTarefas().abrirKanban();
    EXPECT_EQ(mapas, QStringList{QStringLiteral("Diário")});
    EXPECT_TRUE(quadros.isEmpty());
    EXPECT_EQ(m->aviso(), QStringLiteral("Abra um projeto para ver as threads dele como Kanban."));

    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->doProjeto().abrirMapaMental();
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Abra um projeto para ver as tarefas dele como mapa mental."));
    m->colunaDeTarefas().abrirKanban();
    EXPECT_EQ(bipes, 3);
    EXPECT_EQ(mapas.size(), 1);
    EXPECT_TRUE(quadros.isEmpty());
}

TEST_F(ProjetoTest, BoardCardsFollowThePlacesFileAndTheThreadStates)
{
    home.write(QStringLiteral(".quenvar/kanban.json"),
               R"({"movida":{"quadro":"Site"},"com-agente":{"quadro":"Site","agente":"@revisor"},)"
               R"("levada":{"quadro":"Loja"}})");
    ThreadDeDemandas encerrada = Threads::thread(QStringLiteral("encerrada-manual"));
    encerrada.origem = QStringLiteral("manual");
    encerrada.estado = EstadoDaThread::encerrada;
    ThreadDeDemandas manual = Threads::thread(QStringLiteral("manual"));
    manual.origem = QStringLiteral("manual");
    const QList<ThreadDeDemandas> threads{
        Threads::thread(QStringLiteral("movida"), QStringLiteral("Loja")),
        Threads::thread(QStringLiteral("com-agente"), QStringLiteral("Loja")),
        Threads::thread(QStringLiteral("levada"), QStringLiteral("Site")),
        Threads::thread(QStringLiteral("alheia"), QStringLiteral("Loja")),
        encerrada,
        manual,
        Threads::thread(QStringLiteral("perdida"),
                        QStringLiteral("Site"),
                        {Threads::demanda(
                            QStringLiteral("d"), QStringLiteral("x"), EstadoDemanda::naoEntregue)}),
    };
    auto m = comThreads(threads);
    const std::shared_ptr<LigacoesDoKanban> l
        = m->doProjeto().ligacoesDoKanban(QStringLiteral("Site"));
    QHash<QString, Kanban::Cartao> cartoes;
    QStringList ordem;
    for (const Kanban::Cartao &c : l->cartoes()) {
        cartoes.insert(c.id, c);
        ordem.append(c.id);
    }
    EXPECT_EQ(ordem,
              (QStringList{QStringLiteral("movida"),
                           QStringLiteral("com-agente"),
                           QStringLiteral("encerrada-manual"),
                           QStringLiteral("manual"),
                           QStringLiteral("perdida")}));
    EXPECT_EQ(cartoes.value(QStringLiteral("movida")).agente, QStringLiteral("Loja"));
    EXPECT_EQ(cartoes.value(QStringLiteral("com-agente")).agente, QStringLiteral("@revisor"));
    EXPECT_EQ(cartoes.value(QStringLiteral("manual")).agente, std::nullopt);
    EXPECT_EQ(cartoes.value(QStringLiteral("encerrada-manual")).situacao,
              Kanban::Situacao::arquivada);
    EXPECT_TRUE(cartoes.value(QStringLiteral("encerrada-manual")).arquivada);
    EXPECT_EQ(cartoes.value(QStringLiteral("manual")).situacao, Kanban::Situacao::registro);
    EXPECT_EQ(cartoes.value(QStringLiteral("perdida")).situacao, Kanban::Situacao::naoEntregue);
    EXPECT_EQ(cartoes.value(QStringLiteral("perdida")).demandas, 1);

    m.reset();
    EXPECT_TRUE(l->cartoes().isEmpty());
    bool respondido = false;
    QString resposta = QStringLiteral("?");
    l->resumir(QStringLiteral("movida"), [&](const QString &r) {
        respondido = true;
        resposta = r;
    });
    EXPECT_TRUE(respondido);
    EXPECT_EQ(resposta, QString());
}

TEST_F(ProjetoTest, AgentDestinationsMatchWhateverTheCaseAndAccents)
{
    QDir().mkpath(pasta + QStringLiteral("/.claude/agents"));
    home.write(QStringLiteral("p/site/.claude/agents/r.md"),
               "---\nname: Revisão Geral\ndescription: revisa\npede-informacoes: true\n---\nx\n");
    home.write(QStringLiteral("p/site/.quenvar.json"), R"({"pedeInformacoes":true})");
    auto m = comThreads({});
    const std::shared_ptr<LigacoesDoKanban> l
        = m->doProjeto().ligacoesDoKanban(QStringLiteral("Site"));
    EXPECT_EQ(l->agentes(), QStringList{QStringLiteral("@revisao-geral")});
    EXPECT_TRUE(l->pedeInformacoes(QStringLiteral("@REVISAO geral")));
    EXPECT_FALSE(l->pedeInformacoes(QStringLiteral("@outro")));
    EXPECT_TRUE(l->pedeInformacoes(QStringLiteral("Site")));
    EXPECT_FALSE(l->pedeInformacoes(QStringLiteral("Loja")));
    EXPECT_TRUE(m->doProjeto().ligacoesDoKanban(QStringLiteral("Nenhum"))->agentes().isEmpty());
}

// ---------------------------------------------------------------- hand-off summary

class ResumoTest : public ProjetoTest
{
protected:
    void SetUp() override
    {
        ProjetoTest::SetUp();
        qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path()));
        Config config = Config::load();
        config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez");
        Config::ensureDirectory();
        config.save();
    }
    void TearDown() override
    {
        qunsetenv("FAKE_CLAUDE_DIR");
        ProjetoTest::TearDown();
    }

    QString resumir(DemandsModel &m, const QString &chave)
    {
        bool chamado = false;
        QString resposta;
        m.doProjeto().resumirThread(chave, [&](const QString &r) {
            chamado = true;
            resposta = r;
        });
        EXPECT_TRUE(ateQue([&] { return chamado; }));
        return resposta;
    }
    ThreadDeDemandas comTexto(const QString &texto)
    {
        return Threads::thread(QStringLiteral("th"),
                               QStringLiteral("Site"),
                               {Threads::demanda(QStringLiteral("d"), texto)});
    }
};

TEST_F(ResumoTest, AnUnknownKeyAnswersEmptyBeforeReturning)
{
    auto m = comThreads({});
    bool chamado = false;
    m->doProjeto().resumirThread(QStringLiteral("nenhuma"), [&](const QString &r) {
        chamado = true;
        EXPECT_EQ(r, QString());
    });
    EXPECT_TRUE(chamado);
}

TEST_F(ResumoTest, TheAgentsAnswerIsTheSummaryAndABlankOneHandsOverTheThread)
{
    auto m = comThreads({comTexto(QStringLiteral("troque o logo"))});
    home.write(QStringLiteral("saida"), R"({"result":"  o resumo \n"})");
    EXPECT_EQ(resumir(*m, QStringLiteral("th")), QStringLiteral("o resumo"));
    const QString args = QString::fromUtf8(home.read(QStringLiteral("args")));
    EXPECT_TRUE(
        args.contains(QStringLiteral("A thread:\n<<<THREAD\nPedido:\ntroque o logo\nTHREAD>>>")));
    EXPECT_TRUE(log().contains(QStringLiteral("repasse: resumo de th pronto em ")));

    home.write(QStringLiteral("saida"), R"({"result":" \n "})");
    EXPECT_EQ(resumir(*m, QStringLiteral("th")), QStringLiteral("Pedido:\ntroque o logo"));
}

TEST_F(ResumoTest, TheThreadTextIsCutInTheMiddleBeyondSixtyThousandCharacters)
{
    // "Pedido:\n" is 8 characters of the whole.
    for (const int tamanho : {60000, 60001}) {
        SCOPED_TRACE(tamanho);
        const QString texto = QString(tamanho - 8 - 1, QLatin1Char('a')) + QLatin1Char('z');
        auto m = comThreads({comTexto(texto)});
        home.write(QStringLiteral("status"), "1");
        const QString entregue = resumir(*m, QStringLiteral("th"));
        const QString inteiro = QStringLiteral("Pedido:\n") + texto;
        if (tamanho == 60000)
            EXPECT_EQ(entregue, inteiro);
        else
            EXPECT_EQ(entregue,
                      inteiro.left(30000) + QStringLiteral("\n\n[…]\n\n") + inteiro.right(30000));
    }
}

TEST_F(ResumoTest, AHangingAgentIsStoppedAndTheThreadTextGoes)
{
    auto m = std::make_unique<DemandsModel>(false, portas, [&] {
        auto a = ambiente();
        a.limiteDoResumoMs = 300;
        return a;
    }());
    historia = {comTexto(QStringLiteral("espere"))};
    m->leitura().recarregar();
    home.write(QStringLiteral("dormir"), "");
    EXPECT_EQ(resumir(*m, QStringLiteral("th")), QStringLiteral("Pedido:\nespere"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("repasse: resumo de th falhou, vai o texto da thread em ")));
}

} // namespace
