#include "platform/BootClockTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

// The wait is a millisecond: only the firing, once, and the stop are under test.
TEST(BootClockTimerTest, FiresOnceAfterItsWaitAndNotAfterStop)
{
    BootClockTimer t;
    int vezes = 0;
    QObject::connect(&t, &BootClockTimer::timeout, [&vezes] { ++vezes; });
    ASSERT_TRUE(t.start(1));
    QElapsedTimer relogio;
    relogio.start();
    while (vezes == 0 && relogio.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(t.isActive());
    ASSERT_TRUE(t.start(1));
    t.stop();
    relogio.restart();
    while (relogio.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(vezes, 1);
}
