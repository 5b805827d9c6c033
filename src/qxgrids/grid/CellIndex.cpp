/*
 * Implements cell addresses and rectangular ranges over a grid's items and visible columns.
 * Addresses move by returning changed copies: item steps clamp against the grid's item count.
 * Column steps first walk the column's own group tree through TQXGridColumnGroup, then scan the
 * grid's visible top-level columns for the next data-column leaf. Ranges order their two corners
 * by item and then by a column distance key, and test containment by item position and column
 * display position.
 */
#include "CellIndex.h"

#include "ColumnGroup.h"
#include "GridView.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>

namespace QXGrids {

namespace {

int DisplayIndexOf(const TQXGridColumn *column)
{
    // -1 stands for no column, so a missing column falls outside every range and index test that
    // expects a position of 0 or more.
    return column != nullptr ? column->GetDisplayIndex() : -1;
}

// A top-level column as a focus target: a data column itself, a group its first (last) leaf.
TQXGridColumn *LeafOf(TQXGridColumn *column, bool first)
{
    // The group's First() or Last() is returned as is; Step checks afterwards whether that is a
    // data column.
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(column))
        return first ? group->First() : group->Last();
    return column;
}

} // namespace

// --- TQXGridCellIndex ------------------------------------------------------------------------------

TQXGridCellIndex::TQXGridCellIndex(int itemIndex, TQXGridColumn *column) : ItemIndex(itemIndex), Column(column)
{
    if (column == nullptr)
        throw Exception(QStringLiteral("column is nil"));
    // The grid is taken from the column once, at construction; the address keeps that grid even if
    // the column's grid changes later.
    Grid = column->GetGrid();
}

TQXGridCellIndex::TQXGridCellIndex(TQXGridColumn *column)
    : Grid(column != nullptr ? column->GetGrid() : nullptr), ItemIndex(-1), Column(column) {}

QString TQXGridCellIndex::ToString() const
{
    return QStringLiteral("(I:%1, C:%2)").arg(ItemIndex).arg(DisplayIndexOf(Column));
}

bool TQXGridCellIndex::operator<(const TQXGridCellIndex &other) const
{
    // Either part alone decides: (item 3, column 0) < (item 1, column 2) holds by column, and the
    // reverse holds by item, so both directions can be true.
    return ItemIndex < other.ItemIndex || DisplayIndexOf(Column) < DisplayIndexOf(other.Column);
}

TQXGridDataColumn *TQXGridCellIndex::GetDataColumn() const
{
    return qobject_cast<TQXGridDataColumn *>(Column);
}

TQXGridItem *TQXGridCellIndex::GetItem() const
{
    // Finding the item, and checking its index, are left to the grid.
    return Grid != nullptr ? Grid->GetItem(ItemIndex) : nullptr;
}

int TQXGridCellIndex::GetColumnIndex() const
{
    return DisplayIndexOf(Column);
}

int TQXGridCellIndex::GetDataField() const
{
    const TQXGridDataColumn *column = GetDataColumn();
    return column != nullptr ? column->GetDataIndex() : -1;
}

QString TQXGridCellIndex::GetFieldName() const
{
    const TQXGridDataColumn *column = GetDataColumn();
    if (column == nullptr)
        return QString();
    const TQXGridDataProvider *data = Grid != nullptr ? Grid->GetDataProvider() : nullptr;
    // The provider's field name wins when the column's data index lies within the provider's
    // fields; otherwise, for example with no provider or a data index of -1, the name stored on
    // the column is returned.
    if (data != nullptr && column->GetDataIndex() >= 0 && column->GetDataIndex() < data->GetFieldCount())
        return data->GetFieldName(column->GetDataIndex());
    return column->GetFieldName();
}

int TQXGridCellIndex::GetDataRow() const
{
    const TQXGridItem *item = GetItem();
    return item != nullptr ? item->GetDataRow() : -1;
}

