#pragma once

// Drag trackers: one pointer gesture from a press to its release. The selection tool makes a
// tracker from the hit request of a press, starts it (at once or past the drag threshold),
// passes it every pointer position and completes or cancels it at the release.

#include "EditRequests.h"

#include <QPoint>

#include <climits>

namespace QXGrids {

class TQXGridDataCellElement;
class TQXGridSelectionItem;
class TQXGridView;

class TQXGridDragTracker {
public:
    explicit TQXGridDragTracker(TQXGridView *grid) : FGrid(grid) {}
    virtual ~TQXGridDragTracker() = default;
    TQXGridDragTracker(const TQXGridDragTracker &) = delete;
    TQXGridDragTracker &operator=(const TQXGridDragTracker &) = delete;

    TQXGridView *GetGrid() const { return FGrid; }
    bool IsActivated() const { return FActivated; }
    QPoint GetStartPos() const { return FStartPos; }

    // False when the tracker refuses to start (the tool drops it then).
    bool Start(int x, int y);
    // Whether the point is accepted; a repeated point is accepted without a new drag step.
    bool Drag(int x, int y);
    void Stop(int x, int y, bool completed);

    // Trackers that start at the press rather than past the drag threshold.
    virtual bool CanStartWhenCreated() const { return false; }
    virtual bool NeedGridLayoutLock() const { return false; }
    // Asked at the release: whether the gesture completes there.
    virtual bool CanAccept(int, int) const { return true; }
    // A gesture that turns into another one at this point (nil: none).
    virtual IQXGridEditRequestPtr GetNextRequest(int, int) const { return nullptr; }

protected:
    virtual bool DoStart(int, int) { return true; }
    virtual bool DoDrag(int, int) { return true; }
    virtual void DoCompleted(int, int) {}
    virtual void DoCanceled(int, int) {}
    virtual void DoEnded() {}

private:
    TQXGridView *FGrid;
    bool FActivated = false;
    QPoint FStartPos;
    QPoint FCurrent{INT_MIN, INT_MIN};
};

// ============================================================================================
// TQXGridSelectTracker: a selection made by pressing and dragging. Starting makes or picks the
// item the drag resizes: a press alone starts a new item at the pressed cell (rows or columns
// for the indicator or a header); with Shift the current item is extended (or, on an empty
// selection, one from the focus at the press is made); with Ctrl a new item joins the others.
// Completing performs the click on a clickable cell the press carried along.
// ============================================================================================
class TQXGridSelectTracker : public TQXGridDragTracker {
public:
    TQXGridSelectTracker(TQXGridView *grid, std::shared_ptr<TQXGridSelectRequest> request);
    bool CanStartWhenCreated() const override { return true; }
    TQXGridSelectionItem *GetItem() const { return FItem; }
    const std::shared_ptr<TQXGridSelectRequest> &GetRequest() const { return FRequest; }

protected:
    bool DoStart(int x, int y) override;
    void DoCompleted(int x, int y) override;
    // Whether the item is still in the selection (a program may have cleared it meanwhile).
    bool HoldsItem() const;

    std::shared_ptr<TQXGridSelectRequest> FRequest;
    TQXGridSelectionItem *FItem = nullptr;
};

// ============================================================================================
// TQXRangeSelectTracker: the selection follows the pointer over the cells on screen: the moving
// corner of a block, the end row of rows, the end column of columns. Points off the cells
// change nothing.
// ============================================================================================
class TQXRangeSelectTracker : public TQXGridSelectTracker {
public:
    using TQXGridSelectTracker::TQXGridSelectTracker;

protected:
    bool DoDrag(int x, int y) override;
};

// ============================================================================================
// TQXCellButtonTracker: a data cell's button (or its editor button) held down: it looks pressed
// while the pointer is over it, and the gesture completes only when released over it.
// ============================================================================================
class TQXCellButtonTracker : public TQXGridDragTracker {
public:
    TQXCellButtonTracker(TQXGridView *grid, std::shared_ptr<TQXCellButtonRequest> request);
    bool CanStartWhenCreated() const override { return true; }
    bool CanAccept(int x, int y) const override;
    const std::shared_ptr<TQXCellButtonRequest> &GetRequest() const { return FRequest; }

protected:
    bool DoStart(int x, int y) override;
    bool DoDrag(int x, int y) override;
    void DoEnded() override;

private:
    bool IsEditButton() const;
    TQXGridDataCellElement *Cell() const;
    bool InButton(int x, int y) const;
    void SetStates(bool hovered, bool pressed) const;

    std::shared_ptr<TQXCellButtonRequest> FRequest;
};

} // namespace QXGrids
