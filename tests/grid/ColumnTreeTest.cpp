/*
 * Checks how a column tree built from ColumnTreeBuilder's compact text gets its indices, display
 * positions, levels, data roots, widths and navigation steps. It also checks how the grid reacts
 * when the tree is edited, when columns are destroyed and when the grid is renamed. Table-driven
 * suites pass TreeCase and NavigationCase rows through one test body each. The ColumnTree fixture
 * gives each test a fresh GridFixture over ten rows of fields A..H. Each test builds its tree
 * first and only then reads column state back, so every query sees columns already attached under
 * the grid's root.
 */
#include "grid/ColumnTree.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// Each column depth first as "name:index/displayIndex/level/dataRoot".
QString Describe(const TQXGridColumnGroup *group)
{
    // Walks depth first: each column adds its own entry, then the entries of its children if it is
    // a group, so "G[A]" reads "G:... A:...".
    QStringList parts;
    for (const TQXGridColumn *column : group->GetColumns()->AllItems()) {
        parts << QStringLiteral("%1:%2/%3/%4/%5")
                     .arg(column->objectName())
                     .arg(column->GetIndex())
                     .arg(column->GetDisplayIndex())
                     .arg(column->GetLevel())
                     .arg(column->GetDataRoot() != nullptr ? column->GetDataRoot()->objectName() : QStringLiteral("-"));
        // Only groups are descended; data and derived columns end the recursion.
        if (const auto *inner = qobject_cast<const TQXGridColumnGroup *>(column)) {
            const QString below = Describe(inner);
            // An empty group yields an empty string; appending it would leave a double space in
            // the joined text, as the EmptyGroup case would show.
            if (!below.isEmpty())
                parts << below;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// A headerLevels of -1 marks a case whose first top-level column is not a group, so the level and
// cell counts are not checked.
struct TreeCase {
    const char *name;
    const char *tree;
    const char *indices;
    // Of the first top-level column, a group: header levels, data levels, cells across.
    int headerLevels, dataLevels, cells;
};

class ColumnTreeLayout : public testing::TestWithParam<TreeCase> {};

TEST_P(ColumnTreeLayout, IndicesLevelsAndCounts)
{
    const TreeCase &c = GetParam();
    GridFixture f;
    f.Build(QString::fromLatin1(c.tree));
    EXPECT_EQ(Describe(f.grid->GetRootGroup()), QString::fromLatin1(c.indices));
    // GetColumn(0) is the first top-level column; qobject_cast gives null when it is not a group.
    auto *group = qobject_cast<TQXGridColumnGroup *>(f.grid->GetColumn(0));
    if (c.headerLevels < 0) {
        EXPECT_EQ(group, nullptr);
        return;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->CalcHeaderLevels(), c.headerLevels);
    EXPECT_EQ(group->GetHeaderLevel(), c.headerLevels);
    EXPECT_EQ(group->CalcDataLevels(), c.dataLevels);
    EXPECT_EQ(group->CalcHorz(), c.cells);
}

// In StackOfTwo, both stacked columns sit at level 1 and share V as data root, while the stack
// spans 2 data levels and 1 cell across. Hiding B in StackWithOneVisible drops A to level 0 as its
// own root, and B gets display index -1 and no root. Nested horizontal groups flatten:
// G[A,H[B,C,D],E] counts 5 cells, with H's children keeping their own indices 0..2.
INSTANTIATE_TEST_SUITE_P(Trees, ColumnTreeLayout, testing::Values(
    TreeCase{"Flat", "A,B,C", "A:0/0/0/A B:1/1/0/B C:2/2/0/C", -1, 0, 0},
    TreeCase{"HiddenColumn", "A,-B,C", "A:0/0/0/A B:1/-1/0/- C:2/1/0/C", -1, 0, 0},
    TreeCase{"StackOfTwo", "V{A,B}", "V:0/0/0/V A:0/0/1/V B:1/1/1/V", 3, 2, 1},
    TreeCase{"StackWithOneVisible", "V{A,-B}", "V:0/0/0/V A:0/0/0/A B:1/-1/0/-", 2, 1, 1},
    TreeCase{"StackInsideRow", "G[A,V{B,C},D]",
             "G:0/0/0/G A:0/0/0/A V:1/1/0/V B:0/0/1/V C:1/1/1/V D:2/2/0/D", 4, 2, 3},
    TreeCase{"RowInsideStack", "V{A,H[B,C]}", "V:0/0/0/V A:0/0/1/V H:1/1/1/V B:0/0/1/V C:1/1/1/V", 4, 2, 2},
    TreeCase{"ThreeCellGroupInTheMiddle", "G[A,H[B,C,D],E]",
             "G:0/0/0/G A:0/0/0/A H:1/1/0/H B:0/0/0/B C:1/1/0/C D:2/2/0/D E:2/2/0/E", 3, 1, 5},
    TreeCase{"ThreeCellGroupFirst", "G[H[B,C,D],A,E]",
             "G:0/0/0/G H:0/0/0/H B:0/0/0/B C:1/1/0/C D:2/2/0/D A:1/1/0/A E:2/2/0/E", 3, 1, 5},
    TreeCase{"EmptyGroup", "G[],A", "G:0/0/0/G A:1/1/0/A", 1, 0, 1}),
    QXTest::ByCaseName());

class ColumnTree : public testing::Test {
protected:
    GridFixture f;
};

TEST_F(ColumnTree, HiddenColumnsHaveDisplayPositionsWhileDesigning)
{
    // Designing mode is set before Build, so the indices computed during building already include
    // hidden columns.
    f.grid->SetDesigning(true);
    f.Build("A,-B,G[-C,D]");
    // B is hidden yet keeps display slot 1; C takes slot 0 inside G.
    EXPECT_EQ(f["B"]->GetDisplayIndex(), 1);
    EXPECT_EQ(f["C"]->GetDisplayIndex(), 0);
    // A, the hidden B and G make three top-level columns counted as visible.
    EXPECT_EQ(f.grid->GetVisibleColumnCount(), 3);
}

TEST_F(ColumnTree, BindsByNameElseByPosition)
{
    // X names no field of the table, and H is field 7.
    f.Build("A,X,G[H]");
    auto *byIndex = f.grid->AddDataColumn();
    auto *outOfRange = f.grid->AddDataColumn();
    // With eight fields, valid indices run 0..7, so 8 is out of range.
    outOfRange->SetFieldIndex(8);
    EXPECT_EQ(f.Data("A")->GetDataIndex(), 0);
    EXPECT_EQ(f.Data("X")->GetDataIndex(), -1);  // no such field
    EXPECT_EQ(f.Data("H")->GetDataIndex(), 7);
    EXPECT_EQ(byIndex->GetDataIndex(), 0);       // empty name, FieldIndex 0
    EXPECT_EQ(outOfRange->GetDataIndex(), -1);
    EXPECT_EQ(f.grid->GetDataColumn(7), f.Data("H"));
    // Lookup by name ignores case: "h" finds the column bound to field H.
    EXPECT_EQ(f.grid->GetDataColumn(QStringLiteral("h")), f.Data("H"));
    EXPECT_EQ(f.grid->GetDataColumn(QStringLiteral("Z")), nullptr);
    EXPECT_EQ(f.Data("A")->GetValueType(), ValueTypeNumeric);
    // The unbound X reports a text type, while A over numeric data reports numeric.
    EXPECT_EQ(f.Data("X")->GetValueType(), ValueTypeText);
}

TEST_F(ColumnTree, NoIndicesWithoutADataProvider)
{
    // With no data source there are no fields to bind to, so columns get no index and no data
    // index.
    f.grid->GetOwnedItemProvider()->SetDataSource(nullptr);
    f.Build("A,B");
    EXPECT_EQ(f["B"]->GetIndex(), -1);
    EXPECT_EQ(f.Data("A")->GetDataIndex(), -1);
}

TEST_F(ColumnTree, SortStatesFollowTheGridsSortFieldsDownTheTree)
{
    f.Build("A,G[B,V{C,D}]");
    // The sort fields are read back through TestGrid's overrides, so they take effect only on the
    // ResetColumnIndicies call that follows.
    f.grid->sortFields = {2, 0};
    f.grid->sortDirections = {SortDescending, SortAscending};
    f.grid->ResetColumnIndicies();
    // Field 2 is C, first in the list (order 0) and descending; field 0 is A (order 1); B's field
    // 1 is absent, giving -1. C is found even inside the stack V within G.
    EXPECT_EQ(f.Data("C")->GetSortOrder(), 0);
    EXPECT_EQ(f.Data("C")->GetSortDirection(), SortDescending);
    EXPECT_EQ(f.Data("A")->GetSortOrder(), 1);
    EXPECT_EQ(f.Data("B")->GetSortOrder(), -1);
    f.grid->sortFields.clear();
    // Clearing the fields and resetting again must set every data column back to -1.
    f.grid->ResetColumnIndicies();
    for (TQXGridDataColumn *column : f.grid->GetDataColumns())
        EXPECT_EQ(column->GetSortOrder(), -1) << column->objectName().toStdString();
}

TEST_F(ColumnTree, CollectionChangesAreStructuralAndIgnoreWhatDoesNotFit)
{
    f.Build("A,G[B,C]");
    TQXGridColumnCollection *top = f.grid->GetRootGroup()->GetColumns();
    // Each of the next four edits is rejected in turn: a null column, a column already at that
    // spot, a group inserted into itself, and removing a non-child. None of them may add a
    // structural report.
    const int before = f.grid->structuralChanges;
    top->Insert(0, nullptr);
    top->Insert(0, f["A"]);                          // already there
    f.Group("G")->GetColumns()->Insert(0, f["G"]);   // itself
    f.Group("G")->GetColumns()->Remove(f["A"]);      // not its child
    EXPECT_EQ(f.grid->structuralChanges, before);
    // The top level holds only A and G, so index 5 fails with the message "index".
    EXPECT_EQ(QXTest::ErrorOf([&] { top->Delete(5); }), "index");

    // Inserting a column that already has a parent moves it: G keeps only B, and C becomes the
    // first top-level column.
    top->Insert(0, f["C"]);  // moves out of G
    EXPECT_EQ(f.Group("G")->Count(), 1);
    EXPECT_EQ(f["C"]->GetGroup(), nullptr);
    EXPECT_EQ(f.grid->GetColumn(0), f["C"]);
    EXPECT_GT(f.grid->structuralChanges, before);

    auto *outer = f.grid->AddColumnGroup();
    outer->GetColumns()->Add(f["G"]);
    // outer already contains G, so inserting outer into G is refused and outer stays top-level,
    // still holding G and through it B.
    f.Group("G")->GetColumns()->Insert(0, outer);  // its own ancestor: would make a cycle
    EXPECT_EQ(outer->GetGroup(), nullptr);
    EXPECT_EQ(f["B"]->GetRoot(), outer);
}

TEST_F(ColumnTree, MoveClampsAndReportsWhetherItMoved)
{
    f.Build("A,B,C");
    // Move clamps its target: 99 becomes the last index 2 of three columns, and -5 becomes 0.
    EXPECT_TRUE(f["A"]->Move(99));
    EXPECT_EQ(f["A"]->GetIndex(), 2);
    // Moving to the position already held returns false.
    EXPECT_FALSE(f["A"]->Move(2));
    EXPECT_TRUE(f["A"]->Move(-5));
    EXPECT_EQ(f["A"]->GetIndex(), 0);
    // MoveColumn works on top-level positions: A moves from 0 to 1.
    f.grid->MoveColumn(0, 1);
    EXPECT_EQ(f.grid->GetColumn(1), f["A"]);
}

TEST_F(ColumnTree, RemovingAGroupFreesEverythingBelowIt)
{
    f.Build("A,G[B,H[C]]");
    // QPointer becomes null once its object is deleted, which lets the test see that the group and
    // both levels below it were freed.
    QPointer<TQXGridColumn> b = f["B"], c = f["C"], g = f["G"];
    f.grid->RemoveColumn(f["G"]);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    EXPECT_TRUE(g.isNull());
    EXPECT_EQ(f.grid->GetColumnCount(), 1);
    f.grid->GetColumns()->Clear();
    EXPECT_EQ(f.grid->GetColumnCount(), 0);
}

TEST_F(ColumnTree, DestroyingAColumnTakesItOutAndReleasesTheFocus)
{
    f.Build("A,G[B,C]");
    // The focus is placed on B inside G, so destroying G must clear it.
    f.grid->SetFocusedIndex(f.grid->GetIndex(3, f["B"]), true);
    delete f["G"];  // B stays alive, outside the tree
    EXPECT_EQ(f.grid->GetColumnCount(), 1);
    // Destroying the group leaves B with no parent group and no data root.
    EXPECT_EQ(f["B"]->GetParentGroup(), nullptr);
    EXPECT_EQ(f["B"]->GetDataRoot(), nullptr);
    EXPECT_EQ(f.grid->GetFocusedIndex().Column, nullptr);
    delete f["B"];
    delete f["C"];
}

TEST_F(ColumnTree, ColumnsTakenOutOfTheTreeReleaseTheFocus)
{
    f.Build("A,B,G[C,D]");
    // Removing the focused column from the tree clears the focus before the column is deleted.
    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f["B"]), true);
    f.grid->GetRootGroup()->GetColumns()->Remove(f["B"]);
    EXPECT_EQ(f.grid->GetFocusedIndex().Column, nullptr);
    delete f["B"];
    // The refresh runs after B is freed, so any reference the grid still held to B would be
    // touched here.
    f.grid->RefreshView();  // nothing refers to the freed column

    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f["D"]), true);
    // After B's removal the top level is A,G, so index 1 is G, which holds the focused D.
    f.grid->GetRootGroup()->GetColumns()->Delete(1);  // G, holding the focused D
    EXPECT_EQ(f.grid->GetFocusedIndex().Column, nullptr);
    delete f["G"];
    delete f["C"];
    delete f["D"];
    f.grid->RefreshView();
}

