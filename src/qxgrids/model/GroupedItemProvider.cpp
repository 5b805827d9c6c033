#include "GroupedItemProvider.h"
#include "GroupItems_p.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/RunningSum.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace QXGrids {

// --- Group items -----------------------------------------------------------------------------

// The tree's root: always expanded, never shown, no footer.
class TQXGridGroupedItemProvider::TRootItem : public TQXGridGroupItemImpl {
public:
    explicit TRootItem(TQXGridGroupedItemProvider *provider) : TQXGridGroupItemImpl(provider, -1)
    {
        FExpanded = true;
    }
    void SetExpanded(bool) override {}
};

TQXGridGroupItemImpl::TQXGridGroupItemImpl(TQXGridGroupedItemProvider *provider, int field)
    : TQXGridGroupItem(provider), FField(field)
{
}

TQXGridGroupItemImpl::~TQXGridGroupItemImpl() = default;

TQXGridItem *TQXGridGroupItemImpl::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EArgumentNilException(QStringLiteral("index"));
    return FChildren[std::size_t(index)];
}

void TQXGridGroupItemImpl::SetExpanded(bool value)
{
    if (value == FExpanded)
        return;
    auto *provider = static_cast<TQXGridGroupedItemProvider *>(GetProvider());
    if (value)
        provider->Expand(this, false);
    else
        provider->Collapse(this);
}

TQXGridItem *TQXGridGroupItemImpl::GetFirstItem() const
{
    if (FChildren.empty())
        return nullptr;
    TQXGridItem *first = FChildren.front();
    if (auto *group = dynamic_cast<TQXGridGroupItemImpl *>(first))
        return group->GetFirstItem();
    return first;
}

void TQXGridGroupItemImpl::Clear() { FChildren.clear(); }

void TQXGridGroupItemImpl::Add(TQXGridItem *item)
{
    QX_ASSERT(item != nullptr, "item is nil in TQXGridGroupItemImpl.Add()");
    QX_ASSERT(std::find(FChildren.begin(), FChildren.end(), item) == FChildren.end(),
              "item is already contained in TQXGridGroupItemImpl.Add()");
    QX_ASSERT(item->GetParent() == nullptr, "item's parent is not nil");
    FChildren.push_back(item);
    AttachChild(item);
}

void TQXGridGroupItemImpl::Remove(TQXGridItem *item)
{
    const auto it = std::find(FChildren.begin(), FChildren.end(), item);
    if (it == FChildren.end())
        return;
    FChildren.erase(it);
    DetachChild(item);
}

void TQXGridGroupItemImpl::AllocateAggregates()
{
    const TQXGridDataProvider *data = GetDataSource();
    const int fields = data ? data->GetFieldCount() : 0;
    FAggregates.assign(std::size_t(std::max(0, fields)), FieldAggregates());
}

void TQXGridGroupItemImpl::DropAggregates()
{
    for (FieldAggregates &field : FAggregates)
        field.Known = false;
}

// A group of one row answers that row's number; its aggregates are never stale.
long double TQXGridGroupItemImpl::FirstRowValue(int column) const
{
    const TQXGridItem *first = GetFirstItem();
    const TQXGridDataProvider *data = GetDataSource();
    if (!first || !data)
        return 0;
    const TQXValue value = first->GetData(column);  // the provider's error for a bad column
    double number = 0;
    return data->GetValueType(column) == ValueTypeNumeric && AggregateNumber(value, number) ? number : 0;
}

// The data rows of every row item below, depth first in child order.
void TQXGridGroupItemImpl::CollectRows(std::vector<int> &rows) const
{
    for (const TQXGridItem *child : FChildren) {
        if (child == FFooter.get())
            continue;
        if (child->IsLeaf()) {
            if (const int row = child->DataRow(); row >= 0)
                rows.push_back(row);
        } else if (auto *group = dynamic_cast<const TQXGridGroupItemImpl *>(child)) {
            group->CollectRows(rows);
        }
    }
}

