/*
 * Implements the three kinds of selection item (blocks of cells, runs of rows, runs of columns)
 * and a default manager that owns them in order of addition. Every item reports its span as a
 * closed range of rows and a closed range of column keys, and intersection, containment and
 * merging all work on those spans. The manager keeps its items in a vector sorted by a growing
 * order number. It files row runs and blocks in the row interval indexes and column runs in a
 * plain list. Whenever an item's span changes, the item is unfiled and filed again before
 * listeners are told, and Normalize folds the newest item into earlier ones for as long as one
 * takes it in.
 */
#include "SelectionManager.h"

#include "Column.h"
#include "GridView.h"
#include "SelectionIndex_p.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace QXGrids {

namespace {

// Column runs span every row with these sentinels, so their row range overlaps any other row
// range.
constexpr int AllRowsFirst = std::numeric_limits<int>::min();
constexpr int AllRowsLast = std::numeric_limits<int>::max();
// Row runs span every column key, including the -1 of a nil column, so a row run always intersects
// a column run.
constexpr qint64 AllColumnsFirst = std::numeric_limits<qint64>::min();
constexpr qint64 AllColumnsLast = std::numeric_limits<qint64>::max();

// Where a column lies across a row: the distance of the unit it is laid out in.
qint64 ColumnKey(TQXGridColumn *column)
{
    // The data root comes first, so a column and its data root share one key; a nil column gets
    // -1.
    column = TQXColumnsSelection::DataRootOf(column);
    return column != nullptr ? column->GetDistance() : -1;
}

// The two columns ordered by where they lie.
void OrderColumns(TQXGridColumn *&first, TQXGridColumn *&second)
{
    // Only a strictly smaller key swaps, so columns with equal keys keep the order they were
    // given.
    if (ColumnKey(second) < ColumnKey(first))
        std::swap(first, second);
}

// Nil when the item is of another class, which makes MergeWidth refuse to merge items of different
// kinds.
template <class T> const T *SameKind(const TQXGridSelectionItem &item)
{
    return dynamic_cast<const T *>(&item);
}

// The nearest and the farthest of the columns by where they lie.
void OuterColumns(std::initializer_list<TQXGridColumn *> columns, TQXGridColumn *&first, TQXGridColumn *&last)
{
    // The list must not be empty. On ties the column listed earliest stays, since only strictly
    // smaller or larger keys replace it.
    first = last = *columns.begin();
    for (TQXGridColumn *column : columns) {
        if (ColumnKey(column) < ColumnKey(first))
            first = column;
        if (ColumnKey(column) > ColumnKey(last))
            last = column;
    }
}

// The two items an operation on a pair is given: "item1" or "item2" when one is nil.
void RequirePair(const TQXGridSelectionItem *item1, const TQXGridSelectionItem *item2)
{
    // item1 is checked first, so when both are nil the exception names item1.
    if (item1 == nullptr)
        throw EArgumentNilException::ForArgument(QStringLiteral("item1"));
    if (item2 == nullptr)
        throw EArgumentNilException::ForArgument(QStringLiteral("item2"));
}

} // namespace

// --- TQXGridSelectionItem --------------------------------------------------------------------------------

bool TQXGridSelectionItem::IntersectsWith(const TQXGridSelectionItem &item) const
{
    // Both axes are closed ranges. For example, a block over rows 2..5 and a row run over 5..5
    // share row 5, and the row run's column sentinels cover any columns, so the two intersect.
    int r1, r2, s1, s2;
    qint64 c1, c2, d1, d2;
    GetSpan(r1, r2, c1, c2);
    item.GetSpan(s1, s2, d1, d2);
    return r1 <= s2 && s1 <= r2 && c1 <= d2 && d1 <= c2;
}

// An item without a manager changes silently; with one, the manager refiles it and notifies
// listeners.
void TQXGridSelectionItem::Changed()
{
    if (FManager != nullptr)
        FManager->ItemChanged(this);
}

// --- TQXBlockSelection -----------------------------------------------------------------------------------

TQXBlockSelection::TQXBlockSelection(TQXGridSelectionManager *manager, const TQXGridCellIndex &topLeft,
                                     const TQXGridCellIndex &bottomRight)
    : TQXGridSelectionItem(manager), FTopLeft(topLeft), FBottomRight(bottomRight)
{
}

