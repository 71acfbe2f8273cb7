#include "gui/widgets/DesenhoEmFaixas.h"

#include <optional>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>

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

// A box drawn in bands, cut short past each band, has the pixels of the whole box drawn at once:
// a column's ground, the same while something is dragged over it with its border, a card with a
// thin or a focus border, short and tall, at either pixel ratio, and over part of the box only
// as a paint event over part of a widget would draw it.
TEST(DesenhoEmFaixasTest, ABoxDrawnInBandsHasTheWholeBoxsPixels)
{
    struct Caso
    {
        const char *nome;
        QSize tamanho;
        qreal margem;
        qreal raio;
        QPen pena;
        QColor fundo;
        qreal razao;
        QRect onde;
        // The clip a paint event gave the painter: the parts of the card left to repaint.
        QRegion regiao = {};
    };
    const QPen semPena(Qt::NoPen);
    const QRegion linhasRepintadas = QRegion(16, 71, 548, 40) + QRegion(0, 130, 580, 23)
                                     + QRegion(300, 200, 280, 240) + QRegion(0, 470, 40, 47);
    const Caso casos[] = {
        {"coluna", {286, 703}, 0.75, 12, semPena, QColor(0, 122, 255, 14), 1, {}},
        {"coluna sob o arrasto", {286, 703}, 0.75, 12, QPen(QColor(0, 122, 255, 153), 1.5),
         QColor(0, 122, 255, 41), 1, {}},
        {"cartão", {262, 97}, 1, 9, QPen(QColor(0, 0, 0, 23), 1), QColor(255, 255, 255), 1, {}},
        {"cartão em foco", {262, 131}, 1, 9, QPen(QColor(48, 140, 198), 2), QColor(255, 255, 255),
         1, {}},
        {"cartão baixo", {262, 25}, 1, 9, QPen(QColor(0, 0, 0, 23), 1), QColor(255, 255, 255), 1,
         {}},
        {"coluna a 2x", {286, 703}, 0.75, 12, QPen(QColor(0, 122, 255, 153), 1.5),
         QColor(0, 122, 255, 41), 2, {}},
        {"coluna a 1,5x", {286, 403}, 0.75, 12, semPena, QColor(0, 122, 255, 14), 1.5, {}},
        {"parte da coluna", {286, 703}, 0.75, 12, QPen(QColor(0, 122, 255, 153), 1.5),
         QColor(0, 122, 255, 41), 1, QRect(0, 301, 286, 57)},
        // Bands between the corners and bands beside them, from rows that fall inside a band.
        {"cartão alto em foco a 1,5x", {262, 400}, 1, 9, QPen(QColor(48, 140, 198), 2),
         QColor(255, 255, 255), 1.5, QRect(0, 7, 262, 389)},
        {"coluna perto dos cantos", {286, 703}, 0.75, 12, semPena, QColor(0, 122, 255, 14), 1,
         QRect(0, 5, 286, 690)},
        {"coluna curta", {286, 61}, 0.75, 12, semPena, QColor(0, 122, 255, 14), 2, {}},
        // A palette's translucent card, whole and where a key repaints a few of its rows.
        {"paleta", {580, 517}, 0.5, 14, QPen(QColor(255, 255, 255, 31), 1),
         QColor(236, 236, 236, 245), 1, {}},
        {"linhas da paleta", {580, 517}, 0.5, 14, QPen(QColor(255, 255, 255, 31), 1),
         QColor(236, 236, 236, 245), 1, QRect(16, 71, 548, 263)},
        {"paleta a 2x", {580, 517}, 0.5, 14, QPen(QColor(255, 255, 255, 31), 1),
         QColor(30, 30, 30, 245), 2, QRect(0, 400, 580, 117)},
        // Under the region a paint event clips to, with a pen of one pixel or less drawn line
        // by line, as the palette's card is; and a pen too wide for that.
        {"paleta sob a região de uma pintura", {580, 517}, 0.5, 14,
         QPen(QColor(255, 255, 255, 31), 1), QColor(236, 236, 236, 245), 1, {}, linhasRepintadas},
        {"paleta a 2x sob a região de uma pintura", {580, 517}, 0.5, 14,
         QPen(QColor(255, 255, 255, 31), 1), QColor(30, 30, 30, 245), 2, QRect(0, 60, 580, 400),
         linhasRepintadas},
        {"cartão de pena cosmética", {262, 301}, 1, 9, QPen(QColor(0, 0, 0, 23), 0),
         QColor(255, 255, 255), 1, {}, linhasRepintadas},
        {"cartão de pena fina a 1,5x", {262, 301}, 0.25, 9, QPen(QColor(0, 0, 0, 90), 0.6),
         QColor(255, 255, 255, 200), 1.5, {}, linhasRepintadas},
        {"coluna sob a região de uma pintura", {286, 703}, 0.75, 12,
         QPen(QColor(0, 122, 255, 153), 1.5), QColor(0, 122, 255, 41), 1, {}, linhasRepintadas},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QRectF caixa
            = QRectF(QPointF(0, 0), c.tamanho).adjusted(c.margem, c.margem, -c.margem, -c.margem);
        const QRect onde = c.onde.isEmpty() ? QRect(QPoint(0, 0), c.tamanho) : c.onde;
        const auto pintar = [&](bool emFaixas) {
            QImage imagem(c.tamanho * c.razao, QImage::Format_ARGB32_Premultiplied);
            imagem.setDevicePixelRatio(c.razao);
            // A ground that changes from row to row, so a row drawn twice or left out shows.
            for (int y = 0; y < imagem.height(); ++y)
                for (int x = 0; x < imagem.width(); ++x)
                    imagem.setPixel(x, y, qRgb(200 + y % 37, 210 + x % 29, 230));
            QPainter p(&imagem);
            if (!c.regiao.isEmpty())
                p.setClipRegion(c.regiao);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(c.pena);
            p.setBrush(c.fundo);
            if (emFaixas) {
                desenharCaixaEmFaixas(p, caixa, c.raio, onde);
            } else {
                p.setClipRect(onde, Qt::IntersectClip);
                p.drawRoundedRect(caixa, c.raio, c.raio);
            }
            return imagem;
        };
        EXPECT_EQ(pintar(true), pintar(false));
    }
}

