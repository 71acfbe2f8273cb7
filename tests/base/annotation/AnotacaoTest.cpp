#include "base/annotation/Anotacao.h"

#include <gtest/gtest.h>

#include <QLineF>

#include "base/annotation/GeometriaDaAnotacao.h"

namespace {

Anotacao marcaDeTeste(FerramentaDeAnotacao ferramenta, QList<QPointF> pontos, qreal espessura = 3)
{
    Anotacao m;
    m.id = QUuid::createUuid();
    m.ferramenta = ferramenta;
    m.pontos = std::move(pontos);
    m.espessura = espessura;
    m.fonte = 20;
    return m;
}

TEST(AnotacaoTest, RawValuesAreTheStoredFormAndUnknownTextIsNothing)
{
    ASSERT_EQ(FerramentasDeAnotacao::todas().size(), 10);
    for (const FerramentaDeAnotacao f : FerramentasDeAnotacao::todas())
        EXPECT_EQ(FerramentasDeAnotacao::deRawValue(FerramentasDeAnotacao::rawValue(f)), f);
    for (const CorDeAnotacao c : CoresDeAnotacao::todas())
        EXPECT_EQ(CoresDeAnotacao::deRawValue(CoresDeAnotacao::rawValue(c)), c);
    EXPECT_EQ(FerramentasDeAnotacao::rawValue(FerramentaDeAnotacao::marcaTexto), "marcaTexto");
    EXPECT_EQ(FerramentasDeAnotacao::tecla(FerramentaDeAnotacao::marcaTexto), u'h');
    EXPECT_EQ(FerramentasDeAnotacao::deRawValue("Caneta"), std::nullopt);
    EXPECT_EQ(CoresDeAnotacao::deRawValue("Azul"), std::nullopt);
}

TEST(AnotacaoTest, EqualityIsExactNotFuzzy)
{
    const Anotacao a = marcaDeTeste(FerramentaDeAnotacao::linha, {{0, 0}, {10, 10}});
    Anotacao b = a;
    EXPECT_EQ(a, b);
    b.pontos[1].rx() += 1e-12;
    EXPECT_NE(a, b);
}

TEST(AnotacaoTest, RectangleHitsOnlyItsOutlineBand)
{
    const Anotacao r = marcaDeTeste(FerramentaDeAnotacao::retangulo, {{0, 0}, {200, 100}});
    EXPECT_FALSE(r.toca({100, 50}, 6));
    EXPECT_TRUE(r.toca({100, 0}, 6));
    EXPECT_TRUE(r.toca({207, 50}, 6)); // 7.5 = folga + espessura / 2 outside
    EXPECT_FALSE(r.toca({208, 50}, 6));
    EXPECT_TRUE(r.toca({100, 93}, 6)); // the band reaches 7.5 inside
    EXPECT_FALSE(r.toca({100, 92}, 6));
}

TEST(AnotacaoTest, HitTestsOfTheOtherKinds)
{
    const Anotacao elipse = marcaDeTeste(FerramentaDeAnotacao::circulo, {{0, 0}, {200, 100}});
    EXPECT_TRUE(elipse.toca({100, 0}, 2));
    EXPECT_FALSE(elipse.toca({100, 50}, 2));
    EXPECT_FALSE(marcaDeTeste(FerramentaDeAnotacao::circulo, {{0, 0}, {200, 0}}).toca({0, 0}, 5));

    const Anotacao caneta
        = marcaDeTeste(FerramentaDeAnotacao::caneta, {{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(caneta.toca({104, 50}, 2.5));
    EXPECT_FALSE(caneta.toca({50, 50}, 2.5));
    const Anotacao ponto = marcaDeTeste(FerramentaDeAnotacao::caneta, {{10, 10}});
    EXPECT_TRUE(ponto.toca({13, 10}, 1.5));
    EXPECT_FALSE(ponto.toca({13.1, 10}, 1.5));

    // The marker is 4.67 times as wide; the arrow's head does not count.
    const Anotacao marca = marcaDeTeste(FerramentaDeAnotacao::marcaTexto, {{0, 0}, {100, 0}});
    EXPECT_TRUE(marca.toca({50, 7}, 0));
    const Anotacao seta = marcaDeTeste(FerramentaDeAnotacao::seta, {{0, 0}, {100, 0}}, 10);
    EXPECT_FALSE(seta.toca({90, 15}, 0));

    const Anotacao numero = marcaDeTeste(FerramentaDeAnotacao::contador, {{50, 50}});
    EXPECT_TRUE(numero.toca({50 + 14.4 + 0.9, 50}, 1));
    EXPECT_FALSE(numero.toca({50 + 14.4 + 1.1, 50}, 1));
    EXPECT_FALSE(marcaDeTeste(FerramentaDeAnotacao::mover, {{0, 0}}).toca({0, 0}, 10));
    EXPECT_FALSE(marcaDeTeste(FerramentaDeAnotacao::caneta, {}).toca({0, 0}, 10));
}

TEST(AnotacaoTest, ShiftConstraint)
{
    struct Caso
    {
        FerramentaDeAnotacao ferramenta;
        QPointF para;
        QPointF esperado;
    };
    const qreal diagonal = std::hypot(10.0, 9.0) * M_SQRT1_2;
    const Caso casos[] = {
        {FerramentaDeAnotacao::retangulo, {110, 70}, {130, 70}}, // 10 right, 30 up
        {FerramentaDeAnotacao::circulo, {80, 140}, {60, 140}},
        {FerramentaDeAnotacao::linha, {150, 103}, {150.0 + std::hypot(50.0, 3.0) - 50, 100}},
        {FerramentaDeAnotacao::seta, {110, 109}, {100 + diagonal, 100 + diagonal}},
        {FerramentaDeAnotacao::caneta, {98, 40}, {100, 100 - std::hypot(2.0, 60.0)}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(FerramentasDeAnotacao::rawValue(caso.ferramenta).toStdString());
        const QPointF fim = GeometriaDaAnotacao::restringir(caso.ferramenta, {100, 100}, caso.para);
        EXPECT_NEAR(fim.x(), caso.esperado.x(), 1e-9);
        EXPECT_NEAR(fim.y(), caso.esperado.y(), 1e-9);
    }
    // Level strokes stay exactly on the row, leftward too.
    EXPECT_EQ(
        GeometriaDaAnotacao::restringir(FerramentaDeAnotacao::linha, {100, 100}, {10, 98}).y(),
        100);
}

TEST(AnotacaoTest, ArrowWings)
{
    const Anotacao seta = marcaDeTeste(FerramentaDeAnotacao::seta, {{10, 10}, {10, 10}}, 4);
    EXPECT_TRUE(GeometriaDaAnotacao::abasDaSeta(seta, {10, 10}, {10, 10}).isEmpty());
    EXPECT_EQ(seta.tinta(), QRectF(8, 8, 4, 4));

    // Shorter than 4.5 x espessura: the wings are as long as the arrow.
    const QList<QPointF> asas = GeometriaDaAnotacao::abasDaSeta(seta, {0, 0}, {10, 0});
    ASSERT_EQ(asas.size(), 2);
    for (const QPointF &asa : asas)
        EXPECT_NEAR(QLineF(asa, QPointF(10, 0)).length(), 10, 1e-9);
    EXPECT_GT(asas[0].y(), 0); // theta - phi first: below a rightward arrow, y downward
    EXPECT_NEAR(asas[0].y(), -asas[1].y(), 1e-9);
    const QList<QPointF> longas = GeometriaDaAnotacao::abasDaSeta(seta, {0, 0}, {100, 0});
    EXPECT_NEAR(QLineF(longas[0], QPointF(100, 0)).length(), 18, 1e-9);
}

TEST(AnotacaoTest, BoxesWithoutPointsAndMargins)
{
    const Anotacao vazia = marcaDeTeste(FerramentaDeAnotacao::linha, {});
    EXPECT_EQ(vazia.caixa(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(vazia.esqueleto(), std::nullopt);
    EXPECT_EQ(vazia.tinta(), std::nullopt);

    const Anotacao linha = marcaDeTeste(FerramentaDeAnotacao::linha, {{10, 20}, {30, 20}}, 4);
    EXPECT_EQ(linha.esqueleto(), QRectF(10, 20, 20, 0)); // zero height, still a place
    EXPECT_EQ(linha.tinta(), QRectF(8, 18, 24, 4));
    EXPECT_EQ(linha.caixa(), QRectF(8, 18, 24, 4));
    const Anotacao seta = marcaDeTeste(FerramentaDeAnotacao::seta, {{10, 20}, {30, 20}}, 2);
    EXPECT_EQ(seta.caixa(), QRectF(1, 11, 38, 18));
    const Anotacao numero = marcaDeTeste(FerramentaDeAnotacao::contador, {{50, 50}});
    EXPECT_EQ(numero.caixa(), QRectF(35.6, 35.6, 28.8, 28.8));
    EXPECT_EQ(numero.esqueleto(), numero.caixa());
    EXPECT_NEAR(numero.tinta()->width(), 28.8 + 2 * 14.4 * 0.06, 1e-9);
}

TEST(AnotacaoTest, TextBoxGrowsWithItsTextAndWraps)
{
    Anotacao texto = marcaDeTeste(FerramentaDeAnotacao::texto, {{10, 10}});
    texto.texto = QStringLiteral("curto");
    const QRectF curto = texto.caixa();
    EXPECT_EQ(curto.topLeft(), QPointF(10, 10));
    texto.texto = QStringLiteral("um texto bem mais comprido que o outro");
    const QRectF longo = texto.caixa();
    EXPECT_GT(longo.width(), curto.width() * 3);
    EXPECT_EQ(longo.height(), curto.height());
    // Padding 0.35 x fonte on each side, around whole pixels of text.
    EXPECT_EQ(std::fmod(longo.width() - 14, 1.0), 0);

    texto.larguraDoTexto = 100;
    const QRectF embrulhado = texto.caixa();
    EXPECT_LE(embrulhado.width(), 100 + 14);
    EXPECT_GT(embrulhado.height(), 2 * curto.height() - 14);
    texto.larguraDoTexto = 0;
    texto.texto = QStringLiteral("linha\nlinha");
    EXPECT_NEAR(texto.caixa().height() - 14, 2 * (curto.height() - 14), 1);
    EXPECT_TRUE(texto.toca({10 + curto.width() / 2, 10 + curto.height() / 2}, 0));
}

} // namespace
