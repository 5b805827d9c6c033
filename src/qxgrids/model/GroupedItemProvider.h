#pragma once

#include "ProxyItemProvider.h"

#include <memory>
#include <vector>

namespace QXGrids {

class TQXGridGroupItemImpl;  // GroupItems_p.h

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
// a row's value change drops the cached aggregates of its groups; without grouping fields the
// provider is transparent.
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
    // unless SearchCaseSensitive) over the items shown in [startIndex, endIndex); returns the
    // first such visible index.
    int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options,
                 int startIndex, int endIndex) const override;
    using TQXGridItemProvider::FindItem;
    QString CheckConsistency() const override;

protected:
    friend class TQXGridProxyItemProvider;
    TQXGridGroupedItemProvider();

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
    void DetachRows();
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
    // Visible index of the source's item, or -1: a row of a leaf group shows at the group's
    // position + 1 + its offset in the group's run of source items, when the group is shown
    // expanded. This is the provider's row -> item map (with the source's ItemOfData).
    int VisibleIndexOfSource(int sourceIndex) const;
    void DropAggregatesOf(int sourceIndex);
    QString CheckGroup(const TQXGridGroupItemImpl *group, int &rows) const;
    QString ExpectFlattening(const TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out, int &shown) const;

    bool FGrouped = false;
    std::unique_ptr<TQXGridGroupItemImpl> FRootItem;
    std::vector<TQXGridItem *> FVisibleItems;  // fixed rows, then the flattened tree
    QList<int> FGroups;  // grouping fields, outermost first
    TQXGridGroupExpandedStyle FExpandedStyle = ExpandedBoth;
    TQXGridGroupCollapsedStyle FCollapsedStyle = CollapsedHeader;
    bool FSummarizing = true;
    bool FExpandWhenGrouping = false;
    std::vector<std::unique_ptr<TQXGridGroupItemImpl>> FAllGroups;  // every group but the root, depth first
    mutable std::vector<TQXGridItem *> FTmpList;                     // scratch for toggles
};

} // namespace QXGrids
