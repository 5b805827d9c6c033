#pragma once

#include "ItemModel.h"

#include <qxgrids/common/Slab.h>

#include <span>
#include <vector>

namespace QXGrids {

// An item that shows one data row.
class TQXGridRow : public TQXGridItem {
public:
    TQXGridRow(TQXGridItemProvider *provider, int dataRow) : TQXGridItem(provider), FDataRow(dataRow) {}
    int GetDataRow() const override { return FDataRow; }

private:
    friend class TQXDefaultGridItemProvider;
    int FDataRow;
};

// ============================================================================================
// TQXDefaultGridItemProvider: the first provider of every chain, over the data provider.
//
// Holds one TQXGridRow per data row 0..n-1 (n capped by MaxItemCount when positive), in data
// order or sorted by OrderBy's fields. The leading FixedCount items may stay out of sorting.
// Reacts to data notifications by patching the list when it can (inserts and removals, a sorted
// insert placed by binary search) and by rebuilding otherwise; see the On... handlers.
//
// Two index maps are kept in step through every change (CheckConsistency verifies them):
//   FItems[item index]    -> the row item, whose FDataRow is its data row
//   FItemOfRow[data row]  -> the item index showing it; FItemOfRow[FItems[i]->FDataRow] == i
// so ItemOfData and FindRow are one look-up, sorted or not.
// ============================================================================================
class TQXDefaultGridItemProvider : public TQXGridItemProvider {
public:
    TQXDefaultGridItemProvider();
    ~TQXDefaultGridItemProvider() override;

    TQXGridDataProvider *GetDataSource() const override { return FDataSource; }
    void SetDataSource(TQXGridDataProvider *value);
    int GetFixedCount() const override;
    int GetMaxItemCount() const override { return FMaxItemCount; }
    void SetMaxItemCount(int value) override;
    int GetItemCount() const override { return int(FItems.size()); }
    int GetRowCount() const override { return int(FItems.size()); }

    // The sorter in use: the one set, or the shared quick sorter. Setting nil returns to it.
    // Another sorter does not re-sort by itself; the next sort uses it.
    IQXGridItemSorterPtr GetSorter() const;
    void SetSorter(const IQXGridItemSorterPtr &value);
    bool IsSorting() const { return !FSortFields.isEmpty(); }
    // Sorts by the fields, most significant first; a missing direction repeats the last one
    // given (ascending when none is). Empty fields return to data order.
    void OrderBy(const QList<int> &fields, const QList<TQXGridSortDirection> &directions, bool notify);
    QList<int> GetSortFields() const { return FSortFields; }
    QList<TQXGridSortDirection> GetSortDirections() const { return FSortDirections; }
    // The distinct values of a field in item order.
    TQXValueList GetFieldDomain(int field) const;
    TQXGridRow *FindRow(int dataIndex) const;

    void ResetItems() override;
    void SetFixed(int count, bool sorting, bool filtering) override;
    int ItemOfData(int dataRow) const override;
    void Exchange(int index1, int index2) override;
    // Puts the items start .. start + order.size() - 1 into a new order at once: the item at
    // start + k becomes the one that was at start + order[k]. The same moves as an Exchange per
    // misplaced item, with the row map updated once per item; sends nothing either. `order`
    // must be a permutation of 0 .. order.size() - 1; otherwise it raises and changes nothing.
    void Reorder(int start, std::span<const int> order);
    // Every row item, the fixed ones first, in item order.
    QList<TQXGridItem *> GetAllItems() const override;
    // The first item in [startIndex, endIndex) whose row holds the values (see TQXItemSearch).
    int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options, int startIndex,
                 int endIndex) const override;
    using TQXGridItemProvider::FindItem;
    QString CheckConsistency() const override;

    // Handlers of the data provider's notifications.
    void OnDataDispose();
    void OnDataReset();
    void OnDataRefresh();
    void OnDataRowStateChanged(int row);
    void OnDataRowInserted(int row);
    void OnDataRowRemoved(int row);
    void OnDataRowsRemoved(const QList<int> &rows);
    void OnDataRowUpdated(int row);
    void OnDataValueChanged(int row, int field);

protected:
    TQXGridItem *GetItem(int index) const override;
    void DoDispose() override { SetDataSource(nullptr); }

private:
    class DataListener;

    void BuildRows();
    void SortLevel(int level, int from, int to);
    void Rebuild();
    void FreeItems();
    // True when the item cap hides data rows, so positions of data rows and items part ways.
    bool IsCapped() const;
    // The first item that sorting moves (the fixed items before it stay in data order).
    int SortedFrom() const { return FFixedCount > 0 && !FFixedSorting ? FFixedCount : 0; }
    // Whether the sorted range is known to be in the order a full sort would give, so that a
    // new row can be placed by binary search instead.
    bool CanPlaceSorted() const;
    // Where data row `row` goes among the sorted items: after the items it does not precede.
    int SortedPosition(int row) const;
    // Sign of (row1 vs row2) in the sort order, over every sort field.
    int CompareRows(int row1, int row2) const;
    // Data rows at or after `from` move by `delta` (a row inserted or removed at `from`).
    void ShiftDataRows(int from, int delta);
    void RemapFrom(int index);  // FItemOfRow for the items from `index` on
    void ValueChanged(int row, int field);  // field -1: any field of the row

    IQXGridItemSorterPtr FSorter;
    std::unique_ptr<DataListener> FDataListener;
    TQXSlab<TQXGridRow> FRows;         // where the items live
    std::vector<TQXGridRow *> FItems;  // item index -> row item, made in FRows
    std::vector<int> FItemOfRow;       // data row -> item index
    bool FInOrder = false;  // the sorted range is as a full sort by the quick sorter leaves it
    int FFixedCount = 0;
    bool FFixedSorting = false;
    int FMaxItemCount = 0;  // 0: no cap
    QList<int> FSortFields;
    QList<TQXGridSortDirection> FSortDirections;
    TQXGridDataProvider *FDataSource = nullptr;
};

} // namespace QXGrids
