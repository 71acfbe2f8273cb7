#include "base/annotation/ImagemAnotada.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include "base/annotation/DesenhoDaAnotacao.h"
#include "support/TestHome.h"

namespace {

QString fixtureDeImagem(const QString &nome)
{
    return QStringLiteral(QUENVAR_TEST_FIXTURES "/images/") + nome;
}

Anotacao retanguloDeTeste(QPointF de, QPointF ate, qreal espessura)
{
    Anotacao m;
    m.id = QUuid::createUuid();
    m.ferramenta = FerramentaDeAnotacao::retangulo;
    m.pontos = {de, ate};
    m.espessura = espessura;
    return m;
}

QImage
imagemLisa(int largura, int altura, QColor cor, QImage::Format formato = QImage::Format_RGB32)
{
    QImage imagem(largura, altura, formato);
    imagem.fill(cor);
    return imagem;
}

TEST(ImagemAnotadaTest, AreaGrowsOnlyWhereGeometryPassesASideByMoreThanHalfAPixel)
{
    struct Caso
    {
        const char *nome;
        QList<Anotacao> marcas;
        QRectF esperada;
    };
    Anotacao seta;
    seta.id = QUuid::createUuid();
    seta.ferramenta = FerramentaDeAnotacao::seta;
    seta.pontos = {{-120, 40}, {60, 40}};
    seta.espessura = 3;
    const Caso casos[] = {
        {"sem marcas", {}, QRectF(0, 0, 200, 100)},
        {"por dentro", {retanguloDeTeste({10, 10}, {190, 90}, 14)}, QRectF(0, 0, 200, 100)},
        {"0,4 px à direita", {retanguloDeTeste({50, 20}, {200.4, 60}, 2)}, QRectF(0, 0, 200, 100)},
        {"1 px à direita", {retanguloDeTeste({50, 20}, {201, 60}, 2)}, QRectF(0, 0, 214, 100)},
        {"embaixo", {retanguloDeTeste({20, 40}, {80, 130}, 4)}, QRectF(0, 0, 200, 144)},
        {"seta da esquerda", {seta}, QRectF(-134, 0, 334, 100)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ImagemAnotada::area(200, 100, caso.marcas, 12), caso.esperada);
    }
}

TEST(ImagemAnotadaTest, PngOfAGrownPictureFillsTheNewRoomAndKeepsTheImageInPlace)
{
    const QImage branca = imagemLisa(200, 100, Qt::white);
    const QList<Anotacao> marcas{retanguloDeTeste({20, 40}, {80, 130}, 4),
                                 retanguloDeTeste({-30, 10}, {10, 20}, 2)};
    const std::optional<QByteArray> png
        = ImagemAnotada::png(branca, marcas, 12, ImagemAnotada::fundoDaArea());
    ASSERT_TRUE(png);
    const QImage lida = QImage::fromData(*png, "PNG");
    // Left: floor(-31 - 12) = -43; bottom: ceil(132 + 12) = 144.
    ASSERT_EQ(lida.size(), QSize(243, 144));
    EXPECT_EQ(lida.pixelColor(243 - 20, 140), QColor(Qt::black));
    EXPECT_EQ(lida.pixelColor(5, 90), QColor(Qt::black));
    EXPECT_EQ(lida.pixelColor(43 + 150, 50), QColor(Qt::white));
    const QColor traco = lida.pixelColor(43 + 20, 100);
    EXPECT_GT(traco.red(), 200);
    EXPECT_LT(traco.green(), 100);
}

TEST(ImagemAnotadaTest, PngWithMarksInsideHasTheImageSizeAndItsTransparency)
{
    const QImage transparente = imagemLisa(120, 80, Qt::transparent, QImage::Format_ARGB32);
    const std::optional<QByteArray> png = ImagemAnotada::png(
        transparente, {retanguloDeTeste({10, 10}, {60, 60}, 4)}, 12, ImagemAnotada::fundoDaArea());
    ASSERT_TRUE(png);
    const QImage lida = QImage::fromData(*png, "PNG");
    EXPECT_EQ(lida.size(), QSize(120, 80));
    EXPECT_EQ(lida.pixelColor(100, 70).alpha(), 0);
    EXPECT_EQ(lida.pixelColor(10, 35).alpha(), 255);

    const std::optional<QByteArray> nua
        = ImagemAnotada::png(imagemLisa(30, 20, Qt::green), {}, 12, Qt::black);
    ASSERT_TRUE(nua);
    EXPECT_EQ(QImage::fromData(*nua, "PNG").pixelColor(15, 10), QColor(Qt::green));
    EXPECT_FALSE(ImagemAnotada::png(QImage(), {}, 12, Qt::black));
}

class ImagemAnotadaLocalTest : public HomeTest
{
};

TEST_F(ImagemAnotadaLocalTest, OnlyExistingImageFilesAreLocalImages)
{
    home.write(QStringLiteral("A.PNG"), "x");
    home.write(QStringLiteral("notas.txt"), "x");
    home.write(QStringLiteral("foto.jpeg"), "x");
    QDir(home.path()).mkpath(QStringLiteral("x.png"));
    const QString foto = home.file(QStringLiteral("foto.jpeg"));

    EXPECT_EQ(ImagemAnotada::local(QStringLiteral("https://x/a.png")), std::nullopt);
    EXPECT_EQ(ImagemAnotada::local(home.file(QStringLiteral("notas.txt"))), std::nullopt);
    EXPECT_EQ(ImagemAnotada::local(home.file(QStringLiteral("x.png"))), std::nullopt);
    EXPECT_EQ(ImagemAnotada::local(home.file(QStringLiteral("falta.png"))), std::nullopt);
    EXPECT_EQ(ImagemAnotada::local(QStringLiteral("~/A.PNG")), home.file(QStringLiteral("A.PNG")));
    EXPECT_EQ(ImagemAnotada::local(QUrl::fromLocalFile(foto).toString()), foto);
    EXPECT_EQ(ImagemAnotada::local(QStringLiteral(" ") + foto), std::nullopt);
}

TEST(ImagemAnotadaTest, PointsPerPixelFollowTheStoredResolution)
{
    EXPECT_EQ(ImagemAnotada::pontosPorPixel(fixtureDeImagem("imagem-144dpi.png")), 0.5);
    EXPECT_EQ(ImagemAnotada::pontosPorPixel(fixtureDeImagem("imagem-72dpi.png")), 1);
    EXPECT_EQ(ImagemAnotada::pontosPorPixel(fixtureDeImagem("imagem-sem-resolucao.png")), 1);
    EXPECT_EQ(ImagemAnotada::pontosPorPixel(fixtureDeImagem("nao-existe.png")), 1);
}

TEST(ImagemAnotadaTest, LoadsUprightAndReadsHeic)
{
    // Stored 40 x 20, red left and blue right, with the tag "turn 90 degrees clockwise".
    const std::optional<QImage> foto = ImagemAnotada::carregar(fixtureDeImagem("foto-deitada.jpg"));
    ASSERT_TRUE(foto);
    ASSERT_EQ(foto->size(), QSize(20, 40));
    EXPECT_GT(foto->pixelColor(10, 5).red(), 200);
    EXPECT_GT(foto->pixelColor(10, 35).blue(), 200);

    const std::optional<QImage> heic = ImagemAnotada::carregar(fixtureDeImagem("imagem.heic"));
    ASSERT_TRUE(heic);
    ASSERT_EQ(heic->size(), QSize(32, 24));
    EXPECT_GT(heic->pixelColor(16, 3).red(), 180);
    EXPECT_GT(heic->pixelColor(16, 21).blue(), 180);

    EXPECT_FALSE(ImagemAnotada::carregar(fixtureDeImagem("nao-existe.png")));
}

TEST_F(ImagemAnotadaLocalTest, AFileThatIsNoImageDoesNotLoad)
{
    home.write(QStringLiteral("falso.png"), "isto não é uma imagem");
    home.write(QStringLiteral("falso.heic"),
               QByteArray("\0\0\0\x18"
                          "ftypheic",
                          12));
    EXPECT_FALSE(ImagemAnotada::carregar(home.file(QStringLiteral("falso.png"))));
    EXPECT_FALSE(ImagemAnotada::carregar(home.file(QStringLiteral("falso.heic"))));
}

TEST(ImagemAnotadaTest, BadgeNumberTakesTheContrastColour)
{
    for (const CorDeAnotacao cor : CoresDeAnotacao::todas()) {
        SCOPED_TRACE(CoresDeAnotacao::rawValue(cor).toStdString());
        Anotacao numero;
        numero.id = QUuid::createUuid();
        numero.ferramenta = FerramentaDeAnotacao::contador;
        numero.pontos = {{50, 50}};
        numero.cor = cor;
        numero.fonte = 40;
        numero.numero = 12;
        QImage imagem = imagemLisa(100, 100, QColor(128, 128, 128));
        {
            QPainter pintor(&imagem);
            DesenhoDaAnotacao::desenhar(pintor, numero);
        }
        const QColor contraste = CoresDeAnotacao::contraste(cor);
        const bool pretoEsperado = contraste == QColor(Qt::black);
        EXPECT_EQ(pretoEsperado,
                  cor == CorDeAnotacao::amarelo || cor == CorDeAnotacao::laranja
                      || cor == CorDeAnotacao::branco);
        // Ink of the number: pixels near the contrast colour inside the badge.
        int tinta = 0;
        qreal somaX = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (QLineF(x, y, 50, 50).length() > 28.8 * 0.85)
                    continue;
                const QColor c = imagem.pixelColor(x, y);
                const int distancia = std::abs(c.red() - contraste.red())
                                      + std::abs(c.green() - contraste.green())
                                      + std::abs(c.blue() - contraste.blue());
                if (distancia < 60) {
                    ++tinta;
                    somaX += x;
                }
            }
        }
        ASSERT_GT(tinta, 40);
        EXPECT_NEAR(somaX / tinta, 50, 3); // centred on its point
    }
}

TEST(ImagemAnotadaTest, MessageBody)
{
    const QString instrucao = QStringLiteral(
        "Retrabalho na imagem anotada: compare a anotada com a original e aplique o que está "
        "marcado e escrito nela.");
    EXPECT_EQ(MensagemDaImagem::corpo(QStringLiteral(" \n "), true), instrucao);
    EXPECT_EQ(MensagemDaImagem::corpo(QStringLiteral("\nnota\n"), false), QStringLiteral("nota"));
    EXPECT_EQ(MensagemDaImagem::corpo(QStringLiteral(" nota "), true),
              QStringLiteral("nota\n\n") + instrucao);
    EXPECT_EQ(MensagemDaImagem::corpo(QString(), false), QString());
}

} // namespace
