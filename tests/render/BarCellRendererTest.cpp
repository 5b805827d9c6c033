// The bar cell as a person sees it: a bar as long as the value's share of Maximum, between the
// cell's side paddings, never past its cell.
#include "render/RenderFixture.h"

#include <qxgrids/render/CellRenderers.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::BoxOf;
using QXTest::Covered;

namespace {

// R = (10, 5, 100, 30) with paddings 2 and 2: the bar starts at x = 12, y = 9, is 22 high, and
// 96 pixels make the whole width.
const QRectF kCell(10, 5, 100, 30);

struct BarCase {
    const char *name;
    TQXValue value;
    double maximum;
    int width;  // the bar's width in pixels; 0: no bar shows
};

void PrintTo(const BarCase &c, std::ostream *os) { *os << c.name; }

class BarWidth : public testing::TestWithParam<BarCase> {};

TEST_P(BarWidth, FollowsTheValuesShareOfMaximumInsideTheCell)
{
    const BarCase &c = GetParam();
    QXTest::RendererFixture f({c.value});
    f.Styles()->SetPaddingLeft(2);
    f.Styles()->SetPaddingRight(2);
    TQXBarCellRenderer bar;
    bar.SetMaximum(c.maximum);
    const QImage image = f.Draw(bar, 0, kCell, QSize(120, 40), QStringLiteral("bar-%1").arg(QLatin1String(c.name)));

    const QRect expected = c.width > 0 ? Covered(QRect(12, 9, c.width, 22)) : QRect();
    EXPECT_EQ(BoxOf(image, QXTest::IsFigure), expected);
    // The background covers the cell, and nothing is painted beside it.
    EXPECT_TRUE(QXTest::AllOf(image, QRect(0, 0, 10, 40), 0xFFFFFFFF));
    EXPECT_TRUE(QXTest::AllOf(image, QRect(111, 0, 9, 40), 0xFFFFFFFF));
    EXPECT_EQ(QXTest::Pixel(image, 109, 20), QXTest::kCellBack);  // the right padding stays clear
}

INSTANTIATE_TEST_SUITE_P(Values, BarWidth,
    testing::Values(BarCase{"zero", 0, 100, 0},
                    BarCase{"half", 50, 100, 48},
                    BarCase{"maximum", 100, 100, 96},
                    BarCase{"above_maximum", 250, 100, 96},
                    BarCase{"negative", -30, 100, 0},
                    BarCase{"numeric_text", QStringLiteral("25"), 100, 24},
                    BarCase{"text_that_is_no_number", QStringLiteral("abc"), 100, 0},
                    BarCase{"null", TQXValue::Null(), 100, 0},
                    BarCase{"maximum_zero_positive", 5, 0, 96},
                    BarCase{"maximum_zero_zero", 0, 0, 0},
                    BarCase{"maximum_zero_negative", -5, 0, 0},
                    BarCase{"other_maximum", 3, 12, 24}),
    [](const testing::TestParamInfo<BarCase> &info) { return std::string(info.param.name); });

TEST(BarCell, PaddingsWiderThanTheCellLeaveNoBar)
{
    QXTest::RendererFixture f({100});
    f.Styles()->SetPaddingLeft(60);
    f.Styles()->SetPaddingRight(60);
    f.Styles()->SetFigureBorder(&f.border);
    TQXBarCellRenderer bar;
    const QImage image = f.Draw(bar, 0, kCell);
    EXPECT_TRUE(BoxOf(image, QXTest::IsFigure).isEmpty());
    EXPECT_TRUE(BoxOf(image, QXTest::IsBorder).isEmpty());
    EXPECT_TRUE(QXTest::AllOf(image, Covered(kCell), QXTest::kCellBack));
}

TEST(BarCell, ACellTooLowForABarShowsItsBackgroundOnly)
{
    QXTest::RendererFixture f({50});
    TQXBarCellRenderer bar;
    const QImage image = f.Draw(bar, 0, QRectF(10, 5, 100, 8));
    EXPECT_TRUE(BoxOf(image, QXTest::IsFigure).isEmpty());
    EXPECT_TRUE(QXTest::AllOf(image, Covered(QRectF(10, 5, 100, 8)), QXTest::kCellBack));
}

// The outline goes around the bar; a bar of no width leaves a line where it would start.
TEST(BarCell, TheFigureBorderOutlinesTheBar)
{
    QXTest::RendererFixture f({50, 0});
    f.Styles()->SetPaddingLeft(2);
    f.Styles()->SetPaddingRight(2);
    f.Styles()->SetFigureBorder(&f.border);
    TQXBarCellRenderer bar;
    const QImage half = f.Draw(bar, 0, kCell, QSize(120, 40), QStringLiteral("bar-outlined"));
    EXPECT_EQ(BoxOf(half, QXTest::IsBorder), QRect(12, 9, 49, 23));
    const QImage none = f.Draw(bar, 1, kCell);
    EXPECT_EQ(BoxOf(none, QXTest::IsBorder), QRect(12, 9, 1, 23));
}

TEST(BarCell, BarRectIsTheSameGeometry)
{
    QXTest::RendererFixture f;
    f.Styles()->SetPaddingLeft(2);
    f.Styles()->SetPaddingRight(2);
    TQXBarCellRenderer bar;
    EXPECT_EQ(bar.BarRect(kCell, *f.Styles(), 50), QRectF(12, 9, 48, 22));
    EXPECT_EQ(bar.BarRect(kCell, *f.Styles(), 1e300), QRectF(12, 9, 96, 22));
    EXPECT_TRUE(bar.BarRect(QRectF(0, 0, 3, 30), *f.Styles(), 50).isNull());
    EXPECT_EQ(bar.GetDisplayName(), "bar");
    EXPECT_EQ(bar.GetMinimum(), 0);
    EXPECT_EQ(bar.GetMaximum(), 100);
}

} // namespace
