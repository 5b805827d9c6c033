// Sorting by header clicks in every sort style, searching the items with and without wrapping
// and selecting, the cell buttons' events and menu, and check-bar clicks.
#include "grid/ColumnTree.h"
#include "support/Errors.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/SelectionManager.h>

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include <functional>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// Builds the order string that the cases compare against: each sort field followed by "+" or "-",
// separated by spaces. For example, fields {0, 2} with directions {SortAscending, SortDescending}
// give "0+ 2-". A field with no direction at its position reads the default value that
// QList::value returns.
QString Order(const QXTest::TestGrid *grid)
{
    QStringList parts;
    for (qsizetype i = 0; i < grid->sortFields.size(); ++i)
        parts.append(QString::number(grid->sortFields[i]) + (grid->sortDirections.value(i) == SortDescending ? "-" : "+"));
    return parts.join(' ');
}

// Writes the grid's sort lists directly instead of going through SortColumn, so each case starts
// from a known order. The two lists are not checked against each other's length.
void SetOrder(QXTest::TestGrid *grid, const QList<int> &fields, const QList<TQXGridSortDirection> &directions)
{
    grid->sortFields = fields;
    grid->sortDirections = directions;
}

QString Selection(TQXGridView *grid) { return QXTest::SelectionText(grid); }

// Items that find rows whose fields hold the values, from the start up to (not including) the
// end, and note each search.
class SearchableItems : public TQXDefaultGridItemProvider {
public:
    // Scans items from max(startIndex, 0) up to, but not including, min(endIndex, item count) and
    // returns the first item whose fields equal the values pair by pair, or -1. A value list
    // shorter than the field list compares against a default TQXValue. The search options are
    // ignored.
    int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions, int startIndex,
                 int endIndex) const override
    {
        // The range is recorded before it is clamped, so the tests see the bounds the grid asked
        // for, such as "5..10" and then "0..5" for a wrapping search from 5.
        searches.append(QStringLiteral("%1..%2").arg(startIndex).arg(endIndex));
        for (int i = std::max(startIndex, 0); i < std::min(endIndex, GetItemCount()); ++i) {
            bool match = true;
            for (qsizetype j = 0; j < fields.size() && match; ++j)
                match = GetData(i, fields[j]) == values.value(j);
            if (match)
                return i;
        }
        return -1;
    }
    // Mutable because FindItem is const, yet it must log each call.
    mutable QStringList searches;
};

// A grid over `rows` rows whose items can be searched.
struct SearchFixture {
    // The items read the fixture's data and become the grid's item source before the columns are
    // built. Because items is declared before f, it is constructed first and destroyed after f, so
    // it outlives the grid that uses it.
    explicit SearchFixture(int rows = 10, const QString &columns = QStringLiteral("A,B,C")) : f(rows)
    {
        items.SetDataSource(&f.data);
        f.grid->SetItemSource(&items);
        f.Build(columns);
    }

    // Gives the form and grid a real size, waits until the window is exposed and repaints, so that
    // layout values such as the top item exist. A failing ASSERT_TRUE here returns only from Show,
    // not from the calling test.
    void Show()
    {
        f.form->resize(500, 300);
        f.grid->setGeometry(0, 0, 500, 300);
        f.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        f.grid->repaint();
    }

    SearchableItems items;
    GridFixture f;
};

} // namespace

