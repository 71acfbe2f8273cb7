#include "gui/widgets/SombraDoCartao.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/widgets/CardParts.h"

namespace {

enum class Sombra { doQt, cartaoInteiro, fundoOpaco };

// A window on a plain ground with one opaque card of three rows, shadowed by the given effect.
// Rows `aBeira` fill the card to its edges, with a divider across its whole width, as the
// projects overview lays its header, list and footer, and the first fills its ground over the
// card's top corners.
struct JanelaComCartao
{
    QWidget janela;
    QWidget *cartao = nullptr;
    QList<QLabel *> linhas;

    explicit JanelaComCartao(Sombra sombra, bool aBeira = false)
    {
        janela.resize(420, 340);
        QPalette chao = janela.palette();
        chao.setColor(QPalette::Window, QColor(236, 240, 244));
        janela.setPalette(chao);
        janela.setAutoFillBackground(true);
        cartao = new CardParts::Cartao(CardParts::Fundo::opaco, &janela);
        cartao->setGeometry(70, 40, 260, 150);
        auto *coluna = new QVBoxLayout(cartao);
        if (aBeira) {
            coluna->setContentsMargins(0, 0, 0, 0);
            coluna->setSpacing(0);
        }
        for (int i = 0; i < 3; ++i) {
            linhas.append(new QLabel(QStringLiteral("linha %1").arg(i), cartao));
            coluna->addWidget(linhas.last());
            if (aBeira && i == 0) {
                linhas.last()->setAutoFillBackground(true);
                coluna->addWidget(CardParts::divisor(cartao));
            }
        }
        if (sombra == Sombra::doQt) {
            auto *sombra = new QGraphicsDropShadowEffect(cartao);
            sombra->setColor(QColor(0, 0, 0, 89));
            sombra->setBlurRadius(26);
            sombra->setOffset(0, 10);
            cartao->setGraphicsEffect(sombra);
        } else {
            auto *nossa = new SombraDoCartao(QColor(0, 0, 0, 89), 26, QPointF(0, 10), cartao);
            if (sombra == Sombra::fundoOpaco)
                nossa->setFundoOpaco(14);
            cartao->setGraphicsEffect(nossa);
        }
        janela.show();
        QCoreApplication::processEvents();
    }

    // What the window shows after its updates, not a fresh drawing of it.
    QImage naTela() const
    {
        QCoreApplication::processEvents();
        return janela.screen()
            ->grabWindow(janela.winId())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
};

// The largest difference of a colour channel between two pictures, inside `area` or outside
// it.
int maiorDiferenca(const QImage &a, const QImage &b, const QRect &area, bool dentro)
{
    if (a.size() != b.size())
        return 256;
    int maior = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (area.contains(x, y) != dentro)
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            maior = std::max({maior,
                              std::abs(qRed(p) - qRed(q)),
                              std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return maior;
}

} // namespace

// The kept shadow draws what Qt's drop shadow draws: at first, after rows change inside the
// card (painted in part), after the card grows, and back at a size already blurred. Around the
// card, the shadow, the pictures are the same; on the card they may differ by a level or two
// at the edges of text, drawn straight onto the card instead of through a pixmap. So it is
// whether the shadow is found from the whole card or from its edge over an opaque ground, with
// rows inside its margins or across it to its edges and over its corners.
TEST(SombraDoCartaoTest, DrawsWhatQtsDropShadowDrawsWhileTheCardChanges)
{
    for (const Sombra sombra : {Sombra::cartaoInteiro, Sombra::fundoOpaco}) {
        for (const bool aBeira : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (sombra == Sombra::fundoOpaco ? "opaque ground" : "whole card")
                         << (aBeira ? ", rows to the edges" : ", rows inside"));
            JanelaComCartao qt(Sombra::doQt, aBeira);
            JanelaComCartao nossa(sombra, aBeira);
            const auto confere = [&](const char *quando) {
                SCOPED_TRACE(quando);
                const QImage deles = qt.naTela();
                const QImage nosso = nossa.naTela();
                const QRect cartao = nossa.cartao->geometry();
                EXPECT_EQ(maiorDiferenca(deles, nosso, cartao, false), 0);
                EXPECT_LE(maiorDiferenca(deles, nosso, cartao, true), 2);
                return nosso;
            };
            const auto mudar = [&](const std::function<void(JanelaComCartao &)> &como) {
                como(qt);
                como(nossa);
            };
            const QImage inicio = confere("at first");
            // The shadow is there: below the card the ground is darker than far from it.
            EXPECT_LT(inicio.pixelColor(200, 196).lightness(),
                      inicio.pixelColor(200, 330).lightness());

            mudar([](JanelaComCartao &j) {
                j.linhas[1]->setText(QStringLiteral("outra linha, mais longa"));
            });
            confere("a row changed");
            mudar([](JanelaComCartao &j) { j.cartao->resize(260, 210); });
            const QImage maior = confere("taller");
            EXPECT_GT(maiorDiferenca(maior, inicio, nossa.cartao->geometry(), false), 20)
                << "the shadow follows the taller card";
            mudar([](JanelaComCartao &j) { j.cartao->resize(260, 150); });
            confere("back to the first size");
        }
    }
}
