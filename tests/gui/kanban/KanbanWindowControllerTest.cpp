#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "QuadroNaJanela.h"
#include "base/mainwindow/DemandsModel.h"
#include "gui/kanban/CartaoDoKanban.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/kanban/VistaDaColuna.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "support/AteQue.h"
#include "support/EscutaDoLeitor.h"
#include "support/LeitorNoBarramento.h"
#include "support/PortasDeTeste.h"

namespace {

class KanbanWindowControllerTest : public QuadroNaJanelaTest
{
};

TEST_F(KanbanWindowControllerTest, TheWindowIsMadeOnceAndASecondShowReloadsAndRaisesIt)
{
    KanbanWindowController &c = abrir();
    QWidget *janela = c.window();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Site · Kanban"));
    // Its design size, within what the test's small screen gives a window.
    const QSize maior = JanelaReusavel::maiorTamanho(janela->screen());
    EXPECT_EQ(janela->size(), QSize(1280, 760).boundedTo(maior));
    EXPECT_EQ(janela->minimumSize(), QSize(640, 400));
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(janela));
    EXPECT_TRUE(c.relogioAtivo());

    const int antes = ganchos.listagens;
    c.show();
    EXPECT_EQ(c.window(), janela);
    EXPECT_GT(ganchos.listagens, antes);

    // One key filter: "j" moves the focus one card, not two.
    modelo().focar(QStringLiteral("a"), 0);
    QTest::keyClick(janela, Qt::Key_J);
    EXPECT_EQ(modelo().estado().cartaoEmFoco, QStringLiteral("b"));

    // A key in another window never reaches the board.
    QWidget outra;
    outra.show();
    QTest::keyClick(&outra, Qt::Key_J);
    EXPECT_EQ(modelo().estado().cartaoEmFoco, QStringLiteral("b"));
    // A key the board declines goes on to the window.
    QTest::keyClick(janela, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(modelo().estado().cartaoEmFoco, QStringLiteral("b"));
}

TEST_F(KanbanWindowControllerTest, AScreenReaderReadsTheCardsAsTheyLookAndHearsTheBoardsFocusMove)
{
    ganchos.cartoes[1].agente = QStringLiteral("@revisor");
    KanbanWindowController &c = abrir();
    QWidget *janela = c.window();
    QApplication::setActiveWindow(janela);
    EXPECT_EQ(interfaceDe(janela)->role(), QAccessible::Window);
    EXPECT_EQ(interfaceDe(janela)->text(QAccessible::Name), QStringLiteral("Site · Kanban"));

    QList<VistaDaColuna *> colunas = tela().findChildren<VistaDaColuna *>();
    std::sort(colunas.begin(), colunas.end(), [](VistaDaColuna *x, VistaDaColuna *y) {
        return x->valores().indice < y->valores().indice;
    });
    ASSERT_EQ(colunas.size(), 3);
    VistaDaColuna *fazendo = colunas[0];
    EXPECT_EQ(interfaceDe(fazendo)->role(), QAccessible::List);
    EXPECT_EQ(interfaceDe(fazendo)->text(QAccessible::Name), QStringLiteral("Fazendo"));
    CartaoDoKanban *a = fazendo->cartao(QStringLiteral("a"));
    CartaoDoKanban *b = fazendo->cartao(QStringLiteral("b"));
    ASSERT_TRUE(a && b);
    // What the eye reads on the card, the column it stands in included.
    EXPECT_EQ(interfaceDe(b)->role(), QAccessible::ListItem);
    const QString nome = interfaceDe(b)->text(QAccessible::Name);
    for (const QString &parte : {QStringLiteral("Título b"),
                                 QStringLiteral("Fazendo"),
                                 EstiloDoQuadro::rotulo(Kanban::Situacao::emExecucao),
                                 b->valores().cartao.quando,
                                 QStringLiteral("@revisor")})
        EXPECT_TRUE(nome.contains(parte)) << nome.toStdString() << " lacks " << parte.toStdString();
    EXPECT_FALSE(b->valores().cartao.quando.isEmpty());

    EscutaDoLeitor escuta;
    modelo().focar(QStringLiteral("a"), 0);
    QApplication::processEvents();
    escuta.esquecer();
    QTest::keyClick(janela, Qt::Key_J);
    QApplication::processEvents();
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), b);
    EXPECT_TRUE(escuta.mudouOFoco(a));
    EXPECT_TRUE(interfaceDe(b)->state().focused);
    EXPECT_TRUE(interfaceDe(b)->state().selected);
    EXPECT_FALSE(interfaceDe(a)->state().focused);

    // Into the empty column: the column is the one in focus now, and the card is no more.
    escuta.esquecer();
    modelo().focar(1);
    QApplication::processEvents();
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), colunas[1]);
    EXPECT_TRUE(escuta.mudouOFoco(b));
    EXPECT_FALSE(interfaceDe(b)->state().focused);
    EXPECT_FALSE(interfaceDe(b)->state().selected);
}

