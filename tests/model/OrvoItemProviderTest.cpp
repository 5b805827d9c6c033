/*
 * Tests the two ready-made provider chains, the grid's (Chain) and the list view's, on an
 * eight-row table, with a recorder in the listener's place. The grid chain cases turn lists of
 * grouping, sorting and filtering steps into the items shown, and require exactly one Refresh per
 * step. Other tests check how sort fields merge with grouping fields and their directions, that an
 * open edit follows its row, and what listing and searching see through group headers. The filter
 * tests run bad filters through both chains, with an error handler and without one. The last test
 * checks that a chain's destruction reaches its listener.
 */
#include "support/Errors.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/expressions/SyntaxError.h>
#include <qxgrids/model/ItemChains.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QXGrids;
using QXTest::ItemRecorder;

namespace {

using Chain = TQXOrvoGridItemProvider;
using Step = std::function<void(Chain &)>;

// Rows (Key, Region, Product, Amount); every amount differs, so a sort by it orders fully:
//   0 N a 50   1 S b 10   2 E a 70   3 N b 20   4 S a 80   5 E b 30   6 N a 60   7 S b 40
struct Table {
    TQXSimpleDataProvider data;
    Table()
    {
        data.InsertColumns(0, {"Key", "Region", "Product", "Amount"},
                           {ValueTypeNumeric, ValueTypeText, ValueTypeText, ValueTypeNumeric});
        const char *region[] = {"N", "S", "E", "N", "S", "E", "N", "S"};
        const char *product[] = {"a", "b", "a", "b", "a", "b", "a", "b"};
        // Amounts are all different, so for instance a descending sort by amount alone gives r4 r2
        // r6 r0 r7 r5 r3 r1.
        const int amount[] = {50, 10, 70, 20, 80, 30, 60, 40};
        for (int k = 0; k < 8; ++k)
            data.InsertRow(k, {k, region[k], product[k], amount[k]});
    }
};

// "<N>" a group header (named by its value), "r3" the row with key 3, "+" a new row.
QString Name(const TQXGridItem *item)
{
    // A header is named by the grouping field's value in its first item; an item with a negative
    // data row is a new row not yet committed.
    if (auto *group = dynamic_cast<const TQXGridGroupItem *>(item))
        return "<" + group->GetFirstItem()->GetData(group->GetField()).ToString() + ">";
    if (item->DataRow() < 0)
        return "+";
    return "r" + item->GetData(0).ToString();
}

QString Show(const TQXGridItemProvider &provider)
{
    QStringList names;
    for (int i = 0; i < provider.GetItemCount(); ++i)
        names << Name(provider.Item(i));
    return names.join(' ');
}

// The full grid's chain on the table, groups shown expanded with headers only, and a
// recorder in the grid's place.
class OrvoChain : public testing::Test, protected Table {
protected:
    // Declared before chain, so it is destroyed after the chain.
    ItemRecorder rec;
    std::unique_ptr<Chain> chain = Chain::Create();

