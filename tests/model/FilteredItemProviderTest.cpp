/*
 * Tests the filtering stage over a default item provider and a simple data provider of eight rows.
 * The tests check which keys stay visible as filters are added, removed, cleared or reapplied, and
 * which notifications the recorder receives. Filters of one field widen the selection and filters
 * on different fields narrow it. Criteria are expressions over the cell's value and a few other
 * runtime names. TearDown checks both stages for consistency and then releases the filtered stage.
 */
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/expressions/SyntaxError.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::ItemRecorder;

namespace {

// Rows: (Key, Region, Amount) for keys 0..7; Region cycles North, South, East; Amount = key * 100.
class Filtered : public testing::Test {
protected:
    ItemRecorder rec;
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;
    std::unique_ptr<TQXGridFilteredItemProvider> filtered;

    void SetUp() override
    {
        data.InsertColumns(0, {"Key", "Region", "Amount"}, {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric});
        const char *regions[] = {"North", "South", "East"};
        for (int k = 0; k < 8; ++k)
            data.InsertRow(k, {k, regions[k % 3], k * 100});
        items.SetDataSource(&data);
        filtered = TQXGridFilteredItemProvider::Create(&items);
        filtered->AddListener(&rec);
    }
    void TearDown() override
    {
        EXPECT_EQ(filtered->CheckConsistency().toStdString(), "");
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
        filtered.reset();
    }
    // Reads the Key field of each visible item, in display order.
    QList<int> Keys() const
    {
        QList<int> out;
        for (int i = 0; i < filtered->GetItemCount(); ++i)
            out << filtered->GetData(i, 0).AsInteger();
        return out;
    }
};

TEST_F(Filtered, TransparentWithoutFilters)
{
    // With no filter the stage passes the source's items, data source and notifications through
    // unchanged, at the same indexes.
    EXPECT_FALSE(filtered->IsFiltered());
    EXPECT_EQ(filtered->GetItemCount(), 8);
    EXPECT_EQ(filtered->Item(3), items.Item(3));
    EXPECT_EQ(filtered->GetDataSource(), &data);
    data.InsertRow(1, {99, "West", 1});
    data.RemoveRow(0);
    data.SetData(2, 1, "x");
    EXPECT_EQ(rec.Take(), QStringList({"ItemInserted(1)", "ItemDeleted(0)", "ItemUpdated(2)"}));
}

TEST_F(Filtered, FieldsAreAndedAndFiltersOfAFieldOred)
{
    filtered->AddFilter(1, "value = 'North'");
    filtered->AddFilter(1, "value = 'East'");
    filtered->AddFilter(2, "value > 250");
    // Each AddFilter outside an update bracket reapplies the filters and sends one Refresh.
    EXPECT_EQ(rec.Take(), QStringList({"Refresh", "Refresh", "Refresh"}));
    EXPECT_TRUE(filtered->IsFiltered());
    EXPECT_EQ(Keys(), QList<int>({3, 5, 6}));  // North: 0 3 6, East: 2 5; above 250: 3..7
    EXPECT_TRUE(filtered->HasFilter(1));
    EXPECT_FALSE(filtered->HasFilter(0));
}

TEST_F(Filtered, RemovingAndClearingFilters)
{
    TQXColumnFilter *north = filtered->AddFilter(1, "value = 'North'");
    TQXColumnFilter *big = filtered->AddFilter(2, "value >= 600");
    EXPECT_EQ(Keys(), QList<int>({6}));
    filtered->RemoveFilter(2, big);
    EXPECT_EQ(Keys(), QList<int>({0, 3, 6}));
    filtered->RemoveFilter(2, big);  // not there any more: nothing
    rec.Take();
    filtered->RemoveFilter(1, north);  // the last one: everything shows again
    EXPECT_FALSE(filtered->IsFiltered());
    EXPECT_EQ(filtered->GetItemCount(), 8);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));

    filtered->AddFilter(1, "value = 'South'");
    filtered->AddFilter(2, "value < 300");
    // Clearing field 2 leaves only the South filter: keys 1, 4 and 7.
    filtered->ClearFilters(2);
    EXPECT_EQ(Keys(), QList<int>({1, 4, 7}));
    filtered->ClearAllFilters();
    EXPECT_EQ(filtered->GetItemCount(), 8);
    EXPECT_FALSE(filtered->IsFiltered());
}

TEST_F(Filtered, BlankCriteriaSelectsNothing)
{
    // Criteria of only spaces hide every row rather than being ignored.
    filtered->AddFilter(1, "   ");
    EXPECT_EQ(filtered->GetItemCount(), 0);
}

TEST_F(Filtered, ParseErrorsAddNoFilter)
{
    EXPECT_THROW(filtered->AddFilter(1, "value = (1"), TQXSyntaxError);
    EXPECT_FALSE(filtered->HasFilter(1));
    filtered->ApplyFilters(true);  // the empty list left behind restricts nothing
    EXPECT_EQ(filtered->GetItemCount(), 8);
}

