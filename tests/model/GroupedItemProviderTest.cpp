#include "support/Errors.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>
#include <qxgrids/model/GroupItems_p.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace QXGrids;
using QXTest::ErrorOf;
using QXTest::ItemRecorder;

namespace {

// Rows (Key, Region, Product, Amount), in runs: N{a: 0 1, b: 2}, S{a: 3, b: 4 5}, N{a: 6}.
class Grouped : public testing::Test {
protected:
    ItemRecorder rec;
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;
    std::unique_ptr<TQXGridFilteredItemProvider> filtered;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;

    void SetUp() override
    {
        data.InsertColumns(0, {"Key", "Region", "Product", "Amount"},
                           {ValueTypeNumeric, ValueTypeText, ValueTypeText, ValueTypeNumeric});
        const char *region[] = {"N", "N", "N", "S", "S", "S", "N"};
        const char *product[] = {"a", "a", "b", "a", "b", "b", "a"};
        for (int k = 0; k < 7; ++k)
            data.InsertRow(k, {k, region[k], product[k], (k + 1) * 10});
        items.SetDataSource(&data);
        filtered = TQXGridFilteredItemProvider::Create(&items);
        grouped = TQXGridGroupedItemProvider::Create(filtered.get());
        grouped->AddListener(&rec);
    }
    // The default provider's own check expects rows without a group, so it runs once the
    // grouping provider is gone (which also proves that it let go of every row).
    void TearDown() override
    {
        Check();
        grouped.reset();
        filtered.reset();
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    }
    void Check()
    {
        EXPECT_EQ(grouped->CheckConsistency().toStdString(), "");
        EXPECT_EQ(filtered->CheckConsistency().toStdString(), "");
    }

