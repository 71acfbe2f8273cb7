#include "gui/planner/GradeDoDiaView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "PlanejamentoDeTeste.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/planner/BlocoNaGrade.h"
#include "gui/planner/CaixaDoEvento.h"
#include "gui/planner/MenuDeAcoesDaGrade.h"
#include "support/EscutaDoLeitor.h"

namespace {

class GradeDoDiaViewTest : public PlanejamentoDeTeste
{
protected:
    GradeDoDiaView &grade(PlanejamentoModelo &m)
    {
        ligacoes = std::make_unique<EventosDosProjetos>(cliente());
        vista = std::make_unique<GradeDoDiaView>(m, *ligacoes);
        vista->resize(800, 600);
        vista->show();
        processar();
        return *vista;
    }
    void TearDown() override
    {
        vista.reset();
        ligacoes.reset();
        PlanejamentoDeTeste::TearDown();
    }

    // The grid's own coordinates of minute m, in the widget that takes clicks and drops.
    static QPoint noQuadro(int minuto, int x = 200)
    {
        return QPoint(x, int(minuto / 30.0 * 34) + 10 + 2);
    }

    std::unique_ptr<EventosDosProjetos> ligacoes;
    std::unique_ptr<GradeDoDiaView> vista;
};

} // namespace

TEST_F(GradeDoDiaViewTest, ItemsStandInTheirLanesAndAShortOneKeepsItsMinimumHeight)
{
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Revisão")}};
    plano.blocos = {blocoEm(QStringLiteral("plano-00000001"), 540, 60)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    naAgenda({eventoAs(QStringLiteral("curto"), "09:00", "09:15")});
    GradeDoDiaView &g = grade(m);

    CaixaDoEvento *caixa = g.caixaDe(QStringLiteral("evento:curto"));
    BlocoNaGrade *bloco = g.blocoDe(QStringLiteral("plano-00000001"));
    ASSERT_TRUE(caixa);
    ASSERT_TRUE(bloco);
    EXPECT_EQ(caixa->height(), 18);
    // One start: the block takes lane 0, the event lane 1, each half of the lane area.
    const double metade = GradeDoDiaView::larguraDasRaias(g.quadro()->width()) / 2;
    EXPECT_EQ(bloco->x(), 58);
    EXPECT_NEAR(caixa->x(), 58 + metade, 1);
    EXPECT_NEAR(bloco->width(), metade - 3, 1);
    EXPECT_EQ(bloco->y(), int(540 / 30.0 * 34) + 1 + 10);
    EXPECT_EQ(bloco->height(), 66);
    EXPECT_EQ(bloco->linhaDoHorario(), QStringLiteral("09:00–10:00"));
}

TEST_F(GradeDoDiaViewTest, BlocksAndEventsAreReadAsTheyLookAndTheSelectedOneIsToldInTheGridsFocus)
{
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Revisão")}};
    plano.blocos = {blocoEm(QStringLiteral("plano-00000001"), 540, 60)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    naAgenda({eventoAs(QStringLiteral("curto"), "11:00", "11:30")});
    GradeDoDiaView &g = grade(m);
    BlocoNaGrade *bloco = g.blocoDe(QStringLiteral("plano-00000001"));
    CaixaDoEvento *caixa = g.caixaDe(QStringLiteral("evento:curto"));
    ASSERT_TRUE(bloco && caixa);
    EXPECT_EQ(interfaceDe(bloco)->role(), QAccessible::ListItem);
    EXPECT_EQ(interfaceDe(caixa)->role(), QAccessible::ListItem);
    EXPECT_TRUE(interfaceDe(bloco)
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("Revisão, 09:00–10:00")))
        << interfaceDe(bloco)->text(QAccessible::Name).toStdString();
    EXPECT_EQ(interfaceDe(caixa)->text(QAccessible::Name),
              caixa->toolTip() + QStringLiteral(", ") + caixa->linhaDoHorario());
    for (QToolButton *tirar : {bloco->botaoDeTirar(), caixa->botaoDeTirar()}) {
        EXPECT_FALSE(interfaceDe(tirar)->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(interfaceDe(tirar)->text(QAccessible::Name).contains(QStringLiteral("(x)")));
        EXPECT_EQ(tirar->accessibleDescription(), QStringLiteral("x"));
    }

    EscutaDoLeitor escuta;
    m.setFoco(PlanejamentoModelo::Foco::grade);
    m.setNaGrade(QStringLiteral("plano-00000001"));
    processar();
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), bloco);
    EXPECT_TRUE(interfaceDe(bloco)->state().selected);

    escuta.esquecer();
    m.setNaGrade(QStringLiteral("evento:curto"));
    processar();
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), caixa);
    EXPECT_TRUE(escuta.mudouOFoco(bloco));
    EXPECT_FALSE(interfaceDe(bloco)->state().selected);
    EXPECT_TRUE(interfaceDe(caixa)->state().selected);
}

