#include "gui/projects/AgendaDoProjeto.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>

#include "EventosDeTeste.h"
#include "base/calendar/VistaDosEventos.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/tasks/FusoFixo.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/SeletorDeProjetoDoEvento.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/RotuloCortado.h"

using namespace EventosDeTeste;

class AgendaDoProjetoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        registrar(home,
                  {{QStringLiteral("Obra"), {QStringLiteral("reuniao de obra")}},
                   {QStringLiteral("Casa"), {}}});
        PedidosDaAgenda::darChave(home);
        cartao = std::make_unique<AgendaDoProjeto>(agenda, ligacoes, 1.0, [this] { return agora; });
        cartao->resize(360, 300);
    }

    static QDateTime local(int dia, int hora, int minuto = 0)
    {
        return QDateTime(QDate(2025, 1, dia), QTime(hora, minuto));
    }
    QString chave(int dia) const { return AgendaDoGoogle::chave(local(dia, 12)); }
    QStringList rotulos() const
    {
        QStringList out;
        for (Composicao::LinhaDaLista *l : cartao->linhas())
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
    std::unique_ptr<AgendaDoProjeto> cartao;
    Desktop desktop;
};

TEST_F(AgendaDoProjetoTest, AWeeklyMeetingShowsEachComingOccurrenceOnceInDateOrder)
{
    const Evento hojeCedo = evento("obra_20250114", "Reunião de obra", local(14, 8), local(14, 9));
    const Evento semana2 = evento("obra_20250121", "Reunião de obra", local(21, 8), local(21, 9));
    const Evento semana3 = evento("obra_20250128", "Reunião de obra", local(28, 8), local(28, 9));
    const Evento extra = evento("extra", "Reunião de obra extra", local(14, 14, 30), local(14, 15));
    const Evento visita = diaInteiro("visita", "reuniao de obra: visita", QDate(2025, 1, 15));
    cartao->setProjeto(QStringLiteral("Obra"));
    QStringList oitoDias;
    for (int d = 14; d <= 21; ++d)
        oitoDias.append(chave(d));
    EXPECT_EQ(pedidos.tirar(), oitoDias) << "today and the seven days after it";
    agenda.receber(chave(28), {semana3});
    agenda.receber(chave(21), {semana2});
    agenda.receber(chave(22), {semana2});
    agenda.receber(chave(15), {visita, evento("outra", "Almoço", local(15, 12), local(15, 13))});
    agenda.receber(chave(14), {hojeCedo, extra});
    // Showing asks again, but the calendar answers from what it holds or is fetching.
    cartao->show();
    EXPECT_TRUE(pedidos.tirar().isEmpty());

    EXPECT_EQ(rotulos(),
              (QStringList{QStringLiteral("hoje 14:30 | Reunião de obra extra"),
                           QStringLiteral("amanhã | reuniao de obra: visita"),
                           VistaDosEventos::dia(QDate(2025, 1, 21))
                               + QStringLiteral(" 08:00 | Reunião de obra"),
                           VistaDosEventos::dia(QDate(2025, 1, 28))
                               + QStringLiteral(" 08:00 | Reunião de obra")}));
    const QImage imagem = cartao->grab().toImage();
    EXPECT_GT(imagem.height(), 40);
    EXPECT_TRUE(cartao->findChild<QWidget *>(QStringLiteral("cartao"))->isVisible());

    // Once it has ended, today's extra meeting leaves at the next redraw.
    agora = local(15, 9);
    cartao->atualizar();
    EXPECT_EQ(cartao->eventos(), (QList<Evento>{visita, semana2, semana3}));
    EXPECT_TRUE(rotulos().at(0).startsWith(QStringLiteral("hoje | ")));
}

