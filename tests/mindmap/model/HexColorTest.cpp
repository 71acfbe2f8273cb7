#include "mindmap/model/HexColor.h"

#include <gtest/gtest.h>

#include "mindmap/model/ColorContrast.h"
#include "mindmap/model/VuvudiriziNoteInclusion.h"

namespace {

struct Rgba
{
    int red, green, blue, alpha;
};

} // namespace

TEST(HexColorTest, ReadsSixOrEightDigitsAfterTrimmingAndOneHash)
{
    EXPECT_EQ(HexColor::color(QStringLiteral(" #ff8800\n")), QColor(0xFF, 0x88, 0x00));
    const std::optional<QColor> translucent = HexColor::color(QStringLiteral("80FF8800"));
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->alpha(), 0x80);
    EXPECT_EQ(translucent->rgb(), QColor(0xFF, 0x88, 0x00).rgb());
    for (const QString &bad : {QStringLiteral("#FFF"),
                               QStringLiteral("##FF8800"),
                               QStringLiteral("#FF88001"),
                               QStringLiteral("orange"),
                               QString()})
        EXPECT_FALSE(HexColor::color(bad)) << bad.toStdString();
    EXPECT_EQ(VuvudiriziNoteInclusions::fromRawValue(QStringLiteral("visible")),
              VuvudiriziNoteInclusion::visible);
    EXPECT_FALSE(VuvudiriziNoteInclusions::fromRawValue(QStringLiteral("Visible")));
}

TEST(HexColorTest, ComponentsAreBytesOverTwoFiftyFiveInSrgb)
{
    const struct
    {
        const char *text;
        Rgba expected;
    } cases[] = {
        {" #1E90FF\n", {30, 144, 255, 255}},
        {"1e90ff", {30, 144, 255, 255}},
        {"80FF0000", {255, 0, 0, 128}},
        {"#00000000", {0, 0, 0, 0}},
        // The base-16 reading takes a sign: "+" before five digits, "-" before zeros only.
        {"+12345", {0x01, 0x23, 0x45, 255}},
        {"-00000", {0, 0, 0, 255}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QColor> color = HexColor::color(QString::fromUtf8(c.text));
        ASSERT_TRUE(color);
        EXPECT_EQ(color->spec(), QColor::Rgb);
        EXPECT_EQ(color->red(), c.expected.red);
        EXPECT_EQ(color->green(), c.expected.green);
        EXPECT_EQ(color->blue(), c.expected.blue);
        EXPECT_EQ(color->alpha(), c.expected.alpha);
        EXPECT_NEAR(color->alphaF(), c.expected.alpha / 255.0, 1e-6);
    }
}

TEST(HexColorTest, AnythingButSixOrEightDigitsIsNoColour)
{
    for (const char *text : {"##123456",
                             "",
                             "#",
                             "12345",
                             "123456789",
                             "12345G",
                             "1234567G",
                             "-00001",
                             "+",
                             "+-1234",
                             "12 456",
                             "#12345\xcc\x81"}) // six code units but five characters
        EXPECT_FALSE(HexColor::color(QString::fromUtf8(text))) << text;
}

// The contrast rule reads its fills through the same parser.
TEST(HexColorTest, ContrastReadsFillsWithTheSameRule)
{
    EXPECT_EQ(ColorContrast::parseRGB(QStringLiteral("+FFFFF")),
              (ColorContrast::RGB{15 / 255.0, 1.0, 1.0}));
    EXPECT_FALSE(ColorContrast::parseRGB(QStringLiteral("##FFFFFF")));
}
