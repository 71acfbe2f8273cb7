#include "base/missions/ChipsEmFluxo.h"

#include <gtest/gtest.h>

TEST(ChipsEmFluxoTest, ChipsWrapWhenTheNextOneWouldPassTheWidth)
{
    const qreal h = 20;
    const QList<QSizeF> tres{{50, h}, {60, h}, {70, h}};
    EXPECT_EQ(ChipsEmFluxo::tamanho(tres, 6, 120.0), QSizeF(116, 2 * h + 6));
    EXPECT_EQ(ChipsEmFluxo::posicoes(tres, 6, QRectF(0, 0, 120, 100)),
              (QList<QPointF>{{0, 0}, {56, 0}, {0, h + 6}}));
    // Placed inside bounds that do not start at the origin.
    EXPECT_EQ(ChipsEmFluxo::posicoes(tres, 6, QRectF(10, 5, 120, 100)),
              (QList<QPointF>{{10, 5}, {66, 5}, {10, 5 + h + 6}}));
    // Without a width everything shares one row.
    EXPECT_EQ(ChipsEmFluxo::tamanho(tres, 6, std::nullopt), QSizeF(192, h));
}

TEST(ChipsEmFluxoTest, RowsAreAsTallAsTheirTallestChildAndNoChildShrinks)
{
    EXPECT_EQ(ChipsEmFluxo::tamanho({}, 6, 120.0), QSizeF(0, 0));
    EXPECT_EQ(ChipsEmFluxo::tamanho({{200, 20}}, 6, 120.0), QSizeF(120, 20));
    EXPECT_EQ(ChipsEmFluxo::posicoes({{200, 20}}, 6, QRectF(0, 0, 120, 50)),
              (QList<QPointF>{{0, 0}}));
    const QList<QSizeF> altos{{40, 10}, {40, 30}, {40, 12}};
    EXPECT_EQ(ChipsEmFluxo::tamanho(altos, 4, 90.0), QSizeF(84, 30 + 4 + 12));
    EXPECT_EQ(ChipsEmFluxo::posicoes(altos, 4, QRectF(0, 0, 90, 90)).at(2), QPointF(0, 34));
}