TEST_F(ColumnTree, AVetoedFocusChangeStillLetsGoOfADestroyedColumn)
{
    f.Build("A,B");
    f.grid->SetFocusedIndex(f.grid->GetIndex(0, f["B"]), true);
    // A handler that cancels every focus change is installed after the focus is set.
    f.grid->OnFocuedIndexChanging = [](TQXGridView *, const TQXGridCellIndex &, bool &canceled) { canceled = true; };
    delete f["B"];
    // Even with the veto, the focus must not stay on the deleted column.
    EXPECT_EQ(f.grid->GetFocusedIndex().Column, nullptr);
}

// --- Navigation ----------------------------------------------------------------------------------

struct NavigationCase {
    const char *name;
    const char *tree;
    const char *from;
    const char *step;  // Right, Left, Next, Prev, Upper, Lower, First, Last
    const char *expected;
};

class ColumnNavigation : public testing::TestWithParam<NavigationCase> {};

TEST_P(ColumnNavigation, StepsBetweenLeaves)
{
    const NavigationCase &c = GetParam();
    GridFixture f;
    f.Build(QString::fromLatin1(c.tree));
    // Every step starts at item 2; only the column is meant to change.
    const TQXGridCellIndex from = f.grid->GetIndex(2, f[c.from]);
    const QString step = QString::fromLatin1(c.step);
    TQXGridCellIndex to;
    if (step == "Right") to = from.RightColumn();
    else if (step == "Left") to = from.LeftColumn();
    else if (step == "Next") to = from.NextColumn();
    else if (step == "Prev") to = from.PrevColumn();
    else if (step == "Upper") to = from.UpperColumn();
    else if (step == "Lower") to = from.LowerColumn();
    else if (step == "First") to = from.FirstColumn();
    else if (step == "Last") to = from.LastColumn();
    else FAIL() << "unknown step";
    EXPECT_EQ(GridFixture::NameOf(to.Column), QString::fromLatin1(c.expected));
    EXPECT_EQ(to.ItemIndex, 2);
    // The step methods return a new index and leave the starting one as it was.
    EXPECT_EQ(GridFixture::NameOf(from.Column), QString::fromLatin1(c.from));  // unchanged
}

