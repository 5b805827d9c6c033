/*
 * Runs pointer gestures from press to release. Start, Drag and Stop in the base class call the
 * virtual Do… hooks in a fixed order, and keep an optional feedback sprite in the grid's feedback
 * layer. The selection trackers pick or make a selection item at the start and resize it as the
 * pointer moves. While the pointer is beyond the data area, a timer scrolls the grid one row or
 * column per step. The cell button tracker keeps a data cell's button state in step with the
 * pointer. Start must succeed before Drag and Stop mean anything.
 */
#include "DragTracker.h"

#include <qxgrids/grid/ColumnGroup.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/host/HostTimer.h>

#include <algorithm>

namespace QXGrids {

namespace {

// The body cell showing the address, and a point in its own coordinates.
TQXGridDataCellElement *DataCellView(TQXGridView *grid, const TQXGridCellIndex &index)
{
    // Null when no element shows that address in the body, or when the element there is not a data
    // cell.
    return dynamic_cast<TQXGridDataCellElement *>(grid->GetCellView(grid->GetBody(), index));
}

// Example: the point (120, 40) over a cell whose top-left is (100, 30) gives (20, 10).
QPointF LocalPoint(const TQXSprite *sprite, int x, int y) { return QPointF(x, y) - sprite->BoundsByContainer().topLeft(); }

} // namespace

// --- The base -------------------------------------------------------------------------------------

TQXGridDragTracker::~TQXGridDragTracker()
{
    // Freeing the sprite takes it out of the layer.
    FFeedback.reset();
}

bool TQXGridDragTracker::Start(int x, int y)
{
    // On refusal nothing is set: the tracker stays inactive, with no start position and no
    // feedback.
    if (!DoStart(x, y))
        return false;
    FActivated = true;
    FStartPos = QPoint(x, y);
    // The feedback is asked for only once the start is accepted; Update then draws it in the
    // layer.
    FFeedback = GetFeedback();
    if (FFeedback) {
        FGrid->GetFeedbackLayer()->Add(FFeedback.get());
        FGrid->Update();
    }
    return true;
}

bool TQXGridDragTracker::Drag(int x, int y)
{
    // FCurrent starts at (INT_MIN, INT_MIN), so the first Drag always reaches DoDrag. A repeated
    // point neither calls DoDrag nor moves the feedback.
    if (FCurrent == QPoint(x, y))
        return true;
    FCurrent = QPoint(x, y);
    const bool accepted = DoDrag(x, y);
    // The feedback follows only the points DoDrag accepts.
    if (accepted && FFeedback) {
        DoMoveFeedback(FFeedback.get(), x, y);
        FGrid->Update();
    }
    return accepted;
}

void TQXGridDragTracker::RemoveFeedback()
{
    if (!FFeedback)
        return;
    // Resetting frees the sprite, which also takes it out of the layer; Update repaints the place
    // it covered.
    FFeedback.reset();
    FGrid->Update();
}

void TQXGridDragTracker::Stop(int x, int y, bool completed)
{
    // Clears FActivated when Stop returns, even if a hook throws. IsActivated is still true while
    // DoCompleted, DoCanceled and DoEnded run.
    struct Deactivate {
        bool &Activated;
        ~Deactivate() { Activated = false; }
    } deactivate{FActivated};
    // The feedback goes before the hooks run, so no hook sees it on screen.
    RemoveFeedback();
    if (completed)
        DoCompleted(x, y);
    else
        DoCanceled(x, y);
    // Runs after either outcome: shared cleanup goes here.
    DoEnded();
}

// --- Selections -----------------------------------------------------------------------------------

TQXGridSelectTracker::TQXGridSelectTracker(TQXGridView *grid, std::shared_ptr<TQXGridSelectRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
}

TQXGridSelectTracker::~TQXGridSelectTracker() = default;

bool TQXGridSelectTracker::DoStart(int, int)
{
    TQXGridView *grid = GetGrid();
    TQXGridSelectionManager *selections = grid->GetSelectionManager();
    const TQXGridSelectionStyle style = FRequest->GetSelectStyle();
    const TQXGridCellIndex &pressed = FRequest->GetIndex();
    // Called with the request's style before the item is picked, on every path below.
    selections->ClearOthers(style);
    const TShiftState shift = FRequest->GetShift();
    if (shift.testFlag(ssShift)) {
        // Shift with a current item extends that item to the pressed cell rather than adding one.
        if (TQXGridSelectionItem *current = selections->GetCurrent()) {
            FItem = current;
            FItem->Resize(pressed);
            return true;
        }
        const TQXGridCellIndex &focus = FRequest->GetFocus();
        // The new item is anchored at the focus only in SelectExtended mode with a valid focus;
        // otherwise it starts and ends at the pressed cell.
        const bool fromFocus = grid->GetSelectOptions()->GetMode() == SelectExtended && focus.IsValid(grid);
        FItem = selections->Add(fromFocus ? focus : pressed, pressed, style);
    } else if (shift.testFlag(ssCtrl)) {
        // Ctrl keeps the existing items (Add, not ClearAndAdd) and adds a one-cell item at the
        // press.
        selections->Normalize();
        FItem = selections->Add(pressed, pressed, style);
    } else {
        FItem = selections->ClearAndAdd(pressed, pressed, style);
    }
    return true;
}

// A press on a clickable cell carried its click along: it happens now, where the pointer is let
// go (outside the cell it does nothing).
void TQXGridSelectTracker::DoCompleted(int x, int y)
{
    // Only a carried TQXCellEditRequest leads to a click; any other sync request, or none, does
    // nothing here.
    auto *edit = dynamic_cast<TQXCellEditRequest *>(FRequest->GetSyncRequest().get());
    if (edit == nullptr)
        return;
    TQXGridDataCellElement *cell = DataCellView(GetGrid(), edit->GetIndex());
    auto *renderer = cell ? dynamic_cast<TQXGridDataCellRenderer *>(cell->GetRenderer()) : nullptr;
    // The cell must still be laid out, with a data cell renderer that edits on click.
    if (renderer == nullptr || !renderer->GetEditWhenClick())
        return;
    const QPointF local = LocalPoint(cell, x, y);
    // Both the rectangle and the point are in the cell's own coordinates; the size is rounded, and
    // the point is truncated to int.
    const QRect r(0, 0, qRound(cell->GetWidth()), qRound(cell->GetHeight()));
    renderer->Click(r, int(local.x()), int(local.y()), edit->GetIndex());
}

bool TQXGridSelectTracker::HoldsItem() const
{
    // The item is compared by pointer only: first against the current item, then against each item
    // in the list.
    if (FItem == nullptr)
        return false;
    const TQXGridSelectionManager *selections = GetGrid()->GetSelectionManager();
    if (selections->GetCurrent() == FItem)
        return true;
    for (int k = 0; k < selections->GetCount(); ++k)
        if (selections->GetItem(k) == FItem)
            return true;
    return false;
}

// The timer must not tick once the gesture is over.
void TQXGridSelectTracker::DoEnded() { StopTimer(); }

// --- Auto-scroll ----------------------------------------------------------------------------------

unsigned TQXGridSelectTracker::SpeedInterval(int distance) { return unsigned(4 - std::max(0, std::min(3, distance / 50))); }

void TQXGridSelectTracker::StartTimer()
{
    // A running timer is left alone, with its counters and interval, so repeated outside points
    // keep one steady pace.
    if (FTimer)
        return;
    ResetLoops();
    FInterval = 1;
    FTimer = std::make_unique<TQXTimer>();
    // The lambda captures this; the timer belongs to FTimer, so it is destroyed with the tracker.
    // Each tick runs inside the grid's Guard.
    FTimer->OnTimer = [this] { GetGrid()->Guard([this] { Tick(); }); };
    FTimer->SetInterval(AutoScrollInterval);
}

// Destroying the timer stops it; the next StartTimer builds a new one with reset counters.
void TQXGridSelectTracker::StopTimer() { FTimer.reset(); }

void TQXGridSelectTracker::Tick()
{
    // The checks below read the layout manager, so without one the tick does nothing; it also does
    // nothing once the item has left the selection.
    if (!HoldsItem() || GetGrid()->GetLayoutManager() == nullptr)
        return;
    // Ticks come between pointer moves, so the position is asked of the pointer source rather than
    // taken from the last Drag.
    const QPoint pointer = GetPointer();
    DoAutoScroll(pointer.x(), pointer.y());
}

bool TQXGridSelectTracker::OutsideVertically(int y) const
{
    const TQXAbstractGridLayoutManager *layout = GetGrid()->GetLayoutManager();
    // The footer's top edge counts as outside: y == FooterBounds().top() is below the rows.
    return y < layout->GridBounds().top() || y >= layout->FooterBounds().top();
}

bool TQXGridSelectTracker::OutsideHorizontally(int x) const
{
    return x < GetGrid()->GetLayoutManager()->GridBounds().left() || x >= GetGrid()->ClientWidth();
}

int TQXGridSelectTracker::VerticalStep(int y, unsigned &prevLoop, unsigned &loop)
{
    const TQXAbstractGridLayoutManager *layout = GetGrid()->GetLayoutManager();
    const int top = layout->GridBounds().top();
    const int footerTop = layout->FooterBounds().top();
    // Inside, the loop counter stays where it is; it grows only while the pointer is outside.
    if (y >= top && y < footerTop)
        return 0;
    // The point is outside here, so y < footerTop can only mean it is above the top.
    const int direction = y < footerTop ? -1 : 1;
    // Example: 120 pixels above the top gives 120 / 50 = 2, so the interval is 4 − 2 = 2.
    FInterval = SpeedInterval(direction < 0 ? top - y : y - footerTop);
    ++loop;
    // Unsigned difference of the counters. With interval 4 after a reset, ticks 1 to 3 return 0
    // and tick 4 steps.
    if (loop - prevLoop < FInterval)
        return 0;
    prevLoop = loop;
    return direction;
}

int TQXGridSelectTracker::HorizontalStep(int x, unsigned &prevLoop, unsigned &loop)
{
    const int left = GetGrid()->GetLayoutManager()->GridBounds().left();
    const int width = GetGrid()->ClientWidth();
    if (x >= left && x < width)
        return 0;
    // Outside and left of the client's width means beyond the left edge.
    const int direction = x < width ? -1 : 1;
    FInterval = SpeedInterval(direction < 0 ? left - x : x - width);
    ++loop;
    // Column steps take twice the ticks: interval 1 steps every 2 ticks, interval 4 every 8 (240
    // ms at 30 ms a tick).
    if (loop - prevLoop < 2 * FInterval)
        return 0;
    prevLoop = loop;
    return direction;
}

// A scroll bar's step: the window's pixels move and only the row scrolled in is drawn. The
// selection takes the row coming in before the pixels move, while that row is still off screen,
// so that its change repaints nothing the strip does not; and again when the scroll met an end.
void TQXGridSelectTracker::ScrollRow(int direction, const std::function<void(int row)> &resize)
{
    TQXGridView *grid = GetGrid();
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    // Upward, the edge row is the top row. Downward, it is the last scrolled row on screen, capped
    // at the last item: top 10, 20 rows shown, 25 items gives min(29, 24) = 24.
    const auto edgeRow = [&](int top) {
        return direction < 0 ? top : std::min(top + layout->ItemCount() - 1, grid->GetItemCount() - 1);
    };
    // Computed from the top the step would give, never above the first scrolled row
    // (FixedItemCount).
    const int coming = edgeRow(std::max(grid->GetTopItem() + direction, layout->FixedItemCount()));
    resize(coming);
    grid->SetCheckScrolling(true);
    grid->SetTopIndex(grid->GetTopIndex() + direction);
    // When the scroll met an end, the top did not move as asked and the row now at the edge
    // differs, so the item is resized again.
    if (const int shown = edgeRow(grid->GetTopItem()); shown != coming)
        resize(shown);
}

// Two columns at a time to the right, where the column met is the last one shown; the layout
// runs at once, as the new edge columns are read from it.
TQXGridColumn *TQXGridSelectTracker::ScrollColumn(int direction)
{
    TQXGridView *grid = GetGrid();
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    const int fixed = layout->FixedColCount();
    // Example: FirstCol 5 with 1 fixed column sets LeftCol to 3 going left and 6 going right.
    grid->SetLeftCol(layout->FirstCol() - fixed + (direction < 0 ? -1 : 2));
    // Without this layout, FirstCol and LastCol below would still describe the old position.
    grid->LayoutElements();
    // May be null; callers check before resizing.
    return layout->GetColumn(direction < 0 ? layout->FirstCol() : layout->LastCol());
}

namespace {

// The leaf standing for a top-level column in a cell address: a group's first (last) leaf.
TQXGridColumn *EdgeLeaf(TQXGridColumn *column, int direction)
{
    auto *group = qobject_cast<TQXGridColumnGroup *>(column);
    if (group == nullptr)
        return column;
    // A column that is not a group stands for itself.
    return direction < 0 ? group->First() : group->Last();
}

// The row under a point when it is laid out on screen: a fixed row, or a scrolled one from
// TopItem on; -1 otherwise.
int RowOnScreen(TQXGridView *grid, int x, int y)
{
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    const int row = grid->MouseToIndex(x, y).ItemIndex;
    // A negative index from MouseToIndex means no row is under the point.
    if (row < 0)
        return -1;
    // Fixed rows are on screen whatever the scroll position.
    if (row < layout->FixedItemCount())
        return row;
    const int top = grid->GetTopItem();
    // Example: top 10 with 20 rows shown accepts rows 10 to 29.
    return row >= top && row < top + layout->ItemCount() ? row : -1;
}

// The indexed cell (a data or a header cell) with a column under a point.
TQXGridIndexedCellElement *ColumnCellAt(TQXGridView *grid, int x, int y, bool headers)
{
    TQXSprite *under = grid->FindElementAt(x, y);
    // The hit may be a child of a cell, so the search climbs to the indexed cell holding it.
    auto *cell = under ? under->FindAncestor<TQXGridIndexedCellElement>() : nullptr;
    if (cell == nullptr || cell->GetIndex().Column == nullptr)
        return nullptr;
    // Data cells always qualify; header cells only when headers is true.
    if (dynamic_cast<TQXGridDataCellElement *>(cell) != nullptr
        || (headers && dynamic_cast<TQXGridHeaderCellElement *>(cell) != nullptr))
        return cell;
    return nullptr;
}

} // namespace

// --- Rows and columns -----------------------------------------------------------------------------

bool TQXRowsSelectTracker::DoDrag(int x, int y)
{
    // A point is still accepted once the item is gone; it just changes nothing.
    if (!HoldsItem())
        return true;
    if (OutsideVertically(y)) {
        // Outside, no resize happens here; the timer's ticks carry the item along.
        StartTimer();
        return true;
    }
    const int row = RowOnScreen(GetGrid(), x, y);
    // Between rows (-1) the timer keeps running, but its steps return 0 while the pointer is
    // inside.
    if (row >= 0) {
        StopTimer();
        // A null column makes the index cover the whole row.
        FItem->Resize(GetGrid()->GetIndex(row, static_cast<TQXGridColumn *>(nullptr)));
    }
    return true;
}

void TQXGridSelectTracker::ResizeToRow(int row)
{
    // Used both while dragging and as ScrollRow's resize callback for the row styles.
    FItem->Resize(GetGrid()->GetIndex(row, static_cast<TQXGridColumn *>(nullptr)));
}

void TQXRowsSelectTracker::DoAutoScroll(int, int y)
{
    // Nonzero only on the ticks when the loop counter allows a step.
    if (const int direction = VerticalStep(y, FPrevLoop, FLoop))
        ScrollRow(direction, [this](int row) { ResizeToRow(row); });
}

bool TQXColumnsSelectTracker::DoDrag(int x, int y)
{
    if (!HoldsItem())
        return true;
    if (OutsideHorizontally(x)) {
        StartTimer();
        return true;
    }
    // Header cells count as well, so the pointer over the header resizes too.
    if (TQXGridIndexedCellElement *cell = ColumnCellAt(GetGrid(), x, y, true)) {
        StopTimer();
        FItem->Resize(cell->GetIndex());
    }
    return true;
}

void TQXColumnsSelectTracker::DoAutoScroll(int x, int)
{
    // The item takes row 0 of the column scrolled in.
    if (const int direction = HorizontalStep(x, FPrevLoop, FLoop))
        if (TQXGridColumn *column = ScrollColumn(direction))
            FItem->Resize(GetGrid()->GetIndex(0, column));
}

// --- Ranges ---------------------------------------------------------------------------------------

bool TQXRangeSelectTracker::DoDrag(int x, int y)
{
    if (!HoldsItem())
        return true;
    TQXGridView *grid = GetGrid();
    const TQXGridSelectionStyle style = FItem->GetStyle();
    // Only the axes the style uses count: rows ignore horizontal overshoot, columns ignore
    // vertical overshoot.
    const bool outside = (style != SelectColumns && OutsideVertically(y)) || (style != SelectRows && OutsideHorizontally(x));
    if (outside) {
        StartTimer();
        return true;
    }
    if (style == SelectRows) {
        // Any row within the item count is taken, not only the rows RowOnScreen would accept.
        const int row = grid->MouseToIndex(x, y).ItemIndex;
        if (row >= 0 && row < grid->GetItemCount()) {
            StopTimer();
            FItem->Resize(grid->GetIndex(row, static_cast<TQXGridColumn *>(nullptr)));
        }
        return true;
    }
    TQXGridIndexedCellElement *cell = ColumnCellAt(grid, x, y, false);
    if (cell == nullptr)
        return true;
    // Columns take any data cell's column; a block also needs the cell's row within the item
    // count.
    if (style == SelectColumns || (cell->GetIndex().ItemIndex >= 0 && cell->GetIndex().ItemIndex < grid->GetItemCount())) {
        StopTimer();
        FItem->Resize(cell->GetIndex());
    }
    return true;
}

// A block moves its corner on both axes: inside, the corner takes the row (column) under the
// pointer; outside, that axis steps. Between two rows the pointer meets no row: the corner keeps
// its row then.
void TQXRangeSelectTracker::DoAutoScroll(int x, int y)
{
    TQXGridView *grid = GetGrid();
    const TQXGridSelectionStyle style = FItem->GetStyle();
    if (style == SelectRows) {
        if (const int direction = VerticalStep(y, FRowPrevLoop, FRowLoop))
            ScrollRow(direction, [this](int row) { ResizeToRow(row); });
        return;
    }
    if (style == SelectColumns) {
        if (const int direction = HorizontalStep(x, FColPrevLoop, FColLoop))
            if (TQXGridColumn *column = ScrollColumn(direction))
                FItem->Resize(grid->GetIndex(-1, column));
        return;
    }
    // The corner starts from the item's far end and is tied to this grid before it changes.
    TQXGridCellIndex corner = FItem->GetLastIndex();
    corner.Grid = grid;
    bool stepped = false;
    if (const int direction = VerticalStep(y, FRowPrevLoop, FRowLoop)) {
        // The callback resizes at once, updating the corner's row, both for the row coming in and
        // for the row at an end.
        ScrollRow(direction, [&](int row) {
            corner.ItemIndex = row;
            FItem->Resize(corner);
        });
    } else if (!OutsideVertically(y)) {
        // Inside vertically, the corner takes the row under the pointer, but nothing is resized
        // unless a column step follows.
        const int row = grid->MouseToIndex(x, y).ItemIndex;
        if (row >= 0 && row < grid->GetItemCount())
            corner.ItemIndex = row;
    }
    if (const int direction = HorizontalStep(x, FColPrevLoop, FColLoop)) {
        if (TQXGridColumn *column = ScrollColumn(direction)) {
            // A column group is turned into its leaf on the side scrolled toward.
            corner.Column = EdgeLeaf(column, direction);
            stepped = true;
        }
    } else if (!OutsideHorizontally(x)) {
        if (TQXGridColumn *column = grid->MouseToIndex(x, y).Column)
            corner.Column = column;
    }
    // Only a column step resizes here: a row step already resized inside ScrollRow.
    if (stepped)
        FItem->Resize(corner);
}

// --- Cell buttons ---------------------------------------------------------------------------------

TQXCellButtonTracker::TQXCellButtonTracker(TQXGridView *grid, std::shared_ptr<TQXCellButtonRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
}

// The editor button's request derives from the plain button request, so the cast picks out the
// editor button.
bool TQXCellButtonTracker::IsEditButton() const { return dynamic_cast<TQXEditButtonRequest *>(FRequest.get()) != nullptr; }

// Looked up each time: the row's cells may have been laid out anew since the press.
TQXGridDataCellElement *TQXCellButtonTracker::Cell() const { return DataCellView(GetGrid(), FRequest->GetIndex()); }

bool TQXCellButtonTracker::InButton(int x, int y) const
{
    TQXGridDataCellElement *cell = Cell();
    // When the cell is no longer laid out, the point counts as outside the button.
    if (cell == nullptr)
        return false;
    const QPointF local = LocalPoint(cell, x, y);
    return IsEditButton() ? cell->PtInEditorButton(local) : cell->PtInButton(local);
}

void TQXCellButtonTracker::SetStates(bool hovered, bool pressed) const
{
    TQXGridDataCellElement *cell = Cell();
    if (cell == nullptr)
        return;
    // The other button is cleared, so only one of the cell's two buttons shows a state.
    if (IsEditButton()) {
        cell->SetEditButtonState(hovered, pressed);
        cell->SetButtonState(false, false);
    } else {
        cell->SetButtonState(hovered, pressed);
        cell->SetEditButtonState(false, false);
    }
}

bool TQXCellButtonTracker::CanAccept(int x, int y) const { return InButton(x, y); }

bool TQXCellButtonTracker::DoStart(int, int)
{
    // The press was on the button, so it starts both hovered and pressed.
    SetStates(true, true);
    return true;
}

bool TQXCellButtonTracker::DoDrag(int x, int y)
{
    // It stays hovered for the whole gesture, but looks pressed only while the pointer is over the
    // button.
    SetStates(true, InButton(x, y));
    return true;
}

void TQXCellButtonTracker::DoEnded()
{
    // Runs on completion and on cancel, so the cell never keeps a hovered or pressed look
    // afterwards.
    if (TQXGridDataCellElement *cell = Cell()) {
        cell->SetButtonState(false, false);
        cell->SetEditButtonState(false, false);
    }
}

} // namespace QXGrids
