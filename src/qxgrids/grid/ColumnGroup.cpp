/*
 * Keeps the column tree: each group's collection holds all children in FItems and the shown ones
 * in FVisibles, sets or clears a child's FGroup on insert and removal, and reports changes to the
 * grid. Everything else is derived from that tree: ResetColumnIndices binds data columns to fields
 * and rebuilds the visible lists and sort states, the level and cell counts size headers and rows,
 * ResetColumnWidths and SetWidth share widths out, and the leaf searches step through visible
 * children. Display indices, levels and data roots are only as fresh as the last reset, so
 * ResetTree runs the index reset before ResetLevels, which reads the visible lists it builds.
 */
#include "ColumnGroup.h"

#include "GridView.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>

namespace QXGrids {

namespace {

// Only data columns are leaves, so groups and derived columns are never returned by the navigation
// below, only stepped through or over.
bool IsLeaf(const TQXGridColumn *column)
{
    return qobject_cast<const TQXGridDataColumn *>(column) != nullptr;
}

// Casts away const so the const traversals below can hand out mutable groups.
TQXGridColumnGroup *AsGroup(const TQXGridColumn *column)
{
    return qobject_cast<TQXGridColumnGroup *>(const_cast<TQXGridColumn *>(column));
}

[[noreturn]] void RaiseListIndex(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

// --- TQXGridColumnCollection -----------------------------------------------------------------------

TQXGridColumn *TQXGridColumnCollection::Items(int index) const
{
    // Out-of-range access raises EListError instead of returning nil.
    if (index < 0 || index >= FItems.size())
        RaiseListIndex(index);
    return FItems.at(index);
}

TQXGridColumn *TQXGridColumnCollection::Visibles(int index) const
{
    if (index < 0 || index >= FVisibles.size())
        RaiseListIndex(index);
    return FVisibles.at(index);
}

void TQXGridColumnCollection::Insert(int index, TQXGridColumn *column)
{
    // Nil and a column already in this collection are ignored, so Insert cannot be used to
    // reorder; Move does that.
    if (column == nullptr || FItems.contains(column))
        return;
    // A group cannot hold itself or one of its ancestors: the tree would become a cycle.
    for (const TQXGridColumn *c = FOwner; c != nullptr; c = c->FGroup) {
        if (c == column)
            return;
    }
    // A column held by another group is taken out of it first, which detaches it and tells the
    // grid, so a column is in one group at a time.
    if (column->FGroup != nullptr)
        column->FGroup->GetColumns()->Remove(column);
    // The index is clamped: with 3 items, Insert(99) appends at 3 and Insert(-1) puts it first.
    // FVisibles and FIndex stay as they are until the next index reset.
    FItems.insert(std::clamp(index, 0, Count()), column);
    column->FGroup = FOwner;
    Changed();
}

// The column leaves the tree: what pointed into the tree is cleared for it and below it.
void TQXGridColumnCollection::Detach(TQXGridColumn *column)
{
    // The grid is told before any pointer is cleared, so it still sees the column's group and data
    // root.
    if (TQXGridView *grid = FOwner->GetGrid(); grid != nullptr && !grid->IsDestroying())
        grid->ColumnLeaving(column);
    column->FGroup = nullptr;
    FVisibles.removeOne(column);
    // Only data roots are cleared, recursively through nested groups; FIndex, FDisplayIndex and
    // FLevel keep their old values until the column joins a tree that resets them.
    std::function<void(TQXGridColumn *)> clear = [&clear](TQXGridColumn *c) {
        c->FDataRoot = nullptr;
        if (TQXGridColumnGroup *group = AsGroup(c)) {
            for (TQXGridColumn *child : group->FColumns.FItems)
                clear(child);
        }
    };
    clear(column);
}

void TQXGridColumnCollection::Clear()
{
    // Loops over a copy, and every column is still in FItems while the grid hears of it leaving;
    // the list is emptied only afterwards.
    const QList<TQXGridColumn *> items = FItems;
    for (TQXGridColumn *column : items)
        Detach(column);
    FItems.clear();
    FVisibles.clear();
    Changed();
}

void TQXGridColumnCollection::Delete(int index)
{
    // Unlike Remove, which ignores a column it does not hold, a bad index here throws.
    if (index < 0 || index >= Count())
        throw EArgumentOutOfRangeException(QStringLiteral("index"));
    TQXGridColumn *column = FItems.takeAt(index);
    Detach(column);
    Changed();
}

void TQXGridColumnCollection::Remove(TQXGridColumn *column)
{
    const int index = FItems.indexOf(column);
    if (index < 0)
        return;
    FItems.removeAt(index);
    Detach(column);
    Changed();
}

void TQXGridColumnCollection::Move(int index, int newIndex)
{
    // Both indices are clamped: with 4 items, Move(7, -2) becomes Move(3, 0). An empty collection
    // or a move onto the same place reports nothing.
    if (FItems.isEmpty())
        return;
    index = std::clamp(index, 0, Count() - 1);
    newIndex = std::clamp(newIndex, 0, Count() - 1);
    if (index == newIndex)
        return;
    FItems.move(index, newIndex);
    Changed();
}

TQXGridDataColumn *TQXGridColumnCollection::GetDataColumn(int fieldIndex) const
{
    return FOwner->GetDataColumn(fieldIndex);
}

TQXGridDataColumn *TQXGridColumnCollection::GetDataColumn(const QString &fieldName) const
{
    return FOwner->GetDataColumn(fieldName);
}

void TQXGridColumnCollection::Changed()
{
    // Skipped while the owning group is being destroyed, since its destructor clears the
    // collection and the grid is told per column through Detach.
    if (FOwner->IsBeingDestroyed())
        return;
    if (TQXGridView *grid = FOwner->GetGrid(); grid != nullptr && !grid->IsDestroying())
        grid->ColumnsChanged(nullptr);
}

// --- TQXGridColumnGroup: properties ------------------------------------------------------------------

TQXGridColumnGroup::TQXGridColumnGroup(QObject *owner) : TQXGridColumn(owner) {}

TQXGridColumnGroup::~TQXGridColumnGroup()
{
    // Dispose runs first, while the group is whole; FDestroying is set next so the Clear below and
    // any index reset do nothing more than detach.
    Dispose();
    // The children stay alive (the form owns them) but leave the tree with this group.
    FDestroying = true;
    FColumns.Clear();
}

std::unique_ptr<TQXGridColumnHeader> TQXGridColumnGroup::CreateHeader()
{
    return std::make_unique<TQXGridColumnGroupHeader>(this);
}

TQXGridColumnGroupHeader *TQXGridColumnGroup::GetGroupHeader() const
{
    // The static cast holds because the header is made by CreateHeader above.
    return static_cast<TQXGridColumnGroupHeader *>(GetHeader());
}

void TQXGridColumnGroup::SetOrientation(TQXGridColumnsOrientation value)
{
    if (FOrientation != value) {
        FOrientation = value;
        // Orientation is structural: it decides navigation, level and cell counts and how widths
        // are shared.
        Changed(true);
    }
}

// --- Leaf navigation -----------------------------------------------------------------------------------

TQXGridColumn *TQXGridColumnGroup::First() const
{
    // Depth first through visible children; a nested group counts only if it yields a real leaf,
    // otherwise the scan goes on with the next sibling.
    for (TQXGridColumn *child : FColumns.FVisibles) {
        if (IsLeaf(child))
            return child;
        if (TQXGridColumnGroup *group = AsGroup(child)) {
            if (TQXGridColumn *leaf = group->First(); IsLeaf(leaf))
                return leaf;
        }
    }
    // With no visible leaf the group returns itself, not nil, so callers test the result with
    // IsLeaf.
    return const_cast<TQXGridColumnGroup *>(this);
}

TQXGridColumn *TQXGridColumnGroup::Last() const
{
    for (int i = VisibleCount() - 1; i >= 0; --i) {
        TQXGridColumn *child = FColumns.FVisibles.at(i);
        if (IsLeaf(child))
            return child;
        if (TQXGridColumnGroup *group = AsGroup(child)) {
            if (TQXGridColumn *leaf = group->Last(); IsLeaf(leaf))
                return leaf;
        }
    }
    return const_cast<TQXGridColumnGroup *>(this);
}

// The first leaf from visible position `from` on, stepping by `step` (+1 or -1); nested groups
// give their First (going forwards) or Last leaf.
TQXGridColumn *TQXGridColumnGroup::Search(int from, int step) const
{
    // A start outside 0..VisibleCount-1 ends the loop at once and gives nil. With visible [A, G,
    // B] where G has no visible leaf, Search(1, 1) tries G, gets G back from First, and returns B.
    for (int i = from; i >= 0 && i < VisibleCount(); i += step) {
        TQXGridColumn *child = FColumns.FVisibles.at(i);
        if (IsLeaf(child))
            return child;
        if (TQXGridColumnGroup *group = AsGroup(child)) {
            TQXGridColumn *leaf = step > 0 ? group->First() : group->Last();
            if (IsLeaf(leaf))
                return leaf;
        }
    }
    return nullptr;
}

int TQXGridColumnGroup::CheckVisible(const TQXGridColumn *column) const
{
    QX_ASSERT(column != nullptr, "column is nil");
    // Relies on FDisplayIndex from the last ResetVisibles; the assertion catches a column that is
    // hidden, not in this group, or whose index is stale.
    const int index = column->FDisplayIndex;
    QX_ASSERT(index >= 0 && index < VisibleCount() && FColumns.FVisibles.at(index) == column,
              "column is not a visible group member");
    return index;
}

TQXGridColumn *TQXGridColumnGroup::Right(const TQXGridColumn *column) const
{
    // Right and Left step only inside horizontal groups and Lower and Upper only inside vertical
    // ones; a nil result lets WalkUp try the enclosing group. Next and Prev step in either
    // orientation.
    return IsHorizontal() ? Search(CheckVisible(column) + 1, 1) : nullptr;
}

TQXGridColumn *TQXGridColumnGroup::Left(const TQXGridColumn *column) const
{
    return IsHorizontal() ? Search(CheckVisible(column) - 1, -1) : nullptr;
}

TQXGridColumn *TQXGridColumnGroup::Next(const TQXGridColumn *column) const
{
    return Search(CheckVisible(column) + 1, 1);
}

TQXGridColumn *TQXGridColumnGroup::Prev(const TQXGridColumn *column) const
{
    return Search(CheckVisible(column) - 1, -1);
}

TQXGridColumn *TQXGridColumnGroup::Lower(const TQXGridColumn *column) const
{
    return IsVertical() ? Search(CheckVisible(column) + 1, 1) : nullptr;
}

TQXGridColumn *TQXGridColumnGroup::Upper(const TQXGridColumn *column) const
{
    return IsVertical() ? Search(CheckVisible(column) - 1, -1) : nullptr;
}

TQXGridColumn *TQXGridColumnGroup::WalkUp(const TQXGridColumn *column, TStep step)
{
    // Climbs from the column's group, asking each group for a step from the column or from the
    // group that encloses it. GetGroup is nil for a top-level column, so the walk stops inside one
    // top-level column and a top-level column itself always gets nil.
    for (TQXGridColumnGroup *group = column->GetGroup(); group != nullptr; group = group->GetGroup()) {
        if (TQXGridColumn *found = (group->*step)(column))
            return found;
        column = group;
    }
    return nullptr;
}

TQXGridColumn *TQXGridColumnGroup::GetRight(const TQXGridColumn *column) { return WalkUp(column, &TQXGridColumnGroup::Right); }
TQXGridColumn *TQXGridColumnGroup::GetLeft(const TQXGridColumn *column) { return WalkUp(column, &TQXGridColumnGroup::Left); }
TQXGridColumn *TQXGridColumnGroup::GetNext(const TQXGridColumn *column) { return WalkUp(column, &TQXGridColumnGroup::Next); }
TQXGridColumn *TQXGridColumnGroup::GetPrev(const TQXGridColumn *column) { return WalkUp(column, &TQXGridColumnGroup::Prev); }
TQXGridColumn *TQXGridColumnGroup::GetLower(const TQXGridColumn *column) { return WalkUp(column, &TQXGridColumnGroup::Lower); }
TQXGridColumn *TQXGridColumnGroup::GetUpper(const TQXGridColumn *column) { return WalkUp(column, &TQXGridColumnGroup::Upper); }

bool TQXGridColumnGroup::IsTop(const TQXGridColumn *column)
{
    for (TQXGridColumnGroup *group = column->GetGroup(); group != nullptr; group = group->GetGroup()) {
        // Only vertical ancestors matter: a column is on top when it, and every group around it
        // below the top level, is first in each vertical stack it sits in.
        if (group->IsVertical() && column->FDisplayIndex > 0)
            return false;
        column = group;
    }
    return true;
}

bool TQXGridColumnGroup::IsBottom(const TQXGridColumn *column)
{
    for (TQXGridColumnGroup *group = column->GetGroup(); group != nullptr; group = group->GetGroup()) {
        // The mirror of IsTop: last visible in every enclosing vertical stack.
        if (group->IsVertical() && column->FDisplayIndex < group->VisibleCount() - 1)
            return false;
        column = group;
    }
    return true;
}

QList<TQXGridColumnGroup *> TQXGridColumnGroup::GetAncestors(const TQXGridColumn *column)
{
    QList<TQXGridColumnGroup *> ancestors;
    // Innermost group first; the root group is not included.
    for (TQXGridColumnGroup *group = column->GetGroup(); group != nullptr; group = group->GetGroup())
        ancestors.append(group);
    return ancestors;
}

// --- Searches ------------------------------------------------------------------------------------------

// The first data column, depth first through all children, that matches.
template <class Match>
static TQXGridDataColumn *FindDataColumn(const TQXGridColumnGroup &group, const Match &match)
{
    // AllItems includes hidden children; the search is pre-order and the first match wins.
    for (TQXGridColumn *child : group.GetColumns()->AllItems()) {
        if (auto *data = qobject_cast<TQXGridDataColumn *>(child); data != nullptr && match(*data))
            return data;
        if (const TQXGridColumnGroup *inner = AsGroup(child)) {
            if (TQXGridDataColumn *found = FindDataColumn(*inner, match))
                return found;
        }
    }
    return nullptr;
}

TQXGridDataColumn *TQXGridColumnGroup::GetDataColumn(int fieldIndex) const
{
    // Matches the resolved DataIndex, not the FieldIndex property, so it only finds bindings made
    // by the last index reset; a fieldIndex of -1 yields the first unbound data column.
    return FindDataColumn(*this, [fieldIndex](const TQXGridDataColumn &c) { return c.GetDataIndex() == fieldIndex; });
}

TQXGridDataColumn *TQXGridColumnGroup::GetDataColumn(const QString &fieldName) const
{
    return FindDataColumn(*this, [&fieldName](const TQXGridDataColumn &c) {
        // Field names compare case-insensitively, unlike filter names.
        return c.GetFieldName().compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}

// --- Index reset -----------------------------------------------------------------------------------------

void TQXGridColumnGroup::ResetColumnIndices()
{
    TQXGridView *grid = GetGrid();
    // Does nothing until the group is in a tree whose grid has a data provider; indices and
    // bindings then stay as they were.
    if (FDestroying || grid == nullptr || grid->IsDestroying())
        return;
    TQXGridDataProvider *data = grid->GetDataProvider();
    if (data == nullptr)
        return;
    const int fieldCount = data->GetFieldCount();
    std::function<void(TQXGridColumnGroup *)> reset = [&](TQXGridColumnGroup *group) {
        for (int i = 0; i < group->Count(); ++i) {
            TQXGridColumn *child = group->FColumns.FItems.at(i);
            // FIndex counts every child, hidden ones included.
            child->FIndex = i;
            if (auto *column = qobject_cast<TQXGridDataColumn *>(child)) {
                column->FDataIndex = -1;
                // A set FieldName alone decides the binding and FieldIndex is then ignored;
                // FieldIndex binds only within 0..fieldCount-1, so FieldIndex 5 with 5 fields
                // leaves the column unbound.
                if (!column->FFieldName.isEmpty())
                    column->FDataIndex = data->GetFieldIndex(column->FFieldName);
                else if (column->FFieldIndex >= 0 && column->FFieldIndex < fieldCount)
                    column->FDataIndex = column->FFieldIndex;
            } else if (TQXGridColumnGroup *inner = AsGroup(child)) {
                reset(inner);
            }
        }
    };
    reset(this);
    // Visibles come after the indices, and sort states last because they match the FDataIndex
    // values just resolved.
    ResetVisibles();
    // Without an item source an empty field list is passed, which clears every column's sort
    // order.
    ResetSortStates(grid->GetItemSource() != nullptr ? grid->GetSortFields() : QList<int>(), grid->GetSortDirections());
}

void TQXGridColumnGroup::ResetVisibles()
{
    const TQXGridView *grid = GetGrid();
    // At design time every column, hidden or not, gets a display index and a place in the visible
    // list.
    const bool designing = grid != nullptr && grid->IsDesignTime();
    FColumns.FVisibles.clear();
    for (TQXGridColumn *child : FColumns.FItems) {
        if (child->FVisible || designing) {
            child->FDisplayIndex = int(FColumns.FVisibles.size());
            FColumns.FVisibles.append(child);
        } else {
            child->FDisplayIndex = -1;
        }
        // Recurses into hidden groups too, so their own visible lists are rebuilt.
        if (TQXGridColumnGroup *group = AsGroup(child))
            group->ResetVisibles();
    }
}

void TQXGridColumnGroup::ResetSortStates(const QList<int> &fields, const QList<TQXGridSortDirection> &directions)
{
    // Surplus entries in the longer list are ignored: fields [3, 1] with directions [descending]
    // only sort field 3.
    const qsizetype count = std::min(fields.size(), directions.size());
    for (TQXGridColumn *child : FColumns.FItems) {
        if (auto *column = qobject_cast<TQXGridDataColumn *>(child)) {
            column->FSortOrder = -1;
            for (qsizetype i = 0; i < count; ++i) {
                // The position in the sort list becomes the sort order; if a field appears twice,
                // its first position wins.
                if (column->FDataIndex == fields.at(i)) {
                    column->FSortOrder = int(i);
                    column->FSortDirection = directions.at(i);
                    break;
                }
            }
        } else if (TQXGridColumnGroup *group = AsGroup(child)) {
            group->ResetSortStates(fields, directions);
        }
    }
}

// --- Levels and cell counts ------------------------------------------------------------------------------

int TQXGridColumnGroup::CalcHeaderLevels()
{
    const TQXGridView *grid = GetGrid();
    // The group's own header takes a level when it is visible, or always at design time.
    const int own = GetGroupHeader()->GetVisible() || (grid != nullptr && grid->IsDesignTime()) ? 1 : 0;
    int levels = own;
    // Horizontal children sit side by side, so the deepest one counts (at least 1 for the row of
    // leaf headers); vertical children stack, so their levels add up, each leaf taking 1. A
    // vertical group with a visible header holding leaf A and a horizontal group G of leaves: G
    // gives 1 + 1 = 2, the outer 1 + (1 + 2) = 4. With child headers hidden, only the group's own
    // level counts and the children are not recomputed.
    if (!FHideChildHeaders && VisibleCount() > 0) {
        int children = IsHorizontal() ? 1 : 0;
        for (TQXGridColumn *child : FColumns.FVisibles) {
            TQXGridColumnGroup *group = AsGroup(child);
            if (IsHorizontal())
                children = std::max(children, group != nullptr ? group->CalcHeaderLevels() : 0);
            else
                children += group != nullptr ? group->CalcHeaderLevels() : 1;
        }
        levels += children;
    }
    FHeaderLevel = levels;
    return levels;
}

int TQXGridColumnGroup::CalcDataLevels()
{
    int levels = 0;
    if (VisibleCount() > 0) {
        // The same rule as the header levels without header rows: a horizontal row of leaves is 1
        // level, a vertical stack adds its rows, and an empty group has 0.
        levels = IsHorizontal() ? 1 : 0;
        for (TQXGridColumn *child : FColumns.FVisibles) {
            TQXGridColumnGroup *group = AsGroup(child);
            if (IsHorizontal())
                levels = std::max(levels, group != nullptr ? group->CalcDataLevels() : 0);
            else
                levels += group != nullptr ? group->CalcDataLevels() : 1;
        }
    }
    FDataLevel = levels;
    return levels;
}

int TQXGridColumnGroup::CalcHorz() const
{
    // Counts cells across: horizontal children add up, vertical ones take the widest, and an empty
    // group is one cell. A horizontal group of a leaf and a vertical pair of leaves gives 1 + 1 =
    // 2.
    if (VisibleCount() == 0)
        return 1;
    int cells = IsVertical() ? 1 : 0;
    for (TQXGridColumn *child : FColumns.FVisibles) {
        const TQXGridColumnGroup *group = AsGroup(child);
        if (IsVertical())
            cells = std::max(cells, group != nullptr ? group->CalcHorz() : 0);
        else
            cells += group != nullptr ? group->CalcHorz() : 1;
    }
    return cells;
}

// --- Widths ----------------------------------------------------------------------------------------------

// Each child gets a share of the group's width in proportion to its natural width (its last
// share, or its Width before it had one); the last child takes what rounding left over. When
// the natural widths add up to nothing, the shares are equal.
void TQXGridColumnGroup::ResetColumnWidths()
{
    const int n = Count();
    if (n == 0)
        return;
    // 64-bit arithmetic keeps width times natural width from overflowing an int.
    const qint64 width = FGroupWidth;
    // Every child, hidden ones included, gets a share. Width 301 over naturals 100, 100, 100:
    // total 300, shares 100 at offset 0 and 100 at offset 100, and the last takes 301 - 200 = 101
    // at offset 200.
    if (IsHorizontal()) {
        qint64 total = 0;
        for (const TQXGridColumn *child : FColumns.FItems)
            total += child->FGroupWidth >= 0 ? child->FGroupWidth : child->FWidth;
        qint64 running = 0;
        for (int i = 0; i < n - 1; ++i) {
            TQXGridColumn *child = FColumns.FItems.at(i);
            const qint64 natural = child->FGroupWidth >= 0 ? child->FGroupWidth : child->FWidth;
            // A total of 0 means no child has a natural width, so each gets width / n.
            const qint64 share = total > 0 ? width * natural / total : width / n;
            child->FGroupWidth = int(std::max<qint64>(0, share));
            child->FGroupOffset = int(std::max<qint64>(0, running));
            running += share;
        }
        TQXGridColumn *last = FColumns.FItems.last();
        last->FGroupWidth = int(std::max<qint64>(0, width - running));
        last->FGroupOffset = int(std::max<qint64>(0, running));
    } else {
        for (TQXGridColumn *child : FColumns.FItems) {
            child->FGroupWidth = int(std::max<qint64>(0, width));
            child->FGroupOffset = 0;
        }
    }
    // Nested groups are split only after this level has given them their new width.
    for (TQXGridColumn *child : FColumns.FItems) {
        if (TQXGridColumnGroup *group = AsGroup(child))
            group->ResetColumnWidths();
    }
}

void TQXGridColumnGroup::SpreadGroupWidth(int width)
{
    FGroupWidth = width;
    ResetColumnWidths();
}

// Widens one column by delta and rebuilds the groups above it: a vertical group takes the changed
// row's width and spreads it to its other rows, a horizontal group recomputes offsets and sums its
// children. Children 100 and 150 with the first widened by 20 become offsets 0 and 120 and a group
// width of 270.
void TQXGridColumnGroup::SetWidth(TQXGridColumn *column, int delta)
{
    if (column->GetGroup() == nullptr) {
        // A top-level column changes its Width property; its group width is read back from FWidth,
        // so it follows whatever SetWidth stored.
        column->SetWidth(column->FWidth + delta);
        column->FGroupWidth = column->FWidth;
        if (TQXGridColumnGroup *group = AsGroup(column))
            group->ResetColumnWidths();
        return;
    }
    column->FGroupWidth += delta;
    if (TQXGridColumnGroup *group = AsGroup(column))
        group->ResetColumnWidths();
    TQXGridColumn *current = column;
    for (TQXGridColumnGroup *group = column->GetGroup(); group != nullptr; group = group->GetGroup()) {
        if (group->IsVertical()) {
            // A stack is as wide as each of its rows.
            group->FGroupWidth = current->FGroupWidth;
            for (TQXGridColumn *child : group->FColumns.FItems) {
                if (child != current) {
                    if (TQXGridColumnGroup *inner = AsGroup(child))
                        inner->SpreadGroupWidth(group->FGroupWidth);
                    else
                        child->FGroupWidth = group->FGroupWidth;
                }
                // Every row of a stack, the changed one included, starts at offset 0.
                child->FGroupOffset = 0;
            }
        } else {
            int running = 0;
            for (TQXGridColumn *child : group->FColumns.FItems) {
                child->FGroupOffset = running;
                running += child->FGroupWidth;
            }
            group->FGroupWidth = running;
        }
        // Only the top-level group has its Width property written, so the new total persists
        // there.
        if (group->GetGroup() == nullptr)
            group->SetWidth(group->FGroupWidth);
        current = group;
    }
}

// --- Hit search and data roots ---------------------------------------------------------------------------

TQXGridColumn *TQXGridColumnGroup::GetVisibleColumnAt(int x, int y) const
{
    // Layout rects are relative to the parent's cell, so the point is shifted into the child's
    // frame before descending; the first visible child containing it wins, and a point in no child
    // returns the group itself.
    for (TQXGridColumn *child : FColumns.FVisibles) {
        const QRect &r = child->FLayoutRect;
        if (!r.contains(x, y))
            continue;
        if (const TQXGridColumnGroup *group = AsGroup(child))
            return group->GetVisibleColumnAt(x - r.left(), y - r.top());
        return child;
    }
    return const_cast<TQXGridColumnGroup *>(this);
}

void TQXGridColumnGroup::AppendDataRoots(QList<TQXGridColumn *> &list) const
{
    // Post-order: a group's data roots among its children come before the group itself.
    for (TQXGridColumn *child : FColumns.FVisibles) {
        if (const TQXGridColumnGroup *group = AsGroup(child))
            group->AppendDataRoots(list);
        else if (child->FDataRoot == child)
            list.append(child);
    }
    if (FDataRoot == this)
        list.append(const_cast<TQXGridColumnGroup *>(this));
}

// A group listed after its own children stands for them already; so does a repeated entry.
void TQXGridColumnGroup::GetDataRoots(QList<TQXGridColumn *> &list) const
{
    AppendDataRoots(list);
    // Scans from the end, comparing each entry with those before it and checking only the
    // immediate group: [A, B, G] with A and B in G drops G and leaves [A, B].
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        const TQXGridColumn *entry = list.at(i);
        for (qsizetype j = 0; j < i; ++j) {
            if (list.at(j) == entry || list.at(j)->FGroup == entry) {
                list.removeAt(i);
                break;
            }
        }
    }
}

// --- TQXGridRootColumn -------------------------------------------------------------------------------------

TQXGridRootColumn::TQXGridRootColumn(TQXGridView *grid) : TQXGridColumnGroup(nullptr), FGrid(grid) {}

TQXGridRootColumn::~TQXGridRootColumn() = default;

void TQXGridRootColumn::ResetTree()
{
    // Indices first: the level pass reads the visible lists that ResetVisibles rebuilds here.
    ResetColumnIndices();
    ResetLevels();
}

// Top-level columns are level 0. A stack of two or more visible rows puts its children one
// level deeper; a column's data root is itself at level 0, else the nearest level-0 group
// around it. Hidden columns have no level and no data root.
void TQXGridRootColumn::ResetLevels()
{
    // Same guard as the index reset, so levels and data roots are not computed without a data
    // provider.
    if (FGrid == nullptr || FGrid->IsDestroying() || FGrid->GetDataProvider() == nullptr)
        return;
    // Every column, hidden ones included, is reset first, so hidden columns are left at level 0
    // with no data root.
    std::function<void(TQXGridColumnGroup *)> clear = [&clear](TQXGridColumnGroup *group) {
        for (TQXGridColumn *child : group->GetColumns()->AllItems()) {
            child->FLevel = 0;
            child->FDataRoot = nullptr;
            if (TQXGridColumnGroup *inner = AsGroup(child))
                clear(inner);
        }
    };
    clear(this);
    std::function<void(TQXGridColumn *, TQXGridColumn *)> walk = [&walk](TQXGridColumn *column, TQXGridColumn *root) {
        // A level-0 column becomes the data root for everything below it. A top-level vertical
        // group V with two visible leaves: V is level 0 and its own root, and the leaves are level
        // 1 with root V.
        if (column->FLevel == 0)
            root = column;
        column->FDataRoot = root;
        TQXGridColumnGroup *group = AsGroup(column);
        if (group == nullptr)
            return;
        // A stack of one visible row, or any horizontal group, keeps its children at the group's
        // level, so at the top each becomes its own data root.
        const bool stacks = group->IsVertical() && group->VisibleCount() >= 2;
        for (TQXGridColumn *child : group->GetColumns()->VisibleItems()) {
            child->FLevel = group->FLevel + (stacks ? 1 : 0);
            walk(child, root);
        }
    };
    for (TQXGridColumn *column : GetColumns()->VisibleItems())
        walk(column, column);
}

} // namespace QXGrids

