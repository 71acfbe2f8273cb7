#include "base/config/Log.h"

#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QFileInfo>
#include <QRegularExpression>

#include "support/TestHome.h"

class LogTest : public HomeTest
{
protected:
    QList<QByteArray> lines() const
    {
        Log::flush();
        QList<QByteArray> all = home.read(QStringLiteral(".quenvar/quenvar.log")).split('\n');
        if (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        return all;
    }
};

TEST_F(LogTest, LineIsTimeTwoBlanksTextAndLineFeed)
{
    EXPECT_EQ(Log::linha(QTime(14, 3, 7, 250), QStringLiteral("canal: ok")),
              QStringLiteral("14:03:07.250  canal: ok\n"));
    // Text from outside never forges a line: control characters inside an entry become spaces.
    EXPECT_EQ(Log::linha(QTime(9, 0, 0, 5), QStringLiteral("a\nb\r\tc\x1b[2Jd\u2028e")),
              QStringLiteral("09:00:00.005  a b  c [2Jd e\n"));
}

TEST_F(LogTest, FirstLineCreatesTheFolderAndTheFile)
{
    ASSERT_FALSE(QFileInfo::exists(home.dataFolder()));
    Log::write(QStringLiteral("tmux: primeira"));
    const auto all = lines();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}  tmux: primeira$"))
            .match(QString::fromUtf8(all[0]))
            .hasMatch());
    Log::write(QStringLiteral("tmux: segunda"));
    EXPECT_EQ(lines().size(), 2);
}

TEST_F(LogTest, LinesFromManyThreadsNeverInterleave)
{
    const QString longText = QString(3000, u'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &longText] {
            for (int i = 0; i < 50; ++i)
                Log::write(QStringLiteral("t%1:%2 ").arg(t).arg(i) + longText);
        });
    }
    for (auto &thread : threads)
        thread.join();
    const auto all = lines();
    ASSERT_EQ(all.size(), 400);
    const QRegularExpression whole(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}  t\\d:\\d+ x{3000}$"));
    for (const QByteArray &line : all)
        ASSERT_TRUE(whole.match(QString::fromUtf8(line)).hasMatch()) << line.left(80).toStdString();
}

TEST_F(LogTest, FatalTextKeepsEightFramesAndNamesAMissingReason)
{
    QStringList frames;
    for (int i = 1; i <= 12; ++i)
        frames << QStringLiteral("f%1").arg(i);
    EXPECT_EQ(
        Log::textoFatal(QStringLiteral("NSRangeException"), QStringLiteral("índice"), frames),
        QStringLiteral(
            "EXCEÇÃO FATAL NSRangeException: índice · f1 ← f2 ← f3 ← f4 ← f5 ← f6 ← f7 ← f8"));
    EXPECT_EQ(Log::textoFatal(QStringLiteral("X"), QString(), {QStringLiteral("f1")}),
              QStringLiteral("EXCEÇÃO FATAL X: sem motivo · f1"));
}

namespace {

[[noreturn]] void throwUncaught()
{
    throw std::runtime_error("disco cheio");
}

} // namespace

// The fatal line must reach the file even though the process dies at once; "fast" death
// tests fork without exec, so the child writes into this test's scratch home.
TEST_F(LogTest, UncaughtExceptionIsLoggedAsOneLineBeforeTheProcessEnds)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    Log::write(QStringLiteral("antes"));
    Log::flush();
    EXPECT_EXIT(
        {
            Log::instalarCaptura();
            std::thread([] { throwUncaught(); }).join();
        },
        testing::KilledBySignal(SIGABRT),
        "");
    const auto all = lines();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].mid(12), "  antes");
    const QString fatal = QString::fromUtf8(all[1]);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}  EXCEÇÃO FATAL "
                                                  "std::runtime_error: disco cheio · \\S"))
                    .match(fatal)
                    .hasMatch())
        << fatal.toStdString();
    const int frames = fatal.count(QStringLiteral(" ← ")) + 1;
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 8);
}

TEST_F(LogTest, FatalSignalIsLoggedWithItsNameAndNoReason)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            Log::instalarCaptura();
            std::raise(SIGABRT);
        },
        testing::KilledBySignal(SIGABRT),
        "");
    const auto all = lines();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all[0].contains("  EXCEÇÃO FATAL SIGABRT: sem motivo · ")) << all[0].toStdString();
}
