// The agents section of the settings window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTest>

#include "base/agents/Canal.h"
#include "base/agents/Sessoes.h"
#include "gui/settings/JanelaDeAjustesDeTeste.h"

namespace {

using SecoesDosAjustes::Secao;

class SecaoDosAgentesTest : public JanelaDeAjustesTest
{
protected:
    SecaoDosAgentesTest()
    {
        Sessoes::definirPastasDeProgramasParaTeste({home.file(QStringLiteral("bin"))});
        kitty = home.makeExecutable(QStringLiteral("bin/kitty"));
    }

    // tmux and the channel helper where the section looks for them, or nowhere.
    void instalar(bool tmux, bool canal) const
    {
        Sessoes::definirCandidatosDoTmux({tmux ? home.makeExecutable(QStringLiteral("tmux/tmux"))
                                               : home.file(QStringLiteral("sem/tmux"))});
        Canal::definirAjudanteParaTeste(canal ? home.makeExecutable(QStringLiteral("libexec/canal"))
                                              : home.file(QStringLiteral("sem/canal")));
    }
    bool temExemplo() const
    {
        return QFile::exists(home.file(QStringLiteral(".quenvar/sessoes/.exemplo.command")));
    }

    QString kitty;
};

TEST_F(SecaoDosAgentesTest, WithoutTmuxOrTheChannelTheirSwitchesShowTheSavedValuesAndCannotChange)
{
    instalar(false, false);
    escrever(
        R"({"agentesNoTmux": true, "entregarPorCanal": true, "terminalDaSumonada": "/opt/Sumiu.app"})");
    const QByteArray antes = arquivo();
    AjustesView &v = abrir(Secao::agentes);

    auto *tmux = no<QAbstractButton>(v, "agentesNoTmux");
    auto *canal = no<QAbstractButton>(v, "entregarPorCanal");
    ASSERT_TRUE(tmux && canal);
    EXPECT_TRUE(tmux->isChecked());
    EXPECT_FALSE(tmux->isEnabled());
    EXPECT_EQ(ajudaDe(v, QStringLiteral("Subir agentes no tmux")),
              QStringLiteral("Precisa do tmux instalado (sudo apt install tmux)."));
    EXPECT_TRUE(canal->isChecked());
    EXPECT_FALSE(canal->isEnabled());
    EXPECT_TRUE(visivel(v, canal));
    EXPECT_EQ(ajudaDe(v, QStringLiteral("Entregar por canal")),
              QStringLiteral("O canal não veio neste build do app."));
    QTest::mouseClick(tmux, Qt::LeftButton);
    EXPECT_TRUE(tmux->isChecked());

    // A saved terminal that is not installed selects no entry, and stays.
    auto *menu = no<QComboBox>(v, "terminalDaSumonada");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(visivel(v, menu));
    EXPECT_EQ(menu->currentIndex(), -1);
    ASSERT_EQ(menu->count(), 2);
    EXPECT_EQ(menu->itemText(0), QStringLiteral("Padrão do sistema"));
    EXPECT_EQ(menu->itemData(1).toString(), kitty);
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/sessoes/.exemplo.command")), "#!/bin/sh\n");
    EXPECT_EQ(arquivo(), antes);
}

TEST_F(SecaoDosAgentesTest, SwitchingTmuxHidesAndShowsTheChannelRowAndTheTerminalCardAtOnce)
{
    instalar(true, true);
    escrever(R"({"agentesNoTmux": false, "entregarPorCanal": false})");
    AjustesView &v = abrir(Secao::agentes);
    auto *tmux = no<QAbstractButton>(v, "agentesNoTmux");
    auto *canal = no<QAbstractButton>(v, "entregarPorCanal");
    QWidget *cartao = no(v, "cartaoDoTerminal");
    ASSERT_TRUE(tmux && canal && cartao);
    EXPECT_TRUE(tmux->isEnabled());
    EXPECT_TRUE(ajudaDe(v, QStringLiteral("Subir agentes no tmux"))
                    .startsWith(QStringLiteral("Sem janela enquanto trabalham")));
    EXPECT_FALSE(visivel(v, canal));
    EXPECT_FALSE(visivel(v, cartao));
    // The terminal card is not drawn, so the system was not asked for its default.
    EXPECT_FALSE(temExemplo());

    QTest::mouseClick(tmux, Qt::LeftButton);
    EXPECT_TRUE(noArquivo().value(QStringLiteral("agentesNoTmux")).toBool());
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::agentes, preferencias().config()),
              QStringLiteral("tmux"));
    EXPECT_TRUE(visivel(v, canal));
    EXPECT_TRUE(canal->isEnabled());
    EXPECT_TRUE(visivel(v, cartao));
    EXPECT_TRUE(temExemplo());
    auto *menu = no<QComboBox>(v, "terminalDaSumonada");
    ASSERT_TRUE(menu);
    QTest::mouseClick(canal, Qt::LeftButton);
    menu->setCurrentIndex(1);
    emit menu->activated(1);
    EXPECT_EQ(noArquivo().value(QStringLiteral("terminalDaSumonada")).toString(), kitty);

    QTest::mouseClick(tmux, Qt::LeftButton);
    EXPECT_FALSE(visivel(v, canal));
    EXPECT_FALSE(visivel(v, cartao));
    EXPECT_FALSE(noArquivo().value(QStringLiteral("agentesNoTmux")).toBool(true));
    EXPECT_TRUE(noArquivo().value(QStringLiteral("entregarPorCanal")).toBool());
    EXPECT_EQ(noArquivo().value(QStringLiteral("terminalDaSumonada")).toString(), kitty);

    // On again: the one terminal menu shows the saved choice.
    QTest::mouseClick(tmux, Qt::LeftButton);
    EXPECT_EQ(v.conteudo()->findChildren<QComboBox *>(QStringLiteral("terminalDaSumonada")).size(),
              1);
    EXPECT_EQ(menu->currentIndex(), 1);
}

} // namespace
