#include "gui/mainwindow/Encaixe.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

Tarefa tarefa(const QString &titulo)
{
    Tarefa t;
    t.id = Tarefa::novoId();
    t.titulo = titulo;
    return t;
}

QString logDoEncaixe(const TestHome &home)
{
    Log::flush();
    return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
}

} // namespace

TEST(EncaixeTest, ListHeightCountsRowsSecondLinesAndLongTitles)
{
    EXPECT_EQ(Encaixe::alturaDaLista({}), 64);
    Tarefa cabecalho = tarefa(QString(200, QLatin1Char('x')));
    cabecalho.tipo = Tarefa::Tipo::cabecalho;
    EXPECT_EQ(Encaixe::alturaDaLista({cabecalho}), 64 + 52);

    Tarefa comData = tarefa(QStringLiteral("a"));
    comData.vence = QDateTime::currentDateTimeUtc();
    Tarefa comTag = tarefa(QStringLiteral("b"));
    comTag.tags = QStringList{QStringLiteral("casa")};
    Tarefa semTag = tarefa(QStringLiteral("c"));
    semTag.tags = QStringList{};
    EXPECT_EQ(Encaixe::alturaDaLista({comData, comTag, semTag}), 64 + 60 + 60 + 40);

    // 63 characters make a second title line, 62 do not.
    EXPECT_EQ(Encaixe::alturaDaLista({tarefa(QString(62, QLatin1Char('x')))}), 64 + 40);
    EXPECT_EQ(Encaixe::alturaDaLista({tarefa(QString(63, QLatin1Char('x')))}), 64 + 60);
}

TEST(EncaixeTest, ScreenFitTakesTheFullScreenButNotBelowTheMinimum)
{
    TestHome home;
    QWidget janela;
    janela.setMinimumSize(960, 560);
    Encaixe::encaixarNaTela(&janela);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(area.width(), 2500);
    EXPECT_EQ(janela.width(), std::max(960, area.width()));
    EXPECT_EQ(janela.height(), std::max(560, area.height()));
    EXPECT_EQ(janela.geometry().bottom(), area.bottom());
}

