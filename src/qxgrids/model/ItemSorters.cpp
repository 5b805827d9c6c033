#include "ItemSorters.h"

#include "DefaultItemProvider.h"

#include <qxgrids/data/SimpleDataProvider.h>

#include <typeinfo>
#include <vector>

namespace QXGrids {

namespace {

class QuickSort {
public:
    QuickSort(TQXGridItemProvider *items, TQXGridDataProvider *data, int field, TQXGridSortDirection dir)
        : FItems(items), FData(data), FField(field), FSign(dir == SortAscending ? 1 : -1)
    {
    }

    // Sorts l..r; the part left of the meeting point is sorted by recursion when it is the
    // smaller one, by the loop otherwise, which bounds the depth by log2 of the range.
    void Sort(int l, int r)
    {
        while (l < r) {
            int i = l, j = r;
            Partition(l, r, i, j);
            if (j - l < r - i) {
                if (l < j)
                    Sort(l, j);
                l = i;
            } else {
                if (i < r)
                    Sort(i, r);
                r = j;
            }
        }
    }

private:
    // pivot ? item, oriented so that "pivot after item" is positive in both directions.
    int Compare(int pivotRow, int index) const
    {
        return FSign * FData->CompareValue(FField, pivotRow, FItems->Item(index)->DataRow());
    }

    void Partition(int l, int r, int &i, int &j)
    {
        const int pivot = FItems->Item(l + (r - l) / 2)->DataRow();
        do {
            // The bounds never stop a consistent comparison (the pivot row stops it first); they
            // keep a comparison that is not (a provider's own CompareValue) inside the range.
            while (i < r && Compare(pivot, i) > 0)
                ++i;
            while (j > l && Compare(pivot, j) < 0)
                --j;
            if (i <= j) {
                if (i != j)
                    FItems->Exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
    }

    TQXGridItemProvider *FItems;
    TQXGridDataProvider *FData;
    int FField;
    int FSign;
};

// The same partition-exchange sort over keys held in one array, for providers whose
// comparison is known to be the plain value order (the exact types checked in Run). Exchanging
// keys and positions exactly where the general sort exchanges items gives the same order.
template <class Key, class Order>
class KeyedQuickSort {
public:
    KeyedQuickSort(std::vector<Key> &keys, std::vector<int> &positions, Order order, int sign)
        : FKeys(keys), FPositions(positions), FOrder(order), FSign(sign)
    {
    }

    void Sort(int l, int r)
    {
        while (l < r) {
            int i = l, j = r;
            const Key pivot = FKeys[std::size_t(l + (r - l) / 2)];
            do {
                while (i < r && FSign * FOrder(pivot, FKeys[std::size_t(i)]) > 0)
                    ++i;
                while (j > l && FSign * FOrder(pivot, FKeys[std::size_t(j)]) < 0)
                    --j;
                if (i <= j) {
                    if (i != j) {
                        std::swap(FKeys[std::size_t(i)], FKeys[std::size_t(j)]);
                        std::swap(FPositions[std::size_t(i)], FPositions[std::size_t(j)]);
                    }
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - l < r - i) {
                if (l < j)
                    Sort(l, j);
                l = i;
            } else {
                if (i < r)
                    Sort(i, r);
                r = j;
            }
        }
    }

private:
    std::vector<Key> &FKeys;
    std::vector<int> &FPositions;
    Order FOrder;
    int FSign;
};

// Puts the items of start.. into the order `positions` gives (positions[k]: the offset the
// item now at start + k came from), with as many Exchange calls as there are misplaced items.
void ApplyOrder(TQXGridItemProvider *items, int start, const std::vector<int> &positions)
{
    const std::size_t n = positions.size();
    std::vector<int> current(n), where(n);  // offset held at k; where an offset is now
    for (std::size_t k = 0; k < n; ++k)
        current[k] = where[k] = int(k);
    for (std::size_t k = 0; k < n; ++k) {
        const int wanted = positions[k];
        if (current[k] == wanted)
            continue;
        const std::size_t from = std::size_t(where[std::size_t(wanted)]);
        items->Exchange(start + int(k), start + int(from));
        where[std::size_t(current[k])] = int(from);
        current[from] = current[k];
        current[k] = wanted;
        where[std::size_t(wanted)] = int(k);
    }
}

// Sorts by keys read once per item when the provider pair is one whose comparison is the
// value order; false when it is not, and the general sort must run.
bool RunKeyed(TQXGridItemProvider *items, const TQXGridDataProvider *data, int field, int sign, int start, int end)
{
    if (typeid(*items) != typeid(TQXDefaultGridItemProvider) || typeid(*data) != typeid(TQXSimpleDataProvider))
        return false;
    const int n = end - start + 1;
    std::vector<TQXValue> values;
    values.reserve(std::size_t(n));
    bool integers = true;
    for (int k = 0; k < n; ++k) {
        values.push_back(data->GetData(items->Item(start + k)->DataRow(), field));
        integers = integers && values.back().IsOrdinal();
    }
    std::vector<int> positions(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        positions[std::size_t(k)] = k;
    if (integers) {  // the common case of a column of integers: compare them as they are
        std::vector<qint64> keys(values.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            keys[k] = values[k].AsInt64();
        const auto order = [](qint64 a, qint64 b) { return (a > b) - (a < b); };
        KeyedQuickSort<qint64, decltype(order)>(keys, positions, order, sign).Sort(0, n - 1);
    } else {
        const auto order = [](const TQXValue &a, const TQXValue &b) { return TQXValue::Compare(a, b); };
        KeyedQuickSort<TQXValue, decltype(order)>(values, positions, order, sign).Sort(0, n - 1);
    }
    ApplyOrder(items, start, positions);
    return true;
}

} // namespace

void TQXGridItemQuickSorter::Run(TQXGridItemProvider *itemProvider, int field, TQXGridSortDirection dir,
                                 int startIndex, int endIndex)
{
    TQXGridDataProvider *data = itemProvider ? itemProvider->GetDataSource() : nullptr;
    if (!data || field < 0 || field >= data->GetFieldCount() || startIndex >= endIndex)
        return;
    if (!RunKeyed(itemProvider, data, field, dir == SortAscending ? 1 : -1, startIndex, endIndex))
        QuickSort(itemProvider, data, field, dir).Sort(startIndex, endIndex);
}

IQXGridItemSorterPtr TQXGridItemQuickSorter::Shared()
{
    static const IQXGridItemSorterPtr shared = std::make_shared<TQXGridItemQuickSorter>();
    return shared;
}

} // namespace QXGrids
