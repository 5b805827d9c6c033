#pragma once

// Column groups and the column tree.
//
// A group holds child columns side by side (horizontal) or stacked (vertical); every grid owns
// one invisible root group whose children are the top-level columns. "Leaf" below means a data
// column: the leaf searches pass over derived columns. Indices are valid after the grid's last
// ResetColumnIndices, widths after the last ResetColumnWidths, layout rectangles after the
// last row layout.

#include "Column.h"

#include <QList>

namespace QXGrids {

class TQXGridColumnGroup;

// ============================================================================================
// TQXGridColumnCollection: the children of one group, all of them and the visible ones. It does
// not own them (they belong to the form) but sets and clears their group; every change is
// structural for the tree's grid.
// ============================================================================================
class TQXGridColumnCollection {
public:
    explicit TQXGridColumnCollection(TQXGridColumnGroup *owner) : FOwner(owner) {}

    TQXGridColumnGroup *GetOwner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    int VisibleCount() const { return int(FVisibles.size()); }
    TQXGridColumn *Items(int index) const;     // raises EListError out of range
    TQXGridColumn *Visibles(int index) const;  // raises EListError out of range
    int IndexOf(const TQXGridColumn *column) const { return FItems.indexOf(column); }
    const QList<TQXGridColumn *> &AllItems() const { return FItems; }
    const QList<TQXGridColumn *> &VisibleItems() const { return FVisibles; }

    // Ignored for nil, the owning group itself, one of its ancestors, or a column already here.
    // A column in another group leaves that group first. The index is clamped to 0..Count.
    void Insert(int index, TQXGridColumn *column);
    void Add(TQXGridColumn *column) { Insert(Count(), column); }
    void Clear();
    // Raises EArgumentOutOfRangeException "index" out of range.
    void Delete(int index);
    void Remove(TQXGridColumn *column);  // nothing when absent
    void Move(int index, int newIndex);  // both clamped to the children

    TQXGridDataColumn *GetDataColumn(int fieldIndex) const;
    TQXGridDataColumn *GetDataColumn(const QString &fieldName) const;

private:
    friend class TQXGridColumnGroup;

    void Detach(TQXGridColumn *column);
    void Changed();

    TQXGridColumnGroup *FOwner;
    QList<TQXGridColumn *> FItems;
    QList<TQXGridColumn *> FVisibles;  // rebuilt by the index reset
};

// ============================================================================================
// TQXGridColumnGroup
// ============================================================================================
class TQXGridColumnGroup : public TQXGridColumn {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXGridColumnsOrientation Orientation READ GetOrientation WRITE SetOrientation)
    Q_PROPERTY(bool HideChildHeaders READ GetHideChildHeaders WRITE SetHideChildHeaders)
public:
    explicit TQXGridColumnGroup(QObject *owner = nullptr);
    ~TQXGridColumnGroup() override;

    TQXGridColumnCollection *GetColumns() { return &FColumns; }
    const TQXGridColumnCollection *GetColumns() const { return &FColumns; }
    TQXGridColumnGroupHeader *GetGroupHeader() const;

    TQXGridColumnsOrientation GetOrientation() const { return FOrientation; }
    void SetOrientation(TQXGridColumnsOrientation value);
    bool GetHideChildHeaders() const { return FHideChildHeaders; }
    void SetHideChildHeaders(bool value) { SetFlag(FHideChildHeaders, value, true); }
    bool IsHorizontal() const { return FOrientation == ColumnsHorizontal; }
    bool IsVertical() const { return FOrientation == ColumnsVertical; }
    int Count() const { return FColumns.Count(); }
    int VisibleCount() const { return FColumns.VisibleCount(); }
    TQXGridColumn *Items(int index) const { return FColumns.Items(index); }
    TQXGridColumn *Visibles(int index) const { return FColumns.Visibles(index); }
    int GetDataLevel() const { return FDataLevel; }
    int GetHeaderLevel() const { return FHeaderLevel; }