// Placing an item, the keys move the cursor, not a block: a screen reader hears the cursor,
// read with the item and its minute, at each step, and the block it left is no more current.
TEST_F(GradeDoDiaViewTest, AScreenReaderHearsThePlacingCursorAtEachMinuteItMovesTo)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    GradeDoDiaView &g = grade(m);
    m.setFoco(PlanejamentoModelo::Foco::grade);
    m.setNaGrade(QStringLiteral("tar-1"));
    processar();
    BlocoNaGrade *bloco = g.blocoDe(QStringLiteral("tar-1"));
    ASSERT_TRUE(bloco);
    ASSERT_TRUE(PapelAcessivel::atual(bloco));

    EscutaDoLeitor escuta;
    m.comecarAColocar(QStringLiteral("tar-1"));
    processar();
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), g.cursor());
    EXPECT_EQ(interfaceDe(g.cursor())->role(), QAccessible::ListItem);
    const QString titulo = m.titulo(QStringLiteral("tar-1")).value_or(QString());
    ASSERT_FALSE(titulo.isEmpty());
    EXPECT_EQ(interfaceDe(g.cursor())->text(QAccessible::Name),
              titulo + QStringLiteral(", ") + PlanejamentoModelo::horaEMinuto(m.cursor()));
    EXPECT_FALSE(PapelAcessivel::atual(bloco));

    const int antes = m.cursor();
    escuta.esquecer();
    m.andarComCursor(1);
    processar();
    ASSERT_NE(m.cursor(), antes);
    ASSERT_EQ(escuta.focos().size(), 1u);
    EXPECT_EQ(escuta.focos().back(), g.cursor());
    EXPECT_TRUE(interfaceDe(g.cursor())
                    ->text(QAccessible::Name)
                    .endsWith(PlanejamentoModelo::horaEMinuto(m.cursor())));

    // A change that leaves the cursor where it is tells nothing again.
    escuta.esquecer();
    m.setFoco(PlanejamentoModelo::Foco::grade);
    processar();
    EXPECT_TRUE(escuta.focos().empty());
}

TEST_F(GradeDoDiaViewTest, ADoubleClickOpensANewEventOnItsHalfHourNeverPast2330)
{
    PlanejamentoModelo &m = abrir();
    GradeDoDiaView &g = grade(m);
    QTest::mouseDClick(g.quadro(), Qt::LeftButton, Qt::NoModifier, noQuadro(1439));
    ASSERT_TRUE(m.novoEvento());
    EXPECT_EQ(m.novoEvento()->inicio, 1410);
    EXPECT_EQ(m.novoEvento()->duracao, 30);
    EXPECT_TRUE(m.novoEvento()->titulo.isEmpty());
    EXPECT_FALSE(m.novoEvento()->calendario);
    EXPECT_FALSE(m.novoEvento()->editando);

    m.setNovoEvento(std::nullopt);
    QTest::mouseDClick(g.quadro(), Qt::LeftButton, Qt::NoModifier, noQuadro(615));
    ASSERT_TRUE(m.novoEvento());
    EXPECT_EQ(m.novoEvento()->inicio, 600);
}

