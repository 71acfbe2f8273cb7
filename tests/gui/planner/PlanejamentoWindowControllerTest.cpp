#include "gui/planner/PlanejamentoWindowController.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "PlanejamentoDeTeste.h"
#include "base/config/Traducao.h"
#include "base/planner/TarefasDoPlano.h"
#include "gui/planner/ListaDoPlanejamento.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "support/AmbienteDoPlanoDeTeste.h"
#include "support/AteQue.h"

namespace {

class PlanejamentoWindowControllerTest : public PlanejamentoDeTeste
{
protected:
    static BlocoPlanejado aCriar(const QString &tarefa, int inicio)
    {
        BlocoPlanejado b = blocoEm(tarefa, inicio);
        b.naAgenda = QString();
        return b;
    }
    // A key as the keyboard delivers it: to the widget with the focus in the active window.
    static void tecla(QWidget *janela,
                      Qt::Key k,
                      const QString &texto = {},
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::focusWidget();
        if (!alvo || alvo->window() != janela)
            alvo = janela;
        QTest::keyClick(alvo, k, mods);
        Q_UNUSED(texto);
        processar();
    }
};

// The real store, counting its reads of the day's tasks.
class TarefasContadas final : public TarefasDoPlano
{
public:
    std::optional<QString> assinatura() const override { return m_caixa->assinatura(); }
    std::optional<CaixaDeTarefas::Mapa> lido() const override { return m_caixa->lido(); }
    TarefasDoDia::Resultado montar(const QDateTime &dia, bool comConcluidas) const override
    {
        ++leituras;
        return m_caixa->montar(dia, comConcluidas);
    }

    mutable int leituras = 0;

private:
    std::shared_ptr<TarefasDoPlano> m_caixa = TarefasDoPlano::daCaixa();
};

} // namespace

// The show in the turn that built the model takes the tasks the model has just read, unless the
// store changed in between; a later show reads them again.
TEST_F(PlanejamentoWindowControllerTest, AShowReadsTheTasksAgainUnlessTheModelHasJustReadThem)
{
    const Tarefa a = tarefaDoDia(QStringLiteral("tar-a"), local("2024-05-01 09:00"));
    const Tarefa b = tarefaDoDia(QStringLiteral("tar-b"), local("2024-05-01 10:00"));
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {a}}});
    const auto construir = [this](std::shared_ptr<TarefasDoPlano> tarefas) {
        controlador = std::make_unique<PlanejamentoWindowController>(
            local("2024-05-01 15:20"),
            PlanejamentoModelo::Pecas{
                &cliente(),
                std::move(tarefas),
                std::make_shared<AmbienteDoPlanoDeTeste>(AmbienteDoPlanoDeTeste::Ganchos{
                    [this] { return agora; }, [this] { ++bipes; }})});
    };
    const auto tarefas = std::make_shared<TarefasContadas>();
    construir(tarefas);
    controlador->show();
    EXPECT_EQ(tarefas->leituras, 1);
    processar();
    controlador->window()->close();
    processar();
    controlador->show();
    EXPECT_EQ(tarefas->leituras, 2);

    construir(TarefasDoPlano::daCaixa());
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {a, b}}});
    controlador->show();
    QStringList hoje;
    for (const PlanejamentoModelo::Entrada &e : controlador->modelo().paraHoje())
        hoje << e.id;
    EXPECT_EQ(hoje, (QStringList{"tar-a", "tar-b"}));
}

TEST_F(PlanejamentoWindowControllerTest, ShowingBuildsTheWindowOnceAndClosingStopsTheCheck)
{
    int fechamentos = 0;
    PlanejamentoWindowController &c = janela();
    QObject::connect(&c, &PlanejamentoWindowController::fechada, [&] { ++fechamentos; });
    QWidget *w = c.window();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Its design size, within what the test's small screen gives a window.
    EXPECT_EQ(w->size(), QSize(1180, 820).boundedTo(JanelaReusavel::maiorTamanho(w->screen())));
    EXPECT_EQ(w->minimumSize(), QSize(720, 480));
    EXPECT_TRUE(w->windowTitle().startsWith(::tr(QStringLiteral("Planejar · %@"), QString())));
    ASSERT_TRUE(c.modelo().relogio());
    EXPECT_TRUE(c.modelo().relogio()->isActive());
    EXPECT_EQ(c.modelo().relogio()->interval(), 1500);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::regular);

    w->close();
    processar();
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(c.modelo().relogio());
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::acessorio);

    c.show();
    processar();
    EXPECT_EQ(c.window(), w);
    EXPECT_TRUE(c.modelo().relogio());
}

