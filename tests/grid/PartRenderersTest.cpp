// The default renderers of the grid's regions, bar heads and feet, and row items.
#include "grid/RenderProbe.h"
#include "support/Errors.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/DrawingUtils.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/PartRenderers.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::AllOf;
using QXTest::Covered;
using QXTest::ErrorOf;
using QXTest::MatchesExpected;
using QXTest::Pixel;

namespace {

constexpr QRgb kGrey = 0xFF808080, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kTeal = 0xFF008080, kPink = 0xFFFFC0CB;

// Opaque colours the tests paint with and then look for. Grey is the surface every Draw starts
// from, so a pixel that is still grey was not painted.
class PartRenderersTest : public testing::Test {
protected:
    // Each test gets a fresh grid over three rows: two Korea cities and one Japan city. This gives
    // later grouping tests one two-row group and one one-row group.
    PartRenderersTest()
    {
        // The column types in the second string pair with the names in the first, so Country and
        // City are text and Amount is numeric.
        data.InsertColumns(0, 3, QStringLiteral("Country,City,Amount"), QStringLiteral("t,t,n"));
        data.InsertRow(0, {QStringLiteral("Korea"), QStringLiteral("Seoul"), 1});
        data.InsertRow(1, {QStringLiteral("Korea"), QStringLiteral("Busan"), 2});
        data.InsertRow(2, {QStringLiteral("Japan"), QStringLiteral("Tokyo"), 3});
        // The grid's own item provider is given the address of the fixture's data member, so it
        // reads the rows inserted above.
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->LinkStyles();
    }

    // The renderer's drawing over a grey surface (so that white fills show).
    QImage Draw(const std::function<void(TQXDrawingContext &)> &draw, QSize size = QSize(60, 30), const QString &name = {})
    {
        return probe.Paint(size.width(), size.height(), draw, name, kGrey);
    }
    // R only says where the renderer draws; the surface stays 60 x 30, so a rectangle reaching
    // past it is clipped.
    QImage Draw(IQXGridRenderer &renderer, const QRectF &r = QRectF(0, 0, 60, 30), const QString &name = {})
    {
        // Capturing renderer and r by reference is fine because Draw runs the callback before it
        // returns.
        return Draw([&](TQXDrawingContext &dc) { renderer.Render(grid, dc, r); }, QSize(60, 30), name);
    }

