#include "CellRenderers.h"

#include <qxgrids/grid/CellDrawing_p.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridFactories.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <QPointF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QXGrids {

using namespace CellDrawing;

namespace {

// The value's text read as a number under the process's settings: "0" for empty and null, 0
// for a text that does not read.
double NumberOf(const TQXValue &value)
{
    double number = 0;
    if (value.IsEmpty() || value.IsNull() || !TryStrToFloat(value.ToString(), number) || std::isnan(number))
        return 0;
    return number;
}

// Where `number` lies between low and high, held to [0, 1]. A range without width (high not
// above low) has nothing between: a number past high is all of it, anything else none.
double ShareOf(double number, double low, double high)
{
    if (!(high > low))
        return number > high ? 1 : 0;
    const double share = (number - low) / (high - low);
    return share > 0 ? std::min(share, 1.0) : 0;  // a NaN share is none
}

// The start of a run of that length in [start, start + room) by the alignment; offsets halve
// toward zero.
int Aligned(int start, int room, int length, TQXAlignment alignment)
{
    switch (alignment) {
    case AlignNear: return start;
    case AlignCenter: return start + (room - length) / 2;
    case AlignFar: return start + room - length;
    }
    return start;
}

} // namespace

// --- Clickable ---------------------------------------------------------------------------------

Qt::CursorShape TQXClickableCellRenderer::GetCursor() const
{
    return FShowClickCursor ? FClickCursor : Qt::ArrowCursor;
}

// --- Check -------------------------------------------------------------------------------------

QString TQXCheckCellRenderer::GetDisplayName() const { return QStringLiteral("check"); }

bool TQXCheckCellRenderer::IsClickable(const QRect &, int, int, TShiftState) const { return true; }

// The cell takes every key so that typing over a check mark does not start a text edit.
bool TQXCheckCellRenderer::ProcessKey(int, TShiftState, const TQXGridCellIndex &) { return true; }

bool TQXCheckCellRenderer::Click(const QRect &r, int x, int y, const TQXGridCellIndex &index)
{
    return r.contains(x, y) && ToggleValue(index);
}

bool TQXCheckCellRenderer::IsChecked(const TQXValue &value)
{
    bool checked = false;
    return TryStrToBool(value.ToString(), checked) && checked;
}

// Refused before the row's edit begins, so that a refusal leaves no edit open: a column that
// is not Editable, a grid without an editable item source, a cell outside the items or bound to
// no field, and a row or field the data may not update.
bool TQXCheckCellRenderer::ToggleValue(const TQXGridCellIndex &index)
{
    const TQXGridDataColumn *column = index.GetDataColumn();
    const int field = index.GetDataField();
    if (column == nullptr || !column->GetEditable() || field < 0 || index.Grid == nullptr)
        return false;
    const auto *items = dynamic_cast<const TQXGridEditableItemProvider *>(index.Grid->GetItemSource());
    if (items == nullptr || index.Grid->GetItem(index.ItemIndex) == nullptr || !items->CanUpdate(index.ItemIndex, field))
        return false;
    if (!BeginEdit(index))
        return false;
    SetData(index, !IsChecked(GetData(index)));
    // The grid hears of buffered values only through its edit controller; show the new mark now.
    index.Grid->RefreshDataCell(index);
    return true;
}

// A 12 by 10 mark centred in the cell, smoothed; the state of smoothing is given back after.
void TQXCheckCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    const QRectF mark(rc.left() + (rc.width() - 12) / 2, rc.top() + (rc.height() - 10) / 2, 12, 10);
    const bool smoothing = dc.GetSmoothing();
    dc.SetSmoothing(true);
    if (IsChecked(cell->GetValue()))
        dc.DrawCheck(mark, styles.GetFigureBackground(), styles.GetFigureBorder());
    else
        dc.DrawCheck(mark, styles.GetFigureDisabledBackground(), nullptr);
    dc.SetSmoothing(smoothing);
}

// --- Bar ---------------------------------------------------------------------------------------

QString TQXBarCellRenderer::GetDisplayName() const { return QStringLiteral("bar"); }

double TQXBarCellRenderer::BarRatio(const TQXValue &value) const { return ShareOf(NumberOf(value), 0, FMaximum); }

QRectF TQXBarCellRenderer::BarRect(const QRectF &r, const TQXGridStyleBag &styles, const TQXValue &value) const
{
    const double left = styles.GetPaddingLeft(), right = styles.GetPaddingRight();
    const double room = r.width() - left - right, height = r.height() - 8;
    if (room < 0 || height <= 0)
        return QRectF();
    return QRectF(r.left() + left, r.top() + 4, room * BarRatio(value), height);
}

// The background; then the bar, filled and outlined with the figure styles. A bar of no width
// still draws its outline, a line where the bar would start.
void TQXBarCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    FillBackground(dc, styles, rc);
    const QRectF bar = BarRect(rc, styles, cell->GetValue());
    if (!bar.isNull())
        dc.DrawRect(styles.GetFigureBackground(), styles.GetFigureBorder(), bar);
}

