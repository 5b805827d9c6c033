/*
 * Builds and runs the two provider chains the controls read. The chain base sends sorting to the
 * default provider at the bottom. It brackets each filter change in the filtered provider's
 * BeginUpdate/EndUpdate and applies the result through ApplyFilters, which keeps dropping the
 * filter that fails on a row until the pass succeeds, then hands the failures to Report. FFilters
 * mirrors the filtered provider's filters so that a failing one can be found and removed. The full
 * grid's provider adds grouping: OrderBy keeps the grouping fields as the leading sort keys, and
 * Regroup quietly sorts and re-filters before it groups. Each Create builds the chain from the
 * bottom up, takes the top pointer, then moves ownership of every layer into the new object.
 */
#include "ItemChains.h"

#include <qxgrids/expressions/ColumnFilterRuntime.h>

#include <algorithm>

namespace QXGrids {

// --- TQXGridChainItemProvider ------------------------------------------------------------------

TQXGridChainItemProvider::TQXGridChainItemProvider(std::unique_ptr<TQXDefaultGridItemProvider> items,
                                                   std::unique_ptr<TQXGridFilteredItemProvider> filtered)
    : FItemProvider(std::move(items)), FFilteredProvider(std::move(filtered))
{
}

// The top lets go of its source first; the members then go from the top of the chain down.
TQXGridChainItemProvider::~TQXGridChainItemProvider() { Dispose(); }

void TQXGridChainItemProvider::OrderBy(const QList<int> &fields, const QList<TQXGridSortDirection> &directions)
{
    // The true flag is the notifying sort; Regroup passes false for its quiet re-sort.
    FItemProvider->OrderBy(fields, directions, true);
}

TQXColumnFilter *TQXGridChainItemProvider::AddFilter(int field, const QString &criteria)
{
    // The filter is added unapplied, so that one failing on a row is known by its address.
    const bool open = FFilteringOpen;
    if (!open)
        FFilteredProvider->BeginUpdate();
    TQXColumnFilter *filter = nullptr;
    std::vector<Failure> failures;
    try {
        filter = FFilteredProvider->AddFilter(field, criteria);
        FFilters.push_back({field, filter});
    } catch (...) {
        failures.push_back({field, criteria, std::current_exception()});
    }
    // Outside an open bracket, the update is closed first and then the filters apply. That pass
    // may drop the new filter again if it fails on a row, which is why `kept` is checked at the
    // end.
    if (!open) {
        FFilteredProvider->EndUpdate(false);
        if (filter)
            ApplyFilters(true);
    } else if (!failures.empty() && !OnFilterError) {
        EndFiltering();  // the error leaves the caller before its own end of the update
    }
    Report(failures);
    // A filter that parsed but was dropped by ApplyFilters for failing on a row is no longer in
    // FFilters, so the caller gets nil.
    const bool kept = std::any_of(FFilters.begin(), FFilters.end(), [filter](const FilterEntry &e) {
        return e.filter == filter;
    });
    return kept ? filter : nullptr;
}

void TQXGridChainItemProvider::RemoveFilter(int field, TQXColumnFilter *filter)
{
    // As the filtered provider does: nothing while filtering is off.
    if (!FFilteredProvider->IsFiltered())
        return;
    const auto it = std::find_if(FFilters.begin(), FFilters.end(), [field, filter](const FilterEntry &e) {
        return e.field == field && e.filter == filter;
    });
    if (it == FFilters.end())
        return;
    FFilters.erase(it);
    // Inside a BeginFiltering bracket the removal only reaches the filtered provider. The filters
    // apply once, at EndFiltering.
    if (FFilteringOpen) {
        FFilteredProvider->RemoveFilter(field, filter);
        return;
    }
    FFilteredProvider->BeginUpdate();
    FFilteredProvider->RemoveFilter(field, filter);
    FFilteredProvider->EndUpdate(false);
    ApplyFilters(true);
}

void TQXGridChainItemProvider::ClearFilters(int field)
{
    // HasFilter is checked first so that a field without filters causes no update and no
    // re-filtering.
    if (!FFilteredProvider->IsFiltered() || !FFilteredProvider->HasFilter(field))
        return;
    ForgetFilters(field);
    if (FFilteringOpen) {
        FFilteredProvider->ClearFilters(field);
        return;
    }
    FFilteredProvider->BeginUpdate();
    FFilteredProvider->ClearFilters(field);
    FFilteredProvider->EndUpdate(false);
    ApplyFilters(true);
}

void TQXGridChainItemProvider::ClearAllFilters()
{
    if (!FFilteredProvider->IsFiltered())
        return;
    FFilters.clear();
    if (FFilteringOpen) {
        FFilteredProvider->ClearAllFilters();
        return;
    }
    FFilteredProvider->BeginUpdate();
    FFilteredProvider->ClearAllFilters();
    FFilteredProvider->EndUpdate(false);
    ApplyFilters(true);
}

void TQXGridChainItemProvider::BeginFiltering()
{
    FFilteringOpen = true;
    FFilteredProvider->BeginUpdate();
}

void TQXGridChainItemProvider::EndFiltering()
{
    // A second EndFiltering, or the one a caller makes after AddFilter has already closed the
    // bracket on an error, does nothing.
    if (!FFilteringOpen)
        return;
    FFilteringOpen = false;
    FFilteredProvider->EndUpdate(false);
    ApplyFilters(true);
}

void TQXGridChainItemProvider::ForgetFilters(int field)
{
    // Removes every entry of the field, matching the filtered provider's ClearFilters for that
    // field.
    FFilters.erase(std::remove_if(FFilters.begin(), FFilters.end(), [field](const FilterEntry &e) { return e.field == field; }),
                   FFilters.end());
}

void TQXGridChainItemProvider::ApplyFilters(bool notify)
{
    std::vector<Failure> failures;
    // Each retry follows a DropFailingFilter that erased one entry, so the loop runs at most once
    // per kept filter plus one. When no kept filter fails on a row, the original exception is
    // rethrown.
    for (;;) {
        try {
            FFilteredProvider->ApplyFilters(notify);
            break;
        } catch (...) {
            // Not a filter's doing (the data provider failed): nothing here can mend it.
            if (!DropFailingFilter(failures))
                throw;
        }
    }
    Report(failures);
}

bool TQXGridChainItemProvider::DropFailingFilter(std::vector<Failure> &failures)
{
    // Without a data source no filter can be tested, so the failure is passed on as it is.
    const TQXGridDataProvider *data = GetDataSource();
    if (!data)
        return false;
    TQXColumnFilterExpressionRuntime runtime;
    for (auto it = FFilters.begin(); it != FFilters.end(); ++it) {
        // Copied because FFilters.erase(it) below invalidates the iterator while the entry is
        // still needed for the removal.
        const FilterEntry entry = *it;
        if (entry.field < 0 || entry.field >= data->GetFieldCount())
            continue;  // the filtered provider passes over such fields
        // Tests every item of the default provider, not only those the filters let through, so a
        // filter failing on any row is found.
        for (int i = 0, n = FItemProvider->GetItemCount(); i < n; ++i) {
            try {
                entry.filter->Select(runtime, data, FItemProvider->Item(i)->DataRow(), entry.field);
            } catch (...) {
                failures.push_back({entry.field, entry.filter->GetCriteria(), std::current_exception()});
                // Returning right after the erase means the invalidated iterator is never
                // advanced. The caller's loop starts the search again from the first filter.
                FFilters.erase(it);
                // Filtering is on: the failed pass set it before reading any row.
                const bool open = FFilteringOpen;
                if (!open)
                    FFilteredProvider->BeginUpdate();
                FFilteredProvider->RemoveFilter(entry.field, entry.filter);
                if (!open)
                    FFilteredProvider->EndUpdate(false);
                return true;
            }
        }
    }
    return false;
}

void TQXGridChainItemProvider::Report(const std::vector<Failure> &failures)
{
    if (failures.empty())
        return;
    // Without a handler only the first failure is raised, and any later ones in the list are not
    // reported.
    if (!OnFilterError)
        std::rethrow_exception(failures.front().error);
    // A copy: the handler may replace itself.
    const auto handler = OnFilterError;
    for (const Failure &failure : failures) {
        try {
            std::rethrow_exception(failure.error);
        } catch (const std::exception &error) {
            handler(failure.field, failure.criteria, error);
        } catch (...) {
            // An exception that is not a std::exception reaches the handler as a default
            // std::exception, so only the field and criteria tell the failure apart.
            handler(failure.field, failure.criteria, std::exception());
        }
    }
}

QList<TQXGridItem *> TQXGridChainItemProvider::GetAllItems() const
{
    // With no source the result is an empty list.
    return GetSource() ? GetSource()->GetAllItems() : QList<TQXGridItem *>();
}

int TQXGridChainItemProvider::FindItem(const QList<int> &fields, const TQXValueList &values,
                                       TQXGridSearchOptions options, int startIndex, int endIndex) const
{
    const TQXGridItemProvider *source = GetSource();
    if (!source)
        return -1;
    // An inserted new row stands at `inserted`; the source's items from there on show one
    // place further on here.
    const int inserted = IsEditing() && GetInsertMode() == 2 ? GetEditingItem()->GetIndex() : -1;
    // For example, with inserted = 3, top index 5 maps to source index 4, and index 3 stays 3. A
    // find at source 4 comes back as 5, and one at source 3 comes back as 4, so the new row's own
    // index is never returned.
    const auto toSource = [inserted](int index) { return inserted >= 0 && index > inserted ? index - 1 : index; };
    const int found = source->FindItem(fields, values, options, toSource(startIndex), toSource(endIndex));
    return inserted >= 0 && found >= inserted ? found + 1 : found;
}

QString TQXGridChainItemProvider::CheckConsistency() const
{
    if (QString error = TQXGridEditableItemProvider::CheckConsistency(); !error.isEmpty())
        return QStringLiteral("top: ") + error;
    if (QString error = FFilteredProvider->CheckConsistency(); !error.isEmpty())
        return QStringLiteral("filtered: ") + error;
    for (const FilterEntry &entry : FFilters)
        if (!FFilteredProvider->HasFilter(entry.field))
            return QStringLiteral("a filter of field %1 is kept but not held").arg(entry.field);
    return QString();
}

// --- TQXListViewItemProvider -------------------------------------------------------------------

TQXListViewItemProvider::TQXListViewItemProvider(std::unique_ptr<TQXDefaultGridItemProvider> items,
                                                 std::unique_ptr<TQXGridFilteredItemProvider> filtered)
    : TQXGridChainItemProvider(std::move(items), std::move(filtered))
{
}

TQXListViewItemProvider::~TQXListViewItemProvider() { Dispose(); }

QString TQXListViewItemProvider::CheckConsistency() const
{
    if (QString error = TQXGridChainItemProvider::CheckConsistency(); !error.isEmpty())
        return error;
    // Always checked here, since this chain has no grouping layer.
    if (QString error = Items()->CheckConsistency(); !error.isEmpty())
        return QStringLiteral("items: ") + error;
    return QString();
}

std::unique_ptr<TQXListViewItemProvider> TQXListViewItemProvider::Create()
{
    auto items = std::make_unique<TQXDefaultGridItemProvider>();
    // The filtered provider wraps the default one by raw pointer. Moving the unique_ptrs
    // afterwards keeps the objects in place, so `top` and the wrapped pointer stay valid.
    auto filtered = TQXGridFilteredItemProvider::Create(items.get());
    TQXGridItemProvider *top = filtered.get();
    return TQXGridProxyItemProvider::Create<TQXListViewItemProvider>(top, std::move(items), std::move(filtered));
}

// --- TQXOrvoGridItemProvider -------------------------------------------------------------------

TQXOrvoGridItemProvider::TQXOrvoGridItemProvider(std::unique_ptr<TQXDefaultGridItemProvider> items,
                                                 std::unique_ptr<TQXGridFilteredItemProvider> filtered,
                                                 std::unique_ptr<TQXGridGroupedItemProvider> grouped)
    : TQXGridChainItemProvider(std::move(items), std::move(filtered)), FGroupedProvider(std::move(grouped))
{
}

// Detached first, then the grouped provider goes, then the filtered and the default ones.
TQXOrvoGridItemProvider::~TQXOrvoGridItemProvider() { Dispose(); }

std::unique_ptr<TQXOrvoGridItemProvider> TQXOrvoGridItemProvider::Create()
{
    auto items = std::make_unique<TQXDefaultGridItemProvider>();
    auto filtered = TQXGridFilteredItemProvider::Create(items.get());
    // The grouped provider reads the filtered one, so grouping sees only the rows the filters let
    // through.
    auto grouped = TQXGridGroupedItemProvider::Create(filtered.get());
    TQXGridItemProvider *top = grouped.get();
    return TQXGridProxyItemProvider::Create<TQXOrvoGridItemProvider>(top, std::move(items), std::move(filtered),
                                                                     std::move(grouped));
}

void TQXOrvoGridItemProvider::OrderBy(const QList<int> &fields, const QList<TQXGridSortDirection> &directions)
{
    if (!IsGrouped()) {
        TQXGridChainItemProvider::OrderBy(fields, directions);
        return;
    }
    // Each grouping field takes its direction from the current sort when it is already a sort
    // field, else FGroupSortDirection. For example, with grouping [2,5], a current sort [5 desc, 1
    // asc] and OrderBy([1,5],[asc]), the leading keys become [2 group, 5 desc]. Field 1 is
    // appended asc, and field 5 takes the repeated last direction asc, giving [2, 5 asc, 1 asc].
    const QList<int> current = GetSortFields();
    const QList<TQXGridSortDirection> currentDirections = GetSortDirections();
    QList<int> sortFields;
    QList<TQXGridSortDirection> sortDirections;
    for (int field : GetGroupByFields()) {
        const qsizetype at = current.indexOf(field);
        sortFields << field;
        sortDirections << (at >= 0 && at < currentDirections.size() ? currentDirections[at] : FGroupSortDirection);
    }
    for (qsizetype j = 0; j < fields.size(); ++j) {
        // Past the given directions the last one repeats. With none given the direction is
        // ascending.
        const TQXGridSortDirection direction = j < directions.size() ? directions[j]
                                               : directions.isEmpty() ? SortAscending
                                                                      : directions.last();
        if (const qsizetype at = sortFields.indexOf(fields[j]); at >= 0) {
            sortDirections[at] = direction;
        } else {
            sortFields << fields[j];
            sortDirections << direction;
        }
    }
    TQXGridChainItemProvider::OrderBy(sortFields, sortDirections);
}

void TQXOrvoGridItemProvider::GroupBy(const QList<int> &fields, bool sorting, TQXGridSortDirection direction)
{
    FGroupSorting = sorting;
    FGroupSortDirection = direction;
    // Keeps the first occurrence in order; for example [3,1,3] becomes [3,1].
    QList<int> unique;
    for (int field : fields)
        if (!unique.contains(field))
            unique << field;
    Regroup(unique);
}

void TQXOrvoGridItemProvider::AddGroupBy(int index, int field)
{
    if (IsGroupedField(field))
        return;
    QList<int> fields = GetGroupByFields();
    // For example, index -1 inserts in front and index 10 with two fields appends.
    fields.insert(std::clamp(index, 0, int(fields.size())), field);
    Regroup(fields);
}

void TQXOrvoGridItemProvider::RemoveGroupBy(int field)
{
    if (!IsGrouped() || !IsGroupedField(field))
        return;
    QList<int> fields = GetGroupByFields();
    fields.removeAll(field);
    Regroup(fields);
}

void TQXOrvoGridItemProvider::Regroup(const QList<int> &fields)
{
    // Without group sorting the rows keep their current order, so equal values that are not
    // adjacent form separate groups.
    if (FGroupSorting) {
        // A quiet sort of the bottom provider. The filters are then re-applied without a notice,
        // so only the grouping step below reaches the control. An empty field list, as after the
        // last RemoveGroupBy, is passed on too.
        Items()->OrderBy(fields, {FGroupSortDirection}, false);
        ReapplyFiltersQuietly();
    }
    FGroupedProvider->GroupBy(fields);
}

void TQXOrvoGridItemProvider::SetGroupedStyle(TQXGridGroupExpandedStyle expandedStyle,
                                              TQXGridGroupCollapsedStyle collapsedStyle)
{
    FGroupedProvider->SetExpandedStyle(expandedStyle);
    FGroupedProvider->SetCollapsedStyle(collapsedStyle);
}

QString TQXOrvoGridItemProvider::CheckConsistency() const
{
    if (QString error = TQXGridChainItemProvider::CheckConsistency(); !error.isEmpty())
        return error;
    if (QString error = FGroupedProvider->CheckConsistency(); !error.isEmpty())
        return QStringLiteral("grouped: ") + error;
    // The default provider's own check expects rows outside any group.
    if (!IsGrouped())
        if (QString error = Items()->CheckConsistency(); !error.isEmpty())
            return QStringLiteral("items: ") + error;
    return QString();
}

} // namespace QXGrids
