// The text, rating, pie and proxy renderers, the column-owned variants, and the kinds the grid
// makes by name.
#include "render/RenderFixture.h"

#include <qxgrids/controls/GridViewImpl.h>
#include <qxgrids/render/InternalCellRenderers.h>

#include <gtest/gtest.h>

#include <QPointer>

using namespace QXGrids;
using QXTest::BoxOf;

namespace {

bool IsText(QRgb c) { return qGray(c) < 128; }

// --- Text ----------------------------------------------------------------------------------------

struct AlignCase {
    const char *name;
    TQXAlignment alignment, lineAlignment;
    // Where the ink lies in the box x 14..125, y 8..43 of R = (10, 5, 120, 40) with paddings
    // (4, 3, 5, 2): each edge within this many pixels of the box's side it is aligned to.
    bool left, right, top, bottom;
};

void PrintTo(const AlignCase &c, std::ostream *os) { *os << c.name; }

class TextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInTheBoxAsTheStylesSay)
{
    const AlignCase &c = GetParam();
    QXTest::RendererFixture f({QStringLiteral("Text")});
    TQXGridViewStyles *styles = f.Styles();
    styles->SetFont(TQXFont::Default10());
    styles->SetPaddingLeft(4);
    styles->SetPaddingTop(3);
    styles->SetPaddingRight(5);
    styles->SetPaddingBottom(2);
    styles->SetTextAlignment(c.alignment);
    styles->SetLineAlignment(c.lineAlignment);
    TQXTextCellRenderer text;
    const QImage image = f.Draw(text, 0, QRectF(10, 5, 120, 40), QSize(140, 50),
                                QStringLiteral("text-%1").arg(QLatin1String(c.name)));
    const QRect box(14, 8, 112, 36), ink = BoxOf(image, IsText);
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_TRUE(box.contains(ink));
    const int slack = 6;  // the font's ascent above capitals, descent below the baseline
    EXPECT_EQ(ink.left() - box.left() <= slack, c.left) << ink.left();
    EXPECT_EQ(box.right() - ink.right() <= slack, c.right) << ink.right();
    EXPECT_EQ(ink.top() - box.top() <= slack, c.top) << ink.top();
    EXPECT_EQ(box.bottom() - ink.bottom() <= slack, c.bottom) << ink.bottom();
    if (c.alignment == AlignCenter) {
        EXPECT_LE(std::abs((ink.left() - box.left()) - (box.right() - ink.right())), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignment,
    testing::Values(AlignCase{"near_near", AlignNear, AlignNear, true, false, true, false},
                    AlignCase{"center_center", AlignCenter, AlignCenter, false, false, false, false},
                    AlignCase{"far_far", AlignFar, AlignFar, false, true, false, true},
                    AlignCase{"far_near", AlignFar, AlignNear, false, true, true, false}),
    [](const testing::TestParamInfo<AlignCase> &info) { return std::string(info.param.name); });

// The text and proxy renderers draw what the data cell renderer draws.
TEST(TextAndProxyCells, DrawAsTheDataCell)
{
    QXTest::RendererFixture f({1234.5});
    f.Styles()->SetFont(TQXFont::Default10());
    f.Styles()->SetNumberFormat(QStringLiteral("#,##0.00"));
    TQXGridDataCellRenderer data;
    TQXTextCellRenderer text;
    TQXProxyCellRenderer proxy;
    const QRectF r(0, 0, 100, 30);
    const QImage expected = f.Draw(data, 0, r);
    EXPECT_TRUE(QXTest::MatchesExpected(f.Draw(text, 0, r), expected, QStringLiteral("text-cell"), 0));
    EXPECT_TRUE(QXTest::MatchesExpected(f.Draw(proxy, 0, r), expected, QStringLiteral("proxy-cell"), 0));
    EXPECT_EQ(text.GetText(f.Cell(0)), "1,234.50");
}

TEST(ProxyCell, ItsRendererIsANoteThatRepaintsWhenChanged)
{
    QWidget form;
    auto *grid = new QXTest::CountingGrid(&form);
    TQXProxyCellRenderer proxy;
    grid->AddDataColumn()->SetRenderer(&proxy);
    auto bar = std::make_unique<TQXBarCellRenderer>();
    const int before = grid->columnChanges;
    proxy.SetRenderer(bar.get());
    proxy.SetRenderer(bar.get());  // the same again: no change
    EXPECT_EQ(grid->columnChanges - before, 1);
    EXPECT_EQ(proxy.property("Renderer").value<TQXGridCellRenderer *>(), bar.get());
    bar.reset();
    EXPECT_EQ(proxy.GetRenderer(), nullptr);  // forgotten when destroyed
    EXPECT_EQ(proxy.GetDisplayName(), "custom");
}

// --- Rating and pie -----------------------------------------------------------------------------

struct RateCase {
    const char *name;
    TQXValue value;
    int rate;
};

void PrintTo(const RateCase &c, std::ostream *os) { *os << c.name; }

class RatingCell : public testing::TestWithParam<RateCase> {};

// Five shapes over the box (0, 0, 100, 20): 18 pixels each, 2 apart, from the box's left.
TEST_P(RatingCell, FillsAsManyShapesAsTheValueRates)
{
    const RateCase &c = GetParam();
    QXTest::RendererFixture f({c.value});
    f.Styles()->SetTextAlignment(AlignNear);
    f.Styles()->SetLineAlignment(AlignNear);
    TQXRatingCellRenderer rating;
    rating.SetRatingShape(RatingBox);
    EXPECT_EQ(rating.Rate(c.value), c.rate);
    const QImage image = f.Draw(rating, 0, QRectF(0, 0, 100, 20), QSize(100, 20),
                                QStringLiteral("rating-%1").arg(QLatin1String(c.name)));
    for (int i = 0; i < 5; ++i) {
        const QPoint centre(9 + i * 20, 10);
        EXPECT_EQ(QXTest::IsFigure(QXTest::Pixel(image, centre.x(), centre.y())), i < c.rate) << i;
        EXPECT_EQ(QXTest::IsDisabled(QXTest::Pixel(image, centre.x(), centre.y())), i >= c.rate) << i;
    }
    EXPECT_EQ(QXTest::Pixel(image, 99, 10), QXTest::kCellBack);  // the row ends at x = 98
}

INSTANTIATE_TEST_SUITE_P(Rates, RatingCell,
    testing::Values(RateCase{"none", 0, 0},
                    RateCase{"three", 3, 3},
                    RateCase{"rounded_down", 2.4, 2},
                    RateCase{"rounded_up", 2.6, 3},
                    RateCase{"all", 5, 5},
                    RateCase{"above", 9, 5},
                    RateCase{"below", -2, 0},
                    RateCase{"text", QStringLiteral("4"), 4},
                    RateCase{"no_number", QStringLiteral("abc"), 0}),
    [](const testing::TestParamInfo<RateCase> &info) { return std::string(info.param.name); });

TEST(RatingCell, EveryShapeDrawsAndTooLittleRoomDrawsNone)
{
    QXTest::RendererFixture f({5});
    f.Styles()->SetTextAlignment(AlignNear);
    f.Styles()->SetLineAlignment(AlignNear);
    TQXRatingCellRenderer rating;
    EXPECT_EQ(rating.GetMaxRate(), 5);
    EXPECT_EQ(rating.GetRatingShape(), RatingCircle);
    for (TQXRatingShape shape : {RatingCircle, RatingBox, RatingStar}) {
        rating.SetRatingShape(shape);
        const QImage image = f.Draw(rating, 0, QRectF(0, 0, 100, 20), QSize(100, 20),
                                    QStringLiteral("rating-shape-%1").arg(int(shape)));
        // The middle shape spans (40, 0) to (58, 18): its centre is filled, its corner only as a box.
        EXPECT_TRUE(QXTest::IsFigure(QXTest::Pixel(image, 49, 9))) << int(shape);
        EXPECT_EQ(QXTest::IsFigure(QXTest::Pixel(image, 42, 2)), shape == RatingBox) << int(shape);
    }
    const QImage narrow = f.Draw(rating, 0, QRectF(0, 0, 20, 20), QSize(20, 20));  // 2 pixels a shape
    EXPECT_TRUE(BoxOf(narrow, QXTest::IsFigure).isEmpty());
    rating.SetMaxRate(0);
    EXPECT_TRUE(BoxOf(f.Draw(rating, 0, QRectF(0, 0, 100, 20)), QXTest::IsFigure).isEmpty());
    EXPECT_EQ(rating.Measure(f.Cell(0), 33, 44), QSizeF(33, 44));
}

struct PieCase {
    const char *name;
    TQXValue value;
    double share;
    // Which quarters of the disc (clockwise from twelve o'clock) are filled.
    bool quarters[4];
};

void PrintTo(const PieCase &c, std::ostream *os) { *os << c.name; }

class PieCell : public testing::TestWithParam<PieCase> {};

// A disc 40 across centred in (0, 0, 60, 40): centre (30, 20); a quarter is sampled at 12
// pixels from the centre halfway through it.
TEST_P(PieCell, FillsTheValuesShareClockwiseFromTheTop)
{
    const PieCase &c = GetParam();
    QXTest::RendererFixture f({c.value});
    TQXPieCellRenderer pie;
    EXPECT_DOUBLE_EQ(pie.Share(c.value), c.share);
    const QImage image = f.Draw(pie, 0, QRectF(0, 0, 60, 40), QSize(60, 40), QStringLiteral("pie-%1").arg(QLatin1String(c.name)));
    const QPoint samples[4] = {{38, 12}, {38, 28}, {22, 28}, {22, 12}};
    for (int q = 0; q < 4; ++q) {
        const QRgb pixel = QXTest::Pixel(image, samples[q].x(), samples[q].y());
        EXPECT_EQ(QXTest::IsFigure(pixel), c.quarters[q]) << q;
        EXPECT_EQ(QXTest::IsDisabled(pixel), !c.quarters[q]) << q;
    }
    EXPECT_EQ(QXTest::Pixel(image, 5, 20), QXTest::kCellBack);  // outside the disc
}

INSTANTIATE_TEST_SUITE_P(Shares, PieCell,
    testing::Values(PieCase{"none", 0, 0, {false, false, false, false}},
                    PieCase{"quarter", 25, 0.25, {true, false, false, false}},
                    PieCase{"half", 50, 0.5, {true, true, false, false}},
                    PieCase{"three_quarters", 75, 0.75, {true, true, true, false}},
                    PieCase{"full", 100, 1, {true, true, true, true}},
                    PieCase{"above", 1000, 1, {true, true, true, true}},
                    PieCase{"negative", -10, 0, {false, false, false, false}}),
    [](const testing::TestParamInfo<PieCase> &info) { return std::string(info.param.name); });

TEST(PieCell, ARangeWithoutWidthAndABoxWithoutRoom)
{
    QXTest::RendererFixture f({7});
    TQXPieCellRenderer pie;
    pie.SetMinValue(5);
    pie.SetMaxValue(5);
    EXPECT_EQ(pie.Share(7), 1);
    EXPECT_EQ(pie.Share(5), 0);
    f.Styles()->SetPaddingLeft(40);
    f.Styles()->SetPaddingRight(40);
    const QImage image = f.Draw(pie, 0, QRectF(0, 0, 60, 40), QSize(60, 40));
    EXPECT_TRUE(QXTest::AllOf(image, QXTest::Covered(QRectF(0, 0, 60, 40)), QXTest::kCellBack));
    EXPECT_EQ(pie.Measure(f.Cell(0), 33, 44), QSizeF(33, 44));
}

// --- Names, internal variants and the factory table ------------------------------------------------

TEST(CellRenderers, NameTheirKinds)
{
    EXPECT_EQ(TQXTextCellRenderer().GetDisplayName(), "default");
    EXPECT_EQ(TQXClickableCellRenderer().GetDisplayName(), "default");
    EXPECT_EQ(TQXCheckCellRenderer().GetDisplayName(), "check");
    EXPECT_EQ(TQXImageCellRenderer().GetDisplayName(), "image");
    EXPECT_EQ(TQXBarCellRenderer().GetDisplayName(), "bar");
    EXPECT_EQ(TQXRatingCellRenderer().GetDisplayName(), "default");
    EXPECT_EQ(TQXPieCellRenderer().GetDisplayName(), "default");
    EXPECT_EQ(TQXProxyCellRenderer().GetDisplayName(), "custom");
    EXPECT_EQ(TQXClickableCellRenderer().GetCursor(), Qt::PointingHandCursor);
    EXPECT_FALSE(TQXClickableCellRenderer().IsClickable(QRect(0, 0, 9, 9), 1, 1, {}));
}

template <class Internal>
void ExpectColumnOwned()
{
    QWidget form;
    auto *grid = new TQXGridView(&form);
    QPointer<TQXGridDataColumn> column = grid->AddDataColumn();
    auto *renderer = new Internal(column.data());
    EXPECT_EQ(renderer->GetParentColumn(), nullptr);
    renderer->SetInternalColumn(column);
    column->SetRenderer(renderer);
    EXPECT_TRUE(renderer->IsInternal());
    EXPECT_EQ(renderer->GetParentColumn(), column.data());
    EXPECT_TRUE(renderer->GetColumns().contains(column.data()));
    QPointer<TQXGridCellRenderer> guard = renderer;
    grid->RemoveColumn(column);  // the column owns it: both go
    EXPECT_TRUE(column.isNull());
    EXPECT_TRUE(guard.isNull());
}

TEST(InternalCellRenderers, BelongToTheirColumn)
{
    ExpectColumnOwned<TQXInternalTextCellRenderer>();
    ExpectColumnOwned<TQXInternalImageCellRenderer>();
    ExpectColumnOwned<TQXInternalBarCellRenderer>();
    ExpectColumnOwned<TQXInternalRatingCellRenderer>();
    ExpectColumnOwned<TQXInternalCheckCellRenderer>();
    ExpectColumnOwned<TQXInternalPieCellRenderer>();
    // Each keeps the behaviour of its kind.
    EXPECT_EQ(TQXInternalBarCellRenderer().GetDisplayName(), "bar");
    EXPECT_EQ(TQXInternalCheckCellRenderer().GetDisplayName(), "check");
    EXPECT_STREQ(TQXInternalPieCellRenderer().metaObject()->className(), "QXGrids::TQXInternalPieCellRenderer");
}

TEST(InternalCellRenderers, ForgetAColumnDestroyedFirst)
{
    QWidget form;
    auto *grid = new TQXGridView(&form);
    TQXInternalBarCellRenderer renderer;
    TQXGridDataColumn *column = grid->AddDataColumn();
    renderer.SetInternalColumn(column);
    grid->RemoveColumn(column);
    EXPECT_EQ(renderer.GetParentColumn(), nullptr);
}

// The controls fill the grid's table: "bar" is the one renderer kind made by name.
TEST(CellRendererKinds, AreMadeByNameOnceAControlExists)
{
    QWidget form;
    new TQXGridViewImpl(&form);
    QObject owner;
    auto *bar = TQXGridView::CraeteCellRenderer(&owner, QStringLiteral("BAR"));
    ASSERT_NE(qobject_cast<TQXBarCellRenderer *>(bar), nullptr);
    EXPECT_EQ(bar->parent(), &owner);
    for (const char *other : {"check", "image", "text", "default", "custom", ""})
        EXPECT_EQ(TQXGridView::CraeteCellRenderer(&owner, QLatin1String(other)), nullptr) << other;
    RegisterCellRenderers();  // again: no harm
    EXPECT_NE(TQXGridView::CraeteCellRenderer(&owner, QStringLiteral("bar")), nullptr);
}

} // namespace