namespace {

long double SumOf(const TQXValue &sum)
{
    // An exact integral sum past a double's 53 bits comes as Int64; long double keeps it.
    return sum.Kind() == TQXValueKind::Int64 ? static_cast<long double>(sum.AsInt64()) : sum.AsDouble();
}

} // namespace

// Everything of a field in one pass over the group's rows: footers usually read one or two
// fields, and several aggregates of each.
const TQXGridGroupItemImpl::FieldAggregates &TQXGridGroupItemImpl::Aggregates(int column) const
{
    if (column < 0 || column >= int(FAggregates.size()))
        throw Exception(QStringLiteral("Column index is out of bounds: %1").arg(column));
    FieldAggregates &field = FAggregates[std::size_t(column)];
    if (field.Known)
        return field;
    field = FieldAggregates();
    field.Known = true;
    const TQXGridDataProvider *data = GetDataSource();
    if (!data || data->GetValueType(column) != ValueTypeNumeric)
        return field;  // like the providers' sums: only numeric fields aggregate
    std::vector<int> rows;
    rows.reserve(std::size_t(FDescendantCount));
    CollectRows(rows);
    TQXRunningSum sum;
    long double mean = 0, m2 = 0;
    for (int row : rows) {
        const TQXValue value = data->GetData(row, column);
        double x;
        if (!AggregateNumber(value, x))
            continue;  // empty or null: counts as nothing
        sum.Add(value);
        field.Min = field.Count == 0 ? x : std::min(field.Min, x);
        field.Max = field.Count == 0 ? x : std::max(field.Max, x);
        ++field.Count;
        const long double delta = x - mean;  // Welford: stable in one pass
        mean += delta / field.Count;
        m2 += delta * (x - mean);
    }
    field.Sum = SumOf(sum.Value());
    field.Variance = field.Count > 1 ? m2 / (field.Count - 1) : 0;
    return field;
}

long double TQXGridGroupItemImpl::GetSum(int column) const
{
    return KeepsAggregates() ? Aggregates(column).Sum : FirstRowValue(column);
}

long double TQXGridGroupItemImpl::GetMean(int column) const
{
    if (!KeepsAggregates())
        return FirstRowValue(column);
    const FieldAggregates &field = Aggregates(column);
    return field.Count > 0 ? field.Sum / field.Count : 0;
}

long double TQXGridGroupItemImpl::GetMax(int column) const
{
    if (!KeepsAggregates())
        return FirstRowValue(column);
    const FieldAggregates &field = Aggregates(column);
    return field.Count > 0 ? field.Max : 0;
}

long double TQXGridGroupItemImpl::GetMin(int column) const
{
    if (!KeepsAggregates())
        return FirstRowValue(column);
    const FieldAggregates &field = Aggregates(column);
    return field.Count > 0 ? field.Min : 0;
}

long double TQXGridGroupItemImpl::GetVar(int column) const
{
    return KeepsAggregates() ? Aggregates(column).Variance : FirstRowValue(column);
}

long double TQXGridGroupItemImpl::GetStdev(int column) const
{
    if (!KeepsAggregates())
        return FirstRowValue(column);
    return std::sqrt(GetVar(column));
}

// --- Visible list ----------------------------------------------------------------------------

namespace {

// Replaces `count` items at `pos` with `items`, moving only the items after them: expanding or
// collapsing one group costs the size of the list's tail, not a rebuild.
void ReplaceItems(std::vector<TQXGridItem *> &list, int pos, int count, const std::vector<TQXGridItem *> &items)
{
    const auto at = list.begin() + pos;
    const int n = int(items.size());
    if (n > count)
        list.insert(at + count, std::size_t(n - count), nullptr);
    else if (n < count)
        list.erase(at + n, at + count);
    std::copy(items.begin(), items.end(), list.begin() + pos);
}

} // namespace

// --- Grouping fields -------------------------------------------------------------------------

TQXGridGroupedItemProvider::TQXGridGroupedItemProvider() = default;
TQXGridGroupedItemProvider::~TQXGridGroupedItemProvider() { Dispose(); }

void TQXGridGroupedItemProvider::Initialize()
{
    TQXGridProxyItemProvider::Initialize();
    FRootItem = std::make_unique<TRootItem>(this);
}

