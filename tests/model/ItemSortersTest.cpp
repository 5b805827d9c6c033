/*
 * Tests the quick sorter on a single numeric column. It sorts a range of items both ways, leaves
 * items outside the range in place, and does nothing for reversed ranges or fields out of bounds.
 * Equal or mixed values must lose no row, and large inputs must end up in order. The Sorters
 * fixture fills the column, attaches default items, and reads back values or data rows in item
 * order. The SorterPaths tests compare the keyed sort with the item-by-item path: providers whose
 * GetSortKeys returns false force that path, and both paths must give the same row order, ties
 * included.
 */
#include "support/Printing.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/data/TypedDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/ItemSorters.h>

#include <gtest/gtest.h>

#include <random>

using namespace QXGrids;

namespace {

class Sorters : public testing::Test {
protected:
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;

    // Inserts the column first and attaches the items only after all rows are in, so the items are
    // built over the full data.
    void Fill(const TQXValueList &values)
    {
        data.InsertColumns(0, {"V"}, {ValueTypeNumeric});
        for (const TQXValue &v : values)
            data.InsertRow(data.GetRowCount(), {v});
        items.SetDataSource(&data);
    }
    // The values in item order.
    TQXValueList Order() const
    {
        TQXValueList out;
        for (int i = 0; i < items.GetItemCount(); ++i)
            out << items.GetData(i, 0);
        return out;
    }
    // Every data row still shown exactly once?
    bool EachRowOnce() const
    {
        // Collects the data row behind every item and sorts the list; each position must then hold
        // its own index. For example, {2, 0, 1} becomes {0, 1, 2} and passes, while {0, 0, 2}
        // fails at index 1.
        QList<int> rows;
        for (int i = 0; i < items.GetItemCount(); ++i)
            rows << items.Item(i)->DataRow();
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i] != i)
                return false;
        return rows.size() == data.GetRowCount();
    }
    // From and to are inclusive item indexes, so 0 to 2 covers all three items of a three-row
    // fill.
    void Run(int field, TQXGridSortDirection dir, int from, int to)
    {
        TQXGridItemQuickSorter().Run(&items, field, dir, from, to);
    }
};

TEST_F(Sorters, SortsARangeBothWays)
{
    Fill({3, 1, 2});
    Run(0, SortAscending, 0, 2);
    EXPECT_EQ(Order(), TQXValueList({1, 2, 3}));
    Run(0, SortDescending, 0, 2);
    EXPECT_EQ(Order(), TQXValueList({3, 2, 1}));
}

TEST_F(Sorters, LeavesItemsOutsideTheRangeAndBadFieldsAlone)
{
    Fill({9, 3, 1, 2, 0});
    // Only items 1 to 3 (3, 1, 2) are sorted into 1, 2, 3; the 9 before them and the 0 after them
    // stay in place.
    Run(0, SortAscending, 1, 3);
    EXPECT_EQ(Order(), TQXValueList({9, 1, 2, 3, 0}));
    Run(0, SortAscending, 3, 1);  // start after end
    Run(0, SortAscending, 2, 2);  // one item
    Run(-1, SortAscending, 0, 4);
    // With a single column the only valid field is 0.
    Run(1, SortAscending, 0, 4);  // field == FieldCount
    EXPECT_EQ(Order(), TQXValueList({9, 1, 2, 3, 0}));
}

TEST_F(Sorters, EqualValuesLoseNothing)
{
    Fill({2, 2, 2, 2, 2});
    Run(0, SortAscending, 0, 4);
    EXPECT_TRUE(EachRowOnce());
}

TEST_F(Sorters, LargeSortedAndEqualInputs)
{
    TQXValueList values;
    // Ten thousand distinct values already in order, then ten thousand copies of 7. The descending
    // run turns this around, so the ascending run starts from reversed input.
    for (int i = 0; i < 20000; ++i)
        values << (i < 10000 ? i : 7);
    Fill(values);
    Run(0, SortDescending, 0, 19999);
    Run(0, SortAscending, 0, 19999);
    const TQXValueList order = Order();
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(Sorters, MixedKindsStayWithinTheRange)
{
    // Strings and numbers have no total order ("10" < "9" as text, not as numbers); the sort
    // must still end with every item present once.
    Fill({"10", 9, "9", "abc", 10, "8", TQXValue::Null(), 2.5, "10"});
    // The range 0 to 8 covers all nine values.
    Run(0, SortAscending, 0, 8);
    EXPECT_TRUE(EachRowOnce());
}

TEST_F(Sorters, NullSorterKeepsDataOrder)
{
    Fill({3, 1, 2});
    // With the null sorter, OrderBy leaves the items in data order.
    items.SetSorter(std::make_shared<TQXGridItemNullSorter>());
    items.OrderBy({0}, {SortAscending}, true);
    EXPECT_EQ(Order(), TQXValueList({3, 1, 2}));
    items.SetSorter(nullptr);  // back to the shared quick sorter
    EXPECT_EQ(items.GetSorter(), TQXGridItemQuickSorter::Shared());
    items.OrderBy({0}, {SortAscending}, true);
    EXPECT_EQ(Order(), TQXValueList({1, 2, 3}));
}

} // namespace

