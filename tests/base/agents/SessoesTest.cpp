#include "base/agents/Sessoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThreadPool>

#include "base/agents/Canal.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "fakes/FakeClock.h"
#include "support/AteQue.h"
#include "support/TestHome.h"
#include "support/TmuxScratch.h"

class SessoesTest : public HomeTest
{
protected:
    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    void configure(const QString &claude, bool canal, const QString &terminal = {})
    {
        Config config = Config::load();
        config.claudePath = claude;
        config.entregarPorCanal = canal;
        config.terminalDaSumonada = terminal;
        config.save();
    }
    // The words sh makes of a command text.
    static QStringList shellWords(const QString &command)
    {
        QProcess sh;
        sh.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("set -- ") + command
                      + QStringLiteral("; for w; do printf '%s\\0' \"$w\"; done")});
        sh.waitForFinished();
        QStringList words = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
        words.removeLast();
        return words;
    }
};

TEST_F(SessoesTest, SessionNamesFoldTheFoldersLastComponent)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/home/u/Projeto Ágil (2)"), QStringLiteral("projeto-agil-2")},
        {QStringLiteral("/p/Café_Nuvem"), QStringLiteral("cafe-nuvem")},
        {QStringLiteral("/p/---"), QString()},
        {QStringLiteral("/p/ＡＢＣ１２"), QStringLiteral("abc12")},
        {QStringLiteral("/p/Ação/"), QStringLiteral("acao")},
        {QStringLiteral("Só"), QStringLiteral("so")},
    };
    for (const auto &[folder, name] : cases) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(Sessoes::nome(folder), name);
    }
}

TEST_F(SessoesTest, SearchPathPutsTheFixedFoldersFirstEachOnce)
{
    EXPECT_EQ(
        Sessoes::caminhoDeBusca(QStringLiteral("/h"),
                                QStringLiteral("/opt/x::/usr/bin:/bin:/opt/x")),
        QStringLiteral("/h/.local/bin:/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/opt/x"));
}

TEST_F(SessoesTest, QuotedWordsStayOneWordForTheShell)
{
    const QStringList words{QStringLiteral("it's"),
                            QStringLiteral("a b"),
                            QStringLiteral("$(x) \"y\" `z`"),
                            QStringLiteral("''"),
                            QString()};
    QStringList quoted;
    for (const QString &w : words)
        quoted << Sessoes::citar(w);
    EXPECT_EQ(shellWords(quoted.join(QLatin1Char(' '))), words);
}

TEST_F(SessoesTest, TheLaunchScriptAttachesToTheExactSessionWhateverThePath)
{
    const QString script = Sessoes::conteudoDoRoteiro(QStringLiteral("/opt/it's \"here\"/tmux"),
                                                      QStringLiteral("horta"));
    const QStringList lines = script.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("#!/bin/sh"));
    EXPECT_EQ(lines[1],
              QStringLiteral("# Entra na sessão do agente. Ctrl-b d sai sem matar nada."));
    ASSERT_TRUE(lines[2].startsWith(QStringLiteral("exec ")));
    EXPECT_EQ(shellWords(lines[2].mid(5)),
              (QStringList{QStringLiteral("/opt/it's \"here\"/tmux"),
                           QStringLiteral("attach"),
                           QStringLiteral("-t"),
                           QStringLiteral("=horta")}));
}

TEST_F(SessoesTest, TheMostRecentClientWinsAndTheFirstOnATie)
{
    EXPECT_EQ(Sessoes::clienteMaisRecente(
                  QStringLiteral("10 100 /dev/pts/1\n30 200 /dev/pts/2\n30 300 /dev/pts/3\n")),
              (QPair<qint32, QString>{200, QStringLiteral("/dev/pts/2")}));
    EXPECT_EQ(Sessoes::clienteMaisRecente(QStringLiteral("x 100 /dev/pts/1\n5 7\n")),
              (QPair<qint32, QString>{100, QStringLiteral("/dev/pts/1")}));
    EXPECT_FALSE(Sessoes::clienteMaisRecente(QStringLiteral("5 abc /dev/pts/1\n")).has_value());
    EXPECT_FALSE(Sessoes::clienteMaisRecente(QString()).has_value());
}