    // "<N>" a group header, "</N>" its footer ("</N>*" when it carries the control), "r3" the row
    // with key 3; a group is named by its value.
    static QString Name(const TQXGridItem *item)
    {
        if (auto *group = dynamic_cast<const TQXGridGroupItem *>(item))
            return "<" + group->GetFirstItem()->GetData(group->GetField()).ToString() + ">";
        if (auto *footer = dynamic_cast<const TQXGridGroupFooter *>(item)) {
            const TQXGridGroupItem *group = footer->GetParent();
            return "</" + group->GetFirstItem()->GetData(group->GetField()).ToString() + ">"
                   + (footer->GetExpandable() ? "*" : "");
        }
        return "r" + item->GetData(0).ToString();
    }
    static QString Show(const QList<TQXGridItem *> &list)
    {
        QStringList names;
        for (const TQXGridItem *item : list)
            names << Name(item);
        return names.join(' ');
    }
    QString Show() const
    {
        QList<TQXGridItem *> list;
        for (int i = 0; i < grouped->GetItemCount(); ++i)
            list << grouped->Item(i);
        return Show(list);
    }
    TQXGridGroupItem *Top(int i) const { return static_cast<TQXGridGroupItem *>(grouped->GetRootItem()->GetItem(i)); }
};

TEST_F(Grouped, TransparentWithoutGroupingFields)
{
    EXPECT_FALSE(grouped->IsGrouped());
    EXPECT_EQ(grouped->GetItemCount(), 7);
    EXPECT_EQ(grouped->Item(3), items.Item(3));
    EXPECT_EQ(grouped->GetRowCount(), 7);
    EXPECT_EQ(grouped->GetAllItems().size(), 7);
    data.InsertRow(1, {9, "W", "c", 1});
    data.RemoveRow(0);
    data.SetData(2, 3, 5);
    EXPECT_EQ(rec.Take(), QStringList({"ItemInserted(1)", "ItemDeleted(0)", "ItemUpdated(2)"}));
}

TEST_F(Grouped, GroupsAreRunsOfEqualValuesNestedPerField)
{
    grouped->GroupBy({1});
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_TRUE(grouped->IsGrouped());
    EXPECT_EQ(Show(), "<N> <S> <N>");  // collapsed headers only
    EXPECT_EQ(Top(0)->GetRowCount(), 3);
    EXPECT_EQ(Top(2)->GetRowCount(), 1);
    EXPECT_EQ(Top(0)->GetLevel(), 1);
    EXPECT_EQ(Top(0)->GetCount(), 4);  // three rows and the footer
    EXPECT_NE(dynamic_cast<TQXGridGroupFooter *>(Top(0)->GetItem(3)), nullptr);
    EXPECT_EQ(Top(0)->GetItem(0)->GetLevel(), 2);

    grouped->AddGroupBy(5, 2);  // clamped to the end
    EXPECT_EQ(grouped->GetGroupByFields(), QList<int>({1, 2}));
    grouped->Expand(Top(0), true);
    grouped->Expand(Top(1), true);
    EXPECT_EQ(Show(), "<N> <a> r0 r1 </a> <b> r2 </b> </N> <S> <a> r3 </a> <b> r4 r5 </b> </S> <N>");
    EXPECT_EQ(Top(1)->GetFirstItem(), items.Item(3));
    EXPECT_EQ(grouped->GetRowCount(), 7);
    grouped->AddGroupBy(0, 2);  // already grouped: nothing
    grouped->RemoveGroupBy(1);
    EXPECT_EQ(Show(), "<a> <b> <a> <b> <a>");
    EXPECT_EQ(rec.Take(), QStringList({"Refresh", "Refresh", "Refresh", "Refresh"}));
    grouped->GroupBy({});
    EXPECT_FALSE(grouped->IsGrouped());
    EXPECT_EQ(Show(), "r0 r1 r2 r3 r4 r5 r6");
    EXPECT_EQ(items.Item(0)->GetParent(), nullptr);
}

// Two levels, the first group expanded (its sub-groups collapsed), the others collapsed.
TEST_F(Grouped, ExpandedAndCollapsedStyles)
{
    struct Case {
        TQXGridGroupExpandedStyle expanded;
        TQXGridGroupCollapsedStyle collapsed;
        const char *shown;
    } cases[] = {
        {ExpandedBoth, CollapsedHeader, "<N> <a> <b> </N> <S> <N>"},
        {ExpandedHeader, CollapsedHeader, "<N> <a> <b> <S> <N>"},
        {ExpandedFooter, CollapsedHeader, "</N>* <a> <b> <S> <N>"},
        {ExpandedBoth, CollapsedFooter, "<N> </a>* </b>* </N> </S>* </N>*"},
        {ExpandedBoth, CollapsedBoth, "<N> <a> </a> <b> </b> </N> <S> </S> <N> </N>"},
        {ExpandedFooter, CollapsedBoth, "</N>* <a> </a> <b> </b> <S> </S> <N> </N>"},
    };
    grouped->GroupBy({1, 2});
    grouped->Expand(Top(0), false);
    for (const Case &c : cases) {
        grouped->SetExpandedStyle(c.expanded);
        grouped->SetCollapsedStyle(c.collapsed);
        EXPECT_EQ(Show(), c.shown) << int(c.expanded) << " " << int(c.collapsed);
        Check();
    }
    // Toggling in the last style changes only the stretch of the toggled group.
    grouped->Expand(Top(0)->GetItem(1), false);
    EXPECT_EQ(Show(), "</N>* <a> </a> </b>* r2 <S> </S> <N> </N>");
    Check();
    grouped->Collapse(Top(0));
    EXPECT_EQ(Show(), "<N> </N> <S> </S> <N> </N>");
    grouped->SetExpandedStyle(ExpandedFooter);  // unchanged: nothing sent
    rec.Take();
    grouped->SetCollapsedStyle(CollapsedFooter);
    EXPECT_EQ(Show(), "</N>* </S>* </N>*");
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
}

TEST_F(Grouped, ExpandAndCollapseKeepTheStatesBelow)
{
    grouped->GroupBy({1, 2});
    rec.Take();
    grouped->Expand(Top(1), true);
    EXPECT_EQ(Show(), "<N> <S> <a> r3 </a> <b> r4 r5 </b> </S> <N>");
    grouped->Collapse(items.Item(4));  // a row: its group S.b
    EXPECT_EQ(Show(), "<N> <S> <a> r3 </a> <b> </S> <N>");
    grouped->Collapse(Top(1));
    EXPECT_EQ(Show(), "<N> <S> <N>");
    Top(1)->SetExpanded(true);
    EXPECT_EQ(Show(), "<N> <S> <a> r3 </a> <b> </S> <N>");
    grouped->Expand(Top(1), true);  // already expanded: nothing
    grouped->Collapse(Top(0));      // already collapsed: nothing
    EXPECT_EQ(rec.Take(), QStringList({"Refresh", "Refresh", "Refresh", "Refresh"}));
    grouped->Expand(static_cast<TQXGridGroupItemImpl *>(Top(2))->GetFooter(), false);  // a footer: its group
    EXPECT_EQ(Show(), "<N> <S> <a> r3 </a> <b> </S> <N> <a> </N>");
    // Expanding a hidden group only marks it; making a row visible opens its ancestors.
    items.Item(2)->MakeVisible();
    EXPECT_EQ(Show(), "<N> <a> <b> r2 </b> </N> <S> <a> r3 </a> <b> </S> <N> <a> </N>");
    EXPECT_TRUE(items.Item(2)->CanVisible());
    EXPECT_FALSE(items.Item(0)->CanVisible());
}

TEST_F(Grouped, Errors)
{
    grouped->GroupBy({1});
    EXPECT_TRUE(ErrorOf([&] { grouped->Expand(nullptr, false); }).startsWith("item is nil ("));
    EXPECT_TRUE(ErrorOf([&] { grouped->Collapse(nullptr); }).startsWith("item is nil ("));
    EXPECT_EQ(ErrorOf([&] { Top(0)->GetItem(4); }), "index");
    EXPECT_EQ(ErrorOf([&] { Top(0)->GetItem(-1); }), "index");
    EXPECT_EQ(ErrorOf([&] { grouped->Exchange(0, 1); }), "The items of a grouped list cannot be exchanged");
    EXPECT_EQ(ErrorOf([&] { grouped->Item(3); }), "List index out of bounds (3)");
    TQXGridGroupItemImpl loose(grouped.get(), 1);
    EXPECT_TRUE(ErrorOf([&] { loose.Add(nullptr); }).startsWith("item is nil in TQXGridGroupItemImpl.Add() ("));
    EXPECT_TRUE(ErrorOf([&] { loose.Add(items.Item(0)); }).startsWith("item's parent is not nil ("));
    TQXGridRow row(&items, 0);
    loose.Add(&row);
    EXPECT_EQ(row.GetParent(), &loose);
    EXPECT_TRUE(ErrorOf([&] { loose.Add(&row); }).startsWith("item is already contained in TQXGridGroupItemImpl.Add() ("));
    loose.Remove(&row);
    EXPECT_EQ(row.GetParent(), nullptr);
    EXPECT_EQ(loose.GetCount(), 0);
    grouped->GetRootItem()->SetExpanded(false);  // the root stays expanded
    EXPECT_TRUE(grouped->GetRootItem()->GetExpanded());
}

TEST_F(Grouped, Aggregates)
{
    grouped->GroupBy({1, 2});
    const TQXGridGroupItem *north = Top(0);
    const auto *na = static_cast<const TQXGridGroupItem *>(north->GetItem(0));
    const auto *nb = static_cast<const TQXGridGroupItem *>(north->GetItem(1));
    EXPECT_EQ(double(north->GetSum(3)), 60);  // 10 + 20 + 30
    EXPECT_EQ(double(north->GetMean(3)), 20);
    EXPECT_EQ(north->GetRowCount(), 3);
    EXPECT_EQ(double(na->GetSum(3)), 30);
    EXPECT_EQ(double(na->GetMin(3)), 10);
    EXPECT_EQ(double(na->GetMax(3)), 20);
    EXPECT_EQ(double(na->GetVar(3)), 50);
    EXPECT_NEAR(double(na->GetStdev(3)), std::sqrt(50.0), 1e-12);
    EXPECT_EQ(double(north->GetSum(1)), 0);  // a text field aggregates to 0
    EXPECT_EQ(double(north->GetMax(1)), 0);
    EXPECT_EQ(double(north->GetMin(3)), 10);
    // A leaf group of one row answers its row's value for every aggregate.
    for (auto fn : {&TQXGridGroupItem::GetSum, &TQXGridGroupItem::GetMean, &TQXGridGroupItem::GetMin,
                    &TQXGridGroupItem::GetMax, &TQXGridGroupItem::GetVar, &TQXGridGroupItem::GetStdev})
        EXPECT_EQ(double((nb->*fn)(3)), 30);
    EXPECT_EQ(ErrorOf([&] { north->GetSum(4); }), "Column index is out of bounds: 4");
    // The sums stay until the tree is rebuilt, also when a value changes.
    data.SetData(0, 3, 1000);
    EXPECT_EQ(double(north->GetSum(3)), 60);
    EXPECT_EQ(Show(), "<N> <S> <N>");
    grouped->ResetItems();
    EXPECT_EQ(double(Top(0)->GetSum(3)), 1050);
}

TEST_F(Grouped, FixedRowsStayOutsideTheGroups)
{
    grouped->SetFixed(2, false, false);
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({1});
    EXPECT_EQ(Show(), "r0 r1 <N> r2 </N> <S> r3 r4 r5 </S> <N> r6 </N>");
    EXPECT_EQ(grouped->GetRowCount(), 5);
    EXPECT_EQ(grouped->GetFixedCount(), 2);
    grouped->Collapse(Top(1));
    EXPECT_EQ(Show(), "r0 r1 <N> r2 </N> <S> <N> r6 </N>");
    EXPECT_EQ(Show(grouped->GetAllItems()), "r0 r1 <N> r2 </N> <S> r3 r4 r5 </S> <N> r6 </N>");
    EXPECT_FALSE(Top(1)->GetExpanded());  // listing all items changes no state
    grouped->SetFixed(7, false, false);
    EXPECT_EQ(Show(), "r0 r1 r2 r3 r4 r5 r6");
    EXPECT_EQ(grouped->GetRowCount(), 0);
}

TEST_F(Grouped, AnEmptyFirstValueOpensAGroup)
{
    data.SetData(0, 1, TQXValue());
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({1});
    EXPECT_EQ(Show(), "<> r0 </> <N> r1 r2 </N> <S> r3 r4 r5 </S> <N> r6 </N>");
}

TEST_F(Grouped, SourceChangesThroughTheChain)
{
    grouped->GroupBy({1});
    grouped->Expand(Top(1), false);
    rec.Take();
    // Value updates reach the shown row's index, or -1 when its group is collapsed.
    data.SetData(4, 3, 1);
    data.SetData(0, 3, 1);
    items.CheckItem(3, true);
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(3)", "ItemUpdated(-1)", "ItemChecked(2)"}));
    EXPECT_EQ(grouped->ItemOfData(5), 4);
    EXPECT_EQ(grouped->ItemOfData(0), -1);
    // A structural change rebuilds with one Refresh, groups back to their initial state.
    data.InsertRow(3, {7, "S", "a", 5});
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Show(), "<N> <S> <N>");
    EXPECT_EQ(Top(1)->GetRowCount(), 4);
    data.RemoveRow(3);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    Check();
    // Filtering hides rows and shows them again; the rows' group links follow.
    filtered->AddFilter(1, "value = 'S'");
    EXPECT_EQ(Show(), "<S>");
    EXPECT_EQ(items.Item(0)->GetParent(), nullptr);
    filtered->ClearAllFilters();
    EXPECT_EQ(Show(), "<N> <S> <N>");
    Check();
    // Sorting the source merges the runs.
    items.OrderBy({1}, {SortAscending}, true);
    EXPECT_EQ(Show(), "<N> <S>");
    EXPECT_EQ(Top(0)->GetRowCount(), 4);
    EXPECT_EQ(rec.Take(), QStringList({"Refresh", "Refresh", "Refresh"}));
    data.ClearRows();
    EXPECT_EQ(grouped->GetItemCount(), 0);
}

TEST_F(Grouped, FindItemMatchesTheShownRows)
{
    data.SetData(4, 2, "Bolt");
    struct Case {
        QList<int> fields;
        TQXValueList values;
        TQXGridSearchOptions options;
        int expanded;  // -1: grouped, all collapsed
        int found;
    } cases[] = {
        {{1, 2}, {"S", "bolt"}, {}, 1, 3},
        {{1, 2}, {"S", "bolt"}, SearchCaseSensitive, 1, -1},
        {{2}, {"ol"}, SearchPartialMatch, 1, 3},
        {{2}, {"Bolt"}, {}, -1, -1},  // not shown
        {{}, {}, {}, 1, -1},
    };
    grouped->GroupBy({1});
    for (const Case &c : cases) {
        if (c.expanded >= 0)
            grouped->Expand(Top(c.expanded), false);
        else
            grouped->Collapse(Top(1));
        EXPECT_EQ(grouped->FindItem(c.fields, c.values, c.options, 0, 0), c.found);
    }
    grouped->GroupBy({});
    EXPECT_EQ(grouped->FindItem({2}, {"BOLT"}, {}, 0, 0), 4);
}

} // namespace
