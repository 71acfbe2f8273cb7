#include "gui/projects/SeletorDeEventoParaProjeto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "EventosDeTeste.h"
#include "base/calendar/VistaDosEventos.h"
#include "base/config/Idioma.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/tasks/FusoFixo.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/ProjetoDoEvento.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/RotuloCortado.h"

using namespace EventosDeTeste;

class SeletorDeEventoParaProjetoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        registrar(
            home,
            {{QStringLiteral("Obra"), {QStringLiteral("vistoria")}}, {QStringLiteral("Casa"), {}}});
        PedidosDaAgenda::darChave(home);
    }
    void abrir()
    {
        seletor = std::make_unique<SeletorDeEventoParaProjeto>(
            QStringLiteral("Obra"),
            agenda,
            ligacoes,
            [this] { return agora; },
            [this] { ++fechou; });
        seletor->show();
        QApplication::processEvents();
    }

    static QDateTime local(int dia, int hora, int minuto = 0)
    {
        return QDateTime(QDate(2025, 1, dia), QTime(hora, minuto));
    }
    static QString chave(const QDate &d) { return AgendaDoGoogle::chave(d.startOfDay()); }
    QLineEdit *campo() const { return seletor->campoDeBusca(); }
    QStringList rotulos() const
    {
        QStringList out;
        for (Composicao::LinhaDaLista *l : seletor->linhas())
            out.append(l->findChild<QLabel *>(QStringLiteral("quando"))->text()
                       + QStringLiteral(" | ")
                       + l->findChild<RotuloCortado *>(QStringLiteral("titulo"))->text());
        return out;
    }

    FusoFixo fuso{"America/Sao_Paulo"};
    QDateTime agora = local(14, 10);
    PedidosDaAgenda pedidos;
    AgendaDoGoogle agenda{pedidos.pecas([this] { return agora; })};
    EventosDosProjetos ligacoes{agenda, [this] { return agora; }};
    std::unique_ptr<SeletorDeEventoParaProjeto> seletor;
    int fechou = 0;
};

TEST_F(SeletorDeEventoParaProjetoTest, ADailyStandUpIsListedOnceAndTomorrowsAfterTodaysEnded)
{
    for (int d = 14; d <= 16; ++d)
        agenda.receber(chave(QDate(2025, 1, d)),
                       {evento(QStringLiteral("stand_202501%1").arg(d),
                               QStringLiteral("Stand-up"),
                               local(d, 9),
                               local(d, 9, 15))});
    abrir();
    EXPECT_EQ(rotulos(), QStringList{QStringLiteral("amanhã 09:00 | Stand-up")});
    EXPECT_TRUE(seletor->linhas().at(0)->findChild<QWidget *>(QStringLiteral("repete")));
    EXPECT_EQ(seletor->linhas().at(0)->destacada(), true);

    // Shown, it asks for the window's fourteen days, the fetched ones answering from memory.
    QApplication::processEvents();
    QStringList faltam;
    for (int d = 17; d <= 27; ++d)
        faltam.append(chave(QDate(2025, 1, d)));
    EXPECT_EQ(pedidos.tirar(), faltam);
}

// The picker's month starts its weeks where every other calendar of the application does.
TEST_F(SeletorDeEventoParaProjetoTest, TheMonthStartsOnTheWeeksFirstDayOfTheRegionalSetting)
{
    for (const Qt::DayOfWeek primeiro : {Qt::Monday, Qt::Sunday}) {
        Idioma::definirPrimeiroDiaDaSemana(primeiro);
        abrir();
        EXPECT_EQ(seletor->calendario()->firstDayOfWeek(), primeiro);
    }
    Idioma::definirPrimeiroDiaDaSemana(Qt::Monday);
}

