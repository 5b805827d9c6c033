#pragma once

// A grid's selection: a list of items, each a block of cells, a run of rows or a run of
// columns, kept apart from the focused cell. The manager owns its items and tells its listeners
// of every item that comes, changes or goes; the grid listens and draws the selection mask.
//
// Columns are compared by their distance (TQXGridColumn::GetDistance) rather than by display
// position, since a display position counts only among a group's own children.

#include "CellIndex.h"
#include "GridEnums.h"

#include <qxgrids/common/ListenerList.h>

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace QXGrids {

class TQXGridSelectionManager;

// ============================================================================================
// TQXGridSelectionItem: one selected block, run of rows or run of columns. The anchor is where
// the selection started; the moving end is what dragging and Shift+arrows move.
// ============================================================================================
class TQXGridSelectionItem {
public:
    explicit TQXGridSelectionItem(TQXGridSelectionManager *manager) : FManager(manager) {}
    virtual ~TQXGridSelectionItem() = default;
    TQXGridSelectionItem(const TQXGridSelectionItem &) = delete;
    TQXGridSelectionItem &operator=(const TQXGridSelectionItem &) = delete;

    TQXGridSelectionManager *GetManager() const { return FManager; }

    virtual TQXGridSelectionStyle GetStyle() const = 0;
    // The moving end: the cell keyboard extension starts from.
    virtual TQXGridCellIndex GetLastIndex() const = 0;
    virtual bool IsSingleCell() const { return false; }
    virtual bool Contains(const TQXGridCellIndex &index) const = 0;
    // Rows ordered (R1 <= R2), columns ordered by distance (C1 first).
    virtual TQXGridRange GetBounds() const = 0;
    // Whether the two items share a cell.
    virtual bool IntersectsWith(const TQXGridSelectionItem &item) const;
    // Grows this item to cover another of its kind; false (and nothing changes) when it cannot
    // cover it, so that the other must stay.
    virtual bool MergeWidth(const TQXGridSelectionItem &item) = 0;
    // Moves the moving end to the index; the manager hears of it when it moved.
    virtual void Resize(const TQXGridCellIndex &index) = 0;
    // "SEL(...)": the anchor and the moving end.
    virtual QString ToString() const = 0;

protected:
    // The rows and the column distances the item covers, both ends included; the whole axis
    // for a run of rows (columns) across it.
    virtual void GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const = 0;
    // Tells the manager that the item changed. Every change of what an item covers goes through
    // here, so that the manager can file the item anew.
    void Changed();

private:
    friend class TQXDefaultGridSelectionManager;

    TQXGridSelectionManager *FManager;
    // Kept by the default manager: the item's order of addition (later items are larger) and
    // the first row it is filed under in the manager's row index.
    quint64 FOrder = 0;
    int FFiledRow = 0;
};

// A block of cells between two corners; TopLeft is the anchor, BottomRight the moving end,
// wherever they lie.
class TQXBlockSelection : public TQXGridSelectionItem {
public:
    TQXBlockSelection(TQXGridSelectionManager *manager, const TQXGridCellIndex &topLeft, const TQXGridCellIndex &bottomRight);

    const TQXGridCellIndex &GetTopLeft() const { return FTopLeft; }
    const TQXGridCellIndex &GetBottomRight() const { return FBottomRight; }

    TQXGridSelectionStyle GetStyle() const override { return SelectBlock; }
    TQXGridCellIndex GetLastIndex() const override { return FBottomRight; }
    bool IsSingleCell() const override { return FTopLeft == FBottomRight; }
    bool Contains(const TQXGridCellIndex &index) const override;
    // A single cell as it is; else from the data roots of the corners' columns.
    TQXGridRange GetBounds() const override;
    // Grows to the union when that is a block again (one holds the other, or they share their
    // rows or their columns and overlap); any other pair stays apart.
    bool MergeWidth(const TQXGridSelectionItem &item) override;
    void Resize(const TQXGridCellIndex &index) override;
    QString ToString() const override;

protected:
    void GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const override;

private:
    TQXGridCellIndex FTopLeft;
    TQXGridCellIndex FBottomRight;
};

// Whole rows from StartRow (the anchor) to EndRow, in either order.
class TQXRowsSelection : public TQXGridSelectionItem {
public:
    TQXRowsSelection(TQXGridSelectionManager *manager, TQXGridView *grid, int startRow, int endRow);

    TQXGridView *GetGrid() const { return FGrid; }
    int GetStartRow() const { return FStartRow; }
    int GetEndRow() const { return FEndRow; }

    TQXGridSelectionStyle GetStyle() const override { return SelectRows; }
    // The end row, no column.
    TQXGridCellIndex GetLastIndex() const override;
    bool Contains(const TQXGridCellIndex &index) const override;
    // From the first to the last visible column.
    TQXGridRange GetBounds() const override;
    // Covers the rows of both.
    bool MergeWidth(const TQXGridSelectionItem &item) override;
    // The end row follows the index's row, kept inside the items.
    void Resize(const TQXGridCellIndex &index) override;
    QString ToString() const override;

protected:
    void GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const override;

private:
    TQXGridView *FGrid;
    int FStartRow;
    int FEndRow;
};

// Whole columns from StartColumn (the anchor) to EndColumn, both data roots (the units laid
// side by side in a row), in either order.
class TQXColumnsSelection : public TQXGridSelectionItem {
public:
    // Takes the data roots of the given columns.
    TQXColumnsSelection(TQXGridSelectionManager *manager, TQXGridView *grid, TQXGridColumn *startColumn,
                        TQXGridColumn *endColumn);

    TQXGridView *GetGrid() const { return FGrid; }
    TQXGridColumn *GetStartColumn() const { return FStartColumn; }
    TQXGridColumn *GetEndColumn() const { return FEndColumn; }

    TQXGridSelectionStyle GetStyle() const override { return SelectColumns; }
    // The end column, no row.
    TQXGridCellIndex GetLastIndex() const override;
    bool Contains(const TQXGridCellIndex &index) const override;
    // Every item, from the nearer column to the farther.
    TQXGridRange GetBounds() const override;
    // Covers the columns of both.
    bool MergeWidth(const TQXGridSelectionItem &item) override;
    void Resize(const TQXGridCellIndex &index) override;
    QString ToString() const override;

    // The data root of a column (the column itself when it has none, e.g. while hidden).
    static TQXGridColumn *DataRootOf(TQXGridColumn *column);

protected:
    void GetSpan(int &firstRow, int &lastRow, qint64 &firstColumn, qint64 &lastColumn) const override;

private:
    TQXGridView *FGrid;
    TQXGridColumn *FStartColumn;
    TQXGridColumn *FEndColumn;
};

// ============================================================================================
// TQXGridSelectionChangeListener: told of every change of a manager's items, in registration
// order. An item is whole while ItemRemoved runs and freed right after.
// ============================================================================================
class TQXGridSelectionChangeListener {
public:
    virtual ~TQXGridSelectionChangeListener() = default;
    virtual void ItemAdded(TQXGridSelectionManager *manager, TQXGridSelectionItem *item) = 0;
    virtual void ItemRemoved(TQXGridSelectionManager *manager, TQXGridSelectionItem *item) = 0;
    virtual void ItemChanged(TQXGridSelectionManager *manager, TQXGridSelectionItem *item) = 0;
    // Every item is gone (and freed).
    virtual void Cleared(TQXGridSelectionManager *manager) = 0;
};

// ============================================================================================
// TQXGridSelectionManager: the contract of a grid's selection. The last item is the current
// one, the one a drag or Shift+arrows resizes.
// ============================================================================================
class TQXGridSelectionManager {
public:
    virtual ~TQXGridSelectionManager() = default;

    virtual int GetCount() const = 0;
    virtual TQXGridSelectionItem *GetItem(int index) const = 0;  // nil out of range
    virtual TQXGridSelectionItem *GetCurrent() const = 0;        // nil when empty
    // An item tells the listeners that it changed.
    virtual void ItemChanged(TQXGridSelectionItem *item) = 0;
    // Raises "Argument 'listener' is nil" for nil; a listener is added once.
    virtual void AddChangeListener(TQXGridSelectionChangeListener *listener) = 0;
    virtual void RemoveChangeListener(TQXGridSelectionChangeListener *listener) = 0;
    // True when nothing, or one single cell, is selected.
    virtual bool IsSingleCell() const = 0;
    // The newest block, run of rows or run of columns holding the cell, row or column; nil when
    // none does.
    virtual TQXGridSelectionItem *FindRange(const TQXGridCellIndex &index) const = 0;
    virtual TQXGridSelectionItem *FindRows(int row) const = 0;
    virtual TQXGridSelectionItem *FindColumns(TQXGridColumn *column) const = 0;
    // A new item of the style from start (the anchor) to end, appended and made current.
    virtual TQXGridSelectionItem *Add(const TQXGridCellIndex &start, const TQXGridCellIndex &end,
                                      TQXGridSelectionStyle style) = 0;
    virtual void Clear() = 0;
    // Removes every item of another style.
    virtual void ClearOthers(TQXGridSelectionStyle style) = 0;
    virtual TQXGridSelectionItem *ClearAndAdd(const TQXGridCellIndex &start, const TQXGridCellIndex &end,
                                              TQXGridSelectionStyle style) = 0;
    // Removes and frees an item of this manager; others are ignored.
    virtual void Remove(TQXGridSelectionItem *item) = 0;
    // Raise "Argument 'item1' is nil" ("item2") for nil.
    virtual bool Intersects(const TQXGridSelectionItem *item1, const TQXGridSelectionItem *item2) const = 0;
    virtual TQXGridSelectionItem *Merge(TQXGridSelectionItem *item1, TQXGridSelectionItem *item2) = 0;
    // Folds the current item into the earlier items it overlaps, as long as one can take it.
    virtual void Normalize() = 0;
    // What a copy reads: every run of rows by first row, or every run of columns by position,
    // or the first block alone (by the first item's style); empty when nothing is selected.
    virtual QList<TQXGridRange> GetRanges() const = 0;
    // The items holding a cell of the rows firstRow..lastRow (every run of columns does), in
    // the order they were added: what the grid draws for the rows it shows. This one looks at
    // every item; the default manager finds them through its index of rows.
    virtual QList<TQXGridSelectionItem *> GetItemsInRows(int firstRow, int lastRow) const;
};

// ============================================================================================
// TQXDefaultGridSelectionManager: the selection every grid makes for itself.
//
// The items stay in one list in their order of addition (the last is current). Beside it,
// runs of rows and blocks are filed by the rows they cover in an interval index, so that the
// look-ups by row (FindRows, FindRange), the overlaps Normalize folds, and the items on screen
// (GetItemsInRows) cost O(log k + found) for k items. Runs of columns, at most a few per column
// of the grid once normalised and ordered by positions that move with the columns, are kept in a
// short list of their own. An item is filed when added and filed anew whenever it tells
// ItemChanged (Resize) or Normalize grows it.
// ============================================================================================
class TQXDefaultGridSelectionManager : public TQXGridSelectionManager {
public:
    explicit TQXDefaultGridSelectionManager(TQXGridView *grid);
    ~TQXDefaultGridSelectionManager() override;

    TQXGridView *GetGrid() const { return FGrid; }

    int GetCount() const override { return int(FItems.size()); }
    TQXGridSelectionItem *GetItem(int index) const override;
    TQXGridSelectionItem *GetCurrent() const override;
    void ItemChanged(TQXGridSelectionItem *item) override;
    void AddChangeListener(TQXGridSelectionChangeListener *listener) override;
    void RemoveChangeListener(TQXGridSelectionChangeListener *listener) override;
    bool IsSingleCell() const override;
    TQXGridSelectionItem *FindRange(const TQXGridCellIndex &index) const override;
    TQXGridSelectionItem *FindRows(int row) const override;
    TQXGridSelectionItem *FindColumns(TQXGridColumn *column) const override;
    TQXGridSelectionItem *Add(const TQXGridCellIndex &start, const TQXGridCellIndex &end,
                              TQXGridSelectionStyle style) override;
    // Frees every item, then tells Cleared (nothing when there were none).
    void Clear() override;
    void ClearOthers(TQXGridSelectionStyle style) override;
    // Clear and Add in one; listeners hear Cleared (when there were items), then ItemAdded, so
    // that none keeps an item that is gone.
    TQXGridSelectionItem *ClearAndAdd(const TQXGridCellIndex &start, const TQXGridCellIndex &end,
                                      TQXGridSelectionStyle style) override;
    void Remove(TQXGridSelectionItem *item) override;
    bool Intersects(const TQXGridSelectionItem *item1, const TQXGridSelectionItem *item2) const override;
    // Checks its arguments and answers no item: Normalize does the merging.
    TQXGridSelectionItem *Merge(TQXGridSelectionItem *item1, TQXGridSelectionItem *item2) override;
    // Only items of one style merge, and two blocks only when their union is a block; each
    // merge tells ItemRemoved for the item taken in, then ItemChanged for the grown one. Each
    // fold costs O(log k) for runs of rows (the newest run overlapping), so that one long run
    // over k short ones folds them all in O(k log k).
    void Normalize() override;
    QList<TQXGridRange> GetRanges() const override;
    QList<TQXGridSelectionItem *> GetItemsInRows(int firstRow, int lastRow) const override;

private:
    template <class Fn> bool Notify(Fn &&fn) { return FListeners.Notify(std::forward<Fn>(fn)); }
    // Takes the item at the position out of the list, telling ItemRemoved, and frees it.
    void RemoveAt(std::size_t position);
    // The position of an item of this manager in FItems (ordered by FOrder), or -1.
    std::ptrdiff_t PositionOf(const TQXGridSelectionItem *item) const;
    // Puts the item into (takes it out of) the index of its kind, under the rows it covers now
    // (it was filed under).
    void File(TQXGridSelectionItem *item);
    void Unfile(TQXGridSelectionItem *item);
    // The rows an item covers, ordered.
    static void RowSpan(const TQXGridSelectionItem *item, int &first, int &last);
    // The earlier item of the same kind that the current one folds into, nearest first; nil
    // when none overlaps it and can take it.
    TQXGridSelectionItem *FoldTarget(TQXGridSelectionItem *last);

    TQXGridView *FGrid;
    TQXListenerList<TQXGridSelectionChangeListener> FListeners;
    std::vector<std::unique_ptr<TQXGridSelectionItem>> FItems;  // by order of addition
    quint64 FNextOrder = 1;
    // Runs of rows and blocks filed by their rows, runs of columns by order of addition.
    struct Index;
    std::unique_ptr<Index> FIndex;
};

} // namespace QXGrids
