#include "gui/mainwindow/DemandsWindowController.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "JanelaDeTeste.h"
#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "fakes/PonteDeAcessibilidadeFalsa.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/screens/TelaDeAtalhos.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "platform/UserDefaults.h"
#include "support/AteQue.h"
#include "support/PortasDeTeste.h"

namespace {

using Modo = DemandsWindowController::Modo;

class DemandsWindowControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([] {});
        ambiente.lerThreads = [this] {
            ++leituras;
            return threads;
        };
        ambiente.assinatura = [this] { return assinatura; };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    }
    void TearDown() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir({});
    }

    std::unique_ptr<DemandsWindowController> abrir(const Modo &modo)
    {
        auto c = std::make_unique<DemandsWindowController>(modo, portas, ambiente);
        c->show();
        return c;
    }

    TestHome home;
    PortasDeTeste portas;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    QString assinatura = QStringLiteral("1");
    int leituras = 0;
};

} // namespace

TEST_F(DemandsWindowControllerTest, EachKindOfWindowHasItsTitleMinimumAndScale)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    auto completa = abrir(Modo::completa());
    QWidget *j = completa->window();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Tarvix"));
    EXPECT_EQ(j->minimumSize(), QSize(960, 560));
    // Fitted to the screen at its first show.
    EXPECT_EQ(j->size(), QSize(std::max(960, area.width()), std::max(560, area.height())));
    EXPECT_EQ(completa->escala(), 1.0);
    EXPECT_EQ(j->findChildren<QWidget *>(QStringLiteral("demandas")).size(), 1);
    EXPECT_EQ(j->findChildren<QWidget *>(QStringLiteral("lista")).size(), 1);

    auto thread = abrir(Modo::thread(QStringLiteral("sumida-0001")));
    EXPECT_EQ(thread->window()->windowTitle(), QStringLiteral("Thread"));
    EXPECT_EQ(thread->window()->minimumSize(), QSize(480, 360));
    EXPECT_TRUE(thread->somenteThread());
    EXPECT_EQ(thread->window()->width(), std::min(area.width(), 820));

    auto checklist = abrir(Modo::checklist(QStringLiteral("Casa")));
    EXPECT_EQ(checklist->window()->windowTitle(), QStringLiteral("Casa"));
    EXPECT_EQ(checklist->window()->minimumSize(), QSize(520, 200));
    EXPECT_EQ(checklist->escala(), 1.25);
    EXPECT_EQ(checklist->window()->width(), 750);
    EXPECT_EQ(checklist->modelo().filtroProjeto(), QStringLiteral("Casa"));
    EXPECT_EQ(checklist->modelo().foco(), DemandsModel::Foco::tarefas);

    auto etiqueta = abrir(Modo::etiqueta(QStringLiteral("urgente")));
    EXPECT_EQ(etiqueta->window()->windowTitle(), QStringLiteral("#urgente"));

    // A custom view without tags is fitted to the screen, not to its tasks.
    auto visao = abrir(Modo::visao(QStringLiteral("Painel"), {}));
    EXPECT_EQ(visao->window()->height(), std::max(200, area.height()));
}

TEST_F(DemandsWindowControllerTest, ATagOrViewWindowIgnoresAndKeepsTheMainWindowsSavedFilter)
{
    const QString chave = QStringLiteral("demandas.filtroProjeto");
    UserDefaults::setString(chave, QStringLiteral("Site"));
    for (const Modo &modo : {Modo::etiqueta(QStringLiteral("urgente")),
                             Modo::visao(QStringLiteral("Painel"), {QStringLiteral("urgente")})}) {
        auto c = abrir(modo);
        EXPECT_EQ(c->modelo().filtroProjeto(), std::nullopt)
            << c->window()->windowTitle().toStdString();
        EXPECT_TRUE(c->modelo().daLista().historicoVoltar().isEmpty());
    }
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Site"));
}

TEST_F(DemandsWindowControllerTest, AThreadWindowIsTitledWithItsThread)
{
    threads = {threadDeTeste(QStringLiteral("casa-0001"), QStringLiteral("Casa"))};
    auto c = abrir(Modo::thread(QStringLiteral("casa-0001")));
    EXPECT_EQ(c->window()->windowTitle(), QStringLiteral("Título de casa-0001"));
    EXPECT_EQ(c->modelo().selecionada(), QStringLiteral("casa-0001"));
}

