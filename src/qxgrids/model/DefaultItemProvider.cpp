#include "DefaultItemProvider.h"

#include "ItemSearch_p.h"
#include "ItemSorters.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>

namespace QXGrids {

// Registered with the data provider; forwards each notification to the handler of that name.
class TQXDefaultGridItemProvider::DataListener : public TQXGridDataChangeListener {
public:
    explicit DataListener(TQXDefaultGridItemProvider *owner) : FOwner(owner) {}
    void OnDataDispose() override { FOwner->OnDataDispose(); }
    void OnDataReset() override { FOwner->OnDataReset(); }
    void OnDataRefresh() override { FOwner->OnDataRefresh(); }
    void OnDataRowStateChanged(int row) override { FOwner->OnDataRowStateChanged(row); }
    void OnDataRowInserted(int row) override { FOwner->OnDataRowInserted(row); }
    void OnDataRowRemoved(int row) override { FOwner->OnDataRowRemoved(row); }
    void OnDataRowsRemoved(const QList<int> &rows) override { FOwner->OnDataRowsRemoved(rows); }
    void OnDataRowUpdated(int row) override { FOwner->OnDataRowUpdated(row); }
    void OnDataValueChanged(int row, int field) override { FOwner->OnDataValueChanged(row, field); }

private:
    TQXDefaultGridItemProvider *FOwner;
};

TQXDefaultGridItemProvider::TQXDefaultGridItemProvider() : FDataListener(std::make_unique<DataListener>(this)) {}

TQXDefaultGridItemProvider::~TQXDefaultGridItemProvider()
{
    Dispose();
    if (FDataSource)  // attached again after an early Dispose()
        FDataSource->RemoveListener(FDataListener.get());
    FreeItems();
}

// --- Properties ------------------------------------------------------------------------------

void TQXDefaultGridItemProvider::SetDataSource(TQXGridDataProvider *value)
{
    if (value == FDataSource)
        return;
    FreeItems();
    if (FDataSource)
        FDataSource->RemoveListener(FDataListener.get());
    FDataSource = value;
    if (FDataSource) {
        FDataSource->AddListener(FDataListener.get());
        BuildRows();
    }
    FireReset();
}

int TQXDefaultGridItemProvider::GetFixedCount() const { return std::max(0, std::min(FFixedCount, GetItemCount())); }

void TQXDefaultGridItemProvider::SetMaxItemCount(int value)
{
    value = std::max(0, value);
    if (value == FMaxItemCount)
        return;
    FMaxItemCount = value;
    Rebuild();
    FireReset();
}

IQXGridItemSorterPtr TQXDefaultGridItemProvider::GetSorter() const
{
    return FSorter ? FSorter : TQXGridItemQuickSorter::Shared();
}

void TQXDefaultGridItemProvider::SetSorter(const IQXGridItemSorterPtr &value)
{
    if (value == FSorter)
        return;
    FSorter = value;
    FInOrder = false;  // the items are as the old sorter left them
}

TQXGridItem *TQXDefaultGridItemProvider::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        throw EListError::IndexOutOfBounds(index);
    return FItems[std::size_t(index)];
}

QList<TQXGridItem *> TQXDefaultGridItemProvider::GetAllItems() const
{
    QList<TQXGridItem *> items;
    items.reserve(qsizetype(FItems.size()));
    for (TQXGridRow *item : FItems)
        items.append(item);
    return items;
}

int TQXDefaultGridItemProvider::FindItem(const QList<int> &fields, const TQXValueList &values,
                                         TQXGridSearchOptions options, int startIndex, int endIndex) const
{
    const TQXItemSearch search(FDataSource, fields, values, options);
    return search.First(GetItemCount(), startIndex, endIndex, [this](int i) { return FItems[std::size_t(i)]->FDataRow; });
}

bool TQXDefaultGridItemProvider::IsCapped() const
{
    return FDataSource && FMaxItemCount > 0 && FDataSource->GetRowCount() >= FMaxItemCount;
}

// --- Building and sorting ----------------------------------------------------------------------

