#include "gui/widgets/JanelaSecundaria.h"

#include <memory>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "gui/widgets/JanelaReusavel.h"
#include "support/TestHome.h"

namespace {

std::unique_ptr<JanelaReusavel> abrirCom(QSize minimo, QSize tamanho)
{
    // A frame of its own for each, so none opens where an earlier one was left.
    static int vez = 0;
    return std::unique_ptr<JanelaReusavel>(JanelaSecundaria::construir(
        {QStringLiteral("janelaDeTeste"),
         QStringLiteral("Teste"),
         minimo,
         tamanho,
         QStringLiteral("molduraDeTeste") + QString::number(++vez)},
        [](QWidget *janela) { return new QWidget(janela); },
        [] {}));
}

} // namespace

// The board, planner and mind map ask for more than a small screen (or a large scale) has:
// they open inside its free area, their frame included, instead of past its edges.
TEST(JanelaSecundariaTest, AWindowLargerThanTheScreenOpensInsideItsFreeArea)
{
    const TestHome home;
    const QRect livre = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso
    {
        QSize minimo;
        QSize tamanho;
        bool cabe;
    };
    for (const Caso &caso : {Caso{{320, 200}, livre.size() * 2, false},
                             Caso{livre.size() + QSize(10, 10), livre.size() * 2, false},
                             Caso{{320, 200}, livre.size() / 2, true}}) {
        const auto janela = abrirCom(caso.minimo, caso.tamanho);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        const QRect moldura = janela->frameGeometry();
        EXPECT_TRUE(livre.contains(moldura)) << moldura.x() << "," << moldura.y() << " "
                                             << moldura.width() << "x" << moldura.height();
        EXPECT_LE(janela->minimumWidth(), livre.width());
        EXPECT_LE(janela->minimumHeight(), livre.height());
        if (caso.cabe)
            EXPECT_EQ(janela->size(), caso.tamanho);
        else
            EXPECT_LT(janela->height(), livre.height());
    }
}
