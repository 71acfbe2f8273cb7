#include "gui/widgets/JanelaDaVista.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

struct RelatosDaVista
{
    QList<QPointer<QWidget>> janelas;
    JanelaDaVista::AoAchar gravar()
    {
        return [this](QWidget *janela) { janelas.append(janela); };
    }
};

} // namespace

TEST(JanelaDaVistaTest, ReportsItsWindowOneTurnAfterShowingAndAfterEachMove)
{
    QWidget primeira;
    QWidget segunda;
    RelatosDaVista relatos;
    auto *vista = new JanelaDaVista(relatos.gravar(), &primeira);
    primeira.show();
    segunda.show();
    // Nothing yet: the window is applied on the next turn, once the show settled.
    EXPECT_TRUE(relatos.janelas.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_FALSE(relatos.janelas.isEmpty());
    EXPECT_EQ(relatos.janelas.constLast(), &primeira);
    EXPECT_EQ(vista->size(), QSize(0, 0));

    relatos.janelas.clear();
    vista->setParent(&segunda);
    vista->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(relatos.janelas.isEmpty());
    EXPECT_EQ(relatos.janelas.constLast(), &segunda);

    // Out of every window: none.
    relatos.janelas.clear();
    vista->setParent(nullptr);
    QCoreApplication::processEvents();
    ASSERT_FALSE(relatos.janelas.isEmpty());
    EXPECT_EQ(relatos.janelas.constLast(), nullptr);
    delete vista;
    // A view gone before its turn reports nothing.
    relatos.janelas.clear();
    auto *breve = new JanelaDaVista(relatos.gravar(), &primeira);
    breve->show();
    delete breve;
    QCoreApplication::processEvents();
    EXPECT_TRUE(relatos.janelas.isEmpty());
}
