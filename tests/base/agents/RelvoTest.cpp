#include "base/agents/Relvo.h"

#include <QDir>

#include "base/config/Log.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeUnixServer.h"
#include "support/TestHome.h"

class RelvoTest : public HomeTest
{
protected:
    void registry(const QByteArray &json)
    {
        home.write(QStringLiteral(".config/quenvar/projects.json"), json);
    }
    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    QString socketFolder() const { return QDir::homePath() + QStringLiteral("/.config/relvo"); }
};

TEST_F(RelvoTest, FindsAProjectByExactNameBeforeAnyPrefix)
{
    struct Case
    {
        QByteArray names;
        QString query;
        std::optional<QString> found;
    };
    const Case cases[] = {
        {R"("Horta Site","Horta")", QStringLiteral("  horta \n"), QStringLiteral("Horta")},
        {R"("Horta Site")", QStringLiteral("hort"), QStringLiteral("Horta Site")},
        {R"("Horta Site")", QStringLiteral("hor"), std::nullopt},
        {R"("Horta Site")", QStringLiteral("horta site extra"), QStringLiteral("Horta Site")},
        {R"("Abc")", QStringLiteral("abcd"), std::nullopt},
        {R"("Abc")", QStringLiteral("ABC"), QStringLiteral("Abc")},
        {R"("Horta")", QStringLiteral("   "), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        QByteArray json = "[";
        for (const QByteArray &name : c.names.split(',')) {
            if (json.size() > 1)
                json += ',';
            json += "{\"name\":" + name + ",\"directory\":\"/p/x\",\"icon\":\"*\"}";
        }
        registry(json + "]");
        const auto project = Relvo::project(c.query);
        EXPECT_EQ(project ? std::optional(project->name) : std::nullopt, c.found);
    }
}

TEST_F(RelvoTest, OneUndecodableEntryHidesTheWholeRegistry)
{
    for (const QByteArray &bad :
         {QByteArray(R"({"name":"Outro"})"),
          QByteArray(R"({"name":"Outro","directory":"/o","lastActivity":"ontem"})")}) {
        registry(R"([{"name":"Horta","directory":"/p/horta"},)" + bad + "]");
        EXPECT_FALSE(Relvo::project(QStringLiteral("horta")).has_value());
    }
    registry(R"([{"name":"Horta","directory":"/p/horta","lastActivity":786000000,"open":true}])");
    const auto project = Relvo::project(QStringLiteral("horta"));
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->directory, QStringLiteral("/p/horta"));
    EXPECT_EQ(project->open, true);
}

TEST_F(RelvoTest, SwitchWritesOneLineAndLogsTheByteCount)
{
    QDir().mkpath(socketFolder());
    FakeUnixServer daemon(Relvo::socketPath(), FakeUnixServer::Mode::Lines);
    ASSERT_TRUE(daemon.listening());
    EXPECT_TRUE(Relvo::isRunning());

    EXPECT_TRUE(Relvo::switchToProject(QStringLiteral("demo")));
    ASSERT_TRUE(daemon.waitFor(1));
    EXPECT_EQ(daemon.requests()[0].raw, QByteArray("switch:demo\n"));
    EXPECT_TRUE(log().contains("Relvo: pedido switch:demo (12 bytes)"));

    // A name that breaks the line would be a second request.
    for (const QString &name : {QStringLiteral("a\nswitch:b"),
                                QStringLiteral("a\rb"),
                                QStringLiteral("a") + QChar(0) + QStringLiteral("b")})
        EXPECT_FALSE(Relvo::switchToProject(name));
    EXPECT_EQ(daemon.requests().size(), 1u);
}

TEST_F(RelvoTest, SwitchWithoutTheDaemonFailsAndSaysWhere)
{
    EXPECT_FALSE(Relvo::isRunning());
    EXPECT_FALSE(Relvo::switchToProject(QStringLiteral("demo")));
    EXPECT_TRUE(
        log().contains(("Relvo: não consegui conectar em " + Relvo::socketPath()).toUtf8()));
}

TEST_F(RelvoTest, ASocketPathOf107BytesIsUsedAndOneOf108IsRefusedQuietly)
{
    const QString tail = QStringLiteral("/.config/relvo/relvo.sock");
    for (const int length : {107, 108}) {
        SCOPED_TRACE(length);
        const qsizetype padding = length - home.path().size() - 1 - tail.size();
        ASSERT_GT(padding, 0);
        const QString fakeHome
            = home.path() + QLatin1Char('/') + QString(padding, QLatin1Char('h'));
        qputenv("HOME", QFile::encodeName(fakeHome));
        ASSERT_EQ(QFile::encodeName(Relvo::socketPath()).size(), length);
        QDir().mkpath(fakeHome + QStringLiteral("/.config/relvo"));
        // A 108-byte path cannot even be bound: only the shorter one gets a daemon.
        std::optional<FakeUnixServer> daemon;
        if (length == 107) {
            daemon.emplace(Relvo::socketPath(), FakeUnixServer::Mode::Lines);
            ASSERT_TRUE(daemon->listening());
        }
        const bool sent = Relvo::switchToProject(QStringLiteral("demo"));
        EXPECT_EQ(sent, length == 107);
        // The log follows HOME into the padded folder.
        Log::flush();
        QFile written(fakeHome + QStringLiteral("/.quenvar/quenvar.log"));
        const QByteArray text
            = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        EXPECT_EQ(text.contains("(12 bytes)"), length == 107);
        EXPECT_FALSE(text.contains("não consegui conectar"));
    }
    qputenv("HOME", QFile::encodeName(home.path()));
}

TEST_F(RelvoTest, WaitsForAnInteractiveSessionInTheFolderOrBelowIt)
{
    FakeClock clock;
    home.write(QStringLiteral(".claude/sessions/a.json"),
               R"({"name":"a","cwd":"/p/application","kind":"interactive"})");
    home.write(QStringLiteral(".claude/sessions/b.json"),
               R"({"name":"b","cwd":"/p/app","kind":"print"})");
    clock.onPause = [this](int n) {
        if (n == 3)
            home.write(QStringLiteral(".claude/sessions/c.json"),
                       R"({"name":"c","cwd":"/p/app/sub","kind":"interactive"})");
    };
    const auto found = Relvo::waitForSession(QStringLiteral("/p/app"), 45, 0.5);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, QStringLiteral("c"));
    EXPECT_EQ(clock.pauses.load(), 3);

    clock.onPause = nullptr;
    EXPECT_FALSE(Relvo::waitForSession(QStringLiteral("/p/ap"), 2, 0.5).has_value());
    EXPECT_EQ(clock.pauses.load(), 3 + 4);
    EXPECT_FALSE(Relvo::waitForSession(QStringLiteral("/p/app"), 0, 0.5).has_value());
}