TEST_F(PlanejamentoWindowControllerTest, TheSyncButtonCountsWhatWouldGoAndThePlacingHintWins)
{
    PlanoDoDia plano;
    for (int i = 0; i < 3; ++i) {
        const QString id = QStringLiteral("plano-0000000%1").arg(i);
        plano.itens.append(ItemDoPlano{id, QStringLiteral("Item %1").arg(i)});
        plano.blocos.append(aCriar(id, 480 + 30 * i));
    }
    escreverPlano(plano);
    PlanejamentoWindowController &c = janela();
    PlanejamentoView *v = c.tela();
    PlanejamentoModelo &m = c.modelo();
    ASSERT_EQ(m.aSincronizar().size(), 3);
    EXPECT_TRUE(v->botaoSincronizar()->isVisible());
    EXPECT_EQ(v->botaoSincronizar()->text(), QStringLiteral("Sincronizar (3)"));
    m.resetar();
    processar();
    EXPECT_FALSE(v->botaoSincronizar()->isVisible());

    const QString lista = PlanejamentoView::dica(m);
    EXPECT_TRUE(lista.startsWith(QStringLiteral("j k anda · ")));
    m.setFoco(PlanejamentoModelo::Foco::grade);
    EXPECT_TRUE(PlanejamentoView::dica(m).startsWith(QStringLiteral("j k anda nos blocos")));
    m.setEditandoDuracao(QStringLiteral("plano-00000000"));
    EXPECT_TRUE(PlanejamentoView::dica(m).startsWith(QStringLiteral("duração: ")));
    m.setColocando(QStringLiteral("plano-00000000"));
    processar();
    // The keys are named as this keyboard names them.
    EXPECT_EQ(
        v->barraDeDica()->text(),
        QStringLiteral("j k meia hora · Shift+J Shift+K uma hora · Enter põe aqui · esc desiste"));
}

TEST_F(PlanejamentoWindowControllerTest, ReturnResetsInTheConfirmationAndEscapeKeepsThePlan)
{
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Revisão")}};
    plano.blocos = {blocoEm(QStringLiteral("plano-00000001"), 540)};
    escreverPlano(plano);
    PlanejamentoWindowController &c = janela();
    PlanejamentoView *v = c.tela();

    v->botaoResetar()->click();
    processar();
    ASSERT_EQ(v->painelAberto(), QStringLiteral("reset"));
    ASSERT_TRUE(v->conteudoDoPainel());
    QTest::keyClick(v->conteudoDoPainel(), Qt::Key_Escape);
    processar();
    EXPECT_FALSE(v->confirmandoReset());
    EXPECT_TRUE(v->painelAberto().isEmpty());
    EXPECT_EQ(c.modelo().plano().blocos.size(), 1);

    v->botaoResetar()->click();
    processar();
    QTest::keyClick(v->conteudoDoPainel(), Qt::Key_Return);
    processar();
    EXPECT_FALSE(v->confirmandoReset());
    EXPECT_TRUE(c.modelo().plano().blocos.isEmpty());
    EXPECT_TRUE(c.modelo().plano().itens.isEmpty());
    EXPECT_TRUE(planoNoDisco().blocos.isEmpty());
}

