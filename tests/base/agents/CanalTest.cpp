#include "base/agents/Canal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThreadPool>

#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeNotifications.h"
#include "fakes/FakeUnixServer.h"
#include "support/AteQue.h"
#include "support/TestHome.h"
#include "support/TmuxScratch.h"

namespace {

constexpr qint32 kEndedPid = 2147483647;

qint32 self()
{
    return qint32(QCoreApplication::applicationPid());
}

} // namespace

class CanalTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Canal::definirAjudanteParaTeste(QStringLiteral(QUENVAR_TEST_FAKES "/canal"));
        Notifier::setBackend(notices);
        // A pass over the empty folder forgets what earlier tests left in the health set
        // and the project-channel cache.
        Canal::conferirAgora();
        QCoreApplication::processEvents();
    }
    void TearDown() override { Notifier::setBackend(nullptr); }

    QString canais() const { return home.dataFolder() + QStringLiteral("/canais"); }
    QString sock(qint32 pid) const { return canais() + QStringLiteral("/%1.sock").arg(pid); }
    void announce(qint32 pid, const QByteArray &json)
    {
        home.write(QStringLiteral(".quenvar/canais/%1.json").arg(pid), json);
    }
    void announce(qint32 pid, const QString &projeto)
    {
        announce(pid,
                 QStringLiteral(R"({"pid":%1,"projeto":"%2","pasta":"/p/%2","iniciadoEm":"09:00"})")
                     .arg(pid)
                     .arg(projeto)
                     .toUtf8());
    }
    void token(const QByteArray &text) { home.write(QStringLiteral(".quenvar/canal.token"), text); }
    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    void setting(bool on)
    {
        Config config = Config::load();
        config.entregarPorCanal = on;
        config.save();
    }

    std::shared_ptr<FakeNotifications> notices = std::make_shared<FakeNotifications>();
};

TEST_F(CanalTest, ArgumentsLoadTheHelperOnlyWhenTheChannelIsOnAndInstalled)
{
    EXPECT_TRUE(Canal::instalado());
    const QString config = home.dataFolder() + QStringLiteral("/canal-mcp.json");
    EXPECT_EQ(Canal::argumentos(),
              (QStringList{QStringLiteral("--mcp-config"),
                           config,
                           QStringLiteral("--dangerously-load-development-channels"),
                           QStringLiteral("server:quenvar")}));
    const QJsonObject server
        = QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/canal-mcp.json")))
              .object()[QLatin1String("mcpServers")]
              .toObject()[QLatin1String("quenvar")]
              .toObject();
    EXPECT_EQ(server,
              (QJsonObject{{QStringLiteral("command"), QStringLiteral(QUENVAR_TEST_FAKES "/canal")},
                           {QStringLiteral("args"), QJsonArray()}}));

    QFile::remove(config);
    setting(false);
    EXPECT_TRUE(Canal::argumentos().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(config));

    setting(true);
    Canal::definirAjudanteParaTeste(home.file(QStringLiteral("nada/canal")));
    EXPECT_FALSE(Canal::instalado());
    EXPECT_TRUE(Canal::argumentos().isEmpty());
    EXPECT_FALSE(Canal::configMCP().has_value());
}

TEST_F(CanalTest, TheHelperIsLookedForBesideOurExecutable)
{
    Canal::definirAjudanteParaTeste({});
    EXPECT_EQ(Canal::ajudante(),
              QDir::cleanPath(QCoreApplication::applicationDirPath()
                              + QStringLiteral("/../libexec/quenvar/canal")));
}

TEST_F(CanalTest, AnnouncementsAreReadLenientlyAndLiveOnlyWithTheirSocket)
{
    announce(self(), QByteArray(R"({"pid":)" + QByteArray::number(self()) + "}"));
    announce(7, QByteArray(R"({"pid":"7","projeto":"texto"})"));
    announce(8, QByteArray("{\"pid\":"));
    announce(10, QByteArray(R"({"pid":10.5})"));
    home.write(QStringLiteral(".quenvar/canais/9.sock"), "");

    const QList<Canal::Anuncio> list = Canal::anuncios();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], (Canal::Anuncio{self(), QStringLiteral("?"), QString(), QString(), false}));
    EXPECT_FALSE(Canal::socket(self()).has_value());
    // A socket without its announcement is no channel either.
    EXPECT_FALSE(Canal::socket(9).has_value());

    home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(self()), "");
    EXPECT_TRUE(Canal::anuncios()[0].vivo);
    EXPECT_EQ(Canal::socket(self()), sock(self()));
}