TEST_F(SessoesTest, WindowGeometryIsEightyPercentInWholePoints)
{
    EXPECT_EQ(Sessoes::janelaDesejada(0.8, QRect(10, 25, 1440, 875)),
              (Sessoes::Janela{154, 87, 1152, 700}));

    const QRect screen(0, 0, 1440, 900);
    const QRect visible(0, 25, 1440, 875);
    EXPECT_EQ(Sessoes::medidas(
                  QStringLiteral("/usr/bin/kitty"), QStringLiteral("/s.command"), screen, visible),
              (QStringList{QStringLiteral("--position=144x112"),
                           QStringLiteral("-o"),
                           QStringLiteral("initial_window_width=1152"),
                           QStringLiteral("-o"),
                           QStringLiteral("initial_window_height=700"),
                           QStringLiteral("-o"),
                           QStringLiteral("remember_window_size=no"),
                           QStringLiteral("/s.command")}));
    EXPECT_EQ(Sessoes::medidas(
                  QStringLiteral("/opt/Ghostty"), QStringLiteral("/s.command"), screen, visible),
              (QStringList{QStringLiteral("--window-width=149"),
                           QStringLiteral("--window-height=41"),
                           QStringLiteral("--window-position-x=144"),
                           QStringLiteral("--window-position-y=87"),
                           QStringLiteral("-e"),
                           QStringLiteral("/s.command")}));
    const QRect tiny(0, 0, 100, 80);
    EXPECT_EQ(
        Sessoes::medidas(QStringLiteral("ghostty"), QStringLiteral("/s"), tiny, tiny)->mid(0, 2),
        (QStringList{QStringLiteral("--window-width=20"), QStringLiteral("--window-height=8")}));
    EXPECT_FALSE(
        Sessoes::medidas(QStringLiteral("/usr/bin/xterm"), QStringLiteral("/s"), screen, visible));
}

TEST_F(SessoesTest, InstalledTerminalsAreListedOnceInFolderOrder)
{
    const QString kitty = home.makeExecutable(QStringLiteral(".local/bin/kitty"));
    home.makeExecutable(QStringLiteral(".local/bin/konsole"));
    home.write(QStringLiteral(".local/bin/xterm"), "not executable");
    const QList<Sessoes::Terminal> list = Sessoes::terminaisInstalados();
    ASSERT_GE(list.size(), 2);
    EXPECT_EQ(list[0], (Sessoes::Terminal{QStringLiteral("kitty"), kitty}));
    EXPECT_EQ(list[1].nome, QStringLiteral("Konsole"));
    EXPECT_EQ(std::count_if(list.cbegin(),
                            list.cend(),
                            [](const auto &t) { return t.nome == QLatin1String("kitty"); }),
              1);
    for (const Sessoes::Terminal &t : list)
        EXPECT_NE(t.caminho, home.file(QStringLiteral(".local/bin/xterm")));
}

TEST_F(SessoesTest, TheHoldingApplicationIsFoundUpTheProcessChain)
{
    // A made-up process table: 40 -> 30 (bash) -> 20 (kitty); 50 -> 1; a chain of 13 shells.
    const QString proc = home.file(QStringLiteral("proc"));
    auto process = [&](int pid, const QString &comm, int parent, const QString &exe) {
        home.write(QStringLiteral("proc/%1/stat").arg(pid),
                   QStringLiteral("%1 (%2) S %3 1 1 0 -1").arg(pid).arg(comm).arg(parent).toUtf8());
        QFile::link(exe, home.file(QStringLiteral("proc/%1/exe").arg(pid)));
    };
    process(20, QStringLiteral("kitty"), 1, QStringLiteral("/usr/bin/kitty"));
    process(30, QStringLiteral("ba) sh"), 20, QStringLiteral("/usr/bin/bash"));
    process(40, QStringLiteral("tmux: client"), 30, QStringLiteral("/usr/bin/tmux"));
    process(50, QStringLiteral("sh"), 1, QStringLiteral("/usr/bin/dash"));
    process(100, QStringLiteral("kitty"), 1, QStringLiteral("/usr/bin/kitty"));
    for (int pid = 101; pid <= 113; ++pid)
        process(pid, QStringLiteral("sh"), pid - 1, QStringLiteral("/usr/bin/dash"));

    const auto found = Sessoes::appQueSegura(40, proc);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found,
              (Sessoes::App{20, QStringLiteral("kitty"), QStringLiteral("/usr/bin/kitty")}));
    EXPECT_FALSE(Sessoes::appQueSegura(50, proc).has_value());
    EXPECT_FALSE(Sessoes::appQueSegura(999, proc).has_value());
    EXPECT_TRUE(Sessoes::appQueSegura(111, proc).has_value());  // kitty is the 12th process
    EXPECT_FALSE(Sessoes::appQueSegura(112, proc).has_value()); // the 13th: too far up
}