TQXGridGroupItem *TQXGridGroupedItemProvider::GetRootItem() const { return FRootItem.get(); }

void TQXGridGroupedItemProvider::GroupBy(const QList<int> &fields)
{
    FGroups = fields;
    Rebuild();
    FireRefresh();
}

void TQXGridGroupedItemProvider::AddGroupBy(int index, int field)
{
    if (FGroups.contains(field))
        return;
    FGroups.insert(std::clamp(index, 0, int(FGroups.size())), field);
    Rebuild();
    FireRefresh();
}

void TQXGridGroupedItemProvider::RemoveGroupBy(int field)
{
    if (!FGroups.removeOne(field))
        return;
    Rebuild();
    FireRefresh();
}

// --- Building --------------------------------------------------------------------------------

// Frees the groups and footers and takes the rows out of them.
void TQXGridGroupedItemProvider::DiscardTree()
{
    if (!FAllGroups.empty())
        DetachRows();
    FVisibleItems.clear();
    if (FRootItem) {
        FRootItem->Clear();
        FRootItem->FDescendantCount = 0;
        FRootItem->FAggregates.clear();
    }
    FAllGroups.clear();
}

// The rows are looked up in the first provider of the chain, which holds every live row, also
// those a filter hides now: the tree's own lists may name rows that provider has freed already
// (it frees, then tells). Only while a provider below is being destroyed can the chain be broken
// (a proxy that dropped its source): then the rows are reached through the tree, and they are
// all alive, since that provider's dispose notice is still running.
void TQXGridGroupedItemProvider::DetachRows()
{
    TQXGridItemProvider *base = GetSource();
    while (auto *proxy = dynamic_cast<TQXGridProxyItemProvider *>(base))
        base = proxy->GetSource();
    auto *root = static_cast<TQXGridGroupItemImpl *>(FRootItem.get());
    if (!base) {
        for (const auto &group : FAllGroups)
            if (group->FFirstSource >= 0)
                for (TQXGridItem *child : group->FChildren)
                    if (child != group->FFooter.get() && child->GetParent() == group.get())
                        root->DetachChild(child);
        return;
    }
    std::unordered_set<const TQXGridItem *> groups;
    groups.reserve(FAllGroups.size());
    for (const auto &group : FAllGroups)
        groups.insert(group.get());
    const int n = base->GetItemCount();
    for (int i = 0; i < n; ++i)
        if (TQXGridItem *item = base->Item(i); item->GetParent() && groups.count(item->GetParent()))
            root->DetachChild(item);
}

void TQXGridGroupedItemProvider::Rebuild()
{
    DiscardTree();
    FGrouped = !FGroups.isEmpty();
    TQXGridItemProvider *source = GetSource();
    if (!FGrouped || !source || source->GetItemCount() == 0)
        return;
    const int fixed = source->GetFixedCount();
    const int count = source->GetItemCount();
    if (fixed < count)
        BuildTree(fixed, count);
    Reflatten();
}

// Builds the tree from the source items from..to-1 in one pass: the first level whose value
// differs from the previous item's (the data provider's EqualsValue on the two data rows, which
// compares in place) closes the open groups from that level down and opens new ones. This
// gives the same groups as splitting each range on its field level by level.
void TQXGridGroupedItemProvider::BuildTree(int from, int to)
{
    TQXGridItemProvider *source = GetSource();
    const TQXGridDataProvider *data = GetDataSource();
    if (!data)
        return;
    const int levels = int(FGroups.size());
    std::vector<TQXGridGroupItemImpl *> open(std::size_t(levels), nullptr);
    std::vector<int> start(std::size_t(levels), from);
    FRootItem->AllocateAggregates();
    int previousRow = -1;
    for (int i = from; i < to; ++i) {
        const int row = source->Item(i)->DataRow();
        int changed = i == from ? 0 : levels;
        for (int k = 0; k < levels && changed == levels; ++k)
            if (!data->EqualsValue(FGroups[k], previousRow, row))
                changed = k;
        if (changed < levels) {
            for (int k = levels - 1; k >= changed; --k)
                if (open[std::size_t(k)])
                    CloseGroup(open[std::size_t(k)], k == levels - 1, start[std::size_t(k)], i);
            for (int k = changed; k < levels; ++k) {
                open[std::size_t(k)] = OpenGroup(k == 0 ? FRootItem.get() : open[std::size_t(k - 1)], FGroups[k]);
                start[std::size_t(k)] = i;
            }
        }
        previousRow = row;
    }
    for (int k = levels - 1; k >= 0; --k)
        if (open[std::size_t(k)])
            CloseGroup(open[std::size_t(k)], k == levels - 1, start[std::size_t(k)], to);
}