    // Brushes and the pen are fixture members because styles are given their addresses, for
    // example SetBackground(&pink), and must find them alive while drawing.
    TQXSolidBrush red{kRed}, teal{kTeal}, pink{kPink};
    TQXSolidPen bluePen{kBlue};
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // Members are initialised in declaration order, so form already exists when the grid is
    // constructed as its child. Deleting the form through the unique_ptr then deletes the grid
    // with it, as Qt parents do.
    TQXGridView *grid = new TQXGridView(form.get());
    QXTest::RenderProbe probe;
};

TEST_F(PartRenderersTest, EmptyBodyShowsItsMessageEightPixelsIn)
{
    TQXEmptyBodyRenderer renderer;
    // The empty-body renderer draws with the body's empty styles, not the body's normal styles.
    TQXGridViewStyles *styles = grid->GetBody()->GetEmptyStyles();
    styles->SetBackground(&pink);
    auto expected = [&](const QString &text, QPointF at) {
        return Draw([&](TQXDrawingContext &dc) {
            // The background fills the region, which starts 8 pixels above and left of the text
            // origin. With the text at (8, 8), that region is (0, 0, 260, 40).
            dc.DrawRect(&pink, nullptr, QRectF(at.x() - 8, at.y() - 8, 260, 40));
            dc.DrawText(text, styles->GetFont(), styles->GetForeground(), float(at.x()), float(at.y()));
        }, QSize(280, 60));
    };
    const QString standard = QStringLiteral("표시할 데이터가 없습니다.");
    // The 280 x 60 surface is larger than the 260 x 40 region, so anything drawn outside the
    // region would show against the grey.
    const QImage image = Draw([&](TQXDrawingContext &dc) { renderer.Render(grid, dc, QRectF(0, 0, 260, 40)); }, QSize(280, 60),
                              QStringLiteral("empty-body"));
    EXPECT_TRUE(MatchesExpected(image, expected(standard, QPointF(8, 8)), QStringLiteral("empty-body"), 0));
    // The box of the drawn text must start between 8 and 10 across and between 8 and 14 down. The
    // slack allows for the glyph side bearing and the space above the glyphs within the font's
    // ascent.
    const QRect ink = QXTest::InkBox(image);
    EXPECT_GE(ink.left(), 8);
    EXPECT_LE(ink.left(), 10);
    EXPECT_GE(ink.top(), 8);
    EXPECT_LE(ink.top(), 14);

    // The body's own message, placed from the region's corner wherever the region is.
    grid->GetBody()->SetEmptyMessage(QStringLiteral("Nothing here"));
    // When the region moves to (20, 10), the message follows it to (28, 18); the body's own
    // message replaces the standard one.
    const QImage moved = Draw([&](TQXDrawingContext &dc) { renderer.Render(grid, dc, QRectF(20, 10, 260, 40)); }, QSize(280, 60));
    EXPECT_TRUE(MatchesExpected(moved, expected(QStringLiteral("Nothing here"), QPointF(28, 18)), QStringLiteral("empty-body-own"), 0));
    // Measure gives back the offered width and height unchanged.
    EXPECT_EQ(renderer.Measure(grid, 12, 34), QSizeF(12, 34));
}

TEST_F(PartRenderersTest, RegionsMeasureTheirPartsMinimumSizes)
{
    // Each minimum is a distinct number, so a result shows which part's minimum a renderer took.
    grid->GetIndicator()->SetMinWidth(31);
    grid->GetStatesBar()->SetMinWidth(17);
    grid->GetCheckBar()->SetMinWidth(19);
    grid->GetHeader()->SetMinHeight(25);
    grid->GetFooter()->SetMinHeight(27);
    struct Case {
        std::unique_ptr<IQXGridRenderer> renderer;
        QSizeF size;
    };
    // The bars take their own minimum width and the offered height. Header and footer renderers
    // take the offered width and their minimum height. Body renderers return the offered size as
    // it is.
    Case cases[] = {
        {std::make_unique<TQXGridBodyRenderer>(), QSizeF(100, 200)},
        {std::make_unique<TQXGridFixedBodyRenderer>(), QSizeF(100, 200)},
        {std::make_unique<TQXGridIndicatorRenderer>(), QSizeF(31, 200)},
        {std::make_unique<TQXStatesBarRenderer>(), QSizeF(17, 200)},
        {std::make_unique<TQXCheckBarRenderer>(), QSizeF(19, 200)},
        {std::make_unique<TQXGridHeaderRenderer>(), QSizeF(100, 25)},
        {std::make_unique<TQXGridFixedHeaderRenderer>(), QSizeF(100, 25)},
        {std::make_unique<TQXGridFooterRenderer>(), QSizeF(100, 27)},
        {std::make_unique<TQXGridFixedFooterRenderer>(), QSizeF(100, 27)},
    };
    // Streaming i names the failing case in the message.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].renderer->Measure(grid, 100, 200), cases[i].size) << i;
}

TEST_F(PartRenderersTest, RegionsFillWithTheirBackgrounds)
{
    grid->GetBody()->GetStyles()->SetBackground(&teal);
    grid->GetHeader()->GetStyles()->SetBackground(&pink);
    grid->GetFooter()->GetStyles()->SetBackground(&red);
    // Covered drops the half-covered first column and row. For example, (0, 0, 60, 30) gives (1,
    // 1, 59, 29).
    const QRect all(0, 0, 60, 30), covered = Covered(all);
    TQXGridBodyRenderer body;
    TQXGridIndicatorRenderer indicator;
    TQXStatesBarRenderer states;
    TQXCheckBarRenderer check;
    TQXGridHeaderRenderer header;
    TQXGridFooterRenderer footer;
    EXPECT_TRUE(AllOf(Draw(body), covered, kTeal));
    // The indicator renderer draws nothing, so the whole surface, edges included, stays grey.
    EXPECT_TRUE(AllOf(Draw(indicator), all, kGrey));  // draws nothing
    // The states and check bars fill white although no background was set for them here.
    EXPECT_TRUE(AllOf(Draw(states), covered, 0xFFFFFFFF));
    EXPECT_TRUE(AllOf(Draw(check), covered, 0xFFFFFFFF));
    // Header and footer show their own background only while no column covers them.
    EXPECT_TRUE(AllOf(Draw(header), covered, kPink));
    EXPECT_TRUE(AllOf(Draw(footer), covered, kRed));
    // Once a data column exists, the header and footer no longer show their own backgrounds and
    // are filled white instead.
    grid->AddDataColumn()->SetFieldName(QStringLiteral("City"));
    EXPECT_TRUE(AllOf(Draw(header), covered, 0xFFFFFFFF));
    EXPECT_TRUE(AllOf(Draw(footer), covered, 0xFFFFFFFF));
}

// The fixed columns' bar: BarWidth pixels of the bar's background at R's right edge, its right
// border on the last pixel column.
TEST_F(PartRenderersTest, FixedRegionsDrawTheFixedColumnsBar)
{
    TQXGridFixedCols *fixed = grid->GetFixedCols();
    fixed->GetStyles()->SetBackground(&teal);
    fixed->GetBarStyles()->SetBackground(&red);
    fixed->GetBarStyles()->SetBorderRight(&bluePen);
    grid->GetHeader()->GetStyles()->SetBackground(&pink);
    const QRectF r(5, 0, 50, 30);  // right edge at 55
    TQXGridFixedBodyRenderer body;
    TQXGridFixedHeaderRenderer header;
    TQXGridFixedFooterRenderer footer;

    // Inside R: x 6 .. 51 the body, 52 .. 54 the bar (its first column shared half and half
    // with the body), 54 the border; 55 is half covered.
    const QImage withBar = Draw(body, r, QStringLiteral("fixed-body"));
    // Columns 6 to 51 are 46 pixels wide, which gives QRect(6, 1, 46, 28). Rows 0 and 29 are left
    // out as half covered.
    EXPECT_TRUE(AllOf(withBar, QRect(6, 1, 46, 28), kTeal));
    // Only column 53 is tested for red, because column 52 is blended with the body and column 54
    // carries the border.
    EXPECT_TRUE(AllOf(withBar, QRect(53, 1, 1, 28), kRed));
    EXPECT_TRUE(AllOf(withBar, QRect(54, 1, 1, 28), kBlue));
    // Nothing is drawn past the right edge at 55, so columns 56 to 59 stay grey.
    EXPECT_TRUE(AllOf(withBar, QRect(56, 0, 4, 30), kGrey));

    // Without fixed columns the header is just the header's background; with them, white and
    // the bar.
    EXPECT_TRUE(AllOf(Draw(header, r), Covered(r), kPink));
    grid->AddDataColumn()->SetFieldName(QStringLiteral("City"));
    // A fixed count of 1 needs a column to fix; with the City column added, HasFixedColumns
    // becomes true.
    fixed->SetCount(1);
    ASSERT_TRUE(grid->HasFixedColumns());
    // The static_cast gives the braced list a single element type, so header and footer are
    // checked with the same expectations.
    for (IQXGridRenderer *renderer : {static_cast<IQXGridRenderer *>(&header), static_cast<IQXGridRenderer *>(&footer)}) {
        const QImage image = Draw(*renderer, r);
        EXPECT_TRUE(AllOf(image, QRect(6, 1, 46, 28), 0xFFFFFFFF));
        EXPECT_TRUE(AllOf(image, QRect(53, 1, 1, 28), kRed));
        EXPECT_TRUE(AllOf(image, QRect(54, 1, 1, 28), kBlue));
    }

    // A bar of width 0 draws no bar and no border.
    fixed->SetBarWidth(0);
    EXPECT_TRUE(AllOf(Draw(body, r), Covered(r), kTeal));
    EXPECT_TRUE(AllOf(Draw(header, r), Covered(r), 0xFFFFFFFF));
}

TEST_F(PartRenderersTest, HeadsAndFeetFillWithTheirBarsBags)
{
    const QRect all(0, 0, 60, 30);
    TQXIndicatorHeadRenderer indicatorHead;
    TQXStatesBarHeadRenderer statesHead;
    TQXIndicatorFootRenderer indicatorFoot;
    TQXStatesBarFootRenderer statesFoot;
    TQXCheckBarFootRenderer checkFoot;
    struct Case {
        // A reference is held because IQXGridObjectRenderer is only used through its interface;
        // the renderers are locals above.
        IQXGridObjectRenderer &renderer;
        TQXGridBar *bar;
        TQXGridViewStyles *styles;
    };
    const Case cases[] = {
        {indicatorHead, grid->GetIndicator(), grid->GetIndicator()->GetHeadStyles()},
        {statesHead, grid->GetStatesBar(), grid->GetStatesBar()->GetHeadStyles()},
        {indicatorFoot, grid->GetIndicator(), grid->GetIndicator()->GetFootStyles()},
        {statesFoot, grid->GetStatesBar(), grid->GetStatesBar()->GetFootStyles()},
        {checkFoot, grid->GetCheckBar(), grid->GetCheckBar()->GetFootStyles()},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].styles->SetBackground(&teal);
        // The model passed to Render is the bar itself, not the grid. Each case's head or foot
        // styles were set to teal just before.
        EXPECT_TRUE(AllOf(Draw([&](TQXDrawingContext &dc) { cases[i].renderer.Render(cases[i].bar, dc, all); }), Covered(all), kTeal))
            << i;
        // Heads and feet return the offered size from Measure.
        EXPECT_EQ(cases[i].renderer.Measure(cases[i].bar, 7, 9), QSizeF(7, 9)) << i;
    }
    QString error;
    // Passing the body where a bar is expected makes Render fail. ErrorOf turns the failure into
    // text, and only the message's prefix is fixed.
    Draw([&](TQXDrawingContext &dc) { error = ErrorOf([&] { indicatorHead.Render(grid->GetBody(), dc, all); }); });
    EXPECT_TRUE(error.startsWith("model is not TQXGridBar (")) << error.toStdString();
}

