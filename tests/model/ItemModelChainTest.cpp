/*
 * Builds a Qt QStandardItemModel of six rows (Key, Region, Amount) and stacks a chain on it: a
 * data provider, default items, a filter on the amount and groups by region. Each provider is
 * created on the one below it, so the groups see only rows that passed the filter. TearDown takes
 * the chain apart from the top and then checks the default items on their own. One test changes
 * the Qt model in many ways (inserts, edits, removals, a sort, a move, a refill, a new column) and
 * checks every level after each change. The other writes through the data provider and ends by
 * destroying the model under it.
 */
#include "support/Recorders.h"

#include <qxgrids/data/ItemModelDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// A Qt model (Key, Region, Amount) under the whole item chain: default items, a filter on the
// amount (> 20) and groups by region, all expanded.
class ItemModelChain : public testing::Test {
protected:
    // Held by a unique_ptr so the second test can destroy the model while the data provider still
    // refers to it. It is declared before data, so it already exists when data is built from its
    // raw pointer.
    std::unique_ptr<QStandardItemModel> model = std::make_unique<QStandardItemModel>(0, 3);
    TQXItemModelDataProvider data{model.get()};
    TQXDefaultGridItemProvider items;
    // Created in SetUp rather than here, because each needs the provider beneath it to exist and
    // to have its data source set.
    std::unique_ptr<TQXGridFilteredItemProvider> filtered;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;

    // Makes one row of three cells holding key, region and amount under EditRole. The model takes
    // the cells when the row is appended, inserted or set.
    static QList<QStandardItem *> Row(int key, const char *region, int amount)
    {
        QList<QStandardItem *> row;
        for (const QVariant &v : {QVariant(key), QVariant(QString::fromLatin1(region)), QVariant(amount)}) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            row << item;
        }
        return row;
    }

    void SetUp() override
    {
        model->setHorizontalHeaderLabels({"Key", "Region", "Amount"});
        // Amounts run 10, 20, … 60. Since the filter keeps only amounts above 20, rows 2 to 5 (S,
        // S, N, E) pass and 4 rows reach the groups. Row 1, with amount 20, is left out.
        const char *region[] = {"N", "N", "S", "S", "N", "E"};
        for (int k = 0; k < 6; ++k)
            model->appendRow(Row(k, region[k], (k + 1) * 10));
        items.SetDataSource(&data);
        filtered = TQXGridFilteredItemProvider::Create(&items);
        filtered->AddFilter(2, "value > 20");
        grouped = TQXGridGroupedItemProvider::Create(filtered.get());
        grouped->GroupBy({1});
        // Expanded so that the grouped row count can be compared with the filtered item count in
        // Check.
        ExpandAll();
    }
    void TearDown() override
    {
        Check();
        grouped.reset();
        filtered.reset();
        // Checked only after the upper providers are gone, so that removing them must leave the
        // default items whole.
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    }
    void ExpandAll()
    {
        // Expands only the root's direct children, which is enough because the chain groups by a
        // single field.
        TQXGridGroupItem *root = grouped->GetRootItem();
        for (int i = 0; i < root->GetCount(); ++i)
            grouped->Expand(root->GetItem(i), true);
    }
    // Every provider consistent, each level showing all the rows of the one below that it should:
    // the default items every data row, the groups every filtered row. (An edit does not filter
    // its row out or in again; only a refresh does.)
    void Check()
    {
        EXPECT_EQ(grouped->CheckConsistency().toStdString(), "");
        EXPECT_EQ(filtered->CheckConsistency().toStdString(), "");
        EXPECT_EQ(items.GetItemCount(), data.GetRowCount());
        EXPECT_EQ(grouped->GetRowCount(), filtered->GetItemCount());
    }
    // Counts the amounts above 20 straight from the Qt model, with no provider involved. This
    // gives the figure the filter should reach after it is applied afresh; after SetUp it is 4.
    int Passing() const
    {
        int passing = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            passing += model->data(model->index(r, 2), Qt::EditRole).toInt() > 20;
        return passing;
    }
};

TEST_F(ItemModelChain, StaysConsistentWhileTheModelChanges)
{
    Check();
    // The filter was applied when it was added, so right after SetUp it matches the model's own
    // count.
    EXPECT_EQ(filtered->GetItemCount(), Passing());
    struct Step {
        const char *name;
        std::function<void(QStandardItemModel &)> change;
    } steps[] = {
        {"append", [](QStandardItemModel &m) { m.appendRow(Row(6, "S", 70)); }},
        {"insert in a group", [](QStandardItemModel &m) { m.insertRow(1, Row(7, "N", 80)); }},
        {"insert a filtered-out row", [](QStandardItemModel &m) { m.insertRow(0, Row(8, "E", 5)); }},
        {"insert a range", [](QStandardItemModel &m) { m.insertRows(2, 3); }},
        {"fill the range",
         [](QStandardItemModel &m) {
             // Replaces the three empty rows from the step before with keys 22, 23 and 24. These
             // are (N, 60), (S, 90) and (N, 120).
             for (int r = 2; r < 5; ++r) {
                 const QList<QStandardItem *> row = Row(20 + r, r == 3 ? "S" : "N", 30 * r);
                 for (int c = 0; c < 3; ++c)
                     m.setItem(r, c, row[c]);
             }
         }},
        {"edit into the filter", [](QStandardItemModel &m) { m.item(0, 2)->setData(99, Qt::EditRole); }},
        {"edit out of the filter", [](QStandardItemModel &m) { m.item(1, 2)->setData(1, Qt::EditRole); }},
        {"edit the group", [](QStandardItemModel &m) { m.item(3, 1)->setData("E", Qt::EditRole); }},
        {"remove one", [](QStandardItemModel &m) { m.removeRow(2); }},
        {"remove a range", [](QStandardItemModel &m) { m.removeRows(1, 4); }},
        {"sort", [](QStandardItemModel &m) { m.sort(1); }},
        {"move", [](QStandardItemModel &m) { m.insertRow(0, m.takeRow(m.rowCount() - 1)); }},
        {"refill",
         [](QStandardItemModel &m) {
             m.removeRows(0, m.rowCount());
             for (int k = 0; k < 5; ++k)
                 m.appendRow(Row(k, k % 2 ? "N" : "S", k * 15));
         }},
        {"column", [](QStandardItemModel &m) { m.insertColumn(3); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.change(*model);
        // Done after every step so that any group the step adds is expanded before Check compares
        // grouped rows with filtered items.
        ExpandAll();
        Check();
    }
    // The refill's amounts are 0, 15, 30, 45 and 60, so 3 rows must pass here.
    EXPECT_EQ(filtered->GetItemCount(), Passing());  // refilled by the reset
}

TEST_F(ItemModelChain, ProviderWritesAndADestroyedModel)
{
    // Writes go through the provider into the Qt model, and the chain must follow them just as it
    // follows direct model changes.
    data.InsertRow(2, {9, "S", 90});
    Check();
    data.SetData(0, 2, 50);
    Check();
    data.UpdateRow(1, {1, "E", 25});
    Check();
    // Removes three rows by their indexes in a single call.
    data.RemoveRows({0, 3, 4});
    Check();
    data.RemoveRow(0);
    Check();
    // Destroys the model while the provider still refers to it. The provider then reports no rows,
    // and the default items must drop to zero to match.
    model.reset();
    EXPECT_EQ(data.GetRowCount(), 0);
    Check();
}

} // namespace