// A card the keys carry to another column stays the focused one: a screen reader is told the
// card where it stands now, read with its new column.
TEST_F(KanbanWindowControllerTest, AScreenReaderHearsTheFocusedCardWhereTheKeysMoveIt)
{
    KanbanWindowController &c = abrir();
    QWidget *janela = c.window();
    QApplication::setActiveWindow(janela);
    modelo().focar(QStringLiteral("a"), 0);
    QApplication::processEvents();
    EscutaDoLeitor escuta;
    QTest::keyClick(janela, 'L', Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(modelo().estado().colunaEmFoco, 1);
    ASSERT_EQ(modelo().estado().cartaoEmFoco, QStringLiteral("a"));
    ASSERT_FALSE(escuta.focos().empty());
    auto *cartao = qobject_cast<CartaoDoKanban *>(escuta.focos().back());
    ASSERT_TRUE(cartao);
    EXPECT_EQ(cartao->valores().cartao.id, QStringLiteral("a"));
    const QString nome = interfaceDe(cartao)->text(QAccessible::Name);
    EXPECT_TRUE(nome.contains(QStringLiteral("Revisão"))) << nome.toStdString();
    EXPECT_TRUE(interfaceDe(cartao)->state().focused);
}

// Over a real accessibility bus, as a screen reader hears it: the card a key moves the board's
// focus to is the focused and selected object.
TEST_F(KanbanWindowControllerTest, TheCardAKeyMovesToIsReportedFocusedAndSelectedOverARealBus)
{
    if (!LeitorNoBarramento::noBarramento()) {
        LeitorNoBarramento::Barramento barramento;
        barramento.rodarOTesteNele();
        return;
    }
    LeitorNoBarramento::Ouvido ouvido;
    ASSERT_EQ(ouvido.ouvir(), QString());
    KanbanWindowController &c = abrir();
    QWidget *janela = c.window();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela, kPrazoDeTesteMs));
    EscutaDoLeitor escuta;
    const LeitorNoBarramento::Ouvido::Objeto achado = ouvido.ateOuvir(
        [&] {
            modelo().focar(QStringLiteral("a"), 0);
            QApplication::processEvents();
            escuta.esquecer();
            QTest::keyClick(janela->windowHandle(), Qt::Key_J);
        },
        [&]() -> QString {
            // The bridge may hold the key for the bus and deliver it again.
            if (!ateQue([&] { return !escuta.focos().empty(); }))
                return {};
            auto *cartao = qobject_cast<CartaoDoKanban *>(escuta.focos().back());
            if (!cartao)
                return {};
            return interfaceDe(cartao)->text(QAccessible::Name);
        });
    EXPECT_TRUE(achado.nome.contains(QStringLiteral("Título b"))) << achado.nome.toStdString();
    EXPECT_TRUE(achado.focado);
    EXPECT_TRUE(achado.selecionado);
}

TEST_F(KanbanWindowControllerTest, ThreadChangesReloadUntilTheWindowClosesAndThenNothingDoes)
{
    KanbanWindowController &c = abrir();
    int fechou = 0;
    QObject::connect(&c, &KanbanWindowController::fechada, [&] { ++fechou; });
    int antes = ganchos.listagens;
    threadsMudaram();
    EXPECT_EQ(ganchos.listagens, antes + 1);

    // The window becoming active reloads too.
    antes = ganchos.listagens;
    QEvent ativou(QEvent::WindowActivate);
    QApplication::sendEvent(c.window(), &ativou);
    EXPECT_EQ(ganchos.listagens, antes + 1);

    c.window()->close();
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(c.relogioAtivo());
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
    antes = ganchos.listagens;
    threadsMudaram();
    QTest::keyClick(c.window(), Qt::Key_J);
    EXPECT_EQ(ganchos.listagens, antes);
}

