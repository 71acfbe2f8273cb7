#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Traducao.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/VistaDasTarefas.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TaskStoreSignals.h"
#include "platform/DesktopOpener.h"
#include "support/ArquivosPequenos.h"

using Threads::thread;

namespace {

const QString kSite = QStringLiteral("Site");

class TaskActionsTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Wednesday 12 November 2025, in the evening.
        agora = QDateTime(QDate(2025, 11, 12), QTime(20, 0));
        Tarefa::definirRelogio([this] { return agora; });
    }
    void TearDown() override
    {
        Tarefa::definirRelogio({});
        ModelTest::TearDown();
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
    static Tarefa secao(Tarefa t)
    {
        t.tipo = Tarefa::Tipo::cabecalho;
        return t;
    }
    static Tarefa nivel(Tarefa t, qint64 n)
    {
        t.nivel = n;
        return t;
    }

    void gravar(const CaixaDeTarefas::Mapa &mapa) { ASSERT_TRUE(CaixaDeTarefas::gravar(mapa)); }

    std::unique_ptr<DemandsModel> filtrado(const QString &projeto, bool comThreads = false)
    {
        auto m = criar(comThreads);
        m->setFiltroProjeto(projeto);
        m->cargaDasTarefas().carregarTarefas();
        return m;
    }

    static QList<Tarefa> lista(const QString &chave)
    {
        return CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa()).value(chave);
    }
    static std::optional<Tarefa> achar(const QString &chave, const QString &id)
    {
        for (const Tarefa &t : lista(chave)) {
            if (t.id == id)
                return t;
        }
        return std::nullopt;
    }
    static QStringList titulos(const QList<Tarefa> &tarefas)
    {
        QStringList out;
        for (const Tarefa &t : tarefas)
            out.append(t.titulo);
        return out;
    }
};

} // namespace

// ---------------------------------------------------------------- creation line

TEST_F(TaskActionsTest, TheCreationLineMakesSectionsTasksOrNothing)
{
    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("primeira"), 10)}}});
    const auto m = filtrado(kSite);
    m->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    EXPECT_EQ(m->aviso(), QStringLiteral("⏎ cria · esc fecha"));

    m->colunaDeTarefas().setTituloDaTarefa(QString());
    m->colunaDeTarefas().salvarTarefa();
    EXPECT_EQ(bipes, 0);
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral(" x "));
    m->colunaDeTarefas().salvarTarefa();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(lista(kSite).size(), 1);

    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("# Mercado"));
    m->colunaDeTarefas().salvarTarefa();
    const QList<Tarefa> depois = CaixaDeTarefas::abertas(kSite);
    ASSERT_EQ(depois.size(), 2);
    EXPECT_EQ(depois.last().titulo, QStringLiteral("Mercado"));
    EXPECT_TRUE(depois.last().ehCabecalho());
    // The line stays open, empty, under the new row.
    EXPECT_TRUE(m->colunaDeTarefas().criandoTarefa());
    EXPECT_EQ(m->colunaDeTarefas().tituloDaTarefa(), QString());
    EXPECT_EQ(m->tarefaEmFoco(), depois.last().id);

    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("leite"));
    m->colunaDeTarefas().salvarTarefa();
    EXPECT_EQ(titulos(CaixaDeTarefas::abertas(kSite)),
              (QStringList{
                  QStringLiteral("primeira"), QStringLiteral("Mercado"), QStringLiteral("leite")}));
}

TEST_F(TaskActionsTest, ATagWindowCreatesTasksInTheFocusedRowsProject)
{
    Tarefa comTag = linha(QStringLiteral("a"), QStringLiteral("pão"));
    comTag.tags = QStringList{QStringLiteral("casa")};
    gravar({{kSite, {comTag}}});
    const auto m = criar();
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->cargaDasTarefas().carregarTarefas();

    m->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("# Mercado"));
    m->colunaDeTarefas().salvarTarefa();
    const QList<Tarefa> depois = CaixaDeTarefas::abertas(kSite);
    ASSERT_EQ(depois.size(), 2);
    EXPECT_EQ(depois.last().titulo, QStringLiteral("Mercado"));
    EXPECT_FALSE(depois.last().ehCabecalho());
    EXPECT_EQ(depois.last().tags, QStringList{QStringLiteral("casa")});

    // Without a row to take the project from the tag window refuses.
    gravar({});
    m->cargaDasTarefas().carregarTarefas();
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("outra"));
    m->colunaDeTarefas().salvarTarefa();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Etiqueta sem tarefa: crie a primeira pelo projeto, com #casa."));
    EXPECT_TRUE(lista(kSite).isEmpty());
}

