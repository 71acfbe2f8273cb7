#include "base/config/Notifier.h"

#include <mutex>

#include "support/TestHome.h"
#include "base/config/Log.h"
#include "platform/NotificationBackend.h"

namespace {

class FakeBackend final : public NotificationBackend
{
public:
    struct Post
    {
        QString title, body;
        bool sound;
    };

    Authorization requestAuthorization() override { return authorization; }
    std::optional<QString> post(const QString &title, const QString &body, bool sound) override
    {
        const std::lock_guard lock(mutex);
        posts.push_back({title, body, sound});
        return failure;
    }

    std::mutex mutex;
    std::vector<Post> posts;
    Authorization authorization{2, true, {}};
    std::optional<QString> failure;
};

} // namespace

class NotifierTest : public HomeTest
{
protected:
    void SetUp() override { Notifier::setBackend(fake); }
    void TearDown() override { Notifier::setBackend(nullptr); }
    QByteArray log()
    {
        Notifier::esperar();
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    std::shared_ptr<FakeBackend> fake = std::make_shared<FakeBackend>();
};

TEST_F(NotifierTest, EveryPostIsItsOwnNoticeAndFailuresAreLogged)
{
    Notifier::post(QStringLiteral("Varnel concluiu"), QStringLiteral("pronto"), false);
    Notifier::post(QStringLiteral("Varnel concluiu"), QStringLiteral("pronto"), true);
    Notifier::esperar();
    fake->failure = QStringLiteral("sem servidor");
    Notifier::post(QStringLiteral("x"), QStringLiteral("y"), false);
    const QByteArray text = log();
    ASSERT_EQ(fake->posts.size(), 3u);
    EXPECT_FALSE(fake->posts[0].sound);
    EXPECT_TRUE(fake->posts[1].sound);
    EXPECT_TRUE(text.contains("  falha ao notificar: sem servidor\n"));
    EXPECT_EQ(text.count("falha ao notificar"), 1);
}

TEST_F(NotifierTest, AMissingServerIsToldOnceUntilAPostGoesThroughAgain)
{
    std::mutex mutex;
    QStringList mudancas;
    Notifier::setAoMudarServidor([&](const std::optional<QString> &falha) {
        const std::lock_guard lock(mutex);
        mudancas << falha.value_or(QStringLiteral("ok"));
    });
    fake->failure = QStringLiteral("sem servidor");
    for (int i = 0; i < 5; ++i)
        Notifier::post(QStringLiteral("x"), QStringLiteral("y"), false);
    Notifier::esperar();
    fake->failure.reset();
    Notifier::post(QStringLiteral("x"), QStringLiteral("y"), false);
    Notifier::post(QStringLiteral("x"), QStringLiteral("y"), false);
    Notifier::esperar();
    fake->failure = QStringLiteral("sumiu");
    Notifier::post(QStringLiteral("x"), QStringLiteral("y"), false);
    Notifier::post(QStringLiteral("x"), QStringLiteral("y"), false);
    const QByteArray text = log();
    Notifier::setAoMudarServidor({});
    EXPECT_EQ(fake->posts.size(), 9u);
    EXPECT_EQ(text.count("falha ao notificar: sem servidor"), 1);
    EXPECT_EQ(text.count("notificações: voltaram a funcionar"), 1);
    EXPECT_EQ(text.count("falha ao notificar: sumiu"), 1);
    EXPECT_EQ(mudancas,
              (QStringList{
                  QStringLiteral("sem servidor"), QStringLiteral("ok"), QStringLiteral("sumiu")}));
}

TEST_F(NotifierTest, AuthorizationIsLoggedInThreeLines)
{
    struct Case
    {
        NotificationBackend::Authorization answer;
        const char *lastLine;
    } cases[] = {
        {{2, true, {}}, "notificações: autorizadas\n"},
        {{1, false, QStringLiteral("nenhum servidor")}, "notificações: negadas — nenhum servidor\n"},
    };
    for (const Case &c : cases) {
        TestHome scratch;
        fake->authorization = c.answer;
        Notifier::requestAuthorization();
        Notifier::esperar();
        Log::flush();
        const QByteArray text = scratch.read(QStringLiteral(".quenvar/quenvar.log"));
        EXPECT_TRUE(text.contains("  notificações: pedindo autorização\n"));
        EXPECT_TRUE(text.contains(QStringLiteral("  notificações: status %1\n").arg(c.answer.status).toUtf8()));
        EXPECT_TRUE(text.endsWith(c.lastLine)) << text.toStdString();
    }
}

TEST(FreedesktopNotificationsTest, MarkupServersGetEscapedBodies)
{
    const QString body = QStringLiteral("a < b && c > d <b>x</b>");
    EXPECT_EQ(FreedesktopNotifications::bodyFor(body, false), body);
    EXPECT_EQ(FreedesktopNotifications::bodyFor(body, true),
              QStringLiteral("a &lt; b &amp;&amp; c &gt; d &lt;b&gt;x&lt;/b&gt;"));
}
