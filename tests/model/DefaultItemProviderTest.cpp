#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <gtest/gtest.h>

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

TEST_F(DefaultProvider, WritesGoToTheDataAndComeBack)
{
    Fill({1, 2});
    items.OrderBy({0}, {SortDescending}, false);
    items.SetData(0, 1, "top");  // item 0 shows data row 1
    EXPECT_EQ(data.GetData(1, 1), TQXValue("top"));
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(0)"}));
}

} // namespace