TEST_F(CanalTest, DeliveryPostsTheRequestInProcessWithTheTrimmedToken)
{
    QDir().mkpath(canais());
    FakeUnixServer helper(sock(self()), FakeUnixServer::Mode::Http);
    ASSERT_TRUE(helper.listening());
    token(" segredo-1\n");

    const Canal::Entrega ok = Canal::entregar(QStringLiteral("faça \"isso\"\n/agora"),
                                              QStringLiteral("horta-1a2b.3"),
                                              QStringLiteral("horta-1a2b"),
                                              sock(self()));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.detalhe, QStringLiteral("HTTP 200"));
    ASSERT_EQ(helper.requests().size(), 1u);
    const FakeUnixServer::Request request = helper.requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.target, QByteArray("/pedido"));
    EXPECT_EQ(request.headers.at("host"), QByteArray("canal"));
    EXPECT_EQ(request.headers.at("x-quenvar-token"), QByteArray("segredo-1"));
    EXPECT_EQ(request.headers.at("content-type"), QByteArray("application/json"));
    EXPECT_FALSE(request.body.contains('\n'));
    EXPECT_FALSE(request.body.contains(": "));
    EXPECT_EQ(QJsonDocument::fromJson(request.body).object(),
              (QJsonObject{{QStringLiteral("conteudo"), QStringLiteral("faça \"isso\"\n/agora")},
                           {QStringLiteral("demanda"), QStringLiteral("horta-1a2b.3")},
                           {QStringLiteral("thread"), QStringLiteral("horta-1a2b")},
                           {QStringLiteral("origem"), QStringLiteral("quenvar")}}));

    helper.setStatus(401);
    const Canal::Entrega refused = Canal::entregar(QStringLiteral("x"), {}, {}, sock(self()));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.detalhe, QStringLiteral("HTTP 401"));
    // Nothing of the request is left in the shared temporary folder.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("quenvar-pedido-*")}).isEmpty());
}

TEST_F(CanalTest, DeliveryWithoutATokenOrAListenerFails)
{
    for (const QByteArray &blank : {QByteArray("  \n"), QByteArray()}) {
        if (blank.isNull())
            QFile::remove(home.file(QStringLiteral(".quenvar/canal.token")));
        else
            token(blank);
        EXPECT_EQ(Canal::entregar(QStringLiteral("x"), {}, {}, sock(self())),
                  (Canal::Entrega{false, 0, QStringLiteral("sem token")}));
    }
    token("t");
    home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(self()), "");
    const Canal::Entrega none = Canal::entregar(QStringLiteral("x"), {}, {}, sock(self()));
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.detalhe, QStringLiteral("HTTP 000"));
    EXPECT_EQ(Canal::entregar(QStringLiteral("x"), {}, {}, QString()),
              (Canal::Entrega{false, 0, QStringLiteral("HTTP 000")}));
}

TEST_F(CanalTest, WaitingEndsAtTheFirstPollThatSeesTheSessionsSocket)
{
    FakeClock clock;
    home.write(
        QStringLiteral(".claude/sessions/s.json"),
        QStringLiteral(R"({"name":"horta","cwd":"/p/horta","pid":%1})").arg(self()).toUtf8());
    announce(self(), QStringLiteral("Horta"));
    clock.onPause = [&](int n) {
        if (n == 12)
            home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(self()), "");
    };
    Canal::esperar(QStringLiteral("horta"), 20);
    EXPECT_EQ(clock.pauses.load(), 12);
    EXPECT_FALSE(log().contains("não subiu"));

    clock.onPause = nullptr;
    Canal::esperar(QStringLiteral("outra"), 20);
    EXPECT_EQ(clock.pauses.load(), 12 + 80);
    Canal::esperar(QStringLiteral("outra"), 0);
    EXPECT_EQ(clock.pauses.load(), 12 + 80);
    const QByteArray text = log();
    EXPECT_TRUE(
        text.contains("canal: outra não subiu em 20 s — a entrega vai pelo caminho antigo"));
    EXPECT_TRUE(text.contains("canal: outra não subiu em 0 s"));
}

