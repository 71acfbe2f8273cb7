#include "gui/widgets/TextoDaCaixa.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The text beside a box acts as the box's own text: a click on it toggles an enabled box
// once, the box alone names it, and it wraps where the box's text could not.
TEST(TextoDaCaixaTest, AClickOnTheTextTogglesTheBoxItNames)
{
    QWidget janela;
    janela.setFixedWidth(120);
    auto *caixa = new QCheckBox(&janela);
    const QString texto = QStringLiteral("Pede informações ao receber uma thread");
    auto *coluna = new QVBoxLayout(&janela);
    coluna->addLayout(TextoDaCaixa::linha(caixa, texto, &janela));
    janela.show();
    auto *rotulo = janela.findChild<QLabel *>();
    ASSERT_NE(rotulo, nullptr);
    EXPECT_TRUE(caixa->text().isEmpty());
    EXPECT_EQ(caixa->accessibleName(), texto);
    EXPECT_TRUE(rotulo->wordWrap());
    EXPECT_LE(janela.minimumSizeHint().width(), 120);

    int vezes = 0;
    QObject::connect(caixa, &QCheckBox::toggled, [&vezes] { ++vezes; });
    QTest::mouseClick(rotulo, Qt::LeftButton);
    EXPECT_TRUE(caixa->isChecked());
    QTest::mouseClick(rotulo, Qt::RightButton);
    EXPECT_TRUE(caixa->isChecked());
    QTest::mouseClick(rotulo, Qt::LeftButton);
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(vezes, 2);

    caixa->setEnabled(false);
    QTest::mouseClick(rotulo, Qt::LeftButton);
    EXPECT_FALSE(caixa->isChecked());
}

} // namespace
