#include "gui/widgets/CamadaFlutuante.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "gui/widgets/CardParts.h"

namespace {

// A layer with a card of its own, as the screens that build their card give it.
class CamadaDeTeste final : public CamadaFlutuante
{
public:
    CamadaDeTeste(qreal opacidade, QWidget *pai)
        : CamadaFlutuante(opacidade, 30, pai)
    {
        auto *painel = new CardParts::Cartao(CardParts::Fundo::translucido, this);
        painel->setFixedSize(100, 60);
        usarCartao(painel, QStringLiteral("Camada"));
    }
};

// What the screens drew by hand before they shared the layer: black at `alfa` over all.
class FundoAntigo final : public QWidget
{
public:
    FundoAntigo(int alfa, QWidget *pai)
        : QWidget(pai)
        , m_alfa(alfa)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, m_alfa));
    }

private:
    int m_alfa;
};

QWidget *janelaBranca(QWidget &janela)
{
    janela.resize(300, 200);
    janela.setAutoFillBackground(true);
    QPalette cores = janela.palette();
    cores.setColor(QPalette::Window, Qt::white);
    janela.setPalette(cores);
    return &janela;
}

} // namespace

// The screens dim at 77 and at 89 of 255: an opacity given as that fraction draws the very
// pixels the fixed colours did, covers the window and places the panel centred below the top.
TEST(CamadaFlutuanteTest, DimsAsTheFixedColoursDidAndCentresThePanel)
{
    for (const int alfa : {77, 89}) {
        SCOPED_TRACE(alfa);
        QWidget janela;
        CamadaDeTeste camada(alfa / 255.0, janelaBranca(janela));
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        EXPECT_EQ(camada.geometry(), janela.rect());
        EXPECT_EQ(camada.painel()->geometry(), QRect(100, 30, 100, 60));

        QWidget antes;
        FundoAntigo fundo(alfa, janelaBranca(antes));
        fundo.setGeometry(antes.rect());
        antes.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&antes));
        const QImage agora = janela.grab().toImage();
        const QImage antigo = antes.grab().toImage();
        EXPECT_EQ(agora.pixelColor(5, 5), antigo.pixelColor(5, 5));
        EXPECT_EQ(agora.pixelColor(295, 195), antigo.pixelColor(295, 195));
    }
}
