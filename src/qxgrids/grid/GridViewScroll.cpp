// TQXGridView: scrolling. The top scrolled item and the horizontal pixel offset, kept inside
// what the items and columns allow whether or not a bar shows; scroll-bar actions, the wheel
// (notches, fine wheels and touchpads alike) and bringing a cell into view.
//
// A one-row step asks the sprite control to move the back buffer and draw only the strip that
// came into view; the layout still runs before that paint, but it paints no more than the strip.
#include "GridView.h"

#include "LayoutManager.h"

#include <qxgrids/host/ScrollBarAdapter.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace QXGrids {

namespace {

constexpr int WheelNotch = 120;        // angle units of one notch
constexpr int WheelRowsPerNotch = 2;   // rows one notch scrolls
constexpr int WheelStepsPerNotch = 6;  // horizontal scroll steps one notch scrolls

// Adds a wheel delta to what is left over from earlier events of the same direction and takes
// whole units out: a fine wheel or a touchpad adds up to a unit instead of being rounded away
// or up on every event.
int TakeUnits(int &rest, int delta, int unit)
{
    if ((rest > 0 && delta < 0) || (rest < 0 && delta > 0))
        rest = 0;  // a turn the other way starts afresh
    rest += delta;
    const int units = rest / unit;
    rest -= units * unit;
    return units;
}

} // namespace

// --- Ranges -------------------------------------------------------------------------------------------

int TQXGridView::MaxTopIndex() const
{
    const int fixed = FLayoutManager->FixedItemCount();
    const int scrolled = GetItemCount() - fixed;
    const int page = std::max(1, FLayoutManager->AvaliableItemCount());
    return std::max(0, scrolled - page);
}

int TQXGridView::MaxLeftPos() const
{
    if (FDisplayOptions->GetFitStyle() != TQXGridFitStyle::FitNone)
        return 0;
    const int page = std::max(1, ClientWidth() - BarsWidth(*FLayoutManager));
    return std::max(0, FLayoutManager->ColumnsLength() - page);
}

// --- Vertical -----------------------------------------------------------------------------------------

// Before the first layout nothing is known of pages: the value is only kept inside the items.
void TQXGridView::SetTopIndex(int value)
{
    const bool fromBar = std::exchange(FCheckScrolling, false);
    if (!FLayouted || !FLayoutManager) {
        value = std::clamp(value, 0, std::max(GetItemCount() - 1, 0));
        if (value != FTopIndex) {
            FTopIndex = value;
            RefreshView();
        }
        return;
    }
    value = std::max(0, std::min(value, MaxTopIndex()));
    if (value == FTopIndex)
        return;
    const int step = value - FTopIndex;
    // The row that leaves at the top (scrolling on) or enters there (scrolling back).
    const int rowHeight = std::abs(step) == 1 && fromBar ? FLayoutManager->MeasureItemHeight(
                                                               FLayoutManager->FixedItemCount() + std::min(value, FTopIndex))
                                                         : 0;
    FTopIndex = value;
    ScrolledTo(Qt::Vertical, value);
    if (rowHeight > 0 && ScrollWindow(step, rowHeight))
        return;
    RefreshView();
}

bool TQXGridView::ScrollWindow(int rows, int rowHeight)
{
    if (IsDestroying() || FUpdateLock > 0 || !HandleAllocated())
        return false;
    const QRect area = FLayoutManager->ScrollBounds();
    const int rowsBottom = std::min(area.bottom() + 1, FLayoutManager->BodyBounds().bottom() + 1);
    const QRect strip = rows > 0 ? QRect(area.left(), rowsBottom - rowHeight, area.width(), area.bottom() + 1 - (rowsBottom - rowHeight))
                                 : QRect(area.left(), area.top(), area.width(), rowHeight);
    if (!SetScrollWindow(area, rows > 0 ? -rowHeight : rowHeight, strip & area))
        return false;
    SetFocusedIndex(FFocusedIndex, true);
    InvalidateLayout();
    return true;
}

// The bar shows the new position, and the tool places its views anew.
void TQXGridView::ScrolledTo(Qt::Orientation bar, int position)
{
    TQXScrollInfo info = GetScrollInfo(bar);
    if (info.Pos != position && info.Max > 0) {
        info.Pos = position;
        SetScrollInfo(bar, info);
    }
    if (FActiveTool)
        FActiveTool->GridLayoutChanged();
}

int TQXGridView::GetTopItem() const { return FTopIndex + (FLayoutManager ? FLayoutManager->FixedItemCount() : 0); }

void TQXGridView::SetTopItem(int value) { SetTopIndex(value - (FLayoutManager ? FLayoutManager->FixedItemCount() : 0)); }

// --- Horizontal ---------------------------------------------------------------------------------------