// The anchor may lie below or right of the moving end: a drag up and to the left still selects
// the cells between them.
bool TQXBlockSelection::Contains(const TQXGridCellIndex &index) const
{
    // When IsSingleCell holds, only an exact match with the top-left cell counts.
    if (IsSingleCell())
        return index == FTopLeft;
    int r1, r2;
    qint64 c1, c2;
    GetSpan(r1, r2, c1, c2);
    const qint64 key = ColumnKey(index.Column);
    // A nil column is refused outright, because its key -1 could otherwise fall inside a span
    // whose own corners have nil columns.
    return index.ItemIndex >= r1 && index.ItemIndex <= r2 && index.Column != nullptr && key >= c1 && key <= c2;
}

TQXGridRange TQXBlockSelection::GetBounds() const
{
    // The range starts from the top-left cell, which is all a single-cell block needs.
    TQXGridRange range(FTopLeft);
    if (IsSingleCell())
        return range;
    range.R1 = std::min(FTopLeft.ItemIndex, FBottomRight.ItemIndex);
    range.R2 = std::max(FTopLeft.ItemIndex, FBottomRight.ItemIndex);
    range.C1 = TQXColumnsSelection::DataRootOf(FTopLeft.Column);
    range.C2 = TQXColumnsSelection::DataRootOf(FBottomRight.Column);
    // Rows come out ordered by min/max; columns are ordered by key after being reduced to their
    // data roots.
    OrderColumns(range.C1, range.C2);
    return range;
}

// The union of two blocks is a block when one holds the other, or when they span the same rows
// and their columns overlap, or the same columns and their rows overlap or meet. Any other pair
// stays two blocks: a bounding block would take in cells that neither holds.
bool TQXBlockSelection::MergeWidth(const TQXGridSelectionItem &item)
{
    const auto *other = SameKind<TQXBlockSelection>(item);
    if (other == nullptr)
        return false;
    int r1, r2, s1, s2;
    qint64 c1, c2, d1, d2;
    GetSpan(r1, r2, c1, c2);
    other->GetSpan(s1, s2, d1, d2);
    // The other block lies inside this one, so the union is this block unchanged and the corners
    // stay as they are.
    const bool holds = r1 <= s1 && s2 <= r2 && c1 <= d1 && d2 <= c2;
    if (holds)
        return true;
    const bool held = s1 <= r1 && r2 <= s2 && d1 <= c1 && c2 <= d2;
    // Here the column ranges must overlap (c1 <= d2), while rows below may merely meet.
    const bool sameRows = r1 == s1 && r2 == s2 && c1 <= d2 && d1 <= c2;
    // Rows that meet also merge: rows 0..3 and rows 4..6 over the same columns give r1 = 0 <= 6 +
    // 1 and s1 = 4 <= 3 + 1, so they become one block over rows 0..6.
    const bool sameColumns = c1 == d1 && c2 == d2 && r1 <= s2 + 1 && s1 <= r2 + 1;
    if (!held && !sameRows && !sameColumns)
        return false;
    // The corners of the union, from the four corners' columns.
    TQXGridColumn *first, *last;
    // The grown block is rebuilt from its top-left (lowest row, nearest column) to its
    // bottom-right (highest row, farthest column), so the drag direction of the anchor is lost.
    // Changed is not called here; Normalize refiles the grown item itself.
    OuterColumns({FTopLeft.Column, FBottomRight.Column, other->FTopLeft.Column, other->FBottomRight.Column}, first, last);
    FTopLeft = TQXGridCellIndex(FTopLeft.Grid, std::min(r1, s1), first);
    FBottomRight = TQXGridCellIndex(FTopLeft.Grid, std::max(r2, s2), last);
    return true;
}

void TQXBlockSelection::Resize(const TQXGridCellIndex &index)
{
    // An unchanged end causes no refiling and no notification.
    if (index == FBottomRight)
        return;
    FBottomRight = index;
    // Changed lets the manager file the block under its new rows.
    Changed();
}

QString TQXBlockSelection::ToString() const
{
    return QStringLiteral("SEL(%1,%2)").arg(FTopLeft.ToString(), FBottomRight.ToString());
}

