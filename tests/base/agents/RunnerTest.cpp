#include "base/agents/Runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

#include "base/config/Idioma.h"
#include "base/history/PreviousDictation.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

class RunnerTest : public HomeTest
{
protected:
    RunnerTest()
    {
        qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path()));
        config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez");
    }
    ~RunnerTest() override
    {
        qunsetenv("FAKE_CLAUDE_DIR");
        Runner::definirLimiteParaTeste(std::nullopt);
    }

    Result<Runner::Outcome> runAndWait(bool soEscolher = false)
    {
        std::optional<Result<Runner::Outcome>> got;
        Runner::run(config,
                    {.transcript = QStringLiteral("oi"), .soEscolher = soEscolher},
                    [&got](Result<Runner::Outcome> r) { got.emplace(std::move(r)); });
        EXPECT_TRUE(ateQue([&got] { return got.has_value(); }));
        return got.value_or(Result<Runner::Outcome>(Error{-1, QStringLiteral("none")}));
    }

    QStringList recorded(const char *file) const
    {
        return QString::fromUtf8(home.read(QString::fromLatin1(file)))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    Config config;
};

QStringList after(const QStringList &args, const QString &flag)
{
    const qsizetype at = args.indexOf(flag);
    return at < 0 ? QStringList{} : args.mid(at + 1);
}

} // namespace

TEST_F(HomeTest, RoutingPromptFillsPlaceholdersInOrderAndCollapsesLineBreaks)
{
    Config c;
    c.session = QString();
    c.autoRoute = true;
    c.routingPromptTemplate
        = QStringLiteral("D:{destinations}\n\n{previous}\n\nS:{startable}|{session}|{transcript}");
    EXPECT_EQ(c.prompt(QStringLiteral("t {session}"), {}, std::nullopt, {}),
              QStringLiteral(
                  "D:(nenhuma sessão viva encontrada)\n\n\nS:(nenhum)|Sem projeto|t {session}"));
    // The prompt goes to an agent: the English interface leaves it in Portuguese.
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(c.prompt(QStringLiteral("t"), {}, std::nullopt, {}),
              QStringLiteral("D:(nenhuma sessão viva encontrada)\n\n\nS:(nenhum)|Sem projeto|t"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});

    const PreviousDictation previous{QStringLiteral("ana"), QStringLiteral("x \"y\""), 12};
    const QList<Destination> d{
        {QStringLiteral("a"), QStringLiteral("sobre {previous}"), QStringLiteral("T")},
        {QStringLiteral("b"), QStringLiteral("B"), std::nullopt}};
    const QString filled
        = c.prompt(QStringLiteral("t"), d, previous, {QStringLiteral("P1"), QStringLiteral("P2")});
    EXPECT_EQ(filled,
              QStringLiteral("D:- a: sobre ") + previous.promptLine()
                  + QStringLiteral("\n- b: B\n\n") + previous.promptLine()
                  + QStringLiteral("\n\nS:P1, P2|Sem projeto|t"));
    EXPECT_EQ(
        previous.promptLine(),
        QStringLiteral("O ditado anterior, há 12s, foi para ana: \"x \"y\"\". Se esta mensagem "
                       "parecer continuação dele, use o mesmo destino."));

    c.autoRoute = false;
    c.promptTemplate = QStringLiteral("a\n\n\n\n\n\nb");
    EXPECT_EQ(c.prompt({}, {}, std::nullopt, {}), QStringLiteral("a\n\n\n\nb"));
}

TEST_F(RunnerTest, ArgumentsFollowTheSettings)
{
    config.permissionMode = QString();
    config.allowedTools = {};
    config.disallowedTools
        = {QStringLiteral("Bash"), QStringLiteral("X"), QStringLiteral("SendMessage")};
    const QStringList full = Runner::arguments(config, {.transcript = QStringLiteral("oi")});
    EXPECT_EQ(full.mid(2, 2), (QStringList{"--model", "haiku"}));
    EXPECT_FALSE(full.contains(QStringLiteral("--permission-mode")));
    EXPECT_FALSE(full.contains(QStringLiteral("--allowedTools")));
    const QString mcp = home.dataFolder() + QStringLiteral("/mcp-vazio.json");
    EXPECT_EQ(after(full, QStringLiteral("--disallowedTools")),
              (QStringList{"Bash",
                           "Write",
                           "Edit",
                           "NotebookEdit",
                           "Agent",
                           "Task",
                           "Workflow",
                           "X",
                           "SendMessage",
                           "--strict-mcp-config",
                           "--mcp-config",
                           mcp}));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/mcp-vazio.json")),
              QByteArray("{\"mcpServers\":{}}"));

    const QStringList choose = Runner::arguments(config,
                                                 {.transcript = QStringLiteral("oi"),
                                                  .forcedSession = QStringLiteral("forced"),
                                                  .soEscolher = true});
    EXPECT_EQ(after(choose, QStringLiteral("Workflow")).mid(0, 4),
              (QStringList{"SendMessage", "ListAgents", "X", "SendMessage"}));
    // The default routing text is cut at its first marker.
    const QString prompt = choose[1];
    EXPECT_TRUE(prompt.contains(QStringLiteral("\"{transcript}\""))
                || !prompt.contains(QStringLiteral("{transcript}")));
    EXPECT_TRUE(prompt.contains(
        QStringLiteral("A mensagem entre as linhas\n\nAqui você só escolhe o destino")));
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("ou INICIAR <nome do projeto>.")));
    EXPECT_FALSE(prompt.contains(QStringLiteral("forced")));

    config.permissionMode = QStringLiteral("plan");
    config.allowedTools = {QStringLiteral("Read"), QStringLiteral("Grep")};
    config.disableMCP = false;
    config.promptTemplate = QStringLiteral("to {session}: {transcript}");
    const QStringList fixed = Runner::arguments(
        config, {.transcript = QStringLiteral("{session}"), .forcedSession = QStringLiteral("s1")});
    EXPECT_EQ(fixed[1], QStringLiteral("to s1: {session}"));
    EXPECT_EQ(fixed.mid(4, 5),
              (QStringList{"--permission-mode", "plan", "--allowedTools", "Read", "Grep"}));
    EXPECT_FALSE(fixed.contains(QStringLiteral("--mcp-config")));

    // A prompt that would read as an option keeps its place after "-p", one blank in front.
    config.promptTemplate = QStringLiteral("{transcript}");
    const QStringList dash = Runner::arguments(
        config, {.transcript = QStringLiteral("--help me"), .forcedSession = QStringLiteral("s1")});
    EXPECT_EQ(dash.mid(0, 2), (QStringList{"-p", " --help me"}));
}