TEST_F(TaskActionsTest, ANewTaskTakesItsIndentAttachmentsAndDiaryDay)
{
    gravar({{kSite,
             {nivel(linha(QStringLiteral("a"), QStringLiteral("dois"), 10), 2),
              secao(linha(QStringLiteral("s"), QStringLiteral("Seção"), 20))}}});
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    EXPECT_EQ(m->colunaDeTarefas().recuoDaCriacao(), 2);
    m->colunaDeTarefas().setRecuoDaCriacao(3);
    m->colunaDeTarefas().setAnexosDaCriacao({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("fundo"));
    m->colunaDeTarefas().salvarTarefa();
    auto nova = achar(kSite, *m->tarefaEmFoco());
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->nivel, 3);
    EXPECT_EQ(nova->anexos, QStringList{QStringLiteral("/tmp/a.png")});
    EXPECT_TRUE(m->colunaDeTarefas().anexosDaCriacao().isEmpty());

    // Under a section nothing is indented, whatever the line asked for.
    m->setTarefaEmFoco(QStringLiteral("s"));
    m->colunaDeTarefas().setRecuoDaCriacao(3);
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("raso"));
    m->colunaDeTarefas().salvarTarefa();
    nova = achar(kSite, *m->tarefaEmFoco());
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->nivel, std::nullopt);

    // A Diary task without its own date takes the day in view; one with a date keeps it.
    const auto diario = criar();
    diario->setFiltroProjeto(QStringLiteral("Diário"));
    diario->setDiaDaJanela(QDateTime(QDate(2025, 11, 20), QTime(0, 0)));
    diario->cargaDasTarefas().carregarTarefas();
    diario->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    diario->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("comprar flores"));
    diario->colunaDeTarefas().salvarTarefa();
    diario->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("dentista amanhã"));
    diario->colunaDeTarefas().salvarTarefa();
    const QList<Tarefa> doDiario = CaixaDeTarefas::abertas(QStringLiteral("Diário"));
    ASSERT_EQ(doDiario.size(), 2);
    EXPECT_EQ(doDiario.at(0).vence, QDate(2025, 11, 20).startOfDay());
    EXPECT_EQ(doDiario.at(0).comHora, false);
    EXPECT_EQ(doDiario.at(1).vence->date(), QDate(2025, 11, 13));
}

TEST_F(TaskActionsTest, TabOnTheCreationLineStopsAtTheCeiling)
{
    gravar({{kSite,
             {nivel(linha(QStringLiteral("a"), QStringLiteral("um"), 10), 1),
              secao(linha(QStringLiteral("s"), QStringLiteral("Seção"), 20))}}});
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    EXPECT_EQ(m->colunaDeTarefas().recuoDaCriacao(), 1);
    m->colunaDeTarefas().recuarCriacao(1);
    EXPECT_EQ(m->colunaDeTarefas().recuoDaCriacao(), 2);
    m->colunaDeTarefas().recuarCriacao(1);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->colunaDeTarefas().recuoDaCriacao(), 2);

    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("# sec"));
    m->colunaDeTarefas().recuarCriacao(-1);
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(m->colunaDeTarefas().recuoDaCriacao(), 2);

    m->setTarefaEmFoco(QStringLiteral("s"));
    m->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    m->colunaDeTarefas().recuarCriacao(1);
    EXPECT_EQ(bipes, 3);
    EXPECT_EQ(m->colunaDeTarefas().recuoDaCriacao(), 0);
}

TEST_F(TaskActionsTest, ApplyingASuggestionReplacesOnlyTheLastMark)
{
    Tarefa comTag = linha(QStringLiteral("a"), QStringLiteral("x"));
    comTag.tags = QStringList{QStringLiteral("casamento")};
    gravar({{kSite, {comTag}}});
    const auto m = filtrado(kSite);
    m->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("#casam bolo #cas"));
    ASSERT_FALSE(m->colunaDeTarefas().sugestoes().isEmpty());
    EXPECT_EQ(m->colunaDeTarefas().sugestoes().first().texto, QStringLiteral("#casamento"));
    m->colunaDeTarefas().aplicarSugestao();
    EXPECT_EQ(m->colunaDeTarefas().tituloDaTarefa(), QStringLiteral("#casam bolo #casamento "));
    EXPECT_TRUE(m->colunaDeTarefas().sugestoes().isEmpty());
    EXPECT_TRUE(m->colunaDeTarefas().pedirFocoNaTarefa());

    // A section line offers nothing.
    m->colunaDeTarefas().fecharCriacaoDeTarefa();
    m->colunaDeTarefas().abrirCriacaoDeTarefa(true);
    m->colunaDeTarefas().setTituloDaTarefa(QStringLiteral("#cas"));
    EXPECT_TRUE(m->colunaDeTarefas().sugestoes().isEmpty());
}

// ---------------------------------------------------------------- indent, order and search

TEST_F(TaskActionsTest, IndentCeilingAndLimits)
{
    gravar({{kSite,
             {linha(QStringLiteral("a"), QStringLiteral("a"), 10),
              nivel(linha(QStringLiteral("b"), QStringLiteral("b"), 20), 3),
              nivel(linha(QStringLiteral("c"), QStringLiteral("c"), 30), 3),
              nivel(linha(QStringLiteral("d"), QStringLiteral("d"), 40), 1)}}});
    const auto m = filtrado(kSite);
    EXPECT_EQ(m->colunaDeTarefas().tetoDoRecuo(QStringLiteral("a")), 0);
    EXPECT_EQ(m->colunaDeTarefas().tetoDoRecuo(QStringLiteral("c")), 3);

    m->setTarefaEmFoco(QStringLiteral("c"));
    m->colunaDeTarefas().identarTarefa(1);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(achar(kSite, QStringLiteral("c"))->nivel, 3);

    m->setTarefaEmFoco(QStringLiteral("d"));
    m->colunaDeTarefas().identarTarefa(-1);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(achar(kSite, QStringLiteral("d"))->nivel, std::nullopt);
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("d"));
    // Every attempt, refused or not, left an undo step.
    EXPECT_EQ(m->desfazer().pilhasDeDesfazer().at(DemandsModel::Foco::tarefas).size(), 2);
}