void TQXBlockSelection::GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const
{
    firstRow = std::min(FTopLeft.ItemIndex, FBottomRight.ItemIndex);
    lastRow = std::max(FTopLeft.ItemIndex, FBottomRight.ItemIndex);
    // A corner with a nil column contributes the key -1.
    firstColumn = std::min(ColumnKey(FTopLeft.Column), ColumnKey(FBottomRight.Column));
    lastColumn = std::max(ColumnKey(FTopLeft.Column), ColumnKey(FBottomRight.Column));
}

// --- TQXRowsSelection ------------------------------------------------------------------------------------

TQXRowsSelection::TQXRowsSelection(TQXGridSelectionManager *manager, TQXGridView *grid, int startRow, int endRow)
    : TQXGridSelectionItem(manager), FGrid(grid), FStartRow(startRow), FEndRow(endRow)
{
}

// A nil column stands for the whole row.
TQXGridCellIndex TQXRowsSelection::GetLastIndex() const { return TQXGridCellIndex(FGrid, FEndRow, nullptr); }

// Rows selected upwards (the end above the start) hold their rows as well.
bool TQXRowsSelection::Contains(const TQXGridCellIndex &index) const
{
    // The column of the index plays no part, not even a nil one.
    return index.ItemIndex >= std::min(FStartRow, FEndRow) && index.ItemIndex <= std::max(FStartRow, FEndRow);
}

TQXGridRange TQXRowsSelection::GetBounds() const
{
    TQXGridRange range;
    range.R1 = std::min(FStartRow, FEndRow);
    range.R2 = std::max(FStartRow, FEndRow);
    // With no visible columns, C1 and C2 keep the defaults of the range.
    if (FGrid != nullptr && FGrid->GetVisibleColumnCount() > 0) {
        range.C1 = FGrid->GetVisibleColumn(0);
        range.C2 = FGrid->GetVisibleColumn(FGrid->GetVisibleColumnCount() - 1);
    }
    return range;
}

bool TQXRowsSelection::MergeWidth(const TQXGridSelectionItem &item)
{
    const auto *rows = SameKind<TQXRowsSelection>(item);
    if (rows == nullptr)
        return false;
    // Any two row runs merge, even disjoint ones, and then the rows between them are taken in as
    // well. FoldTarget passes only overlapping runs. The result always runs downwards.
    const int first = std::min({FStartRow, FEndRow, rows->FStartRow, rows->FEndRow});
    const int last = std::max({FStartRow, FEndRow, rows->FStartRow, rows->FEndRow});
    FStartRow = first;
    FEndRow = last;
    return true;
}

void TQXRowsSelection::Resize(const TQXGridCellIndex &index)
{
    const int count = FGrid != nullptr ? FGrid->GetItemCount() : 0;
    // The end is kept within the grid's rows. With 10 items, row 15 becomes 9 and row -3 becomes
    // 0. An empty grid clamps every row to 0.
    const int row = std::clamp(index.ItemIndex, 0, std::max(count - 1, 0));
    if (row == FEndRow)
        return;
    FEndRow = row;
    Changed();
}

QString TQXRowsSelection::ToString() const { return QStringLiteral("SEL(R:%1,%2)").arg(FStartRow).arg(FEndRow); }

void TQXRowsSelection::GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const
{
    firstRow = std::min(FStartRow, FEndRow);
    lastRow = std::max(FStartRow, FEndRow);
    firstColumn = AllColumnsFirst;
    lastColumn = AllColumnsLast;
}

// --- TQXColumnsSelection ---------------------------------------------------------------------------------

TQXColumnsSelection::TQXColumnsSelection(TQXGridSelectionManager *manager, TQXGridView *grid, TQXGridColumn *startColumn,
                                         TQXGridColumn *endColumn)
    : TQXGridSelectionItem(manager), FGrid(grid), FStartColumn(DataRootOf(startColumn)), FEndColumn(DataRootOf(endColumn))
{
}

TQXGridColumn *TQXColumnsSelection::DataRootOf(TQXGridColumn *column)
{
    if (column == nullptr)
        return nullptr;
    // A column without a data root stands for itself.
    return column->GetDataRoot() != nullptr ? column->GetDataRoot() : column;
}

// Row -1 stands for the whole column.
TQXGridCellIndex TQXColumnsSelection::GetLastIndex() const { return TQXGridCellIndex(FGrid, -1, FEndColumn); }