    void SetUp() override
    {
        chain->SetDataSource(&data);
        chain->SetExpandWhenGrouping(true);
        chain->SetGroupedStyle(ExpandedHeader, CollapsedHeader);
        chain->AddListener(&rec);
    }
    void TearDown() override
    {
        EXPECT_EQ(chain->CheckConsistency().toStdString(), "");
        chain->RemoveListener(&rec);
    }
    QString Show() const { return ::Show(*chain); }
};

TEST_F(OrvoChain, OwnsAndWiresTheChain)
{
    EXPECT_EQ(chain->GetDataSource(), &data);
    EXPECT_EQ(chain->GetItemCount(), 8);
    EXPECT_FALSE(chain->IsGrouped());
    EXPECT_TRUE(chain->GetGroupSorting());
    EXPECT_EQ(chain->GetGroupSortDirection(), SortAscending);
    // The domain lists the values in the order they first appear in the data, not sorted.
    EXPECT_EQ(chain->GetFieldDomain(1), TQXValueList({"N", "S", "E"}));
    data.InsertRow(8, {8, "W", "a", 90});  // data notices rise through the chain to the top
    // One notice is expected: the insertion at item 8.
    EXPECT_EQ(rec.Take(), QStringList({"ItemInserted(8)"}));
}

struct ChainCase {
    const char *name;
    std::vector<Step> steps;  // each one change: exactly one Refresh reaches the grid
    const char *shown;
};

TEST_F(OrvoChain, GroupingSortingAndFilteringGiveTheVisibleItems)
{
    // These factories turn arguments into steps, so each case below can be written as plain data.
    const auto groupBy = [](QList<int> fields, bool sorting, TQXGridSortDirection dir) {
        return [=](Chain &c) { c.GroupBy(fields, sorting, dir); };
    };
    const auto orderBy = [](QList<int> fields, QList<TQXGridSortDirection> dirs) {
        return [=](Chain &c) { c.OrderBy(fields, dirs); };
    };
    const auto add = [](int index, int field) { return [=](Chain &c) { c.AddGroupBy(index, field); }; };
    const auto remove = [](int field) { return [=](Chain &c) { c.RemoveGroupBy(field); }; };
    const auto filter = [](int field, QString criteria) { return [=](Chain &c) { c.AddFilter(field, criteria); }; };
    // Regions ascending, amounts descending within each region: E has r2 (70) and r5 (30); N has
    // r6 (60), r0 (50) and r3 (20); S has r4 (80), r7 (40) and r1 (10).
    const char *byRegionAmountDown = "<E> r2 r5 <N> r6 r0 r3 <S> r4 r7 r1";
    const char *regionsReversedAmountUp = "<S> r1 r7 r4 <N> r3 r0 r6 <E> r5 r2";
    const char *twoLevels = "<E> <a> r2 <b> r5 <N> <a> r6 r0 <b> r3 <S> <a> r4 <b> r7 r1";
    // In the case "a missing direction repeats the last", amount takes the ascending direction
    // given for product. So N shows product a as r0 (50), r6 (60), then b as r3.
    const ChainCase cases[] = {
        {"not grouped: a plain sort", {orderBy({3}, {SortDescending})}, "r4 r2 r6 r0 r7 r5 r3 r1"},
        {"grouped, then a sort within the groups",
         {groupBy({1}, true, SortAscending), orderBy({3}, {SortDescending})},
         byRegionAmountDown},
        {"a sort naming the grouping field turns the groups",
         {groupBy({1}, true, SortAscending), orderBy({1, 3}, {SortDescending, SortAscending})},
         regionsReversedAmountUp},
        {"the grouping field keeps its current direction",
         {groupBy({1}, true, SortDescending), orderBy({3}, {SortAscending})},
         regionsReversedAmountUp},
        {"no sort yet: the group sort direction",
         {groupBy({1}, false, SortDescending), orderBy({3}, {SortAscending})},
         regionsReversedAmountUp},
        {"a missing direction repeats the last",
         {groupBy({1}, true, SortAscending), orderBy({2, 3}, {SortAscending})},
         "<E> r2 r5 <N> r0 r6 r3 <S> r4 r1 r7"},
        {"two levels", {groupBy({1, 2}, true, SortAscending), orderBy({3}, {SortDescending})}, twoLevels},
        {"added fields: an index past the end appends",
         {add(0, 1), add(7, 2), orderBy({3}, {SortDescending})},
         twoLevels},
        {"added fields: index 0 goes first", {add(0, 2), add(0, 1), orderBy({3}, {SortDescending})}, twoLevels},
        {"removing the only field returns to data order", {add(0, 1), remove(1)}, "r0 r1 r2 r3 r4 r5 r6 r7"},
        {"removing the outer field keeps the inner",
         {groupBy({1, 2}, true, SortAscending), remove(1), orderBy({3}, {SortAscending})},
         "<a> r0 r6 r2 r4 <b> r1 r3 r5 r7"},
        {"filters hold across a regrouping",
         {filter(3, "value > 25"), groupBy({1}, true, SortDescending), orderBy({3}, {SortAscending})},
         "<S> r7 r4 <N> r0 r6 <E> r5 r2"},
        {"a filter added while grouped",
         {groupBy({1}, true, SortAscending), orderBy({3}, {SortDescending}), filter(3, "value < 65")},
         "<E> r5 <N> r6 r0 r3 <S> r7 r1"},
        {"a field named twice groups once",
         {groupBy({1, 1}, true, SortAscending), orderBy({3}, {SortDescending})},
         byRegionAmountDown},
    };
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own table, chain and recorder, so no step carries over into the next
        // case.
        Table table;
        std::unique_ptr<Chain> fresh = Chain::Create();
        ItemRecorder grid;
        fresh->SetDataSource(&table.data);
        fresh->SetExpandWhenGrouping(true);
        fresh->SetGroupedStyle(ExpandedHeader, CollapsedHeader);
        fresh->AddListener(&grid);
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE(k);
            c.steps[k](*fresh);
            EXPECT_EQ(grid.Take(), QStringList({"Refresh"}));
            EXPECT_EQ(fresh->CheckConsistency().toStdString(), "");
        }
        EXPECT_EQ(::Show(*fresh).toStdString(), c.shown);
        fresh->RemoveListener(&grid);
    }
}

