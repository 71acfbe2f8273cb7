#include "base/settings/PreferenciasDaMoldura.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using Medida = PreferenciasDaMoldura::Medida;

class PreferenciasDaMolduraTest : public HomeTest
{
};

TEST_F(PreferenciasDaMolduraTest, LabelsFollowTheirFormatsAndOddValuesReadAsADash)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        Medida medida;
        double valor;
        const char *rotulo;
    } casos[] = {
        {Medida::espessura, 1.0, "1.0 pt"},
        {Medida::espessura, 0.5, "0.5 pt"},
        {Medida::espessura, 1.5, "1.5 pt"},
        {Medida::opacidade, 1.0, "100%"},
        {Medida::opacidade, 0.1, "10%"},
        {Medida::opacidade, 0.55, "55%"},
        {Medida::raio, 9.0, "9 pt"},
        {Medida::raio, 0, "0 pt"},
        {Medida::raio, 9.9, "9 pt"},
        {Medida::recuo, 3.0, "3 pt"},
        {Medida::raio, nan, "—"},
        {Medida::recuo, inf, "—"},
        {Medida::espessura, -inf, "—"},
        {Medida::opacidade, 1e300, "—"},
        {Medida::recuo, -1e30, "—"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.rotulo);
        EXPECT_EQ(PreferenciasDaMoldura::rotulo(k.medida, k.valor), QString::fromUtf8(k.rotulo));
    }
}

TEST_F(PreferenciasDaMolduraTest, TheSliderSitsOnItsStepOrAtTheNearestEnd)
{
    EXPECT_EQ(PreferenciasDaMoldura::passosDaRegua(Medida::opacidade), 18);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::opacidade, 1.0), 18);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::opacidade, 0.1), 0);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::espessura, 1.5), 2);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::raio, 1e300), 18);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::raio, -5), 0);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::raio, std::nan("")), 0);
    EXPECT_EQ(PreferenciasDaMoldura::passoNaRegua(Medida::recuo, INFINITY), 10);
    EXPECT_DOUBLE_EQ(PreferenciasDaMoldura::valorDoPasso(Medida::opacidade, 0), 0.1);
    EXPECT_DOUBLE_EQ(PreferenciasDaMoldura::valorDoPasso(Medida::opacidade, 9), 0.55);
    EXPECT_DOUBLE_EQ(PreferenciasDaMoldura::valorDoPasso(Medida::espessura, 7), 4.0);
}

TEST_F(PreferenciasDaMolduraTest, StoredValuesAreReadAsWrittenAndRestoringWritesTheDefaults)
{
    PreferenciasDaMoldura moldura;
    int mudou = 0;
    QObject::connect(&moldura, &PreferenciasDaMoldura::mudou, &moldura, [&] { ++mudou; });
    for (const auto &r : PreferenciasDaMoldura::reguas())
        EXPECT_EQ(PreferenciasDaMoldura::valor(r.medida), r.padrao) << r.chave.toStdString();

    moldura.definir(Medida::raio, 14);
    moldura.definir(Medida::opacidade, 0.3);
    EXPECT_EQ(PreferenciasDaMoldura::valor(Medida::raio), 14);
    EXPECT_EQ(mudou, 2);
    UserDefaults::setValue(QStringLiteral("moldura.raio"), std::nan(""));
    EXPECT_TRUE(std::isnan(PreferenciasDaMoldura::valor(Medida::raio)));
    UserDefaults::setString(QStringLiteral("moldura.recuo"), QStringLiteral("inf"));
    EXPECT_EQ(PreferenciasDaMoldura::recuoEmPixels(PreferenciasDaMoldura::valor(Medida::recuo)), 3);
    EXPECT_EQ(PreferenciasDaMoldura::recuoEmPixels(7.8), 7);

    moldura.restaurar();
    EXPECT_EQ(mudou, 3);
    const double esperados[] = {1.0, 1.0, 9.0, 3.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(UserDefaults::value(PreferenciasDaMoldura::reguas().at(i).chave).toDouble(),
                  esperados[i]);
}

} // namespace
