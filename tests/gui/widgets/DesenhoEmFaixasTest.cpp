#include "gui/widgets/DesenhoEmFaixas.h"

#include <optional>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Translucent shapes with soft edges, as the board's columns and the planner's blocks draw them:
// a band that left a row out or blended one twice would show in the pixels.
void desenharFormas(QPainter &p, const QSize &tamanho)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 122, 255, 14));
    p.drawRoundedRect(QRectF(0, 0, tamanho.width(), tamanho.height()).adjusted(0.75, 0.75, -0.75, -0.75),
                      12,
                      12);
    QPen tracejado(QColor(255, 149, 0, 128), 1.5);
    tracejado.setDashPattern({5.0 / 1.5, 3.0 / 1.5});
    p.setPen(tracejado);
    p.setBrush(QColor(175, 82, 222, 56));
    p.drawRoundedRect(QRectF(10.5, 7.25, 120, 71.5), 6, 6);
}

QImage pintado(const QSize &tamanho,
               qreal razao,
               const std::optional<QRect> &recorte,
               const std::optional<QRectF> &faixas)
{
    QImage imagem(tamanho * razao, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(razao);
    imagem.fill(QColor(236, 240, 244));
    QPainter p(&imagem);
    if (recorte)
        p.setClipRect(*recorte);
    if (faixas)
        desenharEmFaixasDeLinhas(p, *faixas, [&] { desenharFormas(p, tamanho); });
    else
        desenharFormas(p, tamanho);
    return imagem;
}

// The same pixels as the shape drawn at once, at either pixel ratio, with or without a clip the
// painter had already, and over bands that start inside the shape; the clip of before is kept.
TEST(DesenhoEmFaixasTest, BandsOfRowsDrawTheSamePixelsAsOneDrawing)
{
    const QSize tamanho(150, 301);
    struct Caso
    {
        qreal razao;
        std::optional<QRect> recorte;
        QRectF faixas;
    };
    const Caso casos[] = {
        {1, std::nullopt, QRectF(QPointF(0, 0), tamanho)},
        {2, std::nullopt, QRectF(QPointF(0, 0), tamanho)},
        {1.5, std::nullopt, QRectF(QPointF(0, 0), tamanho)},
        {1, QRect(20, 33, 90, 170), QRectF(QPointF(0, 0), tamanho)},
        {1, std::nullopt, QRectF(0, 17.5, 150, 120.25)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "razão " << c.razao << (c.recorte ? " com recorte" : "")
                                        << " faixas desde " << c.faixas.top());
        // Bands over part of the shape draw that part, as a paint event over part of a widget.
        const std::optional<QRect> recorteDaReferencia
            = c.faixas.top() > 0 ? std::optional<QRect>(c.faixas.toAlignedRect()) : c.recorte;
        const QImage referencia = pintado(tamanho, c.razao, recorteDaReferencia, std::nullopt);
        const QImage emFaixas = pintado(tamanho, c.razao, c.recorte, c.faixas);
        EXPECT_EQ(emFaixas, referencia);
        // The painter draws, so the comparison is not between two empty grounds.
        EXPECT_NE(referencia.pixel(int(60 * c.razao), int(50 * c.razao)), qRgb(236, 240, 244));
    }
}

} // namespace
