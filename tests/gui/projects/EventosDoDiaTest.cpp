#include "gui/projects/EventosDoDia.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "base/core/Contraste.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/tasks/FusoFixo.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/mainwindow/thread/PecasDaThread.h"
#include "gui/projects/EventosDeTeste.h"
#include "gui/projects/SeletorDeProjetoDoEvento.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/RotuloCortado.h"

namespace {

using namespace EventosDeTeste;

class EventosDoDiaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        registrar(home, {{QStringLiteral("Obra"), {QStringLiteral("obra")}}});
        PedidosDaAgenda::darChave(home);
    }
    std::unique_ptr<EventosDoDia> lista()
    {
        auto l = std::make_unique<EventosDoDia>(
            agenda, ligacoes, QDate(2025, 1, 14), 1.0, [this] { return agora; });
        l->resize(420, 300);
        return l;
    }
    static QDateTime as(int hora, int minuto = 0, int segundo = 0)
    {
        return QDateTime(QDate(2025, 1, 14), QTime(hora, minuto, segundo));
    }
    static QString hora(Composicao::LinhaDaLista *linha)
    {
        return linha->findChild<QLabel *>(QStringLiteral("hora"))->text();
    }
    static RotuloCortado *titulo(Composicao::LinhaDaLista *linha)
    {
        return linha->findChild<RotuloCortado *>(QStringLiteral("titulo"));
    }
    static double opacidade(QWidget *linha)
    {
        auto *efeito = qobject_cast<QGraphicsOpacityEffect *>(linha->graphicsEffect());
        return efeito ? efeito->opacity() : 1.0;
    }

    FusoFixo fuso{"America/Sao_Paulo"};
    QDateTime agora = as(12);
    PedidosDaAgenda pedidos;
    AgendaDoGoogle agenda{pedidos.pecas([this] { return agora; })};
    EventosDosProjetos ligacoes{agenda, [this] { return agora; }};
    Desktop desktop;
};

} // namespace

TEST_F(EventosDoDiaTest, ShownItAsksForItsDayAndWithoutEventsTakesNoRoom)
{
    auto l = lista();
    l->show();
    EXPECT_EQ(pedidos.tirar(), QStringList{QStringLiteral("2025-01-14")});
    EXPECT_EQ(l->sizeHint(), QSize(0, 0));
    EXPECT_FALSE(l->findChild<QWidget *>(QStringLiteral("caixa"))->isVisible());

    // Another day is asked for at once; the fetched one answers from memory.
    agenda.receber(QStringLiteral("2025-01-15"), {});
    l->setDia(QDate(2025, 1, 15));
    l->setDia(QDate(2025, 1, 16));
    EXPECT_EQ(pedidos.tirar(), QStringList{QStringLiteral("2025-01-16")});
}

