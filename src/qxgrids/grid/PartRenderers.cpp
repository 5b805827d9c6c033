/*
 * Holds the drawing and measuring bodies behind the default renderers. Region renderers receive
 * the grid and draw from its parts' styles. Head and foot renderers receive a bar and draw from
 * its head or foot styles. Item renderers receive a row item together with its styles. The helpers
 * in the anonymous namespace do the fills and the one-pixel lines through the drawing context, and
 * the fixed regions draw the fixed columns' bar after their fill, so the bar ends up on top.
 */
#include "PartRenderers.h"

#include "CellDrawing_p.h"
#include "GridCells.h"
#include "GridView.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/DrawingUtils.h>

namespace QXGrids {

using namespace CellDrawing;

namespace {

// Height of a group header or footer row whatever height hint arrives; only the width follows the
// hint.
constexpr int kGroupRowHeight = 23;
// Offset in pixels of the empty message's top-left from R's top-left, used on both axes.
constexpr int kEmptyMessageInset = 8;

// A fill with no stroke over the whole rectangle.
void Fill(TQXDrawingContext &dc, const TQXFill *fill, const QRectF &r) { dc.DrawRect(fill, nullptr, r); }

void VerticalLine(TQXDrawingContext &dc, const TQXStroke *stroke, qreal x, qreal top, qreal bottom)
{
    dc.DrawLine(stroke, QPointF(x, top), QPointF(x, bottom));
}

void HorizontalLine(TQXDrawingContext &dc, const TQXStroke *stroke, qreal y, qreal left, qreal right)
{
    dc.DrawLine(stroke, QPointF(left, y), QPointF(right, y));
}

// The fixed columns' bar along R's right edge, when it is at least a pixel wide.
void DrawFixedColumnsBar(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    const TQXGridFixedCols *fixed = grid->GetFixedCols();
    // A bar width of zero or below draws nothing at all, not even the right border.
    const int width = fixed->GetBarWidth();
    if (width < 1)
        return;
    const TQXGridViewStyles *bar = fixed->GetBarStyles();
    // The bar takes the last width pixels of R: with R from x 100 to 300 and width 4 it spans x
    // 296 to 300.
    Fill(dc, bar->GetBackground(), QRectF(r.right() - width, r.top(), width, r.height()));
    // The right border goes on R's last pixel column, x = right - 1, over the bar's fill, and only
    // when its width is at least 1.
    if (bar->GetBorderRightWidth() >= 1)
        VerticalLine(dc, bar->GetBorderRight(), r.right() - 1, r.top(), r.bottom());
}

// A header or footer region: its own background while there is no column to cover it.
void DrawColumnsRegion(TQXGridView *grid, const TQXGridVisualObject &part, TQXDrawingContext &dc, const QRectF &r)
{
    Fill(dc, grid->GetVisibleColumnCount() == 0 ? part.GetStyles()->GetBackground() : TQXFill::White(), r);
}

void DrawFixedColumnsRegion(TQXGridView *grid, const TQXGridVisualObject &part, TQXDrawingContext &dc, const QRectF &r)
{
    // Without fixed columns the fixed header or footer takes the part's own background and gets no
    // bar; with them it is white with the bar along its right edge.
    if (!grid->HasFixedColumns()) {
        Fill(dc, part.GetStyles()->GetBackground(), r);
        return;
    }
    Fill(dc, TQXFill::White(), r);
    DrawFixedColumnsBar(grid, dc, r);
}

const TQXGridBar &BarOf(const TQXGridVisualObject *model)
{
    // The model must be a TQXGridBar, or the assertion fails with this message, so the head and
    // foot renderers accept only bar models.
    const auto *bar = dynamic_cast<const TQXGridBar *>(model);
    QX_ASSERT(bar != nullptr, "model is not TQXGridBar");
    return *bar;
}

void FillHead(const TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    Fill(dc, BarOf(model).GetHeadStyles()->GetBackground(), r);
}

void FillFoot(const TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    Fill(dc, BarOf(model).GetFootStyles()->GetBackground(), r);
}

} // namespace

// --- Regions ------------------------------------------------------------------------------------

void TQXEmptyBodyRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    const TQXGridBody *body = grid->GetBody();
    // The empty styles, not the body's usual styles, supply background, font and foreground here.
    const TQXGridViewStyles *styles = body->GetEmptyStyles();
    Fill(dc, styles->GetBackground(), r);
    // An empty EmptyMessage falls back to the fixed default text passed to DrawText.
    const QString &message = body->GetEmptyMessage();
    const TQXFont *font = styles->GetFont();
    // Without a font the background is still filled but no message is drawn.
    if (font != nullptr)
        dc.DrawText(message.isEmpty() ? QStringLiteral("표시할 데이터가 없습니다.") : message, font,
                    styles->GetForeground(), float(r.left() + kEmptyMessageInset), float(r.top() + kEmptyMessageInset));
}

void TQXGridBodyRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    Fill(dc, grid->GetBody()->GetStyles()->GetBackground(), r);
}

void TQXGridFixedBodyRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    // Unlike the fixed header and footer, the fixed body draws the bar without checking
    // HasFixedColumns; its fill comes from the fixed columns' styles.
    Fill(dc, grid->GetFixedCols()->GetStyles()->GetBackground(), r);
    DrawFixedColumnsBar(grid, dc, r);
}

QSizeF TQXGridIndicatorRenderer::DoMeasure(TQXGridView *grid, int, int hintHeight)
{
    // Width is the indicator's MinWidth; the height hint passes through unchanged, so the layout
    // decides the height.
    return QSizeF(grid->GetIndicator()->GetMinWidth(), hintHeight);
}

QSizeF TQXStatesBarRenderer::DoMeasure(TQXGridView *grid, int, int hintHeight)
{
    return QSizeF(grid->GetStatesBar()->GetMinWidth(), hintHeight);
}

// The grid is not consulted; the region is plain white.
void TQXStatesBarRenderer::DoDraw(TQXGridView *, TQXDrawingContext &dc, const QRectF &r) { Fill(dc, TQXFill::White(), r); }

QSizeF TQXCheckBarRenderer::DoMeasure(TQXGridView *grid, int, int hintHeight)
{
    return QSizeF(grid->GetCheckBar()->GetMinWidth(), hintHeight);
}

void TQXCheckBarRenderer::DoDraw(TQXGridView *, TQXDrawingContext &dc, const QRectF &r) { Fill(dc, TQXFill::White(), r); }

QSizeF TQXGridHeaderRenderer::DoMeasure(TQXGridView *grid, int hintWidth, int)
{
    // Height is the header's MinHeight; the width hint passes through.
    return QSizeF(hintWidth, grid->GetHeader()->GetMinHeight());
}

void TQXGridHeaderRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    DrawColumnsRegion(grid, *grid->GetHeader(), dc, r);
}

QSizeF TQXGridFooterRenderer::DoMeasure(TQXGridView *grid, int hintWidth, int)
{
    return QSizeF(hintWidth, grid->GetFooter()->GetMinHeight());
}

void TQXGridFooterRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    DrawColumnsRegion(grid, *grid->GetFooter(), dc, r);
}

QSizeF TQXGridFixedHeaderRenderer::DoMeasure(TQXGridView *grid, int hintWidth, int)
{
    // Measures from the same header MinHeight as the scrolled header, so both bands get the same
    // height.
    return QSizeF(hintWidth, grid->GetHeader()->GetMinHeight());
}

void TQXGridFixedHeaderRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    DrawFixedColumnsRegion(grid, *grid->GetHeader(), dc, r);
}

QSizeF TQXGridFixedFooterRenderer::DoMeasure(TQXGridView *grid, int hintWidth, int)
{
    return QSizeF(hintWidth, grid->GetFooter()->GetMinHeight());
}

void TQXGridFixedFooterRenderer::DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r)
{
    DrawFixedColumnsRegion(grid, *grid->GetFooter(), dc, r);
}

// --- Head and foot squares ------------------------------------------------------------------------

void TQXIndicatorHeadRenderer::DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    FillHead(model, dc, r);
}

void TQXStatesBarHeadRenderer::DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    FillHead(model, dc, r);
}

