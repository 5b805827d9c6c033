#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/ItemSorters.h>

#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QXGrids;
using QXTest::ItemRecorder;

namespace {

class DefaultProvider : public testing::Test {
protected:
    ItemRecorder rec;  // declared first: hears the provider's last Reset
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;

    // Fields: Key (numeric), Name (text), Group (numeric); one row per key.
    void Fill(const QList<int> &keys)
    {
        data.InsertColumns(0, {"Key", "Name", "Group"}, {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric});
        for (int k : keys)
            data.InsertRow(data.GetRowCount(), {k, QStringLiteral("n%1").arg(k), k % 2});
        items.SetDataSource(&data);
        items.AddListener(&rec);
    }
    // Data rows in item order.
    QList<int> Rows() const
    {
        QList<int> out;
        for (int i = 0; i < items.GetItemCount(); ++i)
            out << items.Item(i)->DataRow();
        return out;
    }
    QList<int> Keys() const
    {
        QList<int> out;
        for (int i = 0; i < items.GetItemCount(); ++i)
            out << items.GetData(i, 0).AsInteger();
        return out;
    }
    void TearDown() override { EXPECT_EQ(items.CheckConsistency().toStdString(), ""); }
};

TEST_F(DefaultProvider, UnsortedItemsFollowDataRows)
{
    Fill({10, 11, 12, 13, 14});
    EXPECT_EQ(Rows(), QList<int>({0, 1, 2, 3, 4}));
    data.InsertRow(2, {99});
    EXPECT_EQ(rec.Take(), QStringList({"ItemInserted(2)"}));
    EXPECT_EQ(Rows(), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(items.GetData(2, 0), TQXValue(99));
    EXPECT_EQ(items.CheckConsistency().toStdString(), "");

    data.RemoveRow(0);
    EXPECT_EQ(rec.Take(), QStringList({"ItemDeleted(0)"}));
    EXPECT_EQ(items.GetData(0, 0), TQXValue(11));

    data.SetData(1, 1, "changed");
    data.UpdateRow(3, {1});
    data.RemoveRows({0, 1});
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(1)", "ItemUpdated(3)", "Refresh"}));
    EXPECT_EQ(items.GetItemCount(), 3);
}

TEST_F(DefaultProvider, SortedInsertIsOneRefresh)
{
    Fill({3, 1, 2});
    items.OrderBy({0}, {SortAscending}, false);
    EXPECT_TRUE(rec.Take().isEmpty());
    EXPECT_EQ(Keys(), QList<int>({1, 2, 3}));
    data.InsertRow(0, {0});
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({0, 1, 2, 3}));
    data.RemoveRow(3);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({0, 1, 3}));
    // Updates are relayed at the item that shows the row.
    data.SetData(0, 1, "x");  // data row 0 holds key 0, first in order
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(0)"}));
    EXPECT_EQ(items.ItemOfData(1), 2);
    EXPECT_EQ(items.FindRow(1)->DataRow(), 1);
}

TEST_F(DefaultProvider, MultiFieldOrder)
{
    Fill({1, 4, 2, 3, 6, 5});
    items.OrderBy({2, 0}, {SortDescending}, true);  // Group desc, then Key desc
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({5, 3, 1, 6, 4, 2}));
    items.OrderBy({2, 0}, {SortAscending, SortDescending}, false);
    EXPECT_EQ(Keys(), QList<int>({6, 4, 2, 5, 3, 1}));
    EXPECT_EQ(items.GetSortDirections(), QList<TQXGridSortDirection>({SortAscending, SortDescending}));
    items.OrderBy({}, {}, true);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Rows(), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(items.IsSorting());
}

TEST_F(DefaultProvider, OrderByKeepsTheItems)
{
    Fill({2, 1});
    TQXGridItem *first = items.Item(0);
    items.OrderBy({0}, {}, false);
    EXPECT_EQ(items.Item(1), first);  // the same object, now showing data row 1's place
    EXPECT_EQ(items.GetSortDirections(), QList<TQXGridSortDirection>({SortAscending}));
}

