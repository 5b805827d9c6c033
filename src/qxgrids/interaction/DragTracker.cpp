#include "DragTracker.h"

#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/SelectionManager.h>

namespace QXGrids {

namespace {

// The body cell showing the address, and a point in its own coordinates.
TQXGridDataCellElement *DataCellView(TQXGridView *grid, const TQXGridCellIndex &index)
{
    return dynamic_cast<TQXGridDataCellElement *>(grid->GetCellView(grid->GetBody(), index));
}

QPointF LocalPoint(const TQXSprite *sprite, int x, int y) { return QPointF(x, y) - sprite->BoundsByContainer().topLeft(); }

} // namespace

// --- The base -------------------------------------------------------------------------------------

bool TQXGridDragTracker::Start(int x, int y)
{
    if (!DoStart(x, y))
        return false;
    FActivated = true;
    FStartPos = QPoint(x, y);
    return true;
}

bool TQXGridDragTracker::Drag(int x, int y)
{
    if (FCurrent == QPoint(x, y))
        return true;
    FCurrent = QPoint(x, y);
    return DoDrag(x, y);
}

void TQXGridDragTracker::Stop(int x, int y, bool completed)
{
    struct Deactivate {
        bool &Activated;
        ~Deactivate() { Activated = false; }
    } deactivate{FActivated};
    if (completed)
        DoCompleted(x, y);
    else
        DoCanceled(x, y);
    DoEnded();
}

// --- Selections -----------------------------------------------------------------------------------

TQXGridSelectTracker::TQXGridSelectTracker(TQXGridView *grid, std::shared_ptr<TQXGridSelectRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
}

bool TQXGridSelectTracker::DoStart(int, int)
{
    TQXGridView *grid = GetGrid();
    TQXGridSelectionManager *selections = grid->GetSelectionManager();
    const TQXGridSelectionStyle style = FRequest->GetSelectStyle();
    const TQXGridCellIndex &pressed = FRequest->GetIndex();
    selections->ClearOthers(style);
    const TShiftState shift = FRequest->GetShift();
    if (shift.testFlag(ssShift)) {
        if (TQXGridSelectionItem *current = selections->GetCurrent()) {
            FItem = current;
            FItem->Resize(pressed);
            return true;
        }
        const TQXGridCellIndex &focus = FRequest->GetFocus();
        const bool fromFocus = grid->GetSelectOptions()->GetMode() == SelectExtended && focus.IsValid(grid);
        FItem = selections->Add(fromFocus ? focus : pressed, pressed, style);
    } else if (shift.testFlag(ssCtrl)) {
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
    auto *edit = dynamic_cast<TQXCellEditRequest *>(FRequest->GetSyncRequest().get());
    if (edit == nullptr)
        return;
    TQXGridDataCellElement *cell = DataCellView(GetGrid(), edit->GetIndex());
    auto *renderer = cell ? dynamic_cast<TQXGridDataCellRenderer *>(cell->GetRenderer()) : nullptr;
    if (renderer == nullptr || !renderer->GetEditWhenClick())
        return;
    const QPointF local = LocalPoint(cell, x, y);
    const QRect r(0, 0, qRound(cell->GetWidth()), qRound(cell->GetHeight()));
    renderer->Click(r, int(local.x()), int(local.y()), edit->GetIndex());
}

bool TQXGridSelectTracker::HoldsItem() const
{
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

bool TQXRangeSelectTracker::DoDrag(int x, int y)
{
    if (!HoldsItem())
        return true;
    TQXGridView *grid = GetGrid();
    if (FItem->GetStyle() == SelectRows) {
        const int row = grid->MouseToIndex(x, y).ItemIndex;
        if (row >= 0 && row < grid->GetItemCount())
            FItem->Resize(grid->GetIndex(row, static_cast<TQXGridColumn *>(nullptr)));
        return true;
    }
    TQXSprite *under = grid->FindElementAt(x, y);
    auto *cell = under ? under->FindAncestor<TQXGridIndexedCellElement>() : nullptr;
    if (cell == nullptr || cell->GetIndex().Column == nullptr)
        return true;
    const bool dataCell = dynamic_cast<TQXGridDataCellElement *>(cell) != nullptr;
    if (FItem->GetStyle() == SelectColumns) {
        if (dataCell || dynamic_cast<TQXGridHeaderCellElement *>(cell) != nullptr)
            FItem->Resize(cell->GetIndex());
    } else if (dataCell && cell->GetIndex().ItemIndex >= 0 && cell->GetIndex().ItemIndex < grid->GetItemCount()) {
        FItem->Resize(cell->GetIndex());
    }
    return true;
}

// --- Cell buttons ---------------------------------------------------------------------------------

TQXCellButtonTracker::TQXCellButtonTracker(TQXGridView *grid, std::shared_ptr<TQXCellButtonRequest> request)
    : TQXGridDragTracker(grid), FRequest(std::move(request))
{
}

bool TQXCellButtonTracker::IsEditButton() const { return dynamic_cast<TQXEditButtonRequest *>(FRequest.get()) != nullptr; }

// Looked up each time: the row's cells may have been laid out anew since the press.
TQXGridDataCellElement *TQXCellButtonTracker::Cell() const { return DataCellView(GetGrid(), FRequest->GetIndex()); }

bool TQXCellButtonTracker::InButton(int x, int y) const
{
    TQXGridDataCellElement *cell = Cell();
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
    SetStates(true, true);
    return true;
}

bool TQXCellButtonTracker::DoDrag(int x, int y)
{
    SetStates(true, InButton(x, y));
    return true;
}

void TQXCellButtonTracker::DoEnded()
{
    if (TQXGridDataCellElement *cell = Cell()) {
        cell->SetButtonState(false, false);
        cell->SetEditButtonState(false, false);
    }
}

} // namespace QXGrids
