#include "SelectionTool.h"

#include "HoverFeedback.h"

#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

#include <algorithm>
#include <cstdlib>

namespace QXGrids {

namespace {

constexpr int HoverLockDistance = 5;  // pixels the pointer moves before a hover lock lifts

bool IsDataCell(const TQXGridCellElement *cell) { return dynamic_cast<const TQXGridDataCellElement *>(cell) != nullptr; }

} // namespace

TQXGridSelectionTool::TQXGridSelectionTool(TQXGridView *owner)
    : TQXAbstractGridTool(owner), FHoverFeedback(TQXSprite::CreateFree<TQXGridHoverFeedback>(owner))
{
}

// The feedback leaves the grid's layer by itself when it goes.
TQXGridSelectionTool::~TQXGridSelectionTool() = default;

// --- Hover ----------------------------------------------------------------------------------------

bool TQXGridSelectionTool::ShowsFeedback(TQXGridCellElement *cell) const
{
    auto *indexed = dynamic_cast<TQXGridIndexedCellElement *>(cell);
    if (indexed == nullptr || indexed->GetIndex().ItemIndex < 0 || indexed->GetIndex() == GetOwner()->GetFocusedIndex()
        || !GetOwner()->GetHoveringOptions()->GetEnabled())
        return false;
    return !IsDataCell(cell) || (GetHovering() && !FHoverLock);
}

void TQXGridSelectionTool::SetHoveredCell(TQXGridCellElement *cell)
{
    if (GetOwner()->IsDesignTime())
        return;
    if (IsDataCell(cell) && (!GetHovering() || FHoverLock))
        cell = nullptr;  // body cells wait for hovering and for the lock to lift
    TQXGridCellElement *old = FHoveredCell.Get();
    if (cell == old)
        return;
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
    bounds.setLeft(std::max<qreal>(bounds.left(), indicatorRight));
    const TQXGridColumn *column = static_cast<TQXGridIndexedCellElement *>(cell)->GetIndex().Column;
    const TQXGridColumn *root = column ? column->GetRoot() : nullptr;
    FHoverFeedback->SetInFixedArea(root && root->GetDisplayIndex() >= 0 && root->GetDisplayIndex() < layout->FixedColCount());
    FHoverFeedback->SetBounds(bounds);  // repaints where it was and where it goes
    if (!ContainsFeedback(FHoverFeedback.get()))
        AddFeedback(FHoverFeedback.get());
}

void TQXGridSelectionTool::SetHoverLock()
{
    FHoverLock = true;
    FHoverLockPos = FPointer;
}

void TQXGridSelectionTool::HoveringChanged() { SetHoveredCell(nullptr); }

// A grid going away has freed its columns already: its cells are left alone.
void TQXGridSelectionTool::DoDeactivate()
{
    if (GetOwner()->IsDestroying() || GetOwner()->IsDisposing())
        FHoveredCell = nullptr;
    else
        SetHoveredCell(nullptr);
}

void TQXGridSelectionTool::DoGridLayoutChanged() { SetHoverLock(); }

void TQXGridSelectionTool::DoKeyDown(int &, TShiftState)
{
    SetHoverLock();
    SetHoveredCell(nullptr);
}

void TQXGridSelectionTool::DoMouseMove(TShiftState, int x, int y)
{
    FPointer = QPoint(x, y);
    if (FHoverLock && (std::abs(x - FHoverLockPos.x()) > HoverLockDistance || std::abs(y - FHoverLockPos.y()) > HoverLockDistance))
        FHoverLock = false;
    TQXSprite *under = GetOwner()->FindElementAt(x, y);
    SetHoveredCell(under ? under->FindAncestor<TQXGridCellElement>() : nullptr);
}

} // namespace QXGrids