bool TQXColumnsSelection::Contains(const TQXGridCellIndex &index) const
{
    // A nil column lies in no column run.
    if (index.Column == nullptr)
        return false;
    const qint64 key = ColumnKey(index.Column);
    return key >= std::min(ColumnKey(FStartColumn), ColumnKey(FEndColumn))
           && key <= std::max(ColumnKey(FStartColumn), ColumnKey(FEndColumn));
}

TQXGridRange TQXColumnsSelection::GetBounds() const
{
    TQXGridRange range;
    range.R1 = 0;
    // An empty grid gives R1 = 0 and R2 = -1, a range without rows.
    range.R2 = (FGrid != nullptr ? FGrid->GetItemCount() : 0) - 1;
    range.C1 = FStartColumn;
    range.C2 = FEndColumn;
    OrderColumns(range.C1, range.C2);
    return range;
}

bool TQXColumnsSelection::MergeWidth(const TQXGridSelectionItem &item)
{
    const auto *columns = SameKind<TQXColumnsSelection>(item);
    if (columns == nullptr)
        return false;
    // The four pointers are copied into the list before the two fields are overwritten. As with
    // row runs, any two column runs merge, and the result runs from the nearest to the farthest
    // column.
    OuterColumns({FStartColumn, FEndColumn, columns->FStartColumn, columns->FEndColumn}, FStartColumn, FEndColumn);
    return true;
}

void TQXColumnsSelection::Resize(const TQXGridCellIndex &index)
{
    // The end is compared as a data root, the same way the constructor stores it.
    TQXGridColumn *column = DataRootOf(index.Column);
    if (column == FEndColumn)
        return;
    FEndColumn = column;
    Changed();
}

QString TQXColumnsSelection::ToString() const
{
    const auto position = [](const TQXGridColumn *column) {
        // The text shows the display index of each column's root; a nil end shows as -1.
        return column != nullptr ? column->GetRoot()->GetDisplayIndex() : -1;
    };
    return QStringLiteral("SEL(H:%1,%2)").arg(position(FStartColumn)).arg(position(FEndColumn));
}

void TQXColumnsSelection::GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const
{
    firstRow = AllRowsFirst;
    lastRow = AllRowsLast;
    firstColumn = std::min(ColumnKey(FStartColumn), ColumnKey(FEndColumn));
    lastColumn = std::max(ColumnKey(FStartColumn), ColumnKey(FEndColumn));
}

// --- TQXGridSelectionManager ------------------------------------------------------------------------------

QList<TQXGridSelectionItem *> TQXGridSelectionManager::GetItemsInRows(int firstRow, int lastRow) const
{
    // This version is a linear walk over all items. Column runs are taken whatever the rows, and
    // the items come out in their list order.
    QList<TQXGridSelectionItem *> items;
    for (int i = 0; i < GetCount(); ++i) {
        TQXGridSelectionItem *item = GetItem(i);
        const TQXGridRange bounds = item->GetBounds();
        if (item->GetStyle() == SelectColumns || (bounds.R1 <= lastRow && firstRow <= bounds.R2))
            items.append(item);
    }
    return items;
}

// --- TQXDefaultGridSelectionManager ------------------------------------------------------------------------

struct TQXDefaultGridSelectionManager::Index {
    TQXRowIntervalIndex rows;                       // runs of rows by their rows
    TQXRowIntervalIndex blocks;                     // blocks by their rows
    // Column runs have no row span to index, so finding them means a walk over this list.
    std::vector<TQXGridSelectionItem *> columns;    // runs of columns, by order of addition

    void Clear()
    {
        rows.Clear();
        blocks.Clear();
        columns.clear();
    }
    TQXRowIntervalIndex *ByRows(TQXGridSelectionStyle style)
    {
        // Nil for column runs (and any other style), which routes them to the list.
        return style == SelectRows ? &rows : style == SelectBlock ? &blocks : nullptr;
    }
};

void TQXDefaultGridSelectionManager::RowSpan(const TQXGridSelectionItem *item, int &first, int &last)
{
    qint64 firstColumn, lastColumn;
    // Only the rows are wanted; the column span is discarded.
    item->GetSpan(first, last, firstColumn, lastColumn);
}

