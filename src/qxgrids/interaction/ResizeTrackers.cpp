/*
 * Drag trackers that resize a column, the rows, the header and the footer. Each constructor reads
 * the grabbed edge from the layout when the tracker is made. DoStart records the pointer's offset
 * from that edge and the size a cancel restores. DoDrag turns the pointer position, less that
 * offset, into a new size that is applied at once. DoCanceled writes the starting sizes back. The
 * column tracker also saves the width and the group geometry of each column a drag can touch,
 * because group resizing and the even fit change more than one column.
 */
#include "ResizeTrackers.h"

#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/ColumnGroup.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

namespace QXGrids {

namespace {

constexpr int MinSize = 2;  // no drag makes a column, a row, the header or the footer smaller

// One past the last pixel row, unlike QRect::bottom(), which gives top + height - 1.
int BottomOf(const QRect &r) { return r.top() + r.height(); }

} // namespace

// --- Columns --------------------------------------------------------------------------------------

TQXColumnResizeTracker::TQXColumnResizeTracker(TQXGridView *grid, std::shared_ptr<TQXColumnResizeRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
    TQXGridHeaderCellElement *cell = FRequest->GetHeaderCell();
    // Without a header cell FColumn stays null, and DoStart then refuses the drag.
    if (cell == nullptr)
        return;
    const QRectF bounds = cell->BoundsByContainer();
    FColumn = cell->GetIndex().Column;
    FCellLeft = qRound(bounds.left());
    // The left edge and the start width are rounded to whole pixels here, and DoDrag measures from
    // them.
    FStartWidth = qRound(bounds.width());
}

// Everything a drag may change: the column's top-level column with all it holds, and the next
// top-level column (the even fit's partner).
void TQXColumnResizeTracker::Save(TQXGridColumn *column)
{
    // Saved depth first: the column itself, then each item of a group in turn, recursively.
    FSaved.push_back({column, column->GetWidth(), column->GetGroupWidth(), column->GetGroupOffset()});
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(column))
        for (int k = 0; k < group->Count(); ++k)
            Save(group->Items(k));
}

bool TQXColumnResizeTracker::DoStart(int x, int)
{
    if (FColumn == nullptr)
        return false;
    // The press's distance from the cell's right edge: a press 2 pixels left of an edge at 180
    // gives -2. DoDrag subtracts it, so the edge does not jump to the pointer.
    FOffset = x - (FCellLeft + FStartWidth);
    TQXGridColumn *root = FColumn->GetRoot();
    Save(root);
    // The next top-level column by display index is saved too, since the even fit shrinks or grows
    // it.
    if (TQXGridColumn *next = GetGrid()->GetVisibleColumn(root->GetDisplayIndex() + 1))
        FSaved.push_back({next, next->GetWidth(), next->GetGroupWidth(), next->GetGroupOffset()});
    return true;
}

bool TQXColumnResizeTracker::DoDrag(int x, int)
{
    TQXGridColumn *column = FColumn;
    // Example: cell left 100, offset -2, pointer at 180 gives a width of 82.
    const int width = x - FCellLeft - FOffset;
    // A width below MinSize is ignored, but returning true leaves the tracker in place for later
    // moves.
    if (column == nullptr || width < MinSize)
        return true;
    TQXGridView *grid = GetGrid();
    if (grid->GetDisplayOptions()->GetFitStyle() == TQXGridFitStyle::FitEven && column->GetGroup() == nullptr) {
        // C++ division truncates toward zero: -7 gives -3, and the odd pixel waits.
        const int half = (width - FStartWidth) / 2;
        TQXGridColumn *left = grid->GetVisibleColumn(column->GetDisplayIndex());
        TQXGridColumn *right = grid->GetVisibleColumn(column->GetDisplayIndex() + 1);
        // A half of zero, a missing neighbour, or either side falling below MinSize leaves both
        // widths unchanged. FStartWidth then keeps the old total, so the pending pixel counts on
        // the next move.
        if (half == 0 || left == nullptr || right == nullptr || left->GetWidth() + half < MinSize
            || right->GetWidth() - half < MinSize)
            return true;
        left->SetWidth(left->GetWidth() + half);
        right->SetWidth(right->GetWidth() - half);
        // FStartWidth advances by the pixels spent, not by the pointer's width. From 80, a width
        // of 87 spends 2 × 3 and leaves 86, so the odd pixel stays for the next move.
        FStartWidth += 2 * half;
    } else {
        // The group resize takes the change in pixels, not the new width.
        TQXGridColumnGroup::SetWidth(column, width - FStartWidth);
        FStartWidth = width;
    }
    return true;
}