// Right and Left move sideways across leaves and stay put at either end. They skip hidden and
// derived columns and groups without leaves, and leave a stack as a whole. Next and Prev walk down
// or up a stack before leaving it. Upper and Lower move only within stacks, giving nil past the
// top or outside any stack.
INSTANTIATE_TEST_SUITE_P(Steps, ColumnNavigation, testing::Values(
    NavigationCase{"RightWithinGroup", "A,G[B,C],D", "B", "Right", "C"},
    NavigationCase{"RightOutOfGroup", "A,G[B,C],D", "C", "Right", "D"},
    NavigationCase{"RightIntoGroup", "A,G[B,C],D", "A", "Right", "B"},
    NavigationCase{"RightAtTheEndStays", "A,G[B,C],D", "D", "Right", "D"},
    NavigationCase{"LeftIntoGroupTakesItsLastLeaf", "A,G[B,C],D", "D", "Left", "C"},
    NavigationCase{"LeftAtTheStartStays", "A,G[B,C],D", "A", "Left", "A"},
    NavigationCase{"RightFromInnerGroupContinuesOutside", "A,G[B,H[C,D],E],F", "D", "Right", "E"},
    NavigationCase{"RightSkipsHiddenColumns", "A,-B,C", "A", "Right", "C"},
    NavigationCase{"LeftSkipsHiddenInGroup", "A,G[-B,C],D", "C", "Left", "A"},
    NavigationCase{"RightSkipsDerivedColumns", "A,~X,B", "A", "Right", "B"},
    NavigationCase{"RightSkipsGroupWithoutLeaves", "A,G[~X],B", "A", "Right", "B"},
    NavigationCase{"RightLeavesAStackSideways", "A,V{B,C},D", "B", "Right", "D"},
    NavigationCase{"NextWalksDownAStack", "A,V{B,C},D", "B", "Next", "C"},
    NavigationCase{"NextLeavesAStackAtItsBottom", "A,V{B,C},D", "C", "Next", "D"},
    NavigationCase{"PrevWalksUpAStack", "A,V{B,C},D", "C", "Prev", "B"},
    NavigationCase{"LowerInAStack", "A,V{B,C},D", "B", "Lower", "C"},
    NavigationCase{"UpperInAStack", "A,V{B,C},D", "C", "Upper", "B"},
    NavigationCase{"UpperAtTheTopIsNil", "A,V{B,C},D", "B", "Upper", "nil"},
    NavigationCase{"UpperOutsideAStackIsNil", "A,V{B,C},D", "A", "Upper", "nil"},
    NavigationCase{"LowerThroughNestedStacks", "V{W{A,B},C}", "B", "Lower", "C"},
    NavigationCase{"FirstColumnIsTheFirstLeaf", "G[B,C],D", "D", "First", "B"},
    NavigationCase{"LastColumnIsTheLastLeaf", "A,G[B,C]", "A", "Last", "C"}),
    QXTest::ByCaseName());

