#include "platform/BootClockTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/AteQue.h"

// The wait is a millisecond: only the firing, once, and the stop are under test.
TEST(BootClockTimerTest, FiresOnceAfterItsWaitAndNotAfterStop)
{
    BootClockTimer t;
    int vezes = 0;
    QObject::connect(&t, &BootClockTimer::timeout, [&vezes] { ++vezes; });
    ASSERT_TRUE(t.start(1));
    ASSERT_TRUE(ateQue([&vezes] { return vezes > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(t.isActive());

    ASSERT_TRUE(t.start(1));
    t.stop();
    // A second timer armed after the stop is due after the stopped one would have been: once
    // it has fired, a stop that did not hold would have fired too, however slow the machine.
    BootClockTimer marco;
    bool marcoDisparou = false;
    QObject::connect(&marco, &BootClockTimer::timeout, [&marcoDisparou] { marcoDisparou = true; });
    ASSERT_TRUE(marco.start(1));
    ASSERT_TRUE(ateQue([&marcoDisparou] { return marcoDisparou; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(t.isActive());
}