TQXDefaultGridSelectionManager::TQXDefaultGridSelectionManager(TQXGridView *grid) : FGrid(grid), FIndex(std::make_unique<Index>()) {}

TQXDefaultGridSelectionManager::~TQXDefaultGridSelectionManager() = default;

TQXGridSelectionItem *TQXDefaultGridSelectionManager::GetItem(int index) const
{
    // Out-of-range positions give nil rather than failing.
    return index >= 0 && index < GetCount() ? FItems[std::size_t(index)].get() : nullptr;
}

TQXGridSelectionItem *TQXDefaultGridSelectionManager::GetCurrent() const
{
    // The current item is the one added last.
    return FItems.empty() ? nullptr : FItems.back().get();
}

// An item that changed may cover other rows now: it is filed anew before anyone hears of it.
void TQXDefaultGridSelectionManager::ItemChanged(TQXGridSelectionItem *item)
{
    // Only items this manager holds are refiled. Unfile finds the old entry by the row recorded at
    // filing, because the item's span has already moved. Listeners hear of the change even for
    // items the manager does not hold.
    if (item != nullptr && PositionOf(item) >= 0) {
        Unfile(item);
        File(item);
    }
    Notify([&](TQXGridSelectionChangeListener &l) { l.ItemChanged(this, item); });
}

void TQXDefaultGridSelectionManager::AddChangeListener(TQXGridSelectionChangeListener *listener)
{
    if (listener == nullptr)
        throw EArgumentNilException::ForArgument(QStringLiteral("listener"));
    FListeners.Add(listener);
}

void TQXDefaultGridSelectionManager::RemoveChangeListener(TQXGridSelectionChangeListener *listener)
{
    FListeners.Remove(listener);
}

bool TQXDefaultGridSelectionManager::IsSingleCell() const
{
    return FItems.empty() || (FItems.size() == 1 && FItems.front()->IsSingleCell());
}

std::ptrdiff_t TQXDefaultGridSelectionManager::PositionOf(const TQXGridSelectionItem *item) const
{
    // FItems is sorted by FOrder because Add appends with an ever-growing order, so a binary
    // search finds the position. The pointer is compared as well, so an item whose entry has gone
    // gives -1.
    if (item == nullptr || item->FManager != this)
        return -1;
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), item->FOrder,
                                     [](const auto &own, quint64 order) { return own->FOrder < order; });
    return it != FItems.end() && it->get() == item ? it - FItems.begin() : -1;
}

void TQXDefaultGridSelectionManager::File(TQXGridSelectionItem *item)
{
    if (TQXRowIntervalIndex *index = FIndex->ByRows(item->GetStyle())) {
        int first, last;
        RowSpan(item, first, last);
        // The first row is remembered because Erase needs the exact key the item was filed under,
        // which its span may no longer give.
        item->FFiledRow = first;
        index->Insert(first, last, item->FOrder, item);
    } else {
        FIndex->columns.push_back(item);  // filed when added, so the list stays in order
    }
}

void TQXDefaultGridSelectionManager::Unfile(TQXGridSelectionItem *item)
{
    if (TQXRowIntervalIndex *index = FIndex->ByRows(item->GetStyle()))
        index->Erase(item->FFiledRow, item->FOrder);
    else
        std::erase(FIndex->columns, item);
}

// The newest item holding the cell (row, column): among those filed under its row, the one
// added last.
TQXGridSelectionItem *TQXDefaultGridSelectionManager::FindRange(const TQXGridCellIndex &index) const
{
    TQXGridSelectionItem *found = nullptr;
    quint64 newest = 0;
    // Only blocks are consulted. Visit yields those whose rows cover the row, Contains checks the
    // column, and the highest order wins.
    FIndex->blocks.Visit(index.ItemIndex, index.ItemIndex, [&](TQXGridSelectionItem *item, quint64 order) {
        if (order > newest && item->Contains(index)) {
            found = item;
            newest = order;
        }
    });
    return found;
}

TQXGridSelectionItem *TQXDefaultGridSelectionManager::FindRows(int row) const
{
    // Newest gives the latest-added row run covering the row, without visiting the others.
    return FIndex->rows.Newest(row, row);
}