// --- Rating ------------------------------------------------------------------------------------

int TQXRatingCellRenderer::Rate(const TQXValue &value) const
{
    if (FMaxRate <= 0)
        return 0;
    return std::clamp(Round(ShareOf(NumberOf(value), FMinValue, FMaxValue) * FMaxRate), 0, FMaxRate);
}

QSizeF TQXRatingCellRenderer::DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight)
{
    return TQXGridCellRenderer::DoMeasure(cell, hintWidth, hintHeight);
}

// Square shapes 2 pixels apart, as large as the box allows for MaxRate of them in a row; none
// when that is under 3 pixels.
void TQXRatingCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    constexpr int kGap = 2;
    const TQXGridStyleBag &styles = StylesOf(*cell);
    FillBackground(dc, styles, rc);
    const QRect box = ContentBox(rc, styles);
    if (FMaxRate <= 0 || box.isEmpty())
        return;
    const int size = std::min(box.height(), (box.width() - kGap * (FMaxRate - 1)) / FMaxRate);
    if (size < 3)
        return;
    const int length = FMaxRate * size + (FMaxRate - 1) * kGap;
    const int x = Aligned(box.left(), box.width(), length, styles.GetTextAlignment());
    const int y = Aligned(box.top(), box.height(), size, styles.GetLineAlignment());
    const int rate = Rate(cell->GetValue());
    for (int i = 0; i < FMaxRate; ++i) {
        const QRectF shape(x + i * (size + kGap), y, size, size);
        DrawShape(dc, shape, i < rate ? styles.GetFigureBackground() : styles.GetFigureDisabledBackground(),
                  styles.GetFigureBorder());
    }
}

void TQXRatingCellRenderer::DrawShape(TQXDrawingContext &dc, const QRectF &r, const TQXFill *fill,
                                      const TQXStroke *stroke) const
{
    switch (FRatingShape) {
    case RatingCircle:
        dc.DrawEllipse(fill, stroke, r);
        return;
    case RatingBox:
        dc.DrawRect(fill, stroke, r);
        return;
    case RatingStar: {
        // Five points, the first straight up; the inner corners on a circle 0.4 of the outer.
        QPointF points[10];
        const QPointF centre = r.center();
        const double outer = r.width() / 2, inner = outer * 0.4;
        for (int i = 0; i < 10; ++i) {
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double radius = i % 2 == 0 ? outer : inner;
            points[i] = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        dc.DrawPolygon(fill, stroke, points, 9);
        return;
    }
    }
}

// --- Pie ---------------------------------------------------------------------------------------

double TQXPieCellRenderer::Share(const TQXValue &value) const { return ShareOf(NumberOf(value), FMinValue, FMaxValue); }

QSizeF TQXPieCellRenderer::DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight)
{
    return TQXGridCellRenderer::DoMeasure(cell, hintWidth, hintHeight);
}

void TQXPieCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    FillBackground(dc, styles, rc);
    const QRect box = ContentBox(rc, styles);
    const int diameter = std::min(box.width(), box.height());
    if (diameter < 2)
        return;
    const QRectF disc(box.left() + (box.width() - diameter) / 2, box.top() + (box.height() - diameter) / 2, diameter,
                      diameter);
    const double share = Share(cell->GetValue());
    dc.DrawEllipse(styles.GetFigureDisabledBackground(), nullptr, disc);
    if (share >= 1) {
        dc.DrawEllipse(styles.GetFigureBackground(), nullptr, disc);
    } else if (share > 0) {
        // The slice as a polygon: the centre, then the arc clockwise from twelve o'clock, one
        // point every 1/64 of a turn at least.
        const int steps = std::max(2, int(std::ceil(64 * share)));
        const QPointF centre = disc.center();
        const double radius = diameter / 2.0;
        QVarLengthArray<QPointF, 66> points;
        points.append(centre);
        for (int i = 0; i <= steps; ++i) {
            const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * share * i / steps;
            points.append(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)));
        }
        dc.DrawPolygon(styles.GetFigureBackground(), nullptr, points.data(), int(points.size()) - 1);
    }
    dc.DrawEllipse(nullptr, styles.GetFigureBorder(), disc);
}

// --- Proxy -------------------------------------------------------------------------------------

QString TQXProxyCellRenderer::GetDisplayName() const { return QStringLiteral("custom"); }

void TQXProxyCellRenderer::SetRenderer(TQXGridCellRenderer *value)
{
    if (FRenderer == value)
        return;
    FRenderer = value;
    Changed();
}

// --- Kinds made by name --------------------------------------------------------------------------

void RegisterCellRenderers()
{
    TQXGridFactories::RegisterCellRenderer(QStringLiteral("bar"),
                                           [](QObject *owner) { return new TQXBarCellRenderer(owner); });
}

} // namespace QXGrids
