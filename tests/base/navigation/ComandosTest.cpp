#include <algorithm>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QThreadPool>

#include "base/agents/Canal.h"
#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/BuscaFixture.h"
#include "base/navigation/TabelaDeComandos.h"
#include "base/shell/Acordado.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeSleepInhibitor.h"
#include "support/AteQue.h"
#include "support/TmuxScratch.h"

using Comando = DemandsModel::Comando;

namespace {

QStringList idsDosComandos(const QList<Comando> &comandos)
{
    QStringList ids;
    for (const Comando &c : comandos)
        ids.append(c.id);
    return ids;
}

std::optional<Comando> comandoDeId(const QList<Comando> &comandos, const QString &id)
{
    for (const Comando &c : comandos) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

Tarefa tarefaDosComandos(const QString &id, bool feita, bool cabecalho = false)
{
    Tarefa t;
    t.id = id;
    t.titulo = id;
    if (feita)
        t.concluidaEm = Threads::quando(5);
    if (cabecalho)
        t.tipo = Tarefa::Tipo::cabecalho;
    return t;
}

// A keep-awake whose locks and timers go nowhere, on the test's clock.
class TemporizadorDosComandos final : public Acordado::Temporizador
{
};

class ComandosTest : public NavegacaoTest
{
protected:
    void SetUp() override
    {
        NavegacaoTest::SetUp();
        Acordado::Pecas p;
        p.inibidor = std::make_shared<FakeSleepInhibitor>();
        p.agora = [this] { return agora; };
        p.temporizador = [](std::chrono::milliseconds, bool, std::function<void()>) {
            return std::make_unique<TemporizadorDosComandos>();
        };
        acordado = std::make_unique<Acordado>(std::move(p));
        TabelaDeComandos::definirAcordadoParaTeste(acordado.get());
        modelo = criar();
    }
    void TearDown() override
    {
        modelo.reset();
        TabelaDeComandos::definirAcordadoParaTeste(nullptr);
        acordado.reset();
        Canal::definirAjudanteParaTeste({});
        NavegacaoTest::TearDown();
    }

    ContextoDosComandos contexto() const
    {
        ContextoDosComandos c;
        c.agora = agora;
        return c;
    }
    QList<Comando> tabela(const ContextoDosComandos &c)
    {
        return TabelaDeComandos::montar(c, *modelo);
    }
    // Runs a row's action the way a confirmation does: on a later turn.
    void rodar(const QList<Comando> &comandos, const QString &id)
    {
        const std::optional<Comando> c = comandoDeId(comandos, id);
        ASSERT_TRUE(c) << id.toStdString();
        c->acao();
    }

    std::unique_ptr<Acordado> acordado;
    std::unique_ptr<DemandsModel> modelo;
};

} // namespace

TEST_F(ComandosTest, WithNothingInFocusTheTableHoldsItsFortyRowsInOrder)
{
    const QStringList esperado{"thread.ir",         "projeto.visao",     "projeto.filtrar",
                               "agentes.abrir",     "busca.geral",       "historico.voltar",
                               "historico.avancar", "revisao.alternar",  "revisao.incluirEmDia",
                               "anexos.thread",     "flags.gerir",       "contatos.abrir",
                               "lista.buscar",      "lista.abas",        "diario.abrir",
                               "agenda.hoje",       "agenda.amanha",     "agenda.ontem",
                               "criar.thread",      "criar.grande",      "dia.planejar",
                               "criar.projeto",     "app.etiquetas",     "app.processos",
                               "app.lancador",      "app.capturaDeTela", "app.painelDeTexto",
                               "app.ajustes",       "app.assistente",    "tarefas.recolher",
                               "sem-projeto.abrir", "acordado.30",       "acordado.1h",
                               "acordado.2h",       "acordado.4h",       "acordado.sempre",
                               "agente.pedidos",    "painel.desfazer",   "painel.refazer",
                               "ajuda.atalhos"};
    const QList<Comando> t = tabela(contexto());
    EXPECT_EQ(idsDosComandos(t), esperado);
    ASSERT_EQ(t.size(), 40);
    EXPECT_EQ(comandoDeId(t, "agenda.hoje")->titulo, QStringLiteral("Tarefas de hoje"));
    EXPECT_EQ(comandoDeId(t, "agenda.amanha")->titulo, QStringLiteral("Tarefas de amanhã"));
    EXPECT_EQ(comandoDeId(t, "agenda.ontem")->titulo, QStringLiteral("Tarefas de ontem"));
    EXPECT_EQ(comandoDeId(t, "thread.ir")->atalho, QStringLiteral("⌘K"));
    EXPECT_EQ(comandoDeId(t, "projeto.visao")->atalho, std::nullopt);
    EXPECT_EQ(comandoDeId(t, "lista.abas")->apelidos, QString());
    EXPECT_EQ(comandoDeId(t, "dia.planejar")->titulo, QStringLiteral("Planejar o dia de hoje"));

    // The keep-awake row that switches it off, and the inbox rows, join only when they apply.
    ContextoDosComandos c = contexto();
    c.acordadoAte = agora.addSecs(-60);
    EXPECT_FALSE(comandoDeId(tabela(c), "acordado.desligar"));
    c.acordadoAte = agora.addSecs(60);
    c.inboxConfigurado = true;
    QStringList ids = idsDosComandos(tabela(c));
    EXPECT_EQ(ids.size(), 43);
    EXPECT_EQ(ids.mid(ids.indexOf("acordado.sempre"), 5),
              (QStringList{"acordado.sempre",
                           "acordado.desligar",
                           "inbox.capturar",
                           "inbox.abrir",
                           "agente.pedidos"}));
    EXPECT_EQ(comandoDeId(tabela(c), "inbox.capturar")->atalho, std::nullopt);
    c.atalhoDaCaptura = QStringLiteral("⌃⌥Espaço");
    EXPECT_EQ(comandoDeId(tabela(c), "inbox.capturar")->atalho, QStringLiteral("⌃⌥Espaço"));
}

TEST_F(ComandosTest, TheKindOfWindowAndTheContextNameDecideTheFocusAndProjectRows)
{
    const ThreadDeDemandas obra = Threads::thread(QStringLiteral("obra-1"), QStringLiteral("Obra"));
    struct Caso
    {
        const char *nome;
        std::function<void(ContextoDosComandos &)> montar;
        QStringList presentes;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"an ordinary window on a thread",
         [&](ContextoDosComandos &c) {
             c.atual = obra;
             c.projetoEmFoco = QStringLiteral("Obra");
         },
         {"foco.thread", "foco.tarefas", "tarefas.ir", "projeto.evento", "criar.tarefa"},
         {"projeto.limpar", "projeto.imprimir", "checklist.abrir"}},
        {"a window on one fixed thread",
         [&](ContextoDosComandos &c) {
             c.atual = obra;
             c.projetoEmFoco = QStringLiteral("Obra");
             c.threadFixa = obra.chave;
         },
         {"thread.renomear", "tarefas.ir"},
         {"foco.thread", "foco.tarefas"}},
        {"a tasks-only window",
         [&](ContextoDosComandos &c) {
             c.projetoEmFoco = QStringLiteral("Obra");
             c.somenteTarefas = true;
         },
         {"tarefas.ir"},
         {"foco.thread", "foco.tarefas"}},
        {"a project filter",
         [&](ContextoDosComandos &c) {
             c.filtroProjeto = QStringLiteral("Obra");
             c.projetoEmFoco = QStringLiteral("Obra");
         },
         {"projeto.limpar", "foco.tarefas"},
         {"foco.thread", "thread.renomear"}},
        {"a tag",
         [&](ContextoDosComandos &c) {
             c.etiquetaDaJanela = QStringLiteral("casa");
             c.projetoEmFoco = QStringLiteral("Obra");
         },
         {"foco.tarefas", "projeto.editar", "projeto.agentes"},
         {"projeto.evento", "projeto.imprimir", "checklist.abrir"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ContextoDosComandos c = contexto();
        caso.montar(c);
        const QStringList ids = idsDosComandos(tabela(c));
        for (const QString &id : caso.presentes)
            EXPECT_TRUE(ids.contains(id)) << id.toStdString();
        for (const QString &id : caso.ausentes)
            EXPECT_FALSE(ids.contains(id)) << id.toStdString();
    }

    // The tag names the context and is what the tasks' focus row opens.
    ContextoDosComandos c = contexto();
    c.etiquetaDaJanela = QStringLiteral("casa");
    c.projetoEmFoco = QStringLiteral("Obra");
    const QList<Comando> t = tabela(c);
    EXPECT_EQ(comandoDeId(t, "projeto.editar")->titulo, QStringLiteral("Editar o projeto #casa…"));
    QStringList abertos;
    portas.janelas.ganchos.aoAbrirEtiqueta = [&](const QString &tag) { abertos << "tag " + tag; };
    portas.janelas.ganchos.aoAbrirChecklist
        = [&](const QString &lista) { abertos << "lista " + lista; };
    rodar(t, "foco.tarefas");
    // A Diary day opens its own focus window.
    ContextoDosComandos dia = contexto();
    dia.projetoEmFoco = ListasDeTarefas::kDiario;
    dia.diaDaThread = QDate(2025, 3, 4);
    portas.janelas.ganchos.aoAbrirDiaEmFoco
        = [&](const QDateTime &d) { abertos << "dia " + d.date().toString(Qt::ISODate); };
    const QList<Comando> doDia = tabela(dia);
    EXPECT_TRUE(
        comandoDeId(doDia, "foco.tarefas")->apelidos.endsWith(QStringLiteral(" dia diario")));
    rodar(doDia, "foco.tarefas");
    EXPECT_EQ(abertos, (QStringList{"tag casa", "dia 2025-03-04"}));
}

TEST_F(ComandosTest, ChecklistRowsFollowTheMetadataButSemProjetoReadsNone)
{
    const QJsonObject checklist{{"tipo", "checklist"}};
    registrar({{QStringLiteral("Obra"), QJsonObject{{"tipo", "projeto"}}},
               {QStringLiteral("Lista"), checklist},
               // Even a registered "Sem projeto" is never decided by its metadata.
               {QStringLiteral("Sem projeto"), checklist}});
    struct Caso
    {
        const char *projeto;
        bool imprimir;
        bool abrirNaJanela;
    };
    const Caso casos[] = {
        {"Obra", false, false},
        {"Lista", true, true},
        {"Sem projeto", false, true},
        {"Ninguém", false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.projeto);
        modelo->setFiltroProjeto(QString::fromUtf8(caso.projeto));
        const ContextoDosComandos c = ContextoDosComandos::de(*modelo);
        if (QString::fromUtf8(caso.projeto) == ListasDeTarefas::kSemProjeto) {
            EXPECT_FALSE(c.marca.has_value());
        }
        const QList<Comando> t = tabela(c);
        EXPECT_EQ(comandoDeId(t, "projeto.imprimir").has_value(), caso.imprimir);
        const std::optional<Comando> abrir = comandoDeId(t, "checklist.abrir");
        ASSERT_EQ(abrir.has_value(), caso.abrirNaJanela);
        if (abrir) {
            EXPECT_EQ(
                abrir->titulo,
                QStringLiteral("Abrir %1 na janela dele").arg(QString::fromUtf8(caso.projeto)));
        }
    }
}

TEST_F(ComandosTest, TheThreadRowsFollowItsStateItsOriginAndTheProjectFilter)
{
    struct Caso
    {
        const char *nome;
        EstadoDaThread estado;
        const char *origem;
        const char *projeto;
        bool comFiltro;
        const char *arquivar;
        QStringList presentes;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"closed",
         EstadoDaThread::encerrada,
         "voz",
         "Obra",
         false,
         "Reabrir a thread",
         {"thread.reabrir", "thread.acompanhar", "thread.ditar"},
         {"thread.arquivar", "thread.ia"}},
        {"open, in a filtered project",
         EstadoDaThread::aberta,
         "voz",
         "Obra",
         true,
         "Arquivar a thread no projeto",
         {"thread.arquivar"},
         {"thread.reabrir"}},
        {"open, in the overview",
         EstadoDaThread::aberta,
         "voz",
         "Obra",
         false,
         "Tirar a thread da visão geral",
         {"thread.arquivar"},
         {"thread.reabrir"}},
        {"manual",
         EstadoDaThread::aberta,
         "manual",
         "Obra",
         false,
         "Tirar a thread da visão geral",
         {"thread.ia"},
         {"thread.acompanhar", "thread.ditar"}},
        {"a manual Diary day",
         EstadoDaThread::aberta,
         "manual",
         "Diário",
         false,
         "Tirar a thread da visão geral",
         {"thread.apagar", "thread.link"},
         {"thread.ia", "thread.acompanhar", "thread.ditar"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ThreadDeDemandas t
            = Threads::thread(QStringLiteral("k-1"), QString::fromUtf8(caso.projeto));
        t.estado = caso.estado;
        t.origem = QString::fromUtf8(caso.origem);
        ContextoDosComandos c = contexto();
        c.atual = t;
        c.projetoEmFoco = t.projeto;
        if (caso.comFiltro)
            c.filtroProjeto = t.projeto;
        const QList<Comando> tabelaDaThread = tabela(c);
        const QStringList ids = idsDosComandos(tabelaDaThread);
        for (const QString &id : caso.presentes)
            EXPECT_TRUE(ids.contains(id)) << id.toStdString();
        for (const QString &id : caso.ausentes)
            EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        const std::optional<Comando> linha26 = comandoDeId(
            tabelaDaThread, ids.contains("thread.reabrir") ? "thread.reabrir" : "thread.arquivar");
        ASSERT_TRUE(linha26);
        EXPECT_EQ(linha26->titulo, QString::fromUtf8(caso.arquivar));
        EXPECT_EQ(linha26->atalho, QStringLiteral("⇧E"));
    }

    // The archive row asks for confirmation; the reopen row reopens.
    ContextoDosComandos c = contexto();
    c.atual = Threads::thread(QStringLiteral("k-1"));
    rodar(tabela(c), "thread.arquivar");
    EXPECT_EQ(modelo->confirmandoEncerramento(), QStringLiteral("k-1"));
}

TEST_F(ComandosTest, DoneTasksAreCountedWithoutTheirHeadings)
{
    ContextoDosComandos c = contexto();
    c.projetoEmFoco = QStringLiteral("Obra");
    c.tarefasCarregadas = {tarefaDosComandos("a", true),
                           tarefaDosComandos("b", true),
                           tarefaDosComandos("c", false),
                           tarefaDosComandos("d", true),
                           tarefaDosComandos("s", true, true)};
    EXPECT_EQ(comandoDeId(tabela(c), "tarefas.desmarcar")->titulo,
              QStringLiteral("Desmarcar as tarefas concluídas (3)"));
    c.tarefasCarregadas = {tarefaDosComandos("s", true, true), tarefaDosComandos("c", false)};
    EXPECT_FALSE(comandoDeId(tabela(c), "tarefas.desmarcar"));
    // Without a context name there is no list to uncheck.
    c.projetoEmFoco.reset();
    c.tarefasCarregadas = {tarefaDosComandos("a", true)};
    EXPECT_FALSE(comandoDeId(tabela(c), "tarefas.desmarcar"));
}

TEST_F(ComandosTest, RankingPutsTitleStartsFirstThenTitleWordsAndKeepsTableOrder)
{
    ContextoDosComandos c = contexto();
    c.projetoEmFoco = QStringLiteral("Obra");
    const QList<Comando> t = tabela(c);
    const auto primeiros = [&](const char *consulta, int n) {
        const QList<Comando> r = TabelaDeComandos::ranquear(
            t, TabelaDeComandos::normalizar(QString::fromUtf8(consulta)));
        QStringList out;
        for (const Comando &cmd : r.mid(0, n))
            out << cmd.id + QLatin1Char(':')
                       + QString::number(*TabelaDeComandos::pontuar(
                           cmd, TabelaDeComandos::normalizar(QString::fromUtf8(consulta))));
        return out;
    };
    EXPECT_EQ(
        primeiros("diario", 4),
        (QStringList{"diario.abrir:1", "agenda.hoje:3", "agenda.amanha:3", "agenda.ontem:3"}));
    EXPECT_EQ(primeiros("ir", 2), (QStringList{"thread.ir:0", "tarefas.ir:0"}));
    EXPECT_EQ(primeiros("  Revisão ", 2),
              (QStringList{"revisao.incluirEmDia:0", "revisao.alternar:1"}));
    EXPECT_EQ(primeiros("ver ata", 1), QStringList{"ajuda.atalhos:1"});
    EXPECT_EQ(primeiros("ajuda", 1), QStringList{"ajuda.atalhos:3"});
    EXPECT_EQ(primeiros("kanban", 1), QStringList{"projeto.kanban:1"});
    EXPECT_EQ(primeiros("quadro", 1), QStringList{"projeto.kanban:3"});
    EXPECT_EQ(primeiros("proj vis", 1), QStringList{"projeto.visao:1"});
    // A word found nowhere removes the row whatever the others match.
    EXPECT_TRUE(primeiros("kanban zzz", 1).isEmpty());
    // Tabs inside the query stay part of a word; a line break is never trimmed.
    EXPECT_EQ(TabelaDeComandos::normalizar(QStringLiteral("\t ir\t")), QStringLiteral("ir"));
    EXPECT_TRUE(primeiros("\n", 1).isEmpty());
    EXPECT_TRUE(primeiros("ir\tpara", 1).isEmpty());
}

TEST_F(ComandosTest, OnlyTheLastQueryIsKeptAndBlankQueriesListTheWholeTable)
{
    modelo->dosComandos().abrirComandos();
    dispararAgendados();
    EstadoDosComandos &estado = *modelo->estadoDosComandos();
    const QList<Comando> tabelaInteira = *modelo->dosComandos().comandosGuardados();
    // A query of blanks lists everything in table order and leaves the cache alone.
    estado.setBusca(QStringLiteral("ir"));
    const QStringList ir = idsDosComandos(modelo->dosComandos().resultadosDeComandos());
    estado.setBusca(QStringLiteral("\t "));
    EXPECT_EQ(idsDosComandos(modelo->dosComandos().resultadosDeComandos()),
              idsDosComandos(tabelaInteira));
    ASSERT_TRUE(modelo->dosComandos().resultadosGuardados());
    EXPECT_EQ(modelo->dosComandos().resultadosGuardados()->busca, QStringLiteral("ir"));

    // Reading one query twice ranks once: a table changed behind the cache is not seen...
    modelo->dosComandos().setComandosGuardados(tabelaInteira.mid(0, 1));
    estado.setBusca(QStringLiteral("ir"));
    EXPECT_EQ(idsDosComandos(modelo->dosComandos().resultadosDeComandos()), ir);
    // ...until another query took its place: going back ranks again.
    estado.setBusca(QStringLiteral("diario"));
    EXPECT_TRUE(modelo->dosComandos().resultadosDeComandos().isEmpty());
    estado.setBusca(QStringLiteral("ir"));
    EXPECT_EQ(idsDosComandos(modelo->dosComandos().resultadosDeComandos()),
              QStringList{"thread.ir"});
}

TEST_F(ComandosTest, OpeningShowsAtOnceBuildsOnALaterTurnAndClosingDropsBothCaches)
{
    modelo->daLista().setPaletaAberta(true);
    modelo->daLista().setSeletorProjetoAberto(true);
    EstadoDosComandos &estado = *modelo->estadoDosComandos();
    estado.setBusca(QStringLiteral("velha"));
    estado.setDestacado(3);
    modelo->dosComandos().abrirComandos();
    EXPECT_FALSE(modelo->daLista().paletaAberta());
    EXPECT_FALSE(modelo->daLista().seletorProjetoAberto());
    EXPECT_TRUE(estado.aberta());
    EXPECT_TRUE(estado.carregando());
    EXPECT_EQ(estado.busca(), QString());
    EXPECT_EQ(estado.destacado(), 0);
    // The placeholder answers at once with nothing.
    ASSERT_TRUE(modelo->dosComandos().comandosGuardados());
    EXPECT_TRUE(modelo->dosComandos().comandosGuardados()->isEmpty());
    EXPECT_TRUE(modelo->dosComandos().resultadosDeComandos().isEmpty());
    EXPECT_EQ(std::count_if(agendados.cbegin(),
                            agendados.cend(),
                            [](const Agendado &a) { return a.ms == 12; }),
              1);

    // Closed before the build: the scheduled build finds nothing to do.
    modelo->dosComandos().fecharComandos();
    EXPECT_FALSE(estado.aberta());
    EXPECT_FALSE(modelo->dosComandos().comandosGuardados());
    dispararAgendados();
    EXPECT_FALSE(modelo->dosComandos().comandosGuardados());
    EXPECT_FALSE(estado.carregando());
    EXPECT_EQ(estado.busca(), QString());

    // Return within the 12 ms builds the table and runs its first row on a later turn, after
    // the palette closed with both caches dropped.
    modelo->dosComandos().abrirComandos();
    modelo->dosComandos().confirmarComando();
    EXPECT_FALSE(estado.aberta());
    EXPECT_FALSE(modelo->dosComandos().comandosGuardados());
    EXPECT_FALSE(modelo->dosComandos().resultadosGuardados());
    EXPECT_FALSE(modelo->daLista().paletaAberta());
    QCoreApplication::processEvents();
    EXPECT_TRUE(modelo->daLista().paletaAberta());
    EXPECT_TRUE(log().contains(QStringLiteral("comando: thread.ir\n")));
    dispararAgendados();
    EXPECT_FALSE(modelo->dosComandos().comandosGuardados());
}

TEST_F(ComandosTest, MovingWrapsAndConfirmingNothingBeepsWithThePaletteLeftOpen)
{
    modelo->dosComandos().abrirComandos();
    EstadoDosComandos &estado = *modelo->estadoDosComandos();
    // A key within the 12 ms builds the table first.
    modelo->dosComandos().moverNosComandos(-1);
    EXPECT_FALSE(estado.carregando());
    EXPECT_EQ(estado.destacado(), 39);
    modelo->dosComandos().moverNosComandos(1);
    EXPECT_EQ(estado.destacado(), 0);
    estado.setBusca(QStringLiteral("diario"));
    modelo->dosComandos().moverNosComandos(1);
    modelo->dosComandos().moverNosComandos(1);
    EXPECT_EQ(estado.destacado(), 2);
    // Editing the query goes back to the first row.
    estado.setBusca(QStringLiteral("diari"));
    EXPECT_EQ(estado.destacado(), 0);

    estado.setBusca(QStringLiteral("xyzzy"));
    modelo->dosComandos().moverNosComandos(1);
    EXPECT_EQ(estado.destacado(), 0);
    modelo->dosComandos().confirmarComando();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(estado.aberta());
    EXPECT_EQ(estado.busca(), QStringLiteral("xyzzy"));
}

TEST_F(ComandosTest, ASlowBuildIsLoggedAndAQuickOneIsNot)
{
    QList<qint64> tiques;
    DemandsModel::Ambiente a = ambiente();
    a.milissegundos = [&] { return tiques.isEmpty() ? qint64(0) : tiques.takeFirst(); };
    DemandsModel m(false, portas, a);
    tiques = {100, 109};
    m.dosComandos().abrirComandos();
    m.dosComandos().carregarComandos();
    EXPECT_FALSE(log().contains(QStringLiteral("paleta de comandos: lista montada")));
    m.dosComandos().fecharComandos();
    tiques = {100, 110};
    m.dosComandos().abrirComandos();
    m.dosComandos().carregarComandos();
    EXPECT_TRUE(log().contains(QStringLiteral("paleta de comandos: lista montada em 10 ms\n")));
}

TEST_F(ComandosTest, TheKeepAwakeRowsSayUntilWhen)
{
    const QList<Comando> t = tabela(contexto());
    rodar(t, "acordado.1h");
    ASSERT_TRUE(acordado->manualAte());
    EXPECT_EQ(agora.secsTo(*acordado->manualAte()), 3600);
    EXPECT_EQ(modelo->aviso(),
              QStringLiteral("Mantendo acordado até ")
                  + agora.addSecs(3600).toLocalTime().toString(QStringLiteral("HH:mm")));
    // With a period running, the row that ends it is offered.
    EXPECT_TRUE(comandoDeId(tabela(ContextoDosComandos::de(*modelo)), "acordado.desligar"));
    rodar(t, "acordado.sempre");
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Mantendo acordado até você desligar"));
    rodar(tabela(ContextoDosComandos::de(*modelo)), "acordado.desligar");
    EXPECT_FALSE(acordado->manualAte());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("O computador pode dormir."));
    EXPECT_FALSE(comandoDeId(tabela(ContextoDosComandos::de(*modelo)), "acordado.desligar"));
}

// The focused project's agent session runs in tmux without the delivery channel.
class ComandosDoCanalTest : public ComandosTest
{
protected:
    void SetUp() override
    {
        ComandosTest::SetUp();
        Canal::definirAjudanteParaTeste(QStringLiteral(QUENVAR_TEST_FAKES "/canal"));
        pasta = home.file(QStringLiteral("p/Horta Site"));
        registrar({{QStringLiteral("Horta Site"), {}, QJsonObject{{"flags", "--model  opus"}}}});
        modelo->setFiltroProjeto(QStringLiteral("Horta Site"));
        ModeloDaThread::ServicosDaParada s = ModeloDaThread::ServicosDaParada::padrao();
        s.aoFundo = [this](std::function<void()> f) { fundosDaParada.append(std::move(f)); };
        s.naPrincipal = [](std::function<void()> f) { f(); };
        s.sessaoSemCanal = [this](const QString &p) { return p == pasta; };
        modelo->daThread().setServicosDaParada(s);
    }

    QString pasta;
    QList<std::function<void()>> fundosDaParada;
};

TEST_F(ComandosDoCanalTest, TheOpenPaletteGainsTheReopenRowOnceTheCheckAnswers)
{
    EstadoDosComandos &estado = *modelo->estadoDosComandos();
    modelo->dosComandos().abrirComandos();
    dispararAgendados();
    EXPECT_FALSE(comandoDeId(*modelo->dosComandos().comandosGuardados(), "canal.reabrir"));
    estado.setBusca(QStringLiteral("canal"));
    EXPECT_TRUE(modelo->dosComandos().resultadosDeComandos().isEmpty());
    ASSERT_EQ(fundosDaParada.size(), 1);
    int anuncios = 0;
    QObject::connect(&estado, &EstadoDosComandos::mudou, [&] { ++anuncios; });
    fundosDaParada.takeFirst()();
    EXPECT_EQ(modelo->pastaComSessaoSemCanal(), pasta);
    EXPECT_EQ(anuncios, 1);
    EXPECT_FALSE(modelo->dosComandos().resultadosGuardados());
    const QList<Comando> r = modelo->dosComandos().resultadosDeComandos();
    ASSERT_EQ(idsDosComandos(r), QStringList{"canal.reabrir"});
    EXPECT_EQ(r.at(0).titulo, QStringLiteral("Reabrir a sessão de Horta Site com o canal"));

    // Delivery through the channel switched off, or the helper missing, offers nothing.
    home.write(QStringLiteral(".quenvar/config.json"), R"({"entregarPorCanal": false})");
    EXPECT_FALSE(comandoDeId(modelo->dosComandos().comandos(), "canal.reabrir"));
    home.write(QStringLiteral(".quenvar/config.json"), R"({"entregarPorCanal": true})");
    EXPECT_TRUE(comandoDeId(modelo->dosComandos().comandos(), "canal.reabrir"));
    Canal::definirAjudanteParaTeste(home.file(QStringLiteral("nada/canal")));
    EXPECT_FALSE(comandoDeId(modelo->dosComandos().comandos(), "canal.reabrir"));
}

TEST_F(ComandosDoCanalTest, ChoosingTheReopenRowRestartsTheSessionWithTheRegistrysFlags)
{
    if (!TmuxScratch::available())
        GTEST_SKIP() << "no tmux";
    TmuxScratch tmux(home.file(QStringLiteral("tmux")));
    FakeClock relogio(1);
    Config config = Config::load();
    config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude");
    config.save();
    const QString sessao = Sessoes::nome(pasta);
    ASSERT_EQ(Sessoes::rodar({QStringLiteral("new-session"),
                              QStringLiteral("-d"),
                              QStringLiteral("-s"),
                              sessao,
                              QStringLiteral("-c"),
                              pasta,
                              QStringLiteral("exec cat")})
                  .saiu,
              0);
    home.write(QStringLiteral(".claude/sessions/horta.json"),
               QJsonDocument(QJsonObject{{"name", "horta"},
                                         {"kind", "interactive"},
                                         {"cwd", pasta},
                                         {"status", "idle"},
                                         {"pid", QCoreApplication::applicationPid()},
                                         {"sessionId", "conversa-1"}})
                   .toJson());

    modelo->setPastaComSessaoSemCanal(pasta);
    modelo->dosComandos().abrirComandos();
    modelo->estadoDosComandos()->setBusca(QStringLiteral("reabrir a sessao"));
    modelo->dosComandos().confirmarComando();
    QCoreApplication::processEvents();
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Reabrindo horta com o canal, na mesma conversa."));
    EXPECT_TRUE(log().contains(QStringLiteral("comando: canal.reabrir\n")));

    // The new pane's command: the agent with the registry's flags, each word on its own.
    const QString comando = Sessoes::rodar({QStringLiteral("list-panes"),
                                            QStringLiteral("-t"),
                                            QLatin1Char('=') + sessao,
                                            QStringLiteral("-F"),
                                            QStringLiteral("#{pane_start_command}")})
                                .saida.trimmed();
    EXPECT_TRUE(comando.contains(QStringLiteral("--model"))
                && comando.contains(QStringLiteral("opus"))
                && comando.contains(QStringLiteral("conversa-1")))
        << comando.toStdString();
    EXPECT_FALSE(comando.contains(QStringLiteral("skip-permissions"))) << comando.toStdString();
    // The fresh session's warning is answered in the background before the clock goes.
    EXPECT_TRUE(tmux.waitForSignal(QStringLiteral("quenvar-aviso")));
    QThreadPool::globalInstance()->waitForDone(kPrazoDeTesteMs);
}