TQXGridGroupItemImpl *TQXGridGroupedItemProvider::OpenGroup(TQXGridGroupItemImpl *parent, int field)
{
    auto child = std::make_unique<TQXGridGroupItemImpl>(this, field);
    TQXGridGroupItemImpl *group = child.get();
    group->FExpanded = FExpandWhenGrouping;
    group->FGroupIndex = int(FAllGroups.size());  // depth first: before its sub-groups
    FAllGroups.push_back(std::move(child));
    parent->FChildren.push_back(group);
    parent->AttachChild(group);
    return group;
}

// Ends a group whose items were from..to-1: a leaf group takes those rows, counted for it and
// every ancestor; an inner group always keeps aggregates, a leaf group only for several rows.
void TQXGridGroupedItemProvider::CloseGroup(TQXGridGroupItemImpl *group, bool leaf, int from, int to)
{
    if (leaf) {
        TQXGridItemProvider *source = GetSource();
        group->FChildren.reserve(std::size_t(to - from + 1));
        for (int i = from; i < to; ++i) {
            TQXGridItem *row = source->Item(i);
            QX_ASSERT(row->GetParent() == nullptr, "item's parent is not nil");
            group->FChildren.push_back(row);
            group->AttachChild(row);
        }
        group->FFirstSource = from;
        for (TQXGridItem *g = group; g; g = g->GetParent())
            static_cast<TQXGridGroupItemImpl *>(g)->FDescendantCount += to - from;
    }
    if (!leaf || to - from > 1)
        group->AllocateAggregates();
    group->FFooter = std::make_unique<TQXGridGroupFooterImpl>(this);
    group->FChildren.push_back(group->FFooter.get());
    group->AttachChild(group->FFooter.get());
    group->FGroupEnd = int(FAllGroups.size());
}

// The visible list from the fixed rows and the tree, with the groups' current states.
void TQXGridGroupedItemProvider::Reflatten()
{
    FVisibleItems.clear();
    if (!FGrouped || !GetSource())
        return;
    for (const auto &group : FAllGroups)
        group->FVIndex = -1;
    std::vector<TQXGridItem *> &items = FVisibleItems;
    const int fixed = GetSource()->GetFixedCount();
    items.reserve(std::size_t(GetSource()->GetItemCount()));
    for (int i = 0; i < fixed; ++i)
        items.push_back(GetSource()->Item(i));
    FlattenChildren(FRootItem.get(), items, 0, FlattenMode::Show);
}

// --- Flattening ------------------------------------------------------------------------------

// Appends an expanded (or, with All, any) group: lead item, children, trailing footer.
// `base` is the visible index of out[0], so that Show can record positions.
void TQXGridGroupedItemProvider::Flatten(TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out, int base,
                                         FlattenMode mode) const
{
    const bool show = mode == FlattenMode::Show;
    if (show) {
        group->FVIndex = base + int(out.size());
        group->FFooter->FExpandable = FExpandedStyle == ExpandedFooter;
    }
    out.push_back(FExpandedStyle == ExpandedFooter ? static_cast<TQXGridItem *>(group->FFooter.get()) : group);
    FlattenChildren(group, out, base, mode);
    if (FExpandedStyle == ExpandedBoth)
        out.push_back(group->FFooter.get());
}