TEST_F(SessoesTest, WithoutTmuxNothingStartsAndSummoningSaysSo)
{
    Sessoes::definirCandidatosDoTmux({home.file(QStringLiteral("nada/tmux"))});
    EXPECT_EQ(Sessoes::rodar({QStringLiteral("-V")}).saiu, 127);
    EXPECT_FALSE(Sessoes::abrir(QStringLiteral("/p/horta"), {}).has_value());
    EXPECT_EQ(Sessoes::sumonar(QStringLiteral("horta")),
              QStringLiteral("O tmux não está instalado."));
}

TEST_F(SessoesTest, KittyIsStartedDirectlyAtEightyPercentOfTheScreen)
{
    const QString kitty = home.makeExecutable(QStringLiteral("bin/kitty"), "#!/bin/sh\nexit 0\n");
    configure(QString(), false, kitty);
    ASSERT_TRUE(Sessoes::medidas(kitty, QStringLiteral("/s.command")).has_value());
    Sessoes::abrirNoTerminal(QStringLiteral("/s.command"), QStringLiteral("tmux: sumonando horta"));
    EXPECT_TRUE(log().contains("tmux: sumonando horta em kitty a 80% da tela"));
}

class SessoesTmuxTest : public SessoesTest
{
protected:
    void SetUp() override
    {
        if (!TmuxScratch::available())
            GTEST_SKIP() << "no tmux";
        tmux.emplace(home.file(QStringLiteral("tmux")));
        folder = home.file(QStringLiteral("Projetos/Horta Site"));
        QDir().mkpath(folder);
        home.write(QStringLiteral(".claude.json"), "{}");
    }
    void TearDown() override { tmux.reset(); }

    // The words of the command the session's pane was started with (tmux shows it as one
    // double-quoted word).
    QStringList paneWords(const QString &session)
    {
        const QString shown = Sessoes::rodar({QStringLiteral("list-panes"),
                                              QStringLiteral("-t"),
                                              QLatin1Char('=') + session,
                                              QStringLiteral("-F"),
                                              QStringLiteral("#{pane_start_command}")})
                                  .saida.trimmed();
        return shellWords(shellWords(shown).value(0));
    }

    std::optional<TmuxScratch> tmux;
    QString folder;
};

TEST_F(SessoesTmuxTest, StartingASessionRunsTheAgentWithTheChannelOnce)
{
    FakeClock clock(1);
    Canal::definirAjudanteParaTeste(QStringLiteral(QUENVAR_TEST_FAKES "/canal"));
    configure(QStringLiteral(QUENVAR_TEST_FAKES "/claude"), true);

    EXPECT_EQ(Sessoes::abrir(folder, QStringLiteral("--model  it's")),
              QStringLiteral("horta-site"));

    EXPECT_EQ(paneWords(QStringLiteral("horta-site")),
              (QStringList{QStringLiteral(QUENVAR_TEST_FAKES "/claude"),
                           QStringLiteral("--model"),
                           QStringLiteral("it's")}
               + Canal::argumentos()));
    // The agent's own files were prepared for an unattended start.
    EXPECT_TRUE(home.read(QStringLiteral(".claude.json")).contains("hasTrustDialogAccepted"));
    // The development-channels warning of the fresh session is answered.
    EXPECT_TRUE(tmux->waitForSignal(QStringLiteral("quenvar-aviso")));
    // The answer is logged by the start's worker, which may still be finishing.
    ASSERT_TRUE(ateQue([] { return QThreadPool::globalInstance()->waitForDone(0); }));
    QByteArray text = log();
    EXPECT_TRUE(
        text.contains(("tmux: sessão horta-site subiu em " + folder + " com o canal").toUtf8()));
    EXPECT_TRUE(text.contains("canal: horta-site — aviso do flag de desenvolvimento respondido"));

    // Another folder of the same name finds that session up and touches nothing.
    const qsizetype before = text.size();
    const QString twin = home.file(QStringLiteral("outro/Horta Site"));
    EXPECT_EQ(Sessoes::abrir(twin, {}), QStringLiteral("horta-site"));
    EXPECT_EQ(log().size(), before);
    EXPECT_FALSE(home.read(QStringLiteral(".claude.json")).contains(twin.toUtf8()));
}