TEST_F(OrvoChain, SortingWhileGroupedPairsEachFieldWithItsDirection)
{
    // The grouping fields are placed first in the sort list. Field 1 keeps the group direction,
    // descending. Field 2 is named in OrderBy, so it takes the ascending direction given there,
    // and field 3 follows.
    chain->GroupBy({1, 2}, false, SortDescending);  // no sort: the group direction for both
    chain->OrderBy({3, 2}, {SortAscending, SortAscending});
    EXPECT_EQ(chain->GetSortFields(), QList<int>({1, 2, 3}));
    EXPECT_EQ(chain->GetSortDirections(), QList<TQXGridSortDirection>({SortDescending, SortAscending, SortAscending}));
    chain->OrderBy({0}, {SortDescending});  // the grouping fields keep their current directions
    EXPECT_EQ(chain->GetSortFields(), QList<int>({1, 2, 0}));
    EXPECT_EQ(chain->GetSortDirections(), QList<TQXGridSortDirection>({SortDescending, SortAscending, SortDescending}));
    chain->OrderBy({}, {});  // nothing given: the groups alone
    EXPECT_EQ(chain->GetSortFields(), QList<int>({1, 2}));
}

TEST_F(OrvoChain, GroupingAFieldAgainChangesNothing)
{
    chain->AddGroupBy(0, 1);
    chain->AddGroupBy(1, 2);
    chain->OrderBy({3}, {SortDescending});
    const QString shown = Show();
    rec.Take();
    // Field 2 is already grouped, and so is field 1 on the next line, even at an index past the
    // end; neither sends a notice or changes the fields.
    chain->AddGroupBy(0, 2);
    chain->AddGroupBy(5, 1);
    EXPECT_TRUE(rec.Take().isEmpty());
    EXPECT_EQ(chain->GetGroupByFields(), QList<int>({1, 2}));
    EXPECT_EQ(chain->GetSortFields(), QList<int>({1, 2, 3}));  // the user's sort stays
    EXPECT_EQ(Show(), shown);
    chain->RemoveGroupBy(3);  // not a grouping field: nothing either
    EXPECT_TRUE(rec.Take().isEmpty());
    EXPECT_EQ(chain->GetSortFields(), QList<int>({1, 2, 3}));
    EXPECT_EQ(chain->GetGroupLevels(), 2);
}

TEST_F(OrvoChain, TheEditBufferFollowsItsRowAcrossRegroupingAndSorting)
{
    // Opens an edit of amount on the row with key 4 without committing it. The chain shows 999
    // from its buffer while the data still holds 80.
    chain->UpdateData(4, 3, 999);  // key 4
    // Read again after every step, because regrouping and sorting move the edited item to a new
    // index.
    const auto editedAt = [this] { return chain->GetEditingItem()->GetIndex(); };
    const Step steps[] = {
        [](Chain &c) { c.GroupBy({1}, true, SortAscending); },
        [](Chain &c) { c.OrderBy({3}, {SortDescending}); },
        [](Chain &c) { c.AddGroupBy(0, 2); },
        [](Chain &c) { c.RemoveGroupBy(2); },
    };
    for (const Step &step : steps) {
        step(*chain);
        ASSERT_TRUE(chain->IsEditing());
        EXPECT_EQ(chain->Item(editedAt())->DataRow(), 4);
        EXPECT_EQ(chain->GetData(editedAt(), 3), TQXValue(999));
        EXPECT_EQ(chain->CheckConsistency().toStdString(), "");
    }
    chain->Commit();
    // Only the commit writes the buffered value into the data.
    EXPECT_EQ(data.GetData(4, 3), TQXValue(999));
}