void TQXDefaultGridItemProvider::FreeItems()
{
    for (TQXGridRow *item : FItems)
        std::destroy_at(item);
    FItems.clear();
    FRows.Release();
    FItemOfRow.clear();
    FInOrder = false;
}

// Appends the items of the data rows not shown yet (each shows its own row at its own index,
// which the maps follow), then sorts.
void TQXDefaultGridItemProvider::BuildRows()
{
    if (!FDataSource)
        return;
    int n = FDataSource->GetRowCount();
    if (FMaxItemCount > 0)
        n = std::min(n, FMaxItemCount);
    FItems.reserve(std::size_t(n));
    FItemOfRow.reserve(std::size_t(n));
    for (int row = GetItemCount(); row < n; ++row) {
        FItemOfRow.push_back(row);
        FItems.push_back(FRows.Make(this, row));
    }
    FInOrder = false;
    if (!IsSorting())
        return;
    const int from = SortedFrom();
    if (from == 0 || n > from + 1)  // else at most one row is left to sort
        SortLevel(0, from, n - 1);
    // Another sorter may leave any order, so only the quick sorter's is relied on.
    FInOrder = dynamic_cast<const TQXGridItemQuickSorter *>(GetSorter().get()) != nullptr;
}

void TQXDefaultGridItemProvider::SortLevel(int level, int from, int to)
{
    if (to <= from)
        return;
    const int field = FSortFields[level];
    GetSorter()->Run(this, field, FSortDirections[level], from, to);
    if (level + 1 >= FSortFields.size())
        return;
    // Each run of equal values is refined by the next field.
    int runStart = from;
    for (int i = from + 1; i <= to + 1; ++i) {
        if (i <= to && FDataSource->EqualsValue(field, FItems[std::size_t(runStart)]->FDataRow, FItems[std::size_t(i)]->FDataRow))
            continue;
        if (i - 1 > runStart)
            SortLevel(level + 1, runStart, i - 1);
        runStart = i;
    }
}

void TQXDefaultGridItemProvider::Rebuild()
{
    FreeItems();
    BuildRows();
}

void TQXDefaultGridItemProvider::OrderBy(const QList<int> &fields, const QList<TQXGridSortDirection> &directions,
                                         bool notify)
{
    FSortFields = fields;
    FSortDirections.clear();
    for (int j = 0; j < fields.size(); ++j)
        FSortDirections.append(j < directions.size() ? directions[j]
                               : directions.isEmpty() ? SortAscending
                                                      : directions.last());
    // Back to data order without recreating the items, then sort.
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        FItems[i]->FDataRow = int(i);
        FItemOfRow[i] = int(i);
    }
    BuildRows();
    if (notify)
        FireRefresh();
}

void TQXDefaultGridItemProvider::ResetItems()
{
    Rebuild();
    FireRefresh();
}

void TQXDefaultGridItemProvider::SetFixed(int count, bool sorting, bool)
{
    count = std::max(0, count);
    if (count == FFixedCount && sorting == FFixedSorting)
        return;
    FFixedCount = count;
    FFixedSorting = sorting;
    if (IsSorting())
        Rebuild();
    FireRefresh();
}

// --- Lookups ----------------------------------------------------------------------------------

// Items show the data rows 0..ItemCount-1, so a data row outside that range has no item.
int TQXDefaultGridItemProvider::ItemOfData(int dataRow) const
{
    if (dataRow < 0 || dataRow >= GetItemCount())
        return -1;
    return FItemOfRow[std::size_t(dataRow)];
}

TQXGridRow *TQXDefaultGridItemProvider::FindRow(int dataIndex) const
{
    const int index = ItemOfData(dataIndex);
    return index < 0 ? nullptr : FItems[std::size_t(index)];
}

