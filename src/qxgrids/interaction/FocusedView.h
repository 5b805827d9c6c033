#pragma once

#include <qxgrids/drawing/Sprite.h>

namespace QXGrids {

class TQXGridView;

// ============================================================================================
// TQXGridFocusedView ("focusedView"): the outline of the focused cell, drawn with the grid's
// focus stroke inside the cell's edges, without smoothing, and clipped to the data area of the
// fixed or the scrolled columns the cell lies in. A layer over the whole grid that finds the focused cell as it draws, so that the cells' own repaints when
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

// ============================================================================================
// TQXGridFocusMask: a light shade (black at an alpha of 31) over the cell that heads the focus:
// the indicator cell of the focused row ("rowHeaderMask"), or the header or the footer cell of
// the focused column ("columnHeaderMask", "columnFooterMask"). Like the focused view a layer
// over the whole grid that finds its cell as it draws; the grid repaints those cells when the
// focus moves to another row or column.
// ============================================================================================
class TQXGridFocusMask : public TQXLayerElement {
public:
    enum TKind { RowHeader, ColumnHeader, ColumnFooter };
    static constexpr quint32 Color = 0x1F000000;

    TQXGridFocusMask(TQXGridView *grid, TKind kind);
    TKind GetKind() const { return FKind; }
    // The cell shaded now, in container coordinates; empty when none shows.
    QRect CellBounds() const;

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridView *FGrid;
    TKind FKind;
};

} // namespace QXGrids
