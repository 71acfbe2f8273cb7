#include "mindmap/persistence/ZedPaletteBuilder.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

using PaletaZed = ZedPaletteBuilder::Palette;
using CorZed = ZedPaletteBuilder::RGB;

QStringList camposDaPaleta(const PaletaZed &p)
{
    return {p.canvasBackground,
            p.grid,
            p.chromeBackground,
            p.chromeForeground,
            p.secondaryText,
            p.separator,
            p.rootFill,
            p.rootText,
            p.nodeFill,
            p.nodeText,
            p.branch,
            p.edge,
            p.selection,
            p.searchHighlight};
}

} // namespace

TEST(ZedPaletteBuilderTest, AnEmptyStyleGivesTheFallbackPalettes)
{
    EXPECT_EQ(camposDaPaleta(ZedPaletteBuilder::build({}, true)),
              QStringList({"#1E1E1E",
                           "#2D2D2D",
                           "#323232",
                           "#E6E6E6",
                           "#ACACAC",
                           "#424242",
                           "#5B9BD5",
                           "#1C1C1E",
                           "#323232",
                           "#E6E6E6",
                           "#5B9BD5",
                           "#424242",
                           "#5B9BD5",
                           "#33495C"}));
    EXPECT_EQ(camposDaPaleta(ZedPaletteBuilder::build({}, false)),
              QStringList({"#FFFFFF",
                           "#EEEEEE",
                           "#EFEFEF",
                           "#202020",
                           "#777777",
                           "#D7D7D7",
                           "#0066CC",
                           "#FFFFFF",
                           "#EFEFEF",
                           "#202020",
                           "#0066CC",
                           "#D7D7D7",
                           "#0066CC",
                           "#C2DAF3"}));
}

TEST(ZedPaletteBuilderTest, ParsesThreeFourSixOrEightHexDigitsAfterANumberSign)
{
    const std::optional<CorZed> shortForm = CorZed::fromHex(QStringLiteral("#abc"));
    ASSERT_TRUE(shortForm);
    EXPECT_EQ(shortForm->hex(), QStringLiteral("#AABBCC"));
    EXPECT_EQ(shortForm->alpha, 1.0);
    EXPECT_DOUBLE_EQ(CorZed::fromHex(QStringLiteral("#abcd"))->alpha, 0xDD / 255.0);
    EXPECT_DOUBLE_EQ(CorZed::fromHex(QStringLiteral("#11223380"))->alpha, 0x80 / 255.0);
    EXPECT_EQ(CorZed::fromHex(QStringLiteral(" #A1B2C3\n"))->hex(), QStringLiteral("#A1B2C3"));
    for (const char *bad :
         {"abc", "#ab", "#abcde", "#abcdefa", "#ggg", "#", "", "#abcdefabc", "# abc"})
        EXPECT_FALSE(CorZed::fromHex(QString::fromLatin1(bad))) << bad;
}

TEST(ZedPaletteBuilderTest, KeysThatAreNotColourTextFallThroughAndTranslucentOnesAreComposited)
{
    const auto canvasOf = [](const QJsonObject &style) {
        return ZedPaletteBuilder::build(style, true).canvasBackground;
    };
    EXPECT_EQ(canvasOf({{"editor.background", 5}, {"background", "#102030"}}),
              QStringLiteral("#102030"));
    EXPECT_EQ(canvasOf({{"editor.background", "blue"}, {"surface.background", "#102030"}}),
              QStringLiteral("#102030"));
    // Over the dark fallback #1E1E1E: alpha 00 leaves it, alpha 80 lands halfway.
    EXPECT_EQ(canvasOf({{"editor.background", "#FF000000"}}), QStringLiteral("#1E1E1E"));
    EXPECT_EQ(canvasOf({{"editor.background", "#FFFFFF80"}}), QStringLiteral("#8F8F8F"));
}

TEST(ZedPaletteBuilderTest, RepairsAnAccentThatVanishesAndKeepsAReadablePreferredText)
{
    const CorZed background = *CorZed::fromHex(QStringLiteral("#336699"));
    const PaletaZed repaired = ZedPaletteBuilder::build(
        {{"editor.background", "#336699"}, {"text.accent", "#336699"}}, true);
    EXPECT_EQ(repaired.branch,
              background.mixed(*CorZed::fromHex(QStringLiteral("#E6E6E6")), 0.72).hex());
    EXPECT_NE(repaired.branch, QStringLiteral("#336699"));

    // Grey on black reaches 4.5, so it stays although white would contrast more.
    const PaletaZed grey = ZedPaletteBuilder::build(
        {{"editor.background", "#000000"}, {"editor.foreground", "#AAAAAA"}}, true);
    EXPECT_EQ(grey.nodeText, QStringLiteral("#AAAAAA"));
    EXPECT_EQ(grey.chromeForeground, QStringLiteral("#AAAAAA"));
    // A dark text on a dark root fill falls short and is replaced by white.
    const PaletaZed dim = ZedPaletteBuilder::build(
        {{"editor.background", "#000000"}, {"editor.foreground", "#222222"}}, true);
    EXPECT_EQ(dim.nodeText, QStringLiteral("#FFFFFF"));
}

TEST(ZedPaletteBuilderTest, TheEdgeIsAlwaysTheSeparator)
{
    const QList<QJsonObject> styles = {
        {},
        {{"border", "#FF0000"}},
        {{"border", "#1E1E1E"}, {"editor.background", "#1E1E1E"}},
        {{"border.variant", "#12345680"}, {"background", "#FFFFFF"}},
    };
    for (const QJsonObject &style : styles) {
        for (const bool dark : {true, false}) {
            const PaletaZed p = ZedPaletteBuilder::build(style, dark);
            EXPECT_EQ(p.edge, p.separator);
        }
    }
}