TEST_F(SeletorDeEventoParaProjetoTest, TheWeekKeysMoveTheWindowAndTheHeaderFollows)
{
    abrir();
    EXPECT_EQ(seletor->periodo()->text(), VistaDosEventos::periodo(QDate(2025, 1, 14)));
    pedidos.tirar();
    QTest::keyClick(campo(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(campo(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(seletor->aPartirDe(), QDate(2025, 1, 28));
    EXPECT_EQ(seletor->periodo()->text(),
              VistaDosEventos::dia(QDate(2025, 1, 28)) + QStringLiteral(" a ")
                  + VistaDosEventos::dia(QDate(2025, 2, 10))
                  + QStringLiteral(" · evento que se repete vai com a série inteira"));
    EXPECT_EQ(seletor->calendario()->selectedDate(), QDate(2025, 1, 28));
    EXPECT_TRUE(pedidos.tirar().contains(chave(QDate(2025, 2, 10))));
    EXPECT_EQ(campo()->cursorPosition(), 0) << "the keys do not reach the field";

    QTest::keyClick(campo(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(seletor->aPartirDe(), QDate(2025, 1, 21));
    QTest::mouseClick(seletor->hoje(), Qt::LeftButton);
    EXPECT_EQ(seletor->aPartirDe(), QDate(2025, 1, 14));
    seletor->andar(30);
    QTest::keyClick(campo(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(seletor->aPartirDe(), QDate(2025, 1, 14));
    QTest::mouseClick(seletor->seguinte(), Qt::LeftButton);
    EXPECT_EQ(seletor->aPartirDe(), QDate(2025, 1, 21));
    emit seletor->calendario()->clicked(QDate(2025, 1, 3));
    EXPECT_EQ(seletor->aPartirDe(), QDate(2025, 1, 3));
    EXPECT_EQ(fechou, 0);
}

TEST_F(SeletorDeEventoParaProjetoTest,
       ReturnUnlinksAnEventLinkedHereMovesOneLinkedElsewhereAndLinksAKeywordMatch)
{
    const Evento aqui = evento(
        QStringLiteral("aqui_20250115"), QStringLiteral("Aqui"), local(15, 9), local(15, 10));
    const Evento la
        = evento(QStringLiteral("la"), QStringLiteral("Lá"), local(15, 11), local(15, 12));
    const Evento palavra = evento(
        QStringLiteral("vistoria"), QStringLiteral("Vistoria"), local(15, 13), local(15, 14));
    agenda.receber(chave(QDate(2025, 1, 15)), {palavra, la, aqui});
    ligacoes.ligar(aqui, QStringLiteral("Obra"));
    ligacoes.ligar(la, QStringLiteral("Casa"));
    abrir();
    ASSERT_EQ(seletor->eventos(), (QList<Evento>{aqui, la, palavra}));
    EXPECT_TRUE(seletor->linhas().at(0)->findChild<QWidget *>(QStringLiteral("ligado")));
    auto *selo = seletor->linhas().at(1)->findChild<ProjetoDoEvento *>();
    ASSERT_TRUE(selo);
    EXPECT_EQ(selo->nome()->text(), QStringLiteral("Casa"));
    EXPECT_TRUE(seletor->linhas().at(2)->findChild<QWidget *>(QStringLiteral("ligado")))
        << "a keyword match is marked too";

    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(ligacoes.ligacaoManual(aqui));

    // Return right after a search acts on the first line of what it left.
    abrir();
    QTest::keyClicks(campo(), QStringLiteral("la"));
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(ligacoes.ligacaoManual(la), QStringLiteral("Obra"));

    abrir();
    QTest::keyClick(campo(), Qt::Key_Down);
    QTest::keyClick(campo(), Qt::Key_Down);
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(ligacoes.ligacaoManual(palavra), QStringLiteral("Obra"));
    EXPECT_EQ(fechou, 3);
}

TEST_F(SeletorDeEventoParaProjetoTest, SearchLooksOnlyAtTitlesAndAnEmptyListSaysWhy)
{
    abrir();
    ASSERT_TRUE(seletor->vazio());
    EXPECT_EQ(seletor->vazio()->text(),
              QStringLiteral("Nenhum evento nesses dias (a agenda pode estar chegando)."));
    QTest::keyClick(campo(), Qt::Key_Down);
    EXPECT_EQ(seletor->destacado(), 0);
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(fechou, 0);

    Evento almoco
        = evento(QStringLiteral("almoco"), QStringLiteral("Almoço"), local(16, 12), local(16, 13));
    almoco.location = QStringLiteral("Sala de reuniao");
    const Evento semanal = evento(
        QStringLiteral("semanal"), QStringLiteral("Reunião semanal"), local(16, 9), local(16, 10));
    agenda.receber(chave(QDate(2025, 1, 16)), {almoco, semanal});
    EXPECT_EQ(seletor->eventos().size(), 2) << "days arriving show at once";
    QTest::keyClicks(campo(), QStringLiteral("reuniao"));
    EXPECT_EQ(seletor->eventos(), QList<Evento>{semanal});
    QTest::keyClicks(campo(), QStringLiteral("x"));
    ASSERT_TRUE(seletor->vazio());
    EXPECT_EQ(seletor->vazio()->text(), QStringLiteral("Nenhum evento com “reuniaox”."));
    QTest::keyClick(campo(), Qt::Key_Escape);
    EXPECT_EQ(fechou, 1);
}

TEST_F(SeletorDeEventoParaProjetoTest, OpeningWithoutAWindowBeepsAndWithOneShowsThePanelOverIt)
{
    Desktop desktop;
    SeletorDeEventoParaProjeto::abrir(QStringLiteral("Obra"));
    QApplication::processEvents();
    EXPECT_EQ(desktop.bipes, 1);

    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    QApplication::setActiveWindow(&janela);
    SeletorDeEventoParaProjeto::abrir(QStringLiteral("Obra"));
    EXPECT_FALSE(janela.findChild<SeletorDeEventoParaProjeto *>()) << "it opens on the next turn";
    QApplication::processEvents();
    auto *aberto = janela.findChild<SeletorDeEventoParaProjeto *>();
    ASSERT_TRUE(aberto);
    EXPECT_EQ(aberto->projeto(), QStringLiteral("Obra"));
    QTest::keyClick(aberto->campoDeBusca(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela.findChild<SeletorDeEventoParaProjeto *>());
}