// A bar painted in bands looks as a plain one, standing or lying, at rest or with its handle
// held, the handle in the middle or against either arrow, on its own and inside its window.
TEST(DesenhoEmFaixasTest, ABarPaintedInBandsLooksAsAPlainOne)
{
    for (const Qt::Orientation orientacao : {Qt::Vertical, Qt::Horizontal}) {
        for (const bool segurada : {false, true}) {
            for (const int valor : {0, 12345, 38000}) {
                SCOPED_TRACE(testing::Message()
                             << (orientacao == Qt::Vertical ? "em pé" : "deitada")
                             << (segurada ? ", segurada" : "") << ", em " << valor);
                QWidget janela;
                janela.resize(1320, 760);
                QScrollBar comum(orientacao, &janela);
                BarraEmFaixas emFaixas(orientacao, &janela);
                const QSize tamanho = orientacao == Qt::Vertical ? QSize(14, 690)
                                                                 : QSize(1280, 14);
                const QPoint segunda = orientacao == Qt::Vertical ? QPoint(60, 7) : QPoint(7, 60);
                comum.setGeometry(QRect(QPoint(7, 7), tamanho));
                emFaixas.setGeometry(QRect(segunda, tamanho));
                for (QScrollBar *b : {&comum, static_cast<QScrollBar *>(&emFaixas)}) {
                    b->setRange(0, 38000);
                    b->setPageStep(690);
                    b->setValue(valor);
                    b->setSliderDown(segurada);
                }
                janela.show();
                EXPECT_EQ(emFaixas.grab().toImage(), comum.grab().toImage());
                const QImage tudo = janela.grab().toImage();
                EXPECT_EQ(tudo.copy(QRect(segunda, tamanho)),
                          tudo.copy(QRect(QPoint(7, 7), tamanho)));
            }
        }
    }
}

} // namespace