TEST_F(TaskActionsTest, ATagWindowsCeilingLooksPastOtherProjects)
{
    auto comTag = [&](const QString &id, qint64 ordem, qint64 n) {
        Tarefa t = nivel(linha(id, id, ordem), n);
        t.tags = QStringList{QStringLiteral("casa")};
        return t;
    };
    gravar({{QStringLiteral("A"),
             {comTag(QStringLiteral("a1"), 10, 2), comTag(QStringLiteral("a2"), 20, 0)}},
            {QStringLiteral("B"), {comTag(QStringLiteral("b1"), 10, 0)}}});
    const auto m = criar();
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_EQ(m->colunaDeTarefas().tetoDoRecuo(QStringLiteral("a2")), 3);
    // The row above b1 belongs to another project: b1 starts its own.
    EXPECT_EQ(m->colunaDeTarefas().tetoDoRecuo(QStringLiteral("b1")), 0);
}

TEST_F(TaskActionsTest, ReorderingIsRefusedWhileASearchIsTyped)
{
    gravar({{kSite,
             {linha(QStringLiteral("a"), QStringLiteral("alfa"), 10),
              linha(QStringLiteral("b"), QStringLiteral("alfa 2"), 20)}}});
    const auto m = filtrado(kSite);
    m->colunaDeTarefas().setFiltroDeTarefas(QStringLiteral("alfa"));
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().moverTarefaNaOrdem(1);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Limpe a busca para reordenar — a lista filtrada esconde vizinhos."));
    EXPECT_EQ(titulos(CaixaDeTarefas::abertas(kSite)).first(), QStringLiteral("alfa"));

    m->colunaDeTarefas().limparFiltroDeTarefas();
    m->colunaDeTarefas().moverTarefaNaOrdem(1);
    EXPECT_EQ(titulos(CaixaDeTarefas::abertas(kSite)).first(), QStringLiteral("alfa 2"));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("a"));
}

TEST_F(TaskActionsTest, LeavingTheSearchKeepsAShownFocusOrTakesTheFirst)
{
    gravar({{kSite,
             {secao(linha(QStringLiteral("s"), QStringLiteral("Seção"), 5)),
              linha(QStringLiteral("a"), QStringLiteral("alfa"), 10),
              linha(QStringLiteral("b"), QStringLiteral("beta"), 20)}}});
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().abrirFiltroDeTarefas();
    EXPECT_TRUE(m->colunaDeTarefas().filtrandoTarefas());
    EXPECT_EQ(m->foco(), DemandsModel::Foco::tarefas);
    m->colunaDeTarefas().setFiltroDeTarefas(QStringLiteral("bet"));
    m->colunaDeTarefas().sairDoFiltroDeTarefas();
    EXPECT_FALSE(m->colunaDeTarefas().filtrandoTarefas());
    EXPECT_EQ(m->colunaDeTarefas().filtroDeTarefas(), QStringLiteral("bet"));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("b"));
}

// ---------------------------------------------------------------- postpone

TEST_F(TaskActionsTest, PostponingReadsTheTypedDate)
{
    Tarefa t = linha(QStringLiteral("a"), QStringLiteral("ligar"));
    t.vence = QDate(2025, 11, 10).startOfDay();
    gravar({{kSite, {t}}});
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("a"));

    m->colunaDeTarefas().abrirAdiamento();
    EXPECT_EQ(m->colunaDeTarefas().adiandoTarefa(), QStringLiteral("a"));
    m->colunaDeTarefas().setTextoDoAdiamento(QStringLiteral("  blablá "));
    m->colunaDeTarefas().confirmarAdiamento();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Não reconhecido: “blablá”. A data ficou como estava."));
    EXPECT_EQ(m->colunaDeTarefas().adiandoTarefa(), std::nullopt);
    EXPECT_EQ(achar(kSite, QStringLiteral("a"))->vence, t.vence);
    EXPECT_TRUE(log().contains(QStringLiteral("adiar: confirmando “  blablá ” em a")));

    // In the evening, tomorrow at an hour hides the task until then.
    m->colunaDeTarefas().adiarPeloMenu(QStringLiteral("a"), QStringLiteral("amanhã 9h"));
    auto depois = achar(kSite, QStringLiteral("a"));
    EXPECT_EQ(depois->vence, QDateTime(QDate(2025, 11, 13), QTime(9, 0)));
    EXPECT_EQ(depois->comHora, true);
    ASSERT_TRUE(m->aviso());
    EXPECT_TRUE(m->aviso()->endsWith(QStringLiteral(" — some da lista até lá.")))
        << m->aviso()->toStdString();
    EXPECT_TRUE(m->aviso()->startsWith(QStringLiteral("“ligar” para 13/11/25")));

    // An hour already past gives the short notice.
    m->colunaDeTarefas().setMostrarAntesDaHora(true);
    m->colunaDeTarefas().adiarPeloMenu(QStringLiteral("a"), QStringLiteral("hoje 8h"));
    EXPECT_EQ(achar(kSite, QStringLiteral("a"))->vence,
              QDateTime(QDate(2025, 11, 12), QTime(8, 0)));
    EXPECT_FALSE(m->aviso()->contains(QStringLiteral("some da lista")));

    m->colunaDeTarefas().adiarPeloMenu(QStringLiteral("a"), QStringLiteral("+3d"));
    depois = achar(kSite, QStringLiteral("a"));
    EXPECT_EQ(depois->vence, QDate(2025, 11, 15).startOfDay());
    EXPECT_EQ(depois->comHora, std::nullopt);

    m->colunaDeTarefas().adiarPeloMenu(QStringLiteral("a"), QString());
    depois = achar(kSite, QStringLiteral("a"));
    EXPECT_EQ(depois->vence, std::nullopt);
    EXPECT_EQ(m->aviso(), QStringLiteral("Data tirada de “ligar”."));
}

