#pragma once

// How a grid shows its selection: one mask over the whole control with a rectangle per selected
// run, and the views a tool asks for while it follows one item (a drag in progress). Both are
// layers, so hit tests look through them to the cells below, and both are drawn with the select
// options' fill and stroke inside the data area, leaving out the focused cell when the focus
// frame shows.

#include <qxgrids/drawing/Sprite.h>

#include <QList>
#include <QRect>

namespace QXGrids {

class TQXGridSelectionItem;
class TQXGridView;

// ============================================================================================
// TQXGridSelectionMask ("selectionMask"): the selection's rectangles in control coordinates.
// A rectangle added over others whose union is a rectangle again becomes that union; other
// overlaps stay apart. The rectangles are drawn as one region: each pixel of their union is
// tinted once, and the outline runs around the union, not through it.
// ============================================================================================
class TQXGridSelectionMask : public TQXLayerElement {
public:
    explicit TQXGridSelectionMask(TQXGridView *grid);

    void Clear();
    void AddRect(const QRect &rect);
    const QList<QRect> &GetRects() const { return FRects; }
    // A selection of one cell is not drawn while the focus frame shows it.
    bool IsSingleCell() const { return FSingleCell; }
    void SetSingleCell(bool value) { FSingleCell = value; }
    // The rectangles that draw now (none for a single cell under the focus frame).
    QList<QRect> GetDrawnRects() const;

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridView *FGrid;
    QList<QRect> FRects;
    bool FSingleCell = true;
};

// ============================================================================================
// TQXGridSelectionView ("selectView"): one selection item's rectangle, placed by the grid at
// every layout (hidden while the item is not on screen). The item must outlive the view; the
// grid drops the view when the item leaves the selection.
// ============================================================================================
class TQXGridSelectionView : public TQXLayerElement {
public:
    TQXGridSelectionView(TQXGridView *grid, TQXGridSelectionItem *item);

    TQXGridSelectionItem *GetItem() const { return FItem; }

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridView *FGrid;
    TQXGridSelectionItem *FItem;
};

} // namespace QXGrids
