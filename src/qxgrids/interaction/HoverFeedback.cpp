/*
 * Paints the hover tint that the selection tool places over a cell. Each paint reads the grid's
 * hovering options and clips to the data area picked by the fixed-area flag, which the tool sets
 * before it moves the layer.
 */
#include "HoverFeedback.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridUtils.h>
#include <qxgrids/grid/GridView.h>

namespace QXGrids {

TQXGridHoverFeedback::TQXGridHoverFeedback(TQXGridView *grid) : TQXLayerElement(QStringLiteral("hoverFeedback")), FGrid(grid)
{
    SetMouseEnabled(false);
}

void TQXGridHoverFeedback::DoDraw(TQXDrawingContext &dc)
{
    const TQXGridHoveringOptions *options = FGrid->GetHoveringOptions();
    if (!options->GetMaskVisible())
        return;
    const QRectF clip = GetClipBounds(FGrid, this, !FInFixedArea);
    if (clip.isEmpty())
        return;
    dc.SetClip(float(clip.x()), float(clip.y()), float(clip.width()), float(clip.height()));
    dc.SetSmoothing(true);
    // The rectangle is in the layer's own coordinates and falls one pixel short of its width and
    // its height.
    dc.DrawRect(options->GetMaskFill(), options->GetMaskStroke(), QRectF(0, 0, GetWidth() - 1, GetHeight() - 1));
}

} // namespace QXGrids
