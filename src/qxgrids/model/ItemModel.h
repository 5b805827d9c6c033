#pragma once

#include <qxgrids/data/DataProvider.h>

#include <QFlags>
#include <QObject>

#include <memory>

namespace QXGrids {

// ============================================================================================
// The item model: what a grid displays.
//
// An item provider is an ordered list of items. An item is a data row (TQXGridRow, pointing at
// one row of the data provider) or a structural item (a group header or footer). Providers form
// a chain: the default provider sits on the data provider; proxies sit on another provider and
// filter, group or extend its items; the grid reads the last one.
//
// Three index spaces are never mixed:
//   data row    the row index in the data provider
//   item index  the position of an item in one provider of the chain (each has its own)
//   grid row    the grid's visible rows = item indices of the last provider
// TQXGridItem::GetDataRow() maps item -> data row (-1 for structural items);
// TQXGridItemProvider::ItemOfData(dataRow) maps data row -> item index (-1 when not shown).
// ============================================================================================

struct TQXModelEnums {
    Q_GADGET
public:
    enum class TQXGridItemState { ItemNormal, ItemFocused, ItemUpdating, ItemInserting };
    Q_ENUM(TQXGridItemState)
    enum class TQXGridSortDirection { SortAscending, SortDescending };
    Q_ENUM(TQXGridSortDirection)
    enum class TQXGridSortStyle { SortNone, SortExclusive, SortInclusive, SortReverse };
    Q_ENUM(TQXGridSortStyle)
    enum class TQXGridGroupExpandedStyle { ExpandedBoth, ExpandedHeader, ExpandedFooter };
    Q_ENUM(TQXGridGroupExpandedStyle)
    enum class TQXGridGroupCollapsedStyle { CollapsedHeader, CollapsedFooter, CollapsedBoth };
    Q_ENUM(TQXGridGroupCollapsedStyle)
    enum class TQXGridSearchOption { SearchCaseSensitive = 0x1, SearchPartialMatch = 0x2 };
    Q_DECLARE_FLAGS(TQXGridSearchOptions, TQXGridSearchOption)
    Q_FLAG(TQXGridSearchOptions)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TQXModelEnums::TQXGridSearchOptions)

using TQXGridItemState = TQXModelEnums::TQXGridItemState;
using TQXGridSortDirection = TQXModelEnums::TQXGridSortDirection;
using TQXGridSortStyle = TQXModelEnums::TQXGridSortStyle;
using TQXGridGroupExpandedStyle = TQXModelEnums::TQXGridGroupExpandedStyle;
using TQXGridGroupCollapsedStyle = TQXModelEnums::TQXGridGroupCollapsedStyle;
using TQXGridSearchOption = TQXModelEnums::TQXGridSearchOption;
using TQXGridSearchOptions = TQXModelEnums::TQXGridSearchOptions;
using enum TQXModelEnums::TQXGridItemState;
using enum TQXModelEnums::TQXGridSortDirection;
using enum TQXModelEnums::TQXGridSortStyle;
using enum TQXModelEnums::TQXGridGroupExpandedStyle;
using enum TQXModelEnums::TQXGridGroupCollapsedStyle;
using enum TQXModelEnums::TQXGridSearchOption;

class TQXGridItemProvider;
class TQXGridGroupItem;

// One entry of an item provider. Owned by the provider that created it.
class TQXGridItem {
public:
    explicit TQXGridItem(TQXGridItemProvider *provider);  // raises "Provider is null" for nil
    TQXGridItem(const TQXGridItem &) = delete;
    TQXGridItem &operator=(const TQXGridItem &) = delete;
    virtual ~TQXGridItem() = default;

    virtual bool GetLeaf() const { return true; }
    bool IsLeaf() const { return GetLeaf(); }
    virtual int GetDataRow() const { return -1; }
    int DataRow() const { return GetDataRow(); }
    virtual TQXGridItemState GetItemState() const { return ItemNormal; }
    // Empty for a negative field; otherwise the data provider's value at (DataRow, field).
    virtual TQXValue GetData(int field) const;

