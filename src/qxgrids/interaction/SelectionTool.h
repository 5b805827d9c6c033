#pragma once

#include "DragTracker.h"
#include "EditRequests.h"

#include <qxgrids/drawing/Sprite.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridTool.h>
#include <qxgrids/grid/SelectionManager.h>

#include <QPoint>

#include <array>
#include <memory>

namespace QXGrids {

class TQXGridCellHandle;
class TQXGridFocusMask;
class TQXGridFocusedView;
class TQXGridHoverFeedback;
class TQXGridVisualObject;

// ============================================================================================
// TQXGridSelectionTool: the grid's default tool for mouse and keyboard.
//
// Mouse: a press asks GetEditRequest what the point means (a grip, a cell button, a clickable
// area of a cell, a selection), moves the focus when the request allows it, and makes the
// request's drag tracker (GetDragTracker). Selections and held buttons start at the press; the
// pointer's moves reach the tracker only once they left the press point by the drag threshold,
// so that a press that does not move stays a click: the release then fires the click hooks
// (CellClicked, CheckCellClicked, ColumnHeaderClicked) once, and a double click fires
// CellDblClicked once (its second release is no further click). Escape, the focus going
// elsewhere and a dialog opening break a drag off (a resize puts its sizes back) and the release
// after it is no click. Trackers read the pointer between moves (the auto-scroll timer) from the
// last position this tool received.
//
// Keyboard: the key table moves the focus (selecting the new focused cell), extends the current
// selection with Shift, commits, cancels, appends and deletes rows, copies and pastes, and
// applies the exit-last-cell rule after Enter, Tab and Right.
//
// Hover: the cell under the pointer is the hovered cell (it gets the mouse-entered state, which
// shows its buttons and handles) and, for a body cell that is not the focused one, the hover
// feedback tints it. Body cells follow the pointer only while the tool is hovering and no hover
// lock holds: a key press or a new layout (a scroll) sets the lock where the pointer last was,
// and moving more than five pixels away from there lifts it, so that cells sliding under a
// still pointer are not tinted one after another.
// ============================================================================================
class TQXGridSelectionTool : public TQXAbstractGridTool, private TQXGridSelectionChangeListener {
public:
    // How far (on either axis) the pointer moves from a press before it drags.
    static constexpr int DragThreshold = 3;

    explicit TQXGridSelectionTool(TQXGridView *owner);
    ~TQXGridSelectionTool() override;

    TQXGridCellElement *GetHoveredCell() const { return FHoveredCell.Get(); }
    TQXGridHoverFeedback *GetHoverFeedback() const { return FHoverFeedback.get(); }
    TQXGridFocusedView *GetFocusedView() const { return FFocusedView.get(); }
    // The shades over the focused row's indicator cell and the focused column's header and
    // footer cells.
    TQXGridFocusMask *GetRowHeaderMask() const { return FRowHeaderMask.get(); }
    TQXGridFocusMask *GetColumnHeaderMask() const { return FColumnHeaderMask.get(); }
    TQXGridFocusMask *GetColumnFooterMask() const { return FColumnFooterMask.get(); }
    bool IsHoverLocked() const { return FHoverLock; }
    TQXGridDragTracker *GetDragTracker() const { return FDragTracker.get(); }
    int GetLastCheckIndex() const { return FLastCheckIndex; }
    // Places the feedback over the hovered cell, or takes it away when the cell shows none.
    void ResetHoverView() override;
    // The focused view spans the grid; it finds the focused cell as it draws.
    void ResetFocusedView() override;
    int GetDesignCursor(int x, int y) override;
    bool IsDesignHit(int x, int y) override;

    // What a press on the cell at (x, y) would do; nil for nothing. hitTestOnly asks for the
    // cursor alone: no selection is offered then.
    virtual IQXGridEditRequestPtr GetEditRequest(TQXGridCellElement *cell, TShiftState shift, bool hitTestOnly, int x,
                                                 int y);
    // The tracker carrying out a request; nil when it needs none.
    virtual std::unique_ptr<TQXGridDragTracker> GetDragTracker(const IQXGridEditRequestPtr &request);

protected:
    void DoActivate() override;
    void DoDeactivate() override;
    void DoGridLayoutChanged() override;
    void DoKeyDown(int &key, TShiftState shift) override;
    void DoKeyPress(QChar &key) override;
    void DoDblClick(int x, int y) override;
    void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoMouseMove(TShiftState shift, int x, int y) override;
    void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoCancelMode() override;
    void HoveringChanged() override;