TEST_F(OrvoChain, ListsAndSearchesWhatIsGrouped)
{
    chain->GroupBy({1}, true, SortAscending);
    chain->OrderBy({3}, {SortDescending});  // <E> r2 r5 <N> r6 r0 r3 <S> r4 r7 r1
    int rows = 0;
    for (const TQXGridItem *item : chain->GetAllItems())
        rows += item->DataRow() >= 0 ? 1 : 0;
    EXPECT_EQ(rows, 8);
    // The shown items are <E> r2 r5 <N> r6 r0 r3 …. The search ignores letter case and skips the
    // <N> header at 3, so "n" first matches r6 at 4. Starting at 5 finds r0; starting at 7 reaches
    // only the S items.
    EXPECT_EQ(chain->FindItem({1}, {"n"}, {}, 0, 11), 4);
    EXPECT_EQ(chain->FindItem({1}, {"n"}, {}, 5, 11), 5);
    EXPECT_EQ(chain->FindItem({1}, {"n"}, {}, 7, 11), -1);
}

// --- The list view's chain --------------------------------------------------------------------

class ListChain : public testing::Test, protected Table {
protected:
    ItemRecorder rec;
    std::unique_ptr<TQXListViewItemProvider> chain = TQXListViewItemProvider::Create();

    void SetUp() override
    {
        chain->SetDataSource(&data);
        chain->AddListener(&rec);
    }
    void TearDown() override
    {
        EXPECT_EQ(chain->CheckConsistency().toStdString(), "");
        chain->RemoveListener(&rec);
    }
};

TEST_F(ListChain, SortsAndFiltersWithOneRefreshEach)
{
    // Each of the three calls below sends one Refresh.
    chain->OrderBy({3}, {SortDescending});
    chain->AddFilter(1, "value = 'S'");
    // The returned filter is kept so that this exact filter can be removed later.
    TQXColumnFilter *north = chain->AddFilter(1, "value = 'N'");
    EXPECT_EQ(rec.Take(), QStringList({"Refresh", "Refresh", "Refresh"}));
    // Both filters are on field 1, and rows of N as well as S remain, so a row passing either
    // filter is shown.
    EXPECT_EQ(Show(*chain), "r4 r6 r0 r7 r3 r1");
    EXPECT_TRUE(chain->IsFiltered(1));
    chain->RemoveFilter(1, north);
    // The filter was already removed, so only the first removal sends a Refresh.
    chain->RemoveFilter(1, north);  // gone already: nothing
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Show(*chain), "r4 r7 r1");
    chain->ClearAllFilters();
    EXPECT_EQ(Show(*chain), "r4 r2 r6 r0 r7 r5 r3 r1");
    EXPECT_EQ(chain->GetSortFields(), QList<int>({3}));
}

TEST_F(ListChain, ListsAndSearchesItsItemsWithinTheRange)
{
    // Item positions are r0 0, r1 1, r3 2, r4 3, r6 4, r7 5. So N sits at 0, 2 and 4, and S at 1,
    // 3 and 5; the last search shows an out-of-range span and a lower-case "s" still finding 1.
    chain->AddFilter(1, "value <> 'E'");  // r0 r1 r3 r4 r6 r7
    EXPECT_EQ(chain->GetAllItems().size(), 6);
    struct Search {
        const char *region;
        int start, end;
        int found;
    };
    const Search searches[] = {
        {"N", 0, 6, 0}, {"N", 1, 6, 2}, {"N", 3, 6, 4}, {"N", 5, 6, -1}, {"S", 0, 1, -1},
        {"S", 0, 2, 1}, {"E", 0, 6, -1}, {"s", -3, 99, 1},
    };
    for (const Search &s : searches) {
        SCOPED_TRACE(s.region + QString(" %1..%2").arg(s.start).arg(s.end).toStdString());
        EXPECT_EQ(chain->FindItem({1}, {s.region}, {}, s.start, s.end), s.found);
    }
    // A new row inserted at 2 moves the items after it one place on and matches nothing.
    chain->Insert(2, {9, "N", "a", 1});
    EXPECT_EQ(Show(*chain), "r0 r1 + r3 r4 r6 r7");
    // Positions are now r0 0, r1 1, + 2, r3 3, r4 4. So N from 2 skips the new row and finds 3,
    // and S from 2 to 5 finds r4 at 4.
    const Search inserted[] = {{"N", 2, 7, 3}, {"N", 3, 7, 3}, {"N", 4, 7, 5}, {"S", 0, 2, 1}, {"S", 2, 5, 4}};
    for (const Search &s : inserted) {
        SCOPED_TRACE(s.region + QString(" %1..%2 inserting").arg(s.start).arg(s.end).toStdString());
        EXPECT_EQ(chain->FindItem({1}, {s.region}, {}, s.start, s.end), s.found);
    }
    EXPECT_EQ(chain->GetAllItems().size(), 6);  // a new row is not one before its commit
    // Cancel drops the new row, so the chain is consistent again for TearDown.
    chain->Cancel();
}

