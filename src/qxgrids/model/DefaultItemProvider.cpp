#include "DefaultItemProvider.h"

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

TQXDefaultGridItemProvider::~TQXDefaultGridItemProvider() { SetDataSource(nullptr); }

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
    if (value != FSorter)
        FSorter = value;
}

TQXGridItem *TQXDefaultGridItemProvider::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        throw EListError::IndexOutOfBounds(index);
    return FItems[std::size_t(index)].get();
}

bool TQXDefaultGridItemProvider::IsCapped() const
{
    return FDataSource && FMaxItemCount > 0 && FDataSource->GetRowCount() >= FMaxItemCount;
}

// --- Building and sorting ----------------------------------------------------------------------

void TQXDefaultGridItemProvider::BuildRows()
{
    if (!FDataSource)
        return;
    int n = FDataSource->GetRowCount();
    if (FMaxItemCount > 0)
        n = std::min(n, FMaxItemCount);
    FItems.reserve(std::size_t(n));
    for (int row = GetItemCount(); row < n; ++row)
        FItems.push_back(std::make_unique<TQXGridRow>(this, row));
    if (!IsSorting())
        return;
    const bool fixedApart = FFixedCount > 0 && !FFixedSorting;
    if (fixedApart && n <= FFixedCount + 1)
        return;  // at most one row left to sort
    SortLevel(0, fixedApart ? FFixedCount : 0, n - 1);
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
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->FDataRow = int(i);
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

int TQXDefaultGridItemProvider::ItemOfData(int dataRow) const
{
    if (dataRow < 0 || dataRow >= GetItemCount())
        return -1;
    if (!IsSorting())
        return dataRow;
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (FItems[std::size_t(i)]->FDataRow == dataRow)
            return i;
    return -1;
}

TQXGridRow *TQXDefaultGridItemProvider::FindRow(int dataIndex) const
{
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (FItems[std::size_t(i)]->FDataRow == dataIndex)
            return FItems[std::size_t(i)].get();
    return nullptr;
}

void TQXDefaultGridItemProvider::Exchange(int index1, int index2)
{
    if (index1 == index2)
        return;
    if (index1 < 0 || index1 >= GetItemCount())
        throw EArgumentOutOfRangeException(QStringLiteral("index1: %1").arg(index1));
    if (index2 < 0 || index2 >= GetItemCount())
        throw EArgumentOutOfRangeException(QStringLiteral("index2: %1").arg(index2));
    std::swap(FItems[std::size_t(index1)], FItems[std::size_t(index2)]);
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
    FireReset();
    FDataSource = nullptr;  // going away: no need to unregister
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

void TQXDefaultGridItemProvider::OnDataRowInserted(int row)
{
    if (!FDataSource)
        return;
    // Under the cap a new row past the shown ones changes nothing; one among them pushes the
    // last one out, which a rebuild handles. Sorted lists are rebuilt too.
    if (IsCapped() && row >= GetItemCount())
        return;
    if (IsSorting() || IsCapped() || row < 0 || row > GetItemCount()) {
        OnDataRefresh();
        return;
    }
    for (std::size_t i = std::size_t(row); i < FItems.size(); ++i)
        FItems[i]->FDataRow = int(i) + 1;
    FItems.insert(FItems.begin() + row, std::make_unique<TQXGridRow>(this, row));
    FireItemInserted(row);
}

void TQXDefaultGridItemProvider::OnDataRowRemoved(int row)
{
    if (!FDataSource)
        return;
    // Still capped after the removal: rows below the cap move up into view (rebuild), rows
    // past it were never shown.
    if (IsCapped() && row >= GetItemCount())
        return;
    if (IsSorting() || IsCapped() || row < 0 || row >= GetItemCount()) {
        OnDataRefresh();
        return;
    }
    FItems.erase(FItems.begin() + row);
    for (std::size_t i = std::size_t(row); i < FItems.size(); ++i)
        FItems[i]->FDataRow = int(i);
    FireItemDeleted(row);
}

void TQXDefaultGridItemProvider::OnDataRowsRemoved(const QList<int> &) { OnDataRefresh(); }

void TQXDefaultGridItemProvider::OnDataRowUpdated(int row) { FireItemUpdated(ItemOfData(row)); }

void TQXDefaultGridItemProvider::OnDataValueChanged(int row, int) { FireItemUpdated(ItemOfData(row)); }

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
        const TQXGridRow *item = FItems[std::size_t(i)].get();
        if (item->GetProvider() != this || item->GetParent() != nullptr)
            return QStringLiteral("item %1 has a foreign provider or a parent").arg(i);
        const int row = item->FDataRow;
        if (row < 0 || row >= int(seen.size()) || seen[std::size_t(row)])
            return QStringLiteral("item %1 shows data row %2 twice or out of range").arg(i).arg(row);
        seen[std::size_t(row)] = true;
        if (!IsSorting() && row != i)
            return QStringLiteral("unsorted item %1 shows data row %2").arg(i).arg(row);
    }
    // With the quick sorter, the sortable range is in order of the first field.
    if (IsSorting() && dynamic_cast<TQXGridItemQuickSorter *>(GetSorter().get())) {
        const int from = FFixedCount > 0 && !FFixedSorting ? FFixedCount : 0;
        const int sign = FSortDirections[0] == SortAscending ? 1 : -1;
        for (int i = from + 1; i < n; ++i)
            if (sign * FDataSource->CompareValue(FSortFields[0], FItems[std::size_t(i - 1)]->FDataRow,
                                                 FItems[std::size_t(i)]->FDataRow) > 0)
                return QStringLiteral("items %1 and %2 out of order").arg(i - 1).arg(i);
    }
    return QString();
}

} // namespace QXGrids