TEST_F(ColumnTree, TopAndBottomOfStacks)
{
    // V holds B, C and a hidden D; W stacks E above the row X[F,G].
    f.Build("A,V{B,C,-D},W{E,X[F,G]}");
    EXPECT_TRUE(TQXGridColumnGroup::IsTop(f["B"]));
    EXPECT_FALSE(TQXGridColumnGroup::IsBottom(f["B"]));
    EXPECT_FALSE(TQXGridColumnGroup::IsTop(f["C"]));
    // F and G lie in the row X, which is W's bottom member, so G is bottom; F is not top because E
    // is above it.
    EXPECT_TRUE(TQXGridColumnGroup::IsBottom(f["C"]));  // the hidden D does not count
    EXPECT_TRUE(TQXGridColumnGroup::IsBottom(f["G"]));
    EXPECT_FALSE(TQXGridColumnGroup::IsTop(f["F"]));
    // A is in no stack, so it is both top and bottom.
    EXPECT_TRUE(f.grid->GetIndex(0, f["A"]).IsTop());
    EXPECT_TRUE(f.grid->GetIndex(0, f["A"]).IsBottom());
    // Ancestors are listed from the innermost group outward, ending before the root.
    EXPECT_EQ(TQXGridColumnGroup::GetAncestors(f["F"]), (QList<TQXGridColumnGroup *>{f.Group("X"), f.Group("W")}));
}