TEST_F(TaskActionsTest, ADiaryTaskKeepsItsDate)
{
    Tarefa t = linha(QStringLiteral("a"), QStringLiteral("diário"));
    t.vence = QDate(2025, 11, 12).startOfDay();
    gravar({{QStringLiteral("Diário"), {t}}});
    const auto m = filtrado(QStringLiteral("Diário"));
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().abrirAdiamento();
    m->colunaDeTarefas().setTextoDoAdiamento(QStringLiteral(" "));
    m->colunaDeTarefas().confirmarAdiamento();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(
        m->aviso(),
        QStringLiteral("Tarefa do Diário vive da data — escreva o novo dia em vez de apagar."));
    EXPECT_EQ(m->colunaDeTarefas().adiandoTarefa(), QStringLiteral("a"));
    EXPECT_EQ(m->colunaDeTarefas().textoDoAdiamento(), QStringLiteral(" "));
    EXPECT_EQ(achar(QStringLiteral("Diário"), QStringLiteral("a"))->vence, t.vence);
}

// ---------------------------------------------------------------- row actions

TEST_F(TaskActionsTest, UncheckAllKeepsRecurringRowsDone)
{
    auto feita = [&](const QString &id, qint64 ordem) {
        Tarefa t = linha(id, id, ordem);
        t.concluidaEm = agora.addSecs(-60);
        return t;
    };
    Tarefa recorrente = feita(QStringLiteral("c"), 30);
    recorrente.repeticaoTipo = QStringLiteral("relative");
    recorrente.repeticaoPadrao = Repeticao::Padrao::dias(2).json();
    gravar({{kSite,
             {feita(QStringLiteral("a"), 10),
              feita(QStringLiteral("b"), 20),
              recorrente,
              secao(feita(QStringLiteral("s"), 40))}}});
    const auto m = filtrado(kSite);
    // The search hides rows, not from uncheck-all.
    m->colunaDeTarefas().setFiltroDeTarefas(QStringLiteral("zzz"));
    m->colunaDeTarefas().desmarcarConcluidas(QStringLiteral("checklist"));
    EXPECT_EQ(
        m->aviso(),
        QStringLiteral("2 tarefas desmarcadas. · 1 recorrente mantida — a próxima já existe"));
    EXPECT_FALSE(achar(kSite, QStringLiteral("a"))->concluidaEm);
    EXPECT_FALSE(achar(kSite, QStringLiteral("b"))->concluidaEm);
    EXPECT_TRUE(achar(kSite, QStringLiteral("c"))->concluidaEm);
    EXPECT_TRUE(achar(kSite, QStringLiteral("s"))->concluidaEm);

    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("a"))}}});
    m->cargaDasTarefas().carregarTarefas();
    m->colunaDeTarefas().desmarcarConcluidas(QStringLiteral("paleta"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para desmarcar."));
    const QString linhas = log();
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("checklist: Site — 2 desmarcadas, 1 recorrentes mantidas")));
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("paleta: Site — 0 desmarcadas, 0 recorrentes mantidas")));
}

TEST_F(TaskActionsTest, CompletingToggleSectionsAndRecurrence)
{
    Tarefa recorrente = linha(QStringLiteral("r"), QStringLiteral("regar"), 10);
    recorrente.vence = QDate(2025, 11, 12).startOfDay();
    recorrente.repeticaoTipo = QStringLiteral("absolute");
    recorrente.repeticaoPadrao = Repeticao::Padrao::dias(3).json();
    gravar({{kSite, {recorrente, secao(linha(QStringLiteral("s"), QStringLiteral("Seção"), 20))}}});
    QStringList dias;
    const auto m = filtrado(kSite);
    portas.pipeline.ganchos.aoRegistrarNoDia
        = [&](const QString &texto, const QDateTime &dia, bool focar) {
              EXPECT_FALSE(focar);
              dias.append(texto + QLatin1Char('@') + dia.date().toString(Qt::ISODate));
          };

    m->colunaDeTarefas().alternarConclusaoDaTarefa(QStringLiteral("s"));
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(achar(kSite, QStringLiteral("s"))->concluidaEm);

    m->setTarefaEmFoco(QStringLiteral("r"));
    m->colunaDeTarefas().alternarConclusaoDaTarefa();
    EXPECT_TRUE(achar(kSite, QStringLiteral("r"))->concluidaEm);
    EXPECT_EQ(lista(kSite).size(), 3);
    EXPECT_EQ(m->colunaDeTarefas().concluidaAgora(), QStringLiteral("r"));
    ASSERT_TRUE(m->aviso());
    EXPECT_TRUE(m->aviso()->startsWith(QStringLiteral("Repete: próxima em ")))
        << m->aviso()->toStdString();
    EXPECT_EQ(dias, QStringList{QStringLiteral("Dia aberto pela tarefa “regar”.@2025-11-15")});
}

