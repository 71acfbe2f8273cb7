#include "gui/calendar/CalendarioDoDiario.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "base/config/Idioma.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "platform/UserDefaults.h"
#include "support/PortasDeTeste.h"

namespace {

// The journal's month calendar over a window model whose clock reads 14 January 2026.
class CalendarioDoDiarioTest : public HomeTest
{
protected:
    void SetUp() override
    {
        DemandsModel::Ambiente ambiente;
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("a"); };
        ambiente.agora = [this] { return agora; };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
        modelo = std::make_unique<DemandsModel>(false, portas, ambiente);
        threads = {threadDeTeste(QStringLiteral("dia-2026-01-14"), QStringLiteral("Diário")),
                   threadDeTeste(QStringLiteral("dia-2026-01-05"), QStringLiteral("Diário")),
                   threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"))};
        modelo->leitura().recarregar();
    }
    void abrir()
    {
        calendario = std::make_unique<CalendarioDoDiario>(modelo->daLista());
        calendario->resize(280, 400);
        calendario->show();
    }
    QAbstractButton *celula(int dia) const
    {
        for (QAbstractButton *c : calendario->celulas())
            if (c && c->text() == QString::number(dia))
                return c;
        return nullptr;
    }
    int vazias() const
    {
        int n = 0;
        while (n < calendario->celulas().size() && !calendario->celulas().at(n))
            ++n;
        return n;
    }

    // A fresh calendar over the same model, to compare looks with.
    QImage desenhoDeUmNovo() const
    {
        CalendarioDoDiario novo(modelo->daLista());
        novo.resize(calendario->size());
        novo.show();
        return novo.grab().toImage();
    }

    QDateTime agora{QDate(2026, 1, 14), QTime(10, 0)};
    QList<ThreadDeDemandas> threads;
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;
    std::unique_ptr<CalendarioDoDiario> calendario;
};

} // namespace

TEST_F(CalendarioDoDiarioTest, CollapsedItShowsTheHeaderAndTheDayButtonAndOpensOnAClick)
{
    abrir();
    EXPECT_FALSE(calendario->mes()->isVisible());
    EXPECT_EQ(calendario->cabecalho()->toolTip(), QStringLiteral("Mostrar a agenda"));
    EXPECT_EQ(calendario->giroDaSeta(), 0);
    const int fechado = calendario->sizeHint().height();
    EXPECT_FALSE(calendario->selo()->isVisible());
    modelo->setRegistroNovoNoDia(true);
    EXPECT_TRUE(calendario->selo()->isVisible());

    QTest::mouseClick(calendario->cabecalho(), Qt::LeftButton);
    EXPECT_TRUE(calendario->mes()->isVisible());
    EXPECT_EQ(calendario->cabecalho()->toolTip(), QStringLiteral("Recolher a agenda"));
    EXPECT_EQ(calendario->cabecalho()->accessibleName(), QStringLiteral("Recolher a agenda"));
    EXPECT_EQ(calendario->giroDaSeta(), 90);
    EXPECT_TRUE(UserDefaults::value(QStringLiteral("agendaAberta")).toBool());
    EXPECT_GT(calendario->sizeHint().height(), fechado + 100) << fechado;
    modelo->setRegistroNovoNoDia(false);
    EXPECT_FALSE(calendario->selo()->isVisible());

    // The choice outlives the view.
    abrir();
    EXPECT_TRUE(calendario->mes()->isVisible());
}

TEST_F(CalendarioDoDiarioTest, TheMonthMarksTodayAndTheDaysWithAnEntry)
{
    calendario = std::make_unique<CalendarioDoDiario>(modelo->daLista());
    calendario->setAberta(true);
    calendario->show();
    EXPECT_EQ(calendario->titulo()->text(), QStringLiteral("JANEIRO 2026"));
    QStringList letras;
    for (QLabel *l : calendario->letras())
        letras.append(l->text());
    EXPECT_EQ(letras.join(QLatin1Char(' ')), QStringLiteral("S T Q Q S S D"));
    EXPECT_EQ(vazias(), 3) << "1 January 2026 is a Thursday";
    EXPECT_EQ(calendario->celulas().size(), 3 + 31);

    QAbstractButton *hoje = celula(14);
    ASSERT_TRUE(hoje);
    EXPECT_TRUE(hoje->property("hoje").toBool());
    EXPECT_FALSE(hoje->property("ponto").toBool()) << "today shows no dot, even with an entry";
    EXPECT_EQ(hoje->accessibleName(), QStringLiteral("14 de janeiro, hoje, tem registro"));
    EXPECT_TRUE(celula(5)->property("ponto").toBool());
    EXPECT_EQ(celula(5)->accessibleName(), QStringLiteral("5 de janeiro, tem registro"));
    EXPECT_FALSE(celula(6)->property("ponto").toBool());
    const QImage antes = calendario->grab().toImage();

    // A new journal day gets its dot.
    threads.append(threadDeTeste(QStringLiteral("dia-2026-01-06"), QStringLiteral("Diário")));
    modelo->leitura().recarregar();
    EXPECT_TRUE(celula(6)->property("ponto").toBool());
    EXPECT_NE(calendario->grab().toImage(), antes);

    // A click on a day opens its journal; the month does not move.
    QTest::mouseClick(celula(5), Qt::LeftButton);
    EXPECT_EQ(modelo->selecionada(), QStringLiteral("dia-2026-01-05"));
    EXPECT_EQ(calendario->deslocamento(), 0);

    // Twelve months on, the same month of the next year, without a today mark.
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(calendario->proximo(), Qt::LeftButton);
    EXPECT_EQ(calendario->titulo()->text(), QStringLiteral("JANEIRO 2027"));
    EXPECT_FALSE(celula(14)->property("hoje").toBool());
    EXPECT_EQ(calendario->proximo()->toolTip(), QStringLiteral("Próximo mês"));
    EXPECT_EQ(calendario->anterior()->accessibleName(), QStringLiteral("Mês anterior"));
}