// --- A filter that cannot be applied ------------------------------------------------------------

struct FilterPath {
    const char *name;
    std::function<void(TQXGridChainItemProvider &)> run;
    const char *shown;         // rows left by the good filters
    const char *reported;      // "field:criteria" of the bad filters
    // The number of notices the listener receives during run.
    int refreshes;
};

// A template so both chain types run the same paths through their common base class.
template <class ChainT> void CheckFilterPaths()
{
    // The cases expect no Refresh when the text does not parse, and one Refresh when it parses but
    // does not yield a Boolean.
    const FilterPath paths[] = {
        {"a text that does not parse",
         [](TQXGridChainItemProvider &c) { EXPECT_EQ(c.AddFilter(1, "value = (1"), nullptr); },
         "r0 r1 r2 r3 r4 r5 r6 r7", "1:value = (1", 0},
        {"a result that is not a Boolean",
         [](TQXGridChainItemProvider &c) { EXPECT_EQ(c.AddFilter(1, "value"), nullptr); },
         "r0 r1 r2 r3 r4 r5 r6 r7", "1:value", 1},
        {"beside good ones, not parsing in an update",
         [](TQXGridChainItemProvider &c) {
             c.BeginFiltering();
             c.ClearAllFilters();
             c.AddFilter(3, "value > 25");
             c.AddFilter(1, "value = (1");
             c.AddFilter(1, "value <> 'E'");
             c.EndFiltering();
         },
         "r0 r4 r6 r7", "1:value = (1", 1},
        {"beside good ones, failing on a row in an update",
         [](TQXGridChainItemProvider &c) {
             c.BeginFiltering();
             c.AddFilter(3, "value > 25");
             c.AddFilter(2, "value");
             c.AddFilter(1, "value <> 'E'");
             c.EndFiltering();
         },
         "r0 r4 r6 r7", "2:value", 1},
        {"two failing at once", [](TQXGridChainItemProvider &c) {
             c.BeginFiltering();
             c.AddFilter(2, "value");
             c.AddFilter(1, "value");
             // With the bad filters dropped, amount < 45 keeps r1 (10), r3 (20), r5 (30) and r7
             // (40).
             c.AddFilter(3, "value < 45");
             c.EndFiltering();
         },
         "r1 r3 r5 r7", "2:value 1:value", 1},
    };
    for (const FilterPath &p : paths) {
        SCOPED_TRACE(p.name);
        Table table;
        auto chain = ChainT::Create();
        chain->SetDataSource(&table.data);
        ItemRecorder grid;
        chain->AddListener(&grid);
        QStringList reported;
        // With this handler set, each bad filter is reported here as "field:criteria" instead of
        // being thrown.
        chain->OnFilterError = [&reported](int field, const QString &criteria, const std::exception &error) {
            EXPECT_STRNE(error.what(), "");
            reported << QStringLiteral("%1:%2").arg(field).arg(criteria);
        };
        p.run(*chain);
        // The filtering update must be closed even after an error, so later filters apply at once.
        EXPECT_FALSE(chain->IsFilteringOpen());
        EXPECT_EQ(reported.join(' ').toStdString(), p.reported);
        EXPECT_EQ(grid.Take().size(), p.refreshes);
        EXPECT_EQ(Show(*chain).toStdString(), p.shown);
        EXPECT_EQ(chain->CheckConsistency().toStdString(), "");
        // Filtering goes on working.
        chain->AddFilter(0, "value < 2");
        EXPECT_EQ(grid.Take(), QStringList({"Refresh"}));
        // Key < 2 leaves r0 and r1 when no other filter is in place. Otherwise only one row
        // remains: r0 from "r0 r4 r6 r7", or r1 from "r1 r3 r5 r7".
        EXPECT_EQ(Show(*chain).split(' ').size(), p.shown == QString("r0 r1 r2 r3 r4 r5 r6 r7") ? 2 : 1);
        chain->RemoveListener(&grid);
    }
}