TEST_F(EventosDoDiaTest, AtTheMinuteTickThePastHideBehindTheButtonAndTheNowIsMarked)
{
    Evento recusado = evento("recusado", "Recusado", as(11, 30), as(12, 30));
    recusado.selfResponseStatus = QStringLiteral("declined");
    agenda.receber(QStringLiteral("2025-01-14"),
                   {evento("depois", "Depois", as(15), as(16)),
                    evento("ha-uma-hora", "Uma hora", as(10), as(11)),
                    evento("ha-mais", "Mais", as(9), as(10, 59, 59)),
                    evento("agora", "Agora", as(11, 45), as(12, 15)),
                    recusado,
                    diaInteiro("feriado", "Feriado", QDate(2025, 1, 14))});
    auto l = lista();
    l->show();
    ASSERT_EQ(l->linhas().size(), 5);
    EXPECT_GT(l->sizeHint().height(), 40);
    EXPECT_EQ(hora(l->linhas().at(0)), QStringLiteral("dia todo"));
    EXPECT_EQ(hora(l->linhas().at(1)), QStringLiteral("10:00–11:00"));
    EXPECT_DOUBLE_EQ(opacidade(l->linhas().at(1)), 0.45);
    EXPECT_EQ(opacidade(l->linhas().at(0)), 1.0);
    EXPECT_EQ(opacidade(l->linhas().at(4)), 1.0);

    // The declined meeting happening now is struck, dimmed and still marked as current.
    Composicao::LinhaDaLista *recusada = l->linhas().at(2);
    EXPECT_TRUE(titulo(recusada)->font().strikeOut());
    EXPECT_DOUBLE_EQ(opacidade(recusada), 0.45);
    Composicao::LinhaDaLista *atual = l->linhas().at(3);
    EXPECT_EQ(titulo(atual)->font().weight(), QFont::DemiBold);
    EXPECT_EQ(titulo(l->linhas().at(4))->font().weight(), QFont::Normal);
    // Its hour in the accent's hue, as dark or light as it takes to read as text.
    const QColor marca
        = atual->findChild<QLabel *>(QStringLiteral("hora"))->palette().color(QPalette::WindowText);
    EXPECT_NEAR(marca.hslHueF(), atual->palette().color(QPalette::Highlight).hslHueF(), 0.02);
    EXPECT_GE(Contraste::razao(marca, atual->palette().color(QPalette::Window)), Contraste::kTexto);

    QToolButton *botao = l->botaoDosPassados();
    ASSERT_TRUE(botao->isVisibleTo(l.get()));
    EXPECT_EQ(botao->text(), QStringLiteral("1 passado"));
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Mostrar o que terminou há mais de uma hora"));

    // One switch for every list: another window's list follows a click here.
    auto outra = lista();
    outra->show();
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(l->linhas().size(), 6);
    EXPECT_EQ(outra->linhas().size(), 6);
    EXPECT_EQ(l->botaoDosPassados()->text(), QStringLiteral("ocultar passados"));
    QTest::mouseClick(l->botaoDosPassados(), Qt::LeftButton);
    EXPECT_EQ(outra->linhas().size(), 5);

    // The timer fires at the next minute and moves the marks along.
    EXPECT_TRUE(l->relogio()->isActive());
    EXPECT_EQ(l->relogio()->interval(), 60000);
    const auto deAgora = [&l] {
        for (Composicao::LinhaDaLista *linha : l->linhas())
            if (titulo(linha)->text() == QStringLiteral("Agora"))
                return linha;
        return static_cast<Composicao::LinhaDaLista *>(nullptr);
    };
    agora = as(12, 15);
    QMetaObject::invokeMethod(l->relogio(), "timeout");
    ASSERT_TRUE(deAgora());
    EXPECT_EQ(titulo(deAgora())->font().weight(), QFont::Normal) << "ended at this tick";
    EXPECT_EQ(opacidade(deAgora()), 1.0);
    agora = as(12, 16, 30);
    QMetaObject::invokeMethod(l->relogio(), "timeout");
    ASSERT_TRUE(deAgora());
    EXPECT_DOUBLE_EQ(opacidade(deAgora()), 0.45);
    EXPECT_EQ(l->relogio()->interval(), 30000);

    // Every event over for more than an hour: only the header and its button.
    agora = as(2).addDays(1);
    l->redesenhar();
    EXPECT_TRUE(l->linhas().isEmpty());
    EXPECT_EQ(l->botaoDosPassados()->text(), QStringLiteral("6 passados"));
    EXPECT_GT(l->sizeHint().height(), 0);
}

TEST_F(EventosDoDiaTest, AFailureShowsInTheHeaderAndTheSavedEventsStay)
{
    auto l = lista();
    l->show();
    agenda.receberFalha(QStringLiteral("2025-01-14"), QStringLiteral("servidor respondeu 502"));
    EXPECT_TRUE(l->findChild<QWidget *>(QStringLiteral("caixa"))->isVisible());
    EXPECT_EQ(l->aviso()->text(), QStringLiteral("servidor respondeu 502"));
    EXPECT_TRUE(l->linhas().isEmpty());

    agenda.receber(QStringLiteral("2025-01-14"), {evento("a", "A", as(15), as(16))});
    EXPECT_FALSE(l->aviso()->isVisibleTo(l.get()));
    agenda.receberFalha(QStringLiteral("2025-01-14"), QStringLiteral("servidor respondeu 502"));
    EXPECT_EQ(l->aviso()->text(), QStringLiteral("servidor respondeu 502 · mostrando o guardado"));
    EXPECT_EQ(l->linhas().size(), 1);
}

