#include "FocusedView.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridUtils.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

#include <algorithm>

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
    // An unsmoothed stroke of width w covers (w - 1) div 2 pixels before its line and the rest
    // from it on: placed so, the outline stays inside the cell, and the cell's own repaint takes
    // it away when the focus leaves.
    const TQXStroke *stroke = options->GetMaskStroke();
    const int width = std::max(1, int(stroke->GetWidth()));
    const int before = (width - 1) / 2, after = width / 2;
    dc.DrawRect(nullptr, stroke,
                QRectF(focused.x() - origin.x() + before, focused.y() - origin.y() + before,
                       focused.width() - 1 - before - after, focused.height() - 1 - before - after));
}

namespace {
QString MaskName(TQXGridFocusMask::TKind kind)
{
    switch (kind) {
    case TQXGridFocusMask::RowHeader:
        return QStringLiteral("rowHeaderMask");
    case TQXGridFocusMask::ColumnHeader:
        return QStringLiteral("columnHeaderMask");
    case TQXGridFocusMask::ColumnFooter:
        break;
    }
    return QStringLiteral("columnFooterMask");
}
} // namespace

TQXGridFocusMask::TQXGridFocusMask(TQXGridView *grid, TKind kind)
    : TQXLayerElement(MaskName(kind)), FGrid(grid), FKind(kind)
{
    SetMouseEnabled(false);
}

QRect TQXGridFocusMask::CellBounds() const
{
    const TQXGridCellIndex &focus = FGrid->GetFocusedIndex();
    if (!FGrid->GetFocusOptions()->GetMaskVisible() || !focus.IsValid(FGrid))
        return QRect();
    const TQXSprite *cell = nullptr;
    switch (FKind) {
    case RowHeader:
        cell = FGrid->GetIndicatorView() ? FGrid->GetIndicatorView()->FindCell(focus.ItemIndex) : nullptr;
        break;
    case ColumnHeader:
        cell = FGrid->GetHeader()->GetVisible() ? FGrid->GetCellView(FGrid->GetHeader(), focus) : nullptr;
        break;
    case ColumnFooter:
        cell = FGrid->GetFooter()->GetVisible() ? FGrid->GetCellView(FGrid->GetFooter(), focus) : nullptr;
        break;
    }
    if (cell == nullptr || cell->GetParent() == nullptr || !cell->GetVisible())
        return QRect();
    QRect r = cell->BoundsByContainer().toRect();
    // A scrolled column's header or footer cell partly under the fixed columns shows only beside them.
    const TQXGridColumn *root = focus.Column->GetRoot();
    const TQXAbstractGridLayoutManager *layout = FGrid->GetLayoutManager();
    if (FKind != RowHeader && layout && root->GetDisplayIndex() >= layout->FixedColCount())
        r.setLeft(std::max(r.left(), layout->FixedBounds().left() + layout->FixedBounds().width()));
    // A header or footer cell reaches one pixel over the body, which scrolls beneath it.
    if (layout && FKind == ColumnHeader)
        r &= layout->HeaderBounds();
    else if (layout && FKind == ColumnFooter)
        r &= layout->FooterBounds();
    return r;
}

void TQXGridFocusMask::DoDraw(TQXDrawingContext &dc)
{
    const QRect cell = CellBounds();
    if (cell.isEmpty())
        return;
    static const TQXSolidBrush shade{TQXColor(Color)};
    // Pixel centres lie on whole coordinates: the cell's pixels are those whose centres lie
    // within half a pixel outside its edges.
    dc.SetSmoothing(false);
    const QPointF origin = BoundsByContainer().topLeft() + QPointF(0.5, 0.5);
    dc.DrawRect(&shade, nullptr, QRectF(QPointF(cell.topLeft()) - origin, QSizeF(cell.size())));
}

} // namespace QXGrids
