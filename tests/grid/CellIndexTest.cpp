/*
 * Tests the grid's cell address and range types on a ten-item grid built from a column layout
 * string. It covers the null address, equality and ordering, the data column, field and row an
 * address points to, stepping between items, and ranges built from two corners with their
 * comparison and containment.
 */
#include "grid/ColumnTree.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

class CellIndex : public testing::Test {
protected:
    CellIndex() { f.Build("A,B,G[C,D],E,F,X,V{Y,Z}"); }
    // Builds the address of an item in the column named in the layout.
    TQXGridCellIndex At(int item, const char *column) { return f.grid->GetIndex(item, f[column]); }

    // The grid has 10 items, indexed 0 to 9.
    GridFixture f{10};
};

TEST_F(CellIndex, NullAddressAndText)
{
    const TQXGridCellIndex null = TQXGridCellIndex::Null();
    EXPECT_EQ(null.Grid, nullptr);
    // The text gives the item and the column index, for example E has column index 3 at item 2.
    EXPECT_EQ(null.ToString(), "(I:-1, C:-1)");
    EXPECT_EQ(At(2, "E").ToString(), "(I:2, C:3)");
    EXPECT_EQ(At(2, "E").Def(), null);
    // Constructing an address from a null column raises "column is nil".
    EXPECT_EQ(QXTest::ErrorOf([] { TQXGridCellIndex(3, nullptr); }), "column is nil");
    // A column converts to an address with item -1 and the column's grid.
    const TQXGridCellIndex fromColumn = f["B"];
    EXPECT_EQ(fromColumn.Grid, f.grid);
    EXPECT_EQ(fromColumn.ItemIndex, -1);
    EXPECT_EQ(TQXGridCellIndex(4, f["B"]).Grid, f.grid);
}

// Equality compares the item and the column, not the grid. The order is not total: here a < b and
// b < a both hold. These addresses do not meet the ordering requirement of std::sort or ordered
// containers.
TEST_F(CellIndex, EqualityIgnoresTheGridAndTheOrderIsNotTotal)
{
    GridFixture other;
    EXPECT_EQ(TQXGridCellIndex(other.grid, 2, f["A"]), At(2, "A"));
    EXPECT_FALSE(At(2, "A") == At(2, "B"));
    const TQXGridCellIndex a = At(2, "F");  // (I:2, C:4)
    const TQXGridCellIndex b = At(3, "B");  // (I:3, C:1)
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(b > a);
}

// A group column such as G has no data column and an empty field name. The unbound X has field -1
// but reports its own name. An address is invalid one past the last item (10) and against another
// grid.
TEST_F(CellIndex, Queries)
{
    const TQXGridCellIndex index = At(4, "C");
    EXPECT_EQ(index.GetDataColumn(), f.Data("C"));
    EXPECT_EQ(index.GetColumnIndex(), 0);
    EXPECT_EQ(index.GetDataField(), 2);
    EXPECT_EQ(index.GetFieldName(), "C");
    EXPECT_EQ(index.GetDataRow(), 4);
    EXPECT_EQ(index.GetItem(), f.grid->GetItem(4));
    EXPECT_TRUE(index.IsValid(f.grid));
    EXPECT_FALSE(At(10, "C").IsValid(f.grid));
    EXPECT_FALSE(f.grid->GetCell(3).IsValid(f.grid));
    GridFixture other;
    EXPECT_FALSE(index.IsValid(other.grid));
    EXPECT_EQ(At(4, "G").GetDataColumn(), nullptr);
    EXPECT_EQ(At(4, "G").GetFieldName(), "");
    EXPECT_EQ(At(-1, "C").GetDataRow(), -1);
    EXPECT_EQ(At(4, "X").GetDataField(), -1);    // unbound
    EXPECT_EQ(At(4, "X").GetFieldName(), "X");   // falls back to the column's name
}

// ItemBy clamps to 0 and to the item count: forward steps from 9 stop at 10, one past the end.
// Normalize clamps to the last item, 9, and to 0 when the grid is empty.
TEST_F(CellIndex, ItemSteps)
{
    EXPECT_EQ(At(9, "A").ItemBy(1).ItemIndex, 10);  // one past the last item
    EXPECT_EQ(At(9, "A").ItemBy(5).ItemIndex, 10);
    EXPECT_EQ(At(2, "A").ItemBy(-5).ItemIndex, 0);
    EXPECT_EQ(At(20, "A").Normalize().ItemIndex, 9);
    EXPECT_EQ(At(5, "A").FirstItem().ItemIndex, 0);
    EXPECT_EQ(At(5, "A").LastItem().ItemIndex, 9);
    GridFixture empty{0};
    empty.Build("A");
    EXPECT_EQ(empty.grid->GetIndex(5, empty["A"]).Normalize().ItemIndex, 0);
}

// R1 is the smaller row. When the rows differ, each column stays with its corner's row, so in down
// the row-1 corner's E becomes C1. When both corners share a row, the column further left comes
// first. If their position ties, the first corner comes first.
TEST_F(CellIndex, RangeFromTwoCorners)
{
    const TQXGridRange range(At(5, "E"), At(2, "B"));
    EXPECT_EQ(range.R1, 2);
    EXPECT_EQ(range.C1, f["B"]);
    EXPECT_EQ(range.R2, 5);
    EXPECT_EQ(range.C2, f["E"]);
    const TQXGridRange row(At(3, "E"), At(3, "D"));  // one row: the column further left first
    EXPECT_EQ(row.C1, f["D"]);
    EXPECT_EQ(row.C2, f["E"]);
    const TQXGridRange tie(At(3, "Z"), At(3, "Y"));  // one stack: the first corner first
    EXPECT_EQ(tie.C1, f["Z"]);
    const TQXGridRange down(At(1, "E"), At(4, "B"));  // columns keep their corners
    EXPECT_EQ(down.C1, f["E"]);
    EXPECT_EQ(down.C2, f["B"]);
}

// == and < look only at rows, so a equals b even though their columns differ, and yet a < b also
// holds. Contains and Intersects check rows and columns, so F falls outside the A to E span.
// Ranges that share only the corner (5, E) intersect. An address converts to a one-cell range.
TEST_F(CellIndex, RangeComparisonAndContainment)
{
    const TQXGridRange a(At(2, "A"), At(5, "E"));
    const TQXGridRange b(At(2, "B"), At(5, "F"));
    EXPECT_EQ(a, b);  // rows only
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a.IsValid(f.grid));
    EXPECT_FALSE(TQXGridRange(At(2, "A"), At(10, "E")).IsValid(f.grid));
    EXPECT_TRUE(a.Contains(At(3, "B")));
    EXPECT_FALSE(a.Contains(At(3, "F")));
    EXPECT_FALSE(a.Contains(At(6, "B")));
    const TQXGridRange inner(At(3, "B"), At(4, "E"));
    EXPECT_TRUE(a.Contains(inner));
    EXPECT_FALSE(inner.Contains(a));
    EXPECT_TRUE(inner.Intersects(a));
    EXPECT_TRUE(a.Intersects(TQXGridRange(At(5, "E"), At(8, "F"))));
    EXPECT_FALSE(a.Intersects(TQXGridRange(At(6, "A"), At(8, "F"))));
    const TQXGridRange single = At(3, "B");
    EXPECT_EQ(single.R1, 3);
    EXPECT_EQ(single.C2, f["B"]);
}

} // namespace
