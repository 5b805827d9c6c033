#pragma once

#include <qxgrids/drawing/Sprite.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridTool.h>

#include <QPoint>

#include <memory>

namespace QXGrids {

class TQXGridHoverFeedback;

// ============================================================================================
// TQXGridSelectionTool: the grid's default tool for mouse and keyboard.
//
// Hover: the cell under the pointer is the hovered cell (it gets the mouse-entered state, which
// shows its buttons and handles) and, for a body cell that is not the focused one, the hover
// feedback tints it. Body cells follow the pointer only while the tool is hovering and no hover
// lock holds: a key press or a new layout (a scroll) sets the lock where the pointer last was,
// and moving more than five pixels away from there lifts it, so that cells sliding under a
// still pointer are not tinted one after another.
// ============================================================================================
class TQXGridSelectionTool : public TQXAbstractGridTool {
public:
    explicit TQXGridSelectionTool(TQXGridView *owner);
    ~TQXGridSelectionTool() override;

    TQXGridCellElement *GetHoveredCell() const { return FHoveredCell.Get(); }
    TQXGridHoverFeedback *GetHoverFeedback() const { return FHoverFeedback.get(); }
    bool IsHoverLocked() const { return FHoverLock; }
    // Places the feedback over the hovered cell, or takes it away when the cell shows none.
    void ResetHoverView() override;

protected:
    void DoDeactivate() override;
    void DoGridLayoutChanged() override;
    void DoKeyDown(int &key, TShiftState shift) override;
    void DoMouseMove(TShiftState shift, int x, int y) override;
    void HoveringChanged() override;

    void SetHoveredCell(TQXGridCellElement *cell);
    void SetHoverLock();

private:
    // Whether the cell shows the feedback: a body cell of an item, not focused, while hovering
    // and while the grid's hovering options are enabled.
    bool ShowsFeedback(TQXGridCellElement *cell) const;

    std::unique_ptr<TQXGridHoverFeedback> FHoverFeedback;
    TQXSpritePtr<TQXGridCellElement> FHoveredCell;
    bool FHoverLock = false;
    QPoint FHoverLockPos;
    QPoint FPointer{-1, -1};  // the last pointer position the tool received
};

} // namespace QXGrids
