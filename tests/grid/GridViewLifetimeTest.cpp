// The grid view and the item chain under it destroyed in any order. Run under AddressSanitizer,
// a use of freed memory fails the test.
#include "model/ItemChain.h"
#include "support/Printing.h"

#include <qxgrids/grid/GridView.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace QXGrids;
using QXTest::ItemChain;

namespace {

TEST(GridViewLifetime, ForgetsAnItemSourceDestroyedFirst)
{
    TQXGridView grid;
    grid.AddDataColumn()->SetFieldName("Key");
    auto data = std::make_unique<TQXSimpleDataProvider>();
    data->InsertColumns(0, {"Key"}, {ValueTypeNumeric});
    data->InsertRow(0, {7});
    auto items = std::make_unique<TQXDefaultGridItemProvider>();
    items->SetDataSource(data.get());
    grid.SetItemSource(items.get());
    grid.ResetColumnIndicies();
    grid.ResetGrid();
    EXPECT_EQ(grid.GetCellData(grid.GetFocusedIndex()), TQXValue(7));
    items.reset();
    EXPECT_EQ(grid.GetItemSource(), nullptr);  // as if set to nil
    EXPECT_EQ(grid.GetItemCount(), 0);
    EXPECT_EQ(grid.GetFocusedIndex().ItemIndex, -1);
    EXPECT_EQ(grid.GetDataProvider(), nullptr);
    grid.SetItemSource(grid.GetOwnedItemProvider());  // and takes a new one as usual
    grid.GetOwnedItemProvider()->SetDataSource(data.get());
    EXPECT_EQ(grid.GetItemCount(), 1);
}

// Each of the 720 orders of destroying the data provider, the default, filtered, grouped and
// editable providers (one row being edited) and a grid view showing the top of the chain; after
// each step what is left is consistent, the grid shows its source or nothing, and a change of
// the data still travels up what is left.
TEST(GridViewLifetime, EveryDestructionOrderOfTheChainAndTheGrid)
{
    enum Part { Data, Items, Filtered, Grouped, Editable, Grid };
    std::array<int, 6> order{Data, Items, Filtered, Grouped, Editable, Grid};
    int orders = 0;
    do {
        ItemChain chain;
        auto grid = std::make_unique<TQXGridView>();
        grid->AddDataColumn()->SetFieldName("Amount");
        grid->SetItemSource(chain.editable.get());
        grid->ResetColumnIndicies();
        QStringList done;
        for (int part : order) {
            switch (part) {
            case Data: chain.data.reset(); break;
            case Items: chain.items.reset(); break;
            case Filtered: chain.filtered.reset(); break;
            case Grouped: chain.grouped.reset(); break;
            case Editable: chain.editable.reset(); break;
            default: grid.reset(); break;
            }
            done << QString::number(part);
            SCOPED_TRACE(done.join(' ').toStdString());
            ASSERT_EQ(chain.Check().toStdString(), "");
            if (chain.data) {
                chain.data->SetData(4, 2, 41 + orders % 7);
                chain.data->InsertRow(1, {90, "N", 900});
                ASSERT_EQ(chain.Check().toStdString(), "");
            }
            if (grid) {
                ASSERT_EQ(grid->GetItemSource(), chain.editable.get());
                ASSERT_EQ(grid->GetItemCount(), chain.editable ? chain.editable->GetItemCount() : 0);
                for (int i = 0; i < grid->GetItemCount(); ++i)
                    (void)grid->GetCellData(grid->GetIndex(i, 0));
            }
        }
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
}

} // namespace