void TQXGridView::SetLeftPos(int value)
{
    value = std::max(value, 0);
    if (FLayouted && FLayoutManager)
        value = std::min(value, MaxLeftPos());
    if (value == FLeftPos)
        return;
    FLeftPos = value;
    ScrolledTo(Qt::Horizontal, value);
    RefreshView();
}

// The index counts the scrolled columns only (0 is the first column after the fixed ones).
void TQXGridView::SetLeftCol(int index)
{
    if (!FLayoutManager || !FLayouted)
        return;
    const int fixed = FLayoutManager->FixedColCount();
    const int count = FLayoutManager->ColumnCount() - fixed;
    if (count <= 0)
        return;
    index = std::clamp(index, 0, count - 1);
    SetLeftPos(FLayoutManager->ColumnBounds(fixed + index).left());
}

// --- Scroll bars and the wheel ------------------------------------------------------------------------

void TQXGridView::Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos)
{
    if (isVisible() && CanFocus() && GetTabStop() && !IsDesigning())
        SetFocus();
    if (!FLayoutManager)
        return;
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    if (bar == Qt::Vertical) {
        const int page = std::max(1, layout.FullItemCount());
        int pos = FTopIndex;
        switch (code) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK: pos = trackPos; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = MaxTopIndex(); break;
        default: return;
        }
        FCheckScrolling = true;
        SetTopIndex(pos);
        return;
    }
    const int fixed = layout.FixedColCount();
    const int first = layout.FirstCol() - fixed;  // the first scrolled column on screen
    switch (code) {
    case SB_LINELEFT: SetLeftPos(FLeftPos - FHorzScrollStep); break;
    case SB_LINERIGHT: SetLeftPos(FLeftPos + FHorzScrollStep); break;
    case SB_PAGELEFT: {
        const int left = layout.ColumnBounds(layout.FirstCol()).left();
        SetLeftCol(left < FLeftPos ? first : first - 1);
        break;
    }
    case SB_PAGERIGHT: SetLeftCol(first + 1); break;
    case SB_THUMBTRACK: SetLeftPos(trackPos); break;
    default: break;
    }
}

// Vertical turns move whole rows: a notch two, a touchpad a row per row height of pixels.
// Horizontal turns, and vertical ones with Shift, move the columns sideways. The wheel works
// whether or not a bar shows; while a drop-down list is open it belongs to the list.
bool TQXGridView::MouseWheel(TShiftState shift, QPoint angleDelta, QPoint pixelDelta, QPoint)
{
    if (FInList)
        return true;
    if (shift.testFlag(ssShift) && angleDelta.x() == 0 && pixelDelta.x() == 0) {
        angleDelta = QPoint(angleDelta.y(), 0);
        pixelDelta = QPoint(pixelDelta.y(), 0);
    }
    const bool pixels = !pixelDelta.isNull();
    if (const int dy = pixels ? pixelDelta.y() : angleDelta.y()) {
        const int rowHeight = std::max(1, FLayoutManager ? FLayoutManager->ItemBounds(0).height() : 0);
        const int rows = pixels ? TakeUnits(FWheelRest.ry(), dy, rowHeight)
                                : TakeUnits(FWheelRest.ry(), dy, WheelNotch) * WheelRowsPerNotch;
        if (rows != 0)
            SetTopIndex(FTopIndex - rows);
    }
    if (const int dx = pixels ? pixelDelta.x() : angleDelta.x()) {
        const int moved = pixels ? TakeUnits(FWheelRest.rx(), dx, 1)
                                 : TakeUnits(FWheelRest.rx(), dx, WheelNotch) * WheelStepsPerNotch * FHorzScrollStep;
        if (moved != 0)
            SetLeftPos(FLeftPos - moved);
    }
    return true;
}

// --- Bringing a cell into view ------------------------------------------------------------------------

void TQXGridView::MakeCellVisible(const TQXGridCellIndex &index)
{
    if (!FLayouted || !FLayoutManager || !index.IsValid(this))
        return;
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    const int item = index.ItemIndex;
    if (item >= layout.FixedItemCount()) {
        const int full = std::max(1, layout.FullItemCount());
        const int top = GetTopItem();
        if (item < top)
            SetTopItem(std::max(0, item));
        else if (item >= top + full)
            SetTopItem(std::max(0, item - full + 1));
    }
    TQXGridColumn *column = index.Column;
    if (column == nullptr)
        return;
    if (column->GetRoot()->GetDisplayIndex() < layout.FixedColCount())
        return;
    const QRect r = layout.DataColumnRect(column);
    const QRect body = layout.BodyBounds();
    if (r.left() - body.left() < FLeftPos)
        SetLeftPos(r.left() - body.left());
    else if (layout.GridBounds().right() < r.right() - FLeftPos)
        SetLeftPos(r.right() - layout.GridBounds().right());
}

} // namespace QXGrids