TEST_F(CalendarioDoDiarioTest, TheOpenMonthIsBuiltAgainOnlyWhenWhatItShowsChanged)
{
    abrir();
    calendario->setAberta(true);
    const QList<QAbstractButton *> primeiras = calendario->celulas();

    // Another project's thread and a journal day of another month change nothing it shows.
    threads.append(threadDeTeste(QStringLiteral("site-0002"), QStringLiteral("Site")));
    threads.append(threadDeTeste(QStringLiteral("dia-2025-12-30"), QStringLiteral("Diário")));
    modelo->leitura().recarregar();
    EXPECT_EQ(calendario->celulas(), primeiras);
    EXPECT_EQ(calendario->grab().toImage(), desenhoDeUmNovo());

    // A journal day of this month gets its dot; a new day moves the today mark.
    threads.append(threadDeTeste(QStringLiteral("dia-2026-01-20"), QStringLiteral("Diário")));
    modelo->leitura().recarregar();
    EXPECT_NE(calendario->celulas(), primeiras);
    EXPECT_TRUE(celula(20)->property("ponto").toBool());
    EXPECT_EQ(calendario->grab().toImage(), desenhoDeUmNovo());
    const QList<QAbstractButton *> segundas = calendario->celulas();
    agora = agora.addDays(1);
    calendario->atualizar();
    EXPECT_NE(calendario->celulas(), segundas);
    EXPECT_TRUE(celula(15)->property("hoje").toBool());
    EXPECT_EQ(calendario->grab().toImage(), desenhoDeUmNovo());
}

TEST_F(CalendarioDoDiarioTest, TheChevronIsDrawnAgainOnlyWhenItTurns)
{
    abrir();
    QApplication::processEvents();
    struct ContaPinturasDaSeta : QObject
    {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } pinturas;
    QWidget *seta = calendario->cabecalho()->findChild<QWidget *>(QStringLiteral("seta"));
    ASSERT_TRUE(seta);
    seta->installEventFilter(&pinturas);
    threads.append(threadDeTeste(QStringLiteral("site-0002"), QStringLiteral("Site")));
    modelo->leitura().recarregar();
    QApplication::processEvents();
    EXPECT_EQ(pinturas.n, 0);

    for (bool aberta : {true, false}) {
        SCOPED_TRACE(aberta);
        pinturas.n = 0;
        QTest::mouseClick(calendario->cabecalho(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_GT(pinturas.n, 0);
        EXPECT_EQ(calendario->grab().toImage(), desenhoDeUmNovo());
    }
}

TEST_F(CalendarioDoDiarioTest, TheDayButtonReturnsToThisMonthAndOpensToday)
{
    calendario = std::make_unique<CalendarioDoDiario>(modelo->daLista());
    calendario->setAberta(true);
    calendario->show();
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(calendario->anterior(), Qt::LeftButton);
    EXPECT_EQ(calendario->titulo()->text(), QStringLiteral("OUTUBRO 2025"));
    modelo->setSelecionada(QStringLiteral("site-0001"));
    QTest::mouseClick(calendario->registroDoDia(), Qt::LeftButton);
    EXPECT_EQ(calendario->deslocamento(), 0);
    EXPECT_EQ(calendario->titulo()->text(), QStringLiteral("JANEIRO 2026"));
    EXPECT_EQ(modelo->selecionada(), QStringLiteral("dia-2026-01-14"));
    EXPECT_EQ(calendario->registroDoDia()->toolTip(),
              QStringLiteral("Abre o dia de hoje no Diário"));
}

TEST_F(CalendarioDoDiarioTest, InEnglishTheLettersAndTitleAreEnglish)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    calendario = std::make_unique<CalendarioDoDiario>(modelo->daLista());
    calendario->setAberta(true);
    QStringList letras;
    for (QLabel *l : calendario->letras())
        letras.append(l->text());
    EXPECT_EQ(letras.join(QLatin1Char(' ')), QStringLiteral("M T W T F S S"));
    EXPECT_EQ(calendario->titulo()->text(), QStringLiteral("JANUARY 2026"));
    EXPECT_EQ(calendario->cabecalho()->toolTip(), QStringLiteral("Collapse the agenda"));
}

TEST_F(CalendarioDoDiarioTest, TheListColumnHoldsItUnderTheQuickAccess)
{
    AcoesGravadas acoes(*modelo);
    ColunaDaLista coluna(modelo->daLista(), acoes);
    EXPECT_TRUE(coluna.findChild<CalendarioDoDiario *>());
}