TEST_F(PartRenderersTest, CheckBarHeadOffersCheckingEverything)
{
    TQXCheckBarHeadRenderer renderer;
    TQXGridCheckBar *bar = grid->GetCheckBar();
    bar->GetHeadStyles()->SetBackground(&teal);
    const QRectF r(0, 0, 21, 23);
    // The check box size comes from the probe's Fusion style, the same style the drawing context
    // uses, so the expected picture lines up.
    const QSize box = TQXDrawingUtils::CheckBoxSize(probe.Style());
    // The box is centred with rounding. For example, a 13 x 13 box in 21 x 23 sits at (4, 5).
    const QPoint at(int(std::nearbyint((21 - box.width()) / 2.0)), int(std::nearbyint((23 - box.height()) / 2.0)));
    auto expected = [&](bool checked) {
        return Draw([&](TQXDrawingContext &dc) {
            dc.DrawRect(&teal, nullptr, r);
            dc.DrawCheckBox(at.x(), at.y(), checked, false);
        });
    };
    auto drawn = [&] { return Draw([&](TQXDrawingContext &dc) { renderer.Render(bar, dc, r); }); };
    EXPECT_TRUE(MatchesExpected(drawn(), expected(false), QStringLiteral("check-head"), 0));
    bar->CheckAll(true);
    EXPECT_TRUE(MatchesExpected(drawn(), expected(true), QStringLiteral("check-head-all"), 0));
    // With ShowAll off, the head draws no check box and only fills its background.
    bar->SetShowAll(false);
    EXPECT_TRUE(AllOf(drawn(), Covered(r), kTeal));
}

