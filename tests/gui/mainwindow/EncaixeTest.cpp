#include "gui/mainwindow/Encaixe.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "support/TestHome.h"

namespace {

Tarefa tarefa(const QString &titulo)
{
    Tarefa t;
    t.id = Tarefa::novoId();
    t.titulo = titulo;
    return t;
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
