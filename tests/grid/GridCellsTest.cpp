// What each part's cell model tells a renderer, and how a grid links its style bags.
#include "grid/ColumnTree.h"

#include <qxgrids/grid/GridParts.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>
#include <qxgrids/styles/StyleSheet.h>

#include <gtest/gtest.h>

#include <memory>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// Rows whose states a test sets, and which count the aggregate reads a footer makes.
class StatefulData : public TQXSimpleDataProvider {
public:
    // Rows missing from states answer RowStateNone, so a test lists only the rows whose state it
    // wants shown.
    TQXGridDataRowState GetRowState(int row) const override { return states.value(row, RowStateNone); }
    // Scans every row of the field and keeps the largest value, counting each call in maxReads so
    // a test can tell whether a footer read the summary again or reused it. With the default four
    // rows, field 1 (B) holds 0, 10, 20, 30 and the answer is 30.
    TQXValue GetMax(int field) const override
    {
        ++maxReads;
        // best starts empty, so the first row is always taken and an empty provider answers an
        // empty value.
        TQXValue best;
        for (int r = 0; r < GetRowCount(); ++r)
            if (best.IsEmpty() || GetData(r, field) > best)
                best = GetData(r, field);
        return best;
    }
    QMap<int, TQXGridDataRowState> states;
    // Mutable because GetMax is const yet has to count its calls.
    mutable int maxReads = 0;
};

// A grid over rows A = 0..n-1 (B = 10 A, C = text) with a data column per field.
class CellsTest : public testing::Test {
protected:
    // Fields A and B are numeric and C is text; row r holds r, 10 r and "t" followed by r. With
    // the default four rows, B sums to 60 and its maximum is 30, which the footer cases below rely
    // on.
    explicit CellsTest(int rows = 4)
    {
        data.InsertColumns(0, 3, QStringLiteral("A,B,C"), QStringLiteral("n,n,t"));
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r, r * 10, QStringLiteral("t%1").arg(r)});
        // The grid's own item provider reads from data, so a test changes rows through data and
        // the grid sees the change.
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        for (const char *name : {"A", "B", "C"}) {
            auto *column = grid->AddDataColumn();
            column->SetFieldName(QString::fromLatin1(name));
            // Keyed by field name so that At can turn "B" into the column the grid made for it.
            col[name] = column;
        }
    }

    // Item -1 addresses the header or footer row rather than a data item, as the header and footer
    // tests use it.
    TQXGridCellIndex At(int item, const char *column) { return grid->GetIndex(item, col[column]); }

    StatefulData data;
    // form is the Qt parent of grid and deletes it. Members are destroyed in reverse order, so the
    // grid goes before data, which it reads.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    std::map<std::string, TQXGridDataColumn *> col;
};

TEST_F(CellsTest, IndicatorShowsThePositionOrTheDataRowAndTheFocus)
{
    // Sorting field 0 descending puts data rows 3, 2, 1, 0 at items 0..3, so position and data row
    // differ.
    grid->GetOwnedItemProvider()->OrderBy({0}, {SortDescending}, true);
    TQXGridIndicator *indicator = grid->GetIndicator();
    // By default the indicator shows the one-based position, which is "1" for item 0.
    EXPECT_EQ(indicator->GetCell(0)->GetDisplayText(), "1");
    indicator->SetDisplayValue(IndicatorRow);
    // IndicatorRow shows the data row instead, which for item 0 is now row 3.
    EXPECT_EQ(indicator->GetCell(0)->GetDisplayText(), "3");
    EXPECT_EQ(indicator->GetCell(7)->GetDisplayText(), "");  // no item there
    EXPECT_EQ(indicator->GetCell(0)->GetStyles(), indicator->GetStyles());

    // Focusing any cell of item 1 marks that item's indicator cell as focused; the other items
    // stay normal.
    grid->SetFocusedIndex(At(1, "A"), false);
    EXPECT_EQ(indicator->GetCell(1)->GetItemState(), ItemFocused);
    EXPECT_EQ(indicator->GetCell(2)->GetItemState(), ItemNormal);
}

TEST_F(CellsTest, StatesAndCheckCells)
{
    // Rows 0..2 get created, updated and deleted states; row 3 has none and its cell is empty.
    data.states = {{0, RowStateCreated}, {1, RowStateUpdated}, {2, RowStateDeleted}};
    const char *expected[] = {"C", "U", "D", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid->GetStatesBar()->GetCell(i)->GetDisplayText(), expected[i]) << i;
    // After a descending sort, item 0 is data row 3, and the check bar's cell shows that data row.
    grid->GetOwnedItemProvider()->OrderBy({0}, {SortDescending}, true);
    EXPECT_EQ(grid->GetCheckBar()->GetCell(0)->GetDisplayText(), "3");
    EXPECT_EQ(grid->GetCheckBar()->GetCell(0)->GetItem(), grid->GetItem(0));
}

