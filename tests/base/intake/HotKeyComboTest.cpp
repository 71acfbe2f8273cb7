#include "base/intake/HotKeyCombo.h"

#include <gtest/gtest.h>

TEST(HotKeyComboTest, ParsesSpecsAndRejectsTheBadOnes)
{
    struct Case
    {
        const char *spec;
        std::optional<HotKeyCombo> expected;
    } cases[] = {
        {"cmd+shift+space", HotKeyCombo{49, 768}},
        {"CMD + Shift + Space", HotKeyCombo{49, 768}},
        {"⌘+⇧+space", HotKeyCombo{49, 768}},
        {"ctrl+alt+cmd+#0", HotKeyCombo{0, 6400}},
        {"cmd+f11", HotKeyCombo{103, 256}},
        {"f5", HotKeyCombo{96, 0}},
        {"f13", HotKeyCombo{105, 0}},
        {"#103", HotKeyCombo{103, 0}},
        {"f", HotKeyCombo{3, 0}},
        {"ctrl+return", HotKeyCombo{36, 4096}},
        {"ctrl+enter", HotKeyCombo{36, 4096}},
        {"⌘⇧space", std::nullopt},
        {"a", std::nullopt},
        {"space", std::nullopt},
        {"return", std::nullopt},
        {"cmd+#300", std::nullopt},
        {"cmd+#x", std::nullopt},
        {"cmd+#", std::nullopt},
        {"hyper+a", std::nullopt},
        {"cmd+\nshift+a", std::nullopt},
        {"", std::nullopt},
        {"+++", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spec);
        EXPECT_EQ(HotKeyCombo::parse(QString::fromUtf8(c.spec)), c.expected);
    }
}

TEST(HotKeyComboTest, DisplaysWithSymbolsAndHowToPressHasNoFnPrefix)
{
    struct Case
    {
        const char *spec;
        const char *display;
    } cases[] = {
        {"cmd+shift+space", "⌘⇧Space"},
        {"cmd+f11", "⌘F11"},
        {"ctrl+alt+cmd+#0", "⌃⌥⌘tecla #0"},
        {"hyper+ shift +a", "A"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spec);
        EXPECT_EQ(HotKeyCombo::display(QString::fromUtf8(c.spec)), QString::fromUtf8(c.display));
    }
    EXPECT_EQ(HotKeyCombo::comoApertar(QStringLiteral("cmd+f11")), QStringLiteral("⌘F11"));
    EXPECT_EQ(HotKeyCombo::comoApertar(QStringLiteral("cmd+f13")), QStringLiteral("⌘F13"));
}

TEST(HotKeyComboTest, SpecOfACapturedPressRoundTrips)
{
    const quint64 shiftCmd = HotKeyCombo::FlagShift | HotKeyCombo::FlagCommand;
    EXPECT_EQ(HotKeyCombo::spec(49, shiftCmd), QStringLiteral("shift+cmd+space"));
    EXPECT_EQ(HotKeyCombo::spec(0, HotKeyCombo::FlagControl), QStringLiteral("ctrl+#0"));
    // Other modifier bits (caps lock, 1 << 16) are ignored; a code outside the table is raw.
    EXPECT_EQ(HotKeyCombo::spec(200, HotKeyCombo::FlagOption | (1u << 16)),
              QStringLiteral("alt+#200"));
    EXPECT_EQ(HotKeyCombo::spec(36, 0), QStringLiteral("return"));
    EXPECT_EQ(HotKeyCombo::name(0, false), QStringLiteral("A"));
    EXPECT_EQ(HotKeyCombo::name(103, false), QStringLiteral("F11"));

    const QString captured
        = HotKeyCombo::spec(22, HotKeyCombo::FlagCommand | HotKeyCombo::FlagShift);
    EXPECT_EQ(captured, QStringLiteral("shift+cmd+#22"));
    EXPECT_EQ(HotKeyCombo::parse(captured), (HotKeyCombo{22, 768}));
    EXPECT_EQ(HotKeyCombo::parse(QStringLiteral("cmd+shift+6")), (HotKeyCombo{22, 768}));
}