TEST_F(TaskActionsTest, ACompletionTheFileRefusedBeepsAndIsNotCounted)
{
    Tarefa feita = linha(QStringLiteral("f"), QStringLiteral("feita"), 20);
    feita.concluidaEm = agora.addSecs(-60);
    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("aberta"), 10), feita}}});
    const auto m = filtrado(kSite);
    {
        const ArquivosPequenos limite(16);
        m->colunaDeTarefas().alternarConclusaoDaTarefa(QStringLiteral("a"));
        EXPECT_EQ(bipes, 1);
        EXPECT_EQ(m->aviso(), QStringLiteral("não consegui gravar tarefas.json."));
        EXPECT_NE(m->colunaDeTarefas().concluidaAgora(), QStringLiteral("a"));
        m->colunaDeTarefas().desmarcarConcluidas(QStringLiteral("checklist"));
        EXPECT_EQ(bipes, 2);
        EXPECT_EQ(m->aviso(), QStringLiteral("não consegui gravar tarefas.json."));
    }
    EXPECT_FALSE(achar(kSite, QStringLiteral("a"))->concluidaEm);
    EXPECT_TRUE(achar(kSite, QStringLiteral("f"))->concluidaEm);
}

TEST_F(TaskActionsTest, AnUnreadableTaskFileIsNamedWhereTheListWouldBe)
{
    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("primeira"))}}});
    const auto m = filtrado(kSite);
    EXPECT_FALSE(m->colunaDeTarefas().avisoDasTarefas());

    QFile arquivo(CaixaDeTarefas::url());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write("{\"Site\": [ ,");
    arquivo.close();
    m->cargaDasTarefas().carregarTarefas();
    ASSERT_TRUE(m->colunaDeTarefas().avisoDasTarefas());
    EXPECT_TRUE(m->colunaDeTarefas().avisoDasTarefas()->contains(CaixaDeTarefas::url()));
    EXPECT_TRUE(m->colunaDeTarefas().avisoDasTarefas()->contains(QStringLiteral("linha 1")));
    const QList<VistaDasTarefas::Linha> linhas
        = VistaDasTarefas::linhas(VistaDasTarefas::entrada(m->colunaDeTarefas()));
    const auto vazia = std::find_if(linhas.cbegin(), linhas.cend(), [](const auto &l) {
        return l.tipo == VistaDasTarefas::Linha::Tipo::vazio;
    });
    ASSERT_NE(vazia, linhas.cend());
    EXPECT_EQ(vazia->texto, *m->colunaDeTarefas().avisoDasTarefas());

    // Mended by hand, the list comes back without a word.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(CaixaDeTarefas::codificado(
        {{kSite, {linha(QStringLiteral("a"), QStringLiteral("primeira"))}}}));
    arquivo.close();
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_FALSE(m->colunaDeTarefas().avisoDasTarefas());
    EXPECT_EQ(m->tarefas().size(), 1);
}

TEST_F(TaskActionsTest, DiaryDaysOfDatedTasksOpenOnceFromTodayOn)
{
    auto datada = [&](const QString &id, const QDate &dia) {
        Tarefa t = linha(id, id);
        t.vence = dia.startOfDay();
        return t;
    };
    Tarefa feita = datada(QStringLiteral("f"), QDate(2025, 11, 14));
    feita.concluidaEm = agora;
    gravar({{kSite,
             {datada(QStringLiteral("ontem"), QDate(2025, 11, 11)),
              datada(QStringLiteral("a"), QDate(2025, 11, 13)),
              datada(QStringLiteral("b"), QDate(2025, 11, 13)),
              feita,
              datada(QStringLiteral("apagado"), QDate(2025, 11, 16))}}});
    ASSERT_TRUE(DemandsStore::alterarReviews([](DemandsStore::Reviews &r) {
                    DemandsStore::Review apagado;
                    apagado.estado = QStringLiteral("apagado");
                    apagado.revisadoEm = QStringLiteral("2025-11-01T00:00:00Z");
                    r.insert(Diario::chaveDaThread(QDate(2025, 11, 16)), apagado);
                    return true;
                }).ok());
    QStringList dias;
    const auto m = criar();
    portas.pipeline.ganchos.aoRegistrarNoDia = [&](const QString &, const QDateTime &dia, bool) {
        dias.append(dia.date().toString(Qt::ISODate));
    };
    m->abrirDiasDasTarefasMarcadas();
    m->abrirDiasDasTarefasMarcadas();
    EXPECT_EQ(dias, QStringList{QStringLiteral("2025-11-13")});
}

