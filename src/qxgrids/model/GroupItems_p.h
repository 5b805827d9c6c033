#pragma once

// The group items of the grouped item provider; used only inside the library.

#include "GroupedItemProvider.h"

#include <memory>
#include <vector>

namespace QXGrids {

class TQXGridGroupItemImpl;

// The footer of one group. Its parent is the group, so its level is the group's level + 1.
class TQXGridGroupFooterImpl : public TQXGridGroupFooter {
public:
    using TQXGridGroupFooter::TQXGridGroupFooter;
    // Whether the footer, where it is shown, carries its group's expand or collapse control.
    bool GetExpandable() const override { return FExpandable; }

private:
    friend class TQXGridGroupedItemProvider;
    bool FExpandable = false;
};

// One group of the tree: rows (a leaf group) or sub-groups (an inner group), then its footer as
// the last child. Sub-groups belong to the provider; the footer belongs to the group; rows
// belong to the source and only get this group as parent.
class TQXGridGroupItemImpl : public TQXGridGroupItem {
public:
    TQXGridGroupItemImpl(TQXGridGroupedItemProvider *provider, int field);
    ~TQXGridGroupItemImpl() override;

    int GetDataRow() const override { return -1; }
    int GetField() const override { return FField; }
    int GetCount() const override { return int(FChildren.size()); }
    TQXGridItem *GetItem(int index) const override;  // "index" argument-nil error when outside
    bool GetExpanded() const override { return FExpanded; }
    void SetExpanded(bool value) override;
    TQXGridItem *GetFirstItem() const override;
    int GetDescendantCount() const override { return FDescendantCount; }
    int GetRowCount() const override { return FDescendantCount; }
    // Aggregates over the group's rows, by the one rule of data/RunningSum.h (AggregateNumber):
    // empty and null cells count as nothing (means, minimums, maximums and variances leave them
    // out), text that does not read as a number counts as 0; fields that are not numeric
    // aggregate to 0, as the providers' sums do. A leaf group of one row keeps nothing and
    // answers that row's number for all of them. Otherwise everything of a field is computed in
    // one pass on the field's first request and kept until a row of the group changes (the
    // provider drops it then) or the tree is rebuilt. 0 where there is no value to aggregate.
    long double GetSum(int column) const override;
    long double GetMax(int column) const override;
    long double GetMin(int column) const override;
    long double GetMean(int column) const override;
    long double GetVar(int column) const override;  // sample variance (n - 1); 0 below two values
    long double GetStdev(int column) const override;

    void Clear();
    void Add(TQXGridItem *item);  // asserts: not nil, not a child yet, without a parent
    void Remove(TQXGridItem *item);
    TQXGridGroupFooterImpl *GetFooter() const { return FFooter.get(); }
    // Position of the group's leading item in the visible list; -1 while not shown.
    int GetVIndex() const { return FVIndex; }

private:
    friend class TQXGridGroupedItemProvider;

    // What one field aggregates to over the group's rows.
    struct FieldAggregates {
        bool Known = false;       // computed since the group was built or last changed
        long double Sum = 0;      // exact where the values are (see TQXRunningSum)
        int Count = 0;            // the values that count: not empty, not null
        double Min = 0, Max = 0;  // meaningful when Count > 0
        long double Variance = 0; // sample variance, when Count > 1
    };

    bool KeepsAggregates() const { return !FAggregates.empty(); }
    void AllocateAggregates();
    // Forgets what was computed: a row below changed.
    void DropAggregates();
    long double FirstRowValue(int column) const;
    const FieldAggregates &Aggregates(int column) const;  // raises for a column out of range
    void CollectRows(std::vector<int> &rows) const;

    int FVIndex = -1;
    bool FExpanded = false;
    int FField;
    std::vector<TQXGridItem *> FChildren;             // rows or groups, then the footer
    std::unique_ptr<TQXGridGroupFooterImpl> FFooter;  // nil for the root
    int FDescendantCount = 0;                         // rows below, at any depth
    int FFirstSource = -1;    // leaf group: source index of its first row (rows are a source run)
    int FGroupIndex = -1;     // position in the provider's depth-first group list
    int FGroupEnd = -1;       // one past the last group of this group's subtree in that list
    mutable std::vector<FieldAggregates> FAggregates;  // per field; empty when the group keeps none
};

} // namespace QXGrids