TEST_F(EventosDoDiaTest, AClickOpensOnlyAWebPageAndTheMenuLinksTheEventToAProject)
{
    Evento web = evento("web", "Reunião de obra", as(15), as(16));
    web.htmlLink = QStringLiteral("https://agenda.example/e/web");
    web.calendarName = QStringLiteral("Trabalho");
    web.location = QStringLiteral("Canteiro");
    Evento arquivo = evento("arquivo", "Arquivo", as(16), as(17));
    arquivo.htmlLink = QStringLiteral("file:///etc/passwd");
    const Evento semLink = evento("sem", "Sem link", as(17), as(18));
    agenda.receber(QStringLiteral("2025-01-14"), {web, arquivo, semLink});
    auto l = lista();
    l->show();
    ASSERT_EQ(l->linhas().size(), 3);
    EXPECT_EQ(l->linhas().at(0)->toolTip(), QStringLiteral("Trabalho · Canteiro"));
    EXPECT_TRUE(l->linhas().at(1)->toolTip().isEmpty());

    QTest::mouseClick(l->linhas().at(0), Qt::LeftButton);
    EXPECT_EQ(desktop.abertos, QStringList{QStringLiteral("https://agenda.example/e/web")});
    l->clicar(1);
    l->clicar(2);
    EXPECT_EQ(desktop.bipes, 2);
    EXPECT_EQ(desktop.abertos.size(), 1);

    // The keywords give the meeting its project badge; the menu links another event.
    ASSERT_TRUE(l->linhas().at(0)->findChild<QWidget *>(QStringLiteral("projeto")));
    EXPECT_FALSE(l->linhas().at(2)->findChild<QWidget *>(QStringLiteral("projeto")));
    std::unique_ptr<QMenu> menu(l->menuDaLinha(2, nullptr));
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Ligar a projeto…"));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(l->ligando(), semLink);
    auto *seletor = l->painel().painel()->findChild<SeletorDeProjetoDoEvento *>();
    ASSERT_TRUE(seletor);
    QTest::keyClicks(seletor->campoDeBusca(), QStringLiteral("obra"));
    QTest::keyClick(seletor->campoDeBusca(), Qt::Key_Return);
    EXPECT_FALSE(l->ligando());
    EXPECT_FALSE(l->painel().painel());
    ASSERT_EQ(l->linhas().size(), 3);
    EXPECT_TRUE(l->linhas().at(2)->findChild<QWidget *>(QStringLiteral("projeto")));
}

TEST_F(EventosDoDiaTest, TheScaleGrowsFontsAndTheTimeColumnOnly)
{
    agenda.receber(QStringLiteral("2025-01-14"), {evento("a", "A", as(15), as(16))});
    EventosDoDia dobro(agenda, ligacoes, QDate(2025, 1, 14), 2.0, [this] { return agora; });
    ASSERT_EQ(dobro.linhas().size(), 1);
    EXPECT_DOUBLE_EQ(titulo(dobro.linhas().at(0))->font().pointSizeF(), 24 * 0.75);
    EXPECT_EQ(dobro.linhas().at(0)->findChild<QLabel *>(QStringLiteral("hora"))->minimumWidth(),
              156);
    EXPECT_EQ(dobro.linhas().at(0)->layout()->spacing(), 7);
}

TEST_F(EventosDoDiaTest, TheThreadColumnsPiecesBuildTheListAndTheDatePicker)
{
    const std::shared_ptr<const PecasDaThread> pecas = PecasDaThread::padrao();
    std::unique_ptr<QWidget> eventos(pecas->eventosDoDia(QDate(2025, 1, 14), 1.0, nullptr));
    EXPECT_TRUE(qobject_cast<EventosDoDia *>(eventos.get()));
    std::unique_ptr<QWidget> data(pecas->dataDoRegistro(
        as(9), false, [](const auto &) {}, [] {}, nullptr));
    EXPECT_EQ(data->objectName(), QStringLiteral("dataDoRegistro"));
}