TEST_F(TaskActionsTest, UnreadableReviewsOpenNoDiaryDayUntilTheyReadAgain)
{
    Tarefa datada = linha(QStringLiteral("a"), QStringLiteral("a"));
    datada.vence = QDate(2025, 11, 16).startOfDay();
    gravar({{kSite, {datada}}});
    QFile reviews(DemandsStore::caminhoDasReviews());
    ASSERT_TRUE(reviews.open(QIODevice::WriteOnly | QIODevice::Truncate));
    reviews.write("{ not json");
    reviews.close();
    QStringList dias;
    const auto m = criar();
    portas.pipeline.ganchos.aoRegistrarNoDia = [&](const QString &, const QDateTime &dia, bool) {
        dias.append(dia.date().toString(Qt::ISODate));
    };
    // The file may hold that the person deleted the day: it is not brought back on a guess.
    m->abrirDiasDasTarefasMarcadas();
    EXPECT_TRUE(dias.isEmpty());
    EXPECT_EQ(reviews.size(), qint64(10));

    // Mended, it says what it holds, and the day opens once.
    ASSERT_TRUE(reviews.remove());
    m->abrirDiasDasTarefasMarcadas();
    m->abrirDiasDasTarefasMarcadas();
    EXPECT_EQ(dias, QStringList{QStringLiteral("2025-11-16")});
}

TEST_F(TaskActionsTest, HighlightDeleteAndProject)
{
    gravar({{kSite,
             {linha(QStringLiteral("a"), QStringLiteral("a"), 10),
              linha(QStringLiteral("b"), QStringLiteral("b"), 20)}}});
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("b"));
    m->colunaDeTarefas().setConfirmandoExclusaoDeTarefa(QStringLiteral("b"));
    m->colunaDeTarefas().moverTarefa(1);
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("b"));
    EXPECT_EQ(m->colunaDeTarefas().confirmandoExclusaoDeTarefa(), std::nullopt);
    m->colunaDeTarefas().moverTarefa(-5);
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("a"));

    m->colunaDeTarefas().irParaOProjetoDaTarefa();
    EXPECT_EQ(m->aviso(), QStringLiteral("Já estamos em Site."));
    m->setSomenteTarefas(true);
    m->colunaDeTarefas().irParaOProjetoDaTarefa();
    EXPECT_EQ(m->aviso(), QStringLiteral("Esta janela é só deste checklist."));
    EXPECT_EQ(bipes, 2);

    m->colunaDeTarefas().apagarTarefa();
    EXPECT_EQ(titulos(lista(kSite)), QStringList{QStringLiteral("b")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa apagada."));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("b"));
}

namespace {

class AbridorGravado : public DesktopOpener::Backend
{
public:
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &) override { return true; }
    QList<QUrl> abertos;
};

} // namespace

TEST_F(TaskActionsTest, TheLinkComesFromTheFieldTheNotesOrTheTitle)
{
    Tarefa comNota = linha(QStringLiteral("a"), QStringLiteral("ler artigo"), 10);
    comNota.notas = QStringLiteral("ver https://exemplo.org/x hoje");
    gravar({{kSite, {comNota, linha(QStringLiteral("b"), QStringLiteral("nada"), 20)}}});
    AbridorGravado abridor;
    DesktopOpener::setBackendForTesting(&abridor);
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().abrirLinkDaTarefa();
    EXPECT_EQ(abridor.abertos, QList<QUrl>{QUrl(QStringLiteral("https://exemplo.org/x"))});
    EXPECT_EQ(m->aviso(), QStringLiteral("Abrindo exemplo.org."));

    m->setTarefaEmFoco(QStringLiteral("b"));
    m->colunaDeTarefas().abrirLinkDaTarefa();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Esta tarefa não tem link — o que tiver :// na frase vira um."));
    DesktopOpener::setBackendForTesting(nullptr);
}

// ---------------------------------------------------------------- edit modal

TEST_F(TaskActionsTest, TheEditModalOpensOnTheFocusedRowAndSaves)
{
    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("antes"))}}});
    const auto m = filtrado(kSite);
    m->colunaDeTarefas().setEscolhaAbertaNoModal(true);
    m->colunaDeTarefas().abrirEdicaoDaTarefa();
    EXPECT_FALSE(m->colunaDeTarefas().escolhaAbertaNoModal());
    ASSERT_TRUE(m->colunaDeTarefas().editandoTarefa());
    Tarefa editada = *m->colunaDeTarefas().editandoTarefa();
    editada.titulo = QStringLiteral("depois");
    m->colunaDeTarefas().guardarTarefaEditada(editada);
    EXPECT_EQ(achar(kSite, QStringLiteral("a"))->titulo, QStringLiteral("depois"));
    EXPECT_FALSE(m->colunaDeTarefas().editandoTarefa());
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa guardada."));

    // With no list for the row the modal stays open and nothing is written.
    const auto semProjeto = criar();
    semProjeto->setFiltroProjeto(std::nullopt); // the filter of the first window was kept
    semProjeto->colunaDeTarefas().setEditandoTarefa(editada);
    editada.titulo = QStringLiteral("perdida");
    semProjeto->colunaDeTarefas().guardarTarefaEditada(editada);
    EXPECT_TRUE(semProjeto->colunaDeTarefas().editandoTarefa());
    EXPECT_EQ(achar(kSite, QStringLiteral("a"))->titulo, QStringLiteral("depois"));
}