TQXGridSelectionItem *TQXDefaultGridSelectionManager::FindColumns(TQXGridColumn *column) const
{
    // Row -1 is harmless here, since a column run's Contains looks only at the column.
    const TQXGridCellIndex index(FGrid, -1, column);
    // The walk runs from the end of the list back, so the newest filed column run is tried first.
    for (auto it = FIndex->columns.rbegin(); it != FIndex->columns.rend(); ++it)
        if ((*it)->Contains(index))
            return *it;
    return nullptr;
}

TQXGridSelectionItem *TQXDefaultGridSelectionManager::Add(const TQXGridCellIndex &start, const TQXGridCellIndex &end,
                                                          TQXGridSelectionStyle style)
{
    std::unique_ptr<TQXGridSelectionItem> item;
    switch (style) {
    case SelectRows: item = std::make_unique<TQXRowsSelection>(this, FGrid, start.ItemIndex, end.ItemIndex); break;
    case SelectColumns: item = std::make_unique<TQXColumnsSelection>(this, FGrid, start.Column, end.Column); break;
    case SelectBlock:
    // Any style other than rows or columns builds a block.
    default: item = std::make_unique<TQXBlockSelection>(this, start, end); break;
    }
    TQXGridSelectionItem *added = item.get();
    // The order is set before filing, because both the index key and PositionOf depend on it. Add
    // does not normalise.
    added->FOrder = FNextOrder++;
    FItems.push_back(std::move(item));
    File(added);
    Notify([&](TQXGridSelectionChangeListener &l) { l.ItemAdded(this, added); });
    return added;
}

void TQXDefaultGridSelectionManager::Clear()
{
    // An empty selection stays quiet: no Cleared notification.
    if (FItems.empty())
        return;
    // The index is emptied before the items are destroyed, so it never holds pointers to freed
    // items.
    FIndex->Clear();
    FItems.clear();
    Notify([&](TQXGridSelectionChangeListener &l) { l.Cleared(this); });
}

void TQXDefaultGridSelectionManager::RemoveAt(std::size_t position)
{
    // The item is moved out so it stays alive through Unfile and the listener call; it is
    // destroyed when the function returns.
    std::unique_ptr<TQXGridSelectionItem> item = std::move(FItems[position]);
    FItems.erase(FItems.begin() + std::ptrdiff_t(position));
    Unfile(item.get());
    Notify([&](TQXGridSelectionChangeListener &l) { l.ItemRemoved(this, item.get()); });
}

void TQXDefaultGridSelectionManager::ClearOthers(TQXGridSelectionStyle style)
{
    // The walk runs backwards so removals do not shift the positions still to be visited. The size
    // is re-read each time because listeners run inside RemoveAt.
    for (std::size_t i = FItems.size(); i-- > 0;)
        if (i < FItems.size() && FItems[i]->GetStyle() != style)
            RemoveAt(i);
}

TQXGridSelectionItem *TQXDefaultGridSelectionManager::ClearAndAdd(const TQXGridCellIndex &start,
                                                                  const TQXGridCellIndex &end,
                                                                  TQXGridSelectionStyle style)
{
    // Listeners hear Cleared (if there was anything to clear) and then ItemAdded.
    Clear();
    return Add(start, end, style);
}

void TQXDefaultGridSelectionManager::Remove(TQXGridSelectionItem *item)
{
    // Items this manager does not hold are ignored.
    const std::ptrdiff_t position = PositionOf(item);
    if (position >= 0)
        RemoveAt(std::size_t(position));
}

bool TQXDefaultGridSelectionManager::Intersects(const TQXGridSelectionItem *item1, const TQXGridSelectionItem *item2) const
{
    RequirePair(item1, item2);
    return item1->IntersectsWith(*item2);
}

TQXGridSelectionItem *TQXDefaultGridSelectionManager::Merge(TQXGridSelectionItem *item1, TQXGridSelectionItem *item2)
{
    RequirePair(item1, item2);
    return nullptr;
}