    TQXGridItemProvider *GetProvider() const { return FProvider; }
    TQXGridGroupItem *GetParent() const { return FParent; }
    int GetLevel() const;
    // Inside a chain of expanded groups all the way up (an item without a group is not).
    bool GetVisible() const;
    TQXGridDataProvider *GetDataSource() const;
    TQXGridDataRowState GetRowState() const;
    bool IsChecked() const { return FChecked; }
    bool CanVisible() const;  // has a parent and the parent is expanded
    // Expands collapsed ancestors until the item could be seen.
    void MakeVisible();

private:
    friend class TQXGridItemProvider;
    friend class TQXGridGroupItem;
    TQXGridItemProvider *FProvider;
    TQXGridGroupItem *FParent = nullptr;
    bool FChecked = false;
};

// A group of items formed on one data field (built by the grouping provider).
class TQXGridGroupItem : public TQXGridItem {
public:
    using TQXGridItem::TQXGridItem;
    bool GetLeaf() const override { return false; }
    virtual int GetField() const = 0;
    virtual int GetCount() const = 0;
    virtual TQXGridItem *GetItem(int index) const = 0;
    virtual bool GetExpanded() const = 0;
    virtual void SetExpanded(bool value) = 0;
    virtual TQXGridItem *GetFirstItem() const = 0;
    virtual int GetDescendantCount() const = 0;
    virtual int GetRowCount() const = 0;
    virtual long double GetSum(int column) const = 0;
    virtual long double GetMax(int column) const = 0;
    virtual long double GetMin(int column) const = 0;
    virtual long double GetMean(int column) const = 0;
    virtual long double GetVar(int column) const = 0;
    virtual long double GetStdev(int column) const = 0;

protected:
    void AttachChild(TQXGridItem *item) { item->FParent = this; }
    void DetachChild(TQXGridItem *item) { item->FParent = nullptr; }
};

// The footer of a group.
class TQXGridGroupFooter : public TQXGridItem {
public:
    using TQXGridItem::TQXGridItem;
    virtual bool GetExpandable() const = 0;
};

// Reorders a range of items by one data field; moves items only through the provider's
// Exchange (or, on the default provider, its Reorder of a whole permutation) and compares
// through the data provider's CompareValue or its sort keys.
class IQXGridItemSorter {
public:
    virtual ~IQXGridItemSorter() = default;
    virtual void Run(TQXGridItemProvider *itemProvider, int field, TQXGridSortDirection dir, int startIndex,
                     int endIndex) = 0;
};
using IQXGridItemSorterPtr = std::shared_ptr<IQXGridItemSorter>;

// Told of every change of an item provider's list, in that provider's index space. An index of
// -1 concerns a data row the provider shows no item for; listeners ignore it.
class TQXGridItemChangeListener {
public:
    virtual ~TQXGridItemChangeListener() = default;
    virtual void Reset() = 0;    // rebuilt from scratch: every index and item reference is void
    virtual void Refresh() = 0;  // rebuilt or reordered: every index is void
    virtual void ItemInserted(int index) = 0;
    virtual void ItemDeleted(int index) = 0;
    virtual void ItemUpdated(int index) = 0;
    virtual void ItemChecked(int index) = 0;
    virtual void ItemStateChanged(int index) = 0;
    // The provider is being destroyed; it and its items are still whole during the call. A
    // listener that keeps the provider must let go of it here (removing itself is allowed).
    virtual void Disposed() {}
};

// The abstract item provider.
//
// Destruction: the most-derived destructor calls Dispose() first, so that listeners hear
// Disposed while the whole provider and its items are still alive, and only then does the
// provider let go of what it listens to (DoDispose).
class TQXGridItemProvider {
public:
    TQXGridItemProvider() = default;
    TQXGridItemProvider(const TQXGridItemProvider &) = delete;
    TQXGridItemProvider &operator=(const TQXGridItemProvider &) = delete;
    virtual ~TQXGridItemProvider();

    // Tells the listeners that the provider goes away, then detaches it from its source (each
    // step once). The provider is finished afterwards.
    void Dispose();

    virtual TQXGridDataProvider *GetDataSource() const = 0;
    virtual int GetFixedCount() const = 0;
    virtual int GetMaxItemCount() const = 0;
    virtual void SetMaxItemCount(int value) = 0;
    virtual int GetItemCount() const = 0;
    virtual int GetRowCount() const { return GetItemCount(); }
    TQXGridItem *Item(int index) const { return GetItem(index); }

    virtual void AddListener(TQXGridItemChangeListener *listener);  // nil raises; added once
    virtual void RemoveListener(TQXGridItemChangeListener *listener);
    virtual void ResetItems() = 0;
    virtual void SetFixed(int count, bool sorting, bool filtering) = 0;
    virtual int ItemOfData(int dataRow) const = 0;
    virtual void Exchange(int index1, int index2) = 0;
    virtual bool CanUpdate(int index, int field) const;
    virtual bool CanInsert(int index) const;
    virtual bool CanDelete(int index) const;
    virtual QList<TQXGridItem *> GetAllItems() const;
    virtual int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options,
                         int startIndex, int endIndex) const;
    virtual int FindItem(const TQXValue &value, TQXGridSearchOptions options, int startIndex, int endIndex) const;

    virtual TQXValue GetData(int index, int field) const;
    virtual void SetData(int index, int field, const TQXValue &value);
    // Sets every item's check mark from a Boolean data field (values that are not Booleans
    // count as false); with notify, sends one Refresh afterwards.
    virtual void ResetItemsChecked(int field, bool notify);
    virtual void CheckItem(int index, bool check);

    // Checks the provider's own invariants; returns what is wrong, or an empty string. Tests
    // run it after every change.
    virtual QString CheckConsistency() const { return QString(); }

protected:
    virtual TQXGridItem *GetItem(int index) const = 0;
    // Lets go of the sources and frees what the provider holds; run once by Dispose().
    virtual void DoDispose() {}

    // Each returns false when a listener destroyed this provider meanwhile: the caller must then
    // return without touching any member.
    bool FireReset();
    bool FireRefresh();
    bool FireItemInserted(int index);
    bool FireItemDeleted(int index);
    bool FireItemUpdated(int index);
    bool FireItemChecked(int index);
    bool FireItemStateChanged(int index);
    bool FireDisposed();

    static void SetItemChecked(TQXGridItem *item, bool check) { item->FChecked = check; }

    // Tells, across calls that may run listeners, whether the provider still exists.
    using LifeWatch = TQXListenerList<TQXGridItemChangeListener>::Watch;
    LifeWatch WatchSelf() { return LifeWatch(FListeners); }

private:
    TQXListenerList<TQXGridItemChangeListener> FListeners;
    // Dispose() has two steps, each run once: a listener may destroy the provider during the
    // first, and the destructor then runs the second.
    bool FDisposeNotified = false;
    bool FDisposeDone = false;
};

} // namespace QXGrids