TEST_F(CanalTest, TheProjectChannelCacheHoldsTenSecondsOrUntilAHealthPass)
{
    FakeClock clock;
    announce(self(), QStringLiteral("Horta"));
    home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(self()), "");
    EXPECT_TRUE(Canal::temCanal(QStringLiteral("Horta")));
    EXPECT_FALSE(Canal::temCanal(QStringLiteral("horta")));

    QFile::remove(sock(self()));
    clock.now += 10000;
    EXPECT_TRUE(Canal::temCanal(QStringLiteral("Horta")));
    clock.now += 1;
    EXPECT_FALSE(Canal::temCanal(QStringLiteral("Horta")));

    home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(self()), "");
    Canal::conferirAgora();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Canal::temCanal(QStringLiteral("Horta")));
}

TEST_F(CanalTest, StateNamesTheSessionOfEachAnnouncement)
{
    EXPECT_TRUE(Canal::estado().isEmpty());
    home.write(
        QStringLiteral(".claude/sessions/s.json"),
        QStringLiteral(R"({"name":"horta","cwd":"/p/horta","pid":%1})").arg(self()).toUtf8());
    announce(self(), QStringLiteral("Horta"));
    announce(kEndedPid, QStringLiteral("Velho"));
    QList<QJsonObject> state = Canal::estado();
    std::sort(state.begin(), state.end(), [](const auto &a, const auto &b) {
        return a[QLatin1String("projeto")].toString() < b[QLatin1String("projeto")].toString();
    });
    ASSERT_EQ(state.size(), 2);
    EXPECT_EQ(state[0],
              (QJsonObject{{QStringLiteral("sessao"), QStringLiteral("horta")},
                           {QStringLiteral("pid"), self()},
                           {QStringLiteral("projeto"), QStringLiteral("Horta")},
                           {QStringLiteral("pasta"), QStringLiteral("/p/Horta")},
                           {QStringLiteral("desde"), QStringLiteral("09:00")},
                           {QStringLiteral("vivo"), false}}));
    EXPECT_EQ(state[1][QLatin1String("sessao")].toString(), QString());
}

TEST_F(CanalTest, ADroppedChannelIsNoticedOnceUntilItAnswersAgain)
{
    QDir().mkpath(canais());
    token("t");
    FakeUnixServer helper(sock(self()), FakeUnixServer::Mode::Http);
    announce(self(), QStringLiteral("Horta"));

    auto pass = [&](int status) {
        helper.setStatus(status);
        Canal::conferirAgora();
        QCoreApplication::processEvents();
        Notifier::esperar();
    };
    pass(500); // never answered: no notice
    pass(200);
    EXPECT_EQ(Canal::saudaveis(), QList<qint32>{self()});
    pass(503);
    pass(503);
    ASSERT_EQ(notices->posts.size(), 1u);
    EXPECT_EQ(notices->posts[0].title, QStringLiteral("Não entregue em Canal de Horta caiu"));
    EXPECT_EQ(notices->posts[0].body,
              QStringLiteral("Os pedidos voltam pelo claude -p. Reabra a sessão (espaço) para ter "
                             "o canal de novo."));
    EXPECT_TRUE(notices->posts[0].sound);
    pass(200);
    pass(404);
    EXPECT_EQ(notices->posts.size(), 2u);
    EXPECT_EQ(log().count("canal: Horta caiu com a sessão viva — pedidos voltam ao claude -p"), 2);

    const auto requests = helper.requests();
    EXPECT_EQ(requests.back().method, QByteArray("GET"));
    EXPECT_EQ(requests.back().target, QByteArray("/saude"));
    EXPECT_EQ(requests.back().headers.at("x-quenvar-token"), QByteArray("t"));
}

