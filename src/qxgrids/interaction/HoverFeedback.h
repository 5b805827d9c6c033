#pragma once

#include <qxgrids/drawing/Sprite.h>

namespace QXGrids {

class TQXGridView;

// ============================================================================================
// TQXGridHoverFeedback ("hoverFeedback"): the tint over the cell under the pointer, filled and
// outlined with the grid's hovering colours, one pixel short on the right and at the bottom,
// and clipped to the data area of the fixed or the scrolled columns it lies in. A layer, so
// hit tests look through it to the cell below.
// ============================================================================================
class TQXGridHoverFeedback : public TQXLayerElement {
public:
    explicit TQXGridHoverFeedback(TQXGridView *grid);

    // Whether the feedback lies over the fixed columns (clipped to their area, else to the
    // scrolled columns').
    bool InFixedArea() const { return FInFixedArea; }
    void SetInFixedArea(bool value) { FInFixedArea = value; }

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridView *FGrid;
    bool FInFixedArea = false;
};

} // namespace QXGrids