TEST_F(DefaultProvider, MaxItemCountCapsAndPatchesStayConsistent)
{
    Fill({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    items.SetMaxItemCount(3);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(items.GetItemCount(), 3);
    EXPECT_EQ(items.ItemOfData(5), -1);
    items.SetMaxItemCount(3);
    EXPECT_TRUE(rec.Take().isEmpty());

    data.InsertRow(8, {80});  // past the cap: nothing shown changes
    EXPECT_TRUE(rec.Take().isEmpty());
    data.InsertRow(1, {10});  // among the shown rows: the last one falls out
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({0, 10, 1}));
    EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    data.RemoveRow(0);
    EXPECT_EQ(Keys(), QList<int>({10, 1, 2}));
    EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    data.RemoveRow(9);
    EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    items.SetMaxItemCount(-5);  // raised to 0: no cap
    EXPECT_EQ(items.GetItemCount(), data.GetRowCount());
}

TEST_F(DefaultProvider, FixedItemsStayOutOfSorting)
{
    Fill({9, 8, 3, 1, 2});
    items.SetFixed(2, false, false);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    items.OrderBy({0}, {}, false);
    EXPECT_EQ(Keys(), QList<int>({9, 8, 1, 2, 3}));
    EXPECT_EQ(items.GetFixedCount(), 2);
    items.SetFixed(2, true, false);  // fixed rows sort too now
    EXPECT_EQ(Keys(), QList<int>({1, 2, 3, 8, 9}));
    items.SetFixed(2, true, true);  // unchanged: nothing
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    items.SetFixed(99, true, false);
    EXPECT_EQ(items.GetFixedCount(), 5);
}

TEST_F(DefaultProvider, FixedItemsLeaveAtMostOneRowUnsorted)
{
    Fill({5, 4, 3});
    items.SetFixed(2, false, false);
    items.OrderBy({0}, {}, false);
    EXPECT_EQ(Keys(), QList<int>({5, 4, 3}));
}

TEST_F(DefaultProvider, FieldDomain)
{
    Fill({1, 2, 3, 4});
    data.SetData(0, 1, "A");
    data.SetData(1, 1, "A");
    data.SetData(2, 1, "B");
    data.SetData(3, 1, "A");
    EXPECT_EQ(items.GetFieldDomain(1), TQXValueList({"A", "B"}));
    data.SetData(0, 1, TQXValue());  // a leading empty value is not listed
    EXPECT_EQ(items.GetFieldDomain(1), TQXValueList({"A", "B"}));
}

TEST_F(DefaultProvider, ChecksFromABooleanField)
{
    Fill({1, 2, 3});
    data.SetData(0, 1, true);
    data.SetData(1, 1, "not a Boolean");
    data.SetData(2, 1, TQXValue::Null());
    rec.Take();
    items.CheckItem(1, true);
    EXPECT_EQ(rec.Take(), QStringList({"ItemChecked(1)"}));
    items.ResetItemsChecked(1, true);
    EXPECT_TRUE(items.Item(0)->IsChecked());
    EXPECT_FALSE(items.Item(1)->IsChecked());
    EXPECT_FALSE(items.Item(2)->IsChecked());
    EXPECT_EQ(rec.Take(), QStringList({"ItemChecked(0)", "ItemChecked(1)", "Refresh"}));
    items.ResetItemsChecked(7, true);  // no such field: nothing at all
    EXPECT_TRUE(rec.Take().isEmpty());
    items.CheckItem(0, true);  // unchanged
    EXPECT_TRUE(rec.Take().isEmpty());
    EXPECT_THROW(items.CheckItem(5, true), EListError);
}

TEST_F(DefaultProvider, DataSourceLifecycle)
{
    TQXDefaultGridItemProvider empty;
    ItemRecorder emptyRec;
    empty.AddListener(&emptyRec);
    empty.SetDataSource(nullptr);
    EXPECT_TRUE(emptyRec.log.isEmpty());
    empty.RemoveListener(&emptyRec);

    Fill({1, 2});
    items.SetDataSource(nullptr);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(items.GetItemCount(), 0);
    data.InsertRow(0, {3});  // no longer listened to
    EXPECT_TRUE(rec.Take().isEmpty());

    auto doomed = std::make_unique<TQXSimpleDataProvider>();
    doomed->InsertColumns(0, {"A"}, {});
    doomed->InsertRow(0, {1});
    items.SetDataSource(doomed.get());
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    doomed.reset();  // the provider goes away under the items
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(items.GetDataSource(), nullptr);
    EXPECT_EQ(items.GetItemCount(), 0);
}

TEST_F(DefaultProvider, ResetAndRefreshFromTheData)
{
    Fill({1, 2});
    data.ClearRows();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    data.BeginUpdate();
    data.InsertRow(0, {5});
    data.EndUpdate(true);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(items.GetItemCount(), 1);
    items.ResetItems();
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
}

TEST_F(DefaultProvider, Errors)
{
    Fill({1, 2});
    try {
        items.AddListener(nullptr);
        FAIL() << "no error";
    } catch (const EArgumentNilException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Argument 'listener' is nil"));
    }
    const auto message = [](auto fn) {
        try {
            fn();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(message([&] { items.Exchange(2, 0); }), QStringLiteral("index1: 2"));
    EXPECT_EQ(message([&] { items.Exchange(0, -1); }), QStringLiteral("index2: -1"));
    items.Exchange(1, 1);
    TQXDefaultGridItemProvider detached;
    EXPECT_TRUE(message([&] { (void)detached.GetData(0, 0); }).startsWith(QStringLiteral("DataSource is nil (")));
    EXPECT_THROW(detached.SetData(0, 0, 1), EAssertionFailed);
}

// Reorder makes in one pass the moves that an Exchange per misplaced item makes, and sends
// nothing; an order that is not a permutation of the range changes nothing.
TEST_F(DefaultProvider, ReorderAppliesAWholePermutation)
{
    Fill({10, 11, 12, 13, 14, 15, 16});
    TQXSimpleDataProvider copy;
    TQXDefaultGridItemProvider exchanged;
    copy.InsertColumns(0, {"Key"}, {ValueTypeNumeric});
    for (int k = 10; k <= 16; ++k)
        copy.InsertRow(copy.GetRowCount(), {k});
    exchanged.SetDataSource(&copy);
    items.OrderBy({0}, {SortDescending}, false);  // not in data order to start with
    exchanged.OrderBy({0}, {SortDescending}, false);

    const std::vector<int> order = {4, 0, 3, 1, 2};  // item 1 + k takes the item at 1 + order[k]
    items.Reorder(1, order);
    EXPECT_TRUE(rec.Take().isEmpty());
    // The same permutation by exchanges: position k takes the item wanted, wherever it is now.
    std::vector<int> at = {0, 1, 2, 3, 4};  // at[j]: where the item first at offset j is now
    std::vector<int> held = {0, 1, 2, 3, 4};  // held[p]: the first offset of the item now at p
    for (int k = 0; k < 5; ++k) {
        const int p = at[std::size_t(order[std::size_t(k)])];
        exchanged.Exchange(1 + k, 1 + p);
        std::swap(held[std::size_t(k)], held[std::size_t(p)]);
        at[std::size_t(held[std::size_t(k)])] = k;
        at[std::size_t(held[std::size_t(p)])] = p;
    }
    QList<int> expected;
    for (int i = 0; i < exchanged.GetItemCount(); ++i)
        expected << exchanged.Item(i)->DataRow();
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Rows(), QList<int>({6, 1, 5, 2, 4, 3, 0}));
    for (int i = 0; i < items.GetItemCount(); ++i)
        EXPECT_EQ(items.ItemOfData(items.Item(i)->DataRow()), i);

    const QList<int> before = Rows();
    EXPECT_THROW(items.Reorder(1, std::vector<int>{0, 0, 1}), EArgumentException);  // a repeat
    EXPECT_THROW(items.Reorder(0, std::vector<int>{1, 2}), EArgumentException);     // out of the range
    EXPECT_THROW(items.Reorder(0, std::vector<int>{0, -1}), EArgumentException);
    EXPECT_THROW(items.Reorder(5, std::vector<int>{0, 1, 2}), EArgumentOutOfRangeException);
    EXPECT_THROW(items.Reorder(-1, std::vector<int>{0}), EArgumentOutOfRangeException);
    items.Reorder(7, {});  // an empty range at the end
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(rec.Take().isEmpty());
    exchanged.SetDataSource(nullptr);
}

// Rows (Rank, Tag, Id) with many equal ranks and tags, sorted on Rank ascending then Tag
// descending; Id tells the rows apart.
class SortedPlacement : public testing::Test {
protected:
    ItemRecorder rec;
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;
    unsigned seed = 7;
    int nextId = 0;

    void SetUp() override
    {
        data.InsertColumns(0, {"Rank", "Tag", "Id"}, {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric});
        for (int i = 0; i < 24; ++i)
            data.InsertRow(i, NewRow());
        items.SetDataSource(&data);
        items.OrderBy({0, 1}, {SortAscending, SortDescending}, false);
        items.AddListener(&rec);
    }
    void TearDown() override { EXPECT_EQ(items.CheckConsistency().toStdString(), ""); }
    int Random(int bound) { return int((seed = seed * 1103515245u + 12345u) >> 8) % bound; }
    TQXValueList NewRow() { return {Random(3), Random(2) ? "x" : "y", nextId++}; }

    // The sort keys in item order, and the items' own objects by Id.
    static QStringList Keys(const TQXDefaultGridItemProvider &provider)
    {
        QStringList keys;
        for (int i = 0; i < provider.GetItemCount(); ++i)
            keys << provider.GetData(i, 0).ToString() + provider.GetData(i, 1).ToString();
        return keys;
    }
    QMap<int, TQXGridItem *> ItemsById() const
    {
        QMap<int, TQXGridItem *> byId;
        for (int i = 0; i < items.GetItemCount(); ++i)
            byId[items.GetData(i, 2).AsInteger()] = items.Item(i);
        return byId;
    }
    // What a provider set up the same way, sorting all rows from scratch, shows.
    QStringList FullSortKeys()
    {
        TQXDefaultGridItemProvider fresh;
        fresh.SetSorter(items.GetSorter() == TQXGridItemQuickSorter::Shared() ? nullptr : items.GetSorter());
        fresh.SetFixed(items.GetFixedCount(), fixedSorting, false);
        fresh.SetDataSource(&data);
        fresh.OrderBy(items.GetSortFields(), items.GetSortDirections(), false);
        return Keys(fresh);
    }
    bool fixedSorting = false;
};

// Each insert and removal keeps the other items (the same objects, in the same order) and gives
// the sort keys of a full sort; listeners hear one Refresh, as for any change of a sorted list.
TEST_F(SortedPlacement, InsertsAndRemovalsGiveTheOrderOfAFullSort)
{
    struct Variant {
        const char *name;
        int fixed;
        bool fixedSorting;
    } variants[] = {
        {"all rows sorted", 0, false}, {"two fixed rows apart", 2, false}, {"two fixed rows sorted", 2, true}};
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        fixedSorting = v.fixedSorting;
        items.SetFixed(v.fixed, v.fixedSorting, false);
        rec.Take();
        for (int step = 0; step < 40; ++step) {
            const QMap<int, TQXGridItem *> before = ItemsById();
            const bool insert = step % 3 != 2;
            const int row = v.fixed + Random(data.GetRowCount() + (insert ? 1 : 0) - v.fixed);
            QMap<int, TQXGridItem *> kept = before;
            if (insert) {
                data.InsertRow(row, NewRow());
            } else {
                kept.remove(data.GetData(row, 2).AsInteger());
                data.RemoveRow(row);
            }
            ASSERT_EQ(items.CheckConsistency().toStdString(), "") << "step " << step;
            EXPECT_EQ(Keys(items), FullSortKeys()) << "step " << step;
            EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
            QMap<int, TQXGridItem *> after = ItemsById();
            if (insert)
                after.remove(nextId - 1);  // the new row's item
            EXPECT_TRUE(after == kept) << "items recreated at step " << step;
        }
        // Among fixed rows apart from sorting the provider sorts anew, with the same result.
        data.InsertRow(0, NewRow());
        EXPECT_EQ(Keys(items), FullSortKeys());
        data.RemoveRow(1);
        EXPECT_EQ(Keys(items), FullSortKeys());
        EXPECT_EQ(rec.Take(), QStringList({"Refresh", "Refresh"}));
    }
}

// Several rows removed at once (a duplicate among them) leave the other items, the same
// objects, where a full sort puts them (or in data order, unsorted), told by one Refresh.
TEST_F(SortedPlacement, RemovingSeveralRowsKeepsTheOthers)
{
    struct Variant {
        const char *name;
        int fixed;
        bool sorted;
    } variants[] = {{"all rows sorted", 0, true}, {"two fixed rows apart", 2, true}, {"unsorted", 0, false}};
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        while (data.GetRowCount() < 24)
            data.InsertRow(data.GetRowCount(), NewRow());
        items.SetFixed(v.fixed, false, false);
        items.OrderBy(v.sorted ? QList<int>{0, 1} : QList<int>{}, {SortAscending, SortDescending}, false);
        rec.Take();
        for (int step = 0; step < 5; ++step) {
            QMap<int, TQXGridItem *> kept = ItemsById();
            QList<int> rows;
            for (int k = 0; k < 3; ++k)
                rows << v.fixed + Random(data.GetRowCount() - v.fixed);
            rows << rows.first();
            for (int row : rows)
                kept.remove(data.GetData(row, 2).AsInteger());
            data.RemoveRows(rows);
            ASSERT_EQ(items.CheckConsistency().toStdString(), "") << "step " << step;
            if (v.sorted)
                EXPECT_EQ(Keys(items), FullSortKeys()) << "step " << step;
            else
                for (int i = 0; i < items.GetItemCount(); ++i)
                    EXPECT_EQ(items.Item(i)->DataRow(), i);
            EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
            EXPECT_TRUE(ItemsById() == kept) << "items recreated at step " << step;
        }
    }
}