bool TQXGridCellIndex::IsValid(const TQXGridView *grid) const
{
    // The grid passed in must be the one recorded in the address, so an address from another grid
    // is invalid even when its numbers fit.
    return grid != nullptr && grid == Grid && ItemIndex >= 0 && ItemIndex < grid->GetItemCount() && Column != nullptr;
}

bool TQXGridCellIndex::IsTop() const
{
    // An address without a column, or with a column outside any group (including one directly
    // under the root), counts as top here and as bottom in IsBottom.
    return Column == nullptr || Column->GetGroup() == nullptr || TQXGridColumnGroup::IsTop(Column);
}

bool TQXGridCellIndex::IsBottom() const
{
    return Column == nullptr || Column->GetGroup() == nullptr || TQXGridColumnGroup::IsBottom(Column);
}

TQXGridCellIndex TQXGridCellIndex::Normalize() const
{
    TQXGridCellIndex result = *this;
    if (Grid != nullptr)
        result.ItemIndex = std::clamp(ItemIndex, 0, std::max(0, Grid->GetItemCount() - 1));
    return result;
}

TQXGridCellIndex TQXGridCellIndex::ItemBy(int delta) const
{
    TQXGridCellIndex result = *this;
    if (Grid != nullptr)
        result.ItemIndex = int(std::clamp<qint64>(qint64(ItemIndex) + delta, 0, Grid->GetItemCount()));
    return result;
}

TQXGridCellIndex TQXGridCellIndex::FirstItem() const
{
    TQXGridCellIndex result = *this;
    // Set to 0 even when the grid has no items or there is no grid.
    result.ItemIndex = 0;
    return result;
}

TQXGridCellIndex TQXGridCellIndex::LastItem() const
{
    TQXGridCellIndex result = *this;
    if (Grid != nullptr)
        result.ItemIndex = Grid->GetItemCount() - 1;
    return result;
}

// Within the column's own groups first, then on to the following (preceding) top-level
// columns; the column stays when nothing is found.
TQXGridCellIndex TQXGridCellIndex::Step(bool forwards, bool crossStacks) const
{
    TQXGridCellIndex result = *this;
    if (Column == nullptr)
        return result;
    // crossStacks selects the group's Next/Prev steps instead of Right/Left.
    TQXGridColumn *found = forwards ? (crossStacks ? TQXGridColumnGroup::GetNext(Column) : TQXGridColumnGroup::GetRight(Column))
                                    : (crossStacks ? TQXGridColumnGroup::GetPrev(Column) : TQXGridColumnGroup::GetLeft(Column));
    // Only when the group walk finds nothing does the scan leave the top-level column: it starts
    // one display position after (before) the column's root and stops at the first position whose
    // leaf, the first one going forwards or the last going backwards, is a data column.
    if (found == nullptr && Grid != nullptr) {
        const int count = Grid->GetVisibleColumnCount();
        // The scan stays inside 0..visible column count - 1; a root at position 4 of 5 going
        // forwards tries nothing, and the column stays.
        for (int i = Column->GetRoot()->GetDisplayIndex() + (forwards ? 1 : -1); i >= 0 && i < count; i += forwards ? 1 : -1) {
            TQXGridColumn *candidate = LeafOf(Grid->GetVisibleColumn(i), forwards);
            if (qobject_cast<TQXGridDataColumn *>(candidate) != nullptr) {
                found = candidate;
                break;
            }
        }
    }
    if (found != nullptr)
        result.Column = found;
    return result;
}

TQXGridCellIndex TQXGridCellIndex::RightColumn() const { return Step(true, false); }
TQXGridCellIndex TQXGridCellIndex::LeftColumn() const { return Step(false, false); }
TQXGridCellIndex TQXGridCellIndex::NextColumn() const { return Step(true, true); }
TQXGridCellIndex TQXGridCellIndex::PrevColumn() const { return Step(false, true); }

TQXGridCellIndex TQXGridCellIndex::FirstColumn() const
{
    TQXGridCellIndex result = *this;
    if (Grid != nullptr && Grid->GetVisibleColumnCount() > 0)
        result.Column = LeafOf(Grid->GetVisibleColumn(0), true);
    return result;
}

