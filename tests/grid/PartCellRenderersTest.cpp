// The cell renderers of the grid's parts, drawn from the cells the parts hand out.
#include "grid/RenderProbe.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/DrawingUtils.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/PartCellRenderers.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace QXGrids;
using QXTest::MatchesExpected;
using QXTest::Pixel;

namespace {

// Opaque background colour given to the indicator and check bar, so every pixel a renderer leaves
// untouched can be compared against it.
constexpr QRgb kBack = 0xFFD0E0F0;

// Rows of which one reports itself updated.
class StatefulData : public TQXSimpleDataProvider {
public:
    // Only the row held in `updated` reports RowStateUpdated. The default of -1 matches no row.
    TQXGridDataRowState GetRowState(int row) const override { return row == updated ? RowStateUpdated : RowStateNone; }
    int updated = -1;
};

// Four rows: A holds the row number and B alternates "b0" and "b1". The grid is owned by form,
// which is declared after data and back, so the grid is destroyed while the data and the brush it
// draws with still exist.
class PartCellsTest : public testing::Test {
protected:
    PartCellsTest()
    {
        data.InsertColumns(0, 2, QStringLiteral("A,B"), QStringLiteral("n,t"));
        for (int r = 0; r < 4; ++r)
            data.InsertRow(r, {r, QStringLiteral("b%1").arg(r % 2)});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        a = grid->AddDataColumn();
        a->SetFieldName(QStringLiteral("A"));
        grid->LinkStyles();
        grid->GetIndicator()->GetStyles()->SetBackground(&back);
    }

    QImage Draw(TQXGridCellRenderer &renderer, TQXGridCell *cell, const QRectF &r, QSize surface,
                const QString &name = QString())
    {
        // Renders one cell with the given renderer onto a fresh surface of the given size, through
        // the probe.
        return probe.Paint(surface.width(), surface.height(), [&](TQXDrawingContext &dc) { renderer.Render(cell, dc, r); },
                           name);
    }

    // What a plain part cell shows: the styles' background, then the text inside the paddings.
    QImage Plain(const TQXGridStyleBag &styles, const QString &text, const QRectF &r, QSize surface)
    {
        // Builds the reference image from drawing primitives: the background over the whole rect,
        // then the text in the padded rect with the styles' alignments.
        return probe.Paint(surface.width(), surface.height(), [&](TQXDrawingContext &dc) {
            dc.DrawRect(styles.GetBackground(), nullptr, r);
            dc.DrawText(text, styles.GetFont(), styles.GetForeground(), styles.ApplyPaddings(r), styles.GetTextAlignment(),
                        styles.GetLineAlignment());
        });
    }

