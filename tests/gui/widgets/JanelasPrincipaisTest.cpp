#include "gui/widgets/JanelasPrincipais.h"

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

TEST(JanelasPrincipaisTest, NumbersAreOnePerWindowAndNeverReused)
{
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QWidget>();
    const qint64 na = JanelasPrincipais::registrar(a.get());
    const qint64 nb = JanelasPrincipais::registrar(b.get());
    EXPECT_NE(na, nb);
    EXPECT_GT(na, 0);
    EXPECT_EQ(JanelasPrincipais::registrar(a.get()), na);
    EXPECT_EQ(JanelasPrincipais::numero(a.get()), na);

    QWidget avulsa;
    EXPECT_EQ(JanelasPrincipais::numero(&avulsa), std::nullopt);
    EXPECT_EQ(JanelasPrincipais::numero(nullptr), std::nullopt);

    a.reset();
    auto c = std::make_unique<QWidget>();
    const qint64 nc = JanelasPrincipais::registrar(c.get());
    EXPECT_NE(nc, na);
    EXPECT_NE(nc, nb);
}

TEST(JanelasPrincipaisTest, TheKeyWindowIsTheActiveMainWindowElseTheLastActiveOne)
{
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QWidget>();
    const qint64 na = JanelasPrincipais::registrar(a.get());
    const qint64 nb = JanelasPrincipais::registrar(b.get());
    a->show();
    b->show();

    QApplication::setActiveWindow(a.get());
    EXPECT_EQ(JanelasPrincipais::numeroDaJanelaChave(), na);
    QApplication::setActiveWindow(b.get());
    EXPECT_EQ(JanelasPrincipais::numeroDaJanelaChave(), nb);

    // A dialog in front, or no window of ours active: the main window active last.
    QWidget dialogo;
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    EXPECT_EQ(JanelasPrincipais::numeroDaJanelaChave(), nb);
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(JanelasPrincipais::numeroDaJanelaChave(), nb);

    // That one closed for good: the one active before it.
    QApplication::setActiveWindow(a.get());
    QApplication::setActiveWindow(b.get());
    QApplication::setActiveWindow(nullptr);
    b.reset();
    EXPECT_EQ(JanelasPrincipais::numeroDaJanelaChave(), na);
    a.reset();
    EXPECT_EQ(JanelasPrincipais::numeroDaJanelaChave(), std::nullopt);
}
