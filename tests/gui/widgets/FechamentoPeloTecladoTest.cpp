#include "gui/widgets/FechamentoPeloTeclado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "support/AteQue.h"

namespace {

// Takes Ctrl+W as its own, as a key-capture field does.
class CampoQueGuardaTeclas final : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int guardadas = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_W)
            ++guardadas;
        e->accept();
    }
};

bool ativa(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

TEST(FechamentoPeloTecladoTest, CtrlWClosesTheWindowUnlessAWidgetTookItAndTheKeyboardGoesBack)
{
    FechamentoPeloTeclado fechamento;
    QWidget debaixo;
    debaixo.setObjectName(QStringLiteral("debaixo"));
    ASSERT_TRUE(ativa(&debaixo));

    // A window's text field has no use for the key: the window closes, the one under it
    // gets the keyboard back.
    QWidget janela;
    auto *campo = new QLineEdit(&janela);
    new QVBoxLayout(&janela);
    janela.layout()->addWidget(campo);
    ASSERT_TRUE(ativa(&janela));
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(ateQue([&] { return QApplication::activeWindow() == &debaixo; }));

    // A widget that takes the key keeps its window open.
    QWidget gravadora;
    auto *guarda = new CampoQueGuardaTeclas(&gravadora);
    ASSERT_TRUE(ativa(&gravadora));
    guarda->setFocus();
    QTest::keyClick(guarda, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(gravadora.isVisible());
    EXPECT_EQ(guarda->guardadas, 1);
    gravadora.close();

    // A window opened over another, and a dialog over it: each gives the keyboard back to the
    // one it came from, in turn.
    QWidget meio;
    meio.setObjectName(QStringLiteral("meio"));
    ASSERT_TRUE(ativa(&meio));
    QWidget topo;
    ASSERT_TRUE(ativa(&topo));
    QTest::keyClick(&topo, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(ateQue([&] { return QApplication::activeWindow() == &meio; }));
    QTest::keyClick(&meio, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(ateQue([&] { return QApplication::activeWindow() == &debaixo; }));

    // A dialog closes from any of its widgets.
    QDialog dialogo(&debaixo);
    auto *lista = new QListWidget(&dialogo);
    lista->addItems({QStringLiteral("um"), QStringLiteral("dois")});
    ASSERT_TRUE(ativa(&dialogo));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_TRUE(ateQue([&] { return QApplication::activeWindow() == &debaixo; }));
}
