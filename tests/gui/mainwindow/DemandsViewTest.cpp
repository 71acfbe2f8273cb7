#include "gui/mainwindow/DemandsView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVariantAnimation>

#include "JanelaDeTeste.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/calendar/CalendarioDoDiario.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/screens/TelaDeAtalhos.h"
#include "gui/navigation/PaletaDeComandos.h"
#include "platform/UserDefaults.h"

using Foco = DemandsModel::Foco;

class DemandsViewTest : public JanelaDeTeste
{
protected:
    std::unique_ptr<DemandsView> vista(bool somenteTarefas = false, bool somenteThread = false)
    {
        auto v = std::make_unique<DemandsView>(*modelo, *acoes, somenteTarefas, somenteThread, 1.0);
        v->setAgendar([this](int ms, std::function<void()> f) {
            agendados.append({ms, std::move(f)});
        });
        v->resize(1180, 820);
        v->show();
        return v;
    }
    void disparar(int i) { agendados.at(i).second(); }

    QList<QPair<int, std::function<void()>>> agendados;
};

TEST_F(DemandsViewTest, OnlyTheFullWindowHasTheFooterHandleAndFocusFrame)
{
    auto completa = vista();
    EXPECT_TRUE(completa->rodape());
    EXPECT_TRUE(completa->alca());
    EXPECT_TRUE(completa->moldura());
    EXPECT_TRUE(completa->colunaDaLista());
    EXPECT_GE(completa->minimumWidth(), 960);

    for (const auto &[tarefas, thread] : {std::pair{true, false}, std::pair{false, true}}) {
        auto v = vista(tarefas, thread);
        EXPECT_FALSE(v->rodape());
        EXPECT_FALSE(v->alca());
        EXPECT_FALSE(v->moldura());
        EXPECT_FALSE(v->colunaDaLista());
        EXPECT_EQ(v->colunaDasTarefas() != nullptr, tarefas);
        EXPECT_EQ(v->colunaDaThread() != nullptr, thread);
        // No focus frame blinks there.
        modelo->setFoco(modelo->foco() == Foco::lista ? Foco::demandas : Foco::lista);
        EXPECT_FALSE(v->molduraVisivel());
        EXPECT_TRUE(v->camadasAbertas().contains(QStringLiteral("HospedeDoModalDaTarefa")))
            << "the overlays lie over every variant";
    }
}

TEST_F(DemandsViewTest, FocusFrameStaysOneSecondAfterTheLastChangeThenFades)
{
    auto v = vista();
    EXPECT_FALSE(v->molduraVisivel()) << "no frame until the focus first changes";
    modelo->setFoco(Foco::demandas);
    EXPECT_TRUE(v->molduraVisivel());
    ASSERT_EQ(agendados.size(), 1);
    EXPECT_EQ(agendados[0].first, 1000);
    EXPECT_EQ(v->moldura()->geometry(), v->colunaDaThread()->geometry().adjusted(3, 3, -3, -3));

    modelo->setFoco(Foco::lista);
    disparar(0); // the first wait is stale
    EXPECT_TRUE(v->molduraVisivel());
    EXPECT_EQ(v->esmaecimento()->state(), QAbstractAnimation::Stopped);
    disparar(1);
    EXPECT_FALSE(v->molduraVisivel());
    EXPECT_EQ(v->esmaecimento()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(v->esmaecimento()->duration(), 1200);
    EXPECT_EQ(v->esmaecimento()->easingCurve().type(), QEasingCurve::InOutQuad);

    // A change during the fade shows the frame again at full opacity.
    modelo->setFoco(Foco::demandas);
    EXPECT_TRUE(v->molduraVisivel());
    EXPECT_EQ(v->opacidadeDaMoldura(), 1.0);
    EXPECT_EQ(v->esmaecimento()->state(), QAbstractAnimation::Stopped);
}

TEST_F(DemandsViewTest, ListHandleClampsItsDragsButKeepsAStoredWidthAsItIs)
{
    UserDefaults::setValue(QStringLiteral("larguraDaColuna1"), 600.0);
    auto v = vista();
    EXPECT_EQ(v->larguraDaLista(), 600.0);
    v->arrastarAlca(-100);
    EXPECT_EQ(v->larguraDaLista(), 500.0);
    v->arrastarAlca(-1000);
    EXPECT_EQ(v->larguraDaLista(), 260.0);
    v->soltarAlca();
    v->arrastarAlca(30);
    EXPECT_EQ(v->larguraDaLista(), 290.0) << "a new drag starts from the width reached";
    v->arrastarAlca(5000);
    EXPECT_EQ(v->larguraDaLista(), 520.0);
    v->soltarAlca();
    EXPECT_EQ(UserDefaults::value(QStringLiteral("larguraDaColuna1")).toDouble(), 520.0);
    EXPECT_EQ(v->colunaDaLista()->parentWidget()->width(), 520);
    QApplication::processEvents();
    EXPECT_EQ(v->colunaDaLista()->geometry(), v->colunaDaLista()->parentWidget()->rect())
        << "the list column fills its strip at every width";
}

namespace {

struct PedidosDeLeiaute : QObject
{
    int pedidos = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            ++pedidos;
        return false;
    }
};

} // namespace

