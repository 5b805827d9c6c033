/*
 * Tests the base grid item. A row refuses a null provider; level, visibility and MakeVisible
 * follow the chain of parents; and a row reads its values through its provider. FlagGroup stands
 * in for a real group: its abstract members return empty results, so only its expanded flag and
 * the children attached to it matter.
 */
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// A group that holds nothing but its expanded flag: enough to test what items derive from it.
class FlagGroup : public TQXGridGroupItem {
public:
    using TQXGridGroupItem::TQXGridGroupItem;
    // Public so tests can set it directly and read what MakeVisible did to it.
    bool expanded = false;
    // Gives the test access to AttachChild, which links a child to this group.
    void Adopt(TQXGridItem *child) { AttachChild(child); }
    int GetField() const override { return 0; }
    int GetCount() const override { return 0; }
    TQXGridItem *GetItem(int) const override { return nullptr; }
    bool GetExpanded() const override { return expanded; }
    void SetExpanded(bool value) override { expanded = value; }
    TQXGridItem *GetFirstItem() const override { return nullptr; }
    int GetDescendantCount() const override { return 0; }
    int GetRowCount() const override { return 0; }
    long double GetSum(int) const override { return 0; }
    long double GetMax(int) const override { return 0; }
    long double GetMin(int) const override { return 0; }
    long double GetMean(int) const override { return 0; }
    long double GetVar(int) const override { return 0; }
    long double GetStdev(int) const override { return 0; }
};

TEST(GridItem, NeedsAProvider)
{
    try {
        // The constructor is expected to throw an Exception with exactly this message; FAIL is
        // reached only if nothing is thrown.
        TQXGridRow row(nullptr, 0);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Provider is null"));
    }
}

TEST(GridItem, LevelsVisibilityAndMakeVisible)
{
    TQXDefaultGridItemProvider provider;
    // All three items share one provider and live on the stack; Adopt only links them as parent
    // and child.
    FlagGroup top(&provider), middle(&provider);
    TQXGridRow leaf(&provider, 0);
    top.Adopt(&middle);
    middle.Adopt(&leaf);
    // The level counts the parents above an item: top 0, middle 1, leaf 2.
    EXPECT_EQ(top.GetLevel(), 0);
    EXPECT_EQ(leaf.GetLevel(), 2);
    EXPECT_FALSE(top.GetVisible());  // no parent: not visible in this sense
    EXPECT_FALSE(leaf.CanVisible());
    EXPECT_FALSE(leaf.IsLeaf() == false);
    EXPECT_FALSE(top.IsLeaf());

    leaf.MakeVisible();  // expands middle, then top
    EXPECT_TRUE(middle.expanded);
    EXPECT_TRUE(top.expanded);
    EXPECT_TRUE(leaf.CanVisible());
    EXPECT_FALSE(leaf.GetVisible());  // top has no parent, so the chain is never "visible"

    // Only top is collapsed here, so MakeVisible on middle has just its parent to expand.
    top.expanded = false;
    middle.MakeVisible();
    EXPECT_TRUE(top.expanded);
    middle.expanded = false;
    top.expanded = false;
    leaf.MakeVisible();  // stops once the item's parent is expanded
    EXPECT_TRUE(middle.expanded);
    EXPECT_TRUE(top.expanded);
}

TEST(GridItem, ReadsThroughItsProvider)
{
    TQXSimpleDataProvider data;
    // One text column "A" holding a single row with "x".
    data.InsertColumns(0, {"A"}, {});
    data.InsertRow(0, {"x"});
    TQXDefaultGridItemProvider provider;
    provider.SetDataSource(&data);
    TQXGridItem *item = provider.Item(0);
    EXPECT_EQ(item->GetData(0), TQXValue("x"));
    // A negative field gives an empty value rather than throwing.
    EXPECT_TRUE(item->GetData(-1).IsEmpty());
    EXPECT_EQ(item->GetRowState(), RowStateNone);
    EXPECT_EQ(item->GetDataSource(), &data);
    EXPECT_EQ(item->GetItemState(), ItemNormal);
}

} // namespace