void TQXGridGroupedItemProvider::FlattenChildren(TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out,
                                                 int base, FlattenMode mode) const
{
    if (group->FFirstSource >= 0) {  // a leaf group: rows, then the footer
        out.insert(out.end(), group->FChildren.begin(), group->FChildren.end() - (group->FFooter ? 1 : 0));
        return;
    }
    for (TQXGridItem *child : group->FChildren) {
        if (child == group->FFooter.get())
            continue;
        auto *sub = static_cast<TQXGridGroupItemImpl *>(child);
        if (mode == FlattenMode::All || sub->FExpanded)
            Flatten(sub, out, base, mode);
        else
            AppendCollapsed(sub, out, base);
    }
}

void TQXGridGroupedItemProvider::AppendCollapsed(TQXGridGroupItemImpl *group, std::vector<TQXGridItem *> &out,
                                                 int base) const
{
    group->FVIndex = base + int(out.size());
    group->FFooter->FExpandable = FCollapsedStyle == CollapsedFooter;
    if (FCollapsedStyle != CollapsedFooter)
        out.push_back(group);
    if (FCollapsedStyle != CollapsedHeader)
        out.push_back(group->FFooter.get());
}

int TQXGridGroupedItemProvider::SpanOf(const TQXGridGroupItemImpl *group) const
{
    if (!group->FExpanded)
        return FCollapsedStyle == CollapsedBoth ? 2 : 1;
    int span = FExpandedStyle == ExpandedBoth ? 2 : 1;
    if (group->FFirstSource >= 0)
        return span + group->FDescendantCount;
    for (const TQXGridItem *child : group->FChildren)
        if (child != group->FFooter.get())
            span += SpanOf(static_cast<const TQXGridGroupItemImpl *>(child));
    return span;
}

// --- Expand and collapse ---------------------------------------------------------------------

TQXGridGroupItemImpl *TQXGridGroupedItemProvider::GroupOf(TQXGridItem *item) const
{
    auto *group = dynamic_cast<TQXGridGroupItemImpl *>(item);
    if (!group)
        group = static_cast<TQXGridGroupItemImpl *>(item->GetParent());
    if (group && group->GetProvider() != this)
        throw EArgumentException(QStringLiteral("item is not grouped by this provider"));
    return group == FRootItem.get() ? nullptr : group;  // the root is always expanded
}

void TQXGridGroupedItemProvider::SetSubtreeExpanded(TQXGridGroupItemImpl *group)
{
    for (int g = group->FGroupIndex; g < group->FGroupEnd; ++g)
        FAllGroups[std::size_t(g)]->FExpanded = true;
}

void TQXGridGroupedItemProvider::Expand(TQXGridItem *item, bool recursive)
{
    QX_ASSERT(item != nullptr, "item is nil");
    TQXGridGroupItemImpl *group = GroupOf(item);
    if (!group || group->FExpanded)
        return;
    const bool shown = group->FVIndex >= 0;
    const int oldSpan = shown ? SpanOf(group) : 0;
    if (recursive)
        SetSubtreeExpanded(group);
    group->FExpanded = true;
    if (shown) {
        FTmpList.clear();
        Flatten(group, FTmpList, group->FVIndex, FlattenMode::Show);
        ReplaceSpan(group, oldSpan, FTmpList);
    }
    FireRefresh();
}

void TQXGridGroupedItemProvider::Collapse(TQXGridItem *item)
{
    QX_ASSERT(item != nullptr, "item is nil");
    TQXGridGroupItemImpl *group = GroupOf(item);
    if (!group || !group->FExpanded)
        return;
    const bool shown = group->FVIndex >= 0;
    const int oldSpan = shown ? SpanOf(group) : 0;
    group->FExpanded = false;
    if (shown) {
        const int pos = group->FVIndex;
        for (int g = group->FGroupIndex + 1; g < group->FGroupEnd; ++g)
            FAllGroups[std::size_t(g)]->FVIndex = -1;  // hidden below the collapsed group
        FTmpList.clear();
        AppendCollapsed(group, FTmpList, pos);
        ReplaceSpan(group, oldSpan, FTmpList);
    }
    FireRefresh();
}

