#include "mindmap/model/EmojiUsageStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include "platform/DefaultsTipados.h"
#include "support/TestHome.h"

namespace {

// Distinct emoji from one block, for lists longer than the recent list.
QString emojiNumero(int i)
{
    const char32_t c = U'\U0001F600' + static_cast<char32_t>(i);
    return QString::fromUcs4(&c, 1);
}

} // namespace

TEST(EmojiUsageStoreTest, NormalizingKeepsTheFirstEmojiClusterOrTheFirstCharacter)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("  🎉 party"), QStringLiteral("🎉")},
        {QStringLiteral("party"), QStringLiteral("p")},
        {QStringLiteral("   \n"), QString()},
        {QString(), QString()},
        {QStringLiteral("ab 👍🏽 c"), QStringLiteral("👍🏽")}, // skin tone stays
        {QStringLiteral("1️⃣x"), QStringLiteral("1️⃣")},       // keycap
        {QStringLiteral("👨‍👩‍👧 family"),
         QStringLiteral("👨‍👩‍👧")},                 // joined
        {QStringLiteral("#1 ©"), QStringLiteral("#")},          // text-only signs
        {QStringLiteral("x ☀ y"), QStringLiteral("☀")},         // Emoji above U+00FF
        {QStringLiteral("e\u0301t"), QStringLiteral("\u00E9")}, // NFC form
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(EmojiUsageStore::normalize(c.text), c.expected);
    }
    EXPECT_FALSE(EmojiUsageStore::looksLikeEmoji(QString()));
    EXPECT_FALSE(EmojiUsageStore::looksLikeEmoji(QStringLiteral("12#*\u00A9\u00AE")));
    EXPECT_TRUE(EmojiUsageStore::looksLikeEmoji(QStringLiteral("a\u200Db")));
}

TEST(EmojiUsageStoreTest, RecordingMovesToTheFrontCountsAndWritesThrough)
{
    TestHome home;
    DefaultsTipados defaults(home.file(QStringLiteral("prefs")));
    EmojiUsageStore store(defaults);
    QSignalSpy recent(&store, &EmojiUsageStore::recentChanged);

    store.record(QStringLiteral("  "));
    EXPECT_EQ(recent.count(), 0);
    EXPECT_FALSE(defaults.contains(EmojiUsageStore::recentKey));

    store.record(QStringLiteral(" 😀 "));
    EXPECT_EQ(store.recent(), QStringList{QStringLiteral("😀")});
    EXPECT_EQ(store.counts().value(QStringLiteral("😀")), 1);
    store.record(QStringLiteral("hello"));
    store.record(QStringLiteral("😀"));
    EXPECT_EQ(store.recent(), QStringList({QStringLiteral("😀"), QStringLiteral("h")}));
    EXPECT_EQ(store.counts().value(QStringLiteral("😀")), 2);

    const DefaultsTipados reread(home.file(QStringLiteral("prefs")));
    EXPECT_EQ(reread.list(EmojiUsageStore::recentKey),
              QJsonArray({QStringLiteral("😀"), QStringLiteral("h")}));
    EXPECT_EQ(reread.map(EmojiUsageStore::countsKey),
              QJsonObject({{QStringLiteral("😀"), 2}, {QStringLiteral("h"), 1}}));

    for (int i = 0; i < 25; ++i)
        store.record(emojiNumero(i));
    EXPECT_EQ(store.recent().size(), 24);
    EXPECT_EQ(store.recent().first(), emojiNumero(24));
    EXPECT_EQ(store.recent().last(), emojiNumero(1));
    EXPECT_EQ(store.counts().size(), 26); // the 25 and "h"; 😀 is emojiNumero(0)
}

TEST(EmojiUsageStoreTest, StoredValuesOfTheWrongFormLoadEmpty)
{
    TestHome home;
    DefaultsTipados defaults(home.file(QStringLiteral("prefs")));
    defaults.setList(EmojiUsageStore::recentKey, QJsonArray{QStringLiteral("😀"), 3});
    defaults.setMap(EmojiUsageStore::countsKey,
                    QJsonObject{{QStringLiteral("😀"), 0},
                                {QStringLiteral("🎉"), -2},
                                {QStringLiteral(" 👍 ok"), 4}});
    EmojiUsageStore store(defaults);
    EXPECT_TRUE(store.recent().isEmpty());
    EXPECT_EQ(store.counts(), (QMap<QString, qint64>{{QStringLiteral("👍"), 4}}));

    defaults.setList(EmojiUsageStore::recentKey,
                     QJsonArray{QStringLiteral(" 😀"), QStringLiteral(" "), QStringLiteral("😀")});
    defaults.setMap(EmojiUsageStore::countsKey, QJsonObject{{QStringLiteral("😀"), 1.5}});
    const EmojiUsageStore again(defaults);
    EXPECT_EQ(again.recent(), QStringList({QStringLiteral("😀"), QStringLiteral("😀")}));
    EXPECT_TRUE(again.counts().isEmpty());
}

TEST(EmojiUsageStoreTest, TheShortlistOffersRecentThenFrequentThenTheDocumentsOwn)
{
    TestHome home;
    DefaultsTipados defaults(home.file(QStringLiteral("prefs")));
    EmojiUsageStore store(defaults);
    // C and D tie on count; D (U+E000) comes before the astral C by scalar value, though
    // after it by UTF-16 unit, so the order shows which comparison is used.
    const QString a = QStringLiteral("🍎"), b = QStringLiteral("🍌"), c = QStringLiteral("😀"),
                  d = QString(QChar(0xE000)), e = QStringLiteral("🍇"), f = QStringLiteral("🍒");
    store.setRecent({a, b});
    store.setCounts({{a, 9}, {c, 5}, {d, 5}, {e, 1}});
    EXPECT_EQ(store.shortlist({f, b}), QStringList({a, b, d, c, e, f}));
    EXPECT_EQ(store.shortlist({f, b}, 3), QStringList({a, b, d}));
    EXPECT_TRUE(store.shortlist({f}, 0).isEmpty());

    QStringList many;
    for (int i = 0; i < 24; ++i)
        many.append(emojiNumero(i));
    store.setRecent(many);
    EXPECT_EQ(store.shortlist({f}), many.mid(0, 16));
}

TEST(EmojiUsageStoreTest, ClearingHistoryRemovesBothKeys)
{
    TestHome home;
    auto store = EmojiUsageStore::withSuite(QStringLiteral("emoji-test"));
    store->record(QStringLiteral("😀"));
    QSignalSpy counts(store.get(), &EmojiUsageStore::countsChanged);
    store->clearHistory();
    EXPECT_EQ(counts.count(), 1);
    EXPECT_TRUE(store->recent().isEmpty());

    std::optional<DefaultsTipados> reread = DefaultsTipados::suite(QStringLiteral("emoji-test"));
    ASSERT_TRUE(reread);
    EXPECT_FALSE(reread->contains(EmojiUsageStore::recentKey));
    EXPECT_FALSE(reread->contains(EmojiUsageStore::countsKey));
    const EmojiUsageStore fresh(*reread);
    EXPECT_TRUE(fresh.recent().isEmpty());
    EXPECT_TRUE(fresh.counts().isEmpty());
}