TEST(GridSorting, EachClickTakesTheColumnOneStepThroughItsSortStates)
{
    // Per the cases, a click puts a column that is not in the sort in ascending, turns ascending
    // into descending, and takes a descending column out. In the "inclusive, the middle one of
    // three" case, B starts descending, so its first click removes it ("0+ 2-"), and the next two
    // add it at the end as "1+" and then "1-". A grouping column goes back to ascending instead of
    // leaving the sort. SortNone changes nothing.
    const struct {
        const char *name;
        TQXGridSortStyle style;
        QList<int> fields;
        QList<TQXGridSortDirection> directions;
        const char *column;
        bool grouped;
        // The expected Order string after the first, second and third click.
        QStringList orders;  // after each of three clicks
    } cases[] = {
        {"exclusive", SortExclusive, {}, {}, "A", false, {"0+", "0-", ""}},
        {"exclusive drops the others", SortExclusive, {1}, {SortAscending}, "A", false, {"0+", "0-", ""}},
        {"a grouping column stays sorted", SortExclusive, {}, {}, "A", true, {"0+", "0-", "0+"}},
        // The third click takes only this column out of the sort.
        {"inclusive adds at the end", SortInclusive, {0}, {SortAscending}, "B", false, {"0+ 1+", "0+ 1-", "0+"}},
        {"reverse adds at the front", SortReverse, {0}, {SortAscending}, "B", false, {"1+ 0+", "1- 0+", "0+"}},
        {"inclusive, the middle one of three", SortInclusive, {0, 1, 2}, {SortAscending, SortDescending, SortDescending},
         "B", false, {"0+ 2-", "0+ 2- 1+", "0+ 2- 1-"}},
        {"reverse, the last of two", SortReverse, {0, 1}, {SortDescending, SortDescending}, "B", false,
         {"0-", "1+ 0-", "1- 0-"}},
        {"inclusive, grouping column", SortInclusive, {0}, {SortDescending}, "B", true, {"0- 1+", "0- 1-", "1+"}},
        {"none", SortNone, {0}, {SortAscending}, "B", false, {"0+", "0+", "0+"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so no order or grouping carries over.
        GridFixture f;
        f.Build("A,B,C");
        if (c.grouped)
            f.grid->groupedColumns.append(f[c.column]);
        SetOrder(f.grid, c.fields, c.directions);
        f.grid->GetSortingOptions()->SetStyle(c.style);
        QStringList orders;
        for (int click = 0; click < 3; ++click) {
            f.grid->SortColumn(f[c.column]);
            orders.append(Order(f.grid));
        }
        EXPECT_EQ(orders, c.orders);
    }
}

// Every case starts from "0+ 1- 2+". SortExclusive clears the whole order, SortInclusive and
// SortReverse remove only the column's field, and SortNone or a column outside the sort (D, field
// 3) leaves it as it was.
TEST(GridSorting, UnsortTakesTheColumnOutOrEverything)
{
    const struct {
        TQXGridSortStyle style;
        const char *column;
        const char *order;
    } cases[] = {
        {SortExclusive, "B", ""},
        {SortInclusive, "B", "0+ 2+"},
        {SortReverse, "A", "1- 2+"},
        {SortInclusive, "D", "0+ 1- 2+"},  // not sorted: stays as it is
        {SortNone, "B", "0+ 1- 2+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        GridFixture f;
        f.Build("A,B,C,D");
        SetOrder(f.grid, {0, 1, 2}, {SortAscending, SortDescending, SortAscending});
        f.grid->UnsortColumn(c.style, f[c.column]);
        EXPECT_EQ(Order(f.grid), c.order);
    }
}

TEST(GridSorting, ColumnsWithoutAFieldDoNotSortAndNilIsAnError)
{
    GridFixture f;
    f.Build("A,Z,~X,G[B]");
    // None of these columns may start a sort, so sorting and unsorting them leaves the sorts
    // counter at 0.
    for (const char *name : {"Z", "X", "G"}) {
        f.grid->SortColumn(f[name]);
        f.grid->UnsortColumn(f[name]);
    }
    EXPECT_EQ(f.grid->sorts, 0);
    // All four Sort/Unsort overloads must reject a null column with the same message.
    const std::function<void()> actions[] = {
        [&] { f.grid->SortColumn(nullptr); },
        [&] { f.grid->SortColumn(SortInclusive, nullptr); },
        [&] { f.grid->UnsortColumn(nullptr); },
        [&] { f.grid->UnsortColumn(SortReverse, nullptr); },
    };
    for (const auto &action : actions)
        EXPECT_EQ(QXTest::ErrorOf(action), "Argument 'column' is nil");
    // Directions pair with columns by their position in the list. B takes the first
    // SortDescending, giving "1-". Z and nullptr are skipped along with their directions. A, at
    // position 3, has no direction and sorts ascending, giving "0+".
    f.grid->OrderBy({f.Data("B"), f.Data("Z"), nullptr, f.Data("A")}, {SortDescending, SortDescending});
    EXPECT_EQ(Order(f.grid), "1- 0+");
}

TEST(GridSearch, SearchesFromTheStartAndWrapsToTheTop)
{
    // A search runs from the start to the item count. With wrapping and no match, it runs a second
    // time from 0 up to the start. A wrap from 0 needs no second pass, because the first one
    // already covered every row.
    const struct {
        int value;
        int start;
        bool wrap;
        int found;
        QStringList searches;
    } cases[] = {
        {2, 0, false, 2, {"0..10"}},
        {2, 5, false, -1, {"5..10"}},
        {2, 5, true, 2, {"5..10", "0..5"}},
        {7, 5, true, 7, {"5..10"}},
        {11, 3, true, -1, {"3..10", "0..3"}},
        {11, 0, true, -1, {"0..10"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(c.value).arg(c.start).toStdString());
        SearchFixture s;
        EXPECT_EQ(s.f.grid->Search(QList<int>{0}, {TQXValue(c.value)}, {}, c.start, c.wrap, false), c.found);
        EXPECT_EQ(s.items.searches, c.searches);
    }
}

// Names are resolved to field indices first: B and A with 30 and 3 find row 3. A single unknown
// name makes the search return -1 without calling FindItem, so the log keeps its one entry.
// Without an item source, both overloads return -1, even with wrapping and selecting.
TEST(GridSearch, ByNamesNeedsKnownFieldsAndAnItemSource)
{
    SearchFixture s;
    EXPECT_EQ(s.f.grid->Search(QStringList{"B", "A"}, {TQXValue(30), TQXValue(3)}, {}, 0, false, false), 3);
    EXPECT_EQ(s.f.grid->Search(QStringList{"A", "Nope"}, {TQXValue(3), TQXValue(3)}, {}, 0, false, false), -1);
    EXPECT_EQ(s.items.searches.size(), 1);  // an unknown name searches nothing
    s.f.grid->SetItemSource(nullptr);
    EXPECT_EQ(s.f.grid->Search(QList<int>{0}, {TQXValue(3)}, {}, 0, true, true), -1);
    EXPECT_EQ(s.f.grid->Search(QStringList{"A"}, {TQXValue(3)}, {}, 0, true, true), -1);
}

// The grid's own items search: a find-next from one past the row found before reaches the next
// matching row, and the search goes round to the top only when asked.
TEST(GridSearch, ThePlainGridFindsTheNextRowAndWrapsOnlyWhenAsked)
{
    GridFixture f(10);
    f.Build("A,B,D");
    ASSERT_EQ(f.grid->GetItemSource(), f.grid->GetOwnedItemProvider());
    // Field D holds 3 in every row; field A holds the row's number.
    QList<int> found;
    // Find-next loop: each search starts one past the last hit and stops at the first -1. Because
    // D matches every row, it visits 0 to 9 and ends when the search from 10 finds nothing.
    for (int start = 0, at; (at = f.grid->Search(QList<int>{3}, {TQXValue(3)}, {}, start, false, false)) >= 0; start = at + 1)
        found.append(at);
    EXPECT_EQ(found, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const struct {
        const char *name;
        QStringList fields;
        TQXValueList values;
        int start;
        bool wrap;
        int found;
    } cases[] = {
        {"after the start", {"A"}, {7}, 5, false, 7},
        {"before the start, no wrap", {"A"}, {2}, 5, false, -1},
        {"before the start, wrapping", {"A"}, {2}, 5, true, 2},
        {"at the start", {"A"}, {5}, 5, false, 5},
        {"two fields", {"B", "A"}, {"40", 4}, 0, false, 4},
        {"nowhere", {"A"}, {11}, 3, true, -1},
        {"an unknown name", {"A", "Nope"}, {2, 2}, 0, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.grid->Search(c.fields, c.values, {}, c.start, c.wrap, false), c.found);
    }
    // A field index the data does not have finds nothing (and raises nothing).
    EXPECT_EQ(f.grid->Search(QList<int>{-1}, {TQXValue(2)}, {}, 0, true, false), -1);
    EXPECT_EQ(f.grid->Search(QList<int>{42}, {TQXValue(2)}, {}, 0, true, false), -1);
}

// Find-next with selection: each search from one past the focused row moves on to the next
// match, focusing and selecting it.
TEST(GridSearch, FindNextMovesTheFocusFromMatchToMatch)
{
    SearchFixture s(10);
    // Switches to the grid's own provider, so this test does not use the SearchableItems log.
    s.f.grid->SetItemSource(s.f.grid->GetOwnedItemProvider());
    s.f.grid->SetFocusedIndex(s.f.grid->GetIndex(0, s.f["A"]), true);
    QList<int> focused;
    for (int i = 0; i < 3; ++i) {
        // Searching from one past the focused row is what moves the hits forward: 0 gives 1, then
        // 2, then 3.
        const int from = s.f.grid->GetFocusedIndex().ItemIndex + 1;
        EXPECT_GE(s.f.grid->Search(QList<int>{4}, {TQXValue(4)}, {}, from, false, true), 0);
        focused.append(s.f.grid->GetFocusedIndex().ItemIndex);
    }
    EXPECT_EQ(focused, QList<int>({1, 2, 3}));
    EXPECT_TRUE(Selection(s.f.grid).endsWith("SEL(R:3,3)"));
}

// What an export of every row reads: the plain grid's items, all of them, in their order.
TEST(GridSearch, ThePlainGridListsEveryItem)
{
    GridFixture f(25);
    f.Build("A");
    const QList<TQXGridItem *> all = f.grid->GetAllItems();
    ASSERT_EQ(all.size(), 25);
    // The list holds the same item objects that GetItem returns, at the same positions.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(all[i], f.grid->GetItem(i));
    f.grid->SetItemSource(nullptr);
    EXPECT_TRUE(f.grid->GetAllItems().isEmpty());
}

// A found item is focused in the focused column, or in the first column that shows when the
// focus has none; its row is selected and scrolled into view.
TEST(GridSearch, SelectingFocusesSelectsAndShowsTheFoundRow)
{
    const struct {
        const char *name;
        const char *columns;
        const char *focused;  // nullptr: the focus has no column
        const char *expected;
    } cases[] = {
        {"the focused column", "A,B,C", "C", "C"},
        {"no focused column: the first that shows", "-A,G[B,C]", nullptr, "B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SearchFixture s(100, QString::fromLatin1(c.columns));
        s.Show();
        // A null column gives a focus with only an item index, which exercises the fallback to the
        // first column that shows.
        s.f.grid->SetFocusedIndex(TQXGridCellIndex(s.f.grid, 0, c.focused ? s.f[c.focused] : nullptr), true);
        EXPECT_EQ(s.f.grid->Search(QList<int>{0}, {TQXValue(80)}, {}, 0, false, true), 80);
        const TQXGridCellIndex &focus = s.f.grid->GetFocusedIndex();
        EXPECT_EQ(focus.ItemIndex, 80);
        EXPECT_EQ(focus.Column, s.f[c.expected]);
        const QString cell = focus.ToString();
        // Selecting adds the focused cell's range, then the whole row's range.
        EXPECT_EQ(Selection(s.f.grid), QStringLiteral("SEL(%1,%1) SEL(R:80,80)").arg(cell));
        const int top = s.f.grid->GetTopItem();
        EXPECT_LE(top, 80);
        // Row 80 must lie in [top, top + fully visible rows), meaning it was scrolled fully into
        // view.
        EXPECT_GT(top + s.f.grid->GetLayoutManager()->FullItemCount(), 80);
    }
}

TEST(GridSearch, ARefusedFocusKeepsFocusAndSelection)
{
    SearchFixture s;
    s.f.grid->SetFocusedIndex(s.f.grid->GetIndex(1, s.f["A"]), true);
    // Set after the initial focus, so only the search's focus change is refused. Search still
    // reports the match at 6, while the focus stays at row 1 and the selection stays unchanged.
    s.f.grid->OnFocuedIndexChanging = [](TQXGridView *, const TQXGridCellIndex &, bool &canceled) { canceled = true; };
    EXPECT_EQ(s.f.grid->Search(QList<int>{0}, {TQXValue(6)}, {}, 0, false, true), 6);
    EXPECT_EQ(s.f.grid->GetFocusedIndex().ItemIndex, 1);
    EXPECT_EQ(Selection(s.f.grid), "SEL((I:1, C:0),(I:1, C:0))");
}

// Column A has no button and raises nothing. B raises OnCellAction, while C and D are popup
// buttons that share one menu.
TEST(GridCellButtons, ButtonsFireTheirEventOrOpenTheMenuUnderTheButton)
{
    GridFixture f;
    f.Build("A,B,C,D");
    f.Data("B")->SetButton(ButtonAction);
    f.Data("C")->SetButton(ButtonPopup);
    f.Data("D")->SetButton(ButtonPopup);
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    f.Data("C")->SetPopupMenu(&menu);
    f.Data("D")->SetPopupMenu(&menu);
    f.form->resize(500, 300);
    f.grid->setGeometry(0, 0, 500, 300);
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    f.grid->repaint();

    QStringList events;
    f.grid->OnCellAction = [&](TQXGridView *, const TQXGridCellIndex &index) { events.append("action " + index.ToString()); };
    // While this handler is set, a popup click goes to it and the menu stays hidden, even for C,
    // which has a menu.
    f.grid->OnCellPopup = [&](TQXGridView *, const TQXGridCellIndex &index) {
        if (index.Column == f["C"])
            events.append("popup " + index.ToString());
    };
    for (const char *column : {"A", "B", "C"})
        f.grid->CellButtonClicked(f.grid->GetIndex(2, f[column]));
    EXPECT_EQ(events, QStringList({"action (I:2, C:1)", "popup (I:2, C:2)"}));
    EXPECT_FALSE(menu.isVisible());  // the handler took the popup

    // With no handler, the popup button shows its menu instead.
    f.grid->OnCellPopup = nullptr;
    const TQXGridCellIndex cell = f.grid->GetIndex(2, f["D"]);
    f.grid->CellButtonClicked(cell);
    ASSERT_TRUE(menu.isVisible());
    const QRect bounds = f.grid->GetCellBounds(cell);
    // The menu opens below the cell, at the button's left edge. For example, cell bounds (160, 40,
    // 80, 20) give the client point (240 − button width, 60), which is then mapped to the screen.
    EXPECT_EQ(menu.pos(), f.grid->ClientToScreen(QPoint(bounds.left() + bounds.width() - TQXDrawingContext::GetButtonWidth(),
                                                         bounds.top() + bounds.height())));
    // Closes the shown menu before the test ends.
    menu.close();
}

// Each click flips the item's check mark and reports the item index. Index 50 is past the items,
// so it changes nothing and is not reported: the log holds only {3, 3}.
TEST(GridCheckBar, AClickTurnsTheMarkOverAndTells)
{
    GridFixture f;
    f.Build("A");
    QList<int> clicks;
    f.grid->OnCheckCellClick = [&](TQXGridView *, int itemIndex) { clicks.append(itemIndex); };
    f.grid->DoCheckedCellClicked(3);
    EXPECT_TRUE(f.grid->GetItem(3)->IsChecked());
    f.grid->DoCheckedCellClicked(3);
    EXPECT_FALSE(f.grid->GetItem(3)->IsChecked());
    f.grid->DoCheckedCellClicked(50);  // no such item
    EXPECT_EQ(clicks, QList<int>({3, 3}));
}