void TQXCheckBarHeadRenderer::DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    FillHead(model, dc, r);
    // Besides being a bar for FillHead, the model must also be a TQXGridCheckBar.
    const auto *bar = dynamic_cast<const TQXGridCheckBar *>(model);
    QX_ASSERT(bar != nullptr, "model is not TQXGridCheckBar");
    if (bar->GetShowAll()) {
        // CentredIn gives the top-left at which a box of the style's check-box size sits centred
        // in R.
        const QPoint at = CentredIn(r, TQXDrawingUtils::CheckBoxSize(dc.GetStyle()));
        dc.DrawCheckBox(at.x(), at.y(), bar->GetAllChecked(), false);
    }
}

void TQXIndicatorFootRenderer::DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    FillFoot(model, dc, r);
}

void TQXStatesBarFootRenderer::DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    FillFoot(model, dc, r);
}

void TQXCheckBarFootRenderer::DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r)
{
    FillFoot(model, dc, r);
}

// --- Row items ----------------------------------------------------------------------------------------

QSizeF TQXGridRowGroupHeaderRenderer::DoMeasure(TQXGridItem *, TQXGridViewStyles *, int hintWidth, int)
{
    return QSizeF(hintWidth, kGroupRowHeight);
}

void TQXGridRowGroupHeaderRenderer::DoDraw(TQXGridItem *item, TQXGridViewStyles *styles, TQXDrawingContext &dc,
                                           const QRectF &rc)
{
    const auto *group = dynamic_cast<const TQXGridGroupItem *>(item);
    // Both checks come before any drawing, so a failing item or null styles leaves R untouched.
    QX_ASSERT(group != nullptr, "item is not TQXGridGroupItem");
    QX_ASSERT(styles != nullptr, "styles is nil");

    Fill(dc, styles->GetBackground(), rc);
    // Each border is drawn only when present with positive width, on R's last pixel column or last
    // pixel row.
    if (const TQXStroke *right = styles->GetBorderRight(); right != nullptr && right->GetWidth() > 0)
        VerticalLine(dc, right, rc.right() - 1, rc.top(), rc.bottom());
    if (const TQXStroke *bottom = styles->GetBorderBottom(); bottom != nullptr && bottom->GetWidth() > 0)
        HorizontalLine(dc, bottom, rc.bottom() - 1, rc.left(), rc.right());

    const int level = group->GetLevel();
    // With IndentSize 20 and R's left at 0, a level-3 group's sign box spans x 40 to 60 at full
    // row height.
    const QRectF sign(rc.left() + (level - 1) * FIndentSize, rc.top(), FIndentSize, rc.height());
    // The sign uses a fixed font and fill rather than the row styles, so style changes leave it as
    // is.
    dc.DrawText(group->GetExpanded() ? QStringLiteral("-") : QStringLiteral("+"), TQXFont::Default11(), TQXFill::Yellow(),
                sign, AlignCenter, AlignCenter);

    // The label is the one the group's header cell shows.
    TQXGridRowGroupHeaderCell cell;
    // Filling a header cell with a default index, the item and the styles gives it the display
    // text, so the row shows the same label as that cell.
    cell.Fill(TQXGridCellIndex(), item, styles);
    // The label starts one indent past the sign column: level 2 with IndentSize 20 gives labelLeft
    // = R's left + 40, running to R's right.
    const qreal labelLeft = rc.left() + level * FIndentSize;
    const QRectF label(labelLeft, rc.top(), rc.right() - labelLeft, rc.height());
    // No font means no label, though the background, borders and sign are still drawn.
    if (const TQXFont *font = styles->GetFont())
        dc.DrawText(cell.GetDisplayText(), font, styles->GetForeground(), label, AlignNear, AlignCenter);
}

QSizeF TQXGridRowGroupFooterRenderer::DoMeasure(TQXGridItem *, TQXGridViewStyles *, int hintWidth, int)
{
    return QSizeF(hintWidth, kGroupRowHeight);
}

void TQXGridRowGroupFooterRenderer::DoDraw(TQXGridItem *item, TQXGridViewStyles *, TQXDrawingContext &, const QRectF &)
{
    QX_ASSERT(dynamic_cast<const TQXGridGroupFooter *>(item) != nullptr, "item is not TQXGroupFooter");
}

} // namespace QXGrids
