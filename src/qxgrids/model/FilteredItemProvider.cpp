/*
 * Keeps the column filters per field and builds, in source order, the list of source item indices
 * whose data rows pass them; the provider's items, counts and look-ups then read through that
 * list. ApplyFilters is the single point that turns filtering on or off and repopulates, and
 * BeginUpdate/EndUpdate hold it back so that several filter changes cost one pass. Source notices
 * either pass straight through (unfiltered), trigger a full repopulate with Refresh (structural
 * change while filtered), or are remapped to kept indices through a lazily built inverse of
 * FItems.
 */
#include "FilteredItemProvider.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/expressions/ExpressionParser.h>

#include <algorithm>

namespace QXGrids {

// --- TQXColumnFilter ---------------------------------------------------------------------------

TQXColumnFilter::TQXColumnFilter(const QString &criteria) : FCriteria(criteria)
{
    // Whitespace-only text counts as blank, so no parse happens and the filter's Select returns
    // false for every cell.
    if (!criteria.trimmed().isEmpty())
        FExprTree = TQXExpressionParser::Parse(criteria);
}

// --- TQXGridFilteredItemProvider ------------------------------------------------------------------

TQXGridFilteredItemProvider::~TQXGridFilteredItemProvider() { Dispose(); }

void TQXGridFilteredItemProvider::Initialize()
{
    TQXGridProxyItemProvider::Initialize();
    // PopulateItems dereferences FRuntime, so it has to exist before the first population.
    FRuntime = std::make_unique<TQXColumnFilterExpressionRuntime>();
}

TQXColumnFilter *TQXGridFilteredItemProvider::AddFilter(int field, const QString &criteria)
{
    FilterList &list = FFilters[field];  // the list stays, empty, if the text does not parse
    list.push_back(std::make_unique<TQXColumnFilter>(criteria));
    TQXColumnFilter *filter = list.back().get();
    // A parse error in the constructor leaves this call unreached, so the filters are not
    // reapplied then.
    ApplyFilters(true);
    return filter;
}

void TQXGridFilteredItemProvider::RemoveFilter(int field, TQXColumnFilter *filter)
{
    if (!FFiltered)
        return;
    const auto entry = FFilters.find(field);
    if (entry == FFilters.end())
        return;
    FilterList &list = entry->second;
    const auto it = std::find_if(list.begin(), list.end(), [filter](const auto &f) { return f.get() == filter; });
    if (it == list.end())
        return;
    list.erase(it);
    // Dropping the emptied entry keeps FFilters empty once the last filter goes, so the next apply
    // turns filtering off.
    if (list.empty())
        FFilters.erase(entry);
    ApplyFilters(true);
}

void TQXGridFilteredItemProvider::ClearFilters(int field)
{
    if (!FFiltered)
        return;
    const auto entry = FFilters.find(field);
    if (entry == FFilters.end() || entry->second.empty())
        return;
    FFilters.erase(entry);
    ApplyFilters(true);
}

void TQXGridFilteredItemProvider::ClearAllFilters()
{
    if (!FFiltered)
        return;
    FFilters.clear();
    ApplyFilters(true);
}

bool TQXGridFilteredItemProvider::HasFilter(int field) const
{
    const auto entry = FFilters.find(field);
    return entry != FFilters.end() && !entry->second.empty();
}

void TQXGridFilteredItemProvider::EndUpdate(bool apply)
{
    if (!FUpdateLock)
        return;
    // With apply false the kept items stay as they were until ApplyFilters runs again.
    FUpdateLock = false;
    if (apply)
        ApplyFilters(true);
}

void TQXGridFilteredItemProvider::ApplyFilters(bool fireEvent)
{
    if (FUpdateLock)
        return;
    // FFiltered is set only here, so filter changes made under the update lock do not change it
    // until the lock ends.
    FFiltered = !FFilters.empty();
    PopulateItems();
    if (fireEvent)
        FireRefresh();
}

void TQXGridFilteredItemProvider::PopulateItems()
{
    // The inverse map is marked stale here; IndexOfSource rebuilds it on its next call.
    FKeptKnown = false;
    FItems.clear();
    FRuntime->ForgetValue();
    TQXGridItemProvider *source = GetSource();
    const TQXGridDataProvider *data = GetDataSource();
    // On any early return while filtered, FItems stays empty, so the provider shows no items.
    if (!data || !FFiltered || data->GetFieldCount() == 0 || !source || source->GetItemCount() == 0)
        return;
    // The filter lists of the fields that exist, looked up once, in field order.
    std::vector<std::pair<int, FilterList *>> fields;
    for (auto &[field, list] : FFilters)
        if (field >= 0 && field < data->GetFieldCount() && !list.empty())
            fields.emplace_back(field, &list);
    // Example: with 2 fixed items and fixed filtering off, source items 0 and 1 are always kept
    // without being evaluated.
    const int fixed = source->GetFixedCount() >= 1 && !FFixedFiltering ? source->GetFixedCount() : 0;
    const int count = source->GetItemCount();
    FItems.reserve(count);
    for (int i = 0; i < count; ++i) {
        bool passes = true;
        if (i >= fixed) {
            const int row = source->Item(i)->DataRow();
            // Entries come in ascending field order from the map; the first field whose filters
            // all reject the row stops the checks for that row.
            for (const auto &entry : fields) {
                const int field = entry.first;
                // Filters of one field are alternatives: any_of stops at the first one that
                // selects the cell.
                const bool selected = std::any_of(entry.second->begin(), entry.second->end(), [&](const auto &filter) {
                    return filter->Select(*FRuntime, data, row, field);
                });
                if (!selected) {
                    passes = false;
                    break;
                }
            }
        }
        if (passes)
            FItems.append(i);
    }
}

int TQXGridFilteredItemProvider::GetItemCount() const
{
    if (FFiltered)
        return int(FItems.size());
    return GetSource() ? GetSource()->GetItemCount() : 0;
}

TQXGridItem *TQXGridFilteredItemProvider::GetItem(int index) const
{
    if (!GetSource())
        throw EListError::IndexOutOfBounds(index);
    if (!FFiltered)
        return GetSource()->Item(index);
    // While filtered, index counts kept items, and FItems maps it to the source's index.
    if (index < 0 || index >= FItems.size())
        throw EListError::IndexOutOfBounds(index);
    return GetSource()->Item(FItems[index]);
}

// The source finds its item of the row, and the kept indices (ascending) find that one.
int TQXGridFilteredItemProvider::ItemOfData(int dataRow) const
{
    if (!GetSource())
        return -1;
    const int sourceIndex = GetSource()->ItemOfData(dataRow);
    return sourceIndex < 0 ? -1 : IndexOfSource(sourceIndex);
}

void TQXGridFilteredItemProvider::Exchange(int index1, int index2)
{
    // While filtered, the indices given here count kept items, not the source's, so the exchange
    // is refused.
    if (FFiltered)
        throw EInvalidOperation(QStringLiteral("The items of a filtered list cannot be exchanged"));
    if (GetSource())
        GetSource()->Exchange(index1, index2);
}

void TQXGridFilteredItemProvider::SetFixed(int count, bool sorting, bool filtering)
{
    // PopulateItems reads FFixedFiltering to decide whether the fixed leading items are filtered
    // too or always kept.
    FFixedFiltering = filtering;
    TQXGridProxyItemProvider::SetFixed(count, sorting, filtering);
}

int TQXGridFilteredItemProvider::IndexOfSource(int sourceIndex) const
{
    if (!FFiltered)
        return sourceIndex;
    if (!FKeptKnown) {
        // As long as the last kept index needs: any source index past it is filtered out.
        FKeptOfSource.assign(FItems.isEmpty() ? 0 : std::size_t(FItems.last()) + 1, -1);
        for (int i = 0; i < FItems.size(); ++i)
            FKeptOfSource[std::size_t(FItems[i])] = i;
        FKeptKnown = true;
    }
    return sourceIndex >= 0 && std::size_t(sourceIndex) < FKeptOfSource.size() ? FKeptOfSource[std::size_t(sourceIndex)]
                                                                               : -1;
}

void TQXGridFilteredItemProvider::Source_Reset()
{
    PopulateItems();
    FireReset();
}

void TQXGridFilteredItemProvider::Source_Refresh()
{
    PopulateItems();
    FireRefresh();
}

void TQXGridFilteredItemProvider::Source_ItemInserted(int index)
{
    // While filtered, one inserted source item shifts every later source index in FItems, so the
    // list is rebuilt and a Refresh is sent instead of an insert notice.
    if (!FFiltered)
        FireItemInserted(index);
    else
        Source_Refresh();
}

void TQXGridFilteredItemProvider::Source_ItemDeleted(int index)
{
    if (!FFiltered)
        FireItemDeleted(index);
    else
        Source_Refresh();
}

// A notice about a filtered-out item goes on with index -1; these notices do not filter again.
void TQXGridFilteredItemProvider::Source_ItemUpdated(int index) { FireItemUpdated(IndexOfSource(index)); }
void TQXGridFilteredItemProvider::Source_ItemChecked(int index) { FireItemChecked(IndexOfSource(index)); }
void TQXGridFilteredItemProvider::Source_ItemStateChanged(int index) { FireItemStateChanged(IndexOfSource(index)); }

QString TQXGridFilteredItemProvider::CheckConsistency() const
{
    TQXGridItemProvider *source = GetSource();
    if (!FFiltered)
        return source || FItems.isEmpty() ? QString() : QStringLiteral("kept items without a source");
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems[i] < 0 || !source || FItems[i] >= source->GetItemCount())
            return QStringLiteral("kept index %1 is outside the source").arg(FItems[i]);
        // The check is strict, so a source index kept twice is reported as well.
        if (i > 0 && FItems[i] <= FItems[i - 1])
            return QStringLiteral("kept indices %1 and %2 out of source order").arg(i - 1).arg(i);
    }
    // Every kept row is found again by its data row.
    for (int i = 0; i < FItems.size(); ++i)
        if (const int row = source->Item(FItems[i])->DataRow(); row >= 0 && ItemOfData(row) != i)
            return QStringLiteral("data row %1 is found at %2, kept at %3").arg(row).arg(ItemOfData(row)).arg(i);
    return QString();
}

QList<TQXGridItem *> TQXGridFilteredItemProvider::GetAllItems() const
{
    if (!FFiltered)
        return GetSource() ? GetSource()->GetAllItems() : QList<TQXGridItem *>();
    return TQXGridProxyItemProvider::GetAllItems();
}

} // namespace QXGrids
