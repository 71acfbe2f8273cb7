#include "base/agents/AgentePadrao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "support/TestHome.h"
#include "support/TmuxScratch.h"

namespace {

class AgentePadraoTest : public HomeTest
{
protected:
    QString log()
    {
        Log::flush();
        QFile f(Log::caminho());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    void ligar(bool tmux, const QString &pasta = {})
    {
        Config c = Config::load();
        c.agentesNoTmux = tmux;
        if (!pasta.isEmpty())
            c.pastaDoAgentePadrao = pasta;
        c.save();
    }
};

TEST_F(AgentePadraoTest, OffMeansNothingRunsOrIsLogged)
{
    // A tmux stand-in that records being run.
    const QString marca = home.file("rodou");
    const QString falso
        = home.makeExecutable("bin/tmux", "#!/bin/sh\ntouch " + marca.toUtf8() + "\n");
    Sessoes::definirCandidatosDoTmux({falso});
    ligar(false);
    AgentePadrao::garantir();
    EXPECT_FALSE(QFile::exists(marca));
    EXPECT_FALSE(log().contains("agente padrão"));

    ligar(true);
    AgentePadrao::garantir();
    const QString semPasta = QStringLiteral("agente padrão: a pasta %1 não existe — nada a subir")
                                 .arg(home.file("agentes/varnel"));
    EXPECT_TRUE(log().contains(semPasta));
    EXPECT_FALSE(QFile::exists(marca));

    // The check repeats on a timer: a failure that stays is logged once.
    AgentePadrao::garantir();
    AgentePadrao::garantir();
    EXPECT_EQ(log().count(semPasta), 1);
}

TEST_F(AgentePadraoTest, AnExistingSessionIsLeftAlone)
{
    if (!TmuxScratch::available())
        GTEST_SKIP() << "no tmux";
    TmuxScratch tmux(home.path());
    const QString pasta = home.file("agentes/Ação Padrão");
    QDir().mkpath(pasta);
    ligar(true, "~/agentes/Ação Padrão");
    ASSERT_EQ(Sessoes::nome(pasta), "acao-padrao");
    ASSERT_EQ(Sessoes::rodar({"new-session", "-d", "-s", "acao-padrao", "sleep 60"}).saiu, 0);
    AgentePadrao::garantir();
    EXPECT_FALSE(log().contains("agente padrão"));
    EXPECT_EQ(Sessoes::rodar({"list-sessions", "-F", "#{session_name}"}).saida.trimmed(),
              "acao-padrao");
}

TEST_F(AgentePadraoTest, WatchingTwiceKeepsOneTimer)
{
    ligar(false);
    AgentePadrao::vigiar();
    QPointer<const QTimer> primeiro = AgentePadrao::relogio();
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->interval(), 120'000);
    AgentePadrao::vigiar();
    EXPECT_FALSE(primeiro);
    ASSERT_TRUE(AgentePadrao::relogio());
    EXPECT_TRUE(AgentePadrao::relogio()->isActive());
    delete AgentePadrao::relogio();
}

} // namespace