TEST(ChainFilters, ABadFilterIsReportedAndDroppedOnEveryPath)
{
    CheckFilterPaths<TQXOrvoGridItemProvider>();
    CheckFilterPaths<TQXListViewItemProvider>();
}

TEST(ChainFilters, WithoutAHandlerTheErrorIsRaisedOnceFilteringIsWhole)
{
    Table table;
    auto chain = TQXOrvoGridItemProvider::Create();
    chain->SetDataSource(&table.data);
    chain->GroupBy({1}, true, SortAscending);
    chain->BeginFiltering();
    chain->AddFilter(3, "value > 25");
    // Without a handler, the syntax error is thrown while the update is still open.
    EXPECT_THROW(chain->AddFilter(1, "value = (1"), TQXSyntaxError);
    EXPECT_FALSE(chain->IsFilteringOpen());  // the caller's end of the update will not come
    // Amount > 25 keeps 50, 70, 80, 30, 60 and 40, which is 6 rows.
    EXPECT_EQ(chain->GetRowCount(), 6);      // the good filter applies
    // A criteria that yields no Boolean throws an EVariantError and leaves field 1 unfiltered.
    EXPECT_THROW(chain->AddFilter(1, "value"), EVariantError);
    EXPECT_FALSE(chain->IsFiltered(1));
    EXPECT_EQ(chain->GetRowCount(), 6);
    chain->AddFilter(1, "value = 'N'");
    // Only r0 (50) and r6 (60) are both in N and above 25; r3 (20) is filtered out.
    EXPECT_EQ(chain->GetRowCount(), 2);
    EXPECT_EQ(chain->CheckConsistency().toStdString(), "");
}

TEST(ChainFilters, RegroupingReappliesTheFiltersOnce)
{
    Table table;
    auto chain = TQXOrvoGridItemProvider::Create();
    chain->SetDataSource(&table.data);
    chain->SetExpandWhenGrouping(true);
    chain->SetGroupedStyle(ExpandedHeader, CollapsedHeader);
    chain->AddFilter(3, "value > 25");
    ItemRecorder grid;
    chain->AddListener(&grid);
    // The filter was added before grouping; each of these three regroupings sends a single Refresh
    // and keeps the same 6 rows.
    chain->AddGroupBy(0, 2);
    chain->AddGroupBy(0, 1);
    chain->RemoveGroupBy(2);
    EXPECT_EQ(grid.Take(), QStringList({"Refresh", "Refresh", "Refresh"}));
    EXPECT_EQ(chain->GetRowCount(), 6);
    EXPECT_EQ(chain->GetGroupByFields(), QList<int>({1}));
    EXPECT_EQ(chain->CheckConsistency().toStdString(), "");
    chain->RemoveListener(&grid);
}

TEST(ChainLifetime, TheGridHearsTheChainGo)
{
    Table table;
    auto chain = TQXOrvoGridItemProvider::Create();
    chain->SetDataSource(&table.data);
    chain->GroupBy({1}, true, SortAscending);
    // Records Disposed so the test can see the notice among what the recorder takes.
    struct Recorder : ItemRecorder {
        void Disposed() override { Add("Disposed"); }
    } grid;
    chain->AddListener(&grid);
    // The listener is still attached when the chain is destroyed; the table's data must keep its
    // eight rows.
    chain.reset();
    EXPECT_EQ(grid.Take(), QStringList({"Disposed"}));
    EXPECT_EQ(table.data.GetRowCount(), 8);
}

} // namespace