TEST(EncaixeTest, ChecklistIsSevenHundredFiftyWideCappedAtTheScreen)
{
    TestHome home;
    QWidget janela;
    janela.setMinimumSize(520, 200);
    Encaixe::encaixarChecklist(&janela, {tarefa(QStringLiteral("a"))}, QStringLiteral("p"));
    EXPECT_EQ(janela.size(), QSize(750, 200)); // 104 asked, the minimum wins

    QList<Tarefa> muitas;
    for (int i = 0; i < 60; ++i)
        muitas.append(tarefa(QStringLiteral("t")));
    Encaixe::encaixarChecklist(&janela, muitas, QStringLiteral("p"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(janela.height(), area.height());
    EXPECT_EQ(janela.geometry().top(), area.top());
}

TEST(EncaixeTest, ListHeightRowTable)
{
    Tarefa secao = tarefa(QString(200, QLatin1Char('s')));
    secao.tipo = Tarefa::Tipo::cabecalho;
    Tarefa comTag = tarefa(QString(63, QLatin1Char('x')));
    comTag.tags = QStringList{QStringLiteral("casa")};
    Tarefa repete = tarefa(QStringLiteral("r"));
    repete.repeticaoPadrao = QStringLiteral("{\"type\":\"days\",\"interval\":3}");
    Tarefa repeteIlegivel = tarefa(QStringLiteral("r"));
    repeteIlegivel.repeticaoPadrao = QStringLiteral("nada");
    Tarefa longa = tarefa(QString(125, QLatin1Char('y')));
    longa.vence = QDateTime::currentDateTimeUtc();
    // Characters are what the user sees: 63 flags are 63 characters, not 126 units.
    QString bandeiras;
    for (int i = 0; i < 62; ++i)
        bandeiras += QString::fromUtf8("🇧🇷");
    const struct
    {
        const char *caso;
        QList<Tarefa> itens;
        int altura;
    } casos[] = {
        {"two sections", {secao, secao}, 168},
        {"one tag and a 63-character title", {comTag}, 144},
        {"a 62-character title alone", {tarefa(QString(62, QLatin1Char('x')))}, 104},
        {"a recurrence that reads", {repete}, 124},
        {"a recurrence that does not", {repeteIlegivel}, 104},
        {"a due date and 125 characters", {longa}, 64 + 40 + 20 + 40},
        {"62 flags", {tarefa(bandeiras)}, 104},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Encaixe::alturaDaLista(c.itens), c.altura);
    }
}

TEST(EncaixeTest, WideScreensGiveEightyPercentFromTwentyFiveHundredOn)
{
    TestHome home;
    for (const auto &[largura, esperada] : {std::pair{2500, 2000}, std::pair{2499, 2499}}) {
        SCOPED_TRACE(largura);
        QWidget janela;
        janela.setMinimumSize(960, 560);
        const QRect area(100, 30, largura, 1400);
        Encaixe::encaixarNaTela(&janela, area);
        EXPECT_EQ(janela.size(), QSize(esperada, 1400));
        EXPECT_EQ(janela.geometry().bottom(), area.bottom());
        EXPECT_EQ(janela.x(), 100 + (largura - esperada + 1) / 2);
    }
    const QString log = logDoEncaixe(home);
    EXPECT_TRUE(
        log.contains(QStringLiteral("janela: tela 2500×1400 → 2000×1400 (80% da largura)")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("janela: tela 2499×1400 → 2499×1400 (100% da largura)")));

    // A larger minimum wins over the screen.
    QWidget estreita;
    estreita.setMinimumSize(960, 560);
    Encaixe::encaixarNaTela(&estreita, QRect(0, 0, 800, 500));
    EXPECT_EQ(estreita.size(), QSize(960, 560));
}

TEST(EncaixeTest, ChecklistLogsWhatItAskedAndWhatItGot)
{
    TestHome home;
    QWidget janela;
    janela.setMinimumSize(520, 120);
    QList<Tarefa> itens{tarefa(QStringLiteral("a")), tarefa(QStringLiteral("b"))};
    Encaixe::encaixarChecklist(&janela, itens, QStringLiteral("Casa"), QRect(0, 0, 1600, 900));
    EXPECT_EQ(janela.geometry(), QRect(425, 378, 750, 144));
    for (int i = 0; i < 40; ++i)
        itens.append(tarefa(QStringLiteral("t")));
    Encaixe::encaixarChecklist(&janela, itens, QStringLiteral("Casa"), QRect(0, 0, 1600, 900));
    EXPECT_EQ(janela.geometry(), QRect(425, 0, 750, 900));
    const QString log = logDoEncaixe(home);
    EXPECT_TRUE(
        log.contains(QStringLiteral("checklist Casa: 2 itens → janela 750×144 (pedia 144)")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("checklist Casa: 42 itens → janela 750×900 (pedia 1744)")));
}

TEST(EncaixeTest, AWaylandScreenThatHidesItsPanelsLeavesThemRoom)
{
    const QRect tela(0, 0, 1600, 1000);
    // X11 and a desktop that says where its panels are: the area as given.
    EXPECT_EQ(Encaixe::areaDeTrabalho(QRect(0, 32, 1600, 968), tela, false),
              QRect(0, 32, 1600, 968));
    EXPECT_EQ(Encaixe::areaDeTrabalho(QRect(0, 32, 1600, 968), tela, true),
              QRect(0, 32, 1600, 968));
    EXPECT_EQ(Encaixe::areaDeTrabalho(tela, tela, false), tela);
    // Wayland's whole output: the window fits inside it with room all around.
    const QRect area = Encaixe::areaDeTrabalho(tela, tela, true);
    EXPECT_EQ(area, QRect(80, 50, 1440, 900));
    QWidget janela;
    Encaixe::encaixarNaTela(&janela, area);
    EXPECT_TRUE(tela.contains(janela.geometry()));
    EXPECT_LE(janela.height(), 900);
    EXPECT_GE(janela.geometry().top(), 50);
}
