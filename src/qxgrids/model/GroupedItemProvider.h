#pragma once

#include "ProxyItemProvider.h"

#include <memory>
#include <vector>

namespace QXGrids {

class TQXGridGroupedItemProvider;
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
    // Aggregates over the group's rows. A leaf group of one row keeps none and answers that
    // row's value for all of them; otherwise a field's sum is computed on its first request (one
    // range sum), and minimum, maximum and variance of every numeric field together on the first
    // request of any (over the values that read as numbers; 0 when there are none). Kept until
    // the tree is rebuilt.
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
    bool KeepsAggregates() const { return !FSums.isEmpty(); }
    void AllocateAggregates();
    long double FirstRowValue(int column) const;
    void CheckColumn(int column) const;
    void CollectRows(std::vector<int> &rows) const;
    void Summarize(int column) const;
    void ComputeStats() const;

    int FVIndex = -1;
    bool FExpanded = false;
    int FField;
    std::vector<TQXGridItem *> FChildren;             // rows or groups, then the footer
    std::unique_ptr<TQXGridGroupFooterImpl> FFooter;  // nil for the root
    int FDescendantCount = 0;                         // rows below, at any depth
    int FFirstSource = -1;    // leaf group: source index of its first row (rows are a source run)
    int FGroupIndex = -1;     // position in the provider's depth-first group list
    int FGroupEnd = -1;       // one past the last group of this group's subtree in that list
    mutable TQXValueList FSums;  // per field; empty when the group keeps no aggregates
    mutable std::vector<char> FSummed;  // per field: whether its sum is computed yet
    mutable TQXValueList FMinimums, FMaximums;  // per field, with FVariances on first request
    mutable std::vector<long double> FVariances;
};

// The visible list: fixed rows, then the flattened tree. Spans are replaced in place so that
// expanding or collapsing one group moves only the items after it.
class TQXGroupedVisibleItems {
public:
    int Count() const { return int(FItems.size()); }
    TQXGridItem *Item(int index) const { return FItems[std::size_t(index)]; }
    void Clear() { FItems.clear(); }
    std::vector<TQXGridItem *> &Items() { return FItems; }
    const std::vector<TQXGridItem *> &Items() const { return FItems; }
    // Replaces `count` items at `pos` with `items`.
    void Replace(int pos, int count, const std::vector<TQXGridItem *> &items);

private:
    std::vector<TQXGridItem *> FItems;
};

// ============================================================================================
// TQXGridGroupedItemProvider: the source's items arranged in a tree of groups, one level per
// grouping field, shown flattened.
//
// Sections of the .cpp: group items, visible list, grouping fields, building (Rebuild ->
// DiscardTree -> BuildTree -> Reflatten), flattening (Flatten / AppendCollapsed /
// SpanOf), expand and collapse (Expand / Collapse -> ReplaceSpan, which also moves the recorded
// positions of the groups after the span), queries,
// source notifications, consistency.
//
// Groups are runs of equal values in source order (sort the source first for one group per
// value). The visible list holds the fixed rows, then per group its header and/or footer (per
// the expanded and collapsed styles) and, when expanded, its children. Each group remembers
// where it is shown (FVIndex), so a toggle finds its span without searching and renews only
// the positions of the groups after it. Structural source changes rebuild with one Refresh;
// without grouping fields the provider is transparent.
// ============================================================================================
class TQXGridGroupedItemProvider : public TQXGridProxyItemProvider {
public:
    static std::unique_ptr<TQXGridGroupedItemProvider> Create(TQXGridItemProvider *source)
    {
        return TQXGridProxyItemProvider::Create<TQXGridGroupedItemProvider>(source);
    }
    ~TQXGridGroupedItemProvider() override;

    void GroupBy(const QList<int> &fields);
    void AddGroupBy(int index, int field);
    void RemoveGroupBy(int field);
    bool IsGroupedField(int field) const { return FGroups.contains(field); }
    QList<int> GetGroupByFields() const { return FGroups; }
    int GetGroupCount() const { return int(FGroups.size()); }
    bool IsGrouped() const { return FGrouped; }
    TQXGridGroupItem *GetRootItem() const;