namespace {

// Providers that offer no sort keys, so that the sorter goes item by item through CompareValue.
class PlainProvider : public TQXSimpleDataProvider {
public:
    // Refusing sort keys makes the sorter compare values one item at a time.
    bool GetSortKeys(int, std::span<const int>, TQXSortKeys &) const override { return false; }
};
class PlainTypedProvider : public TQXOrvoGridDataProvider {
public:
    bool GetSortKeys(int, std::span<const int>, TQXSortKeys &) const override { return false; }
};

// Sorts fresh default items over data by one field and returns their data rows in item order. The
// data source is detached before the local item provider goes out of scope.
QList<int> SortedRows(TQXGridDataProvider &data, TQXGridSortDirection dir, int field = 0)
{
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&data);
    items.OrderBy({field}, {dir}, false);
    EXPECT_EQ(items.CheckConsistency(), QString());
    QList<int> rows;
    for (int i = 0; i < items.GetItemCount(); ++i)
        rows << items.Item(i)->DataRow();
    items.SetDataSource(nullptr);
    return rows;
}

TEST(SorterPaths, KeyedSortGivesTheItemByItemOrder)
{
    // A fixed seed makes the values the same on every run.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> small(0, 9);
    TQXValueList integers, mixed;
    for (int i = 0; i < 500; ++i) {
        integers << small(rng);  // many equal values: their order tells the two sorts apart
        const int pick = small(rng);
        // Picks 0 to 2 give a whole number, 3 to 5 the same kind of number as text, 6 to 7 a value
        // ending in .5, and 8 to 9 an empty value.
        mixed << (pick < 3 ? TQXValue(small(rng)) : pick < 6 ? TQXValue(QString::number(small(rng))) : pick < 8 ? TQXValue(small(rng) + 0.5) : TQXValue());
    }
    const auto fill = [](TQXSimpleDataProvider &data, const TQXValueList &values) {
        data.InsertColumns(0, {"V"}, {});
        for (const TQXValue &v : values)
            data.InsertRow(data.GetRowCount(), {v});
    };
    for (const TQXValueList *values : {&integers, &mixed}) {
        for (TQXGridSortDirection dir : {SortAscending, SortDescending}) {
            TQXSimpleDataProvider fast;
            PlainProvider plain;
            // Both providers get the same values, so the only difference between them is the sort
            // path.
            fill(fast, *values);
            fill(plain, *values);
            EXPECT_EQ(SortedRows(fast, dir), SortedRows(plain, dir));
        }
    }
}

TEST(SorterPaths, KeyedSortOfTypedColumnsGivesTheItemByItemOrder)
{
    // Columns of every kind of key, with many equal values and nulls among them.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> small(0, 9);
    const auto fill = [&](TQXOrvoGridDataProvider &data) {
        data.Fields().Add("Int", odtInt);
        data.Fields().Add("Int64", odtInt64);
        data.Fields().Add("Float", odtFloat);
        data.Fields().Add("Text", odtText);
        data.Fields().Add("Bool", odtBool);
        for (int i = 0; i < 400; ++i) {
            const auto maybeNull = [&](TQXValue v) { return small(rng) == 0 ? TQXValue::Null() : v; };
            // About one value in ten becomes null, since small(rng) is 0 once in ten. The Int64
            // column shifts values by 40 bits, so for example 9 becomes 9 << 40, well past 32
            // bits.
            data.AppendRow({maybeNull(small(rng)), maybeNull(qint64(small(rng)) << 40), maybeNull(small(rng) / 4.0),
                            maybeNull(QString::number(small(rng))), maybeNull(small(rng) < 5)});
        }
    };
    for (TQXGridSortDirection dir : {SortAscending, SortDescending}) {
        TQXOrvoGridDataProvider fast;
        PlainTypedProvider plain;
        // Reseeding before each fill gives both providers identical rows.
        rng.seed(5);
        fill(fast);
        rng.seed(5);
        fill(plain);
        // Every one of the five typed columns is compared, in both directions.
        for (int field = 0; field < fast.GetFieldCount(); ++field)
            EXPECT_EQ(SortedRows(fast, dir, field), SortedRows(plain, dir, field)) << "field " << field;
    }
}

} // namespace