    TQXSolidBrush back{kBack};
    StatefulData data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *a = nullptr;
    QXTest::RenderProbe probe;
};

// Pixels of the indicator's pictures, from the picture's top-left: 'k' dark, 'w' white,
// 'b' the cell's background.
struct PicturePixel {
    int dx, dy;
    char looks;
};

// 'k' accepts any dark pixel (gray below 100), 'w' accepts only opaque white, and any other letter
// must equal the opaque background colour.
bool Looks(QRgb c, char looks)
{
    switch (looks) {
    case 'k': return qGray(c) < 100;
    case 'w': return c == 0xFFFFFFFFu;
    default: return c == (kBack | 0xFF000000u);
    }
}

// An indicator cell 41 x 21 at (2, 3): an 11 x 11 picture centred lands at (17, 8).
TEST_F(PartCellsTest, IndicatorShowsThePictureOfTheItemsState)
{
    auto editable = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
    grid->SetItemSource(editable.get());
    TQXGridIndicatorCellRenderer renderer;
    const QRectF r(2, 3, 41, 21);
    const QPoint at(17, 8);

    struct Case {
        const char *name;
        std::function<int()> enter;  // puts an item in the state and answers its position
        TQXGridItemState state;
        std::vector<PicturePixel> pixels;
    };
    // The updating and inserting pictures share these pixels and differ only at (3, 4): dark in
    // the text page, white in the blank page.
    const std::vector<PicturePixel> page = {{1, 0, 'k'}, {1, 10, 'k'}, {9, 10, 'k'}, {9, 3, 'k'}, {0, 5, 'b'}, {3, 5, 'w'}};
    std::vector<PicturePixel> textPage = page, blankPage = page;
    textPage.push_back({3, 4, 'k'});
    blankPage.push_back({3, 4, 'w'});
    const Case cases[] = {
        {"focused", [&] { grid->SetFocusedIndex(grid->GetIndex(1, a), false); return 1; }, ItemFocused,
         {{3, 1, 'k'}, {3, 9, 'k'}, {7, 5, 'k'}, {8, 5, 'b'}, {4, 1, 'b'}, {1, 10, 'b'}}},
        {"updating", [&] { editable->Edit(2); return 2; }, ItemUpdating, textPage},
        {"inserting", [&] { editable->Insert(0, {}); return 0; }, ItemInserting, blankPage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int item = c.enter();
        TQXGridIndicatorCell *cell = grid->GetIndicator()->GetCell(item);
        ASSERT_EQ(cell->GetItemState(), c.state);
        const QImage image = Draw(renderer, cell, r, QSize(46, 27), QStringLiteral("indicator-%1").arg(QLatin1String(c.name)));
        for (const PicturePixel &p : c.pixels)
            EXPECT_TRUE(Looks(Pixel(image, at.x() + p.dx, at.y() + p.dy), p.looks)) << p.dx << "," << p.dy;
        // Nothing but the picture on the background.
        EXPECT_TRUE(QRect(at, QSize(11, 11)).contains(QXTest::PaintedBox(image, kBack, QXTest::Covered(r))));
        // Ends any edit or insert, so the next case starts from normal items.
        editable->Cancel();
    }
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

TEST_F(PartCellsTest, IndicatorOfAPlainItemShowsItsNumberUnlessItShowsNothing)
{
    TQXGridIndicatorCellRenderer renderer;
    const QRectF r(2, 3, 41, 21);
    TQXGridIndicatorCell *cell = grid->GetIndicator()->GetCell(3);
    ASSERT_EQ(cell->GetItemState(), ItemNormal);
    // Item 3 shows "4" because the number is the index plus one, drawn exactly like a plain cell.
    EXPECT_TRUE(MatchesExpected(Draw(renderer, cell, r, QSize(46, 27)), Plain(*cell->GetStyles(), "4", r, QSize(46, 27)),
                                QStringLiteral("indicator-number"), 0));
    grid->GetIndicator()->SetDisplayValue(IndicatorNone);
    const QImage none = Draw(renderer, grid->GetIndicator()->GetCell(3), r, QSize(46, 27));
    // With IndicatorNone, the covered area is background only.
    EXPECT_TRUE(QXTest::AllOf(none, QXTest::Covered(r), kBack));
}

TEST_F(PartCellsTest, CheckBoxIsCentredAndShowsTheItemsMark)
{
    TQXGridCheckCellRenderer renderer;
    grid->GetCheckBar()->GetStyles()->SetBackground(&back);
    const QRectF r(5, 5, 21, 23);
    const QSize box = TQXDrawingUtils::CheckBoxSize(probe.Style());
    // Centred as the platform rounds, half to even.
    const QPoint at(5 + int(std::nearbyint((21 - box.width()) / 2.0)), 5 + int(std::nearbyint((23 - box.height()) / 2.0)));
    auto expected = [&](bool checked) {
        return probe.Paint(32, 34, [&](TQXDrawingContext &dc) {
            dc.DrawRect(&back, nullptr, r);
            dc.DrawCheckBox(at.x(), at.y(), checked, false);
        });
    };
    const QImage unchecked = Draw(renderer, grid->GetCheckBar()->GetCell(1), r, QSize(32, 34));
    EXPECT_TRUE(MatchesExpected(unchecked, expected(false), QStringLiteral("check-cell"), 0));
    const QRect drawn = QXTest::PaintedBox(unchecked, kBack, QXTest::Covered(r));
    // The rect's centre is (5 + 21/2, 5 + 23/2) = (15.5, 16.5), so the painted box's centre must
    // be within one pixel of (15, 16).
    EXPECT_LE(std::abs(drawn.center().x() - 15), 1);
    EXPECT_LE(std::abs(drawn.center().y() - 16), 1);

    // Checking through the item source must change what the same cell draws.
    grid->GetItemSource()->CheckItem(1, true);
    const QImage checked = Draw(renderer, grid->GetCheckBar()->GetCell(1), r, QSize(32, 34), QStringLiteral("check-cell"));
    EXPECT_TRUE(MatchesExpected(checked, expected(true), QStringLiteral("check-cell-checked"), 0));
    EXPECT_NE(checked, unchecked);
}

TEST_F(PartCellsTest, HeaderCellMeasuresItsCaptionAndHoverDrawsOverTheMask)
{
    a->GetHeader()->SetCaption(QStringLiteral("Amount"));
    TQXGridHeaderCell *cell = grid->GetHeader()->GetCell(grid->GetIndex(-1, a));
    const TQXGridStyleBag &styles = *cell->GetStyles();
    const QSizeF text = TQXDrawingContext::MeasureText(QStringLiteral("Amount"), styles.GetFont());
    TQXGridHeaderCellRenderer header;
    TQXGridHeaderCellHoverRenderer hover;
    // A header measures as its caption's text size rounded to whole pixels. The hover renderer
    // reports the same size.
    EXPECT_EQ(header.Measure(cell, 1, 1), QSizeF(qRound(text.width()), qRound(text.height())));
    EXPECT_EQ(hover.Measure(cell, 1, 1), header.Measure(cell, 1, 1));

    const QRectF r(0, 0, 80, 23);
    EXPECT_TRUE(MatchesExpected(Draw(header, cell, r, QSize(80, 23)), Plain(styles, "Amount", r, QSize(80, 23)),
                                QStringLiteral("header-cell"), 0));
    TQXSolidBrush mask(0xFF80C080u);
    a->GetHeader()->GetActiveStyles()->SetHoveredMaskBackground(&mask);
    const QImage hovered = Draw(hover, grid->GetHeader()->GetCell(grid->GetIndex(-1, a)), r, QSize(80, 23));
    // The hovered renderer fills with the mask brush: pixel (1, 1) holds the mask colour, and
    // something is still drawn over it.
    EXPECT_EQ(Pixel(hovered, 1, 1), 0xFF80C080u);
    EXPECT_FALSE(QXTest::InkBox(hovered).isEmpty());
}

// The cells that show their background and display text, each from its own part.
TEST_F(PartCellsTest, PlainPartCellsShowTheirText)
{
    // Sorting by B before grouping puts the b0 rows first, and expanded grouping lays out item 0
    // as the group header, items 1 and 2 as rows, and item 3 as the footer.
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    grouped->SetExpandWhenGrouping(true);
    grid->GetOwnedItemProvider()->OrderBy({1}, {SortAscending}, true);
    grid->SetItemSource(grouped.get());
    grouped->GroupBy({1});  // b0: header, two rows, footer
    TQXGridItem *footer = grid->GetItem(3);
    ASSERT_NE(dynamic_cast<TQXGridGroupFooter *>(footer), nullptr);
    // Marks the data row behind item 1 as updated, so the states bar's cell 1 shows "U".
    data.updated = grid->GetItem(1)->GetDataRow();
    TQXGridColumnGroup *group = grid->AddColumnGroup();
    group->GetHeader()->SetCaption(QStringLiteral("Group"));
    a->GetFooter()->SetCaption(QStringLiteral("Total"));
    a->GetFooter()->SetGroupCaption(QStringLiteral("Sub"));
    grid->GetStyles()->SetPaddingLeft(6);
    // Links the styles again after the grid's left padding changes.
    grid->LinkStyles();

    TQXGridStatesCellRenderer states;
    TQXColumnGroupItemHeaderRenderer groupHeader;
    TQXGridFooterCellRenderer footerCell;
    TQXGridRowGroupHeaderCellRenderer rowGroupHeader;
    TQXGridRowGroupFooterCellRenderer rowGroupFooter;
    struct Case {
        const char *name;
        TQXGridCellRenderer &renderer;
        std::function<TQXGridCell *()> cell;
        const char *text;
    };
    const Case cases[] = {
        {"states", states, [&] { return grid->GetStatesBar()->GetCell(1); }, "U"},
        {"column_group_header", groupHeader, [&] { return grid->GetHeader()->GetCell(grid->GetIndex(-1, group)); }, "Group"},
        {"footer", footerCell, [&] { return grid->GetFooter()->GetCell(grid->GetIndex(-1, a)); }, "Total"},
        {"row_group_header", rowGroupHeader, [&] { return grid->GetRowGroup()->GetHeaderCell(0); }, "B : b0 - 2 rows"},
        {"row_group_footer", rowGroupFooter, [&] { return grid->GetRowGroup()->GetFooterCell(footer, a, 3); }, "Sub"},
    };
    const QRectF r(3, 2, 150, 24);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TQXGridCell *cell = c.cell();
        ASSERT_EQ(cell->GetDisplayText(), QString::fromUtf8(c.text));
        const QImage expected = Plain(*cell->GetStyles(), QString::fromUtf8(c.text), r, QSize(160, 30));
        EXPECT_TRUE(MatchesExpected(Draw(c.renderer, c.cell(), r, QSize(160, 30)), expected, QString::fromUtf8(c.name), 0));
        // These renderers return the asked-for size unchanged: (33, 17) in gives (33, 17) out.
        EXPECT_EQ(c.renderer.Measure(cell, 33, 17), QSizeF(33, 17));
    }
    // Switches the grid back to its own items before `grouped`, a local, is destroyed at the end
    // of the test.
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

} // namespace