TEST_F(DemandsWindowControllerTest, ThePollReadsOnlyWhenShownIdleAndChanged)
{
    auto c = abrir(Modo::completa());
    DemandsModel &m = c->modelo();
    ASSERT_TRUE(c->relogio());
    EXPECT_EQ(c->relogio()->interval(), 5000);
    EXPECT_EQ(m.assinaturaLida(), QStringLiteral("1"));
    const int antes = leituras;

    c->verificarMudancas();
    EXPECT_EQ(leituras, antes) << "unchanged signature";

    assinatura = QStringLiteral("2");
    m.daThread().setEditando(true);
    c->verificarMudancas();
    m.daThread().setEditando(false);
    m.setEscrevendoEm(QStringLiteral("x.1"));
    c->verificarMudancas();
    m.setEscrevendoEm(std::nullopt);
    c->window()->showMinimized();
    c->verificarMudancas();
    EXPECT_EQ(leituras, antes);

    c->window()->showNormal();
    c->verificarMudancas();
    EXPECT_EQ(leituras, antes + 1);
    EXPECT_EQ(m.assinaturaLida(), QStringLiteral("2"));
    c->verificarMudancas();
    EXPECT_EQ(leituras, antes + 1);

    c->window()->close();
    EXPECT_FALSE(c->relogio());
    assinatura = QStringLiteral("3");
    c->verificarMudancas();
    EXPECT_EQ(leituras, antes + 1);
}

TEST_F(DemandsWindowControllerTest, ThePollWaitsForAReadUnderWayAndThenSeesWhatItMissed)
{
    // Reads run when the test says, once the window is open.
    bool adiar = false;
    std::vector<std::function<void()>> pendentes;
    ambiente.aoFundo = [&adiar, &pendentes](QObject *,
                                            std::function<DemandsModel::Leitura()> trabalho,
                                            std::function<void(DemandsModel::Leitura)> volta) {
        if (adiar)
            pendentes.push_back([trabalho, volta] { volta(trabalho()); });
        else
            volta(trabalho());
    };
    auto c = abrir(Modo::completa());
    DemandsModel &m = c->modelo();
    adiar = true;
    const auto terminar = [&pendentes] {
        auto agora = std::exchange(pendentes, {});
        for (auto &f : agora)
            f();
    };
    const int antes = leituras;

    // An agent's line is being read; its signature is taken when the read runs.
    m.leitura().recarregarHistoricoAoFundo();
    ASSERT_TRUE(m.leitura().leituraAoFundoEmCurso());
    assinatura = QStringLiteral("2");
    c->verificarMudancas();
    terminar();
    EXPECT_EQ(leituras, antes + 1);
    EXPECT_EQ(m.assinaturaLida(), QStringLiteral("2"));
    EXPECT_TRUE(pendentes.empty()) << "the poll queued a second read behind the first";
    c->verificarMudancas();
    EXPECT_TRUE(pendentes.empty());

    // A change after the read began is still found by the next tick.
    m.leitura().recarregarHistoricoAoFundo();
    const std::function<void()> lida = pendentes.back();
    pendentes.clear();
    lida();
    assinatura = QStringLiteral("3");
    c->verificarMudancas();
    EXPECT_EQ(pendentes.size(), 1u);
    terminar();
    EXPECT_EQ(m.assinaturaLida(), QStringLiteral("3"));
}

