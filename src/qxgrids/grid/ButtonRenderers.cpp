/*
 * Draws the buttons inside data cells. The base class's public Measure, Render and HitTest forward
 * to virtual Do* methods, which the subclasses override. The default renderer draws the column's
 * button by the column's Button setting. The edit renderer draws the editor's button by its own
 * FButton. Both place the button in ButtonBox and skip cells outside a data column.
 */
#include "ButtonRenderers.h"

#include "Cell.h"
#include "CellDrawing_p.h"
#include "Column.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>

namespace QXGrids {

namespace {

constexpr int kButtonHeight = 17;
// The default button is 3 pixels wider than it is high: 20 by 17.
constexpr int kButtonWidth = kButtonHeight + 3;

// A null result marks a cell outside a data column, which both DoDraw overrides skip.
const TQXGridDataColumn *DataColumnOf(const TQXGridCell *cell) { return cell->GetIndex().GetDataColumn(); }

} // namespace

// --- TQXGridCellButtonRenderer ----------------------------------------------------------------------

void TQXGridCellButtonRenderer::Render(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered,
                                       bool pressed, bool focused)
{
    // Checking here lets every DoDraw override take a non-null cell.
    QX_ASSERT(cell != nullptr, "cell is nil");
    DoDraw(cell, dc, rc, hovered, pressed, focused);
}

QSizeF TQXGridCellButtonRenderer::DoMeasure(const TQXGridCellIndex &, int hintWidth, int hintHeight)
{
    // The base accepts whatever size the caller hints.
    return QSizeF(hintWidth, hintHeight);
}

void TQXGridCellButtonRenderer::DoDraw(TQXGridCell *, TQXDrawingContext &, const QRectF &, bool, bool, bool) {}

// The base reports every point as a hit.
bool TQXGridCellButtonRenderer::DoHitTest(int, int) { return true; }

QRect TQXGridCellButtonRenderer::ButtonBox(const QRectF &rc)
{
    // With rc rounded to left 10, top 20, 100 by 25, the box is left 11, top 20 + (25 - 17) / 2 =
    // 24, width 97 and height 17. Integer division puts an odd spare pixel below the box.
    const QRect r = CellDrawing::Rounded(rc);
    return QRect(r.left() + 1, r.top() + (r.height() - kButtonHeight) / 2, r.width() - 3, kButtonHeight);
}

// --- TQXGridDefaultButtonRenderer ---------------------------------------------------------------------

QSizeF TQXGridDefaultButtonRenderer::DoMeasure(const TQXGridCellIndex &, int, int hintHeight)
{
    // The width is fixed at 20 whatever the hint; only the height follows the hint.
    return QSizeF(kButtonWidth, hintHeight);
}

void TQXGridDefaultButtonRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered,
                                          bool pressed, bool)
{
    const TQXGridDataColumn *column = DataColumnOf(cell);
    if (column == nullptr)
        return;
    // The column's Button setting chooses the glyph, independent of the editor renderer's FButton.
    switch (column->GetButton()) {
    case ButtonAction:
        dc.DrawEllipsisButton(ButtonBox(rc), true, hovered, pressed);
        break;
    case ButtonPopup:
        dc.DrawMenuButton(ButtonBox(rc), true, hovered, pressed);
        break;
    case ButtonNone:
        break;
    }
}

// --- TQXGridEditButtonRenderer ------------------------------------------------------------------------

void TQXGridEditButtonRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered,
                                       bool pressed, bool)
{
    // The column is only checked to exist; which button is drawn comes from FButton.
    if (DataColumnOf(cell) == nullptr)
        return;
    const QRect box = ButtonBox(rc);
    switch (FButton) {
    case ButtonCombo:
        dc.DrawButton(box, true, hovered, pressed);
        // The arrow is drawn over the push button's face, so the button must be drawn first.
        DrawComboArrow(dc, box, pressed);
        break;
    case ButtonEllipsis:
        dc.DrawEllipsisButton(box, true, hovered, pressed);
        break;
    case ButtonCalendar:
        DrawCalendar(dc, box, pressed);
        break;
    }
}

// A black triangle pointing down, centred in the button's face.
void TQXGridEditButtonRenderer::DrawComboArrow(TQXDrawingContext &dc, const QRect &box, bool pressed) const
{
    const QRect face = box.adjusted(1, 1, -1, -1);
    // Centres an 8 by 5 area in the face. For a face 95 wide, x0 is face.left() + 43.
    const int x0 = face.left() + (face.width() - 8) / 2;
    const int y0 = face.top() + (face.height() - 5) / 2;
    // d is the one-pixel offset that gives the pressed look.
    const int d = pressed ? 1 : 0;
    const QPointF points[] = {{qreal(x0 + d), qreal(y0 + d)}, {qreal(x0 + 9), qreal(y0 + d)}, {qreal(x0 + d + 4), qreal(y0 + 5)}};
    dc.DrawPolygon(TQXFill::Black(), nullptr, points, 2);
}

// A calendar page: a white sheet with a dark top bar, a light grid of days and one day marked
// in blue.
void TQXGridEditButtonRenderer::DrawCalendar(TQXDrawingContext &dc, QRect box, bool pressed) const
{
    // The shift comes before the inset, so the whole page moves down and right together.
    if (pressed)
        box.translate(1, 1);
    // `box` is a copy, so these adjustments do not reach the caller.
    box.adjust(2, 2, -2, -2);
    const int left = box.left(), top = box.top();
    // Right and bottom are one past the last pixel. For left 13 and width 93, right is 106.
    const int right = left + box.width(), bottom = top + box.height();  // exclusive
    dc.DrawRect(TQXFill::White(), TQXStroke::DimGray(), left, top, box.width(), box.height());
    // These two lines, on the top row and the one below it, form the dark top bar.
    dc.DrawLine(TQXStroke::DimGray(), left, top, right, top);
    dc.DrawLine(TQXStroke::DimGray(), left, top + 1, right, top + 1);
    // Three vertical day lines, 3 pixels apart, run from just above the bottom edge up to just
    // below the bar.
    for (const int x : {left + 3, left + 6, left + 9})
        dc.DrawLine(TQXStroke::LightGray(), x, bottom - 1, x, top + 2);
    // Two horizontal lines at 5 and 8 pixels below the top, one pixel in from each side, complete
    // the grid.
    for (const int y : {top + 5, top + 8})
        dc.DrawLine(TQXStroke::LightGray(), left + 1, y, right - 1, y);
    // The marked day is a 3 by 3 blue outline at offset (6, 6), drawn with nullptr as its fill.
    dc.DrawRect(nullptr, TQXStroke::Blue(), left + 6, top + 6, 3, 3);
}

} // namespace QXGrids
