/*
 * The grid's default mouse and keyboard tool. GetEditRequest sorts a press into a resize grip, a
 * selection, a cell or editor button, or a clickable area. GetDragTracker turns that request into
 * a tracker, which starts at the press or once the pointer passes the drag threshold, and
 * DoMouseUp stops it; when no drag happened, the release is handled as a click. Hover and focus
 * are shown by free layer sprites: one hover tint and four focus views, added on activation and
 * removed on deactivation. Keys map to clipboard, editing, selection and focus moves, and Navigate
 * with Step works out the next focused cell.
 */
#include "SelectionTool.h"

#include "FocusedView.h"
#include "HoverFeedback.h"
#include "ResizeTrackers.h"

#include <qxgrids/grid/ClipboardManager.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/RowGroupElements.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/host/CursorMap.h>
#include <qxgrids/host/DropDownWindow.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace QXGrids {

namespace {

constexpr int HoverLockDistance = 5;  // pixels the pointer moves before a hover lock lifts

bool IsDataCell(const TQXGridCellElement *cell) { return dynamic_cast<const TQXGridDataCellElement *>(cell) != nullptr; }

// The item index of a cell standing for a row (a body cell or a bar cell); -1 otherwise.
int RowOf(const TQXGridCellElement *cell)
{
    if (auto *bar = dynamic_cast<const TQXGridBarCellElement *>(cell))
        return bar->GetIndex();
    if (auto *data = dynamic_cast<const TQXGridDataCellElement *>(cell))
        return data->GetIndex().ItemIndex;
    return -1;
}

// Converts client coordinates to the sprite's own by subtracting its top-left corner in container
// space.
QPointF LocalPoint(const TQXSprite *sprite, int x, int y) { return QPointF(x, y) - sprite->BoundsByContainer().topLeft(); }

// The sprite's own rectangle at the origin, rounded to whole pixels, in the form renderers take
// it.
QRect OwnRect(const TQXSprite *sprite) { return QRect(0, 0, qRound(sprite->GetWidth()), qRound(sprite->GetHeight())); }

TQXGridDataCellRenderer *DataRenderer(const TQXGridCellElement *cell)
{
    return cell ? dynamic_cast<TQXGridDataCellRenderer *>(cell->GetRenderer()) : nullptr;
}

TQXGridEditableItemProvider *EditableSource(const TQXGridView *grid)
{
    return dynamic_cast<TQXGridEditableItemProvider *>(grid->GetItemSource());
}

// The paging keys, Home, End and the arrows; DoKeyDown hands each of them to Navigate when Alt is
// not held.
bool IsNavigationKey(int key)
{
    switch (key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

// Each feedback sprite is created free of the scene and owned by the tool. They join the grid's
// layer only when DoActivate or ResetHoverView adds them.
TQXGridSelectionTool::TQXGridSelectionTool(TQXGridView *owner)
    : TQXAbstractGridTool(owner), FHoverFeedback(TQXSprite::CreateFree<TQXGridHoverFeedback>(owner)),
      FFocusedView(TQXSprite::CreateFree<TQXGridFocusedView>(owner)),
      FColumnHeaderMask(TQXSprite::CreateFree<TQXGridFocusMask>(owner, TQXGridFocusMask::ColumnHeader)),
      FColumnFooterMask(TQXSprite::CreateFree<TQXGridFocusMask>(owner, TQXGridFocusMask::ColumnFooter)),
      FRowHeaderMask(TQXSprite::CreateFree<TQXGridFocusMask>(owner, TQXGridFocusMask::RowHeader))
{
}

// The feedback leaves the grid's layer by itself when it goes.
TQXGridSelectionTool::~TQXGridSelectionTool() = default;

// --- Hover ----------------------------------------------------------------------------------------

bool TQXGridSelectionTool::ShowsFeedback(TQXGridCellElement *cell) const
{
    auto *indexed = dynamic_cast<TQXGridIndexedCellElement *>(cell);
    // Only cells with an item index show the tint, never the focused cell, which has its own
    // outline, and only while hovering is enabled in the options.
    if (indexed == nullptr || indexed->GetIndex().ItemIndex < 0 || indexed->GetIndex() == GetOwner()->GetFocusedIndex()
        || !GetOwner()->GetHoveringOptions()->GetEnabled())
        return false;
    // Bar and header cells tint at once; body cells wait until hovering is on and no hover lock is
    // set.
    return !IsDataCell(cell) || (GetHovering() && !FHoverLock);
}

void TQXGridSelectionTool::SetHoveredCell(TQXGridCellElement *cell)
{
    // At design time the hover state never changes.
    if (GetOwner()->IsDesignTime())
        return;
    if (IsDataCell(cell) && (!GetHovering() || FHoverLock))
        cell = nullptr;  // body cells wait for hovering and for the lock to lift
    TQXGridCellElement *old = FHoveredCell.Get();
    if (cell == old)
        return;
    // The old tint is removed before the mouse-entered flags move, and ResetHoverView adds it
    // again for the new cell if that cell qualifies.
    RemoveFeedback(FHoverFeedback.get());
    SetCellMouseEntered(old, false);
    FHoveredCell = cell;
    SetCellMouseEntered(cell, true);
    ResetHoverView();
}

void TQXGridSelectionTool::ResetHoverView()
{
    TQXGridCellElement *cell = FHoveredCell.Get();
    // A cell whose row went back to the pool (fewer rows now) is no longer in the scene.
    if (cell == nullptr || cell->GetContainer() != GetOwner() || !ShowsFeedback(cell)) {
        RemoveFeedback(FHoverFeedback.get());
        return;
    }
    TQXGridView *grid = GetOwner();
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    QRectF bounds = cell->BoundsByContainer();
    const int indicatorRight = layout->IndicatorBounds().left() + layout->IndicatorBounds().width();
    // The tint never reaches left of the indicator's right edge: a cell starting at 0 beside an
    // indicator 20 wide is tinted from 20.
    bounds.setLeft(std::max<qreal>(bounds.left(), indicatorRight));
    const TQXGridColumn *column = static_cast<TQXGridIndexedCellElement *>(cell)->GetIndex().Column;
    const TQXGridColumn *root = column ? column->GetRoot() : nullptr;
    // A cell whose root column lies among the fixed columns clips to the fixed area. No column, or
    // a negative display index, means the scrolled area.
    FHoverFeedback->SetInFixedArea(root && root->GetDisplayIndex() >= 0 && root->GetDisplayIndex() < layout->FixedColCount());
    FHoverFeedback->SetBounds(bounds);  // repaints where it was and where it goes
    // Added once; later moves only change its bounds.
    if (!ContainsFeedback(FHoverFeedback.get()))
        AddFeedback(FHoverFeedback.get());
}

void TQXGridSelectionTool::SetHoverLock()
{
    // The lock records where the pointer was, and DoMouseMove lifts it after more than
    // HoverLockDistance pixels of travel on either axis.
    FHoverLock = true;
    FHoverLockPos = FPointer;
}

// Clears the hover, so the next mouse move applies the new hovering setting.
void TQXGridSelectionTool::HoveringChanged() { SetHoveredCell(nullptr); }

void TQXGridSelectionTool::DoActivate()
{
    // While the tool is active it listens to selection changes.
    if (TQXGridSelectionManager *selections = GetOwner()->GetSelectionManager())
        selections->AddChangeListener(this);
    // The views are added in the order FocusViews returns, and DoDeactivate removes them in
    // reverse.
    for (TQXSprite *view : FocusViews())
        AddFocusView(view);
    ResetFocusedView();
}

void TQXGridSelectionTool::ResetFocusedView()
{
    const TQXGridView *grid = GetOwner();
    // Every focus view spans the whole client area; each finds its own cell as it draws, so only
    // the client size matters here.
    for (TQXSprite *view : FocusViews())
        view->SetBounds(0, 0, float(grid->ClientWidth()), float(grid->ClientHeight()));
}

// A grid going away has freed its columns already: its cells are left alone.
void TQXGridSelectionTool::DoDeactivate()
{
    // Any drag tracker is dropped without being stopped.
    FDragTracker.reset();
    if (TQXGridSelectionManager *selections = GetOwner()->GetSelectionManager())
        selections->RemoveChangeListener(this);
    // This early return leaves the focus views in place and clears the hovered cell without
    // calling SetCellMouseEntered on it.
    if (GetOwner()->IsDestroying() || GetOwner()->IsDisposing()) {
        FHoveredCell = nullptr;
        return;
    }
    const auto views = FocusViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        RemoveFocusView(*view);
    SetHoveredCell(nullptr);
}

// A new layout moves cells under a pointer that has not moved, so body hover waits until the
// pointer travels.
void TQXGridSelectionTool::DoGridLayoutChanged() { SetHoverLock(); }

// --- Requests and trackers ------------------------------------------------------------------------

std::array<TQXSprite *, 4> TQXGridSelectionTool::FocusViews() const
{
    return {FColumnHeaderMask.get(), FColumnFooterMask.get(), FRowHeaderMask.get(), FFocusedView.get()};
}

TQXGridCellElement *TQXGridSelectionTool::CellAt(int x, int y) const
{
    // Takes the element under the point, then its nearest cell ancestor.
    TQXSprite *under = GetOwner()->FindElementAt(x, y);
    return under ? under->FindAncestor<TQXGridCellElement>() : nullptr;
}

bool TQXGridSelectionTool::Selects() const { return GetOwner()->GetSelectOptions()->GetMode() != SelectNone; }

IQXGridEditRequestPtr TQXGridSelectionTool::GetEditRequest(TQXGridCellElement *cell, TShiftState shift,
                                                           bool hitTestOnly, int x, int y)
{
    TQXGridView *grid = GetOwner();
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    const TQXGridDisplayOptions *display = grid->GetDisplayOptions();
    // Without a laid-out grid there are no hit areas, so nothing is requested.
    if (layout == nullptr || !grid->IsLaidOut())
        return nullptr;
    const bool design = grid->IsDesignTime();
    // Hit tests for cursors, and any press at design time, never produce selection requests.
    const bool selects = !design && !hitTestOnly && Selects();

    // The strip of the bars left of the rows holds the height grips.
    int strip = layout->IndicatorBounds().width();
    if (strip <= 0)
        strip = layout->StatesBarBounds().width();
    if (strip <= 0)
        strip = layout->CheckBarBounds().width();
    // With no bar at all but some columns, the strip falls back to 20 pixels; with no columns it
    // stays empty.
    if (strip <= 0 && grid->GetColumnCount() > 0)
        strip = 20;
    const int stripLeft = layout->IndicatorBounds().left();
    const bool inStrip = x >= stripLeft && x < stripLeft + strip;
    if (inStrip && display->GetHeaderResizable()) {
        const int edge = layout->HeaderBounds().top() + layout->HeaderBounds().height();
        // The header grip covers the 4 pixel rows up to and including the header's bottom edge:
        // for an edge at 60, y from 57 to 60.
        if (y >= edge - 3 && y <= edge)
            return std::make_shared<TQXHeaderResizeRequest>();
    }
    if (inStrip && display->GetFooterResizable()) {
        const int edge = layout->FooterBounds().top();
        // The footer grip covers the footer's top edge and the 2 rows below it.
        if (y >= edge && y <= edge + 2)
            return std::make_shared<TQXFooterResizeRequest>();
    }
    if (cell == nullptr)
        return nullptr;
    const int row = RowOf(cell);
    // Row grips lie only in the strip, and only for an index below the grid's item count.
    if (inStrip && display->GetRowResizable() && row >= 0 && row < grid->GetItemCount()) {
        const QRectF bounds = cell->BoundsByContainer();
        const int edge = qRound(bounds.top() + bounds.height());
        const bool fixed = row < layout->FixedItemCount();
        // A fixed row's grip reaches 3 above and 1 below its bottom edge, a scrolled row's 2 each
        // way: an edge at 100 gives 97 to 101 or 98 to 102.
        if (y >= edge - (fixed ? 3 : 2) && y <= edge + (fixed ? 1 : 2))
            return std::make_shared<TQXRowResizeRequest>(row);
    }
    if (auto *header = dynamic_cast<TQXGridHeaderCellElement *>(cell)) {
        TQXGridColumn *column = header->GetIndex().Column;
        // Shift or Ctrl on a header selects columns instead of resizing.
        if ((shift & (ssShift | ssCtrl)) && selects)
            return std::make_shared<TQXGridSelectRequest>(header->GetIndex(), SelectColumns, shift, grid->GetFocusedIndex());
        if (column == nullptr || !display->GetColumnResizable() || !column->GetResizable())
            return nullptr;
        const int visible = grid->GetVisibleColumnCount();
        const bool last = visible > 0 && column->GetRoot() == grid->GetVisibleColumn(visible - 1);
        // With any fit style other than FitNone, the last visible column has no grip.
        if (display->GetFitStyle() != TQXGridFitStyle::FitNone && last)
            return nullptr;
        // delta is the pointer's distance from the header cell's right edge; -3 to 1 hits the
        // grip, and the request keeps delta.
        const int delta = qRound(LocalPoint(header, x, y).x() - header->GetWidth());
        if (delta >= -3 && delta <= 1)
            return std::make_shared<TQXColumnResizeRequest>(header, delta);
        return nullptr;
    }
    if (dynamic_cast<TQXGridIndicatorCellElement *>(cell) != nullptr) {
        // An indicator press selects whole rows, keeping the focused column.
        if (!selects || row < 0)
            return nullptr;
        return std::make_shared<TQXGridSelectRequest>(grid->GetIndex(row, grid->GetFocusedIndex().Column), SelectRows,
                                                      shift, grid->GetFocusedIndex());
    }
    auto *data = dynamic_cast<TQXGridDataCellElement *>(cell);
    if (data == nullptr)
        return nullptr;
    const QPointF local = LocalPoint(data, x, y);
    // Cell buttons are tested before editor buttons, and both before the renderer's clickable
    // area.
    if (data->PtInButton(local))
        return std::make_shared<TQXCellButtonRequest>(grid, data->GetIndex());
    if (data->PtInEditorButton(local))
        return std::make_shared<TQXEditButtonRequest>(grid, data->GetIndex());
    TQXGridDataCellRenderer *renderer = DataRenderer(data);
    // A clickable area counts only while no editor is open, and the request carries the renderer's
    // cursor.
    if (!grid->IsEditing() && renderer != nullptr
        && renderer->IsClickable(OwnRect(data), int(local.x()), int(local.y()), shift))
        return std::make_shared<TQXCellEditRequest>(data->GetIndex(), TQXCursorMap::Number(renderer->GetCursor()));
    // Anything else in a body cell selects in the grid's selection style.
    if (selects)
        return std::make_shared<TQXGridSelectRequest>(data->GetIndex(), grid->GetSelectOptions()->GetStyle(), shift,
                                                      grid->GetFocusedIndex());
    return nullptr;
}

// Grips resize, selections follow the pointer in their style (rows, columns, or the range of
// the item they make), buttons are held; a clickable area needs no tracker.
std::unique_ptr<TQXGridDragTracker> TQXGridSelectionTool::GetDragTracker(const IQXGridEditRequestPtr &request)
{
    TQXGridView *grid = GetOwner();
    // Each resize request gets its own tracker. Select requests pick a tracker by style, and any
    // style other than rows or columns selects a range.
    if (auto column = std::dynamic_pointer_cast<TQXColumnResizeRequest>(request))
        return std::make_unique<TQXColumnResizeTracker>(grid, std::move(column));
    if (auto row = std::dynamic_pointer_cast<TQXRowResizeRequest>(request))
        return std::make_unique<TQXRowResizeTracker>(grid, std::move(row));
    if (auto header = std::dynamic_pointer_cast<TQXHeaderResizeRequest>(request))
        return std::make_unique<TQXHeaderResizeTracker>(grid, std::move(header));
    if (auto footer = std::dynamic_pointer_cast<TQXFooterResizeRequest>(request))
        return std::make_unique<TQXFooterResizeTracker>(grid, std::move(footer));
    if (auto select = std::dynamic_pointer_cast<TQXGridSelectRequest>(request)) {
        switch (select->GetSelectStyle()) {
        case SelectRows: return std::make_unique<TQXRowsSelectTracker>(grid, std::move(select));
        case SelectColumns: return std::make_unique<TQXColumnsSelectTracker>(grid, std::move(select));
        default: return std::make_unique<TQXRangeSelectTracker>(grid, std::move(select));
        }
    }
    if (auto button = std::dynamic_pointer_cast<TQXCellButtonRequest>(request))
        return std::make_unique<TQXCellButtonTracker>(grid, std::move(button));
    // Editor-button and clickable-area requests get no tracker here.
    return nullptr;
}

int TQXGridSelectionTool::GetDesignCursor(int x, int y)
{
    // At design time only a column grip shows a cursor; everywhere else the cursor is the default.
    IQXGridEditRequestPtr request = IsDesignHit(x, y) ? GetEditRequest(CellAt(x, y), TShiftState(), true, x, y) : nullptr;
    return request ? request->GetCursor() : crDefault;
}

bool TQXGridSelectionTool::IsDesignHit(int x, int y)
{
    // Design hits are exactly the column resize grips.
    return std::dynamic_pointer_cast<TQXColumnResizeRequest>(GetEditRequest(CellAt(x, y), TShiftState(), true, x, y))
           != nullptr;
}

std::unique_ptr<TQXGridDragTracker> TQXGridSelectionTool::MakeTracker(const IQXGridEditRequestPtr &request)
{
    std::unique_ptr<TQXGridDragTracker> tracker = GetDragTracker(request);
    // Trackers read the latest pointer from FPointer, which the press and every move keep current.
    if (tracker)
        tracker->SetPointerSource([this] { return FPointer; });
    return tracker;
}

void TQXGridSelectionTool::StopDrag(int x, int y, bool completed)
{
    // The tracker is moved out first, so FDragTracker is already empty while Stop runs.
    std::unique_ptr<TQXGridDragTracker> tracker = std::move(FDragTracker);
    // A tracker that never started is dropped without Stop.
    if (tracker && tracker->IsActivated())
        tracker->Stop(x, y, completed);
}

// A drag broken off (Escape, the focus lost, a dialog opened): the release that follows is no
// click either.
void TQXGridSelectionTool::CancelDrag()
{
    if (!FDragTracker)
        return;
    // Stopped at the last known pointer position and marked not completed.
    StopDrag(FPointer.x(), FPointer.y(), false);
    SetCellPushed(FClickCell.Get(), false);
    // With the click state cleared, the release that follows matches neither the element nor the
    // cell, so DoMouseUp returns early.
    FClickCell = nullptr;
    FClickElement = nullptr;
    FClickRequest = nullptr;
}

void TQXGridSelectionTool::DoCancelMode() { CancelDrag(); }

void TQXGridSelectionTool::FocusCell(const TQXGridCellIndex &index, bool select, bool noCancel)
{
    TQXGridView *grid = GetOwner();
    // The no-cancel flag is set only around SetFocusedIndex and reset to false at once.
    grid->SetNoCancel(noCancel);
    grid->SetFocusedIndex(index, select);
    grid->SetNoCancel(false);
    // Scrolls to the focus the grid ended up with, read back after the set.
    ScrollTo(grid->GetFocusedIndex());
}

// A row scrolled in moves the window's pixels with the back buffer's, and only the strip it
// exposes is drawn: what the focus or the selection changed is painted first, where it lies
// before the move, so that no stale pixels move along.
void TQXGridSelectionTool::ScrollTo(const TQXGridCellIndex &index)
{
    TQXGridView *grid = GetOwner();
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    if (layout == nullptr || !grid->IsLaidOut() || !index.IsValid(grid))
        return;
    const int top = grid->GetTopItem();
    const int item = index.ItemIndex;
    // Only a scrolled row outside the fully shown page gets the early Update; fixed rows never
    // scroll. Example: top 10, page 20: item 30 is painted first, item 25 is not.
    if (item >= layout->FixedItemCount() && (item < top || item >= top + std::max(1, layout->FullItemCount())))
        grid->Update();
    // Check scrolling is on only while MakeCellVisible runs.
    grid->SetCheckScrolling(true);
    grid->MakeCellVisible(index);
    grid->SetCheckScrolling(false);
}

// --- Mouse ----------------------------------------------------------------------------------------

void TQXGridSelectionTool::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXGridView *grid = GetOwner();
    HideHint();
    // Any earlier drag is stopped uncompleted, and the click state is reset before the new press
    // is read.
    StopDrag(x, y, false);
    FClickCell = nullptr;
    FClickRequest = nullptr;
    FDragging = false;
    FClickPos = FPointer = QPoint(x, y);
    TQXSprite *under = grid->FindElementAt(x, y);
    FClickElement = under;
    if (under == nullptr)
        return;
    // A clickable handle acts at once on a left press and takes the whole press: no focus change,
    // selection or tracker follows, and the release counts as no click.
    if (auto *handle = under->FindAncestor<TQXGridCellHandle>(); handle && handle->GetClickable()) {
        if (button == mbLeft)
            CellHandleClicked(handle);
        FClickElement = nullptr;
        return;
    }
    TQXGridCellElement *cell = under->FindAncestor<TQXGridCellElement>();
    FClickCell = cell;
    // Only the left button makes requests. Other buttons get no request and no focus change, but
    // still record the click cell for the release.
    IQXGridEditRequestPtr request = button == mbLeft ? GetEditRequest(cell, shift, false, x, y) : nullptr;
    FClickRequest = request;
    // The press that closed a cell's drop-down, delivered again: on that cell's button it must
    // not open the drop-down once more.
    if (TQXDropDownWindow::IsCloseUpReplay() && std::dynamic_pointer_cast<TQXCellButtonRequest>(request)) {
        FClickRequest = nullptr;
        FClickCell = nullptr;
        FClickElement = nullptr;
        return;
    }
    // A left press moves the focus unless its request says it cannot.
    if (button == mbLeft && (!request || request->CanFocus())) {
        const TQXGridSelectionMode mode = grid->GetSelectOptions()->GetMode();
        // Selections are kept only in extended mode with Shift or Ctrl held.
        if (mode != SelectExtended || !(shift & (ssShift | ssCtrl)))
            grid->ClearSelections();
        if (auto *data = dynamic_cast<TQXGridDataCellElement *>(cell)) {
            if (!grid->IsDesignTime())
                SetCellPushed(data, true);
            // Whether the cell was focused is read before the press changes anything.
            const bool focused = data->GetIndex() == grid->GetFocusedIndex();
            bool carried = false;
            if (auto edit = std::dynamic_pointer_cast<TQXCellEditRequest>(request)) {
                TQXGridDataCellRenderer *renderer = DataRenderer(data);
                // A clickable area becomes a selection request that carries the edit request as
                // its sync request, when the renderer edits on click or the cell is already
                // focused, and only if the grid selects at all.
                if ((renderer && renderer->GetEditWhenClick()) || focused) {
                    if (Selects()) {
                        auto select = std::make_shared<TQXGridSelectRequest>(
                            data->GetIndex(), grid->GetSelectOptions()->GetStyle(), shift, grid->GetFocusedIndex());
                        select->SetSyncRequest(edit);
                        request = FClickRequest = select;
                        carried = true;
                    }
                }
            }
            const bool buttonPress = std::dynamic_pointer_cast<TQXCellButtonRequest>(request) != nullptr;
            // A press on the already focused cell opens its editor when the options ask for it and
            // nothing else claimed the press. The focus is not set again, and no tracker is made.
            if (!carried && !buttonPress && focused && !grid->IsEditing() && grid->GetFocusedIndex().IsValid(grid)
                && grid->GetEditOptions()->GetEditWhenClickFocused()) {
                grid->ShowEditor(false);
                return;
            }
            FocusCell(data->GetIndex(), false);
        } else if (auto *indicator = dynamic_cast<TQXGridIndicatorCellElement *>(cell)) {
            // In extended mode, Shift keeps the focus where it is on an indicator press, leaving
            // the row range to the selection tracker.
            if (!(mode == SelectExtended && shift.testFlag(ssShift))) {
                TQXGridColumn *column = grid->GetFocusedIndex().Column;
                // The focused column is kept; without one, the first visible leaf is used.
                FocusCell(grid->GetIndex(indicator->GetIndex(), column ? column : grid->GetFirstVisibleLeaf()), false);
            }
        } else if (auto *header = dynamic_cast<TQXGridHeaderCellElement *>(cell)) {
            // A header press moves the focus only to a visible leaf column, keeping the focused
            // row.
            if (header->GetIndex().Column && grid->IsVisibleLeaf(header->GetIndex().Column))
                FocusCell(grid->GetIndex(grid->GetFocusedIndex().ItemIndex, header->GetIndex().Column), false);
        }
    }
    if (request) {
        FDragTracker = MakeTracker(request);
        // Trackers that can start when created start at the press, and a refusal drops them; the
        // others start in DoMouseMove once the pointer travels.
        if (FDragTracker && FDragTracker->CanStartWhenCreated() && !FDragTracker->Start(x, y))
            FDragTracker.reset();
    }
    // The pressed cell becomes the hovered cell, subject to the same hover rules as a move.
    SetHoveredCell(FClickCell.Get());
}

void TQXGridSelectionTool::DoMouseMove(TShiftState shift, int x, int y)
{
    FPointer = QPoint(x, y);
    // Example: with the lock set at (100, 50), a move to (106, 50) lifts it, and one to (105, 55)
    // does not.
    if (FHoverLock && (std::abs(x - FHoverLockPos.x()) > HoverLockDistance || std::abs(y - FHoverLockPos.y()) > HoverLockDistance))
        FHoverLock = false;
    TQXGridView *grid = GetOwner();
    // Without a tracker, a move only updates the error hint, the hover and the cursor.
    if (!FDragTracker) {
        TQXGridCellElement *cell = CellAt(x, y);
        auto *data = dynamic_cast<TQXGridDataCellElement *>(cell);
        if (data && !grid->IsEditing() && grid->GetEditOptions()->GetHintOnError() && !data->GetError().isEmpty())
            ShowHint(x, y, data, data->GetError());
        else
            HideHint();
        SetHoveredCell(cell);
        // A point with both coordinates negative asks for nothing and gets the default cursor.
        IQXGridEditRequestPtr request = x < 0 && y < 0 ? nullptr : GetEditRequest(cell, shift, true, x, y);
        grid->SetCursor(TQXCursorMap::Shape(request ? request->GetCursor() : crDefault));
        return;
    }
    // The drag begins once either axis reaches DragThreshold, and a tracker not yet started starts
    // from the press point, not the current one.
    if (!FDragging && (std::abs(x - FClickPos.x()) >= DragThreshold || std::abs(y - FClickPos.y()) >= DragThreshold)) {
        FDragging = true;
        if (!FDragTracker->IsActivated() && !FDragTracker->Start(FClickPos.x(), FClickPos.y())) {
            FDragTracker.reset();
            return;
        }
    }
    // When Drag returns false, the tracker may hand over a follow-up request, whose tracker
    // replaces it and starts at the current point.
    if (!FDragging || FDragTracker->Drag(x, y))
        return;
    if (IQXGridEditRequestPtr next = FDragTracker->GetNextRequest(x, y)) {
        StopDrag(x, y, false);
        FDragTracker = MakeTracker(next);
        if (FDragTracker && !FDragTracker->Start(x, y))
            FDragTracker.reset();
    }
}

void TQXGridSelectionTool::DoMouseUp(TMouseButton, TShiftState, int x, int y)
{
    TQXGridView *grid = GetOwner();
    grid->SetCursor(Qt::ArrowCursor);
    SetCellPushed(FClickCell.Get(), false);
    if (std::unique_ptr<TQXGridDragTracker> tracker = std::move(FDragTracker)) {
        const bool started = tracker->IsActivated();
        // A drag counts as completed only if it started and the tracker accepts the release point.
        const bool completed = started && tracker->CanAccept(x, y);
        if (started)
            tracker->Stop(x, y, completed);
        // Button trackers end the release here. A completed press on an editor button shows the
        // editor; a completed press on any other button reports a button click to the grid.
        if (auto *buttons = dynamic_cast<TQXCellButtonTracker *>(tracker.get())) {
            if (completed && dynamic_cast<TQXEditButtonRequest *>(buttons->GetRequest().get()))
                grid->ShowEditor(true);
            else if (completed)
                grid->CellButtonClicked(buttons->GetRequest()->GetIndex());
            return;
        }
        // A selection started at the press; a press that never dragged is still a click.
        if (started && FDragging)
            return;
    }
    TQXSprite *under = grid->FindElementAt(x, y);
    // Bar head and foot views count as clicked only when the press and the release landed on the
    // same element.
    if (under != nullptr && under == FClickElement.Get()) {
        if (under == grid->GetIndicatorHeadView())
            GridObjectHeaderClicked(grid->GetIndicator());
        else if (under == grid->GetStatesBarHeadView())
            GridObjectHeaderClicked(grid->GetStatesBar());
        else if (under == grid->GetCheckBarHeadView())
            GridObjectHeaderClicked(grid->GetCheckBar());
        else if (under == grid->GetIndicatorFootView())
            GridObjectFooterClicked(grid->GetIndicator());
        else if (under == grid->GetStatesBarFootView())
            GridObjectFooterClicked(grid->GetStatesBar());
        else if (under == grid->GetCheckBarFootView())
            GridObjectFooterClicked(grid->GetCheckBar());
    }
    TQXGridCellElement *cell = under ? under->FindAncestor<TQXGridCellElement>() : nullptr;
    // A cell click needs the press and the release on the same cell.
    if (cell == nullptr || cell != FClickCell.Get())
        return;
    // Without selections a clickable cell's click is not carried by a selection drag.
    if (auto edit = std::dynamic_pointer_cast<TQXCellEditRequest>(FClickRequest)) {
        TQXGridDataCellRenderer *renderer = DataRenderer(cell);
        if (renderer && renderer->GetEditWhenClick()) {
            const QPointF local = LocalPoint(cell, x, y);
            // The renderer gets the release point in cell coordinates.
            renderer->Click(OwnRect(cell), int(local.x()), int(local.y()), edit->GetIndex());
        }
    }
    if (auto *header = dynamic_cast<TQXGridHeaderCellElement *>(cell)) {
        // A release on a column grip is no header click.
        if (!std::dynamic_pointer_cast<TQXColumnResizeRequest>(GetEditRequest(cell, TShiftState(), true, x, y)))
            ColumnHeaderClicked(header->GetIndex().Column);
    } else if (auto *check = dynamic_cast<TQXGridCheckCellElement *>(cell)) {
        if (check->GetIndex() >= 0) {
            // FLastCheckIndex keeps the item of the last check cell clicked.
            FLastCheckIndex = check->GetIndex();
            CheckCellClicked(check->GetIndex());
        }
    } else if (auto *indexed = dynamic_cast<TQXGridIndexedCellElement *>(cell)) {
        CellClicked(indexed->GetIndex());
    }
}

void TQXGridSelectionTool::DoDblClick(int x, int y)
{
    // Double clicks during a drag are ignored.
    if (FDragTracker)
        return;
    TQXGridView *grid = GetOwner();
    TQXGridCellElement *cell = CellAt(x, y);
    // The release that follows is not a click of its own.
    FClickCell = nullptr;
    FClickElement = nullptr;
    FClickRequest = nullptr;
    if (cell == nullptr)
        return;
    // A double click on a column grip fits that column's width.
    if (auto grip = std::dynamic_pointer_cast<TQXColumnResizeRequest>(GetEditRequest(cell, TShiftState(), true, x, y))) {
        grid->FitColumnWidth(grip->GetHeaderCell()->GetIndex().Column);
        return;
    }
    // A group header row opens or closes its group (a footer row's: the group it closes).
    if (auto *header = dynamic_cast<TQXGridRowGroupHeaderCellElement *>(cell)) {
        TQXGridItem *item = grid->GetItem(header->GetIndex());
        auto *group = dynamic_cast<TQXGridGroupItem *>(item);
        // A row that is not a group itself falls back to its parent group.
        if (group == nullptr && item != nullptr)
            group = item->GetParent();
        if (group)
            group->SetExpanded(!group->GetExpanded());
        return;
    }
    auto *indexed = dynamic_cast<TQXGridIndexedCellElement *>(cell);
    if (indexed == nullptr)
        return;
    // On the focused body cell, a double click first tries to open the editor, and it is reported
    // only if no editor opened.
    if (IsDataCell(cell) && indexed->GetIndex() == grid->GetFocusedIndex() && !grid->IsEditing()) {
        grid->ShowEditor(false);
        if (grid->IsEditing())
            return;
    }
    CellDblClicked(indexed->GetIndex());
}

// --- Clicks ---------------------------------------------------------------------------------------

void TQXGridSelectionTool::CheckCellClicked(int itemIndex) { GetOwner()->DoCheckedCellClicked(itemIndex); }

void TQXGridSelectionTool::GridObjectHeaderClicked(TQXGridVisualObject *object)
{
    // A click on the check bar's head checks all rows, or unchecks all when every row is already
    // checked.
    if (auto *checks = dynamic_cast<TQXGridCheckBar *>(object))
        checks->CheckAll(!checks->GetAllChecked());
}

void TQXGridSelectionTool::CellHandleClicked(TQXGridCellHandle *handle)
{
    // The base tool acts only on expand handles; other handles do nothing here.
    if (auto *expand = dynamic_cast<TQXGridRowGroupExpandHandle *>(handle))
        expand->Toggle();
}

void TQXGridSelectionTool::CellClicked(const TQXGridCellIndex &index)
{
    TQXGridView *grid = GetOwner();
    // OnCellClick is optional; without a handler the click does nothing.
    if (grid->OnCellClick)
        grid->OnCellClick(grid, index);
}

void TQXGridSelectionTool::CellDblClicked(const TQXGridCellIndex &index)
{
    TQXGridView *grid = GetOwner();
    if (grid->OnCellDblClick)
        grid->OnCellDblClick(grid, index);
}

// --- Keyboard -------------------------------------------------------------------------------------

void TQXGridSelectionTool::DoKeyDown(int &key, TShiftState shift)
{
    // Any key locks and clears the hover, so body hover returns only after the pointer moves
    // again.
    SetHoverLock();
    SetHoveredCell(nullptr);
    TQXGridView *grid = GetOwner();
    // Only Shift, Alt and Ctrl count, and plain, ctrlOnly and shiftOnly each need exactly that set
    // of modifiers.
    const TShiftState modifiers = shift & (ssShift | ssAlt | ssCtrl);
    const bool plain = modifiers == TShiftState();
    const bool ctrlOnly = modifiers == TShiftState(ssCtrl);
    const bool shiftOnly = modifiers == TShiftState(ssShift);
    TQXGridClipboardManager *clipboard = grid->GetClipboardManager();
    // Keys left handled are consumed at the end by setting key to VK_NONE.
    bool handled = true;
    switch (key) {
    case 'C':
    case VK_INSERT:
        // 'C' acts only with Ctrl alone. Insert copies with Ctrl, pastes with Shift, and inserts a
        // row with no modifier.
        if (key == 'C' && !ctrlOnly) {
            handled = false;
        } else if (ctrlOnly) {
            // Copy is skipped while an editor is open.
            if (clipboard && !grid->IsEditing())
                clipboard->Copy();
        } else if (key == VK_INSERT && shiftOnly) {
            if (clipboard)
                clipboard->Paste();
        } else if (key == VK_INSERT && plain) {
            // An empty grid appends a row. Otherwise a row is inserted at the focused item, when
            // that item is a data row and the grid allows inserting there.
            if (grid->GetItemCount() == 0) {
                grid->Append();
            } else {
                const TQXGridCellIndex &focus = grid->GetFocusedIndex();
                if (focus.IsValid(grid) && focus.GetDataRow() >= 0 && grid->CanInsert(focus.ItemIndex))
                    grid->Insert(focus.ItemIndex);
            }
        } else {
            handled = false;
        }
        break;
    case 'V':
        if (ctrlOnly && clipboard)
            clipboard->Paste();
        // Ctrl+V is consumed even without a clipboard manager.
        handled = ctrlOnly;
        break;
    case 'A':
        if (ctrlOnly)
            SelectAll();
        handled = ctrlOnly;
        break;
    case VK_SPACE:
        // Space clicks the focused cell; when that finds nothing clickable, the key is left
        // unhandled.
        if (plain)
            handled = ClickFocusedCell();
        else if (shiftOnly)
            SelectFocusedLine(SelectRows);
        else if (ctrlOnly)
            SelectFocusedLine(SelectColumns);
        else
            handled = false;
        break;
    case VK_APPS:
        // The application key opens the context menu whatever modifiers are held.
        ShowContextMenu();
        break;
    case VK_F10:
        if (shiftOnly)
            ShowContextMenu();
        handled = shiftOnly;
        break;
    case VK_ESCAPE:
        // Escape cancels a drag first, then the editor if one is open, and otherwise calls the
        // grid's Cancel.
        CancelDrag();
        if (grid->IsEditing())
            grid->CancelEditor(true);
        else
            grid->Cancel();
        break;
    case VK_RETURN: {
        // A handler of the commit may have moved the focus itself: then it stays there.
        const TQXGridCellIndex focus = grid->GetFocusedIndex();
        if (grid->IsEditing())
            grid->CommitEditor(true);
        // Enter moves to the next column only if the focus is still valid and unmoved after the
        // commit.
        if (focus.IsValid(grid) && grid->GetFocusedIndex() == focus)
            MoveColumn(focus.NextColumn());
        break;
    }
    case VK_TAB: {
        // Ctrl+Tab and Alt+Tab are left unhandled.
        if (modifiers & (ssCtrl | ssAlt)) {
            handled = false;
            break;
        }
        const TQXGridCellIndex focus = grid->GetFocusedIndex();
        // Without a valid focus, Tab focuses the first visible leaf of item 0.
        if (!focus.IsValid(grid))
            FocusCell(grid->GetIndex(0, grid->GetFirstVisibleLeaf()), Selects());
        else
            MoveColumn(shiftOnly ? focus.PrevColumn() : focus.NextColumn());
        break;
    }
    case VK_DELETE:
        // Ctrl+Delete deletes only when the options allow it, but Ctrl+Delete is consumed either
        // way.
        if (ctrlOnly && grid->GetEditOptions()->GetDeletable())
            grid->Delete();
        handled = ctrlOnly;
        break;
    case VK_F2:
        // F2 opens the editor on a valid focus; the key is always consumed.
        if (grid->GetFocusedIndex().IsValid(grid))
            grid->ShowEditor(false);
        break;
    default:
        // Navigation keys are consumed unless Alt is held.
        handled = IsNavigationKey(key) && !(modifiers & ssAlt);
        if (handled)
            Navigate(key, shift);
        break;
    }
    if (handled)
        key = VK_NONE;
}

// A typed character the focused cell's renderer takes (a check mark takes them all) starts no
// editing.
void TQXGridSelectionTool::DoKeyPress(QChar &key)
{
    TQXGridView *grid = GetOwner();
    const TQXGridCellIndex &focus = grid->GetFocusedIndex();
    if (grid->IsEditing() || !focus.IsValid(grid))
        return;
    // The renderer of the focused cell's view gets the character first, and taking it clears the
    // character so no editor starts.
    TQXGridDataCellRenderer *renderer = DataRenderer(FindCellView(focus));
    if (renderer && renderer->ProcessKey(key.unicode(), TShiftState(), focus))
        key = QChar();
}

TQXGridCellIndex TQXGridSelectionTool::Step(const TQXGridCellIndex &index, int key, TShiftState shift) const
{
    const TQXAbstractGridLayoutManager *layout = GetOwner()->GetLayoutManager();
    // A page is the count of fully shown items, at least 1.
    const int page = std::max(1, layout ? layout->FullItemCount() : 1);
    const bool ctrl = shift.testFlag(ssCtrl);
    switch (key) {
    case VK_PRIOR: return index.ItemBy(-page);
    case VK_NEXT: return index.ItemBy(page);
    // Ctrl switches Home and End from the row's first and last column to the first and last item.
    case VK_HOME: return ctrl ? index.FirstItem() : index.FirstColumn();
    case VK_END: return ctrl ? index.LastItem() : index.LastColumn();
    case VK_LEFT: return index.LeftColumn();
    case VK_RIGHT: return index.RightColumn();
    case VK_UP: {
        const TQXGridCellIndex upper = index.UpperColumn();
        // Up and Down first try a column above or below in the same row; only when none exists (a
        // null column) do they change rows.
        return upper.Column ? upper : index.ItemBy(-1);
    }
    case VK_DOWN: {
        const TQXGridCellIndex lower = index.LowerColumn();
        return lower.Column ? lower : index.ItemBy(1);
    }
    default: return index;
    }
}

void TQXGridSelectionTool::Navigate(int key, TShiftState shift)
{
    TQXGridView *grid = GetOwner();
    const int count = grid->GetItemCount();
    // Down in an empty grid with visible columns appends the first row and focuses it, with the
    // no-cancel flag set during the focus move.
    if (key == VK_DOWN && count == 0 && grid->GetVisibleColumnCount() > 0 && grid->CanAppend()) {
        if (grid->Append())
            FocusCell(grid->GetIndex(0, grid->GetFirstVisibleLeaf()), Selects(), true);
        return;
    }
    const TQXGridCellIndex focus = grid->GetFocusedIndex();
    if (!focus.IsValid(grid)) {
        FocusCell(grid->GetIndex(0, grid->GetFirstVisibleLeaf()), Selects());
        return;
    }
    const bool rowEditing = grid->IsItemEditing(focus.ItemIndex);
    // Shift resizes the current selection item from its last corner instead of moving the focus,
    // unless an editor or a row edit is open.
    if (shift.testFlag(ssShift) && !grid->IsEditing() && !rowEditing) {
        TQXGridSelectionItem *current = grid->GetSelectionManager()->GetCurrent();
        if (current == nullptr)
            return;
        TQXGridCellIndex last = current->GetLastIndex();
        // The grid is set on the copied index before Step works from it.
        last.Grid = grid;
        const TQXGridCellIndex moved = Step(last, key, shift);
        current->Resize(moved);
        // A step that leaves no column scrolls to the moved row in the focused column.
        ScrollTo(moved.Column ? moved : grid->GetIndex(moved.ItemIndex, focus.Column));
        return;
    }
    const bool lastRow = focus.ItemIndex == count - 1;
    const bool bottomLine = focus.LowerColumn().Column == nullptr;
    // On an editing last row, leaving downward, by a page or to the last item commits the row
    // instead of moving.
    if (lastRow && rowEditing
        && ((key == VK_DOWN && bottomLine) || key == VK_NEXT || (key == VK_END && shift.testFlag(ssCtrl)))) {
        if (grid->CanCommit(focus.ItemIndex))
            grid->Commit();
        return;
    }
    // Down from the bottom line of the last row commits a pending row edit if allowed, then
    // appends a row and focuses it in the same column.
    if (key == VK_DOWN && lastRow && bottomLine) {
        if (rowEditing && grid->CanCommit(focus.ItemIndex))
            grid->Commit();
        if (grid->CanAppend() && grid->Append())
            FocusCell(grid->GetIndex(grid->GetItemCount() - 1, focus.Column), Selects(), true);
        return;
    }
    const TQXGridCellIndex next = Step(focus, key, shift);
    // A key that cannot move the focus does nothing, except Right, which tries to leave the last
    // cell.
    if (!(next == focus))
        FocusCell(next, Selects());
    else if (key == VK_RIGHT)
        ExitLastCell(focus);
}

void TQXGridSelectionTool::MoveColumn(const TQXGridCellIndex &to)
{
    const TQXGridCellIndex focus = GetOwner()->GetFocusedIndex();
    // When Enter or Tab steps to the same index (the row's end), the tool tries to leave the last
    // cell.
    if (to == focus)
        ExitLastCell(focus);
    else
        FocusCell(to, Selects());
}

void TQXGridSelectionTool::ExitLastCell(const TQXGridCellIndex &from)
{
    TQXGridView *grid = GetOwner();
    // Only the row's last column can be left this way.
    if (grid->GetVisibleColumnCount() == 0 || !(from.LastColumn().Column == from.Column))
        return;
    const TQXGridEditOptions *options = grid->GetEditOptions();
    TQXGridEditableItemProvider *source = EditableSource(grid);
    const bool editing = source && source->IsEditing(from.ItemIndex);
    // A row being inserted is committed at most, and the focus stays on it.
    if (editing && source->GetEditingState() == TQXGridItemState::ItemInserting) {
        if (options->GetCommitWhenExitLastCell() && grid->CanCommit(from.ItemIndex))
            grid->Commit();
        return;
    }
    // An edited row has to commit before the focus can cross to the next row.
    if (editing) {
        if (!options->GetCommitWhenExitLastCell() || !grid->CanCommit(from.ItemIndex))
            return;
        grid->Commit();
    }
    if (!options->GetCrossWhenExitLastCell())
        return;
    bool noCancel = false;
    const int count = grid->GetItemCount();
    // At the last row, or with no rows, a new row is appended and painted. When the append
    // succeeds, the focus moves on with the no-cancel flag set.
    if ((count == 0 || from.ItemIndex == count - 1) && grid->CanAppend()) {
        noCancel = grid->Append();
        grid->Update();
    }
    // Moves to the first visible leaf of the next row, if there is one; when the append fails, the
    // focus stays.
    if (from.ItemIndex + 1 < grid->GetItemCount())
        FocusCell(grid->GetIndex(from.ItemIndex + 1, grid->GetFirstVisibleLeaf()), Selects(), noCancel);
}

// Everything: the items and the visible leaves, as one item of the selection's style.
void TQXGridSelectionTool::SelectAll()
{
    TQXGridView *grid = GetOwner();
    // Select all needs extended mode, at least one item and at least one visible column.
    if (grid->GetSelectOptions()->GetMode() != SelectExtended || grid->GetItemCount() == 0
        || grid->GetVisibleColumnCount() == 0)
        return;
    const TQXGridCellIndex first = grid->GetIndex(0, grid->GetFirstVisibleLeaf());
    // A single item from the first item's first leaf to the last item's last column.
    grid->GetSelectionManager()->ClearAndAdd(first, first.LastItem().LastColumn(), grid->GetSelectOptions()->GetStyle());
}

// The focused cell's row (SelectRows) or column (SelectColumns), in place of the selection.
void TQXGridSelectionTool::SelectFocusedLine(TQXGridSelectionStyle style)
{
    TQXGridView *grid = GetOwner();
    const TQXGridCellIndex &focus = grid->GetFocusedIndex();
    if (!Selects() || !focus.IsValid(grid))
        return;
    // The focus is given as both corners, and the style decides between row and column.
    grid->GetSelectionManager()->ClearAndAdd(focus, focus, style);
}

// Space on a clickable cell clicks its middle, as a click on it would (a check mark turns over).
bool TQXGridSelectionTool::ClickFocusedCell()
{
    TQXGridView *grid = GetOwner();
    const TQXGridCellIndex &focus = grid->GetFocusedIndex();
    if (grid->IsEditing() || !focus.IsValid(grid))
        return false;
    TQXGridCellElement *cell = FindCellView(focus);
    TQXGridDataCellRenderer *renderer = DataRenderer(cell);
    // Space can click only renderers that edit on click.
    if (renderer == nullptr || !renderer->GetEditWhenClick())
        return false;
    const QRect r = OwnRect(cell);
    // The middle of the cell's own rectangle: a 100 by 20 cell gives (49, 9), as QRect::center
    // divides the far edges 99 and 19 by two.
    const QPoint centre = r.center();
    if (!renderer->IsClickable(r, centre.x(), centre.y(), TShiftState()))
        return false;
    renderer->Click(r, centre.x(), centre.y(), focus);
    return true;
}

// The keyboard's context menu opens at the focused cell (the grid's corner without one).
void TQXGridSelectionTool::ShowContextMenu()
{
    TQXGridView *grid = GetOwner();
    const TQXGridCellIndex &focus = grid->GetFocusedIndex();
    // With a valid focus the menu opens at the focused cell's centre; otherwise at the client
    // origin. The position is client-relative, so ClientOrigin is added for the event's position,
    // and mapToGlobal gives its screen point.
    const QPoint pos = focus.IsValid(grid) ? grid->GetCellBounds(focus).center() : QPoint(0, 0);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, pos + grid->ClientOrigin(),
                            grid->mapToGlobal(pos + grid->ClientOrigin()));
    // sendEvent delivers the event to the grid synchronously, as a keyboard context menu request.
    QCoreApplication::sendEvent(grid, &event);
}

} // namespace QXGrids