    // The group is `item` itself, or the group of a row or footer. Assert "item is nil".
    void Expand(TQXGridItem *item, bool recursive);
    void Collapse(TQXGridItem *item);

    TQXGridGroupExpandedStyle GetExpandedStyle() const { return FExpandedStyle; }
    void SetExpandedStyle(TQXGridGroupExpandedStyle value);
    TQXGridGroupCollapsedStyle GetCollapsedStyle() const { return FCollapsedStyle; }
    void SetCollapsedStyle(TQXGridGroupCollapsedStyle value);
    bool GetSummarizing() const { return FSummarizing; }
    void SetSummarizing(bool value) { FSummarizing = value; }
    bool GetExpandWhenGrouping() const { return FExpandWhenGrouping; }
    void SetExpandWhenGrouping(bool value) { FExpandWhenGrouping = value; }

    int GetItemCount() const override;
    int GetRowCount() const override;  // grouped: rows inside groups (fixed rows not counted)
    int ItemOfData(int dataRow) const override;
    void Exchange(int index1, int index2) override;  // only while not grouped
    QList<TQXGridItem *> GetAllItems() const override;
    // Text match of every given field (contains with SearchPartialMatch; case-insensitive
    // unless SearchCaseSensitive) over the items shown; returns the first visible index.
    int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options,
                 int startIndex, int endIndex) const override;
    using TQXGridItemProvider::FindItem;
    QString CheckConsistency() const override;

protected:
    friend class TQXGridProxyItemProvider;
    TQXGridGroupedItemProvider() = default;

    TQXGridItem *GetItem(int index) const override;
    void Initialize() override;
    void Source_Reset() override;
    void Source_Refresh() override;
    void Source_ItemInserted(int index) override;
    void Source_ItemDeleted(int index) override;
    void Source_ItemUpdated(int index) override;
    void Source_ItemChecked(int index) override;
    void Source_ItemStateChanged(int index) override;
    void ClearItems() override { DiscardTree(); }
    void PopulateItems() override { Rebuild(); }

private:
    class TRootItem;
    enum class FlattenMode { Show, All };  // Show records positions; All only lists

    void Rebuild();
    void DiscardTree();
    void BuildTree(int from, int to);
    TQXGridGroupItemImpl *OpenGroup(TQXGridGroupItemImpl *parent, int field);
    void CloseGroup(TQXGridGroupItemImpl *group, bool leaf, int from, int to);
    void Reflatten();
    void Flatten(TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out, int base, FlattenMode mode) const;
    void FlattenChildren(TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out, int base,
                         FlattenMode mode) const;
    void AppendCollapsed(TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out, int base) const;
    int SpanOf(const TQXGridGroupItemImpl *group) const;  // items the group occupies when shown
    TQXGridGroupItemImpl *GroupOf(TQXGridItem *item) const;
    void SetSubtreeExpanded(TQXGridGroupItemImpl *group);
    void ReplaceSpan(TQXGridGroupItemImpl *group, int oldSpan, const std::vector<TQXGridItem *> &items);
    int VisibleIndexOfSource(int sourceIndex) const;
    QString CheckGroup(const TQXGridGroupItemImpl *group, int &rows) const;
    QString ExpectFlattening(const TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out, int &shown) const;

    bool FGrouped = false;
    std::unique_ptr<TQXGridGroupItemImpl> FRootItem;
    TQXGroupedVisibleItems FVisibleItems;
    QList<int> FGroups;  // grouping fields, outermost first
    TQXGridGroupExpandedStyle FExpandedStyle = ExpandedBoth;
    TQXGridGroupCollapsedStyle FCollapsedStyle = CollapsedHeader;
    bool FSummarizing = true;
    bool FExpandWhenGrouping = false;
    std::vector<std::unique_ptr<TQXGridGroupItemImpl>> FAllGroups;  // every group but the root, depth first
    mutable std::vector<TQXGridItem *> FTmpList;                     // scratch for toggles
};

} // namespace QXGrids
