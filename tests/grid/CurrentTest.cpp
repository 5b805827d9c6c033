/*
 * Checks the grid's current position: which item and column hold the focus, the order of events
 * when either changes, clamping, vetoes, nested focus changes and reading or writing the focused
 * item's values. The fixture builds "A,B,G[C,X]" over ten rows, where X matches no field. Every
 * changing and changed event is recorded into one log, so a test compares the exact sequence of
 * calls after clearing it.
 */
#include "grid/ColumnTree.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

class Current : public testing::Test {
protected:
    Current()
    {
        // X names no field, which makes it the unbound data column the value tests rely on.
        f.Build("A,B,G[C,X]");
        current = f.grid->GetCurrent();
        f.grid->OnCurrentItemChanging = [this](TQXGridView *, int from, int to) {
            log << QStringLiteral("ItemChanging(%1,%2)").arg(from).arg(to);
        };
        f.grid->OnCurrentColumnChanging = [this](TQXGridView *, TQXGridColumn *from, TQXGridColumn *to) {
            log << QStringLiteral("ColumnChanging(%1,%2)").arg(GridFixture::NameOf(from), GridFixture::NameOf(to));
        };
        f.grid->OnFocuedIndexChange = [this](TQXGridView *, const TQXGridCellIndex &index) {
            log << QStringLiteral("Changed") + index.ToString();
        };
        f.grid->OnCurrentItemChange = [this](TQXGridView *) { log << QStringLiteral("ItemChange"); };
        f.grid->OnCurrentColumnChange = [this](TQXGridView *) { log << QStringLiteral("ColumnChange"); };
    }

    GridFixture f{10};
    TQXGridCurrent *current = nullptr;
    QStringList log;
};

TEST_F(Current, StartsOnTheFirstLeafAndMovesWithEvents)
{
    f.grid->ResetGrid();
    EXPECT_EQ(current->GetColumn(), f["A"]);
    EXPECT_EQ(current->GetItemIndex(), 0);
    log.clear();
    current->SetItemIndex(4);
    // Changing the item fires the item's changing event, then the focus change, then the item
    // change. The logged index reads C:0 for A.
    EXPECT_EQ(log, QStringList({"ItemChanging(0,4)", "Changed(I:4, C:0)", "ItemChange"}));
    log.clear();
    current->SetColumn(f["C"]);
    // C is index 0 inside G, so the logged index still reads C:0 after the column moves from A.
    EXPECT_EQ(log, QStringList({"ColumnChanging(A,C)", "Changed(I:4, C:0)", "ColumnChange"}));
    EXPECT_EQ(current->GetColumnIndex(), 0);
    EXPECT_EQ(current->GetDataField(), 2);
    EXPECT_EQ(current->GetFieldName(), "C");
    // With no sort in place, item 4 shows data row 4.
    EXPECT_EQ(current->GetDataRow(), 4);
    log.clear();
    current->SetColumn(f["C"]);  // the same: nothing happens
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Current, FocusIsClampedToTheItems)
{
    current->SetIndex(f.grid->GetIndex(20, f["B"]));
    // Ten rows give items 0..9, so item 20 is clamped to 9.
    EXPECT_EQ(current->GetItemIndex(), 9);
    GridFixture empty{0};
    empty.Build("A");
    empty.grid->GetCurrent()->SetIndex(empty.grid->GetIndex(3, empty["A"]));
    // With no rows the item index becomes -1, but the column is still taken.
    EXPECT_EQ(empty.grid->GetCurrent()->GetItemIndex(), -1);
    EXPECT_EQ(empty.grid->GetCurrent()->GetColumn(), empty["A"]);
}

TEST_F(Current, VetoAndUnfocusableColumnsLeaveTheFocus)
{
    current->SetIndex(f.grid->GetIndex(1, f["A"]));
    f.grid->OnFocuedIndexChanging = [](TQXGridView *, const TQXGridCellIndex &, bool &canceled) { canceled = true; };
    log.clear();
    current->SetItemIndex(5);
    EXPECT_EQ(current->GetItemIndex(), 1);
    // The veto stops the change after the item's changing event, so the focus-changed and
    // item-changed events never fire.
    EXPECT_EQ(log, QStringList({"ItemChanging(1,5)"}));  // the earlier events cannot veto
    f.grid->OnFocuedIndexChanging = nullptr;
    // A column that cannot take focus is refused, and the focus stays on A.
    f["B"]->SetFocusable(false);
    current->SetColumn(f["B"]);
    EXPECT_EQ(current->GetColumn(), f["A"]);
}

