/*
 * Pins how colour text is read and printed, and how a colour's channels are packed. A
 * parameterised table feeds stored texts to Parse and compares the eight-digit upper-case result.
 * A loop checks that malformed texts raise the integer conversion error. Direct cases cover
 * channel getters and setters, the reversed byte order of the colour-reference layout, alpha
 * overrides, form colours and a round trip through QColor.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Color.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// One row of the parse table: name labels the test instance, text is fed to Parse, and printed is
// the expected ToString result.
struct ParseCase {
    const char *name;
    const char *text;
    const char *printed;
};

class ColorParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ColorParse, ReadsTheStoredFormat)
{
    const ParseCase &c = GetParam();
    // Parsing and then printing compares normalised text, so each row checks both directions at
    // once.
    EXPECT_EQ(TQXColor::Parse(QString::fromUtf8(c.text)).ToString(), QString::fromUtf8(c.printed));
}

// 1 to 6 hex digits are a zero-padded number with opaque alpha: not a CSS shorthand.
INSTANTIATE_TEST_SUITE_P(Texts, ColorParse,
                         testing::Values(ParseCase{"hash six digits", "#FF0000", "#FFFF0000"},
                                         ParseCase{"dollar six digits", "$FF0000", "#FFFF0000"},
                                         ParseCase{"eight digits", "#FFFF0000", "#FFFF0000"},
                                         ParseCase{"transparent red", "#00FF0000", "#00FF0000"},
                                         ParseCase{"three digits padded", "#F00", "#FF000F00"},
                                         ParseCase{"one digit", "#1", "#FF000001"},
                                         ParseCase{"seven digits keep alpha", "#1234567", "#01234567"},
                                         ParseCase{"lower case", "#ffe5e5e5", "#FFE5E5E5"},
                                         ParseCase{"decimal is the packed value", "16777215", "#00FFFFFF"},
                                         ParseCase{"negative decimal", "-1", "#FFFFFFFF"},
                                         ParseCase{"empty is transparent black", "", "#00000000"},
                                         ParseCase{"marker alone is opaque black", "#", "#FF000000"},
                                         ParseCase{"leading blanks skipped, no padding", " $FF0000", "#00FF0000"}),
                         QXTest::ByCaseName());

TEST(Color, BadTextRaisesTheIntegerConversionError)
{
    // The bad texts are letters, non-hex digits, nine digits, 4294967296 (one past 32 bits), a
    // sign after the marker, and blanks or a tab at either end or after the marker; " #FF0000"
    // fails here while " $FF0000" parses in the table.
    for (const char *text : {"red", "#GG0000", "#FFFFFFFFF", "# FF", "4294967296", "#-1", " #FF0000", "#FF0000 ", "12\t"}) {
        try {
            TQXColor::Parse(QString::fromUtf8(text));
            ADD_FAILURE() << text;
        } catch (const EConvertError &e) {
            // Only the shared ending of the message is checked, so the wording before it may
            // change.
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("is not a valid integer value"))) << text;
        }
    }
}

TEST(Color, PrintsEightUpperCaseDigits)
{
    EXPECT_EQ(TQXColor(255, 229, 229, 229).ToString(), QStringLiteral("#FFE5E5E5"));
    EXPECT_EQ(TQXColor(0u).ToString(), QStringLiteral("#00000000"));
}

TEST(Color, ChannelsAndLayouts)
{
    TQXColor c(0x80, 0x11, 0x22, 0x33);
    // The packed value holds alpha, red, green and blue from the high byte down: 0x80, 0x11, 0x22,
    // 0x33 give 0x80112233.
    EXPECT_EQ(quint32(c), 0x80112233u);
    EXPECT_EQ(c.GetAlpha(), 0x80);
    EXPECT_EQ(c.GetRed(), 0x11);
    EXPECT_EQ(c.GetGreen(), 0x22);
    EXPECT_EQ(c.GetBlue(), 0x33);
    c.SetGreen(0xAB);
    EXPECT_EQ(quint32(c), 0x8011AB33u);  // only its byte changes
    // The colour reference is blue, green, red from the high byte down, without alpha: 0x8011AB33
    // gives 0x33AB11.
    EXPECT_EQ(c.GetColorRef(), 0x33AB11u);
    c.SetColorRef(0x0000FF);  // red in the low byte; writing makes it opaque
    EXPECT_EQ(quint32(c), 0xFFFF0000u);
    // The two-argument constructor keeps the channels and replaces alpha: 0xFF123456 with 0x10
    // gives 0x10123456. Three channels alone make an opaque colour.
    EXPECT_EQ(quint32(TQXColor(TQXColor(0xFF123456u), 0x10)), 0x10123456u);
    EXPECT_EQ(quint32(TQXColor(1, 2, 3)), 0xFF010203u);
    // The high byte of a form colour (system colour codes) is ignored.
    EXPECT_EQ(quint32(TQXColor::CreateFromColor(qint32(0x80FF0000u))), 0xFF0000FFu);
    // With an explicit alpha, the form colour 0x0000FF (red in the low byte) becomes 0x40FF0000.
    EXPECT_EQ(quint32(TQXColor::CreateFromColor(0x0000FF, 0x40)), 0x40FF0000u);
    TQXColor i(0x12345678u);
    // Initialize discards the earlier value 0x12345678 and leaves opaque black.
    i.Initialize();
    EXPECT_EQ(i.ToString(), QStringLiteral("#FF000000"));
    // A partial alpha of 0x7F survives the trip through QColor and back.
    EXPECT_EQ(TQXColor::FromQColor(TQXColor(0x7F102030u).ToQColor()), TQXColor(0x7F102030u));
}

} // namespace