void TQXColumnResizeTracker::DoCanceled(int, int)
{
    for (const TSavedWidth &saved : FSaved) {
        // The QPointer is null for a column freed since the save, so that entry is skipped.
        if (saved.Column == nullptr)
            continue;
        saved.Column->SetGroupWidth(saved.GroupWidth);
        saved.Column->SetGroupOffset(saved.GroupOffset);
    }
    // Widths last: each change reports itself to the grid, which lays the columns out anew.
    for (const TSavedWidth &saved : FSaved)
        if (saved.Column != nullptr) {
            // A column already at its saved width gets no SetWidth call. A top-level one is still
            // reported as changed, so its restored group width and offset are laid out.
            if (saved.Column->GetWidth() != saved.Width)
                saved.Column->SetWidth(saved.Width);
            else if (saved.Column->GetGroup() == nullptr)
                saved.Column->Changed(true);
        }
}

// --- Rows -----------------------------------------------------------------------------------------

TQXRowResizeTracker::TQXRowResizeTracker(TQXGridView *grid, std::shared_ptr<TQXRowResizeRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    if (layout == nullptr)
        return;
    // Laid-out positions: the fixed rows first, then the scrolled rows from TopItem.
    const int item = FRequest->GetItemIndex();
    const int fixed = layout->FixedItemCount();
    // Example: with 2 fixed rows and TopItem 10, item 12 sits at laid-out position 2 + 12 - 10 =
    // 4; a fixed item keeps its own index.
    const QRect r = layout->ItemRect(item < fixed ? item : fixed + item - grid->GetTopItem());
    FRowTop = r.top();
    FRowBottom = BottomOf(r);
}

bool TQXRowResizeTracker::DoStart(int, int y)
{
    // The offset from the row's bottom edge, kept for the whole drag.
    FOffset = y - FRowBottom;
    // All rows share one height, so the default row height is what a cancel restores.
    FStartHeight = GetGrid()->GetDisplayOptions()->GetDefaultRowHeight();
    return true;
}

bool TQXRowResizeTracker::DoDrag(int, int y)
{
    // Example: row top 40, a press at 63 over a bottom edge of 60 (offset 3), pointer now at 73:
    // height 73 - 3 - 40 = 30.
    const int height = y - FOffset - FRowTop;
    if (height >= MinSize)
        GetGrid()->GetDisplayOptions()->SetDefaultRowHeight(height);
    return true;
}

void TQXRowResizeTracker::DoCanceled(int, int) { GetGrid()->GetDisplayOptions()->SetDefaultRowHeight(FStartHeight); }

// --- Header and footer ----------------------------------------------------------------------------

TQXHeaderResizeTracker::TQXHeaderResizeTracker(TQXGridView *grid, std::shared_ptr<TQXHeaderResizeRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
    if (const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager()) {
        FHeaderTop = layout->HeaderBounds().top();
        FHeaderBottom = BottomOf(layout->HeaderBounds());
    }
}

bool TQXHeaderResizeTracker::DoStart(int, int y)
{
    // Same arithmetic as for the rows: the offset is taken from the header's bottom edge and the
    // height is measured from its top.
    FOffset = y - FHeaderBottom;
    FStartHeight = GetGrid()->GetHeader()->GetHeight();
    return true;
}

bool TQXHeaderResizeTracker::DoDrag(int, int y)
{
    const int height = y - FOffset - FHeaderTop;
    if (height >= MinSize)
        GetGrid()->GetHeader()->SetHeight(height);
    return true;
}

void TQXHeaderResizeTracker::DoCanceled(int, int) { GetGrid()->GetHeader()->SetHeight(FStartHeight); }

TQXFooterResizeTracker::TQXFooterResizeTracker(TQXGridView *grid, std::shared_ptr<TQXFooterResizeRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
    if (const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager()) {
        FFooterTop = layout->FooterBounds().top();
        FFooterBottom = BottomOf(layout->FooterBounds());
    }
}

bool TQXFooterResizeTracker::DoStart(int, int y)
{
    // The footer is grabbed by its top edge, so the offset is taken from FFooterTop.
    FOffset = y - FFooterTop;
    FStartHeight = GetGrid()->GetFooter()->GetHeight();
    return true;
}

bool TQXFooterResizeTracker::DoDrag(int, int y)
{
    // The bottom edge stays put and the height grows as the pointer rises: bottom 500, offset 1,
    // pointer at 430 gives 71.
    const int height = FFooterBottom + FOffset - y;
    if (height >= MinSize)
        GetGrid()->GetFooter()->SetHeight(height);
    return true;
}

void TQXFooterResizeTracker::DoCanceled(int, int) { GetGrid()->GetFooter()->SetHeight(FStartHeight); }

} // namespace QXGrids
