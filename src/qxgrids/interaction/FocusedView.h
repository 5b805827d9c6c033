#pragma once

#include <qxgrids/drawing/Sprite.h>

namespace QXGrids {

class TQXGridView;

// ============================================================================================
// TQXGridFocusedView ("focusedView"): the outline of the focused cell, drawn with the grid's
// focus stroke one pixel inside the cell's right and bottom edges, without smoothing, and
// clipped to the data area of the fixed or the scrolled columns the cell lies in. A layer over
// the whole grid that finds the focused cell as it draws, so that the cells' own repaints when
// the focus moves redraw the outline where it leaves and where it goes.
// ============================================================================================
class TQXGridFocusedView : public TQXLayerElement {
public:
    explicit TQXGridFocusedView(TQXGridView *grid);

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridView *FGrid;
};

} // namespace QXGrids