// The earlier items the last one overlaps, tried from the nearest (the latest added) back, as a
// walk down the list would meet them; the first that takes it in is grown to cover it.
TQXGridSelectionItem *TQXDefaultGridSelectionManager::FoldTarget(TQXGridSelectionItem *last)
{
    if (last->GetStyle() == SelectRows) {
        // Runs of rows take in any run they overlap: the newest overlapping one is the target.
        int first, lastRow;
        RowSpan(last, first, lastRow);
        // The item is unfiled for the search, so Newest cannot return the item itself, which has
        // the largest order. It is filed back straight after.
        Unfile(last);
        TQXGridSelectionItem *earlier = FIndex->rows.Newest(first, lastRow);
        File(last);
        if (earlier != nullptr)
            earlier->MergeWidth(*last);
        return earlier;
    }
    std::vector<std::pair<quint64, TQXGridSelectionItem *>> overlapping;
    if (TQXRowIntervalIndex *index = FIndex->ByRows(last->GetStyle())) {
        int first, lastRow;
        RowSpan(last, first, lastRow);
        // For a block, the candidates are the blocks sharing a row with it; IntersectsWith below
        // checks their columns.
        index->Visit(first, lastRow, [&](TQXGridSelectionItem *item, quint64 order) {
            if (item != last)
                overlapping.emplace_back(order, item);
        });
    } else {
        // Column runs have no row index, so every other column run is a candidate.
        for (TQXGridSelectionItem *item : FIndex->columns)
            if (item != last)
                overlapping.emplace_back(item->FOrder, item);
    }
    // Sorted by descending order, so the latest added is tried first.
    std::sort(overlapping.begin(), overlapping.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[order, earlier] : overlapping)
        if (earlier->IntersectsWith(*last) && earlier->MergeWidth(*last))
            return earlier;
    return nullptr;
}

// The current item is compared with the earlier ones, nearest first; once it went into one,
// the new current item gets its turn. An item that no earlier one can take ends the folding.
// The grown item is filed under its new rows before anyone hears of the change.
void TQXDefaultGridSelectionManager::Normalize()
{
    // For example, take runs A (rows 0..3), B (2..5) and C (5..8, the newest). C folds into B,
    // making B 2..8, and C is removed. B then folds into A, making A 0..8. With one item left, the
    // loop stops.
    while (FItems.size() > 1) {
        TQXGridSelectionItem *last = FItems.back().get();
        TQXGridSelectionItem *earlier = FoldTarget(last);
        if (earlier == nullptr)
            break;
        // The grown item is refiled first because its rows changed. RemoveAt then unfiles the
        // folded item and reports ItemRemoved.
        Unfile(earlier);
        File(earlier);
        RemoveAt(FItems.size() - 1);
        Notify([&](TQXGridSelectionChangeListener &l) { l.ItemChanged(this, earlier); });
    }
}

QList<TQXGridRange> TQXDefaultGridSelectionManager::GetRanges() const
{
    QList<TQXGridRange> ranges;
    if (FItems.empty())
        return ranges;
    // The first item's style decides the layout. For blocks, only the first item's bounds are
    // returned.
    const TQXGridSelectionStyle style = FItems.front()->GetStyle();
    if (style == SelectBlock) {
        ranges.append(FItems.front()->GetBounds());
        return ranges;
    }
    for (const auto &item : FItems)
        ranges.append(item->GetBounds());
    if (style == SelectRows)
        std::stable_sort(ranges.begin(), ranges.end(), [](const TQXGridRange &a, const TQXGridRange &b) { return a.R1 < b.R1; });
    else
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const TQXGridRange &a, const TQXGridRange &b) { return ColumnKey(a.C1) < ColumnKey(b.C1); });
    return ranges;
}

QList<TQXGridSelectionItem *> TQXDefaultGridSelectionManager::GetItemsInRows(int firstRow, int lastRow) const
{
    std::vector<std::pair<quint64, TQXGridSelectionItem *>> found;
    const auto take = [&](TQXGridSelectionItem *item, quint64 order) { found.emplace_back(order, item); };
    // An inverted row range skips both indexes, but the column runs are still reported.
    if (firstRow <= lastRow) {
        FIndex->rows.Visit(firstRow, lastRow, take);
        FIndex->blocks.Visit(firstRow, lastRow, take);
    }
    for (TQXGridSelectionItem *item : FIndex->columns)
        take(item, item->FOrder);
    // Sorting by order returns the items in order of addition, as the base version does. Each item
    // is filed in only one place, so none appears twice.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TQXGridSelectionItem *> items;
    items.reserve(qsizetype(found.size()));
    for (const auto &entry : found)
        items.append(entry.second);
    return items;
}

} // namespace QXGrids