// ---------------------------------------------------------------- keys

TEST_F(TaskActionsTest, SingleKeysReachTheModel)
{
    gravar({{kSite,
             {linha(QStringLiteral("a"), QStringLiteral("a"), 10),
              linha(QStringLiteral("b"), QStringLiteral("b"), 20)}}});
    const auto m = filtrado(kSite);
    m->setTarefaEmFoco(QStringLiteral("a"));

    EXPECT_TRUE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("g")));
    EXPECT_TRUE(m->gNasTarefas());
    EXPECT_EQ(agendados.last().ms, 450);
    EXPECT_TRUE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("j")));
    EXPECT_FALSE(m->gNasTarefas());
    dispararAgendados();
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("b"));
    EXPECT_EQ(m->aviso(), std::nullopt);

    EXPECT_TRUE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("r")));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("\"r\" recomeça um checklist — este projeto não é um."));

    // d d deletes the focused row.
    EXPECT_TRUE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("d")));
    EXPECT_EQ(m->colunaDeTarefas().confirmandoExclusaoDeTarefa(), QStringLiteral("b"));
    EXPECT_TRUE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("d")));
    EXPECT_EQ(titulos(lista(kSite)), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("z")));
}

// ---------------------------------------------------------------- drops and migration

TEST_F(TaskActionsTest, ADropFromAnotherWindowBringsTheRowAndTellsTheOthers)
{
    gravar({{kSite,
             {linha(QStringLiteral("a"), QStringLiteral("a"), 10),
              linha(QStringLiteral("b"), QStringLiteral("b"), 20)}},
            {QStringLiteral("Lista"), {linha(QStringLiteral("c"), QStringLiteral("c"), 10)}}});
    const auto m = filtrado(kSite);
    QList<const QObject *> remetentes;
    QObject::connect(TaskStoreSignals::instance(),
                     &TaskStoreSignals::mudaramDeFora,
                     m.get(),
                     [&](const QObject *r) { remetentes.append(r); });

    m->colunaDeTarefas().soltarTarefa(QStringLiteral("c"), QStringLiteral("b"));
    EXPECT_EQ(titulos(CaixaDeTarefas::abertas(kSite)),
              (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    EXPECT_TRUE(lista(QStringLiteral("Lista")).isEmpty());
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa trazida de Lista para Site."));
    EXPECT_EQ(remetentes, QList<const QObject *>{m.get()});
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("c"));
    EXPECT_TRUE(log().contains(QStringLiteral("arraste: tarefa c de Lista → Site, antes de b")));

    // Dropped at the end of its own list, it becomes the last row.
    m->colunaDeTarefas().soltarNoFim(QStringLiteral("a"));
    EXPECT_EQ(titulos(CaixaDeTarefas::abertas(kSite)),
              (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(remetentes.size(), 1);
}

TEST_F(TaskActionsTest, ADropOnARowOfAnotherProjectInATagWindowBeeps)
{
    auto comTag = [&](const QString &id) {
        Tarefa t = linha(id, id);
        t.tags = QStringList{QStringLiteral("casa")};
        return t;
    };
    gravar({{QStringLiteral("A"), {comTag(QStringLiteral("a"))}},
            {QStringLiteral("B"), {comTag(QStringLiteral("b"))}}});
    const auto m = criar();
    m->setEtiquetaDaJanela(QStringLiteral("casa"));
    m->cargaDasTarefas().carregarTarefas();
    m->colunaDeTarefas().soltarTarefa(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(lista(QStringLiteral("A")).size(), 1);
    EXPECT_EQ(lista(QStringLiteral("B")).size(), 1);
    // The end of a tag window takes nothing.
    m->colunaDeTarefas().soltarNoFim(QStringLiteral("a"));
    EXPECT_EQ(lista(QStringLiteral("A")).size(), 1);
}

TEST_F(TaskActionsTest, DropsOutsideTheColumn)
{
    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("pintar"))}},
            {QStringLiteral("Lista"), {linha(QStringLiteral("c"), QStringLiteral("c"))}}});
    const auto m = filtrado(kSite);
    QStringList migradas;
    portas.agentes.ganchos.aoMigrarTarefa
        = [&](const QString &projeto, const QString &titulo, const QString &texto) {
              EXPECT_TRUE(texto.contains(titulo));
              migradas.append(projeto + QLatin1Char('/') + titulo);
          };

    EXPECT_FALSE(m->colunaDeTarefas().soltarTarefaFora(QStringLiteral("a"), true));
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Abra uma thread para receber a tarefa — ou solte na lista para "
                             "virar thread nova."));
    EXPECT_FALSE(m->colunaDeTarefas().soltarTarefaFora(QStringLiteral("c"), true));
    EXPECT_EQ(bipes, 2);

    EXPECT_TRUE(m->colunaDeTarefas().soltarTarefaFora(QStringLiteral("a"), false));
    EXPECT_EQ(migradas, QStringList{QStringLiteral("Site/pintar")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa virou assunto novo em Site."));
    // The row stays where it is.
    EXPECT_EQ(lista(kSite).size(), 1);

    // A row of another window dropped on the list moves here and becomes a new thread.
    EXPECT_TRUE(m->colunaDeTarefas().soltarTarefaFora(QStringLiteral("c"), false));
    EXPECT_EQ(migradas.last(), QStringLiteral("Site/c"));
    EXPECT_EQ(lista(kSite).size(), 2);
    EXPECT_FALSE(m->colunaDeTarefas().soltarTarefaFora(QStringLiteral("nenhuma"), false));
}

TEST_F(TaskActionsTest, MigratingIntoTheOpenThread)
{
    ThreadDeDemandas ia
        = thread(QStringLiteral("site-0001"), kSite, {Threads::demanda(QStringLiteral("d1"))});
    ia.sessao = QStringLiteral("site");
    ThreadDeDemandas manual = thread(QStringLiteral("site-0002"), kSite);
    manual.origem = QStringLiteral("manual");
    historia = {ia, manual};
    gravar({{kSite,
             {linha(QStringLiteral("a"), QStringLiteral("pintar"), 10),
              secao(linha(QStringLiteral("s"), QStringLiteral("Seção"), 20))}}});
    const auto m = filtrado(kSite, true);
    struct Envio
    {
        QString projeto, sessao, texto, origem, thread;
    };
    QList<Envio> envios;
    portas.pipeline.ganchos.aoDespachar = [&](const QString &projeto,
                                              const QString &sessao,
                                              const QString &texto,
                                              const std::optional<QString> &,
                                              const QString &origem,
                                              const QString &thread,
                                              const std::optional<QUrl> &) {
        envios.append({projeto, sessao, texto, origem, thread});
    };

    m->setTarefaEmFoco(QStringLiteral("s"));
    m->colunaDeTarefas().pedirMigracao();
    EXPECT_EQ(m->aviso(), QStringLiteral("Seção não vira demanda."));
    EXPECT_EQ(m->colunaDeTarefas().migrandoTarefa(), std::nullopt);

    m->selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
    m->setTarefaEmFoco(QStringLiteral("a"));
    m->colunaDeTarefas().pedirMigracao();
    EXPECT_EQ(m->colunaDeTarefas().migrandoTarefa(), QStringLiteral("a"));
    EXPECT_TRUE(m->colunaDeTarefas().teclaNasTarefas(QStringLiteral("t")));
    EXPECT_EQ(m->colunaDeTarefas().migrandoTarefa(), std::nullopt);
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa enviada para site-0001."));
    EXPECT_EQ(achar(kSite, QStringLiteral("a"))->thread, QStringLiteral("site-0001"));
    // Shown at once as a provisional record, sent on the next turn.
    const auto mostrada = m->atual();
    ASSERT_TRUE(mostrada);
    ASSERT_EQ(mostrada->demandas.size(), 2);
    EXPECT_EQ(mostrada->demandas.last().referencia, QStringLiteral("site-0001.2"));
    EXPECT_TRUE(envios.isEmpty());
    dispararAgendados();
    ASSERT_EQ(envios.size(), 1);
    const QString pedido = achar(kSite, QStringLiteral("a"))->pedidoDeThread(kSite, true);
    EXPECT_EQ(envios.first().texto,
              QStringLiteral("Demanda nova na thread site-0001, sobre o mesmo assunto.\n\n")
                  + pedido);
    EXPECT_EQ(envios.first().origem, QStringLiteral("tarefa"));
    EXPECT_EQ(envios.first().sessao, QStringLiteral("site"));
    EXPECT_TRUE(log().contains(QStringLiteral("demandas: tarefa de ")));

    // A manual thread receives the text alone, as a record.
    m->selecionar(QStringLiteral("site-0002"), QStringLiteral("teste"));
    m->colunaDeTarefas().migrarParaThreadAberta();
    dispararAgendados();
    ASSERT_EQ(envios.size(), 2);
    EXPECT_EQ(envios.last().texto, QStringLiteral("/") + pedido);
}

TEST_F(TaskActionsTest, MigratingToAnotherProject)
{
    gravar({{kSite, {linha(QStringLiteral("a"), QStringLiteral("a"))}}});
    const auto m = filtrado(kSite);
    m->colunaDeTarefas().escolherProjetoDaMigracao();
    EXPECT_EQ(m->migrandoParaProjeto(), QStringLiteral("a"));
    EXPECT_TRUE(m->daLista().seletorProjetoAberto());
    m->colunaDeTarefas().migrarParaOutroProjeto(QStringLiteral("a"), QStringLiteral("Loja"));
    EXPECT_TRUE(lista(kSite).isEmpty());
    EXPECT_EQ(lista(QStringLiteral("Loja")).size(), 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa movida para Loja."));
    EXPECT_TRUE(log().contains(QStringLiteral("migração: tarefa a de Site → tarefas de Loja")));
    // Undo restores both lists.
    m->setFoco(DemandsModel::Foco::tarefas);
    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(lista(kSite).size(), 1);
    EXPECT_TRUE(lista(QStringLiteral("Loja")).isEmpty());
}