    // The click hooks. Here: a header click and a footer click do nothing, a check-bar cell turns
    // its item's mark over, the check bar's header checks or unchecks all, an expand handle
    // opens or closes its group, and the cell events fire.
    virtual void ColumnHeaderClicked(TQXGridColumn *) {}
    virtual void CheckCellClicked(int itemIndex);
    virtual void GridObjectHeaderClicked(TQXGridVisualObject *object);
    virtual void GridObjectFooterClicked(TQXGridVisualObject *) {}
    virtual void CellHandleClicked(TQXGridCellHandle *handle);
    virtual void CellClicked(const TQXGridCellIndex &index);
    virtual void CellDblClicked(const TQXGridCellIndex &index);
    // The grid's selection changed (heard while the tool is active); nothing here.
    virtual void DoSelectionItemAdded(TQXGridSelectionItem *) {}
    virtual void DoSelectionItemRemoved(TQXGridSelectionItem *) {}
    virtual void DoSelectionItemChanged(TQXGridSelectionItem *) {}
    virtual void DoSelectionCleared() {}

    void SetHoveredCell(TQXGridCellElement *cell);
    void SetHoverLock();
    // Moves the focus as the user does: the cell is brought into view, a one-row scroll moving
    // the back buffer. noCancel keeps the row left behind (one just appended) from cancelling.
    void FocusCell(const TQXGridCellIndex &index, bool select, bool noCancel = false);
    void ScrollTo(const TQXGridCellIndex &index);
    void StopDrag(int x, int y, bool completed);
    // Stops a running drag without completing it and forgets the press.
    void CancelDrag();
    // GetDragTracker's tracker, reading the pointer from this tool between moves.
    std::unique_ptr<TQXGridDragTracker> MakeTracker(const IQXGridEditRequestPtr &request);

private:
    void ItemAdded(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { DoSelectionItemAdded(item); }
    void ItemRemoved(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { DoSelectionItemRemoved(item); }
    void ItemChanged(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { DoSelectionItemChanged(item); }
    void Cleared(TQXGridSelectionManager *) override { DoSelectionCleared(); }
    // Whether the cell shows the feedback: a body cell of an item, not focused, while hovering
    // and while the grid's hovering options are enabled.
    bool ShowsFeedback(TQXGridCellElement *cell) const;
    TQXGridCellElement *CellAt(int x, int y) const;
    // The views in the focus layer, bottom first.
    std::array<TQXSprite *, 4> FocusViews() const;
    bool Selects() const;
    // The navigation keys; Shift extends the current selection instead of moving the focus.
    void Navigate(int key, TShiftState shift);
    // The cell a navigation key leads to from index (the same cell when it leads nowhere).
    TQXGridCellIndex Step(const TQXGridCellIndex &index, int key, TShiftState shift) const;
    // Moves the focus to the next (previous) column; at the row's last cell, the exit-last-cell
    // rule decides.
    void MoveColumn(const TQXGridCellIndex &to);
    void ExitLastCell(const TQXGridCellIndex &from);
    void SelectAll();
    void SelectFocusedLine(TQXGridSelectionStyle style);
    bool ClickFocusedCell();
    void ShowContextMenu();

    std::unique_ptr<TQXGridHoverFeedback> FHoverFeedback;
    std::unique_ptr<TQXGridFocusedView> FFocusedView;
    std::unique_ptr<TQXGridFocusMask> FColumnHeaderMask, FColumnFooterMask, FRowHeaderMask;
    TQXSpritePtr<TQXGridCellElement> FHoveredCell;
    bool FHoverLock = false;
    QPoint FHoverLockPos;
    QPoint FPointer{-1, -1};  // the last pointer position the tool received

    QPoint FClickPos;
    TQXSpritePtr<TQXSprite> FClickElement;
    TQXSpritePtr<TQXGridCellElement> FClickCell;
    IQXGridEditRequestPtr FClickRequest;
    std::unique_ptr<TQXGridDragTracker> FDragTracker;
    bool FDragging = false;  // the pointer left the press point by the threshold
    int FLastCheckIndex = -1;
};

} // namespace QXGrids