TEST_F(PlanejamentoWindowControllerTest, EachFieldOpensItsPanelAndTheKeyboardComesBackAfter)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanejamentoWindowController &c = janela();
    PlanejamentoView *v = c.tela();
    PlanejamentoModelo &m = c.modelo();
    const struct
    {
        const char *qual;
        std::function<void()> abrir;
        std::function<void()> fechar;
    } casos[] = {
        {"adiar",
         [&] { m.setAdiando(QStringLiteral("tar-1")); },
         [&] { m.setAdiando(std::nullopt); }},
        {"migrar",
         [&] { m.setMigrando(QStringLiteral("tar-1")); },
         [&] { m.setMigrando(std::nullopt); }},
        {"sincronia", [&] { m.setSincronizando(true); }, [&] { m.setSincronizando(false); }},
        {"apagar",
         [&] { m.setApagando(QStringLiteral("tar-1")); },
         [&] { m.setApagando(std::nullopt); }},
        {"evento",
         [&] { m.setNovoEvento(RascunhoDeEvento{}); },
         [&] { m.setNovoEvento(std::nullopt); }},
        {"projeto",
         [&] { m.setLigandoEvento(eventoAs(QStringLiteral("ev"), "10:00", "11:00")); },
         [&] { m.setLigandoEvento(std::nullopt); }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.qual);
        k.abrir();
        processar();
        EXPECT_EQ(v->painelAberto(), QString::fromLatin1(k.qual));
        ASSERT_TRUE(v->painel().painel());
        EXPECT_TRUE(v->painel().painel()->isVisible());
        k.fechar();
        processar();
        EXPECT_TRUE(v->painelAberto().isEmpty());
        EXPECT_FALSE(v->painel().painel());
        EXPECT_TRUE(v->hasFocus());
    }
}

TEST_F(PlanejamentoWindowControllerTest, InAnotherDaysPlannerReturnJReturnPlacesTheFirstRowAtNine)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-3"), local("2024-05-03 00:00"))}}});
    PlanejamentoWindowController &c = janela(local("2024-05-03 12:00"));
    QWidget *w = c.window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, kPrazoDeTesteMs));
    PlanejamentoModelo &m = c.modelo();
    ASSERT_EQ(m.paraHoje().size(), 1);
    m.setNaLista(m.paraHoje().first().id);
    processar();

    QTest::keyClick(c.tela(), Qt::Key_Return);
    processar();
    ASSERT_TRUE(m.colocando());
    QTest::keyClick(c.tela(), 'J', Qt::ShiftModifier);
    processar();
    QTest::keyClick(c.tela(), Qt::Key_Return);
    processar();
    ASSERT_TRUE(m.bloco(QStringLiteral("tar-3")));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-3"))->inicio, 540);
    EXPECT_EQ(m.bloco(QStringLiteral("tar-3"))->duracao, 30);
    const QByteArray arquivo = home.read(QStringLiteral(".quenvar/planejamento/2024-05-03.json"));
    EXPECT_TRUE(arquivo.contains("tar-3")) << arquivo.toStdString();
}

TEST_F(PlanejamentoWindowControllerTest, AnUnreadableDayFileIsNamedOverTheDayAndResetKeepsIt)
{
    home.write(arquivoDoPlano, R"({"blocos":[],"itens":[],"foraDeHoje":[],})");
    PlanejamentoWindowController &c = janela();
    PlanejamentoView *v = c.tela();
    ASSERT_TRUE(v->avisoDoArquivo()->isVisible());
    EXPECT_TRUE(v->avisoDoArquivo()->text().startsWith(home.file(arquivoDoPlano)
                                                       + QStringLiteral(" está ilegível (")));

    v->botaoResetar()->click();
    processar();
    QTest::keyClick(v->conteudoDoPainel(), Qt::Key_Return);
    processar();
    EXPECT_EQ(home.read(arquivoDoPlano), R"({"blocos":[],"itens":[],"foraDeHoje":[],})");
    EXPECT_TRUE(v->avisoDoArquivo()->isVisible());

    // Mended outside: the next look takes it and the line goes.
    home.write(arquivoDoPlano, PlanosDoDia::codificado(PlanoDoDia()));
    EXPECT_TRUE(ateQue([&] { return !v->avisoDoArquivo()->isVisible(); }));
}

// Escape keeps its meaning in the planner (it gives up or clears the selection); Ctrl+W closes
// it, and the keyboard goes back to where it was when the planner opened.
TEST_F(PlanejamentoWindowControllerTest, CtrlWClosesThePlannerAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    int fechou = 0;
    PlanejamentoWindowController &c = janela();
    QObject::connect(&c, &PlanejamentoWindowController::fechada, [&fechou] { ++fechou; });
    ASSERT_TRUE(TecladoDeTeste::ativar(c.window()));

    TecladoDeTeste::apertar(Qt::Key_Escape);
    processar();
    EXPECT_TRUE(c.window()->isVisible());

    TecladoDeTeste::apertar(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(ateQue([&] { return !c.window()->isVisible(); }));
    EXPECT_EQ(fechou, 1);
    EXPECT_TRUE(antes.voltou());
}
