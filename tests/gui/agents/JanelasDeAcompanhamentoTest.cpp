#include "gui/agents/JanelasDeAcompanhamento.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "gui/agents/FeedDeFalas.h"
#include "gui/agents/FonteDeTeste.h"
#include "support/TestHome.h"

TEST(JanelasDeAcompanhamento, OneWindowPerKeySteppingDownAndLeft)
{
    TestHome home;
    JanelasDeAcompanhamento janelas;
    FonteDeTeste a(QStringLiteral("/p/a"), QStringLiteral("Horta"));
    FonteDeTeste b(QStringLiteral("demanda-9"), QStringLiteral("Site"));
    FonteDeTeste c(QStringLiteral("/p/c"), QStringLiteral("Loja"));
    int closedB = 0;
    int ignored = 0;

    janelas.abrir(&a);
    QWidget *first = janelas.janela(QStringLiteral("/p/a"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Execução — Horta"));
    EXPECT_EQ(first->size(), QSize(460, 380));
    EXPECT_EQ(first->minimumSize(), QSize(380, 260));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(first->windowType(), Qt::Tool);
    EXPECT_TRUE(first->findChild<FeedDeFalas *>());
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint firstPlace = first->pos();
    EXPECT_EQ(firstPlace, QPoint(visible.right() + 1 - 480, visible.top() + 20));

    // Opening again only raises it; the second close action is not kept.
    janelas.abrir(&a, [&ignored] { ++ignored; });
    EXPECT_EQ(janelas.janelas().size(), 1);
    EXPECT_EQ(janelas.janela(QStringLiteral("/p/a")), first);

    janelas.abrir(&b, [&closedB] { ++closedB; });
    janelas.abrir(&c);
    ASSERT_EQ(janelas.janelas().size(), 3);
    EXPECT_EQ(janelas.janela(QStringLiteral("/p/c"))->pos(), firstPlace + QPoint(-52, 52));

    janelas.janela(QStringLiteral("demanda-9"))->close();
    EXPECT_EQ(closedB, 1);
    EXPECT_EQ(janelas.janelas().size(), 2);
    EXPECT_FALSE(janelas.janela(QStringLiteral("demanda-9")));
    first->close();
    EXPECT_EQ(ignored, 0);
    QApplication::processEvents();

    // A new window for a closed key goes where the count of open windows puts it.
    janelas.abrir(&b);
    EXPECT_EQ(janelas.janela(QStringLiteral("demanda-9"))->pos(), firstPlace + QPoint(-26, 26));
    janelas.janela(QStringLiteral("demanda-9"))->close();
    EXPECT_EQ(closedB, 1);
}

TEST(JanelasDeAcompanhamento, AWindowWhoseRunGoesAwayCloses)
{
    TestHome home;
    JanelasDeAcompanhamento janelas;
    int closed = 0;
    {
        FonteDeTeste run;
        janelas.abrir(&run, [&closed] { ++closed; });
        EXPECT_EQ(janelas.janelas().size(), 1);
    }
    EXPECT_TRUE(janelas.janelas().isEmpty());
    EXPECT_EQ(closed, 1);
    QApplication::processEvents();
}
