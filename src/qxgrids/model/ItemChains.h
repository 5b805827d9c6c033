#pragma once

#include "DefaultItemProvider.h"
#include "EditableItemProvider.h"
#include "FilteredItemProvider.h"
#include "GroupedItemProvider.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace QXGrids {

// ============================================================================================
// The item chains the controls read: one top provider owns the chain below it and offers the
// control a single object for sorting, filtering, grouping and editing.
//
//   list view   data -> default -> filtered -> top (editable)
//   full grid   data -> default -> filtered -> grouped -> top (editable)
//
// Sorting always happens in the default provider at the bottom, so filtered and grouped items
// come out sorted and grouping finds equal values next to each other. The control listens to
// the top provider only.
// ============================================================================================

// What both chains share: the owned default and filtered providers, sorting and filtering.
//
// A filter that cannot be applied (its text does not parse, or it fails on a row) never leaves
// filtering stuck: the filtering update ends, the bad filter is dropped, the others apply, and
// the error goes to OnFilterError. Without a handler the error is raised to the caller, once
// filtering is whole again (and the update ended).
class TQXGridChainItemProvider : public TQXGridEditableItemProvider {
public:
    ~TQXGridChainItemProvider() override;

    TQXGridDataProvider *GetDataSource() const override { return FItemProvider->GetDataSource(); }
    void SetDataSource(TQXGridDataProvider *value) { FItemProvider->SetDataSource(value); }
    TQXValueList GetFieldDomain(int field) const { return FItemProvider->GetFieldDomain(field); }

    // Sorts by the fields, most significant first (a missing direction repeats the last one
    // given); one Refresh.
    virtual void OrderBy(const QList<int> &fields, const QList<TQXGridSortDirection> &directions);
    QList<int> GetSortFields() const { return FItemProvider->GetSortFields(); }
    QList<TQXGridSortDirection> GetSortDirections() const { return FItemProvider->GetSortDirections(); }

    bool IsFiltered(int field) const { return FFilteredProvider->HasFilter(field); }
    // Nil when the criteria does not parse or fails on a row (the error is reported).
    TQXColumnFilter *AddFilter(int field, const QString &criteria);
    void RemoveFilter(int field, TQXColumnFilter *filter);
    void ClearFilters(int field);
    void ClearAllFilters();
    // Filter changes between the two apply once, at EndFiltering, with one Refresh.
    void BeginFiltering();
    void EndFiltering();
    bool IsFilteringOpen() const { return FFilteringOpen; }

    // Where a filter that cannot be applied is reported; the control points it at its error
    // funnel. The filter is gone by then.
    std::function<void(int field, const QString &criteria, const std::exception &error)> OnFilterError;

    // The items of the provider below the top (rows of collapsed groups too).
    QList<TQXGridItem *> GetAllItems() const override;
    // The provider below the top searches its items; a new row in between matches nothing.
    int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options, int startIndex,
                 int endIndex) const override;
    using TQXGridItemProvider::FindItem;
    // The top's own check, then every provider of the chain.
    QString CheckConsistency() const override;

protected:
    TQXGridChainItemProvider(std::unique_ptr<TQXDefaultGridItemProvider> items,
                             std::unique_ptr<TQXGridFilteredItemProvider> filtered);

    TQXDefaultGridItemProvider *Items() const { return FItemProvider.get(); }
    TQXGridFilteredItemProvider *Filtered() const { return FFilteredProvider.get(); }
    // Re-applies the filters after a quiet re-sort below them, without a notice of its own.
    void ReapplyFiltersQuietly() { ApplyFilters(false); }

private:
    struct FilterEntry {
        int field;
        TQXColumnFilter *filter;  // owned by the filtered provider
    };
    struct Failure {
        int field;
        QString criteria;
        std::exception_ptr error;
    };

    // Applies the filters, dropping those that fail on a row, then reports them.
    void ApplyFilters(bool notify);
    // Finds a kept filter that fails on a row shown below and removes it; false when none does.
    bool DropFailingFilter(std::vector<Failure> &failures);
    // Hands every failure to OnFilterError; without a handler, raises the first.
    void Report(const std::vector<Failure> &failures);
    // The filters stay in step with the filtered provider's lists: it changes them only while
    // filtering is on (or when one is added).
    void ForgetFilters(int field);

    std::unique_ptr<TQXDefaultGridItemProvider> FItemProvider;
    std::unique_ptr<TQXGridFilteredItemProvider> FFilteredProvider;
    std::vector<FilterEntry> FFilters;  // every filter of the filtered provider, in the order added
    bool FFilteringOpen = false;
};

// The list view's chain: default -> filtered -> this.
class TQXListViewItemProvider : public TQXGridChainItemProvider {
public:
    static std::unique_ptr<TQXListViewItemProvider> Create();
    ~TQXListViewItemProvider() override;

    QString CheckConsistency() const override;

protected:
    friend class TQXGridProxyItemProvider;
    TQXListViewItemProvider(std::unique_ptr<TQXDefaultGridItemProvider> items,
                            std::unique_ptr<TQXGridFilteredItemProvider> filtered);
};

// The full grid's chain: default -> filtered -> grouped -> this, with group sorting.
//
// A grouping change is one quiet re-sort by the grouping fields (replacing the user's sort),
// one quiet re-filtering and one grouping, so that the control hears a single Refresh.
class TQXOrvoGridItemProvider : public TQXGridChainItemProvider {
public:
    static std::unique_ptr<TQXOrvoGridItemProvider> Create();
    ~TQXOrvoGridItemProvider() override;

    // While grouped, the grouping fields stay the leading sort keys (each in its current
    // direction, else the group sort direction) and the given fields follow, or set the
    // direction of a grouping field they name.
    void OrderBy(const QList<int> &fields, const QList<TQXGridSortDirection> &directions) override;

    // A field named twice counts once.
    void GroupBy(const QList<int> &fields, bool sorting, TQXGridSortDirection direction);
    // Inserts the field at index (kept within 0 .. levels); a field already grouped changes
    // nothing.
    void AddGroupBy(int index, int field);
    // Only for a grouping field; with group sorting, the rest re-sort (none: data order).
    void RemoveGroupBy(int field);
    bool IsGrouped() const { return FGroupedProvider->IsGrouped(); }
    int GetGroupLevels() const { return FGroupedProvider->GetGroupCount(); }
    bool IsGroupedField(int field) const { return FGroupedProvider->IsGroupedField(field); }
    QList<int> GetGroupByFields() const { return FGroupedProvider->GetGroupByFields(); }
    bool GetGroupSorting() const { return FGroupSorting; }
    TQXGridSortDirection GetGroupSortDirection() const { return FGroupSortDirection; }
    void SetExpandWhenGrouping(bool value) { FGroupedProvider->SetExpandWhenGrouping(value); }
    void SetGroupedStyle(TQXGridGroupExpandedStyle expandedStyle, TQXGridGroupCollapsedStyle collapsedStyle);

    QString CheckConsistency() const override;

protected:
    friend class TQXGridProxyItemProvider;
    TQXOrvoGridItemProvider(std::unique_ptr<TQXDefaultGridItemProvider> items,
                            std::unique_ptr<TQXGridFilteredItemProvider> filtered,
                            std::unique_ptr<TQXGridGroupedItemProvider> grouped);

private:
    // Quietly sorts by the grouping fields and re-filters (with group sorting), then groups.
    void Regroup(const QList<int> &fields);

    std::unique_ptr<TQXGridGroupedItemProvider> FGroupedProvider;
    bool FGroupSorting = true;
    TQXGridSortDirection FGroupSortDirection = SortAscending;
};

} // namespace QXGrids
