/*
 * Implements the base grid tool. Activate and Deactivate run the derived hooks only when the
 * active state really changes. A layout change lets the tool react and then resets its focus and
 * hover views. Hovering is gated by design time and the data provider. The remaining methods
 * forward layer, focus, cell-state and hint requests to the owning grid. FOwner is checked once in
 * the constructor, and every service then relies on it.
 */
#include "GridTool.h"

#include "GridElements.h"
#include "GridView.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>

namespace QXGrids {

TQXAbstractGridTool::TQXAbstractGridTool(TQXGridView *owner) : FOwner(owner)
{
    if (!owner)
        throw EArgumentNilException(QStringLiteral("owner is nil"));
}

void TQXAbstractGridTool::Activate()
{
    if (FActive)
        return;
    // The flag is set only after DoActivate returns, so a hook that throws leaves the tool
    // inactive and a later Activate runs it again.
    DoActivate();
    FActive = true;
}

void TQXAbstractGridTool::Deactivate()
{
    if (!FActive)
        return;
    DoDeactivate();
    FActive = false;
}

void TQXAbstractGridTool::GridLayoutChanged()
{
    // The derived hook runs first so the two resets see the new layout; both resets do nothing in
    // this base class.
    DoGridLayoutChanged();
    ResetFocusedView();
    ResetHoverView();
}

bool TQXAbstractGridTool::GetHovering() const
{
    // The stored flag is only a request: design time turns hovering off whatever it holds.
    if (FOwner->IsDesignTime() || !FHovering)
        return false;
    const TQXGridDataProvider *data = FOwner->GetDataProvider();
    // With no provider hovering stays on; with one, only a local provider allows it.
    return !data || data->IsLocal();
}

void TQXAbstractGridTool::SetHovering(bool value)
{
    // Setting the same value again does not call HoveringChanged.
    if (FHovering == value)
        return;
    FHovering = value;
    HoveringChanged();
}

bool TQXAbstractGridTool::AddFeedback(TQXSprite *sprite) { return FOwner->AddFeedbackElement(sprite); }
bool TQXAbstractGridTool::RemoveFeedback(TQXSprite *sprite) { return FOwner->RemoveFeedbackElement(sprite); }
bool TQXAbstractGridTool::ContainsFeedback(TQXSprite *sprite) const { return FOwner->ContainsFeedbackElement(sprite); }
bool TQXAbstractGridTool::AddSelectionView(TQXSprite *view) { return FOwner->AddSelectionElement(view); }
bool TQXAbstractGridTool::RemoveSelectionView(TQXSprite *view) { return FOwner->RemoveSelectionElement(view); }
TQXGridSelectionView *TQXAbstractGridTool::AddSelectionView(TQXGridSelectionItem *item) { return FOwner->AddSelectionView(item); }
bool TQXAbstractGridTool::RemoveSelectionView(TQXGridSelectionItem *item) { return FOwner->RemoveSelectionView(item); }
bool TQXAbstractGridTool::AddFocusView(TQXSprite *view) { return FOwner->AddFocusElement(view); }
bool TQXAbstractGridTool::RemoveFocusView(TQXSprite *view) { return FOwner->RemoveFocusElement(view); }
void TQXAbstractGridTool::SetLayoutLock(bool value) { FOwner->SetLayoutLock(value); }

void TQXAbstractGridTool::SetCellMouseEntered(TQXGridCellElement *cell, bool value)
{
    // A nil cell, as when no view exists for it, is ignored.
    if (cell)
        cell->SetMouseEntered(value);
}

void TQXAbstractGridTool::SetCellPushed(TQXGridCellElement *cell, bool value)
{
    if (cell)
        cell->SetPushed(value);
}

void TQXAbstractGridTool::OwnerSetFocused(const TQXGridCellIndex &index, bool select)
{
    FOwner->SetFocusedIndex(index, select);
}

TQXGridCellElement *TQXAbstractGridTool::FindCellView(const TQXGridCellIndex &index) const
{
    // Searches only the body's cell views.
    return FOwner->GetCellView(FOwner->GetBody(), index);
}

void TQXAbstractGridTool::ShowHint(int x, int y, const void *data, const QString &hint)
{
    FOwner->GetHintManager()->Show(x, y, data, hint);
}

void TQXAbstractGridTool::HideHint() { FOwner->GetHintManager()->Hide(); }

} // namespace QXGrids
