#include "gui/widgets/PoliticaDeAtivacao.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

class PoliticaDeAtivacaoTest : public ::testing::Test
{
protected:
    void SetUp() override { PoliticaDeAtivacao::reiniciar(); }
    void TearDown() override { PoliticaDeAtivacao::reiniciar(); }
};

} // namespace

using PoliticaDeAtivacao::Politica;

TEST_F(PoliticaDeAtivacaoTest, StaysRegularUntilTheLastWindowCloses)
{
    QWidget principal;
    QWidget ajustes;
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::acessorio);
    PoliticaDeAtivacao::abriu(&principal);
    PoliticaDeAtivacao::abriu(&ajustes);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::regular);

    PoliticaDeAtivacao::fechou(&ajustes);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::regular);
    PoliticaDeAtivacao::fechou(&principal);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::acessorio);
}

TEST_F(PoliticaDeAtivacaoTest, ShowingAgainKeepsOneEntrySoOneCloseIsEnough)
{
    QWidget janela;
    PoliticaDeAtivacao::abriu(&janela);
    PoliticaDeAtivacao::abriu(&janela);
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 1);
    PoliticaDeAtivacao::fechou(&janela);
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(&janela));
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::acessorio);
}

TEST_F(PoliticaDeAtivacaoTest, ClosingAWindowNeverShownLeavesOthersOpen)
{
    QWidget aberta;
    QWidget estranha;
    PoliticaDeAtivacao::abriu(&aberta);
    PoliticaDeAtivacao::fechou(&estranha);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::regular);
    PoliticaDeAtivacao::fechou(&aberta);
    PoliticaDeAtivacao::fechou(&estranha);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), Politica::acessorio);
}
