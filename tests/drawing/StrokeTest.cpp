/*
 * Tests the text form of strokes: CreateFrom parses "colour,width,dash" into a solid pen, ToString
 * prints it back, and each parsed case must print identically after a second parse. Other tests
 * check the QPen built by GetNative, the shared constant strokes, and the single scratch pen that
 * Temp returns.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Stroke.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

struct StrokeCase {
    const char *name;
    const char *text;
    // The color, width and dash fields are the values expected after parsing text; printed is the
    // expected ToString.
    quint32 color;
    float width;
    TQXDashStyle dash;
    const char *printed;
};

class StrokeText : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeText, ParsesAndPrints)
{
    const StrokeCase &c = GetParam();
    const auto stroke = TQXStroke::CreateFrom(QString::fromUtf8(c.text));
    ASSERT_NE(stroke, nullptr);
    const auto *pen = dynamic_cast<const TQXSolidPen *>(stroke.get());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), TQXColor(c.color));
    EXPECT_EQ(pen->GetWidth(), c.width);
    EXPECT_EQ(pen->GetDash(), c.dash);
    // The width is always printed, and a solid dash is left out.
    EXPECT_EQ(pen->ToString(), QString::fromUtf8(c.printed));
    // The printed form reads back as the same pen.
    EXPECT_EQ(TQXStroke::CreateFrom(pen->ToString())->ToString(), pen->ToString());
}

// The dash word matches in any case but is not trimmed, so " dash" falls back to solid; an unknown
// word also gives solid, and fields after it are ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrokeText,
    testing::Values(StrokeCase{"colour only", "#FF808080", 0xFF808080u, 1, DashStyleSolid, "#FF808080,1"},
                    StrokeCase{"trimmed fields", " #FF808080 , 2 ", 0xFF808080u, 2, DashStyleSolid, "#FF808080,2"},
                    StrokeCase{"dash any case", "#FF808080,2,DASH", 0xFF808080u, 2, DashStyleDash, "#FF808080,2,dash"},
                    StrokeCase{"dot", "#FF0000FF,2,dot", 0xFF0000FFu, 2, DashStyleDot, "#FF0000FF,2,dot"},
                    StrokeCase{"dashdot", "#FF0000FF,3,DashDot", 0xFF0000FFu, 3, DashStyleDashDot, "#FF0000FF,3,dashdot"},
                    StrokeCase{"dashdotdot", "#FF0000FF,1,dashdotdot", 0xFF0000FFu, 1, DashStyleDashDotDot,
                               "#FF0000FF,1,dashdotdot"},
                    StrokeCase{"dash word is not trimmed", "#FF808080,2, dash", 0xFF808080u, 2, DashStyleSolid,
                               "#FF808080,2"},
                    StrokeCase{"unknown word is solid", "#FF808080,2,wavy,more", 0xFF808080u, 2, DashStyleSolid,
                               "#FF808080,2"},
                    StrokeCase{"short colour", "#F00,0", 0xFF000F00u, 0, DashStyleSolid, "#FF000F00,0"}),
    QXTest::ByCaseName());

// Empty text gives no stroke rather than an error.
TEST(Stroke, EmptyTextIsNoStroke) { EXPECT_EQ(TQXStroke::CreateFrom(QString()), nullptr); }

TEST(Stroke, BadFieldsRaiseConversionErrors)
{
    EXPECT_THROW(TQXStroke::CreateFrom(QStringLiteral("#FF808080,1.5")), EConvertError);  // width is an integer
    EXPECT_THROW(TQXStroke::CreateFrom(QStringLiteral("gray,1")), EConvertError);
    EXPECT_THROW(TQXStroke::CreateFrom(QStringLiteral("#FF808080,")), EConvertError);
    EXPECT_THROW(TQXStroke::CreateFrom(QStringLiteral(",")), EConvertError);
    // The largest integers have no single-precision width that prints back as an integer.
    EXPECT_THROW(TQXStroke::CreateFrom(QStringLiteral("#FF000000,2147483647")), EConvertError);
    // The smallest integer is accepted and prints back unchanged.
    EXPECT_EQ(TQXStroke::CreateFrom(QStringLiteral("#FF000000,-2147483648"))->ToString(),
              QStringLiteral("#FF000000,-2147483648"));
}

TEST(Stroke, NativePenFollowsTheValue)
{
    const TQXSolidPen pen(0x80FF0000u, 3, DashStyleDot);
    // The colour's top byte becomes the QColor's alpha.
    EXPECT_EQ(pen.GetNative().color(), QColor(255, 0, 0, 0x80));
    EXPECT_EQ(pen.GetNative().widthF(), 3.0);
    EXPECT_EQ(pen.GetNative().style(), Qt::DotLine);
    EXPECT_EQ(pen.GetNative().capStyle(), Qt::FlatCap);
}

TEST(Stroke, ConstantsAreSharedSolidPensOfWidthOne)
{
    struct Case {
        TQXStroke *stroke;
        const char *printed;
    };
    const Case cases[] = {{TQXStroke::Black(), "#FF000000,1"},   {TQXStroke::Gray(), "#FF808080,1"},
                          {TQXStroke::DimGray(), "#FF696969,1"}, {TQXStroke::LightGray(), "#FFD3D3D3,1"},
                          {TQXStroke::Blue(), "#FF0000FF,1"}};
    for (const Case &c : cases)
        EXPECT_EQ(c.stroke->ToString(), QString::fromUtf8(c.printed));
    // Each constant returns the same object on every call.
    EXPECT_EQ(TQXStroke::Gray(), TQXStroke::Gray());
}

TEST(Stroke, NativeWidthStaysInQtsRange)
{
    // Qt ignores widths from 32768 up; the scratch pen must not keep its previous width.
    TQXSolidPen::Temp(0xFF000000u, 5);
    TQXSolidPen *pen = TQXSolidPen::Temp(0xFF000000u, 100000);
    EXPECT_EQ(pen->GetWidth(), 100000.0f);
    // GetWidth and ToString keep the requested value while the native width is clamped into 0 to
    // 32767.
    EXPECT_EQ(pen->GetNative().widthF(), 32767.0);
    EXPECT_EQ(pen->ToString(), QStringLiteral("#FF000000,100000"));
    EXPECT_EQ(TQXSolidPen::Temp(0xFF000000u, -2)->GetNative().widthF(), 0.0);
}

TEST(Stroke, TempRetunesOneSharedPen)
{
    TQXSolidPen *a = TQXSolidPen::Temp(0xFF112233u, 2, DashStyleDash);
    EXPECT_EQ(a->ToString(), QStringLiteral("#FF112233,2,dash"));
    TQXSolidPen *b = TQXSolidPen::Temp(0xFF000000u);
    // Every Temp call returns the same pen, retuned; leaving out the dash and width resets them to
    // solid and 1.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->ToString(), QStringLiteral("#FF000000,1"));
}

} // namespace
