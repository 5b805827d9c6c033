#pragma once

#include "ItemModel.h"

namespace QXGrids {

// Base of the sorters. Sorters keep no state, so one instance may serve every provider.
class TQXGridItemSorter : public IQXGridItemSorter {
};

// Partition-exchange sort on the data provider's CompareValue; the default sorter. The pivot
// is held as a data row, comparisons put the pivot first, and an item equal to the pivot stops
// both scans, so runs of equal values split evenly. Not stable. Recursion goes into the smaller
// part only, so the stack stays shallow on sorted or all-equal input of any size. When the data
// provider offers sort keys (GetSortKeys) for the items of a default item provider, the same
// sort runs on those keys, read once for the range, and ends in the same order.
class TQXGridItemQuickSorter : public TQXGridItemSorter {
public:
    void Run(TQXGridItemProvider *itemProvider, int field, TQXGridSortDirection dir, int startIndex,
             int endIndex) override;

    // The one instance shared by every provider that has no sorter of its own.
    static IQXGridItemSorterPtr Shared();
};

// Sorters that leave the order unchanged.
class TQXGridItemStraightSorter : public TQXGridItemSorter {
public:
    void Run(TQXGridItemProvider *, int, TQXGridSortDirection, int, int) override {}
};
class TQXGridItemRandomSorter : public TQXGridItemSorter {
public:
    void Run(TQXGridItemProvider *, int, TQXGridSortDirection, int, int) override {}
};
class TQXGridItemNullSorter : public TQXGridItemSorter {
public:
    void Run(TQXGridItemProvider *, int, TQXGridSortDirection, int, int) override {}
};

} // namespace QXGrids