TEST_F(ColumnTree, AskingAGroupAboutAColumnItDoesNotShowFails)
{
    f.Build("G[A,-B],C");
    // B is hidden and C lies outside G, so both calls fail; a null column fails with its own
    // message.
    EXPECT_TRUE(QXTest::ErrorOf([&] { f.Group("G")->Next(f["B"]); }).startsWith("column is not a visible group member"));
    EXPECT_TRUE(QXTest::ErrorOf([&] { f.Group("G")->Right(f["C"]); }).startsWith("column is not a visible group member"));
    EXPECT_TRUE(QXTest::ErrorOf([&] { f.Group("G")->Prev(nullptr); }).startsWith("column is nil"));
}

// --- Widths ----------------------------------------------------------------------------------------

TEST_F(ColumnTree, WidthsSpreadInProportionAndTheLastTakesTheRest)
{
    // Weights are A 100, B 100 and V 200, 400 in all, shared over a group width of 301.
    f.Build("G[A,B,V{C,D}]");
    f["A"]->SetWidth(100);
    f["B"]->SetWidth(100);
    f["V"]->SetWidth(200);
    f["G"]->SetGroupWidth(301);
    f.Group("G")->ResetColumnWidths();
    // A gets 301*100/400 = 75.25, rounded down to 75, and so does B, putting B's offset at 75. V,
    // the last, takes the rest: 301-150 = 151 at offset 150.
    EXPECT_EQ(f["A"]->GetGroupWidth(), 75);
    EXPECT_EQ(f["B"]->GetGroupWidth(), 75);
    EXPECT_EQ(f["B"]->GetGroupOffset(), 75);
    EXPECT_EQ(f["V"]->GetGroupWidth(), 151);
    EXPECT_EQ(f["V"]->GetGroupOffset(), 150);
    // Stacked columns take the full width of their stack, so C is 151 wide. D sits at group offset
    // 0 inside V but at offset 150 overall.
    EXPECT_EQ(f["C"]->GetGroupWidth(), 151);
    EXPECT_EQ(f["D"]->GetGroupOffset(), 0);
    EXPECT_EQ(f["D"]->GetOffset(), 150);
}