TEST_F(DemandsViewTest, TheListColumnGrowingInsideLeavesTheWindowsLayoutAlone)
{
    auto v = vista();
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    auto *calendario = v->colunaDaLista()->findChild<CalendarioDoDiario *>();
    const int alturaAntes = calendario->height();
    PedidosDeLeiaute pedidos;
    v->installEventFilter(&pedidos);
    modelo->setRegistroNovoNoDia(true);
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    EXPECT_GT(calendario->height(), alturaAntes) << "the badge takes a line of its own";
    EXPECT_EQ(v->colunaDaLista()->geometry(), v->colunaDaLista()->parentWidget()->rect());
    EXPECT_EQ(pedidos.pedidos, 0) << "the other columns are not laid out again";
}

TEST_F(DemandsViewTest, TasksColumnRuleAndCollapsedStripFollowTheModel)
{
    auto v = vista();
    EXPECT_FALSE(v->regua()->isVisible());
    EXPECT_FALSE(v->colunaDasTarefas()->isVisible());
    modelo->setMostrarTarefas(true);
    EXPECT_TRUE(v->regua()->isVisible());
    EXPECT_TRUE(v->colunaDasTarefas()->isVisible());
    EXPECT_FALSE(v->tarefasRecolhidas()->isVisible());
    modelo->setTarefasRecolhidas(true);
    EXPECT_FALSE(v->colunaDasTarefas()->isVisible());
    EXPECT_TRUE(v->tarefasRecolhidas()->isVisible());
    EXPECT_EQ(v->tarefasRecolhidas()->width(), 36);
}

TEST_F(DemandsViewTest, ReportsTheThreadWidthAndShowsTheNoticeInTheFooter)
{
    auto v = vista();
    EXPECT_EQ(modelo->daThread().larguraDaThread(), v->colunaDaThread()->width());
    v->resize(1400, 820);
    EXPECT_EQ(modelo->daThread().larguraDaThread(), v->colunaDaThread()->width());
    modelo->setAviso(QStringLiteral("Filtro de projeto limpo."));
    EXPECT_EQ(v->aviso()->text(), QStringLiteral("Filtro de projeto limpo."));
    modelo->setAviso(std::nullopt);
    EXPECT_TRUE(v->aviso()->text().isEmpty());
}

TEST_F(DemandsViewTest, OverlaysStackInTheirFixedOrderAndThePaletteTakesRoomOnlyWhileOpen)
{
    auto v = vista();
    Flags::shared().abrir(std::nullopt);
    const QStringList camadas = v->camadasAbertas();
    ASSERT_TRUE(camadas.contains(QStringLiteral("TelaDeFlags")));
    EXPECT_LT(camadas.indexOf(QStringLiteral("TelaDeFlags")),
              camadas.indexOf(QStringLiteral("CamadaDeTagsDaTarefa")));
    EXPECT_EQ(camadas.first(), QStringLiteral("HospedeDoModalDaTarefa"));
    Flags::shared().fechar();
    EXPECT_FALSE(v->camadasAbertas().contains(QStringLiteral("TelaDeFlags")));

    // The command palette's host stays; it draws over the window only while the palette is open.
    QWidget *hospede = v->findChild<QWidget *>(QStringLiteral("HospedeDosComandos"));
    ASSERT_TRUE(hospede);
    EXPECT_TRUE(hospede->geometry().isEmpty());
    modelo->dosComandos().abrirComandos();
    EXPECT_EQ(hospede->geometry(), v->rect());
    EXPECT_TRUE(v->findChild<PaletaDeComandos *>());
    modelo->dosComandos().fecharComandos();
    EXPECT_TRUE(hospede->geometry().isEmpty());
}

TEST_F(DemandsViewTest, TheTagFieldRequestIsAnsweredOnTheNextTurn)
{
    auto v = vista();
    modelo->dasEtiquetas().setPedirFocoNaEtiqueta(true);
    EXPECT_FALSE(modelo->dasEtiquetas().pedirFocoNaEtiqueta());
    EXPECT_FALSE(v->etiquetaFocada());
    ASSERT_EQ(agendados.size(), 1);
    disparar(0);
    EXPECT_TRUE(v->etiquetaFocada());
}

