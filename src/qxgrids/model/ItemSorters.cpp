#include "ItemSorters.h"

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

} // namespace

void TQXGridItemQuickSorter::Run(TQXGridItemProvider *itemProvider, int field, TQXGridSortDirection dir,
                                 int startIndex, int endIndex)
{
    TQXGridDataProvider *data = itemProvider ? itemProvider->GetDataSource() : nullptr;
    if (!data || field < 0 || field >= data->GetFieldCount())
        return;
    QuickSort(itemProvider, data, field, dir).Sort(startIndex, endIndex);
}

IQXGridItemSorterPtr TQXGridItemQuickSorter::Shared()
{
    static const IQXGridItemSorterPtr shared = std::make_shared<TQXGridItemQuickSorter>();
    return shared;
}

} // namespace QXGrids
