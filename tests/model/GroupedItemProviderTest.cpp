#include "support/Errors.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>
#include <qxgrids/model/GroupItems_p.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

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
    // A changed value reaches the sums at once; the groups stay as they are.
    data.SetData(0, 3, 1000);
    EXPECT_EQ(double(north->GetSum(3)), 1050);
    EXPECT_EQ(Show(), "<N> <S> <N>");
    grouped->ResetItems();
    EXPECT_EQ(double(Top(0)->GetSum(3)), 1050);
}

// The rows under test in group A, then one row in group B, grouped by Region over (Region,
// Amount, Note); Amount is numeric and takes any value.
struct AmountGroups {
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;

    explicit AmountGroups(const TQXValueList &amounts)
    {
        data.InsertColumns(0, {"Region", "Amount", "Note"}, {ValueTypeText, ValueTypeNumeric, ValueTypeText});
        for (const TQXValue &amount : amounts)
            data.InsertRow(data.GetRowCount(), {"A", amount, "12"});
        data.InsertRow(data.GetRowCount(), {"B", 5, "x"});
        items.SetDataSource(&data);
        grouped = TQXGridGroupedItemProvider::Create(&items);
        grouped->GroupBy({0});
    }
    ~AmountGroups()
    {
        EXPECT_EQ(grouped->CheckConsistency().toStdString(), "");
        grouped.reset();
        EXPECT_EQ(items.CheckConsistency().toStdString(), "");
    }
    TQXGridGroupItem *Group(int i) const { return static_cast<TQXGridGroupItem *>(grouped->GetRootItem()->GetItem(i)); }
};

// sum min max mean var stdev of a field, as one line.
QString Stats(const TQXGridGroupItem *group, int field)
{
    QStringList parts;
    for (auto fn : {&TQXGridGroupItem::GetSum, &TQXGridGroupItem::GetMin, &TQXGridGroupItem::GetMax,
                    &TQXGridGroupItem::GetMean, &TQXGridGroupItem::GetVar, &TQXGridGroupItem::GetStdev})
        parts << QString::number(double((group->*fn)(field)), 'g', 10);
    return parts.join(' ');
}

// Empty and null count as nothing; text counts as the number it reads as, or 0; never raises.
TEST(GroupAggregates, FollowTheOneRuleOfTheProviders)
{
    struct Case {
        const char *name;
        TQXValueList amounts;
        const char *stats;  // sum min max mean var stdev
    } cases[] = {
        {"null", {10, TQXValue::Null(), 20}, "30 10 20 15 50 7.071067812"},
        {"empty", {10, TQXValue(), 20}, "30 10 20 15 50 7.071067812"},
        {"text that is no number", {10, "abc", 20}, "30 0 20 10 100 10"},
        {"text that reads as a number", {"2.5", 10, TQXValue::Null()}, "12.5 2.5 10 6.25 28.125 5.303300859"},
        {"Booleans", {true, 10}, "9 -1 10 4.5 60.5 7.778174593"},
        {"nothing counts", {TQXValue::Null(), TQXValue()}, "0 0 0 0 0 0"},
        {"one row of text", {"abc"}, "0 0 0 0 0 0"},
        {"one null row", {TQXValue::Null()}, "0 0 0 0 0 0"},
        {"one row of numeric text", {"7"}, "7 7 7 7 7 7"},  // a single row answers its value
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AmountGroups chain(c.amounts);
        EXPECT_EQ(Stats(chain.Group(0), 1), c.stats);
        // The root agrees with the provider's range sum over every row, B's 5 included.
        std::vector<int> rows(std::size_t(chain.data.GetRowCount()));
        std::iota(rows.begin(), rows.end(), 0);
        const TQXValue providerSum = chain.data.GetRangeSum(1, rows);
        const double expected = providerSum.IsEmptyOrNull() ? 0 : providerSum.AsDouble();
        EXPECT_EQ(double(chain.grouped->GetRootItem()->GetSum(1)), expected);
        // A text field aggregates to nothing, whatever its text reads as.
        EXPECT_EQ(Stats(chain.Group(0), 2), "0 0 0 0 0 0");
    }
}

// The cached aggregates of a changed row's groups and all their ancestors are dropped, whether
// the row is shown or hidden in a collapsed group; other groups keep theirs.
TEST(GroupAggregates, FollowEveryChangeOfTheirRows)
{
    AmountGroups chain({10, TQXValue::Null(), 20});
    TQXSimpleDataProvider &data = chain.data;
    data.InsertRow(3, {"A", 1, "y"});  // rows: A 10, A null, A 20, A 1, B 5
    chain.grouped->GroupBy({0, 2});    // A{12: 10 null 20, y: 1}, B{x: 5}
    TQXGridGroupItem *a = chain.Group(0);
    const auto *a12 = static_cast<const TQXGridGroupItem *>(a->GetItem(0));
    const TQXGridGroupItem *root = chain.grouped->GetRootItem();
    EXPECT_EQ(double(a12->GetSum(1)), 30);
    EXPECT_EQ(double(a->GetSum(1)), 31);
    EXPECT_EQ(double(root->GetSum(1)), 36);
    EXPECT_EQ(double(chain.Group(1)->GetSum(1)), 5);
    struct Step {
        const char *name;
        std::function<void()> change;
        const char *a12, *a;  // sum min max mean of Amount
        double root;
    } steps[] = {
        {"value", [&] { data.SetData(0, 1, 100); }, "120 20 100 60", "121 1 100 40.33333333", 126},
        {"value to null", [&] { data.SetData(2, 1, TQXValue::Null()); }, "100 100 100 100", "101 1 100 50.5", 106},
        {"row update", [&] { data.UpdateRow(1, {"A", 7, "12"}); }, "107 7 100 53.5", "108 1 100 36", 113},
        {"expanding", [&] { chain.grouped->Expand(a, true); }, "107 7 100 53.5", "108 1 100 36", 113},
        {"value of a shown row", [&] { data.SetData(1, 1, "8"); }, "108 8 100 54", "109 1 100 36.33333333", 114},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        EXPECT_EQ(chain.grouped->CheckConsistency().toStdString(), "");
        const auto first4 = [](const QString &stats) { return stats.section(' ', 0, 3); };
        EXPECT_EQ(first4(Stats(a12, 1)), s.a12);
        EXPECT_EQ(first4(Stats(a, 1)), s.a);
        EXPECT_EQ(double(root->GetSum(1)), s.root);
        EXPECT_EQ(double(chain.Group(1)->GetSum(1)), 5);
    }
    // Inserting and deleting rows regroup, with fresh aggregates.
    data.InsertRow(0, {"A", 1000, "12"});
    EXPECT_EQ(double(chain.Group(0)->GetSum(1)), 1109);
    data.RemoveRow(1);
    EXPECT_EQ(double(chain.Group(0)->GetSum(1)), 1009);
    EXPECT_EQ(double(chain.grouped->GetRootItem()->GetSum(1)), 1014);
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
        EXPECT_EQ(grouped->FindItem(c.fields, c.values, c.options, 0, grouped->GetItemCount()), c.found);
    }
    grouped->GroupBy({});
    EXPECT_EQ(grouped->FindItem({2}, {"BOLT"}, {}, 0, grouped->GetItemCount()), 4);
}

} // namespace