TEST_F(AgendaDoProjetoTest, DeclinedEventsAreFadedAndStruckAndOnlyWebPagesOpen)
{
    Evento recusado = evento("a", "Reunião de obra", local(14, 15), local(14, 16));
    recusado.selfResponseStatus = QStringLiteral("declined");
    recusado.htmlLink = QStringLiteral("https://agenda.example/e/a");
    recusado.calendarName = QStringLiteral("Trabalho");
    recusado.location = QStringLiteral("");
    Evento estranho = evento("b", "Reunião de obra B", local(14, 16), local(14, 17));
    estranho.htmlLink = QStringLiteral("file:///etc/passwd");
    estranho.selfResponseStatus = QStringLiteral("accepted");
    const Evento semLink = evento("c", "Reunião de obra C", local(14, 17), local(14, 18));
    agenda.receber(chave(14), {recusado, estranho, semLink});
    cartao->setProjeto(QStringLiteral("Obra"));
    ASSERT_EQ(cartao->linhas().size(), 3);

    Composicao::LinhaDaLista *linha = cartao->linhas().at(0);
    auto *efeito = qobject_cast<QGraphicsOpacityEffect *>(linha->graphicsEffect());
    ASSERT_TRUE(efeito);
    EXPECT_DOUBLE_EQ(efeito->opacity(), 0.45);
    EXPECT_TRUE(linha->findChild<RotuloCortado *>(QStringLiteral("titulo"))->font().strikeOut());
    EXPECT_EQ(linha->toolTip(), QStringLiteral("Trabalho"));
    EXPECT_EQ(linha->findChild<QWidget *>(QStringLiteral("respostaDoEvento"))->toolTip(),
              QStringLiteral("Recusado"));
    EXPECT_FALSE(cartao->linhas().at(1)->graphicsEffect());
    EXPECT_FALSE(cartao->linhas()
                     .at(1)
                     ->findChild<RotuloCortado *>(QStringLiteral("titulo"))
                     ->font()
                     .strikeOut());
    EXPECT_FALSE(cartao->linhas().at(2)->findChild<QWidget *>(QStringLiteral("respostaDoEvento")));

    cartao->show();
    QTest::mouseClick(linha, Qt::LeftButton);
    EXPECT_EQ(desktop.abertos, QStringList{QStringLiteral("https://agenda.example/e/a")});
    EXPECT_EQ(desktop.bipes, 0);
    cartao->clicar(1);
    cartao->clicar(2);
    EXPECT_EQ(desktop.bipes, 2);
    EXPECT_EQ(desktop.abertos.size(), 1);
}

TEST_F(AgendaDoProjetoTest, WithoutEventsItTakesNoSpaceAndLinksMoveEventsInAndOut)
{
    const Evento reuniao = evento("r_20250115", "Reunião de obra", local(15, 9), local(15, 10));
    const Evento almoco = evento("almoco", "Almoço", local(15, 12), local(15, 13));
    cartao->setProjeto(QStringLiteral("Obra"));
    EXPECT_EQ(cartao->heightForWidth(360), 0);
    EXPECT_FALSE(cartao->findChild<QWidget *>(QStringLiteral("cartao"))->isVisibleTo(cartao.get()));

    agenda.receber(chave(15), {reuniao, almoco});
    EXPECT_EQ(cartao->eventos(), QList<Evento>{reuniao});
    EXPECT_GT(cartao->heightForWidth(360), 0);

    // The context menu opens the picker; choosing Casa takes the meeting out at once.
    cartao->show();
    std::unique_ptr<QMenu> menu(cartao->menuDaLinha(0, nullptr));
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Ligar a projeto…"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Em Obra pelas palavras do título"));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(cartao->ligando(), reuniao);
    auto *seletor = qobject_cast<SeletorDeProjetoDoEvento *>(
        cartao->painel().painel()->findChild<SeletorDeProjetoDoEvento *>());
    ASSERT_TRUE(seletor);
    QTest::keyClicks(seletor->campoDeBusca(), QStringLiteral("casa"));
    QTest::keyClick(seletor->campoDeBusca(), Qt::Key_Return);
    EXPECT_FALSE(cartao->ligando());
    EXPECT_FALSE(cartao->painel().painel());
    EXPECT_TRUE(cartao->eventos().isEmpty());
    EXPECT_EQ(cartao->heightForWidth(360), 0);

    ligacoes.ligar(almoco, QStringLiteral("Obra"));
    EXPECT_EQ(cartao->eventos(), QList<Evento>{almoco});
}