    // --- Leaf navigation among the visible children ----------------------------------------------
    // The first (last) leaf depth first; the group itself when there is none.
    TQXGridColumn *First() const;
    TQXGridColumn *Last() const;
    // The first leaf after (before) the column's position, descending into groups; nil at the
    // edge. Right/Left answer nil in a vertical group, Lower/Upper in a horizontal one, and
    // Next/Prev in either. Each fails an assertion unless the column is a visible child.
    TQXGridColumn *Right(const TQXGridColumn *column) const;
    TQXGridColumn *Left(const TQXGridColumn *column) const;
    TQXGridColumn *Next(const TQXGridColumn *column) const;
    TQXGridColumn *Prev(const TQXGridColumn *column) const;
    TQXGridColumn *Lower(const TQXGridColumn *column) const;
    TQXGridColumn *Upper(const TQXGridColumn *column) const;
    // The column's display position, asserting that it is the visible child there.
    int CheckVisible(const TQXGridColumn *column) const;

    // Depth-first search of all children, visible or not; nil when absent. Field names compare
    // ignoring case.
    TQXGridDataColumn *GetDataColumn(int fieldIndex) const;
    TQXGridDataColumn *GetDataColumn(const QString &fieldName) const;
    void SetColumnIndex(int index, int newIndex) { FColumns.Move(index, newIndex); }

    // --- Tree computations -------------------------------------------------------------------------
    // Recomputes the children's positions, bound fields and visible lists, down the tree.
    void ResetColumnIndices();
    // Rebuilds the visible lists of this group and the groups below it.
    void ResetVisibles();
    // Distributes GroupWidth over the children, down the tree.
    void ResetColumnWidths();
    int CalcHeaderLevels();
    int CalcDataLevels();
    // The number of cells the group spans across.
    int CalcHorz() const;
    // The visible column at a point relative to the group's cell (by the children's layout
    // rectangles); the group itself when no child is there.
    TQXGridColumn *GetVisibleColumnAt(int x, int y) const;
    // Appends the units of a data row, left to right.
    void GetDataRoots(QList<TQXGridColumn *> &list) const;

    // --- Walking up from any column ------------------------------------------------------------------
    // Ask the column's group, then that group's group and so on, until one answers; nil once the
    // top-level column is left.
    static TQXGridColumn *GetRight(const TQXGridColumn *column);
    static TQXGridColumn *GetLeft(const TQXGridColumn *column);
    static TQXGridColumn *GetNext(const TQXGridColumn *column);
    static TQXGridColumn *GetPrev(const TQXGridColumn *column);
    static TQXGridColumn *GetLower(const TQXGridColumn *column);
    static TQXGridColumn *GetUpper(const TQXGridColumn *column);
    // Whether the column is in the top (bottom) row of the stacks it lies in.
    static bool IsTop(const TQXGridColumn *column);
    static bool IsBottom(const TQXGridColumn *column);
    // The enclosing groups from the innermost outwards, the root group excluded.
    static QList<TQXGridColumnGroup *> GetAncestors(const TQXGridColumn *column);
    // Resizes a column by the user's drag and passes the change up through its groups.
    static void SetWidth(TQXGridColumn *column, int delta);
    using TQXGridColumn::SetWidth;

protected:
    std::unique_ptr<TQXGridColumnHeader> CreateHeader() override;
    bool IsBeingDestroyed() const { return FDestroying; }

private:
    friend class TQXGridColumnCollection;

    using TStep = TQXGridColumn *(TQXGridColumnGroup::*)(const TQXGridColumn *) const;
    static TQXGridColumn *WalkUp(const TQXGridColumn *column, TStep step);
    TQXGridColumn *Search(int from, int step) const;
    void ResetSortStates(const QList<int> &fields, const QList<TQXGridSortDirection> &directions);
    void AppendDataRoots(QList<TQXGridColumn *> &list) const;
    void SpreadGroupWidth(int width);

    TQXGridColumnCollection FColumns{this};
    int FDataLevel = 0;
    int FHeaderLevel = 0;
    TQXGridColumnsOrientation FOrientation = ColumnsHorizontal;
    bool FHideChildHeaders = false;
    bool FDestroying = false;
};

// ============================================================================================
// TQXGridRootColumn: the invisible group every grid owns; its children are the top-level
// columns. It knows its grid directly.
// ============================================================================================
class TQXGridRootColumn : public TQXGridColumnGroup {
    Q_OBJECT
public:
    explicit TQXGridRootColumn(TQXGridView *grid);
    ~TQXGridRootColumn() override;

    TQXGridView *GetGrid() const override { return FGrid; }

    // The whole reset the grid runs: positions, bound fields, visible lists, sort states, then
    // stacking levels and data roots.
    void ResetTree();

private:
    void ResetLevels();

    TQXGridView *FGrid;
};

} // namespace QXGrids
