#pragma once

#include <QString>

namespace QXGrids {

class TQXGridColumn;
class TQXGridDataColumn;
class TQXGridItem;
class TQXGridView;

// ============================================================================================
// TQXGridCellIndex: the address of a cell, an item position and a column, in a grid. A small
// value; the navigation steps return new addresses and leave this one as it is.
//
// Equality compares the item and the column, not the grid. The ordering operators follow the
// grid's focus rules: A < B when A's item or A's column position is smaller. That is not a
// total order; never sort by it.
// ============================================================================================
struct TQXGridCellIndex {
    TQXGridView *Grid = nullptr;
    int ItemIndex = -1;
    TQXGridColumn *Column = nullptr;

    TQXGridCellIndex() = default;
    TQXGridCellIndex(TQXGridView *grid, int itemIndex, TQXGridColumn *column)
        : Grid(grid), ItemIndex(itemIndex), Column(column) {}
    // Raises Exception "column is nil" for a nil column; the grid is the column's.
    TQXGridCellIndex(int itemIndex, TQXGridColumn *column);
    // The column's grid, no item.
    TQXGridCellIndex(TQXGridColumn *column);  // NOLINT: converts implicitly

    static TQXGridCellIndex Null() { return TQXGridCellIndex(); }
    TQXGridCellIndex Def() const { return TQXGridCellIndex(); }

    // "(I:<item>, C:<column display position>)"
    QString ToString() const;

    bool operator==(const TQXGridCellIndex &other) const
    {
        return ItemIndex == other.ItemIndex && Column == other.Column;
    }
    bool operator<(const TQXGridCellIndex &other) const;
    bool operator>(const TQXGridCellIndex &other) const { return other < *this; }
    bool operator<=(const TQXGridCellIndex &other) const { return *this < other || *this == other; }
    bool operator>=(const TQXGridCellIndex &other) const { return *this > other || *this == other; }

    // --- Queries -------------------------------------------------------------------------------
    TQXGridDataColumn *GetDataColumn() const;
    TQXGridItem *GetItem() const;
    int GetColumnIndex() const;  // the column's display position; -1 without one
    int GetDataField() const;    // the data column's bound field; -1 otherwise
    QString GetFieldName() const;
    int GetDataRow() const;
    // The grid is this address's, the item lies in the grid and there is a column.
    bool IsValid(const TQXGridView *grid) const;
    bool IsTop() const;
    bool IsBottom() const;

    // --- Navigation ----------------------------------------------------------------------------
    TQXGridCellIndex Normalize() const;       // item clamped to the grid's items (0 when none)
    TQXGridCellIndex ItemBy(int delta) const; // item moved, clamped to 0..item count
    TQXGridCellIndex FirstItem() const;
    TQXGridCellIndex LastItem() const;
    // The next leaf to the right (left); the column stays when there is none.
    TQXGridCellIndex RightColumn() const;
    TQXGridCellIndex LeftColumn() const;
    // The same, crossing stacked columns as well.
    TQXGridCellIndex NextColumn() const;
    TQXGridCellIndex PrevColumn() const;
    TQXGridCellIndex FirstColumn() const;
    TQXGridCellIndex LastColumn() const;
    // The column above (below) inside the enclosing stacks; nil when there is none.
    TQXGridCellIndex UpperColumn() const;
    TQXGridCellIndex LowerColumn() const;

private:
    TQXGridCellIndex Step(bool forwards, bool crossStacks) const;
};

// ============================================================================================
// TQXGridRange: a block of cells between two item positions and two columns. Equality and
// order look at the rows (and the first column's position), as selections expect.
// ============================================================================================
struct TQXGridRange {
    int R1 = -1;
    int R2 = -1;
    TQXGridColumn *C1 = nullptr;
    TQXGridColumn *C2 = nullptr;

    TQXGridRange() = default;
    TQXGridRange(const TQXGridCellIndex &index)  // NOLINT: converts implicitly
        : R1(index.ItemIndex), R2(index.ItemIndex), C1(index.Column), C2(index.Column) {}
    // From two corners: the upper one first; in one row the column nearer the left first.
    TQXGridRange(const TQXGridCellIndex &a, const TQXGridCellIndex &b);

    bool operator==(const TQXGridRange &other) const { return R1 == other.R1 && R2 == other.R2; }
    bool operator<(const TQXGridRange &other) const;
    bool operator>(const TQXGridRange &other) const { return other < *this; }
    bool operator<=(const TQXGridRange &other) const { return *this < other || *this == other; }
    bool operator>=(const TQXGridRange &other) const { return *this > other || *this == other; }

    bool IsValid(const TQXGridView *grid) const;
    bool Contains(int row, const TQXGridColumn *column) const;
    bool Contains(const TQXGridCellIndex &index) const { return Contains(index.ItemIndex, index.Column); }
    bool Contains(const TQXGridRange &range) const;
    bool Intersects(const TQXGridRange &range) const;
};

} // namespace QXGrids