TEST_F(GradeDoDiaViewTest, ABodyDragMovesInWholeStepsHalvesAwayFromZero)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 600, 60)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    GradeDoDiaView &g = grade(m);

    const struct
    {
        int dy;
        int inicio;
    } casos[] = {{16, 600}, {17, 630}, {-17, 600}, {3, 600}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dy);
        arrastar(g.blocoDe(QStringLiteral("tar-1")), QPoint(20, 10), c.dy);
        processar();
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->inicio, c.inicio);
        EXPECT_EQ(g.blocoDe(QStringLiteral("tar-1"))->arrasto(), 0);
    }
    // A press and release without moving selects the block and gives the grid the keyboard.
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-1"));
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    EXPECT_EQ(planoNoDisco().blocos.first().inicio, 600);
}

TEST_F(GradeDoDiaViewTest, TheBottomEdgeResizesAfterTwoPointsAndShowsTheResizeCursor)
{
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Revisão")}};
    plano.blocos = {blocoEm(QStringLiteral("plano-00000001"), 600, 30)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    GradeDoDiaView &g = grade(m);
    BlocoNaGrade *b = g.blocoDe(QStringLiteral("plano-00000001"));
    const QPoint borda(20, b->height() - 2);

    QMouseEvent sobre(QEvent::MouseMove,
                      borda,
                      b->mapToGlobal(borda),
                      Qt::NoButton,
                      Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(b, &sobre);
    EXPECT_EQ(b->cursor().shape(), Qt::SizeVerCursor);

    arrastar(b, borda, 40);
    processar();
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->duracao, 60);
    // Pulled far up: drawn no shorter than a step less two, and the model keeps 15 minutes.
    b = g.blocoDe(QStringLiteral("plano-00000001"));
    arrastar(b, QPoint(20, b->height() - 2), -200);
    processar();
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->duracao, 15);
    EXPECT_EQ(g.blocoDe(QStringLiteral("plano-00000001"))->height(), 32);
}

TEST_F(GradeDoDiaViewTest, OnlyARowOfTheListOrAnEventOfTheDayIsPlacedByADrop)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanejamentoModelo &m = abrir();
    GradeDoDiaView &g = grade(m);

    EXPECT_FALSE(soltarTexto(g.quadro(), noQuadro(600), QStringLiteral("hello")));
    EXPECT_FALSE(soltarTexto(g.quadro(), noQuadro(600), QString()));
    EXPECT_TRUE(m.plano().blocos.isEmpty());

    EXPECT_TRUE(soltarTexto(g.quadro(), noQuadro(600), QStringLiteral("tar-1")));
    ASSERT_TRUE(m.bloco(QStringLiteral("tar-1")));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->inicio, 600);
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    EXPECT_EQ(planoNoDisco().blocos.size(), 1);
}

TEST_F(GradeDoDiaViewTest, AnotherDayOpensAtSevenAndTodayAnHourBeforeNow)
{
    PlanejamentoModelo &outro = abrir(local("2024-05-03 12:00"));
    GradeDoDiaView &g = grade(outro);
    EXPECT_EQ(g.horaNoTopo(), 7);

    vista.reset();
    agora = local("2024-05-01 09:10");
    PlanejamentoModelo &hoje = abrir();
    EXPECT_EQ(grade(hoje).horaNoTopo(), 8);
}

TEST_F(GradeDoDiaViewTest, TheCursorFollowsThePlacingAndTheMenuShowsForItsItem)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    GradeDoDiaView &g = grade(m);
    EXPECT_FALSE(g.cursor()->isVisible());
    m.comecarAColocar(QStringLiteral("tar-1"));
    processar();
    EXPECT_TRUE(g.cursor()->isVisible());
    EXPECT_EQ(g.cursor()->y(), int(m.cursor() / 30.0 * 34) + 1 + 10);
    m.setColocando(std::nullopt);
    processar();
    EXPECT_FALSE(g.cursor()->isVisible());
    EXPECT_FALSE(g.menu());

    m.setNaGrade(QStringLiteral("tar-1"));
    m.abrirMenuDaGrade();
    processar();
    ASSERT_TRUE(g.menu());
    EXPECT_TRUE(qobject_cast<MenuDeAcoesDaGrade *>(g.menu()));
    EXPECT_LE(g.menu()->x(), GradeDoDiaView::larguraDasRaias(g.quadro()->width()) + 58 - 290);
    m.setMenuDaGrade(std::nullopt);
    processar();
    EXPECT_FALSE(g.menu());
}
