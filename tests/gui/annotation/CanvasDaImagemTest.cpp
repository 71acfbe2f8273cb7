#include "gui/annotation/CanvasDaImagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "base/annotation/EstadoDaImagem.h"
#include "base/core/Bipe.h"
#include "gui/annotation/CampoDaAnotacao.h"
#include "support/TestHome.h"

namespace {

class CanvasDaImagemTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override { Bipe::definir({}); }

    void criar(QSize tamanhoDaImagem, QSize vista, qreal pontosPorPixel = 1)
    {
        QImage imagem(tamanhoDaImagem, QImage::Format_RGB32);
        imagem.fill(QColor(90, 160, 220));
        canvas = std::make_unique<CanvasDaImagem>(imagem, pontosPorPixel, &estado);
        canvas->resize(vista);
        canvas->show();
    }

    QPointF naVista(QPointF ponto) const
    {
        const CanvasDaImagem::Disposicao d = canvas->disposicao();
        return d.origem + ponto * d.escala;
    }

    void mouse(QEvent::Type tipo, QPointF ponto, Qt::KeyboardModifiers mods = {})
    {
        const QPointF vista = naVista(ponto);
        const Qt::MouseButtons botoes
            = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton botao = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent evento(tipo, vista, canvas->mapToGlobal(vista), botao, botoes, mods);
        QCoreApplication::sendEvent(canvas.get(), &evento);
    }

    // A press at `de`, `passos` drag events on the way to `ate`, and the release there.
    void arrastar(QPointF de, QPointF ate, Qt::KeyboardModifiers mods = {}, int passos = 4)
    {
        mouse(QEvent::MouseButtonPress, de, mods);
        for (int i = 1; i <= passos; ++i)
            mouse(QEvent::MouseMove, de + (ate - de) * i / passos, mods);
        mouse(QEvent::MouseButtonRelease, ate, mods);
    }

    void clicar(QPointF ponto)
    {
        mouse(QEvent::MouseButtonPress, ponto);
        mouse(QEvent::MouseButtonRelease, ponto);
    }

    const QList<Anotacao> &marcas() const { return estado.documento().itens; }

    EstadoDaImagem estado;
    std::unique_ptr<CanvasDaImagem> canvas;
    int bipes = 0;
};

TEST_F(CanvasDaImagemTest, ARectangleDragAddsOneDrawnMarkAndAClickNone)
{
    criar({400, 300}, {600, 500});
    estado.setFerramenta(FerramentaDeAnotacao::retangulo);
    const QImage antes = canvas->grab().toImage();
    arrastar({50, 50}, {250, 150});
    ASSERT_EQ(marcas().size(), 1);
    EXPECT_EQ(marcas()[0].pontos, (QList<QPointF>{{50, 50}, {250, 150}}));
    EXPECT_EQ(marcas()[0].espessura, 3); // 3 points at a zoom of 1
    clicar({300, 200});
    EXPECT_EQ(marcas().size(), 1);

    const QImage depois = canvas->grab().toImage();
    const QPoint borda = naVista({150, 50}).toPoint();
    EXPECT_NE(antes.pixelColor(borda), depois.pixelColor(borda));
    EXPECT_GT(depois.pixelColor(borda).red(), 200);
    EXPECT_EQ(antes.pixelColor(naVista({150, 100}).toPoint()),
              depois.pixelColor(naVista({150, 100}).toPoint()));
}

TEST_F(CanvasDaImagemTest, ShiftSnapsAnArrowLevelAndBadgesCountUp)
{
    criar({400, 300}, {600, 500});
    estado.setFerramenta(FerramentaDeAnotacao::seta);
    arrastar({0.5 * 400, 0.1 * 300}, {0.8 * 400, 0.12 * 300}, Qt::ShiftModifier);
    ASSERT_EQ(marcas().size(), 1);
    EXPECT_EQ(marcas()[0].pontos.last().y(), marcas()[0].pontos.first().y());
    EXPECT_NEAR(marcas()[0].pontos.last().x(), 200 + std::hypot(120.0, 6.0), 1e-9);

    estado.setFerramenta(FerramentaDeAnotacao::contador);
    clicar({50, 250});
    clicar({90, 250});
    ASSERT_EQ(marcas().size(), 3);
    EXPECT_EQ(marcas()[1].numero, 1);
    EXPECT_EQ(marcas()[2].numero, 2);
}

