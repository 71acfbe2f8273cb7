#include "base/report/MedidaDaEdicao.h"

#include <gtest/gtest.h>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

class MedidaDaEdicaoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        MedidaDaEdicao::definirRelogioParaTeste([this] { return agora; });
    }
    void TearDown() override
    {
        MedidaDaEdicao::fechar();
        MedidaDaEdicao::definirRelogioParaTeste({});
    }

    QStringList linhasDaMedida() const { return home.linhasDoLog(); }

    double agora = 50;
};

} // namespace

TEST_F(MedidaDaEdicaoTest, AnEditWithoutKeysLogsItsStartAndOneSummary)
{
    MedidaDaEdicao::comecar(QStringLiteral("th-1.2"), 42, 3);
    MedidaDaEdicao::contarDesenho();
    MedidaDaEdicao::contarDesenho();
    agora += 7.9;
    MedidaDaEdicao::fechar();
    MedidaDaEdicao::fechar();
    MedidaDaEdicao::contarDesenho();
    EXPECT_FALSE(MedidaDaEdicao::aberta());
    EXPECT_EQ(linhasDaMedida(),
              (QStringList{QStringLiteral("nó: edição de th-1.2 (42 letras, 3 nós na thread)"),
                           QStringLiteral("nó: fim da edição de th-1.2: 0 teclas em 7 s · espera "
                                          "sem medida · trabalho sem medida · 2 desenhos da "
                                          "janela")}));
}

TEST_F(MedidaDaEdicaoTest, KeysAreSummedUpInWholeMillisecondsAndReopeningDropsTheOldProbe)
{
    MedidaDaEdicao::comecar(QStringLiteral("velho"), 1, 1);
    MedidaDaEdicao::medirTecla(0.5, 0.5);
    MedidaDaEdicao::comecar(QStringLiteral("K"), 0, 0);
    MedidaDaEdicao::medirTecla(0.007, 0.0029);
    MedidaDaEdicao::medirTecla(0.001, 0.0001);
    MedidaDaEdicao::medirTecla(0.005, 0.0);
    MedidaDaEdicao::fechar();
    // Closed: the view's keys cost nothing and count nowhere.
    MedidaDaEdicao::medirTecla(1.0, 1.0);
    const QStringList linhas = linhasDaMedida();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas.at(2),
              QStringLiteral("nó: fim da edição de K: 3 teclas em 0 s · espera mediana 5 ms, pior "
                             "7 ms · trabalho mediana 0 ms, pior 2 ms · 0 desenhos da janela"));
}

TEST(MedidaDoResumoTest, TheMedianIsTheUpperMiddleAndBothAreTruncated)
{
    const struct
    {
        QList<double> ms;
        const char *resumo;
    } casos[] = {
        {{}, "sem medida"},
        {{7, 1, 5}, "mediana 5 ms, pior 7 ms"},
        {{2, 9, 4}, "mediana 4 ms, pior 9 ms"},
        {{30, 4, 20, 10}, "mediana 20 ms, pior 30 ms"},
        {{1, 2, 3, 40}, "mediana 3 ms, pior 40 ms"},
        {{2.9}, "mediana 2 ms, pior 2 ms"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resumo);
        EXPECT_EQ(MedidaDaEdicao::resumo(c.ms), QString::fromUtf8(c.resumo));
    }
}

TEST(MedidaDaEsperaTest, TheTimeStampCountsOnlyWhenItIsOnOurClock)
{
    const struct
    {
        quint64 carimbo;
        qint64 inicio;
        double esperado;
    } casos[] = {
        {10'000, 10'012, 0.012},                 // an X server stamp, 12 ms ago
        {10'012, 10'012, 0.0},                   // handled at once
        {5'000, 0x1'0000'0000LL + 5'020, 0.020}, // our clock past the 32-bit wrap
        {10'020, 10'012, 0.003},                 // stamped "later" than now: from delivery
        {1'000, 900'000, 0.003},                 // too old to be ours: from delivery
        {0, 10'012, 0.003},                      // no stamp at all
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.carimbo);
        EXPECT_DOUBLE_EQ(MedidaDaEdicao::esperaDaTecla(c.carimbo, c.inicio, 0.003), c.esperado);
    }
}
