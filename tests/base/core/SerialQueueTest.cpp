#include "base/core/SerialQueue.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

TEST(SerialQueueTest, RunsJobsOneAtATimeInOrder)
{
    SerialQueue queue(QStringLiteral("test"));
    std::vector<int> seen;
    std::atomic<int> running{0};
    bool overlapped = false;
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            if (running.fetch_add(1) != 0)
                overlapped = true;
            seen.push_back(i);
            running.fetch_sub(1);
        });
    }
    queue.drain();
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(seen[size_t(i)], i);
    EXPECT_FALSE(overlapped);
}

TEST(SerialQueueTest, SyncWaitsForItsJobAndDestructionRunsWhatIsQueued)
{
    int value = 0;
    {
        SerialQueue queue(QStringLiteral("test"));
        queue.sync([&] { value = 1; });
        EXPECT_EQ(value, 1);
        queue.async([&] { value = 2; });
    }
    EXPECT_EQ(value, 2);
}
