/*
 * Draws, after the cells, the lines that belong to no cell: the right edge of the body, the line
 * under the body when the footer stands below it, and the fixed rows' bar. PrepareLines stores the
 * grid and its layout manager. DoDraw reads the bounds, the horizontal scroll position and the
 * styles from them at each paint, so it draws nothing until it has been prepared once.
 */
#include "GridLines.h"

#include "GridView.h"
#include "LayoutManager.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Stroke.h>

#include <algorithm>
#include <cmath>

namespace QXGrids {

void TQXGridLinesElementImpl::PrepareLines(TQXGridView *grid, TQXAbstractGridLayoutManager *layout, const QRect &)
{
    // The rect argument is not kept; each paint reads the bounds from the layout anew.
    FGrid = grid;
    FLayout = layout;
}

// Without smoothing, so the lines stay one pixel wide. B is the body, F the footer, L the
// horizontal scroll position.
void TQXGridLinesElementImpl::DoDraw(TQXDrawingContext &dc)
{
    if (FGrid == nullptr || FLayout == nullptr)
        return;
    dc.SetSmoothing(false);
    const QRect b = FLayout->BodyBounds();
    const QRect f = FLayout->FooterBounds();
    const int left = FGrid->GetLeftPos();
    const int bodyRight = b.x() + b.width();
    const int bodyBottom = b.y() + b.height();
    const TQXGridStyleBag *body = FGrid->GetBody()->GetStyles();

    if (const TQXStroke *right = body->GetBorderRight(); right && right->GetWidth() > 0) {
        // The body's right edge in client coordinates. With the body ending at 500 and scrolled 40
        // to the right, x is 460, and the line is drawn only when 460 lies inside the client
        // width.
        const float x = float(bodyRight - left);
        if (x < FGrid->ClientWidth()) {
            // Moved left by about half the stroke width so the stroke lies inside the edge. It
            // runs down to one pixel above whichever comes first, the footer or the body's bottom.
            const float at = x - (right->GetWidth() + 1) / 2;
            dc.DrawLine(right, at, 0.0f, at, float(std::min(f.y(), bodyBottom) - 1));
        }
    }
    // Drawn only when the footer starts below the body's bottom, so there is a gap for the line to
    // close.
    if (const TQXStroke *bottom = body->GetBorderBottom(); f.y() > bodyBottom && bottom && bottom->GetWidth() > 0) {
        const float y = bodyBottom - (bottom->GetWidth() + 1) / 2;
        dc.DrawLine(bottom, 0.0f, y, float(bodyRight - left - 1), y);
    }

    // Clipped to the grid's right edge and the footer's top, so the bar never paints into the
    // footer.
    dc.SetClip(0, 0, FLayout->GridBounds().x() + FLayout->GridBounds().width(), f.y());
    const int barHeight = FGrid->GetFixedRows()->GetBarHeight();
    if (FLayout->FixedHeight() > 0 && barHeight > 0) {
        const TQXGridStyleBag *bar = FGrid->GetFixedRows()->GetBarStyles();
        // The bar sits right under the fixed rows. A body at 30 with fixed rows 50 high gives y0 =
        // 80, and a 3-pixel bar then fills 80 to 82, with its bottom border on 82.
        const int y0 = b.y() + FLayout->FixedHeight();
        if (TQXFill *fill = bar->GetBackground())
            dc.DrawRect(fill, nullptr, QRect(0, y0, bodyRight - left, barHeight));
        if (bar->GetBorderBottomWidth() >= 1)
            dc.DrawLine(bar->GetBorderBottom(), 0.0f, float(y0 + barHeight - 1), float(bodyRight - left - 1),
                        float(y0 + barHeight - 1));
    }
}

} // namespace QXGrids