TQXGridCellIndex TQXGridCellIndex::LastColumn() const
{
    TQXGridCellIndex result = *this;
    if (Grid != nullptr && Grid->GetVisibleColumnCount() > 0)
        result.Column = LeafOf(Grid->GetVisibleColumn(Grid->GetVisibleColumnCount() - 1), false);
    return result;
}

TQXGridCellIndex TQXGridCellIndex::UpperColumn() const
{
    TQXGridCellIndex result = *this;
    // There is no fallback here: without an upper column the item is kept and the column becomes
    // nil.
    result.Column = Column != nullptr ? TQXGridColumnGroup::GetUpper(Column) : nullptr;
    return result;
}

TQXGridCellIndex TQXGridCellIndex::LowerColumn() const
{
    TQXGridCellIndex result = *this;
    result.Column = Column != nullptr ? TQXGridColumnGroup::GetLower(Column) : nullptr;
    return result;
}

// --- TQXGridRange ------------------------------------------------------------------------------------

namespace {

qint64 RootDistance(const TQXGridColumn *column)
{
    if (column == nullptr)
        return -1;
    // A column without a data root uses its own distance; a nil column gives -1.
    const TQXGridColumn *root = column->GetDataRoot() != nullptr ? column->GetDataRoot() : column;
    return root->GetDistance();
}

} // namespace

TQXGridRange::TQXGridRange(const TQXGridCellIndex &a, const TQXGridCellIndex &b)
{
    // Corners are ordered by item first; in one item the smaller distance key goes first, and
    // equal keys keep a first. With a at item 2 and b at item 1 they swap, so R1 = 1 and C1 is b's
    // column.
    const bool aFirst = a.ItemIndex < b.ItemIndex
                        || (a.ItemIndex == b.ItemIndex && RootDistance(a.Column) <= RootDistance(b.Column));
    const TQXGridCellIndex &first = aFirst ? a : b;
    const TQXGridCellIndex &second = aFirst ? b : a;
    R1 = first.ItemIndex;
    C1 = first.Column;
    R2 = second.ItemIndex;
    C2 = second.Column;
}

bool TQXGridRange::operator<(const TQXGridRange &other) const
{
    // Orders by the first row, then by the first column's display position; the second corner
    // plays no part.
    return R1 < other.R1 || (R1 == other.R1 && DisplayIndexOf(C1) < DisplayIndexOf(other.C1));
}

bool TQXGridRange::IsValid(const TQXGridView *grid) const
{
    if (grid == nullptr)
        return false;
    const int items = grid->GetItemCount();
    const int columns = grid->GetVisibleColumnCount();
    // Both corners must lie in the grid: items within 0..item count - 1 and columns at a display
    // position within 0..visible column count - 1; a nil column's -1 fails.
    const auto inside = [](int value, int count) { return value >= 0 && value < count; };
    return inside(R1, items) && inside(R2, items) && inside(DisplayIndexOf(C1), columns)
           && inside(DisplayIndexOf(C2), columns);
}

bool TQXGridRange::Contains(int row, const TQXGridColumn *column) const
{
    const int at = DisplayIndexOf(column);
    // C1's and C2's display positions act as the left and right bounds: with C1 at 1 and C2 at 3,
    // a column at position 2 is contained in any row from R1 to R2.
    return R1 <= row && row <= R2 && DisplayIndexOf(C1) <= at && at <= DisplayIndexOf(C2);
}

bool TQXGridRange::Contains(const TQXGridRange &range) const
{
    // Both corners of the other range must fall inside this one.
    return Contains(range.R1, range.C1) && Contains(range.R2, range.C2);
}

bool TQXGridRange::Intersects(const TQXGridRange &range) const
{
    // True when the other range holds this one, or when either corner of the other range lies
    // inside this one.
    return range.Contains(*this) || Contains(range.R1, range.C1) || Contains(range.R2, range.C2);
}

} // namespace QXGrids
