#include "ItemSorters.h"

#include "DefaultItemProvider.h"

#include <typeinfo>
#include <vector>

namespace QXGrids {

namespace {

// The partition-exchange sort, shared by the item-by-item path and the keyed one so that both
// give the same order. Ops supplies the pivot of an index (read once per partition), compares
// it with the element at an index (positive when the pivot belongs after it, in the sort's
// direction) and swaps two elements. An element equal to the pivot stops both scans, so runs of
// equal values split evenly. Recursion goes into the smaller part only, which bounds the depth
// by log2 of the range on any input.
template <class Ops>
void PartitionExchangeSort(Ops &ops, int l, int r)
{
    while (l < r) {
        int i = l, j = r;
        const auto pivot = ops.Pivot(l + (r - l) / 2);
        do {
            // The bounds never stop a consistent comparison (the pivot stops it first); they
            // keep a comparison that is not (a provider's own CompareValue) inside the range.
            while (i < r && ops.Compare(pivot, i) > 0)
                ++i;
            while (j > l && ops.Compare(pivot, j) < 0)
                --j;
            if (i <= j) {
                if (i != j)
                    ops.Swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            if (l < j)
                PartitionExchangeSort(ops, l, j);
            l = i;
        } else {
            if (i < r)
                PartitionExchangeSort(ops, i, r);
            r = j;
        }
    }
}

// Items compared through the data provider and moved with Exchange; the pivot is a data row.
struct ItemOps {
    TQXGridItemProvider *Items;
    const TQXGridDataProvider *Data;
    int Field;
    int Sign;

    int Pivot(int index) const { return Items->Item(index)->DataRow(); }
    int Compare(int pivotRow, int index) const
    {
        return Sign * Data->CompareValue(Field, pivotRow, Items->Item(index)->DataRow());
    }
    void Swap(int i, int j) { Items->Exchange(i, j); }
};

// Keys read once into an array, ordered as the data provider's CompareValue (its GetSortKeys);
// positions follow the keys' moves.
template <class Key, class Order>
struct KeyOps {
    std::vector<Key> &Keys;
    std::vector<int> &Positions;
    Order KeyOrder;
    int Sign;

    Key Pivot(int index) const { return Keys[std::size_t(index)]; }
    int Compare(const Key &pivot, int index) const { return Sign * KeyOrder(pivot, Keys[std::size_t(index)]); }
    void Swap(int i, int j)
    {
        std::swap(Keys[std::size_t(i)], Keys[std::size_t(j)]);
        std::swap(Positions[std::size_t(i)], Positions[std::size_t(j)]);
    }
};

// Sorts by keys that the data provider hands over once for the whole range, when it offers
// them; false when it does not, and the item-by-item sort must run. The items' side must be
// the default provider, whose Item and Exchange are plain list operations: the keyed sort
// reaches the same order through other moves (Reorder, the whole permutation at once).
bool RunKeyed(TQXGridItemProvider *items, const TQXGridDataProvider *data, int field, int sign, int start, int end)
{
    if (typeid(*items) != typeid(TQXDefaultGridItemProvider))
        return false;
    const int n = end - start + 1;
    std::vector<int> positions(static_cast<std::size_t>(n));  // first the items' data rows
    for (int k = 0; k < n; ++k)
        positions[std::size_t(k)] = items->Item(start + k)->DataRow();
    {
        TQXSortKeys keys;  // released before ApplyOrder takes its own arrays
        if (!data->GetSortKeys(field, positions, keys) || keys.Count() != std::size_t(n))
            return false;
        for (int k = 0; k < n; ++k)
            positions[std::size_t(k)] = k;
        if (keys.IsIntegral()) {
            const auto order = [](qint64 a, qint64 b) { return (a > b) - (a < b); };
            KeyOps<qint64, decltype(order)> ops{keys.Integers(), positions, order, sign};
            PartitionExchangeSort(ops, 0, n - 1);
        } else {
            const auto order = [](const TQXValue &a, const TQXValue &b) { return TQXValue::Compare(a, b); };
            KeyOps<TQXValue, decltype(order)> ops{keys.Values(), positions, order, sign};
            PartitionExchangeSort(ops, 0, n - 1);
        }
    }
    static_cast<TQXDefaultGridItemProvider *>(items)->Reorder(start, positions);
    return true;
}

} // namespace

void TQXGridItemQuickSorter::Run(TQXGridItemProvider *itemProvider, int field, TQXGridSortDirection dir,
                                 int startIndex, int endIndex)
{
    TQXGridDataProvider *data = itemProvider ? itemProvider->GetDataSource() : nullptr;
    if (!data || field < 0 || field >= data->GetFieldCount() || startIndex >= endIndex)
        return;
    const int sign = dir == SortAscending ? 1 : -1;
    if (!RunKeyed(itemProvider, data, field, sign, startIndex, endIndex)) {
        ItemOps ops{itemProvider, data, field, sign};
        PartitionExchangeSort(ops, startIndex, endIndex);
    }
}

IQXGridItemSorterPtr TQXGridItemQuickSorter::Shared()
{
    static const IQXGridItemSorterPtr shared = std::make_shared<TQXGridItemQuickSorter>();
    return shared;
}

} // namespace QXGrids