// Puts `items` in place of the group's old span and moves the recorded positions of the
// groups shown after it.
void TQXGridGroupedItemProvider::ReplaceSpan(TQXGridGroupItemImpl *group, int oldSpan,
                                             const std::vector<TQXGridItem *> &items)
{
    const int pos = group->FVIndex;
    ReplaceItems(FVisibleItems, pos, oldSpan, items);
    const int delta = int(items.size()) - oldSpan;
    if (delta == 0)
        return;
    for (std::size_t g = std::size_t(group->FGroupEnd); g < FAllGroups.size(); ++g)
        if (FAllGroups[g]->FVIndex >= 0)
            FAllGroups[g]->FVIndex += delta;
}

void TQXGridGroupedItemProvider::SetExpandedStyle(TQXGridGroupExpandedStyle value)
{
    if (value == FExpandedStyle)
        return;
    FExpandedStyle = value;
    if (FGrouped) {
        Reflatten();
        FireRefresh();
    }
}

void TQXGridGroupedItemProvider::SetCollapsedStyle(TQXGridGroupCollapsedStyle value)
{
    if (value == FCollapsedStyle)
        return;
    FCollapsedStyle = value;
    if (FGrouped) {
        Reflatten();
        FireRefresh();
    }
}

// --- Queries ---------------------------------------------------------------------------------

int TQXGridGroupedItemProvider::GetItemCount() const
{
    if (FGrouped)
        return int(FVisibleItems.size());
    return GetSource() ? GetSource()->GetItemCount() : 0;
}

int TQXGridGroupedItemProvider::GetRowCount() const
{
    if (FGrouped)
        return FRootItem->FDescendantCount;
    return TQXGridProxyItemProvider::GetRowCount();
}

TQXGridItem *TQXGridGroupedItemProvider::GetItem(int index) const
{
    if (!FGrouped) {
        if (!GetSource())
            throw EListError::IndexOutOfBounds(index);
        return GetSource()->Item(index);
    }
    if (index < 0 || index >= int(FVisibleItems.size()))
        throw EListError::IndexOutOfBounds(index);
    return FVisibleItems[std::size_t(index)];
}

// The source finds its item of the row; the item's group knows where it shows it.
int TQXGridGroupedItemProvider::ItemOfData(int dataRow) const
{
    if (!GetSource())
        return -1;
    const int sourceIndex = GetSource()->ItemOfData(dataRow);
    return sourceIndex < 0 ? -1 : VisibleIndexOfSource(sourceIndex);
}

void TQXGridGroupedItemProvider::Exchange(int index1, int index2)
{
    if (FGrouped)
        throw EInvalidOperation(QStringLiteral("The items of a grouped list cannot be exchanged"));
    if (GetSource())
        GetSource()->Exchange(index1, index2);
}

QList<TQXGridItem *> TQXGridGroupedItemProvider::GetAllItems() const
{
    TQXGridItemProvider *source = GetSource();
    if (!source)
        return {};
    std::vector<TQXGridItem *> out;
    const int leading = FGrouped ? source->GetFixedCount() : source->GetItemCount();
    for (int i = 0; i < leading; ++i)
        out.push_back(source->Item(i));
    if (FGrouped)
        FlattenChildren(FRootItem.get(), out, 0, FlattenMode::All);
    return QList<TQXGridItem *>(out.begin(), out.end());
}

// The shown items only: rows inside collapsed groups are not found, as they cannot be focused.
int TQXGridGroupedItemProvider::FindItem(const QList<int> &fields, const TQXValueList &values,
                                         TQXGridSearchOptions options, int startIndex, int endIndex) const
{
    if (!GetDataSource() || GetRowCount() == 0)
        return -1;
    return TQXGridProxyItemProvider::FindItem(fields, values, options, startIndex, endIndex);
}