// Where the list may no longer be in order, a new row makes the provider sort again from
// scratch, so the result is still that of a full sort.
TEST_F(SortedPlacement, AListOutOfOrderIsSortedAgain)
{
    struct Case {
        const char *name;
        std::function<void()> disturb;
    } cases[] = {
        {"a sort value moved", [this] { data.SetData(items.Item(0)->DataRow(), 0, 9); }},
        {"a sort value kept in place", [this] { data.SetData(items.Item(0)->DataRow(), 1, "z"); }},
        {"a row updated", [this] { data.UpdateRow(items.Item(1)->DataRow(), {-1, "a", 99}); }},
        {"items exchanged", [this] { items.Exchange(0, items.GetItemCount() - 1); }},
        {"items reordered", [this] { items.Reorder(1, std::vector<int>{1, 0}); }},
        {"another sorter", [this] { items.SetSorter(std::make_shared<TQXGridItemNullSorter>()); }},
        {"the quick sorter again",
         [this] {
             items.SetSorter(std::make_shared<TQXGridItemNullSorter>());
             items.OrderBy({0, 1}, {SortAscending, SortDescending}, false);
             items.SetSorter(nullptr);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        items.SetSorter(nullptr);
        items.OrderBy({0, 1}, {SortAscending, SortDescending}, false);
        c.disturb();
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
        data.InsertRow(Random(data.GetRowCount() + 1), NewRow());
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
        EXPECT_EQ(Keys(items), FullSortKeys());
        data.RemoveRow(Random(data.GetRowCount()));
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    }
}

// The data row -> item look-up follows every kind of change, sorted or not, capped or not.
TEST_F(SortedPlacement, LookupsFollowEveryChange)
{
    const auto check = [this](const char *what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(items.CheckConsistency().toStdString(), "");
        for (int i = 0; i < items.GetItemCount(); ++i) {
            const int row = items.Item(i)->DataRow();
            EXPECT_EQ(items.ItemOfData(row), i);
            EXPECT_EQ(items.FindRow(row), items.Item(i));
        }
        EXPECT_EQ(items.ItemOfData(items.GetItemCount()), -1);
        EXPECT_EQ(items.FindRow(-1), nullptr);
    };
    check("sorted");
    items.Exchange(2, 5);
    check("exchanged");
    data.RemoveRows({0, 3, 4});
    check("rows removed");
    items.SetMaxItemCount(10);
    check("capped");
    data.InsertRow(2, NewRow());
    data.RemoveRow(0);
    check("capped and changed");
    items.SetMaxItemCount(0);
    items.OrderBy({}, {}, false);
    check("unsorted");
    data.InsertRow(3, NewRow());
    data.RemoveRow(7);
    check("unsorted and changed");
    items.OrderBy({2}, {SortDescending}, false);
    data.InsertRow(0, NewRow());
    check("sorted again");
    data.ClearRows();
    check("empty");
}

TEST_F(DefaultProvider, WritesGoToTheDataAndComeBack)
{
    Fill({1, 2});
    items.OrderBy({0}, {SortDescending}, false);
    items.SetData(0, 1, "top");  // item 0 shows data row 1
    EXPECT_EQ(data.GetData(1, 1), TQXValue("top"));
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(0)"}));
}

} // namespace
