#pragma once

#include "ProxyItemProvider.h"

#include <qxgrids/expressions/ColumnFilterRuntime.h>
#include <qxgrids/expressions/ExpressionTree.h>

#include <map>
#include <vector>

namespace QXGrids {

// A Boolean expression over one field ("value > 500", "value = 'North'"), parsed once.
class TQXColumnFilter {
public:
    // Parses the text; a parse error propagates. A blank text makes a filter that selects nothing.
    explicit TQXColumnFilter(const QString &criteria);

    const QString &GetCriteria() const { return FCriteria; }
    // Whether the cell (row, col) passes; an evaluation error, or a result that is not a
    // Boolean, propagates.
    bool Select(TQXColumnFilterExpressionRuntime &runtime, const TQXGridDataProvider *dataSource, int row, int col)
    {
        if (!FExprTree)
            return false;
        runtime.SetData(dataSource, row, col);
        return FExprTree->EvaluateBoolean(runtime);
    }

private:
    QString FCriteria;
    std::unique_ptr<TQXExpressionTree> FExprTree;  // null for a blank text
};

// ============================================================================================
// TQXGridFilteredItemProvider: hides the items whose data rows do not pass the column filters.
//
// Filters of one field are alternatives (or); fields with filters must all pass (and). While
// filtering is on, the passing items are kept as source indices (FItems, in source order) and
// structural source changes rebuild them with one Refresh; value updates do not re-filter (an
// edited row stays until the filters are applied again). Without filters the provider is
// transparent: the source's items, counts and notifications.
// ============================================================================================
class TQXGridFilteredItemProvider : public TQXGridProxyItemProvider {
public:
    static std::unique_ptr<TQXGridFilteredItemProvider> Create(TQXGridItemProvider *source)
    {
        return TQXGridProxyItemProvider::Create<TQXGridFilteredItemProvider>(source);
    }
    ~TQXGridFilteredItemProvider() override;

    TQXColumnFilter *AddFilter(int field, const QString &criteria);
    void RemoveFilter(int field, TQXColumnFilter *filter);
    void ClearFilters(int field);
    void ClearAllFilters();
    bool HasFilter(int field) const;
    bool IsFiltered() const { return FFiltered; }

    void BeginUpdate() { FUpdateLock = true; }
    void EndUpdate(bool apply);
    void ApplyFilters(bool fireEvent);

    int GetItemCount() const override;
    int ItemOfData(int dataRow) const override;
    void Exchange(int index1, int index2) override;  // only while not filtered
    void SetFixed(int count, bool sorting, bool filtering) override;
    // While filtered, the items that pass; else the source's (rows of collapsed groups too).
    QList<TQXGridItem *> GetAllItems() const override;
    QString CheckConsistency() const override;

protected:
    friend class TQXGridProxyItemProvider;
    TQXGridFilteredItemProvider() = default;

    TQXGridItem *GetItem(int index) const override;
    void Initialize() override;
    void Source_Reset() override;
    void Source_Refresh() override;
    void Source_ItemInserted(int index) override;
    void Source_ItemDeleted(int index) override;
    void Source_ItemUpdated(int index) override;
    void Source_ItemChecked(int index) override;
    void Source_ItemStateChanged(int index) override;
    void ClearItems() override
    {
        FItems.clear();
        FKeptKnown = false;
    }
    void PopulateItems() override;

private:
    using FilterList = std::vector<std::unique_ptr<TQXColumnFilter>>;

    // This provider's index of a source item index, or -1 when it is filtered out.
    int IndexOfSource(int sourceIndex) const;

    QList<int> FItems;  // while filtered: passing source item indices, ascending
    // FItems inverted, for the look-ups that place a source item's notice: source item index ->
    // kept index, or -1. Made on the first look-up after the items change, so that such a
    // look-up costs one read however long the list, and a filter pass pays nothing for it.
    mutable std::vector<int> FKeptOfSource;
    mutable bool FKeptKnown = false;  // FKeptOfSource follows FItems
    std::unique_ptr<TQXColumnFilterExpressionRuntime> FRuntime;
    std::map<int, FilterList> FFilters;  // field -> its filters in the order added
    bool FFiltered = false;
    bool FUpdateLock = false;
    bool FFixedFiltering = false;
};

} // namespace QXGrids