// Visible index of the source's item `sourceIndex`, or -1 when it is not shown. Rows of a leaf
// group are a run of the source, so the offset within the group is the offset in the source.
int TQXGridGroupedItemProvider::VisibleIndexOfSource(int sourceIndex) const
{
    TQXGridItemProvider *source = GetSource();
    if (!FGrouped)
        return sourceIndex;
    if (!source || sourceIndex < 0 || sourceIndex >= source->GetItemCount())
        return -1;
    if (sourceIndex < source->GetFixedCount())
        return sourceIndex;
    const TQXGridItem *parent = source->Item(sourceIndex)->GetParent();
    if (!parent || parent->GetProvider() != this)
        return -1;
    auto *group = static_cast<const TQXGridGroupItemImpl *>(parent);
    if (group->FVIndex < 0 || !group->FExpanded)
        return -1;
    return group->FVIndex + 1 + (sourceIndex - group->FFirstSource);
}

// A row's value changed: the aggregates of its groups, up to the root, are stale.
void TQXGridGroupedItemProvider::DropAggregatesOf(int sourceIndex)
{
    TQXGridItemProvider *source = GetSource();
    if (!FGrouped || !source || sourceIndex < 0 || sourceIndex >= source->GetItemCount())
        return;
    for (TQXGridItem *group = source->Item(sourceIndex)->GetParent(); group && group->GetProvider() == this;
         group = group->GetParent())
        static_cast<TQXGridGroupItemImpl *>(group)->DropAggregates();
}

// --- Source notifications --------------------------------------------------------------------

void TQXGridGroupedItemProvider::Source_Reset()
{
    Rebuild();
    FireReset();
}

void TQXGridGroupedItemProvider::Source_Refresh()
{
    Rebuild();
    FireRefresh();
}

void TQXGridGroupedItemProvider::Source_ItemInserted(int index)
{
    if (FGrouped)
        Source_Refresh();
    else
        FireItemInserted(index);
}

void TQXGridGroupedItemProvider::Source_ItemDeleted(int index)
{
    if (FGrouped)
        Source_Refresh();
    else
        FireItemDeleted(index);
}

void TQXGridGroupedItemProvider::Source_ItemUpdated(int index)
{
    DropAggregatesOf(index);
    FireItemUpdated(VisibleIndexOfSource(index));
}
void TQXGridGroupedItemProvider::Source_ItemChecked(int index) { FireItemChecked(VisibleIndexOfSource(index)); }
void TQXGridGroupedItemProvider::Source_ItemStateChanged(int index)
{
    FireItemStateChanged(VisibleIndexOfSource(index));
}

// --- Consistency -----------------------------------------------------------------------------

// Checks one group's children and counts its rows; returns what is wrong.
QString TQXGridGroupedItemProvider::CheckGroup(const TQXGridGroupItemImpl *group, int &rows) const
{
    rows = 0;
    const bool root = group == FRootItem.get();
    if (!root && (group->FChildren.empty() || group->FChildren.back() != group->FFooter.get()))
        return QStringLiteral("group %1 does not end with its footer").arg(group->FGroupIndex);
    for (const TQXGridItem *child : group->FChildren) {
        if (child->GetParent() != group)
            return QStringLiteral("a child of group %1 has another parent").arg(group->FGroupIndex);
        if (child == group->FFooter.get())
            continue;
        if (auto *sub = dynamic_cast<const TQXGridGroupItemImpl *>(child)) {
            int subRows = 0;
            const QString error = CheckGroup(sub, subRows);
            if (!error.isEmpty())
                return error;
            rows += subRows;
        } else {
            ++rows;
        }
    }
    if (rows != group->FDescendantCount)
        return QStringLiteral("group %1 counts %2 rows but holds %3").arg(group->FGroupIndex).arg(group->FDescendantCount).arg(rows);
    return QString();
}