TEST_F(CanalTest, TheAnnouncementOfAnEndedSessionIsCleanedWithoutANotice)
{
    token("t");
    announce(kEndedPid, QStringLiteral("Velho"));
    home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(kEndedPid), "");
    Canal::conferirAgora();
    QCoreApplication::processEvents();
    Notifier::esperar();
    EXPECT_TRUE(QDir(canais()).isEmpty());
    EXPECT_TRUE(notices->posts.empty());
    EXPECT_TRUE(log().contains("canal: Velho (pid 2147483647) — sessão encerrada, anúncio limpo"));

    // An id whose announcement vanished is forgotten.
    QDir().mkpath(canais());
    {
        FakeUnixServer helper(sock(self()), FakeUnixServer::Mode::Http);
        announce(self(), QStringLiteral("Horta"));
        Canal::conferirAgora();
        EXPECT_EQ(Canal::saudaveis(), QList<qint32>{self()});
    }
    QFile::remove(home.file(QStringLiteral(".quenvar/canais/%1.json").arg(self())));
    Canal::conferirAgora();
    EXPECT_TRUE(Canal::saudaveis().isEmpty());
}

class CanalTmuxTest : public CanalTest
{
protected:
    void SetUp() override
    {
        CanalTest::SetUp();
        if (!TmuxScratch::available())
            GTEST_SKIP() << "no tmux";
        tmux.emplace(home.file(QStringLiteral("tmux")));
        folder = home.file(QStringLiteral("Projetos/Horta Site"));
        QDir().mkpath(folder);
        Config config = Config::load();
        config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude");
        config.save();
    }
    void TearDown() override
    {
        tmux.reset();
        CanalTest::TearDown();
    }
    void liveSession(const QByteArray &status, const QByteArray &sessionId)
    {
        QByteArray json = R"({"name":"horta","kind":"interactive","cwd":")" + folder.toUtf8()
                          + R"(","status":")" + status + R"(","pid":)" + QByteArray::number(self());
        if (!sessionId.isNull())
            json += R"(,"sessionId":")" + sessionId + '"';
        home.write(QStringLiteral(".claude/sessions/horta.json"), json + "}");
    }
    bool startPlainSession(const QString &command = QStringLiteral("exec cat"))
    {
        return Sessoes::rodar({QStringLiteral("new-session"),
                               QStringLiteral("-d"),
                               QStringLiteral("-s"),
                               QStringLiteral("horta-site"),
                               QStringLiteral("-c"),
                               folder,
                               command})
                   .saiu
               == 0;
    }
    QStringList paneWords()
    {
        auto words = [](const QString &text) {
            QProcess sh;
            sh.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("set -- ") + text
                          + QStringLiteral("; for w; do printf '%s\\0' \"$w\"; done")});
            sh.waitForFinished();
            QStringList list = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
            list.removeLast();
            return list;
        };
        const QString shown = Sessoes::rodar({QStringLiteral("list-panes"),
                                              QStringLiteral("-t"),
                                              QStringLiteral("=horta-site"),
                                              QStringLiteral("-F"),
                                              QStringLiteral("#{pane_start_command}")})
                                  .saida.trimmed();
        return words(words(shown).value(0));
    }

    std::optional<TmuxScratch> tmux;
    QString folder;
};