TEST_F(DemandsWindowControllerTest, ThePollReadsTheTasksAloneWhenOnlyTheirFileChanged)
{
    UserDefaults::setString(QStringLiteral("demandas.filtroProjeto"), QStringLiteral("Casa"));
    auto c = abrir(Modo::completa());
    DemandsModel &m = c->modelo();
    ASSERT_EQ(m.filtroProjeto(), QStringLiteral("Casa"));
    m.cargaDasTarefas().carregarTarefas();
    const int antes = leituras;
    int recargas = 0;
    QObject::connect(&m.colunaDeTarefas(),
                     &ModeloDasTarefasDaJanela::mudou,
                     &m,
                     [&](ModeloDasTarefasDaJanela::Campo campo) {
                         if (campo == ModeloDasTarefasDaJanela::Campo::tarefasCarregadas)
                             ++recargas;
                     });
    const auto ids = [&m] {
        QStringList out;
        for (const Tarefa &t : m.colunaDeTarefas().tarefasCarregadas())
            out.append(t.id);
        return out;
    };

    // Another program writes the task file: the column follows, the history is not read.
    Tarefa fora;
    fora.id = QStringLiteral("tar-fora");
    fora.titulo = QStringLiteral("de fora");
    fora.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    home.write(QStringLiteral(".quenvar/tarefas.json"),
               CaixaDeTarefas::codificado(CaixaDeTarefas::Mapa{{QStringLiteral("Casa"), {fora}}}));
    c->verificarMudancas();
    QCoreApplication::processEvents();
    EXPECT_EQ(leituras, antes);
    EXPECT_EQ(ids(), QStringList{QStringLiteral("tar-fora")});
    EXPECT_EQ(recargas, 1);

    // A write of this application reloads the column with its notice; the poll after it has
    // nothing left to read.
    const std::optional<Tarefa> nossa = CaixaDeTarefas::acrescentar(
        QStringLiteral("nossa"), QStringLiteral("Casa"), Tarefa::Tipo::tarefa);
    ASSERT_TRUE(nossa);
    CaixaDeTarefas::avisarMudaramDeFora();
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("tar-fora"), nossa->id}));
    EXPECT_EQ(recargas, 2);
    c->verificarMudancas();
    QCoreApplication::processEvents();
    EXPECT_EQ(leituras, antes);
    EXPECT_EQ(recargas, 2);

    // A change of the history is read as before.
    assinatura = QStringLiteral("2");
    c->verificarMudancas();
    EXPECT_EQ(leituras, antes + 1);
}

TEST_F(DemandsWindowControllerTest, ClosingReturnsToTheAccessoryPolicyAndShowingAgainRefits)
{
    auto c = abrir(Modo::checklist(QStringLiteral("Casa")));
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::regular);
    c->window()->resize(900, 300);
    c->show(); // already visible: keeps its frame
    EXPECT_EQ(c->window()->width(), 900);
    c->window()->close();
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::acessorio);
    c->show();
    EXPECT_EQ(c->window()->width(), 750);
    EXPECT_TRUE(c->relogio());
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 1);
}