TEST_F(CanvasDaImagemTest, ANewLabelAtTheLowerRightCornerIsBornInsideTheImage)
{
    criar({800, 600}, {600, 500});
    const qreal escala = canvas->disposicao().escala;
    ASSERT_LT(escala, 1);
    estado.setFerramenta(FerramentaDeAnotacao::texto);
    clicar({799.5, 599.5});
    CampoDaAnotacao *campo = canvas->campo();
    ASSERT_TRUE(campo);
    EXPECT_TRUE(campo->isVisible());
    QTest::keyClicks(campo, QStringLiteral("oi"));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_EQ(marcas().size(), 1);
    EXPECT_EQ(marcas()[0].texto, QStringLiteral("oi"));
    EXPECT_NEAR(marcas()[0].pontos[0].x(), 800 - 180 / escala, 1e-9);
    EXPECT_NEAR(marcas()[0].pontos[0].y(), 600 - 44 / escala, 1e-9);
    EXPECT_FALSE(canvas->campo());
}

TEST_F(CanvasDaImagemTest, TheTextFieldKeepsBreaksOrDropsItsText)
{
    criar({100, 80}, {400, 300});
    estado.setFerramenta(FerramentaDeAnotacao::texto);
    // Begun in the dark room left of the image: it stays where it was clicked.
    clicar({-130, -90});
    ASSERT_TRUE(canvas->campo());
    QTest::keyClicks(canvas->campo(), QStringLiteral("a"));
    QTest::keyClick(canvas->campo(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(canvas->campo(), QStringLiteral("b"));
    QTest::keyClick(canvas->campo(), Qt::Key_Enter);
    ASSERT_EQ(marcas().size(), 1);
    EXPECT_EQ(marcas()[0].texto, QStringLiteral("a\nb"));
    EXPECT_EQ(marcas()[0].pontos[0], QPointF(-130, -90));

    clicar({20, 20});
    QTest::keyClicks(canvas->campo(), QStringLiteral("fora"));
    QTest::keyClick(canvas->campo(), Qt::Key_Escape);
    EXPECT_FALSE(canvas->campo());
    EXPECT_EQ(marcas().size(), 1);

    // A click elsewhere keeps the text; only that click.
    clicar({60, 60});
    QTest::keyClicks(canvas->campo(), QStringLiteral("mantido"));
    clicar({10, 70});
    EXPECT_FALSE(canvas->campo());
    ASSERT_EQ(marcas().size(), 2);
    EXPECT_EQ(marcas()[1].texto, QStringLiteral("mantido"));
}

TEST_F(CanvasDaImagemTest, ADoubleClickReopensATextMarkAndEmptyingItErasesIt)
{
    criar({400, 300}, {600, 500});
    estado.setFerramenta(FerramentaDeAnotacao::texto);
    clicar({40, 40});
    QTest::keyClicks(canvas->campo(), QStringLiteral("rotulo"));
    QTest::keyClick(canvas->campo(), Qt::Key_Return);
    ASSERT_EQ(marcas().size(), 1);
    const QPointF dentro = marcas()[0].caixa().center();

    estado.setFerramenta(FerramentaDeAnotacao::mover);
    mouse(QEvent::MouseButtonPress, dentro);
    mouse(QEvent::MouseButtonRelease, dentro);
    mouse(QEvent::MouseButtonDblClick, dentro);
    mouse(QEvent::MouseButtonRelease, dentro);
    ASSERT_TRUE(canvas->campo());
    EXPECT_EQ(canvas->campo()->toPlainText(), QStringLiteral("rotulo"));
    canvas->campo()->selectAll();
    QTest::keyClick(canvas->campo(), Qt::Key_Delete);
    QTest::keyClick(canvas->campo(), Qt::Key_Return);
    EXPECT_TRUE(marcas().isEmpty());
}

TEST_F(CanvasDaImagemTest, TheEraserTakesARectangleByItsBorderOnly)
{
    criar({400, 300}, {600, 500});
    estado.setFerramenta(FerramentaDeAnotacao::retangulo);
    arrastar({50, 50}, {350, 250});
    estado.setFerramenta(FerramentaDeAnotacao::borracha);
    clicar({200, 150});
    EXPECT_EQ(marcas().size(), 1);
    clicar({200, 251});
    EXPECT_TRUE(marcas().isEmpty());
}

TEST_F(CanvasDaImagemTest, AMoveDragIsUndoneAtOnce)
{
    criar({400, 300}, {600, 500});
    estado.setFerramenta(FerramentaDeAnotacao::linha);
    arrastar({50, 50}, {150, 50});
    const Anotacao linha = marcas()[0];
    estado.setFerramenta(FerramentaDeAnotacao::mover);
    arrastar({100, 50}, {140, 90}, {}, 20);
    EXPECT_EQ(marcas()[0].pontos, (QList<QPointF>{{90, 90}, {190, 90}}));
    EXPECT_TRUE(canvas->temSelecao());
    estado.mudarDocumento([](DocumentoDeAnotacoes &d) { d.desfazer(); });
    EXPECT_EQ(marcas()[0], linha);
    clicar({300, 250});
    EXPECT_FALSE(canvas->temSelecao());
}

TEST_F(CanvasDaImagemTest, SmallImagesSnapMarksToTheBorderAndGrowTheRoomOnlyToTheLeft)
{
    criar({100, 80}, {400, 300});
    EXPECT_EQ(canvas->quadro(), QRectF(150, 110, 100, 80)); // natural size, never enlarged
    estado.setFerramenta(FerramentaDeAnotacao::retangulo);
    arrastar({20, 20}, {103, 50}); // 3 % past the right border, under 6 points
    ASSERT_EQ(marcas().size(), 1);
    EXPECT_EQ(marcas()[0].pontos.last().x(), 100);
    EXPECT_EQ(canvas->area(), QRectF(0, 0, 100, 80));

    estado.setFerramenta(FerramentaDeAnotacao::seta);
    arrastar({-100, 40}, {50, 40});
    ASSERT_EQ(marcas().size(), 2);
    EXPECT_EQ(marcas()[1].pontos.first(), QPointF(-100, 40));
    const QRectF area = canvas->area();
    EXPECT_LT(area.left(), -100);
    EXPECT_EQ(area.right(), 100);
    EXPECT_EQ(area.top(), 0);
    EXPECT_EQ(area.height(), 80);
    EXPECT_EQ(canvas->quadro(), QRectF(150, 110, 100, 80));
    EXPECT_TRUE(QRectF(canvas->rect()).contains(canvas->quadroDaArea()));

    // The grown room is drawn in the state's background.
    const QImage tela = canvas->grab().toImage();
    EXPECT_EQ(tela.pixelColor(naVista({-20, 70}).toPoint()), QColor(Qt::black));
    estado.setFundo(Qt::white);
    EXPECT_EQ(canvas->grab().toImage().pixelColor(naVista({-20, 70}).toPoint()), QColor(Qt::white));
}

TEST_F(CanvasDaImagemTest, DeleteTakesTheTopMarkAndBeepsOnAnEmptyDocument)
{
    criar({400, 300}, {600, 500});
    canvas->apagarSelecionadaOuUltima();
    EXPECT_EQ(bipes, 1);
    estado.setFerramenta(FerramentaDeAnotacao::caneta);
    clicar({10, 10});
    clicar({20, 20});
    ASSERT_EQ(marcas().size(), 2); // a pen click leaves a dot
    const QUuid primeira = marcas()[0].id;
    canvas->apagarSelecionadaOuUltima();
    ASSERT_EQ(marcas().size(), 1);
    EXPECT_EQ(marcas()[0].id, primeira);
    EXPECT_EQ(bipes, 1);
}

TEST_F(CanvasDaImagemTest, TheScreenCopyIsScaledOncePerViewSize)
{
    criar({1600, 1200}, {600, 500});
    canvas->grab();
    canvas->grab();
    EXPECT_EQ(canvas->copiasDaTela(), 1);
    canvas->resize(800, 500);
    canvas->grab();
    EXPECT_EQ(canvas->copiasDaTela(), 2);
}

} // namespace
