#include "base/history/PreviousDictation.h"

#include <gtest/gtest.h>

#include <QTimeZone>

TEST(PreviousDictationTest, OnlyADeliveredEntryYoungerThanFiveMinutesCounts)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc());
    History::Entry entry;
    entry.session = QStringLiteral("site");
    entry.transcript = QStringLiteral("faz \"isso\"");
    entry.delivered = true;

    entry.at = now.addMSecs(-299'900);
    const auto previous = PreviousDictation::fromEntry(entry, now);
    ASSERT_TRUE(previous);
    EXPECT_EQ(*previous, (PreviousDictation{entry.session, entry.transcript, 299}));
    EXPECT_EQ(previous->promptLine(),
              QStringLiteral("O ditado anterior, há 299s, foi para site: \"faz \"isso\"\". "
                             "Se esta mensagem parecer continuação dele, use o mesmo destino."));

    entry.at = now;
    EXPECT_EQ(PreviousDictation::fromEntry(entry, now)->secondsAgo, 0);
    for (const qint64 ms : {-300'000LL, 1LL}) {
        SCOPED_TRACE(ms);
        entry.at = now.addMSecs(ms);
        EXPECT_FALSE(PreviousDictation::fromEntry(entry, now));
    }
    entry.at = now.addSecs(-10);
    entry.delivered = false;
    EXPECT_FALSE(PreviousDictation::fromEntry(entry, now));
    EXPECT_FALSE(PreviousDictation::fromEntry(std::nullopt, now));
}
