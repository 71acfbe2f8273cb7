#include "base/core/Cores.h"

#include <gtest/gtest.h>

#include <QColor>

TEST(CoresTest, AnOpacityScalesTheAlphaAndKeepsTheColourAndItsKind)
{
    struct Caso
    {
        QColor cor;
        qreal opacidade;
        float alfa;
    };
    const Caso casos[] = {
        {QColor(Qt::red), 0.5, 0.5f},
        {QColor(10, 20, 30, 0), 0.7, 0.0f},
        {QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.4f), 0.25, 0.1f},
        {QColor::fromHsvF(0.6f, 0.1f, 0.4f, 0.8f), 0.5, 0.4f},
        {QColor(Qt::blue), 1.0, 1.0f},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cor.name(QColor::HexArgb).toStdString());
        const QColor feita = Cores::comOpacidade(c.cor, c.opacidade);
        EXPECT_EQ(feita.spec(), c.cor.spec());
        EXPECT_NEAR(feita.alphaF(), c.alfa, 1.0 / 65535);
        QColor semAlfa = feita;
        semAlfa.setAlphaF(c.cor.alphaF());
        EXPECT_EQ(semAlfa, c.cor);
    }
}
