#include "gui/widgets/DicaDeTecla.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

TEST(DicaDeTeclaTest, TheKeyReadsAsThisKeyboardNamesItOnAChipBeforeItsMeaning)
{
    QWidget rodape;
    auto *linha = new QVBoxLayout(&rodape);
    auto *dica = new DicaDeTecla(QStringLiteral("⌘N"), QStringLiteral("adiciona"), &rodape);
    linha->addWidget(dica);
    rodape.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(dica->tecla(), QStringLiteral("⌘N"));
    EXPECT_EQ(dica->teclaNaTela(), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(dica->oqueNaTela(), QStringLiteral("adiciona"));
    auto *chave = dica->findChild<QLabel *>(QStringLiteral("tecla"));
    auto *rotulo = dica->findChild<QLabel *>(QStringLiteral("rotulo"));
    ASSERT_TRUE(chave && rotulo);
    EXPECT_TRUE(chave->isVisible());
    EXPECT_LT(chave->geometry().right(), rotulo->geometry().left());
    EXPECT_TRUE(chave->font().fixedPitch() || QFontInfo(chave->font()).fixedPitch());

    // The chip is filled: beside its text it is darker than the footer around it.
    QPalette claro = rodape.palette();
    claro.setColor(QPalette::Window, Qt::white);
    claro.setColor(QPalette::WindowText, Qt::black);
    rodape.setPalette(claro);
    rodape.setAutoFillBackground(true);
    const QImage imagem = rodape.grab().toImage();
    const QPoint noChip = chave->mapTo(&rodape, QPoint(1, chave->height() / 2));
    const QColor fora = imagem.pixelColor(rodape.width() - 2, 2);
    EXPECT_LT(imagem.pixelColor(noChip).lightness(), fora.lightness());
}