TEST_F(ColumnTree, WidthsOfColumnsWithoutWidthAreEqualShares)
{
    f.Build("G[A,B,C]");
    // Zero widths give no weights, so the 90 is split equally: 30 each, and C at offset 60.
    for (const char *name : {"A", "B", "C"})
        f[name]->SetWidth(0);
    f["G"]->SetGroupWidth(90);
    f.Group("G")->ResetColumnWidths();
    EXPECT_EQ(f["A"]->GetGroupWidth(), 30);
    EXPECT_EQ(f["C"]->GetGroupWidth(), 30);
    EXPECT_EQ(f["C"]->GetGroupOffset(), 60);
}

TEST_F(ColumnTree, ResizingAStackedColumnWidensTheStackAndItsTopLevelColumn)
{
    f.Build("G[A,V{B,C}]");
    f["G"]->SetWidth(200);
    f["G"]->SetGroupWidth(200);
    // After the reset A and V are 100 each within G's 200.
    f.Group("G")->ResetColumnWidths();
    // The static SetWidth takes a change rather than a width: +20 on C makes it 120.
    TQXGridColumnGroup::SetWidth(f["C"], 20);
    EXPECT_EQ(f["C"]->GetGroupWidth(), 120);
    EXPECT_EQ(f["B"]->GetGroupWidth(), 120);
    EXPECT_EQ(f["V"]->GetGroupWidth(), 120);
    // The change spreads up: the whole stack becomes 120, A keeps 100 so V stays at offset 100,
    // and G grows to 220.
    EXPECT_EQ(f["V"]->GetGroupOffset(), 100);
    EXPECT_EQ(f["G"]->GetWidth(), 220);

    // A negative change on the top-level column shrinks it back to 200, and its members still fill
    // it exactly.
    TQXGridColumnGroup::SetWidth(f["G"], -20);
    EXPECT_EQ(f["G"]->GetWidth(), 200);
    EXPECT_EQ(f["A"]->GetGroupWidth() + f["V"]->GetGroupWidth(), 200);
}

