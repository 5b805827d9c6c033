/*
 * The default renderers for the grid's parts. Each DoDraw gets the cell model and the rectangle to
 * paint. Most hand the whole cell to the shared CellDrawing helpers. The indicator and check
 * renderers instead fill the background themselves and centre a picture or check box in the
 * rectangle. Only the header renderer overrides measuring, sizing its caption by its font.
 */
#include "PartCellRenderers.h"

#include "CellDrawing_p.h"
#include "GridCells.h"
#include "GridView.h"
#include "IndicatorImages_p.h"

#include <qxgrids/drawing/DrawingUtils.h>
#include <qxgrids/drawing/ImageList.h>

namespace QXGrids {

using namespace CellDrawing;

// --- Indicator ------------------------------------------------------------------------------------

QString TQXGridIndicatorCellRenderer::GetDisplayName() const { return QStringLiteral("indicator"); }

void TQXGridIndicatorCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    FillBackground(dc, StylesOf(*cell), rc);
    const auto *indicator = dynamic_cast<const TQXGridIndicatorCell *>(cell);
    // A cell that is not an indicator cell counts as ItemNormal, so it takes the text path below.
    const TQXGridItemState state = indicator != nullptr ? indicator->GetItemState() : ItemNormal;
    if (state != ItemNormal) {
        // Focused, updating and inserting are pictures 0, 1 and 2.
        const TQXImageList &images = IndicatorImages();
        // The picture index is the state's value less one, so a state of 1 draws picture 0.
        const int index = int(state) - 1;
        // The picture is centred by its device-independent size, so a high-resolution image takes
        // the same logical space as a plain one.
        const QPoint at = CentredIn(rc, images.GetImage(index).deviceIndependentSize().toSize());
        dc.DrawImage(&images, index, at.x(), at.y());
        // A state picture replaces the row's text; the two are never drawn together.
        return;
    }
    // Without a grid the text is always drawn; with one, only when its indicator shows something.
    const TQXGridView *grid = cell->GetIndex().Grid;
    if (grid == nullptr || grid->GetIndicator()->GetDisplayValue() != IndicatorNone)
        DrawDisplayText(dc, *cell, rc);
}

// --- States and check marks ------------------------------------------------------------------------

QString TQXGridStatesCellRenderer::GetDisplayName() const { return QStringLiteral("states"); }

void TQXGridStatesCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    DrawPlainCell(dc, *cell, rc);
}

QString TQXGridCheckCellRenderer::GetDisplayName() const { return QStringLiteral("check"); }

void TQXGridCheckCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    FillBackground(dc, StylesOf(*cell), rc);
    const TQXGridItem *item = cell->GetItem();
    // The box's size comes from the drawing context's style, so it follows that style rather than
    // the cell's styles.
    const QPoint at = CentredIn(rc, TQXDrawingUtils::CheckBoxSize(dc.GetStyle()));
    // A cell without an item draws an unchecked box.
    dc.DrawCheckBox(at.x(), at.y(), item != nullptr && item->IsChecked(), false);
}

// --- Header ---------------------------------------------------------------------------------------------

QString TQXGridHeaderCellRenderer::GetDisplayName() const { return QStringLiteral("header"); }

QSizeF TQXGridHeaderCellRenderer::DoMeasure(TQXGridCell *cell, double, double)
{
    const TQXFont *font = StylesOf(*cell).GetFont();
    // Without a font the result is a default-constructed QSizeF, which Qt treats as invalid (-1 by
    // -1). The hint width and height are ignored either way.
    if (font == nullptr)
        return QSizeF();
    const QSizeF size = TQXDrawingContext::MeasureText(cell->GetDisplayText(), font);
    // Each side is rounded separately, e.g. 37.4 by 15.6 becomes 37 by 16.
    return QSizeF(Round(size.width()), Round(size.height()));
}

void TQXGridHeaderCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    DrawPlainCell(dc, *cell, rc);
}

QString TQXGridHeaderCellHoverRenderer::GetDisplayName() const { return QStringLiteral("header hover"); }

void TQXGridHeaderCellHoverRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    // The mask is filled without a pen and takes the place of the base renderer's background, then
    // only the text is drawn over it.
    dc.DrawRect(StylesOf(*cell).GetHoveredMaskBackground(), nullptr, rc);
    DrawDisplayText(dc, *cell, rc);
}

QString TQXColumnGroupItemHeaderRenderer::GetDisplayName() const { return QStringLiteral("column group header"); }

void TQXColumnGroupItemHeaderRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    DrawPlainCell(dc, *cell, rc);
}

// --- Footers and row groups ------------------------------------------------------------------------------

QString TQXGridFooterCellRenderer::GetDisplayName() const { return QStringLiteral("footer"); }

void TQXGridFooterCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    DrawPlainCell(dc, *cell, rc);
}

QString TQXGridRowGroupHeaderCellRenderer::GetDisplayName() const { return QStringLiteral("row group header"); }

void TQXGridRowGroupHeaderCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    DrawPlainCell(dc, *cell, rc);
}

QString TQXGridRowGroupFooterCellRenderer::GetDisplayName() const { return QStringLiteral("row group footer"); }

void TQXGridRowGroupFooterCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    DrawPlainCell(dc, *cell, rc);
}

} // namespace QXGrids