TEST_F(RunnerTest, DryRunAndMissingClaudeAnswerBeforeReturning)
{
    config.dryRun = true;
    std::optional<Result<Runner::Outcome>> got;
    const auto keep = [&got](Result<Runner::Outcome> r) { got.emplace(std::move(r)); };
    Runner::run(config, {.transcript = QStringLiteral("oi")}, keep);
    ASSERT_TRUE(got && got->ok());
    EXPECT_EQ((*got)->exitCode, 0);
    EXPECT_EQ((*got)->stdoutText, QStringLiteral("[dry run] comando não executado"));
    EXPECT_EQ((*got)->command.first(), config.claudePath);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("args"))));

    for (const QString &path :
         {QString(), home.file(QStringLiteral("nada")), home.file(QStringLiteral("semx"))}) {
        home.write(QStringLiteral("semx"), "#!/bin/sh\n");
        got.reset();
        config.claudePath = path;
        Runner::run(config, {.transcript = QStringLiteral("oi")}, keep);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->code(), int(Runner::RunnerError::claudeNotFound));
    }
}

TEST_F(RunnerTest, RunCapturesBothStreamsWithTheChildEnvironment)
{
    home.write(QStringLiteral("saida"), "FALHOU nada\nOK varnel\n");
    home.write(QStringLiteral("erro"), "aviso");
    home.write(QStringLiteral("status"), "3");
    const auto r = runAndWait();
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->exitCode, 3);
    EXPECT_EQ(r->stdoutText, QStringLiteral("FALHOU nada\nOK varnel\n"));
    EXPECT_EQ(r->stderrText, QStringLiteral("aviso"));
    // The prompt spans lines in the record; the arguments after it are one a line.
    EXPECT_EQ(recorded("args").mid(recorded("args").indexOf(QStringLiteral("--model"))),
              r->command.mid(3));
    const QStringList env = recorded("env");
    ASSERT_EQ(env.size(), 2);
    EXPECT_TRUE(env[0].startsWith(
        home.path()
        + QStringLiteral("/.local/bin:/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin")));
    EXPECT_EQ(env[1], home.path());

    EXPECT_EQ(
        Runner::childPath(QStringLiteral("/h"), QStringLiteral("/usr/bin::/h/mine:/usr/bin")),
        QStringLiteral("/h/.local/bin:/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/h/mine"));
    EXPECT_EQ(Runner::childPath(QStringLiteral("/h"), QString()),
              QStringLiteral("/h/.local/bin:/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin"));

    home.write(QStringLiteral("saida"), "\xff\xfe");
    const auto bad = runAndWait();
    ASSERT_TRUE(bad.ok());
    EXPECT_TRUE(bad->stdoutText.isEmpty());
}

TEST_F(RunnerTest, HungChildIsStoppedAndReportedAsAFailure)
{
    home.write(QStringLiteral("dormir"), "");
    Runner::definirLimiteParaTeste(200);
    const auto r = runAndWait();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.code(), int(Runner::RunnerError::timedOut));
    EXPECT_EQ(r.message(), QStringLiteral("claude não respondeu em 0.2 s"));
}

TEST_F(RunnerTest, JsonAnswerTakesTheResultText)
{
    Config::ensureDirectory();
    home.write(QStringLiteral("saida"), R"({"result":"Resumo","other":1})");
    EXPECT_EQ(Runner::respostaJson(config, QStringLiteral("p")), QStringLiteral("Resumo"));
    EXPECT_EQ(recorded("args"),
              (QStringList{"-p",
                           "p",
                           "--model",
                           "haiku",
                           "--output-format",
                           "json",
                           "--disallowedTools",
                           "Bash",
                           "Write",
                           "Edit",
                           "WebFetch",
                           "WebSearch"}));
    for (const char *out : {R"({"result":3})", "[]", "nope"}) {
        home.write(QStringLiteral("saida"), out);
        EXPECT_TRUE(Runner::respostaJson(config, QStringLiteral("p")).isEmpty()) << out;
    }
}