TEST_F(CellsTest, HeaderCellsShowTheCaptionWithTheColumnsHeaderStyles)
{
    // The header cell of column B has no item behind it and uses the column header's own styles.
    TQXGridHeaderCell *cell = grid->GetHeader()->GetCell(At(-1, "B"));
    EXPECT_EQ(cell->GetDisplayText(), "B");
    EXPECT_EQ(cell->GetStyles(), col["B"]->GetHeader()->GetStyles());
    EXPECT_EQ(cell->GetItem(), nullptr);
    // Until a caption is set, the header shows the field name; after that it shows the caption.
    col["B"]->GetHeader()->SetCaption("Amount");
    EXPECT_EQ(grid->GetHeader()->GetCell(At(-1, "B"))->GetDisplayText(), "Amount");
    // Without a column: the header's group styles, parented to the grid's styles.
    cell = grid->GetHeader()->GetCell(TQXGridCellIndex(grid, -1, nullptr));
    // An index with no column still gets a header cell.
    EXPECT_EQ(cell->GetStyles(), grid->GetHeader()->GetGroupStyles());
    EXPECT_EQ(grid->GetHeader()->GetGroupStyles()->GetParent(), grid->GetStyles());
}

// One footer case: the footer settings given to column B and the text the footer cell is expected
// to show.
struct FooterCase {
    const char *name;
    const char *expression;
    const char *caption;
    const char *numberFormat;
    const char *prefix;
    QString text;
};

class FooterCells : public CellsTest, public testing::WithParamInterface<FooterCase> {};

// Applies every setting of the case to B's footer, then reads the footer cell, whose styles are
// the footer's own.
TEST_P(FooterCells, DisplayText)
{
    const FooterCase &c = GetParam();
    TQXGridColumnFooter *footer = col["B"]->GetFooter();
    footer->SetExpression(QString::fromUtf8(c.expression));
    footer->SetCaption(QString::fromUtf8(c.caption));
    footer->GetStyles()->SetNumberFormat(QString::fromUtf8(c.numberFormat));
    footer->GetStyles()->SetPrefix(QString::fromUtf8(c.prefix));
    TQXGridFooterCell *cell = grid->GetFooter()->GetCell(At(-1, "B"));
    EXPECT_EQ(cell->GetDisplayText(), c.text);
    EXPECT_EQ(cell->GetStyles()->GetNumberFormat(), QString::fromUtf8(c.numberFormat));
}

