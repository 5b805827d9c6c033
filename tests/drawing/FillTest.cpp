/*
 * Tests the fill text format, the shared constant and scratch brushes, and how a linear gradient
 * brush spreads its colours and angle over the bounds given to Recreate. A table round-trips each
 * text through CreateFrom and ToString, separate cases cover null results and conversion errors,
 * and a local helper paints a gradient over a whole transparent image so pixel checks can read its
 * ends and corners.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Fill.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// One row of the fill table: text goes to CreateFrom and printed is the expected ToString.
struct FillCase {
    const char *name;
    const char *text;
    const char *printed;
};

class FillText : public testing::TestWithParam<FillCase> {};

TEST_P(FillText, ParsesAndPrints)
{
    const FillCase &c = GetParam();
    const auto fill = TQXFill::CreateFrom(QString::fromUtf8(c.text));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->ToString(), QString::fromUtf8(c.printed));
    // Parsing the printed text again must print the same, so every printed form is itself valid
    // input.
    EXPECT_EQ(TQXFill::CreateFrom(fill->ToString())->ToString(), fill->ToString());
}

// Gradient text is the keyword, two colours and an angle in degrees, split on commas with blanks
// trimmed; a lone colour repeats as the second, no colours print as transparent black, a missing
// angle prints as 0, and fields after the angle are dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, FillText,
    testing::Values(FillCase{"solid", "#FFFFFFFF", "#FFFFFFFF"}, FillCase{"solid short", "#F00", "#FF000F00"},
                    FillCase{"gradient", "linear,#FFE5E5E5,#FFFFFFFF,180", "linear,#FFE5E5E5,#FFFFFFFF,180"},
                    FillCase{"gradient trimmed", " linear , #88FFFFFF , #88CCCCCC , 90 ", "linear,#88FFFFFF,#88CCCCCC,90"},
                    FillCase{"gradient fractional angle", "linear,#FF000000,#FFFFFFFF,22.5",
                             "linear,#FF000000,#FFFFFFFF,22.5"},
                    FillCase{"gradient without angle", "linear,#FF000000,#FFFFFFFF", "linear,#FF000000,#FFFFFFFF,0"},
                    FillCase{"gradient of one colour", "linear,#FF000000", "linear,#FF000000,#FF000000,0"},
                    FillCase{"gradient of nothing", "linear", "linear,#00000000,#00000000,0"},
                    FillCase{"extra fields ignored", "linear,#FF000000,#FFFFFFFF,45,junk",
                             "linear,#FF000000,#FFFFFFFF,45"}),
    QXTest::ByCaseName());

TEST(Fill, NoFillForEmptyTextAndRadial)
{
    // Empty text and the radial keyword both give a null fill rather than an error.
    EXPECT_EQ(TQXFill::CreateFrom(QString()), nullptr);
    EXPECT_EQ(TQXFill::CreateFrom(QStringLiteral("radial,#FF000000,#FFFFFFFF")), nullptr);
}

TEST(Fill, BadTextRaisesConversionErrors)
{
    // "Linear" is not the gradient keyword, so the whole text is read as one colour.
    EXPECT_THROW(TQXFill::CreateFrom(QStringLiteral("Linear,#FF000000,#FFFFFFFF")), EConvertError);
    // Without the keyword the whole text is read as a single colour, and the comma makes the
    // colour parser reject it.
    EXPECT_THROW(TQXFill::CreateFrom(QStringLiteral("#FF000000,#FFFFFFFF")), EConvertError);
    EXPECT_THROW(TQXFill::CreateFrom(QStringLiteral("linear,#FF000000,#FFFFFFFF,left")), EConvertError);
    EXPECT_THROW(TQXFill::CreateFrom(QStringLiteral("linear,black")), EConvertError);
    // An angle of −1e39, past the largest float, raises EOverflow instead of a conversion error.
    EXPECT_THROW(TQXFill::CreateFrom(QStringLiteral("linear,#FF000000,#FFFFFFFF,-1e39")), EOverflow);
}

TEST(Fill, ConstantsAreSharedSolidBrushes)
{
    struct Case {
        TQXFill *fill;
        const char *printed;
    };
    const Case cases[] = {{TQXFill::Black(), "#FF000000"},   {TQXFill::Gray(), "#FF808080"},
                          {TQXFill::DimGray(), "#FF696969"}, {TQXFill::LightGray(), "#FFD3D3D3"},
                          {TQXFill::Yellow(), "#FFFFFF00"},  {TQXFill::Blue(), "#FF0000FF"},
                          {TQXFill::White(), "#FFFFFFFF"},   {TQXFill::Fixed(), "#FFF0F0F0"}};
    for (const Case &c : cases)
        EXPECT_EQ(c.fill->ToString(), QString::fromUtf8(c.printed));
    // Repeated calls for a constant return the same pointer, while each constant prints its own
    // fixed opaque colour.
    EXPECT_EQ(TQXFill::White(), TQXFill::White());
}

TEST(Fill, TempScratchBrushes)
{
    TQXSolidBrush *solid = TQXSolidBrush::Temp(0xFF102030u);
    // Temp returns one shared scratch brush and each call overwrites its colour, so a pointer kept
    // from an earlier call sees the new colour.
    EXPECT_EQ(solid, TQXSolidBrush::Temp(0xFF405060u));
    EXPECT_EQ(solid->GetColor(), TQXColor(0xFF405060u));

    // Colours and angle are taken at once and reach the native brush at the next Recreate.
    TQXLinearGradientBrush *g = TQXLinearGradientBrush::Temp(0xFFFF0000u, 0xFF0000FFu, 90);
    EXPECT_EQ(g->ToString(), QStringLiteral("linear,#FFFF0000,#FF0000FF,90"));
    g->Recreate(0, 0, 10, 10);
    EXPECT_EQ(g->GetNative().gradient()->stops().front().second, QColor(255, 0, 0));
}

// Paints the gradient over the given bounds and returns the image.
QImage Paint(TQXLinearGradientBrush &brush, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Recreate runs before fillRect because it is what places the gradient over these bounds.
    brush.Recreate(0, 0, width, height);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width, height), brush.GetNative());
    return image;
}

TEST(Fill, GradientRunsAcrossTheRecreatedBounds)
{
    // 0 degrees: colour 1 on the left, colour 2 on the right.
    TQXLinearGradientBrush horizontal(0xFF000000u, 0xFFFFFFFFu, 0);
    QImage image = Paint(horizontal, 100, 20);
    EXPECT_LT(qRed(image.pixel(1, 10)), 10);
    EXPECT_GT(qRed(image.pixel(98, 10)), 245);
    // At x = 50 the top and bottom rows match, so a 0 degree gradient does not change with y.
    EXPECT_NEAR(qRed(image.pixel(50, 0)), qRed(image.pixel(50, 19)), 1);

    // 90 degrees (clockwise, y down): colour 1 at the top.
    TQXLinearGradientBrush vertical(0xFF000000u, 0xFFFFFFFFu, 90);
    image = Paint(vertical, 20, 100);
    EXPECT_LT(qRed(image.pixel(10, 1)), 10);
    EXPECT_GT(qRed(image.pixel(10, 98)), 245);

    // 45 degrees scales with the aspect ratio: corner to corner, so the other two corners
    // are both halfway.
    TQXLinearGradientBrush diagonal(0xFF000000u, 0xFFFFFFFFu, 45);
    image = Paint(diagonal, 200, 20);
    EXPECT_LT(qRed(image.pixel(0, 0)), 10);
    EXPECT_GT(qRed(image.pixel(199, 19)), 245);
    // On a 200×20 box the gradient axis runs corner to corner from (0, 0) to (199, 19), so the
    // other two corners fall at its midpoint, about 128.
    EXPECT_NEAR(qRed(image.pixel(199, 0)), 128, 8);
    EXPECT_NEAR(qRed(image.pixel(0, 19)), 128, 8);
}

TEST(Fill, RecreateRaisesEmptyBoundsToOne)
{
    TQXLinearGradientBrush brush(0xFF000000u, 0xFFFFFFFFu, 0);
    brush.Recreate(5, 6, 0, -3);
    // Zero or negative sizes are raised to 1: bounds (5, 6, 0, −3) give an identity scale moved to
    // (5, 6).
    EXPECT_EQ(brush.GetNative().transform(), QTransform(1, 0, 0, 1, 5, 6));
    EXPECT_EQ(brush.GetNative().gradient()->spread(), QGradient::RepeatSpread);
    brush.Recreate(1.5, 2.5, 0.25, 40.0);
    // Height 40 is kept while the 0.25 width is raised to 1, giving the scale (1, 40) at (1.5,
    // 2.5).
    EXPECT_EQ(brush.GetNative().transform(), QTransform(1, 0, 0, 40, 1.5, 2.5));
    EXPECT_EQ(brush.GetNative().gradient()->spread(), QGradient::ReflectSpread);
}

} // namespace