TEST_F(Current, AHandlerThatMovesTheFocusEndsTheOuterChange)
{
    current->SetIndex(f.grid->GetIndex(1, f["A"]));
    bool inner = false;
    f.grid->OnCurrentItemChanging = [&](TQXGridView *grid, int, int) {
        if (!inner) {
            inner = true;
            // The handler moves the focus itself the first time it runs; the flag keeps the nested
            // change from doing so again.
            grid->SetFocusedIndex(grid->GetIndex(7, f["B"]), true);
        }
    };
    current->SetItemIndex(3);
    // The nested change wins: the outer request for item 3 ends, and the focus stays at item 7 on
    // B.
    EXPECT_EQ(current->GetItemIndex(), 7);
    EXPECT_EQ(current->GetColumn(), f["B"]);
}

TEST_F(Current, ReadsAndWritesTheFocusedItemsValues)
{
    current->SetIndex(f.grid->GetIndex(3, f["B"]));
    // Row 3 holds 3, 30 and 300 in fields A, B and C, since each row r holds r, r*10 and r*100.
    EXPECT_EQ(current->GetValue(), TQXValue(30));
    EXPECT_EQ(current->GetValues(f["C"]), TQXValue(300));
    EXPECT_EQ(current->GetValues(QStringLiteral("A")), TQXValue(3));
    current->SetValue(TQXValue(31));
    current->SetValues(f["C"], TQXValue(301));
    // Writes go through to the data provider: field D (index 3) of row 3 becomes 9.
    current->SetValues(QStringLiteral("D"), TQXValue(9));
    EXPECT_EQ(f.data.GetData(3, 1), TQXValue(31));
    EXPECT_EQ(f.data.GetData(3, 2), TQXValue(301));
    EXPECT_EQ(f.data.GetData(3, 3), TQXValue(9));
    EXPECT_EQ(current->GetValues(f["X"]), TQXValue());  // unbound
    EXPECT_EQ(current->GetValues(f["G"]), TQXValue());  // not a data column
}

TEST_F(Current, DataRowFocusesTheItemThatShowsIt)
{
    // Sorting field 0 descending shows data row r at item 9-r.
    f.grid->GetOwnedItemProvider()->OrderBy({0}, {SortDescending}, true);
    current->SetIndex(f.grid->GetIndex(0, f["B"]));
    current->SetDataRow(2);
    // Data row 2 is shown by item 9-2 = 7.
    EXPECT_EQ(current->GetItemIndex(), 7);
    EXPECT_EQ(current->GetDataRow(), 2);
    current->SetDataRow(50);  // clamped to the last row
    // 50 is past the ten rows, so it is clamped to the last row, 9.
    EXPECT_EQ(current->GetDataRow(), 9);
}

struct ErrorCase {
    const char *name;
    std::function<void(TQXGridCurrent &, GridFixture &)> action;
    const char *message;
};

class CurrentErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CurrentErrors, RaiseTheirMessages)
{
    GridFixture f;
    f.Build("A,X");
    // Each case starts with the focus on item 1 of the unbound column X.
    f.grid->GetCurrent()->SetIndex(f.grid->GetIndex(1, f["X"]));
    EXPECT_EQ(QXTest::ErrorOf([&] { GetParam().action(*f.grid->GetCurrent(), f); }), GetParam().message);
}

// Setting the value on the focused X and naming it directly give the same message, while a null
// column gives a different one. Removing the item source fails both by column and by field name. A
// current object with no owner fails as it is constructed.
INSTANTIATE_TEST_SUITE_P(Current, CurrentErrors, testing::Values(
    ErrorCase{"ValueOfUnboundColumn", [](TQXGridCurrent &c, GridFixture &) { c.SetValue(TQXValue(1)); },
              "Column is a invalid DataColumn"},
    ErrorCase{"ValuesOfNil", [](TQXGridCurrent &c, GridFixture &) { c.SetValues(static_cast<TQXGridColumn *>(nullptr), TQXValue(1)); },
              "Column is not a DataColumn"},
    ErrorCase{"ValuesOfUnbound", [](TQXGridCurrent &c, GridFixture &f) { c.SetValues(f["X"], TQXValue(1)); },
              "Column is a invalid DataColumn"},
    ErrorCase{"UnknownFieldName", [](TQXGridCurrent &c, GridFixture &) { c.GetValues(QStringLiteral("Nope")); },
              "Field name is invalid: Nope"},
    ErrorCase{"NoItemSource", [](TQXGridCurrent &c, GridFixture &f) { f.grid->SetItemSource(nullptr); c.SetValue(TQXValue(1)); },
              "ItemSource is nil"},
    ErrorCase{"NoItemSourceByName", [](TQXGridCurrent &c, GridFixture &f) { f.grid->SetItemSource(nullptr); c.GetValues(QStringLiteral("A")); },
              "ItemSource is nil"},
    ErrorCase{"NoOwner", [](TQXGridCurrent &, GridFixture &) { TQXGridCurrent orphan(nullptr); }, "owner is nil"}),
    QXTest::ByCaseName());

} // namespace