// Sum of B is 60. The number-format case evaluates 60 times 1000.5 to 60030, which with "#,##0.00"
// and a "$" prefix reads "$60,030.00". With no expression but a number format the footer shows
// zero in that format rather than the caption, and a text value under a number format shows
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterCells,
    testing::Values(FooterCase{"CaptionWithoutExpression", "", "Total", "", "", "Total"},
                    FooterCase{"SumAsText", "sum", "Total", "", "", "60"},
                    FooterCase{"SumWithPrefix", "sum", "", "", "= ", "= 60"},
                    FooterCase{"NumberFormat", "sum * 1000.5", "", "#,##0.00", "$", "$60,030.00"},
                    FooterCase{"EmptyFormatsAsZero", "", "Total", "0.00", "", "0.00"},
                    FooterCase{"TextDoesNotFormat", "'abc'", "", "0.00", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CellsTest, AFooterSummaryIsEvaluatedOnceUntilTheItemsChange)
{
    col["B"]->GetFooter()->SetExpression("max");
    // max reads 30. The second request reuses the stored summary, so GetMax runs once.
    EXPECT_EQ(grid->GetFooter()->GetCell(At(-1, "B"))->GetDisplayText(), "30");
    EXPECT_EQ(grid->GetFooter()->GetCell(At(-1, "B"))->GetDisplayText(), "30");
    EXPECT_EQ(data.maxReads, 1);
    // Field 1 is B. Row 0 now holds 500, the new maximum.
    data.SetData(0, 1, 500);  // the items change: the summary is read again
    EXPECT_EQ(grid->GetFooter()->GetCell(At(-1, "B"))->GetDisplayText(), "500");
    EXPECT_EQ(data.maxReads, 2);
    // Changing the expression drops the stored summary too: 500 plus 1 reads "501".
    col["B"]->GetFooter()->SetExpression("max + 1");  // so does the column
    EXPECT_EQ(grid->GetFooter()->GetCell(At(-1, "B"))->GetDisplayText(), "501");
}

TEST_F(CellsTest, DataCellsShowValueLookupLabelAndEditingError)
{
    // Item 2 is data row 2, whose B value is 20.
    TQXGridPartCell *cell = grid->GetBody()->GetCell(At(2, "B"));
    EXPECT_EQ(cell->GetValue(), TQXValue(20));
    EXPECT_EQ(cell->GetDisplayText(), "20");
    EXPECT_EQ(cell->GetStyles(), col["B"]->GetStyles());
    EXPECT_EQ(cell->GetItem(), grid->GetItem(2));

    // Lookup maps "t1" to "one" and "t2" to "two"; "t3" has no entry and shows its raw value.
    col["C"]->SetLookupValues({"t1", "t2"});
    col["C"]->SetLookupLabels({"one", "two"});
    col["C"]->SetLookupDisplay(true);
    EXPECT_EQ(grid->GetBody()->GetCell(At(1, "C"))->GetDisplayText(), "one");
    EXPECT_EQ(grid->GetBody()->GetCell(At(3, "C"))->GetDisplayText(), "t3");

    // A null value displays as an empty text.
    data.SetData(0, 1, TQXValue::Null());
    EXPECT_EQ(grid->GetBody()->GetCell(At(0, "B"))->GetDisplayText(), "");

    // The column's error shows only while the row is being edited.
    col["B"]->SetError("too big");
    EXPECT_EQ(grid->GetBody()->GetCell(At(1, "B"))->GetError(), "");
    // The editable provider wraps the owned one and becomes the grid's item source. The last line
    // puts the owned provider back before editable is destroyed.
    auto editable = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
    grid->SetItemSource(editable.get());
    editable->Edit(1);
    EXPECT_EQ(grid->GetBody()->GetCell(At(1, "B"))->GetError(), "too big");
    editable->SetData(1, 1, 77);
    // While row 1 is edited the cell shows the edit buffer's value, not the data source's.
    EXPECT_EQ(grid->GetBody()->GetCell(At(1, "B"))->GetValue(), TQXValue(77));  // the buffer
    editable->Cancel();
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

TEST_F(CellsTest, GroupRowsHaveNoDataCellValue)
{
    // Grouping by field 2 (C) makes one group per distinct text; with four distinct texts, each
    // group holds one row and its header shows the value and the row count.
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    grid->SetItemSource(grouped.get());
    grouped->GroupBy({2});
    ASSERT_NE(dynamic_cast<TQXGridGroupItem *>(grid->GetItem(0)), nullptr);
    TQXGridPartCell *cell = grid->GetBody()->GetCell(At(0, "B"));
    // A group item has no field values, so B's cell there is empty.
    EXPECT_TRUE(cell->GetValue().IsEmpty());
    EXPECT_EQ(cell->GetDisplayText(), "");
    EXPECT_EQ(grid->GetRowGroup()->GetHeaderCell(0)->GetDisplayText(), "C : t0 - 1 rows");
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

TEST_F(CellsTest, RowGroupFooterCellsSummariseTheirGroup)
{
    // A fifth row with A = 9 shares C = "t0" with row 0. Sorting by C first keeps both rows in one
    // group.
    data.InsertRow(4, {9, 90, QStringLiteral("t0")});
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    grid->GetOwnedItemProvider()->OrderBy({2}, {SortAscending}, true);
    grid->SetItemSource(grouped.get());
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({2});
    // t0 group: header, rows 0 and 9, footer.
    TQXGridItem *footer = grid->GetItem(3);
    ASSERT_NE(dynamic_cast<TQXGridGroupFooter *>(footer), nullptr);
    // The group sum of A is 0 + 9 = 9, shown with the footer's postfix as "9 pcs".
    col["A"]->GetFooter()->SetGroupExpression("sum");  // bound to field 0
    col["B"]->GetFooter()->SetGroupCaption("none");
    col["A"]->GetFooter()->GetStyles()->SetPostfix(" pcs");
    EXPECT_EQ(grid->GetRowGroup()->GetFooterCell(footer, col["A"], 3)->GetDisplayText(), "9 pcs");
    // B has a group caption but no group expression, so its footer cell shows the caption.
    EXPECT_EQ(grid->GetRowGroup()->GetFooterCell(footer, col["B"], 3)->GetDisplayText(), "none");
    // A level item styles its level's cells.
    TQXGridRowGroupLevel *level = grid->GetRowGroup()->GetLevels()->Add();
    level->GetFooterStyles()->SetPaddingTop(9);
    EXPECT_EQ(grid->GetRowGroup()->GetFooterCell(footer, col["A"], 3)->GetStyles()->GetPaddingTop(), 9);
    EXPECT_EQ(static_cast<TQXGridViewStyles *>(grid->GetRowGroup()->GetHeaderCell(0)->GetStyles())->GetParent(), level->GetStyles());
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

// A body cell's entries resolve through column, body, grid and sheet to the library defaults.
TEST_F(CellsTest, ABodyCellsStyleChainEndsAtTheSheet)
{
    // The chain is built by LinkStyles, so it runs before a cell's styles are read and again after
    // the sheet changes.
    grid->LinkStyles();
    TQXGridStyleBag *styles = grid->GetBody()->GetCell(At(0, "A"))->GetStyles();
    TQXGridStyleSheet *sheet = TQXGridStyleSheet::Default();
    // No bag on the path sets Background, so the value falls through to the default sheet's body
    // entry.
    EXPECT_EQ(styles->GetValue("Background"), sheet->GetBody().GetValue("Background"));
    EXPECT_EQ(grid->GetBody()->GetStyles()->GetParent(), grid->GetStyles());
    EXPECT_EQ(grid->GetBody()->GetStyles()->GetDefault(), &sheet->GetBody());

    // A sheet of the grid's own replaces the default one; the grid's styles beat the sheet.
    auto own = std::make_unique<TQXGridStyleSheet>();
    own->GetBody().SetValue("Background", "#FF102030");
    own->GetStyles().SetValue("PaddingLeft", "11");
    // The grid's own sheet replaces the default as the end of the chain, so the cell now reads its
    // Background and PaddingLeft.
    grid->SetStyleSheet(own.get());
    grid->LinkStyles();
    styles = grid->GetBody()->GetCell(At(0, "A"))->GetStyles();
    EXPECT_EQ(styles->GetValue("Background"), "#FF102030");
    EXPECT_EQ(styles->GetPaddingLeft(), 11);
    // Each closer bag wins: the sheet gives 11, the grid's styles 3, the column's 5.
    grid->GetStyles()->SetPaddingLeft(3);
    EXPECT_EQ(styles->GetPaddingLeft(), 3);
    col["A"]->GetStyles()->SetPaddingLeft(5);
    EXPECT_EQ(styles->GetPaddingLeft(), 5);

    // The head cells of the bars inherit from the header, the foot cells from the footer.
    EXPECT_EQ(grid->GetIndicator()->GetHeadStyles()->GetParent(), grid->GetHeader()->GetStyles());
    EXPECT_EQ(grid->GetCheckBar()->GetFootStyles()->GetParent(), grid->GetFooter()->GetStyles());
}

TEST_F(CellsTest, ADestroyedStyleSheetIsForgottenAndTheGridRefreshes)
{
    auto own = std::make_unique<TQXGridStyleSheet>();
    grid->SetStyleSheet(own.get());
    EXPECT_EQ(grid->GetStyleSheet(), own.get());
    grid->LinkStyles();
    // Destroying the sheet makes the grid drop its pointer and mark its layout as needed.
    own.reset();
    EXPECT_EQ(grid->GetStyleSheet(), nullptr);
    EXPECT_TRUE(grid->IsLayoutNeeded());
    grid->LinkStyles();  // back on the default sheet, nothing dangling
    // Relinking falls back to the default sheet's body bag.
    EXPECT_EQ(grid->GetBody()->GetStyles()->GetDefault(), &TQXGridStyleSheet::Default()->GetBody());
}

TEST_F(CellsTest, BodyDynamicStylesApplyToDataCells)
{
    // The rule sets Foreground only on rows it matches. Item 3 has A = 3 and matches; item 0 has A
    // = 0 and does not.
    grid->GetBody()->GetDynamicStyles()->Add("value[0] > 1", "Foreground=#FFFF0000");
    grid->LinkStyles();
    EXPECT_EQ(grid->GetBody()->GetCell(At(3, "B"))->GetStyles()->GetValue("Foreground"), "#FFFF0000");
    EXPECT_NE(grid->GetBody()->GetCell(At(0, "B"))->GetStyles()->GetValue("Foreground"), "#FFFF0000");
}

} // namespace