// A group header row: the sign centred in its level's indent, the label from the next indent.
TEST_F(PartRenderersTest, GroupHeaderPlacesSignAndLabelByLevel)
{
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    // Expanding when grouping makes each group's children appear as items, so item 1 is a nested
    // group rather than a row.
    grouped->SetExpandWhenGrouping(true);
    // Sorting by country, then city, ascending puts Japan first. Item 0 is Japan's level-1 group
    // and item 1 is Tokyo's level-2 group.
    grid->GetOwnedItemProvider()->OrderBy({0, 1}, {SortAscending, SortAscending}, true);
    grouped->GroupBy({0, 1});
    TQXGridGroupItem *japan = dynamic_cast<TQXGridGroupItem *>(grouped->Item(0));
    TQXGridGroupItem *tokyo = dynamic_cast<TQXGridGroupItem *>(grouped->Item(1));
    ASSERT_TRUE(japan && tokyo);
    ASSERT_EQ(japan->GetLevel(), 1);
    ASSERT_EQ(tokyo->GetLevel(), 2);

    // A standalone styles object lets the test fix the background, foreground and font without
    // touching the grid's styles.
    TQXGridViewStyles styles;
    TQXSolidBrush black(0xFF000000), green(0xFF00FF00);
    styles.SetBackground(&black);
    styles.SetForeground(&green);
    styles.SetFont(TQXFont::Default10());
    TQXGridRowGroupHeaderRenderer renderer;
    EXPECT_EQ(renderer.GetIndentSize(), 20);
    // The sign is told apart from the label by colour: yellowish (high red and green, low blue)
    // against green text. The thresholds leave room for smoothed edges.
    auto isSign = [](QRgb c) { return qRed(c) > 100 && qGreen(c) > 100 && qBlue(c) < 80; };
    auto isLabel = [](QRgb c) { return qRed(c) < 60 && qGreen(c) > 100; };
    auto draw = [&](TQXGridItem *item, const QString &name) {
        return Draw([&](TQXDrawingContext &dc) { renderer.Render(item, &styles, dc, QRectF(0, 0, 200, 23)); }, QSize(200, 23), name);
    };

    struct Case {
        TQXGridGroupItem *group;
        bool expanded;
        int indent;  // the level's sign spans indent - 20 .. indent
        const char *label;
    };
    // Level n's sign spans 20(n-1) to 20n and its label starts at 20n. Tokyo (level 2, expanded)
    // gives 40; Japan (level 1, collapsed) gives 20.
    const Case cases[] = {{tokyo, true, 40, "City : Tokyo - 1 rows"}, {japan, false, 20, "Country : Japan - 1 rows"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.group->SetExpanded(c.expanded);
        const QImage image = draw(c.group, QStringLiteral("group-header-%1").arg(c.indent / 20));
        const QRect sign = QXTest::BoxOf(image, isSign);
        ASSERT_FALSE(sign.isEmpty());
        EXPECT_GE(sign.left(), c.indent - 20);
        EXPECT_LT(sign.right(), c.indent);
        // The sign's middle must lie within 1.5 pixels of indent minus 10, for example 30 for
        // Tokyo.
        EXPECT_LE(std::abs((sign.left() + sign.right() + 1) / 2.0 - (c.indent - 10)), 1.5);
        EXPECT_EQ(sign.height() > 3, !c.expanded) << "'+' is as tall as wide, '-' flat";
        const QRect label = QXTest::BoxOf(image, isLabel);
        EXPECT_GE(label.left(), c.indent);
        EXPECT_LE(label.left(), c.indent + 2);

        const QImage expected = Draw([&](TQXDrawingContext &dc) {
            dc.DrawRect(&black, nullptr, QRectF(0, 0, 200, 23));
            dc.DrawText(c.expanded ? "-" : "+", TQXFont::Default11(), TQXFill::Yellow(), QRectF(c.indent - 20, 0, 20, 23));
            dc.DrawText(c.label, TQXFont::Default10(), &green, QRectF(c.indent, 0, 200 - c.indent, 23), AlignNear, AlignCenter);
        }, QSize(200, 23));
        EXPECT_TRUE(MatchesExpected(image, expected, QStringLiteral("group-header"), 0));
    }

    // Borders on the last pixel column and row.
    styles.SetBorderRight(&bluePen);
    styles.SetBorderBottom(&bluePen);
    const QImage bordered = draw(japan, QString());
    // The right border takes column 199 and the bottom border row 22. The corner pixels and the
    // half-covered top row and left column are left out.
    EXPECT_TRUE(AllOf(bordered, QRect(199, 1, 1, 21), kBlue));
    EXPECT_TRUE(AllOf(bordered, QRect(1, 22, 198, 1), kBlue));
    // Measure keeps the offered width but gives a fixed height of 23, whatever height is offered.
    EXPECT_EQ(renderer.Measure(japan, &styles, 150, 99), QSizeF(150, 23));
}

TEST_F(PartRenderersTest, ItemRenderersCheckTheKindOfItem)
{
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    grouped->SetExpandWhenGrouping(true);
    grid->GetOwnedItemProvider()->OrderBy({0}, {SortAscending}, true);
    grouped->GroupBy({0});
    // Grouping by country alone gives item 0 as Japan's header, item 1 as its row and item 2 as
    // its group footer.
    TQXGridItem *group = grouped->Item(0), *row = grouped->Item(1), *footer = grouped->Item(2);
    ASSERT_NE(dynamic_cast<TQXGridGroupFooter *>(footer), nullptr);
    TQXGridViewStyles styles;
    TQXGridRowRenderer rows;
    TQXGridRowGroupHeaderRenderer headers;
    TQXGridRowGroupFooterRenderer footers;
    auto render = [&](IQXGridItemRenderer &renderer, TQXGridItem *item) {
        QString error;
        Draw([&](TQXDrawingContext &dc) { error = ErrorOf([&] { renderer.Render(item, &styles, dc, QRectF(0, 0, 60, 30)); }); });
        return error;
    };
    // Each renderer checks the kind of item it is handed and fails with a message naming the type
    // it expected.
    EXPECT_TRUE(render(headers, row).startsWith("item is not TQXGridGroupItem ("));
    EXPECT_TRUE(render(footers, group).startsWith("item is not TQXGroupFooter ("));
    // ErrorOf returns "no error" when the call completes, so the footer renderer accepts a footer
    // item.
    EXPECT_EQ(render(footers, footer), "no error");
    // With default styles, the footer and row renderers leave the surface untouched.
    EXPECT_TRUE(AllOf(Draw([&](TQXDrawingContext &dc) { footers.Render(footer, &styles, dc, QRectF(0, 0, 60, 30)); }),
                      QRect(0, 0, 60, 30), kGrey));
    EXPECT_TRUE(AllOf(Draw([&](TQXDrawingContext &dc) { rows.Render(row, &styles, dc, QRectF(0, 0, 60, 30)); }),
                      QRect(0, 0, 60, 30), kGrey));
    EXPECT_EQ(rows.Measure(row, &styles, 70, 18), QSizeF(70, 18));
    // The footer's height is fixed at 23 while the row renderer returns the offered 18.
    EXPECT_EQ(footers.Measure(footer, &styles, 70, 18), QSizeF(70, 23));
}

} // namespace