// Sorters move items with this; a caller may too, so the order is no longer relied on.
void TQXDefaultGridItemProvider::Exchange(int index1, int index2)
{
    if (index1 == index2)
        return;
    if (index1 < 0 || index1 >= GetItemCount())
        throw EArgumentOutOfRangeException(QStringLiteral("index1: %1").arg(index1));
    if (index2 < 0 || index2 >= GetItemCount())
        throw EArgumentOutOfRangeException(QStringLiteral("index2: %1").arg(index2));
    std::swap(FItems[std::size_t(index1)], FItems[std::size_t(index2)]);
    FItemOfRow[std::size_t(FItems[std::size_t(index1)]->FDataRow)] = index1;
    FItemOfRow[std::size_t(FItems[std::size_t(index2)]->FDataRow)] = index2;
    FInOrder = false;
}

// The items are taken out in their new order, then put back with the row map: each step of
// either pass is independent of the one before, so the scattered reads of a large list overlap
// instead of waiting on each other, as walking the permutation's cycles would make them.
void TQXDefaultGridItemProvider::Reorder(int start, std::span<const int> order)
{
    const std::size_t n = order.size();
    if (start < 0 || std::size_t(start) + n > FItems.size())
        throw EArgumentOutOfRangeException(
            QStringLiteral("Items %1 to %2 are not all in the list").arg(start).arg(start + qsizetype(n) - 1));
    std::vector<bool> seen(n, false);
    for (const int from : order) {
        if (from < 0 || std::size_t(from) >= n || seen[std::size_t(from)])
            throw EArgumentException(QStringLiteral("The new order is not a permutation of the items"));
        seen[std::size_t(from)] = true;
    }
    const auto first = FItems.begin() + start;
    std::vector<TQXGridRow *> taken(n);
    for (std::size_t k = 0; k < n; ++k)
        taken[k] = first[order[k]];
    for (std::size_t k = 0; k < n; ++k) {
        first[std::ptrdiff_t(k)] = taken[k];
        FItemOfRow[std::size_t(taken[k]->FDataRow)] = start + int(k);
    }
    FInOrder = false;
}

// --- Placing rows in a sorted list ----------------------------------------------------------------

bool TQXDefaultGridItemProvider::CanPlaceSorted() const
{
    return IsSorting() && FInOrder && GetItemCount() >= SortedFrom();
}

int TQXDefaultGridItemProvider::CompareRows(int row1, int row2) const
{
    for (int k = 0; k < FSortFields.size(); ++k) {
        const int c = FDataSource->CompareValue(FSortFields[k], row1, row2);
        if (c != 0)
            return FSortDirections[k] == SortAscending ? c : -c;
    }
    return 0;
}

