#include "gui/widgets/DesfoqueDaSombra.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

QT_BEGIN_NAMESPACE
// The blur QGraphicsDropShadowEffect uses; QtWidgets exports it without a public header.
Q_WIDGETS_EXPORT void qt_blurImage(
    QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly, int transposed = 0);
QT_END_NAMESPACE

namespace {

// What QGraphicsDropShadowEffect makes of a shape: its alpha blurred and drawn onto a clear
// picture, then the colour put in where it is.
QImage sombraDoQt(QImage forma, qreal raio, const QColor &cor)
{
    QImage sombra(forma.size(), QImage::Format_ARGB32_Premultiplied);
    sombra.setDevicePixelRatio(forma.devicePixelRatio());
    sombra.fill(0);
    QPainter p(&sombra);
    qt_blurImage(&p, forma, raio, false, true);
    p.end();
    p.begin(&sombra);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(sombra.rect(), cor);
    return sombra;
}

enum class Desenho { cartaoArredondado, comTexto, manchas, vazio };

QImage forma(const QSize &tamanho, Desenho desenho)
{
    QImage f(tamanho, QImage::Format_ARGB32_Premultiplied);
    f.fill(0);
    QPainter p(&f);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cartao = QRectF(QPointF(0, 0), QSizeF(tamanho)).adjusted(30, 26, -30, -40);
    switch (desenho) {
    case Desenho::cartaoArredondado:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(cartao, 14, 14);
        break;
    case Desenho::comTexto: {
        // A card whose rows stick out of its edge in places, translucent and not.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 20, 30, 200));
        p.drawRoundedRect(cartao, 9, 9);
        p.setPen(QColor(200, 0, 0, 120));
        QFont fonte = p.font();
        fonte.setPixelSize(13);
        p.setFont(fonte);
        p.drawText(QPointF(4, 18), QStringLiteral("Ação — 项目 عربى"));
        p.fillRect(QRectF(cartao.left(), cartao.center().y(), cartao.width(), 1), Qt::black);
        break;
    }
    case Desenho::manchas: {
        // No row repeats: each is blurred for itself.
        QRandomGenerator aleatorio(7);
        for (int y = 0; y < f.height(); ++y) {
            auto *linha = reinterpret_cast<QRgb *>(f.scanLine(y));
            for (int x = 0; x < f.width(); ++x) {
                const uint a = aleatorio.bounded(256u);
                linha[x] = qRgba(0, 0, 0, int(a));
            }
        }
        break;
    }
    case Desenho::vazio:
        break;
    }
    return f;
}

} // namespace

// The pixels are Qt's own, for even and odd sizes, radii blurred at half size and not, shapes
// whose rows repeat (a card) and whose rows never do, and twice in a row from kept buffers at
// another size.
TEST(DesfoqueDaSombraTest, MakesQtsDropShadowPixelForPixel)
{
    struct Caso
    {
        QSize tamanho;
        qreal raio;
        Desenho desenho;
    };
    const Caso casos[] = {
        {QSize(1232, 850), 26, Desenho::cartaoArredondado},
        {QSize(321, 207), 24, Desenho::cartaoArredondado},
        {QSize(320, 206), 26, Desenho::comTexto},
        {QSize(181, 133), 26, Desenho::comTexto},
        {QSize(120, 90), 26, Desenho::manchas},
        {QSize(120, 90), 3, Desenho::cartaoArredondado},
        {QSize(77, 61), 3.5, Desenho::manchas},
        {QSize(80, 64), 0, Desenho::comTexto},
        {QSize(90, 70), 26, Desenho::vazio},
        {QSize(1, 40), 26, Desenho::manchas},
    };
    DesfoqueDaSombra desfoque;
    const QColor cor(0, 0, 0, 89);
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.tamanho.width() << "x" << c.tamanho.height()
                                          << " radius " << c.raio << " shape " << int(c.desenho));
        const QImage f = forma(c.tamanho, c.desenho);
        const QImage esperada = sombraDoQt(f, c.raio, cor);
        EXPECT_TRUE(desfoque.sombraDe(f, c.raio, cor) == esperada);
        EXPECT_TRUE(desfoque.sombraDe(f, c.raio, QColor(20, 40, 200, 130))
                    == sombraDoQt(f, c.raio, QColor(20, 40, 200, 130)));

        // In pieces around an uncovered middle, odd corners and all, each is that part of
        // the whole, and together they cover the region.
        const QRegion moldura = QRegion(f.rect()) - QRegion(f.rect().adjusted(31, 27, -33, -41));
        QRegion coberta;
        for (const DesfoqueDaSombra::Pedaco &pedaco : desfoque.pedacosDe(f, c.raio, cor, moldura)) {
            const QRect onde(pedaco.canto, pedaco.imagem.size());
            EXPECT_TRUE(pedaco.imagem == esperada.copy(onde)) << onde.x() << "," << onde.y();
            coberta += onde;
        }
        EXPECT_TRUE((moldura - coberta).isEmpty());
    }
}