TEST_F(DemandsWindowControllerTest, KeyEventsReachTheDispatcherAheadOfMenuShortcuts)
{
    threads = {threadDeTeste(
                   QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0),
               threadDeTeste(
                   QStringLiteral("beta-0002"), QStringLiteral("Beta"), QStringLiteral("voz"), 5)};
    auto c = abrir(Modo::completa());
    QWidget *j = c->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    DemandsModel &m = c->modelo();
    ASSERT_EQ(m.daLista().listaMontada().visiveis.size(), 2);

    int desfazerDoMenu = 0;
    int outroDoMenu = 0;
    auto *desfazer = new QAction(j);
    desfazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(desfazer, &QAction::triggered, [&] { ++desfazerDoMenu; });
    auto *outro = new QAction(j);
    outro->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QObject::connect(outro, &QAction::triggered, [&] { ++outroDoMenu; });
    j->addAction(desfazer);
    j->addAction(outro);

    QTest::keyClick(j, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(desfazerDoMenu, 0);
    EXPECT_EQ(m.aviso(), QStringLiteral("Nada para desfazer nesta coluna."));
    QTest::keyClick(j, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(outroDoMenu, 1) << "a chord the window does not own reaches the menu";

    m.selecionar(m.daLista().listaMontada().visiveis.last().chave, QStringLiteral("teste"));
    QTest::keyClick(j, Qt::Key_G);
    QTest::keyClick(j, Qt::Key_G);
    EXPECT_EQ(m.selecionada(), m.daLista().listaMontada().visiveis.first().chave);
    EXPECT_TRUE(noLog(QStringLiteral("(gg)")));

    // In a text field ⌘Z is the field's own undo.
    auto *campo = new QLineEdit(j);
    campo->show();
    campo->setFocus();
    m.setAviso(std::nullopt);
    QTest::keyClicks(campo, QStringLiteral("ab"));
    EXPECT_EQ(campo->text(), QStringLiteral("ab"));
    QTest::keyClick(campo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), QString());
    EXPECT_EQ(m.aviso(), std::nullopt);
    EXPECT_EQ(desfazerDoMenu, 0);

    // The model asks for the keyboard back: the field loses it.
    m.setPedirTecladoNaJanela(true);
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_FALSE(m.pedirTecladoNaJanela());
}

TEST_F(DemandsWindowControllerTest, AClosedWindowStopsWatchingTheApplicationsKeysUntilItShows)
{
    // The full window keeps watching while hidden: it may come back by more ways than the
    // controller's show.
    auto completa = abrir(Modo::completa());
    completa->window()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(completa->monitorInstalado());

    auto c = abrir(Modo::checklist(QStringLiteral("Casa")));
    QWidget *j = c->window();
    DemandsModel &m = c->modelo();
    const auto chegaAoDespacho = [&] {
        m.setAviso(std::nullopt);
        QTest::keyClick(j, Qt::Key_Z, Qt::ControlModifier);
        return m.aviso() == QStringLiteral("Nada para desfazer nesta coluna.");
    };
    ASSERT_TRUE(chegaAoDespacho());

    j->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->monitorInstalado()) << "minimised, it is still a window of the person's";

    j->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(c->monitorInstalado());

    // Shown again before the closing's check runs: that check finds it on screen.
    c->show();
    EXPECT_TRUE(c->monitorInstalado());
    EXPECT_TRUE(chegaAoDespacho());
    j->close();
    c->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->monitorInstalado());
    EXPECT_TRUE(chegaAoDespacho());
}

TEST_F(DemandsWindowControllerTest, AClosedListWindowReadsTheTasksChangedElsewhereOnceAsItShows)
{
    const QString casa = QStringLiteral("Casa");
    CaixaDeTarefas::acrescentar(QStringLiteral("comprar pão"), casa, Tarefa::Tipo::tarefa);
    struct Caso
    {
        const char *nome;
        Modo modo;
    };
    const Caso casos[] = {{"checklist", Modo::checklist(casa)},
                          {"thread", Modo::thread(QStringLiteral("casa-0001"))}};
    threads = {threadDeTeste(QStringLiteral("casa-0001"), casa)};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto fechada = abrir(caso.modo);
        auto aberta = abrir(caso.modo);
        const qsizetype antes = aberta->modelo().colunaDeTarefas().tarefasCarregadas().size();
        fechada->window()->close();
        QCoreApplication::processEvents();

        CaixaDeTarefas::acrescentar(QStringLiteral("lavar"), casa, Tarefa::Tipo::tarefa);
        CaixaDeTarefas::avisarMudaramDeFora();
        QCoreApplication::processEvents();
        EXPECT_EQ(aberta->modelo().colunaDeTarefas().tarefasCarregadas().size(), antes + 1);
        EXPECT_EQ(fechada->modelo().colunaDeTarefas().tarefasCarregadas().size(), antes)
            << "nothing read while closed";
        EXPECT_TRUE(fechada->modelo().cargaDasTarefas().tarefasAtrasadas());

        fechada->show();
        EXPECT_FALSE(fechada->modelo().cargaDasTarefas().tarefasAtrasadas());
        EXPECT_EQ(fechada->modelo().colunaDeTarefas().tarefasCarregadas(),
                  aberta->modelo().colunaDeTarefas().tarefasCarregadas());

        // Shown again, it follows the changes as before.
        CaixaDeTarefas::acrescentar(QStringLiteral("varrer"), casa, Tarefa::Tipo::tarefa);
        CaixaDeTarefas::avisarMudaramDeFora();
        QCoreApplication::processEvents();
        EXPECT_EQ(fechada->modelo().colunaDeTarefas().tarefasCarregadas(),
                  aberta->modelo().colunaDeTarefas().tarefasCarregadas());
        EXPECT_EQ(fechada->modelo().colunaDeTarefas().tarefasCarregadas().size(), antes + 2);
    }
}