TEST_F(CanalTmuxTest, ReopeningRefusesUntilThereIsAnIdleSessionWithAConversation)
{
    const QString none = QStringLiteral("Não há sessão sem canal deste projeto no tmux.");
    liveSession("idle", "abc");
    EXPECT_EQ(Canal::reabrirComCanal(folder, {}), none);

    ASSERT_TRUE(startPlainSession());
    setting(false);
    EXPECT_EQ(Canal::reabrirComCanal(folder, {}),
              QStringLiteral("O canal está desligado nos ajustes."));
    setting(true);
    liveSession("busy", "abc");
    EXPECT_EQ(Canal::reabrirComCanal(folder, {}),
              QStringLiteral("A sessão está trabalhando — espere ela parar e tente de novo."));
    liveSession("idle", QByteArray());
    EXPECT_EQ(Canal::reabrirComCanal(folder, {}), QStringLiteral("Não sei qual conversa retomar."));

    // A session that already has its channel is not offered.
    liveSession("idle", "abc");
    announce(self(), QStringLiteral("Horta"));
    home.write(QStringLiteral(".quenvar/canais/%1.sock").arg(self()), "");
    EXPECT_FALSE(Canal::sessaoSemCanal(folder).has_value());
    EXPECT_EQ(Canal::reabrirComCanal(folder, {}), none);
    EXPECT_EQ(paneWords(),
              QStringList{QStringLiteral("exec")} + QStringList{QStringLiteral("cat")});
}

TEST_F(CanalTmuxTest, ReopeningResumesTheConversationWithTheChannelAndAnswersTheWarning)
{
    FakeClock clock(1);
    ASSERT_TRUE(startPlainSession());
    liveSession("idle", "it's-a-conversation");

    EXPECT_EQ(Canal::reabrirComCanal(folder, QStringLiteral("--model  opus")),
              QStringLiteral("Reabrindo horta com o canal, na mesma conversa."));

    EXPECT_EQ(paneWords(),
              (QStringList{QStringLiteral(QUENVAR_TEST_FAKES "/claude"),
                           QStringLiteral("--model"),
                           QStringLiteral("opus"),
                           QStringLiteral("--resume"),
                           QStringLiteral("it's-a-conversation")}
               + Canal::argumentos()));
    EXPECT_TRUE(tmux->waitForSignal(QStringLiteral("quenvar-aviso")));
    // The answer is logged by the reopening's worker, which may still be finishing.
    ASSERT_TRUE(ateQue([] { return QThreadPool::globalInstance()->waitForDone(0); }));
    const QByteArray text = log();
    EXPECT_TRUE(text.contains("canal: horta-site reaberta com canal, retomando it's-a-c\n"));
    EXPECT_TRUE(text.contains("canal: horta-site — aviso do flag de desenvolvimento respondido"));
}

TEST_F(CanalTmuxTest, ASessionAlreadyOnTheAirOrNeverShowingTheWarningGetsNoKeys)
{
    FakeClock clock(1);
    // The pane notes the first line it is given.
    const QString marker = home.file(QStringLiteral("got-input"));
    ASSERT_TRUE(
        startPlainSession(QStringLiteral("echo 'Channels (experimental)'; read x; echo \"[$x]\" > ")
                          + Sessoes::citar(marker) + QStringLiteral("; exec cat")));
    Canal::esperarAvisoNaPartida(QStringLiteral("horta-site"));
    EXPECT_TRUE(log().contains("canal: horta-site no ar sem tela de aviso pendente"));

    // Without tmux every screen read comes back empty at once.
    FakeClock slow;
    Sessoes::definirCandidatosDoTmux({home.file(QStringLiteral("nada/tmux"))});
    Canal::esperarAvisoNaPartida(QStringLiteral("nenhuma"));
    Sessoes::definirCandidatosDoTmux({});
    EXPECT_EQ(slow.pauses.load(), 60);
    EXPECT_TRUE(log().contains(
        "canal: nenhuma — a tela de aviso não apareceu em 30 s; confira com espaço"));

    // The first line the pane reads is the test's, sent only now: however late a key sent
    // before would have arrived, it would come first.
    ASSERT_EQ(Sessoes::rodar({QStringLiteral("send-keys"),
                              QStringLiteral("-t"),
                              QStringLiteral("=horta-site:"),
                              QStringLiteral("nossa"),
                              QStringLiteral("Enter")})
                  .saiu,
              0);
    ASSERT_TRUE(ateQue([this] { return home.read(QStringLiteral("got-input")).endsWith('\n'); }));
    EXPECT_EQ(home.read(QStringLiteral("got-input")), QByteArray("[nossa]\n"));
}