TEST_F(Filtered, FixedRowsAreExemptUnlessAsked)
{
    // The first two items are kept out of filtering here, so keys 0 and 1 stay visible although
    // they fail "value > 5"; with the last argument true, they are filtered like the rest.
    filtered->SetFixed(2, false, false);
    filtered->AddFilter(0, "value > 5");
    EXPECT_EQ(Keys(), QList<int>({0, 1, 6, 7}));
    filtered->SetFixed(2, false, true);
    filtered->ApplyFilters(false);
    EXPECT_EQ(Keys(), QList<int>({6, 7}));
}

TEST_F(Filtered, UpdateBracketAppliesOnce)
{
    // Inside the bracket nothing is applied or announced; EndUpdate(true) applies both filters
    // once, leaving keys over 3 or equal to 0.
    filtered->BeginUpdate();
    filtered->AddFilter(0, "value > 3");
    filtered->AddFilter(0, "value = 0");
    EXPECT_EQ(filtered->GetItemCount(), 8);
    EXPECT_TRUE(rec.Take().isEmpty());
    filtered->EndUpdate(true);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({0, 4, 5, 6, 7}));

    filtered->BeginUpdate();
    filtered->ClearAllFilters();  // filtering was on before the lock: the filters go, unapplied
    // EndUpdate(false) neither applies nor notifies, so the earlier keys stay until ApplyFilters.
    filtered->EndUpdate(false);
    EXPECT_EQ(Keys(), QList<int>({0, 4, 5, 6, 7}));
    EXPECT_TRUE(rec.Take().isEmpty());
    filtered->ApplyFilters(true);
    EXPECT_EQ(filtered->GetItemCount(), 8);
}

TEST_F(Filtered, RelaysSourceChangesInItsOwnIndexSpace)
{
    filtered->AddFilter(1, "value = 'South'");  // keys 1, 4, 7
    rec.Take();
    data.SetData(4, 2, 1);  // item of key 4 is at index 1 here
    data.SetData(0, 2, 1);  // key 0 is filtered out
    // An update to a hidden row is relayed with index -1.
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(1)", "ItemUpdated(-1)"}));
    data.SetData(4, 1, "North");  // no re-filtering on updates
    EXPECT_EQ(Keys(), QList<int>({1, 4, 7}));
    rec.Take();
    // An insertion while filtered rebuilds the list and is announced as one Refresh.
    data.InsertRow(0, {42, "South", 0});
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({42, 1, 7}));  // the edited row went on the rebuild
    data.RemoveRow(0);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    // A re-sort of the source is also relayed as a Refresh; key 42 is already gone after
    // RemoveRow(0).
    items.OrderBy({0}, {SortDescending}, true);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Keys(), QList<int>({7, 1}));
    // ItemOfData maps data row 7 to item 0, and hidden row 0 to -1.
    EXPECT_EQ(filtered->ItemOfData(7), 0);
    EXPECT_EQ(filtered->ItemOfData(0), -1);
    // Checking an item is relayed at its index in the filtered list.
    filtered->CheckItem(1, true);
    EXPECT_EQ(rec.Take(), QStringList({"ItemChecked(1)"}));
}

TEST_F(Filtered, FilterRuntimeNames)
{
    filtered->AddFilter(1, "len = 4");  // East
    EXPECT_EQ(Keys(), QList<int>({2, 5}));
    filtered->ClearAllFilters();
    // The names min, max and mean are accepted in criteria; this filter keeps seven of the eight
    // rows.
    filtered->AddFilter(2, "value > min + max + mean");
    EXPECT_EQ(filtered->GetItemCount(), 7);
    filtered->ClearAllFilters();
    EXPECT_THROW(filtered->AddFilter(2, "value[1] = 1"), Exception);  // no index accepted
    filtered->ClearAllFilters();
    // An unknown name is a syntax error raised by AddFilter.
    EXPECT_THROW(filtered->AddFilter(2, "nosuchname = 1"), TQXSyntaxError);
}

TEST_F(Filtered, NonBooleanResultRaises)
{
    EXPECT_THROW(filtered->AddFilter(1, "value"), EVariantError);  // "North" is not a Boolean
}

TEST_F(Filtered, SourceGoingAwayAndExchange)
{
    filtered->Exchange(0, 1);  // not filtered: the source's items swap
    EXPECT_EQ(filtered->GetData(0, 0), TQXValue(1));
    items.ResetItems();
    filtered->AddFilter(0, "value < 2");
    // With a filter on, Exchange throws EInvalidOperation.
    EXPECT_THROW(filtered->Exchange(0, 1), EInvalidOperation);
    rec.Take();
    // Removing the data source is relayed as a Reset and leaves no items.
    items.SetDataSource(nullptr);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(filtered->GetItemCount(), 0);
}

} // namespace

namespace {

TEST_F(Filtered, ReappliedFiltersReadTheCurrentValues)
{
    // A reapply reads each row's current Amount: after key 7 drops to 0 and key 1 rises to 900,
    // only key 1 passes.
    filtered->AddFilter(2, "value >= 700");  // key 7 only (amount 700)
    EXPECT_EQ(Keys(), QList<int>({7}));
    data.SetData(7, 2, 0);  // the last cell read by the filters changes
    data.SetData(1, 2, 900);
    filtered->ApplyFilters(true);
    EXPECT_EQ(Keys(), QList<int>({1}));
}

} // namespace