TEST_F(KanbanWindowControllerTest, AnOpenListsTheThreadsOnceAndComingBackListsThemAgain)
{
    controlador = std::make_unique<KanbanWindowController>(
        kProjeto, ganchos.ligacoes(), mudancas(), ambiente);
    int antes = ganchos.listagens;
    controlador->show();
    QWidget *janela = controlador->window();
    ASSERT_TRUE(ateQue([&] { return janela->isActiveWindow(); }));
    QApplication::processEvents();
    // The activation the show brought reads nothing the show did not.
    EXPECT_EQ(ganchos.listagens, antes + 1);

    // Leaving the window and coming back reads the threads again.
    antes = ganchos.listagens;
    QEvent saiu(QEvent::WindowDeactivate);
    QApplication::sendEvent(janela, &saiu);
    QEvent voltou(QEvent::WindowActivate);
    QApplication::sendEvent(janela, &voltou);
    EXPECT_EQ(ganchos.listagens, antes + 1);

    // A show that the window leaves before it becomes active: that activation reads them.
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(ateQue([&] { return outra.isActiveWindow(); }));
    antes = ganchos.listagens;
    controlador->show();
    QApplication::sendEvent(janela, &saiu);
    ASSERT_TRUE(ateQue([&] { return janela->isActiveWindow(); }));
    QApplication::processEvents();
    EXPECT_EQ(ganchos.listagens, antes + 2);
}

TEST_F(KanbanWindowControllerTest, ABurstOfThreadChangesGivesOneReload)
{
    DemandsModel::Ambiente a;
    a.lerThreads = [] { return QList<ThreadDeDemandas>(); };
    a.assinatura = [] { return QStringLiteral("a"); };
    a.aoFundo = [](QObject *,
                   std::function<DemandsModel::Leitura()> trabalho,
                   std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    PortasDeTeste portas;
    DemandsModel principal(false, portas, a);
    controlador = std::make_unique<KanbanWindowController>(
        kProjeto, ganchos.ligacoes(), KanbanWindowController::threadsDe(principal), ambiente);
    controlador->show();
    QApplication::processEvents();
    const int antes = ganchos.listagens;
    for (int i = 0; i < 4; ++i)
        principal.setThreads({});
    auto *espera = controlador->findChild<QTimer *>(QStringLiteral("esperaDasThreads"));
    ASSERT_TRUE(espera);
    EXPECT_TRUE(espera->isActive());
    EXPECT_EQ(espera->interval(), 120);
    EXPECT_EQ(ganchos.listagens, antes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !espera->isActive(); }, kPrazoDeTesteMs));
    EXPECT_EQ(ganchos.listagens, antes + 1);
}

TEST_F(KanbanWindowControllerTest, SummaryAndFooterFollowTheModel)
{
    EXPECT_EQ(TelaDoKanban::resumo(7, 2), QStringLiteral("7 threads · 2 aguardando você"));
    EXPECT_EQ(TelaDoKanban::resumo(1, 0), QStringLiteral("1 thread"));
    EXPECT_EQ(TelaDoKanban::resumo(0, 0), QStringLiteral("0 threads"));

    abrir();
    const QString dica = QStringLiteral(
        "h l colunas · j k cartões · ⇧H ⇧L move · ⏎ abre · o nova thread · t nova tarefa · "
        "x arquiva · c colunas · ⇥ tarefas");
    EXPECT_EQ(TelaDoKanban::textoDoRodape(modelo()), dica);
    auto *rodape = tela().findChild<QLabel *>(QStringLiteral("rodape"));
    ASSERT_TRUE(rodape);
    EXPECT_EQ(rodape->text(), NomesDasTeclas::naTela(dica));
    EXPECT_TRUE(rodape->text().contains(QStringLiteral("Shift+H"))) << rodape->text().toStdString();
    EXPECT_EQ(tela().findChild<QLabel *>(QStringLiteral("resumo"))->text(),
              QStringLiteral("3 threads"));

    // A notice replaces the hints, also while the new-task field is open.
    modelo().abrirCriacaoDeTarefa();
    modelo().definirTextoDaTarefa(QStringLiteral("Comprar pão"));
    modelo().confirmarCriacaoDeTarefa();
    ASSERT_TRUE(modelo().estado().criandoTarefa);
    ASSERT_TRUE(modelo().estado().aviso);
    EXPECT_EQ(rodape->text(), QStringLiteral("Tarefa criada: Comprar pão"));
}

} // namespace

TEST_F(KanbanWindowControllerTest, EscapeAndCtrlWCloseAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const Qt::Key tecla = mods ? Qt::Key_W : Qt::Key_Escape;
        SCOPED_TRACE(mods ? "Ctrl+W" : "Escape");
        int fechou = 0;
        EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
            antes,
            [&] {
                KanbanWindowController &c = abrir();
                QObject::connect(&c, &KanbanWindowController::fechada, [&fechou] { ++fechou; });
                return c.window();
            },
            tecla,
            mods));
        EXPECT_EQ(fechou, 1);
    }
}