int TQXDefaultGridItemProvider::SortedPosition(int row) const
{
    int lo = SortedFrom(), hi = GetItemCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareRows(row, FItems[std::size_t(mid)]->FDataRow) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void TQXDefaultGridItemProvider::ShiftDataRows(int from, int delta)
{
    for (TQXGridRow *item : FItems)
        if (item->FDataRow >= from)
            item->FDataRow += delta;
}

void TQXDefaultGridItemProvider::RemapFrom(int index)
{
    for (std::size_t i = std::size_t(index); i < FItems.size(); ++i)
        FItemOfRow[std::size_t(FItems[i]->FDataRow)] = int(i);
}

TQXValueList TQXDefaultGridItemProvider::GetFieldDomain(int field) const
{
    TQXValueList domain;
    TQXValue previous;
    for (const auto &item : FItems) {
        const TQXValue value = item->GetData(field);
        if (TQXValue::Equals(value, previous))
            continue;
        const bool known = std::any_of(domain.cbegin(), domain.cend(),
                                       [&value](const TQXValue &v) { return TQXValue::Equals(v, value); });
        if (!known)
            domain.append(value);
        previous = value;
    }
    return domain;
}

// --- Data notifications ---------------------------------------------------------------------

void TQXDefaultGridItemProvider::OnDataDispose()
{
    if (!FDataSource)
        return;
    FreeItems();
    FDataSource = nullptr;  // going away: no need to unregister
    FireReset();
}

void TQXDefaultGridItemProvider::OnDataReset()
{
    if (!FDataSource)
        return;
    Rebuild();
    FireReset();
}

void TQXDefaultGridItemProvider::OnDataRefresh()
{
    if (!FDataSource)
        return;
    Rebuild();
    FireRefresh();
}

void TQXDefaultGridItemProvider::OnDataRowStateChanged(int row) { FireItemStateChanged(ItemOfData(row)); }

// An unsorted list takes the new item at the row's own index (ItemInserted). A sorted list that
// is in order takes it where a full sort would put it, found by binary search, and keeps every
// other item where it is (Refresh, as for any sorted change). The cap, a row among fixed items
// and a list whose order is not known to hold are rebuilt.
void TQXDefaultGridItemProvider::OnDataRowInserted(int row)
{
    if (!FDataSource)
        return;
    // Under the cap a new row past the shown ones changes nothing; one among them pushes the
    // last one out, which a rebuild handles.
    if (IsCapped() && row >= GetItemCount())
        return;
    const bool sorted = IsSorting();
    if (IsCapped() || row < 0 || row > GetItemCount() || (sorted && (!CanPlaceSorted() || row < SortedFrom()))) {
        OnDataRefresh();
        return;
    }
    ShiftDataRows(row, +1);
    const int index = sorted ? SortedPosition(row) : row;
    FItems.insert(FItems.begin() + index, FRows.Make(this, row));
    FItemOfRow.insert(FItemOfRow.begin() + row, index);
    RemapFrom(index);
    if (sorted)
        FireRefresh();
    else
        FireItemInserted(row);
}

// Taking an item out keeps the others in their order, sorted or not.
void TQXDefaultGridItemProvider::OnDataRowRemoved(int row)
{
    if (!FDataSource)
        return;
    // Still capped after the removal: rows below the cap move up into view (rebuild), rows
    // past it were never shown.
    if (IsCapped() && row >= GetItemCount())
        return;
    const bool sorted = IsSorting();
    if (IsCapped() || row < 0 || row >= GetItemCount() || (sorted && (!CanPlaceSorted() || row < SortedFrom()))) {
        OnDataRefresh();
        return;
    }
    const int index = FItemOfRow[std::size_t(row)];
    FRows.Free(FItems[std::size_t(index)]);
    FItems.erase(FItems.begin() + index);
    FItemOfRow.erase(FItemOfRow.begin() + row);
    ShiftDataRows(row + 1, -1);
    RemapFrom(index);
    if (sorted)
        FireRefresh();
    else
        FireItemDeleted(row);
}

// As for one row: the others keep their order and renumber their data rows, in one pass over
// the items. A row not shown, the cap and a row among fixed items rebuild.
void TQXDefaultGridItemProvider::OnDataRowsRemoved(const QList<int> &rows)
{
    if (!FDataSource)
        return;
    const int count = GetItemCount();
    const bool sorted = IsSorting();
    bool inPlace = !IsCapped() && (!sorted || CanPlaceSorted());
    // Rows that went are marked -1 in the row map; a rebuild makes the map anew if the list
    // cannot be patched after all.
    int removed = 0;
    for (int row : rows) {
        if (!inPlace || row < 0 || row >= count || (sorted && row < SortedFrom())) {
            inPlace = false;
            break;
        }
        int &entry = FItemOfRow[std::size_t(row)];
        removed += entry >= 0;
        entry = -1;
    }
    const int kept = count - removed;
    if (!inPlace || kept != FDataSource->GetRowCount()) {
        OnDataRefresh();
        return;
    }
    if (sorted) {
        // The row map becomes the renumbering (old data row -> new one), then the map again.
        int next = 0;
        for (int &entry : FItemOfRow)
            entry = entry < 0 ? -1 : next++;
        FItems.erase(std::remove_if(FItems.begin(), FItems.end(),
                                    [this](TQXGridRow *item) {
                                        const int row = FItemOfRow[std::size_t(item->FDataRow)];
                                        if (row < 0) {
                                            FRows.Free(item);
                                            return true;
                                        }
                                        item->FDataRow = row;
                                        return false;
                                    }),
                     FItems.end());
        FItemOfRow.resize(std::size_t(kept));
        for (std::size_t i = 0; i < FItems.size(); ++i)
            FItemOfRow[std::size_t(FItems[i]->FDataRow)] = int(i);
    } else {
        // Item i shows data row i, before and after.
        int next = 0;
        for (int i = 0; i < count; ++i) {
            TQXGridRow *item = FItems[std::size_t(i)];
            if (FItemOfRow[std::size_t(i)] < 0) {
                FRows.Free(item);
                continue;
            }
            item->FDataRow = next;
            FItems[std::size_t(next)] = item;
            FItemOfRow[std::size_t(next)] = next;
            ++next;
        }
        FItems.resize(std::size_t(kept));
        FItemOfRow.resize(std::size_t(kept));
    }
    FireRefresh();
}

void TQXDefaultGridItemProvider::OnDataRowUpdated(int row) { ValueChanged(row, -1); }

void TQXDefaultGridItemProvider::OnDataValueChanged(int row, int field) { ValueChanged(row, field); }

// Values are not re-sorted (the item stays where it is); the list still counts as in order
// while the changed row keeps its place between its neighbours.
void TQXDefaultGridItemProvider::ValueChanged(int row, int field)
{
    const int index = ItemOfData(row);
    if (FInOrder && index >= SortedFrom() && (field < 0 || FSortFields.contains(field))) {
        const auto rowAt = [this](int i) { return FItems[std::size_t(i)]->FDataRow; };
        const bool afterPrevious = index == SortedFrom() || CompareRows(rowAt(index - 1), row) <= 0;
        const bool beforeNext = index + 1 == GetItemCount() || CompareRows(row, rowAt(index + 1)) <= 0;
        FInOrder = afterPrevious && beforeNext;
    }
    FireItemUpdated(index);
}

// --- Consistency --------------------------------------------------------------------------------

QString TQXDefaultGridItemProvider::CheckConsistency() const
{
    if (!FDataSource)
        return FItems.empty() ? QString() : QStringLiteral("items without a data source");
    int n = FDataSource->GetRowCount();
    if (FMaxItemCount > 0)
        n = std::min(n, FMaxItemCount);
    if (GetItemCount() != n)
        return QStringLiteral("%1 items for %2 shown data rows").arg(GetItemCount()).arg(n);
    std::vector<bool> seen(std::size_t(FDataSource->GetRowCount()), false);
    for (int i = 0; i < GetItemCount(); ++i) {
        const TQXGridRow *item = FItems[std::size_t(i)];
        if (item->GetProvider() != this || item->GetParent() != nullptr)
            return QStringLiteral("item %1 has a foreign provider or a parent").arg(i);
        const int row = item->FDataRow;
        if (row < 0 || row >= int(seen.size()) || seen[std::size_t(row)])
            return QStringLiteral("item %1 shows data row %2 twice or out of range").arg(i).arg(row);
        seen[std::size_t(row)] = true;
        if (!IsSorting() && row != i)
            return QStringLiteral("unsorted item %1 shows data row %2").arg(i).arg(row);
    }
    // The data row -> item map is the inverse of the items.
    if (FItemOfRow.size() != FItems.size())
        return QStringLiteral("the row map holds %1 rows for %2 items").arg(FItemOfRow.size()).arg(FItems.size());
    for (int i = 0; i < GetItemCount(); ++i) {
        const int row = FItems[std::size_t(i)]->FDataRow;
        if (row >= GetItemCount() || FItemOfRow[std::size_t(row)] != i)
            return QStringLiteral("the row map does not send data row %1 to item %2").arg(row).arg(i);
    }
    // A list counted as in order is sorted on every sort field, as new rows are placed by that.
    if (FInOrder && IsSorting()) {
        for (int i = SortedFrom() + 1; i < n; ++i)
            if (CompareRows(FItems[std::size_t(i - 1)]->FDataRow, FItems[std::size_t(i)]->FDataRow) > 0)
                return QStringLiteral("items %1 and %2 out of order").arg(i - 1).arg(i);
    }
    return QString();
}

} // namespace QXGrids
