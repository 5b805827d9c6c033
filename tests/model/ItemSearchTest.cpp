// Finding items by the text of their values, and listing every item a provider holds: what a
// grid's search ("find next") and an export of all rows rely on.
#include "model/ItemChain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::ItemChain;

namespace {

// Key, Name and City of six rows; "Ann" comes twice and "ann" once, so that a search from
// after a match finds the next one.
struct Names {
    Names()
    {
        data.InsertColumns(0, {"Key", "Name", "City"}, {ValueTypeNumeric, ValueTypeText, ValueTypeText});
        const char *rows[][2] = {{"Bob", "Oslo"}, {"Ann", "Rome"}, {"Cid", "Oslo"},
                                 {"ann", "Oslo"}, {"Ann", "Oslo"}, {"Dee", "Rome"}};
        for (int r = 0; r < 6; ++r)
            data.InsertRow(r, {r * 10, rows[r][0], rows[r][1]});
        items.SetDataSource(&data);
    }
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;
};

QList<int> DataRows(const QList<TQXGridItem *> &items)
{
    QList<int> rows;
    for (const TQXGridItem *item : items)
        rows.append(item->DataRow());
    return rows;
}

} // namespace

// A search looks at the items from its start up to, not including, its end; a find-next starts
// one past the item found before.
TEST(ItemSearch, TheDefaultProviderSearchesFromStartToEnd)
{
    Names n;
    const struct {
        const char *name;
        QList<int> fields;
        TQXValueList values;
        TQXGridSearchOptions options;
        int start, end;
        int found;
    } cases[] = {
        {"the first match", {1}, {"Ann"}, {}, 0, 6, 1},
        {"the next one, letter case aside", {1}, {"Ann"}, {}, 2, 6, 3},
        {"the next one in that case", {1}, {"Ann"}, SearchCaseSensitive, 2, 6, 4},
        {"none after the last", {1}, {"Ann"}, {}, 5, 6, -1},
        {"the end is left out", {1}, {"Ann"}, {}, 2, 3, -1},
        {"an end past the items", {1}, {"Dee"}, {}, 0, 99, 5},
        {"a start before the items", {1}, {"Bob"}, {}, -3, 6, 0},
        {"every field must match", {1, 2}, {"ann", "Oslo"}, {}, 0, 6, 3},
        {"a part of the text", {2}, {"om"}, SearchPartialMatch, 2, 6, 5},
        {"a number by its text", {0}, {"40"}, {}, 0, 6, 4},
        {"an unknown field", {7}, {"Ann"}, {}, 0, 6, -1},
        {"a negative field", {-1}, {"Ann"}, {}, 0, 6, -1},
        {"no fields", {}, {}, {}, 0, 6, -1},
        {"an empty range", {1}, {"Ann"}, {}, 3, 3, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(n.items.FindItem(c.fields, c.values, c.options, c.start, c.end), c.found);
    }
}

// Sorted items are searched in the order they show.
TEST(ItemSearch, SortedItemsAreSearchedInTheirOrder)
{
    Names n;
    n.items.OrderBy({0}, {SortDescending}, false);
    EXPECT_EQ(n.items.FindItem({1}, {"Ann"}, SearchCaseSensitive, 0, 6), 1);  // key 40
    EXPECT_EQ(n.items.FindItem({1}, {"Ann"}, SearchCaseSensitive, 2, 6), 4);  // key 10
}

TEST(ItemSearch, TheDefaultProviderListsEveryItem)
{
    Names n;
    EXPECT_EQ(DataRows(n.items.GetAllItems()), QList<int>({0, 1, 2, 3, 4, 5}));
    n.items.OrderBy({0}, {SortDescending}, false);
    EXPECT_EQ(DataRows(n.items.GetAllItems()), QList<int>({5, 4, 3, 2, 1, 0}));
    n.items.SetDataSource(nullptr);
    EXPECT_TRUE(n.items.GetAllItems().isEmpty());
    EXPECT_EQ(n.items.FindItem({1}, {"Ann"}, {}, 0, 6), -1);
}

// Every item of the chain, rows of collapsed groups too, as an export of all rows reads them;
// filtered-out rows are not among them.
TEST(ItemSearch, TheChainListsTheRowsOfCollapsedGroups)
{
    ItemChain chain;
    chain.editable->Cancel();
    const QList<int> all = DataRows(chain.items->GetAllItems());
    EXPECT_EQ(all.size(), 9);
    const QList<int> passing = DataRows(chain.filtered->GetAllItems());
    EXPECT_EQ(passing.size(), 7);  // amounts 20 .. 80
    for (TQXGridItem *group : chain.grouped->GetAllItems())
        if (!group->GetLeaf())
            chain.grouped->Collapse(group);
    const QList<int> grouped = DataRows(chain.grouped->GetAllItems());
    EXPECT_EQ(grouped.size() - grouped.count(-1), 7);  // and the groups' own items (no data row)
    EXPECT_GE(grouped.count(-1), 3);
    EXPECT_EQ(DataRows(chain.editable->GetAllItems()), grouped);
    // Unfiltered, the filtering provider passes on its source's items.
    chain.filtered->ClearAllFilters();
    chain.filtered->ApplyFilters(false);
    EXPECT_EQ(DataRows(chain.filtered->GetAllItems()), all);
}

// Above the first provider the search also honours its range; group headers never match.
TEST(ItemSearch, TheChainSearchesTheShownItemsInTheRange)
{
    ItemChain chain;
    chain.editable->Cancel();
    const int count = chain.editable->GetItemCount();
    // Region "S": rows 4 and 7 pass the filter (amounts 40 and 70), shown under one header.
    const int first = chain.editable->FindItem({1}, {"S"}, SearchCaseSensitive, 0, count);
    ASSERT_GE(first, 0);
    EXPECT_EQ(chain.editable->Item(first)->DataRow() % 3, 1);
    const int next = chain.editable->FindItem({1}, {"S"}, SearchCaseSensitive, first + 1, count);
    EXPECT_EQ(next, first + 1);
    EXPECT_EQ(chain.editable->FindItem({1}, {"S"}, SearchCaseSensitive, next + 1, count), -1);
    EXPECT_EQ(chain.grouped->FindItem({1}, {"S"}, SearchCaseSensitive, first + 1, count), next);
    // One row holds 30: found from the start, not from one past it.
    const int filteredCount = chain.filtered->GetItemCount();
    int thirty = -1;
    for (int i = 0; i < filteredCount && thirty < 0; ++i)
        if (chain.filtered->GetData(i, 2) == TQXValue(30))
            thirty = i;
    ASSERT_GT(thirty, 0);
    EXPECT_EQ(chain.filtered->FindItem({2}, {"30"}, {}, 0, filteredCount), thirty);
    EXPECT_EQ(chain.filtered->FindItem({2}, {"30"}, {}, 0, thirty), -1);
    EXPECT_EQ(chain.filtered->FindItem({2}, {"30"}, {}, thirty + 1, filteredCount), -1);
}

// Letter case is set aside as Qt's own comparison does it, letters beyond ASCII included.
TEST(ItemSearch, LetterCaseIsSetAsideAsQtComparesIt)
{
    const QStringList texts = {QStringLiteral("Kelvin"), QString::fromUtf16(u"\u212Aelvin"), QStringLiteral("straße"),
                               QStringLiteral("STRASSE"), QString::fromUtf16(u"\u01C5a"), QString::fromUtf16(u"\u01C4A"),
                               QString::fromUtf16(u"\u01C6a"), QString::fromUtf16(u"\u0130x"), QStringLiteral("ix"),
                               QStringLiteral("KELVIN"), QString::fromUtf16(u"\U0001D400b"), QString::fromUtf16(u"\U00010400z"),
                               QString::fromUtf16(u"\U00010428Z")};
    TQXSimpleDataProvider data;
    data.InsertColumns(0, {"Text"}, {ValueTypeText});
    for (const QString &text : texts)
        data.InsertRow(data.GetRowCount(), {text});
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&data);
    for (const QString &wanted : texts) {
        for (int start = 0; start < texts.size(); ++start) {
            SCOPED_TRACE(QStringLiteral("%1 from %2").arg(wanted).arg(start).toStdString());
            int expected = -1;
            for (int i = start; i < texts.size() && expected < 0; ++i)
                if (texts[i].compare(wanted, Qt::CaseInsensitive) == 0)
                    expected = i;
            EXPECT_EQ(items.FindItem({0}, {wanted}, {}, start, int(texts.size())), expected);
        }
    }
}
