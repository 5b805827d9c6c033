#pragma once

// Drag trackers: one pointer gesture from a press to its release. The selection tool makes a
// tracker from the hit request of a press, starts it (at once or past the drag threshold),
// passes it every pointer position and completes or cancels it at the release.

#include "EditRequests.h"

#include <QPoint>

#include <climits>
#include <functional>
#include <memory>

namespace QXGrids {

class TQXGridColumn;
class TQXGridDataCellElement;
class TQXGridSelectionItem;
class TQXGridView;
class TQXSprite;
class TQXTimer;

// A tracker may show a feedback sprite while it runs (a dragged column's box, say): made by
// GetFeedback at the start, placed in the grid's feedback layer, moved by DoMoveFeedback at
// each accepted point, and taken away at the stop or when the tracker goes.
class TQXGridDragTracker {
public:
    explicit TQXGridDragTracker(TQXGridView *grid) : FGrid(grid) {}
    virtual ~TQXGridDragTracker();
    TQXGridDragTracker(const TQXGridDragTracker &) = delete;
    TQXGridDragTracker &operator=(const TQXGridDragTracker &) = delete;

    TQXGridView *GetGrid() const { return FGrid; }
    bool IsActivated() const { return FActivated; }
    QPoint GetStartPos() const { return FStartPos; }
    // The last point passed to Drag.
    QPoint GetCurrent() const { return FCurrent; }
    // Where the pointer is now, between moves (a timer's tick asks): the tool that runs the
    // tracker answers with the last position it received; without a source, the last point
    // passed to Drag.
    void SetPointerSource(std::function<QPoint()> source) { FPointerSource = std::move(source); }
    QPoint GetPointer() const { return FPointerSource ? FPointerSource() : FCurrent; }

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
    // The feedback sprite while the tracker runs; null when it shows none.
    TQXSprite *GetFeedbackSprite() const { return FFeedback.get(); }

protected:
    virtual bool DoStart(int, int) { return true; }
    virtual bool DoDrag(int, int) { return true; }
    virtual void DoCompleted(int, int) {}
    virtual void DoCanceled(int, int) {}
    virtual void DoEnded() {}
    virtual std::unique_ptr<TQXSprite> GetFeedback() { return nullptr; }
    virtual void DoMoveFeedback(TQXSprite *, int, int) {}

private:
    void RemoveFeedback();

    TQXGridView *FGrid;
    std::unique_ptr<TQXSprite> FFeedback;
    bool FActivated = false;
    QPoint FStartPos;
    QPoint FCurrent{INT_MIN, INT_MIN};
    std::function<QPoint()> FPointerSource;
};

// ============================================================================================
// TQXGridSelectTracker: a selection made by pressing and dragging. Starting makes or picks the
// item the drag resizes: a press alone starts a new item at the pressed cell (rows or columns
// for the indicator or a header); with Shift the current item is extended (or, on an empty
// selection, one from the focus at the press is made); with Ctrl a new item joins the others.
// Completing performs the click on a clickable cell the press carried along.
//
// Auto-scroll: while the pointer lies beyond the data area, a 30 ms timer scrolls toward it,
// the faster the farther out (Interval ticks per row step, twice as many per column step: 4
// ticks up to 49 pixels out, 3 up to 99, 2 up to 149, 1 beyond), and the selection follows to
// the row or column scrolled in. A row step moves the window's pixels, so that only the row
// scrolled in is drawn. Coming back inside stops the timer; so do the end of the drag and the
// tracker's destruction. Tick runs one timer tick at once.
// ============================================================================================
class TQXGridSelectTracker : public TQXGridDragTracker {
public:
    static constexpr int AutoScrollInterval = 30;  // milliseconds between ticks

    TQXGridSelectTracker(TQXGridView *grid, std::shared_ptr<TQXGridSelectRequest> request);
    ~TQXGridSelectTracker() override;
    bool CanStartWhenCreated() const override { return true; }
    TQXGridSelectionItem *GetItem() const { return FItem; }
    const std::shared_ptr<TQXGridSelectRequest> &GetRequest() const { return FRequest; }
    bool IsTimerRunning() const { return FTimer != nullptr; }
    // Ticks per row step at the last tick that found the pointer outside.
    unsigned GetInterval() const { return FInterval; }
    // One tick of the auto-scroll timer, at the pointer's present position.
    void Tick();

