#include "FocusedView.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridUtils.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

namespace QXGrids {

TQXGridFocusedView::TQXGridFocusedView(TQXGridView *grid) : TQXLayerElement(QStringLiteral("focusedView")), FGrid(grid)
{
    SetMouseEnabled(false);
}

void TQXGridFocusedView::DoDraw(TQXDrawingContext &dc)
{
    const TQXGridFocusOptions *options = FGrid->GetFocusOptions();
    if (!options->GetMaskVisible())
        return;
    const QRect focused = GetFocusedRect(FGrid);
    if (focused.isEmpty())
        return;
    const TQXGridColumn *root = FGrid->GetFocusedIndex().Column->GetRoot();
    const bool fixed = root->GetDisplayIndex() >= 0 && root->GetDisplayIndex() < FGrid->GetLayoutManager()->FixedColCount();
    const QRectF clip = GetClipBounds(FGrid, this, !fixed);
    if (clip.isEmpty())
        return;
    const QPointF origin = BoundsByContainer().topLeft();
    dc.SetClip(float(clip.x()), float(clip.y()), float(clip.width()), float(clip.height()));
    dc.SetSmoothing(false);
    dc.DrawRect(nullptr, options->GetMaskStroke(),
                QRectF(focused.x() - origin.x(), focused.y() - origin.y(), focused.width() - 1, focused.height() - 1));
}

} // namespace QXGrids
