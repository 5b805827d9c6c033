// Providers of the item chain destroyed before the ones above them, and listeners that destroy
// what notifies them. Run under AddressSanitizer, a use of freed memory fails the test.
#include "ItemChain.h"
#include "support/Printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

using namespace QXGrids;
using QXTest::EditRecorder;
using QXTest::ItemChain;
using QXTest::LifeRecorder;

namespace {

// A source destroyed under a proxy: the source's listeners hear Disposed while it is whole; the
// proxy lets go of it, shows nothing, and each provider above hears one Reset.
TEST(ItemChainLifetime, ADestroyedSourceLeavesTheProxiesAboveEmptyWithOneReset)
{
    struct Case {
        const char *name;
        int destroyed;  // 0 items, 1 filtered, 2 grouped
        QStringList heardByDestroyed;
    } cases[] = {
        {"default provider", 0, {"Disposed", "Reset"}},  // its data source is dropped with a Reset
        {"filtered provider", 1, {"Disposed"}},
        {"grouped provider", 2, {"Disposed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditRecorder edits;
        LifeRecorder recs[4];  // outlive the chain, which tells them of its end
        ItemChain chain;
        chain.editable->AddEditListener(&edits);
        TQXGridItemProvider *providers[4] = {chain.items.get(), chain.filtered.get(), chain.grouped.get(),
                                             chain.editable.get()};
        for (int i = 0; i < 4; ++i)
            providers[i]->AddListener(&recs[i]);
        switch (c.destroyed) {
        case 0: chain.items.reset(); break;
        case 1: chain.filtered.reset(); break;
        default: chain.grouped.reset(); break;
        }
        EXPECT_EQ(recs[c.destroyed].Take(), c.heardByDestroyed);
        const auto *above = static_cast<TQXGridProxyItemProvider *>(providers[c.destroyed + 1]);
        EXPECT_EQ(above->GetSource(), nullptr);
        for (int i = c.destroyed + 1; i < 4; ++i) {
            EXPECT_EQ(recs[i].Take(), QStringList({"Reset"})) << i;
            EXPECT_EQ(providers[i]->GetItemCount(), 0) << i;
            EXPECT_EQ(providers[i]->GetDataSource(), nullptr) << i;
        }
        EXPECT_EQ(edits.Take(), QStringList({"Canceled"}));  // the edit cannot be committed any more
        EXPECT_FALSE(chain.editable->IsEditing());
        EXPECT_EQ(chain.Check().toStdString(), "");
        // What is left below goes on working and no longer reaches the proxies above.
        chain.data->SetData(0, 2, 1);
        chain.data->InsertRow(0, {100, "W", 1000});
        for (int i = c.destroyed + 1; i < 4; ++i)
            EXPECT_TRUE(recs[i].Take().isEmpty()) << i;
        EXPECT_EQ(chain.Check().toStdString(), "");
    }
}

// The grouping provider two steps above a destroyed provider still takes its groups off the rows
// that live on below: a later grouping over them must find them free.
TEST(ItemChainLifetime, RowsLeaveTheGroupsWhenAProviderBetweenGoes)
{
    TQXSimpleDataProvider data;
    data.InsertColumns(0, {"Region"}, {});
    for (const char *region : {"N", "N", "S"})
        data.InsertRow(data.GetRowCount(), {region});
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&data);
    auto lower = TQXGridFilteredItemProvider::Create(&items);
    auto upper = TQXGridFilteredItemProvider::Create(lower.get());
    auto grouped = TQXGridGroupedItemProvider::Create(upper.get());
    grouped->GroupBy({0});
    ASSERT_NE(items.Item(0)->GetParent(), nullptr);
    lower.reset();
    for (int i = 0; i < items.GetItemCount(); ++i)
        EXPECT_EQ(items.Item(i)->GetParent(), nullptr);
    EXPECT_EQ(grouped->GetItemCount(), 0);
    auto again = TQXGridGroupedItemProvider::Create(&items);
    again->GroupBy({0});
    EXPECT_EQ(again->GetItemCount(), 2);
    EXPECT_EQ(again->CheckConsistency().toStdString(), "");
    again.reset();
    EXPECT_EQ(items.CheckConsistency().toStdString(), "");
}

// Listeners hear Disposed once, also when Dispose() ran before the destructor.
TEST(ItemChainLifetime, DisposeRunsOnce)
{
    LifeRecorder rec;
    ItemChain chain;
    chain.grouped->AddListener(&rec);
    chain.grouped->Dispose();
    EXPECT_EQ(rec.Take(), QStringList({"Disposed"}));
    EXPECT_EQ(chain.grouped->GetSource(), nullptr);
    EXPECT_EQ(chain.Check().toStdString(), "");
    chain.grouped.reset();
    EXPECT_TRUE(rec.Take().isEmpty());
}

// A listener that destroys a provider of the chain while it is being notified: the dispatch and
// the provider's own code touch nothing of it afterwards, and the rest of the chain stays whole.
class Destroyer : public TQXGridItemChangeListener {
public:
    QString on;                     // the notice that triggers
    std::function<void()> destroy;  // what it destroys
    int calls = 0;

    void Reset() override { Hear("Reset"); }
    void Refresh() override { Hear("Refresh"); }
    void ItemInserted(int) override { Hear("ItemInserted"); }
    void ItemDeleted(int) override { Hear("ItemDeleted"); }
    void ItemUpdated(int) override { Hear("ItemUpdated"); }
    void ItemChecked(int) override { Hear("ItemChecked"); }
    void ItemStateChanged(int) override { Hear("ItemStateChanged"); }

private:
    void Hear(const char *notice)
    {
        if (on == QLatin1String(notice) && destroy) {
            ++calls;
            std::exchange(destroy, {})();
        }
    }
};

TEST(ItemChainLifetime, AListenerMayDestroyWhatNotifiesIt)
{
    struct Case {
        const char *name;
        int listensTo;  // 0 items .. 3 editable
        const char *on;
        int destroys;   // 0 items .. 3 editable
        std::function<void(ItemChain &)> trigger;
    } cases[] = {
        {"the top on a value", 3, "ItemUpdated", 3, [](ItemChain &c) { c.data->SetData(4, 0, 40); }},
        {"the bottom from the top", 3, "ItemUpdated", 0, [](ItemChain &c) { c.data->SetData(4, 0, 40); }},
        {"the grouping in between", 3, "ItemUpdated", 2, [](ItemChain &c) { c.data->SetData(4, 0, 40); }},
        {"the items on a sort", 0, "Refresh", 0, [](ItemChain &c) { c.items->OrderBy({0}, {}, true); }},
        {"the filter on a refilter", 1, "Refresh", 1, [](ItemChain &c) { c.filtered->ApplyFilters(true); }},
        {"the items while checking rows", 0, "ItemChecked", 0,
         [](ItemChain &c) {
             c.data->SetData(0, 2, true);
             c.data->SetData(1, 2, true);
             c.items->ResetItemsChecked(2, true);
         }},
        {"the top on the reset after its source went", 3, "Reset", 3, [](ItemChain &c) { c.grouped.reset(); }},
        {"the grouping on a collapse", 2, "Refresh", 2,
         [](ItemChain &c) { c.grouped->Collapse(c.grouped->GetRootItem()->GetItem(0)); }},
        {"the items on a new row", 0, "Refresh", 0, [](ItemChain &c) { c.data->InsertRow(2, {50, "N", 500}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Destroyer destroyer;  // these two outlive the chain, which may still tell them things
        LifeRecorder after;   // registered after the destroyer, on the same provider
        ItemChain chain;
        const std::function<void()> destroyers[4] = {[&] { chain.items.reset(); }, [&] { chain.filtered.reset(); },
                                                     [&] { chain.grouped.reset(); }, [&] { chain.editable.reset(); }};
        TQXGridItemProvider *providers[4] = {chain.items.get(), chain.filtered.get(), chain.grouped.get(),
                                             chain.editable.get()};
        destroyer.on = QLatin1String(c.on);
        destroyer.destroy = destroyers[c.destroys];
        providers[c.listensTo]->AddListener(&destroyer);
        providers[c.listensTo]->AddListener(&after);
        c.trigger(chain);
        EXPECT_EQ(destroyer.calls, 1);
        // A provider destroyed during the notice tells the later listeners nothing more of it.
        if (c.listensTo == c.destroys) {
            EXPECT_EQ(after.log.filter(QLatin1String(c.on)), QStringList()) << after.log.join(' ').toStdString();
        }
        destroyer.destroy = {};
        EXPECT_EQ(chain.Check().toStdString(), "");
        chain.data->SetData(5, 2, 7);  // the rest still works
        chain.data->RemoveRow(0);
        chain.data->InsertRow(0, {60, "E", 600});
        EXPECT_EQ(chain.Check().toStdString(), "");
    }
}

} // namespace