QString TQXGridGroupedItemProvider::CheckConsistency() const
{
    TQXGridItemProvider *source = GetSource();
    if (!FGrouped)
        return FVisibleItems.empty() && FAllGroups.empty() ? QString()
                                                                 : QStringLiteral("groups kept while not grouped");
    if (!source)
        return FVisibleItems.empty() ? QString() : QStringLiteral("visible items without a source");
    int rows = 0;
    QString error = CheckGroup(FRootItem.get(), rows);
    if (!error.isEmpty())
        return error;
    const int fixed = source->GetFixedCount();
    if (source->GetItemCount() > 0 && rows + fixed != source->GetItemCount())
        return QStringLiteral("the tree holds %1 rows, the source %2 besides fixed rows")
            .arg(rows)
            .arg(source->GetItemCount() - fixed);
    // The visible list must equal a fresh flattening, and every shown group know its position.
    std::vector<TQXGridItem *> expected;
    for (int i = 0; i < fixed; ++i)
        expected.push_back(source->Item(i));
    int shown = 0;
    error = ExpectFlattening(FRootItem.get(), expected, shown);
    if (!error.isEmpty())
        return error;
    if (expected != FVisibleItems)
        return QStringLiteral("the visible list (%1 items) differs from the tree's flattening (%2 items)")
            .arg(int(FVisibleItems.size()))
            .arg(expected.size());
    const auto positioned = std::count_if(FAllGroups.begin(), FAllGroups.end(), [](const auto &g) { return g->FVIndex >= 0; });
    if (positioned != shown)
        return QStringLiteral("%1 groups record a position, %2 are shown").arg(positioned).arg(shown);
    // Each source item is found where it is shown, and every shown row is found.
    int found = 0;
    for (int s = 0; s < source->GetItemCount(); ++s) {
        const int v = VisibleIndexOfSource(s);
        if (v < 0)
            continue;
        ++found;
        if (v >= int(FVisibleItems.size()) || FVisibleItems[std::size_t(v)] != source->Item(s))
            return QStringLiteral("source item %1 is looked up at %2, shown elsewhere").arg(s).arg(v);
    }
    const auto shownRows = std::count_if(FVisibleItems.begin(), FVisibleItems.end(),
                                         [this](const TQXGridItem *item) { return item->GetProvider() != this; });
    if (found != shownRows)
        return QStringLiteral("%1 shown rows, %2 found through their groups").arg(shownRows).arg(found);
    for (int i = 0; i < int(FVisibleItems.size()); ++i)
        if (const int row = FVisibleItems[std::size_t(i)]->DataRow(); row >= 0 && ItemOfData(row) != i)
            return QStringLiteral("data row %1 is found at %2, shown at %3")
                .arg(row)
                .arg(ItemOfData(row))
                .arg(i);
    return QString();
}

// Lists the children of an expanded group as they should be shown, checking the recorded
// positions and footer controls of the groups on the way.
QString TQXGridGroupedItemProvider::ExpectFlattening(const TQXGridGroupItemImpl *group,
                                                     std::vector<TQXGridItem *> &out, int &shown) const
{
    for (TQXGridItem *child : group->FChildren) {
        if (child == group->FFooter.get())
            continue;
        auto *sub = dynamic_cast<TQXGridGroupItemImpl *>(child);
        if (!sub) {
            out.push_back(child);
            continue;
        }
        ++shown;
        if (sub->FVIndex != int(out.size()))
            return QStringLiteral("group %1 records position %2, shown at %3").arg(sub->FGroupIndex).arg(sub->FVIndex).arg(out.size());
        TQXGridGroupFooterImpl *footer = sub->FFooter.get();
        if (sub->FExpanded) {
            if (footer->FExpandable != (FExpandedStyle == ExpandedFooter))
                return QStringLiteral("footer control of expanded group %1").arg(sub->FGroupIndex);
            out.push_back(FExpandedStyle == ExpandedFooter ? static_cast<TQXGridItem *>(footer) : sub);
            const QString error = ExpectFlattening(sub, out, shown);
            if (!error.isEmpty())
                return error;
            if (FExpandedStyle == ExpandedBoth)
                out.push_back(footer);
        } else {
            if (footer->FExpandable != (FCollapsedStyle == CollapsedFooter))
                return QStringLiteral("footer control of collapsed group %1").arg(sub->FGroupIndex);
            if (FCollapsedStyle != CollapsedFooter)
                out.push_back(sub);
            if (FCollapsedStyle != CollapsedHeader)
                out.push_back(footer);
        }
    }
    return QString();
}

} // namespace QXGrids
