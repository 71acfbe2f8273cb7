#include "gui/widgets/LeituraDasFontes.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>

// The reading is the process's one: whoever asks after it started gets nothing more to wait
// for, and once it ends the fonts are there for the main thread's texts.
TEST(LeituraDasFontesTest, TheFontsAreReadOnceAndTheReadingEnds)
{
    QFuture<void> primeira = LeituraDasFontes::comecar();
    primeira.waitForFinished();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_GT(QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("Coluna")), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(LeituraDasFontes::comecar().isFinished()) << i;
}