TEST_F(DemandsWindowControllerTest, KeysOfAnotherWindowAreLeftAlone)
{
    auto c = abrir(Modo::completa());
    QWidget outra;
    outra.show();
    c->modelo().setAviso(std::nullopt);
    QTest::keyClick(&outra, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->modelo().aviso(), std::nullopt);
}

// Ctrl+P and "." open the command palette, and Ctrl+P closes it again.
TEST_F(DemandsWindowControllerTest, CtrlPAndThePeriodOpenTheCommandPalette)
{
    int bipes = 0;
    Bipe::definir([&] { ++bipes; });
    threads = {threadDeTeste(
        QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0)};
    auto c = abrir(Modo::completa());
    QWidget *j = c->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    DemandsModel &m = c->modelo();
    m.selecionar(QStringLiteral("alfa-0001"), QStringLiteral("teste"));
    EstadoDosComandos &estado = *m.estadoDosComandos();
    // Through the window, as the keyboard sends them: the open palette's field has the focus.
    const auto teclar = [j](Qt::Key k, Qt::KeyboardModifiers mods, const QString &texto) {
        QTest::sendKeyEvent(QTest::Press, j->windowHandle(), k, texto, mods);
        QTest::sendKeyEvent(QTest::Release, j->windowHandle(), k, texto, mods);
        QApplication::processEvents();
    };

    teclar(Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    EXPECT_TRUE(estado.aberta());
    teclar(Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    EXPECT_FALSE(estado.aberta());
    teclar(Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    EXPECT_TRUE(estado.aberta());
    teclar(Qt::Key_Escape, Qt::NoModifier, QString());
    EXPECT_FALSE(estado.aberta());
    EXPECT_EQ(bipes, 0);
    EXPECT_FALSE(m.daLista().seletorProjetoAberto() || m.daLista().paletaAberta());
    // What the window still owns works as before.
    QTest::keyClick(j, Qt::Key_J);
    EXPECT_EQ(m.aviso(), std::nullopt);
    // The review is here: with nothing due it beeps and says where to look.
    const int antes = bipes;
    QTest::keyClick(j, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(bipes, antes + 1);
    EXPECT_EQ(m.aviso(),
              QStringLiteral(
                  "Nenhum projeto vencido. A paleta tem \"Revisão: incluir projetos em dia\"."));
    EXPECT_FALSE(m.revisando());
}

TEST_F(DemandsWindowControllerTest, QuestionMarkOpensTheShortcutsAndVimModeShowsAtTheNextOpening)
{
    threads = {threadDeTeste(
        QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0)};
    auto c = abrir(Modo::completa());
    QWidget *j = c->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    DemandsModel &m = c->modelo();
    const auto secoes = [j]() -> qsizetype {
        QApplication::processEvents();
        for (auto *t : j->findChildren<TelaDeAtalhos *>()) {
            if (t->isVisible())
                return t->secoes().size();
        }
        return 0;
    };
    QTest::sendKeyEvent(QTest::Click, j, Qt::Key_Question, QStringLiteral("?"), Qt::ShiftModifier);
    EXPECT_TRUE(m.atalhosAbertos());
    EXPECT_EQ(secoes(), 7);
    QTest::keyClick(j, Qt::Key_Escape);
    EXPECT_FALSE(m.atalhosAbertos());
    EXPECT_EQ(secoes(), 0);

    // Turned on between two openings, with no restart.
    Config config = Config::load();
    config.vimMode = true;
    config.save();
    QTest::sendKeyEvent(QTest::Click, j, Qt::Key_Question, QStringLiteral("?"), Qt::ShiftModifier);
    EXPECT_EQ(secoes(), 8);
    QTest::keyClick(j, Qt::Key_X);
    EXPECT_FALSE(m.atalhosAbertos());
}

// Under X11 a modifier arrives as a key press of its own; it must not disarm a chord.
TEST_F(DemandsWindowControllerTest, AModifierPressedAloneIsNoKey)
{
    int bipes = 0;
    Bipe::definir([&] { ++bipes; });
    threads = {threadDeTeste(
                   QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0),
               threadDeTeste(
                   QStringLiteral("beta-0002"), QStringLiteral("Beta"), QStringLiteral("voz"), 5)};
    auto c = abrir(Modo::completa());
    QWidget *j = c->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    DemandsModel &m = c->modelo();
    m.selecionar(m.daLista().listaMontada().visiveis.last().chave, QStringLiteral("teste"));
    QTest::keyClick(j, Qt::Key_G);
    QTest::keyPress(j, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(j, Qt::Key_Shift, Qt::NoModifier);
    QTest::keyClick(j, Qt::Key_G);
    EXPECT_EQ(m.selecionada(), m.daLista().listaMontada().visiveis.first().chave);
    EXPECT_EQ(bipes, 0);
}

// While a screen reader listens, the desktop's accessibility bridge takes every key press and
// release from the window system and posts copies back once the reader let them through; Qt
// offers each copy to the shortcuts again on its way. Each press still acts once.
TEST_F(DemandsWindowControllerTest, EachKeyActsOnceWhileTheAccessibilityBridgeHoldsThePresses)
{
    threads
        = {threadDeTeste(
               QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0),
           threadDeTeste(
               QStringLiteral("beta-0002"), QStringLiteral("Beta"), QStringLiteral("voz"), 5),
           threadDeTeste(
               QStringLiteral("gama-0003"), QStringLiteral("Gama"), QStringLiteral("voz"), 9),
           threadDeTeste(
               QStringLiteral("delta-0004"), QStringLiteral("Delta"), QStringLiteral("voz"), 12)};
    auto c = abrir(Modo::completa());
    QWidget *j = c->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    DemandsModel &m = c->modelo();
    const QList<ThreadDeDemandas> lista = m.daLista().listaMontada().visiveis;
    ASSERT_EQ(lista.size(), 4);
    m.selecionar(lista.first().chave, QStringLiteral("teste"));

    PonteDeAcessibilidadeFalsa ponte;
    // Presses the bridge holds together, then lets through in order.
    const auto tocar = [&](const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> &teclas) {
        qsizetype eventos = 0;
        for (const auto &[k, mods] : teclas) {
            QTest::keyClick(j->windowHandle(), k, mods);
            // The key's press and release, and those of its modifier.
            eventos += mods == Qt::NoModifier ? 2 : 4;
        }
        EXPECT_EQ(ponte.seguradas(), eventos) << "the bridge holds each press";
        ponte.devolver();
        QCoreApplication::processEvents();
    };

    tocar({{Qt::Key_J, Qt::NoModifier}});
    EXPECT_EQ(m.selecionada(), lista.at(1).chave);
    tocar({{Qt::Key_J, Qt::NoModifier}, {Qt::Key_J, Qt::NoModifier}});
    EXPECT_EQ(m.selecionada(), lista.at(3).chave) << "two presses held together move two rows";
    tocar({{Qt::Key_K, Qt::NoModifier}});
    EXPECT_EQ(m.selecionada(), lista.at(2).chave);

    tocar({{Qt::Key_F, Qt::ControlModifier}});
    EXPECT_TRUE(m.buscaGeralAberta()) << "the search stays open";
    tocar({{Qt::Key_F, Qt::ControlModifier}});
    EXPECT_FALSE(m.buscaGeralAberta());

    // One "a" only asks, one "d" only asks: nothing approved, nothing deleted.
    tocar({{Qt::Key_A, Qt::NoModifier}});
    EXPECT_EQ(m.daThread().confirmandoAprovacao(), m.atual()->demandas.last().chave);
    EXPECT_EQ(m.atual()->demandas.last().estado, EstadoDemanda::emRevisao);
    tocar({{Qt::Key_D, Qt::NoModifier}});
    EXPECT_EQ(m.confirmandoExclusao(), lista.at(2).chave);
    EXPECT_EQ(m.daLista().listaMontada().visiveis.size(), 4);
    tocar({{Qt::Key_Escape, Qt::NoModifier}});
    EXPECT_EQ(m.confirmandoExclusao(), std::nullopt);

    // A text field under the bridge takes each letter once.
    auto *campo = new QLineEdit(j);
    campo->show();
    campo->setFocus();
    tocar({{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}});
    EXPECT_EQ(campo->text(), QStringLiteral("xy"));
}