// --- Hit search and data roots ---------------------------------------------------------------------

TEST_F(ColumnTree, HitSearchDescendsIntoGroups)
{
    f.Build("G[A,V{B,C}]");
    f["A"]->SetLayoutRect(QRect(0, 0, 50, 40));
    // Child rectangles are relative to their parent: B and C are placed inside V, which starts at
    // x 50.
    f["V"]->SetLayoutRect(QRect(50, 0, 50, 40));
    f["B"]->SetLayoutRect(QRect(0, 0, 50, 20));
    f["C"]->SetLayoutRect(QRect(0, 20, 50, 20));
    EXPECT_EQ(f.Group("G")->GetVisibleColumnAt(10, 10), f["A"]);
    // The point (60,25) falls in V. Relative to V's origin it is (10,25), which lies in C's
    // rectangle from y 20 to 40.
    EXPECT_EQ(f.Group("G")->GetVisibleColumnAt(60, 25), f["C"]);
    // A point outside every child gives the group itself.
    EXPECT_EQ(f.Group("G")->GetVisibleColumnAt(500, 5), f["G"]);
}

TEST_F(ColumnTree, DataRootsAreTheUnitsOfARow)
{
    f.Build("A,V{B,C},G[D,E]");
    QList<TQXGridColumn *> roots;
    f.grid->GetRootGroup()->GetDataRoots(roots);
    // A stack counts as one unit (V), while a horizontal group contributes each of its members (D
    // and E).
    EXPECT_EQ(roots, (QList<TQXGridColumn *>{f["A"], f["V"], f["D"], f["E"]}));
    // The expected distance for C adds one unit at each of three scales, 1000000, 10000 and 1.
    EXPECT_EQ(f["C"]->GetDistance(), 1 * 1000000 + 1 * 10000 + 1);
}

} // namespace

namespace {

// Renaming applies to columns whose names start with the old grid name (case ignored, as
// "grid1Group" shows) and are longer than it. It is skipped when the new name is already taken on
// the form, and it happens only while designing.
TEST(GridRename, ColumnsNamedAfterTheGridFollowItWhileDesigning)
{
    GridFixture f;
    f.grid->setObjectName("Grid1");
    f.grid->SetDesigning(true);
    auto *a = f.grid->AddDataColumn();
    a->setObjectName("Grid1Amount");
    auto *group = f.grid->AddColumnGroup();
    group->setObjectName("grid1Group");
    auto *inner = f.grid->AddDataColumn(group);
    inner->setObjectName("Grid1Inner");
    auto *taken = f.grid->AddDataColumn();
    taken->setObjectName("Grid1Taken");
    // This object on the same form takes "SalesTaken", so the column "Grid1Taken" cannot be
    // renamed to it.
    auto *other = new QObject(f.form.get());
    other->setObjectName("SalesTaken");
    auto *plain = f.grid->AddDataColumn();
    plain->setObjectName("Grid1");  // not longer than the old name

    f.grid->setObjectName("Sales");
    EXPECT_EQ(a->objectName(), "SalesAmount");
    EXPECT_EQ(group->objectName(), "SalesGroup");
    EXPECT_EQ(inner->objectName(), "SalesInner");
    EXPECT_EQ(taken->objectName(), "Grid1Taken");  // the new name is in use
    EXPECT_EQ(plain->objectName(), "Grid1");

    // Once designing is off, a later rename leaves the column names alone.
    f.grid->SetDesigning(false);
    f.grid->setObjectName("Orders");
    EXPECT_EQ(a->objectName(), "SalesAmount");
}

} // namespace
