#include "base/agents/Sessions.h"

#include <QCoreApplication>

#include "support/TestHome.h"

namespace {

// Above any pid_max the kernel allows, so no process has it.
constexpr qint64 kEndedSessionPid = 2147483647;

} // namespace

class SessionsTest : public HomeTest
{
protected:
    void session(const QString &file, const QByteArray &json)
    {
        home.write(QStringLiteral(".claude/sessions/") + file, json);
    }
};

TEST_F(SessionsTest, ReadsEverySessionFileWithANameAFolderAndALiveProcess)
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    session(QStringLiteral("a.json"),
            R"({"name":"alfa","cwd":"/p/alfa","kind":"interactive","status":"idle",)"
            R"("sessionId":"s-1","pid":)"
                + self + "}");
    session(QStringLiteral("b.json"), R"({"name":"beta","cwd":"/p/beta"})");
    session(QStringLiteral("big.json"), R"({"name":"big","cwd":"/p/big","pid":4294967296})");
    session(QStringLiteral("ended.json"),
            R"({"name":"ended","cwd":"/p/e","pid":)" + QByteArray::number(kEndedSessionPid) + "}");
    session(QStringLiteral("numeric.json"), R"({"name":"n","cwd":7})");
    session(QStringLiteral("upper.JSON"), R"({"name":"upper","cwd":"/p/u"})");
    session(QStringLiteral("broken.json"), "{\"name\":");
    session(QStringLiteral("list.json"), "[]");

    QList<LiveSession> sessions = Sessions::live();
    std::sort(sessions.begin(), sessions.end(), [](const auto &a, const auto &b) {
        return a.name < b.name;
    });
    ASSERT_EQ(sessions.size(), 3);
    EXPECT_EQ(sessions[0],
              (LiveSession{QStringLiteral("alfa"),
                           QStringLiteral("/p/alfa"),
                           QStringLiteral("interactive"),
                           QStringLiteral("idle"),
                           QStringLiteral("s-1"),
                           qint32(QCoreApplication::applicationPid())}));
    EXPECT_EQ(sessions[1].name, QStringLiteral("beta"));
    EXPECT_TRUE(sessions[1].kind.isEmpty());
    EXPECT_FALSE(sessions[1].sessionId.has_value());
    // A pid beyond 32 bits is not a pid: the session stays, without one.
    EXPECT_EQ(sessions[2].name, QStringLiteral("big"));
    EXPECT_FALSE(sessions[2].pid.has_value());
}

TEST_F(SessionsTest, NoSessionFolderMeansNoSessions)
{
    EXPECT_TRUE(Sessions::live().isEmpty());
}
