#include "mindmap/views/CanvasBandWorkers.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSet>
#include <QThread>

namespace {

TEST(CanvasBandWorkersTest, EveryNumberIsTakenOnceAndWhatEachCallWroteIsSeenAfter)
{
    const int counts[] = {0, 1, 2, CanvasBandWorkers::helpers() + 1, 1000};
    for (const int count : counts) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> taken(static_cast<size_t>(count));
        // Written without a lock by whichever thread takes the number, as a band's rows are.
        std::vector<int> written(size_t(count), -1);
        CanvasBandWorkers::forEach(count, [&](int i) {
            ASSERT_GE(i, 0);
            ASSERT_LT(i, count);
            taken[size_t(i)].fetch_add(1);
            written[size_t(i)] = 3 * i;
        });
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(taken[size_t(i)].load(), 1) << i;
            EXPECT_EQ(written[size_t(i)], 3 * i) << i;
        }
    }
}

TEST(CanvasBandWorkersTest, TheCallerAndEveryHelperTakeTheirSharesAtOnce)
{
    const int threads = CanvasBandWorkers::helpers() + 1;
    if (threads < 2)
        GTEST_SKIP() << "no helper on a machine of one processor";
    // Each call waits until every thread has one: made one after the other, none would end.
    // The wait has a bound only so that such a fault fails the test instead of hanging it.
    QSemaphore arrived;
    QMutex lock;
    QSet<QThread *> seen;
    std::atomic<int> gaveUp{0};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        seen.clear();
        CanvasBandWorkers::forEach(threads, [&](int) {
            {
                const QMutexLocker locked(&lock);
                seen.insert(QThread::currentThread());
            }
            arrived.release(1);
            if (!arrived.tryAcquire(threads, 10000)) {
                gaveUp.fetch_add(1);
                return;
            }
            arrived.release(threads);
        });
        ASSERT_EQ(gaveUp.load(), 0);
        EXPECT_EQ(seen.size(), threads);
        EXPECT_TRUE(seen.contains(QThread::currentThread()));
        arrived.acquire(arrived.available());
    }
}

TEST(CanvasBandWorkersTest, ACallMadeWithinAnotherTakesAllItsNumbersOnItsOwnThread)
{
    std::atomic<int> inner{0};
    std::atomic<int> elsewhere{0};
    CanvasBandWorkers::forEach(8, [&](int) {
        QThread *const outer = QThread::currentThread();
        CanvasBandWorkers::forEach(5, [&](int) {
            inner.fetch_add(1);
            if (QThread::currentThread() != outer)
                elsewhere.fetch_add(1);
        });
    });
    EXPECT_EQ(inner.load(), 40);
    EXPECT_EQ(elsewhere.load(), 0);
}

} // namespace
