#pragma once

// The resize trackers: a column's width, the rows' height, the header's and the footer's
// height, changed live while the pointer moves. A size below 2 pixels is never set: the drag
// keeps the last size of 2 or more. Cancelling (Escape, a lost focus) puts back the sizes the
// drag started from.

#include "DragTracker.h"

#include <QPointer>

#include <vector>

namespace QXGrids {

class TQXGridColumn;

// ============================================================================================
// TQXColumnResizeTracker: the grip at a header cell's right edge. The width follows the pointer
// by the column group's resize (enclosing groups grow with it); with the even fit a top-level
// column trades its change with the next one, half the pointer's way each (the odd pixel is
// kept for the next move, so slow and fast drags end at the same widths).
// ============================================================================================
class TQXColumnResizeTracker : public TQXGridDragTracker {
public:
    TQXColumnResizeTracker(TQXGridView *grid, std::shared_ptr<TQXColumnResizeRequest> request);
    const std::shared_ptr<TQXColumnResizeRequest> &GetRequest() const { return FRequest; }
    TQXGridColumn *GetColumn() const { return FColumn; }

protected:
    bool DoStart(int x, int y) override;
    bool DoDrag(int x, int y) override;
    void DoCanceled(int x, int y) override;

private:
    struct TSavedWidth {
        QPointer<TQXGridColumn> Column;
        int Width, GroupWidth, GroupOffset;
    };
    void Save(TQXGridColumn *column);

    std::shared_ptr<TQXColumnResizeRequest> FRequest;
    QPointer<TQXGridColumn> FColumn;
    int FCellLeft = 0;  // the cell's left edge in client coordinates, fixed for the drag
    int FStartWidth = 0;
    int FOffset = 0;
    std::vector<TSavedWidth> FSaved;  // what a cancel puts back
};

// ============================================================================================
// TQXRowResizeTracker: the grip at a row's bottom edge sets the default row height, which
// every row takes.
// ============================================================================================
class TQXRowResizeTracker : public TQXGridDragTracker {
public:
    TQXRowResizeTracker(TQXGridView *grid, std::shared_ptr<TQXRowResizeRequest> request);
    const std::shared_ptr<TQXRowResizeRequest> &GetRequest() const { return FRequest; }

protected:
    bool DoStart(int x, int y) override;
    bool DoDrag(int x, int y) override;
    void DoCanceled(int x, int y) override;

private:
    std::shared_ptr<TQXRowResizeRequest> FRequest;
    int FRowTop = 0, FRowBottom = 0, FOffset = 0;
    int FStartHeight = 0;
};

// ============================================================================================
// TQXHeaderResizeTracker: the header's bottom edge, beside the rows' bars.
// ============================================================================================
class TQXHeaderResizeTracker : public TQXGridDragTracker {
public:
    TQXHeaderResizeTracker(TQXGridView *grid, std::shared_ptr<TQXHeaderResizeRequest> request);
    const std::shared_ptr<TQXHeaderResizeRequest> &GetRequest() const { return FRequest; }

protected:
    bool DoStart(int x, int y) override;
    bool DoDrag(int x, int y) override;
    void DoCanceled(int x, int y) override;

private:
    std::shared_ptr<TQXHeaderResizeRequest> FRequest;
    int FHeaderTop = 0, FHeaderBottom = 0, FOffset = 0;
    int FStartHeight = 0;
};

// ============================================================================================
// TQXFooterResizeTracker: the footer's top edge; dragging it up makes the footer taller.
// ============================================================================================
class TQXFooterResizeTracker : public TQXGridDragTracker {
public:
    TQXFooterResizeTracker(TQXGridView *grid, std::shared_ptr<TQXFooterResizeRequest> request);
    const std::shared_ptr<TQXFooterResizeRequest> &GetRequest() const { return FRequest; }

protected:
    bool DoStart(int x, int y) override;
    bool DoDrag(int x, int y) override;
    void DoCanceled(int x, int y) override;

private:
    std::shared_ptr<TQXFooterResizeRequest> FRequest;
    int FFooterTop = 0, FFooterBottom = 0, FOffset = 0;
    int FStartHeight = 0;
};

} // namespace QXGrids
