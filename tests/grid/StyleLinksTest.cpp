/*
 * Checks how LinkColumnStyles hangs each column's styles, and its header and footer styles, under
 * shared parent styles, and how TQXGridCellStyler layers dynamic styles from the body and from a
 * data column over a cell's column styles. The first test links a tree that holds a group and
 * reads back every parent. The CellStyles fixture links only a body parent and resolves one style
 * entry per cell. Dynamic style collections are prepared before CellStyles is asked; StyleOf does
 * this for the body and for the column on every call.
 */
#include "grid/ColumnTree.h"

#include <qxgrids/grid/Runtimes.h>
#include <qxgrids/grid/StyleLinks.h>
#include <qxgrids/styles/DynamicStyle.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// The tree "A,G[B,V{C}],D" has A, G and D at the top. The test expects A, G and C inside G under
// fixed, D under body, every header under header, and B's footer under footer. D's one added
// dynamic style still counts as active after linking.
TEST(StyleLinks, ColumnsInheritFromTheirPartsAndGroupsPassTheirChoiceOn)
{
    GridFixture f;
    f.Build("A,G[B,V{C}],D");
    f.Data("D")->GetDynamicStyles()->Add("value > 1", "Foreground=#FF000000");
    TQXGridViewStyles fixed, body, header, footer;
    LinkColumnStyles(*f.grid->GetRootGroup(), TQXGridColumnStyleParents{&fixed, &body, &header, &footer, 2});
    EXPECT_EQ(f["A"]->GetStyles()->GetParent(), &fixed);
    EXPECT_EQ(f["G"]->GetStyles()->GetParent(), &fixed);
    EXPECT_EQ(f["C"]->GetStyles()->GetParent(), &fixed);  // inside the group: the group's choice
    EXPECT_EQ(f["D"]->GetStyles()->GetParent(), &body);
    EXPECT_EQ(f["C"]->GetHeader()->GetStyles()->GetParent(), &header);
    EXPECT_EQ(f["G"]->GetHeader()->GetStyles()->GetParent(), &header);
    EXPECT_EQ(f.Data("B")->GetFooter()->GetStyles()->GetParent(), &footer);
    EXPECT_EQ(f.Data("D")->GetDynamicStyles()->GetActiveCount(), 1);

    // A value set on the shared body parent after linking shows through D's styles, so D reads
    // from that parent object at lookup time.
    body.SetPaddingLeft(7);
    EXPECT_EQ(f["D"]->GetStyles()->GetPaddingLeft(), 7);
}

// Only the body parent is given; the other parents are null and the last field is 0. Background is
// set on bodyStyles after linking, and the tests read it back through the columns.
class CellStyles : public testing::Test {
protected:
    CellStyles()
    {
        f.Build("A,B,G[C]");
        LinkColumnStyles(*f.grid->GetRootGroup(), TQXGridColumnStyleParents{nullptr, &bodyStyles, nullptr, nullptr, 0});
        bodyStyles.SetValue("Background", "#FFFFFFFF");
    }

    // The resolved text of a style entry of the cell (row, column).
    QString StyleOf(int row, const char *column, const char *entry)
    {
        QXTest::DataCell cell(f.grid->GetIndex(row, f[column]));
        // Prepare runs before every query. For a column that f.Data gives no data column for, only
        // the body collection is prepared.
        body.Prepare();
        if (auto *data = f.Data(column))
            data->GetDynamicStyles()->Prepare();
        // CellStyles returns a style object, and only the one asked-for entry of it is read.
        return styler.CellStyles(cell, f[column], &body, rowRuntime, cellRuntime)->GetValue(entry);
    }

    GridFixture f;
    // The static parent of every column's styles, which differs from body, the grid-wide dynamic
    // collection handed to CellStyles.
    TQXGridViewStyles bodyStyles;
    TQXGridDynamicStyleCollection body;
    TQXGridCellStyler styler;
    TQXDataRowExpressionRuntime rowRuntime;
    TQXDataCellExpressionRuntime cellRuntime;
};

// The only body entry is inactive and A has no entries, so CellStyles returns A's own style object
// itself (pointer equality), and Background falls through to the body parent's white.
TEST_F(CellStyles, WithoutActiveDynamicStylesACellHasItsColumnsStyles)
{
    QXTest::DataCell cell(f.grid->GetIndex(1, f["A"]));
    body.Add("datarow mod 2 = 1", "Background=#FFF5F5F5")->SetActive(false);
    body.Prepare();
    f.Data("A")->GetDynamicStyles()->Prepare();
    EXPECT_EQ(styler.CellStyles(cell, f["A"], &body, rowRuntime, cellRuntime), f["A"]->GetStyles());
    EXPECT_EQ(StyleOf(1, "A", "Background"), "#FFFFFFFF");
}

// "datarow mod 2 = 1" stripes rows 1, 3 and 7 but not row 2. B's entry needs a value above 50, so
// row 3 gets the stripe only, and in row 7 both entries match and B's colour replaces the stripe.
TEST_F(CellStyles, BodyStylesStripeRowsAndColumnStylesWin)
{
    body.Add("datarow mod 2 = 1", "Background=#FFF5F5F5");
    f.Data("B")->GetDynamicStyles()->Add("value > 50", "Background=#FF00FF00; Foreground = #FFFF0000");
    EXPECT_EQ(StyleOf(1, "A", "Background"), "#FFF5F5F5");
    EXPECT_EQ(StyleOf(2, "A", "Background"), "#FFFFFFFF");
    EXPECT_EQ(StyleOf(3, "B", "Background"), "#FFF5F5F5");  // B = 30: the column's style does not apply
    EXPECT_EQ(StyleOf(7, "B", "Background"), "#FF00FF00");  // both apply: the column's wins
    EXPECT_EQ(StyleOf(7, "B", "Foreground"), "#FFFF0000");
    // Row 8 is not striped, and A and C resolve the same Foreground, so the red from B's row 7
    // does not carry over into other cells.
    EXPECT_EQ(StyleOf(8, "A", "Foreground"), StyleOf(8, "C", "Foreground"));  // nothing left over
}

// The second entry fails, and the third would match but is not applied, so Background stays the
// body white. The first entry's red Foreground, set before the failure, is kept.
TEST_F(CellStyles, AnErrorEndsThatCollectionForTheCellAndKeepsWhatWasApplied)
{
    TQXGridDynamicStyleCollection *styles = f.Data("A")->GetDynamicStyles();
    styles->Add("value >= 0", "Foreground=#FFFF0000");
    styles->Add("nope > 1", "Background=#FF00FF00");  // a name the cell runtime does not know
    styles->Add("value >= 0", "Background=#FF0000FF");
    EXPECT_EQ(StyleOf(4, "A", "Foreground"), "#FFFF0000");
    EXPECT_EQ(StyleOf(4, "A", "Background"), "#FFFFFFFF");
}

// G is a group, not a data column. Its own style object comes back even though "row >= 0" matches
// every row.
TEST_F(CellStyles, ColumnsThatAreNoDataColumnsUseTheirOwnStyles)
{
    body.Add("row >= 0", "Background=#FFF5F5F5");
    body.Prepare();
    QXTest::DataCell cell(f.grid->GetIndex(1, f["G"]));
    EXPECT_EQ(styler.CellStyles(cell, f["G"], &body, rowRuntime, cellRuntime), f["G"]->GetStyles());
}

} // namespace