TEST_F(DemandsViewTest, RenameFocusTriesTwiceAndLogsOnlyWhenTheFirstTryMissed)
{
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Alfa"))});
    auto v = vista();
    const auto rodarTudo = [this] {
        for (int i = 0; i < agendados.size(); ++i)
            disparar(i);
        agendados.clear();
    };
    const auto linhasDoRenome = [] {
        Log::flush();
        const auto lido = Utils::IO::readFile(Log::caminho());
        return lido ? QString::fromUtf8(*lido).count(QStringLiteral("renome: foco no título")) : 0;
    };

    // No title field to take the focus: both tries miss and one line says so.
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    modelo->setPedirFocoNoTitulo(true);
    EXPECT_FALSE(modelo->pedirFocoNoTitulo());
    rodarTudo();
    EXPECT_TRUE(noLog(QStringLiteral("renome: foco no título NÃO pegou nem na segunda")));
    EXPECT_EQ(linhasDoRenome(), 1);

    // The field takes the focus at once: its text is selected and nothing more is logged.
    QApplication::setActiveWindow(v.get());
    modelo->daThread().iniciarRenome(QStringLiteral("alfa-0001"));
    rodarTudo();
    QLineEdit *campo = v->colunaDaLista()->campoDoTitulo();
    ASSERT_TRUE(campo);
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), QStringLiteral("Título de alfa-0001"));
    EXPECT_EQ(linhasDoRenome(), 1);
}

TEST_F(DemandsViewTest, TheShortcutsScreenShowsEveryDescriptionWholeBesideItsKey)
{
    auto v = vista();
    modelo->setAtalhosAbertos(true);
    QApplication::processEvents();
    auto *tela = v->findChild<TelaDeAtalhos *>();
    ASSERT_TRUE(tela);
    QApplication::processEvents();
    const QList<QLabel *> textos = tela->findChildren<QLabel *>(QStringLiteral("significado"));
    ASSERT_GT(textos.size(), 20);
    int quebradas = 0;
    for (QLabel *texto : textos) {
        SCOPED_TRACE(texto->text().toStdString());
        QWidget *secao = texto->parentWidget();
        const QRect onde(texto->mapTo(secao, QPoint()), texto->size());
        // All its lines fit in the label, and the label in its section.
        EXPECT_GE(texto->height(), texto->heightForWidth(texto->width()));
        EXPECT_TRUE(secao->rect().contains(onde));
        if (texto->heightForWidth(texto->width()) > 1.5 * texto->fontMetrics().lineSpacing())
            ++quebradas;
        for (QLabel *tecla : secao->findChildren<QLabel *>(QStringLiteral("tecla"))) {
            const QRect chip(tecla->mapTo(secao, QPoint()), tecla->size());
            EXPECT_FALSE(chip.intersects(onde)) << tecla->text().toStdString();
        }
    }
    EXPECT_GT(quebradas, 0) << "some descriptions take two lines at this width";
}

TEST_F(DemandsViewTest, AfterTheJournalsChangesTheWindowLooksAsAFreshOne)
{
    QList<ThreadDeDemandas> lista
        = {threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Alfa")),
           threadDeTeste(
               QStringLiteral("beta-0001"), QStringLiteral("Beta"), QStringLiteral("voz"), 5)};
    carregar(lista);
    auto v = vista();
    const auto assentar = [] {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    };
    const auto comoUmaNova = [&](const char *passo) {
        SCOPED_TRACE(passo);
        assentar();
        auto nova = vista();
        nova->resize(v->size());
        assentar();
        EXPECT_EQ(v->colunaDaLista()->geometry(), nova->colunaDaLista()->geometry());
        // Only the caret of whichever window holds the focus may differ; neither shows it.
        for (QWidget *janela :
             {static_cast<QWidget *>(v.get()), static_cast<QWidget *>(nova.get())})
            if (QWidget *f = janela->focusWidget())
                f->clearFocus();
        EXPECT_EQ(v->grab().toImage(), nova->grab().toImage());
    };
    // The calendar grows by its badge; the list above gives it the room.
    modelo->setRegistroNovoNoDia(true);
    comoUmaNova("the journal badge shows");
    v->colunaDaLista()->findChild<CalendarioDoDiario *>()->setAberta(true);
    comoUmaNova("the month opens");
    lista.append(threadDeTeste(QStringLiteral("gama-0001"), QStringLiteral("Gama")));
    carregar(lista);
    comoUmaNova("a thread that is no journal day");
    lista.append(threadDeTeste(QStringLiteral("dia-")
                                   + QDate::currentDate().addDays(-1).toString(Qt::ISODate),
                               QStringLiteral("Diário")));
    carregar(lista);
    comoUmaNova("yesterday's journal day gets its dot");
    modelo->setRegistroNovoNoDia(false);
    comoUmaNova("the badge goes");
}