    // Ticks per row step for a pointer this many pixels beyond an edge.
    static unsigned SpeedInterval(int distance);

protected:
    bool DoStart(int x, int y) override;
    void DoCompleted(int x, int y) override;
    void DoEnded() override;
    // The auto-scroll of one tick with the pointer at (x, y).
    virtual void DoAutoScroll(int, int) {}
    // Whether the item is still in the selection (a program may have cleared it meanwhile).
    bool HoldsItem() const;

    // Starting resets the loop counters; a running timer goes on.
    void StartTimer();
    void StopTimer();
    virtual void ResetLoops() {}
    // Whether the point lies above the data area or at or below the footer's top (beyond the
    // left edge or at or past the client's right edge).
    bool OutsideVertically(int y) const;
    bool OutsideHorizontally(int x) const;
    // One tick of the vertical (horizontal) rule: the loop counter grows while the pointer is
    // outside, and -1 or +1 tells a step toward the top or the bottom (left or right) when it
    // grew by Interval (2 x Interval) since the last step; 0 for none.
    int VerticalStep(int y, unsigned &prevLoop, unsigned &loop);
    int HorizontalStep(int x, unsigned &prevLoop, unsigned &loop);
    // Scroll one row and resize the item (through resize) to the row then at that edge; scroll
    // one column left or two right and answer the top-level column then at that edge.
    void ScrollRow(int direction, const std::function<void(int row)> &resize);
    TQXGridColumn *ScrollColumn(int direction);
    void ResizeToRow(int row);

    std::shared_ptr<TQXGridSelectRequest> FRequest;
    TQXGridSelectionItem *FItem = nullptr;
    std::unique_ptr<TQXTimer> FTimer;
    unsigned FInterval = 1;
};

// ============================================================================================
// TQXRowsSelectTracker: a run of rows follows the pointer over the rows on screen, and
// auto-scrolls above the rows or below them.
// ============================================================================================
class TQXRowsSelectTracker : public TQXGridSelectTracker {
public:
    using TQXGridSelectTracker::TQXGridSelectTracker;

protected:
    bool DoDrag(int x, int y) override;
    void DoAutoScroll(int x, int y) override;
    void ResetLoops() override { FPrevLoop = FLoop = 0; }

private:
    unsigned FPrevLoop = 0, FLoop = 0;
};

// ============================================================================================
// TQXColumnsSelectTracker: a run of columns follows the pointer over the header and the body,
// and auto-scrolls beyond the left or the right edge.
// ============================================================================================
class TQXColumnsSelectTracker : public TQXGridSelectTracker {
public:
    using TQXGridSelectTracker::TQXGridSelectTracker;

protected:
    bool DoDrag(int x, int y) override;
    void DoAutoScroll(int x, int y) override;
    void ResetLoops() override { FPrevLoop = FLoop = 0; }

private:
    unsigned FPrevLoop = 0, FLoop = 0;
};

// ============================================================================================
// TQXRangeSelectTracker: the selection follows the pointer over the cells on screen: the moving
// corner of a block, the end row of rows, the end column of columns. Points off the cells
// change nothing; beyond the data area the grid auto-scrolls (a block on both axes, each with
// its own counters).
// ============================================================================================
class TQXRangeSelectTracker : public TQXGridSelectTracker {
public:
    using TQXGridSelectTracker::TQXGridSelectTracker;

protected:
    bool DoDrag(int x, int y) override;
    void DoAutoScroll(int x, int y) override;
    void ResetLoops() override { FRowPrevLoop = FRowLoop = FColPrevLoop = FColLoop = 0; }

private:
    unsigned FRowPrevLoop = 0, FRowLoop = 0, FColPrevLoop = 0, FColLoop = 0;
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
