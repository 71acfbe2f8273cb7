#include "gui/missions/CorDoTobrin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>

#include "base/core/Contraste.h"
#include "gui/missions/PecasDoTobrin.h"
#include "gui/widgets/CardParts.h"

namespace {

QPalette paleta(const QColor &janela, const QColor &texto)
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, janela);
    p.setColor(QPalette::WindowText, texto);
    return p;
}

} // namespace

TEST(CorDoTobrinTest, TheStatusColoursFollowTheApplicationsPaletteWhenDrawn)
{
    const QPalette original = QApplication::palette();
    // Each scheme's own colour, made to read on its grounds.
    QApplication::setPalette(paleta(QColor(30, 30, 30), Qt::white));
    EXPECT_EQ(CorDoTobrin::espera(),
              Contraste::legivel(QColor::fromRgbF(0.94f, 0.65f, 0.29f), QApplication::palette()));
    EXPECT_EQ(CorDoTobrin::ok(),
              Contraste::legivel(QColor::fromRgbF(0.45f, 0.78f, 0.53f), QApplication::palette()));
    QApplication::setPalette(paleta(QColor(236, 236, 236), Qt::black));
    EXPECT_EQ(CorDoTobrin::espera(),
              Contraste::legivel(QColor::fromRgbF(0.70f, 0.37f, 0.00f), QApplication::palette()));
    EXPECT_EQ(CorDoTobrin::ok(),
              Contraste::legivel(QColor::fromRgbF(0.17f, 0.48f, 0.24f), QApplication::palette()));

    // A drawn chip in the waiting colour changes with the appearance.
    QWidget pai;
    PecasDoTobrin::Capsula chip(
        QStringLiteral("1 esperando você"),
        -1,
        9,
        2,
        {11.5, QFont::DemiBold, PecasDoTobrin::espera(), PecasDoTobrin::espera(), nullptr},
        &pai);
    chip.resize(chip.sizeHint());
    const QColor claro = chip.grab().toImage().pixelColor(chip.width() / 2, 1);
    QApplication::setPalette(paleta(QColor(30, 30, 30), Qt::white));
    QCoreApplication::processEvents();
    const QColor escuro = chip.grab().toImage().pixelColor(chip.width() / 2, 1);
    EXPECT_NE(claro, escuro);
    EXPECT_GT(escuro.lightness(), claro.lightness());
    QApplication::setPalette(original);
}

TEST(CorDoTobrinTest, BoldStretchesAreDrawnInThePrimaryColourOverTheSecondary)
{
    QWidget pai;
    pai.setPalette(paleta(Qt::white, Qt::black));
    PecasDoTobrin::TextoDoTobrin resumo(QStringLiteral("**Loja A** respondeu"),
                                        13,
                                        QFont::Normal,
                                        PecasDoTobrin::secundario(),
                                        &pai);
    EXPECT_EQ(resumo.palette().color(QPalette::WindowText),
              CardParts::comOpacidade(Qt::black, 0.6));
    EXPECT_TRUE(
        resumo.text().contains(QStringLiteral("<b style=\"color: #000000\">Loja A</b> respondeu")))
        << resumo.text().toStdString();

    PecasDoTobrin::TextoDoTobrin titulo(
        QStringLiteral("# título"), 13, QFont::Normal, PecasDoTobrin::primario(), &pai);
    EXPECT_TRUE(titulo.text().contains(QStringLiteral("# título")));

    // Drawn: the bold words hold darker pixels than the rest of the line.
    resumo.resize(resumo.sizeHint());
    const QImage imagem = resumo.grab().toImage();
    const auto maisEscuro = [&](int de, int ate) {
        int menor = 255;
        for (int x = de; x < ate; ++x) {
            for (int y = 0; y < imagem.height(); ++y)
                menor = std::min(menor, imagem.pixelColor(x, y).lightness());
        }
        return menor;
    };
    const int meio = imagem.width() / 2;
    EXPECT_LT(maisEscuro(0, meio / 2), maisEscuro(meio + meio / 4, imagem.width()));
}