TEST_F(SessoesTmuxTest, WithoutTheChannelOrTheAgentPathTheStartSaysSo)
{
    configure(QString(), false);
    EXPECT_FALSE(Sessoes::abrir(folder, {}).has_value());
    EXPECT_TRUE(log().contains("tmux: não sei o caminho do claude"));

    configure(QStringLiteral(QUENVAR_TEST_FAKES "/claude"), false);
    EXPECT_EQ(Sessoes::abrir(folder, {}), QStringLiteral("horta-site"));
    EXPECT_EQ(paneWords(QStringLiteral("horta-site")),
              QStringList{QStringLiteral(QUENVAR_TEST_FAKES "/claude")});
    EXPECT_TRUE(log().contains(("tmux: sessão horta-site subiu em " + folder + "\n").toUtf8()));

    EXPECT_FALSE(Sessoes::abrir(home.file(QStringLiteral("---")), {}).has_value());
}

TEST_F(SessoesTmuxTest, SummoningWritesAnExecutableScriptForTheChosenTerminal)
{
    EXPECT_EQ(Sessoes::sumonar(QStringLiteral("horta-site")),
              QStringLiteral("A sessão horta-site não está de pé."));

    // A stand-in terminal that only notes how it was called.
    const QString terminal = home.makeExecutable(
        QStringLiteral("bin/xterm"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    configure(QStringLiteral(QUENVAR_TEST_FAKES "/claude"), false, terminal);
    ASSERT_TRUE(Sessoes::abrir(folder, {}).has_value());

    EXPECT_FALSE(Sessoes::sumonar(QStringLiteral("horta-site")).has_value());
    const QString script = home.dataFolder() + QStringLiteral("/sessoes/horta-site.command");
    EXPECT_EQ(QFileInfo(script).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    EXPECT_EQ(QString::fromUtf8(home.read(QStringLiteral(".quenvar/sessoes/horta-site.command"))),
              Sessoes::conteudoDoRoteiro(*Sessoes::tmux(), QStringLiteral("horta-site")));
    EXPECT_TRUE(log().contains(
        ("tmux: sumonando horta-site em " + terminal + " (sem controle de tamanho)").toUtf8()));
}

TEST_F(SessoesTmuxTest, SummoningSwitchesTheMostRecentClientInsteadOfOpeningATerminal)
{
    configure(QStringLiteral(QUENVAR_TEST_FAKES "/claude"), false);
    ASSERT_TRUE(Sessoes::abrir(folder, {}).has_value());
    ASSERT_EQ(Sessoes::rodar({QStringLiteral("new-session"),
                              QStringLiteral("-d"),
                              QStringLiteral("-s"),
                              QStringLiteral("outra"),
                              QStringLiteral("exec cat")})
                  .saiu,
              0);
    Sessoes::rodar({QStringLiteral("set-hook"),
                    QStringLiteral("-g"),
                    QStringLiteral("client-attached"),
                    QStringLiteral("wait-for -S quenvar-cliente")});

    // A client of the other session, on a terminal of its own.
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERM"), QStringLiteral("xterm"));
    client.setProcessEnvironment(env);
    client.start(QStringLiteral("script"),
                 {QStringLiteral("-qfc"),
                  Sessoes::citar(*Sessoes::tmux()) + QStringLiteral(" attach -t =outra"),
                  QStringLiteral("/dev/null")});
    ASSERT_TRUE(tmux->waitForSignal(QStringLiteral("quenvar-cliente")));

    EXPECT_FALSE(Sessoes::sumonar(QStringLiteral("horta-site")).has_value());
    const QString attached = Sessoes::rodar({QStringLiteral("list-clients"),
                                             QStringLiteral("-F"),
                                             QStringLiteral("#{client_tty} #{session_name}")})
                                 .saida.trimmed();
    EXPECT_TRUE(attached.endsWith(QStringLiteral(" horta-site"))) << attached.toStdString();
    const QString tty = attached.section(QLatin1Char(' '), 0, 0);
    const QByteArray text = log();
    EXPECT_TRUE(text.contains(("tmux: " + tty + " (").toUtf8()));
    EXPECT_TRUE(text.contains(") trocou para horta-site — sem abrir outro terminal"));
    EXPECT_FALSE(
        QFileInfo::exists(home.dataFolder() + QStringLiteral("/sessoes/horta-site.command")));

    Sessoes::rodar({QStringLiteral("kill-server")});
    client.waitForFinished(5000);
}
