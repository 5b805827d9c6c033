/*
 * Draws data cells and answers their edit calls. GetText picks the cell's text: a value that reads
 * as a number is formatted with the styles' number format, anything else uses the display text,
 * and the styles' affixes wrap either one. DoMeasure and DoDraw both take their text from GetText,
 * so the measured text and the drawn text agree. DoDraw fills the background, then DrawIcon draws
 * the icon and shrinks the content box, and the text goes into what is left. The edit methods
 * forward to the cell index's grid and its item source, and the interaction hooks always answer
 * false.
 */
#include "DataCellRenderer.h"

#include "CellDrawing_p.h"
#include "Column.h"
#include "GridView.h"

#include <qxgrids/common/FormatFloat.h>
#include <qxgrids/drawing/ImageList.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <cmath>

namespace QXGrids {

using namespace CellDrawing;

namespace {

// Whether the value reads as a number for a number format. Empty, null and text that is no
// number do not: they show their display text instead of failing the paint.
bool ReadsAsNumber(const TQXValue &value, double &number)
{
    // Empty and Null never reach a conversion, so they cannot raise or turn into 0.
    switch (value.Kind()) {
    case TQXValueKind::Empty:
    case TQXValueKind::Null:
        return false;
    case TQXValueKind::String:
        // A string must parse, and the parsed number must not be NaN, or the cell falls back to
        // its display text.
        return TryStrToFloat(value.StringRef(), number) && !std::isnan(number);
    default:
        // Any other kind is converted with AsDouble, and a NaN result is refused just like a
        // parsed one.
        number = value.AsDouble();
        return !std::isnan(number);
    }
}

} // namespace

TQXGridDataCellRenderer::TQXGridDataCellRenderer(QObject *owner) : TQXGridCellRenderer(owner) {}

QString TQXGridDataCellRenderer::GetDisplayName() const { return QStringLiteral("default"); }

bool TQXGridDataCellRenderer::IsClickable(const QRect &, int, int, TShiftState) const { return false; }

bool TQXGridDataCellRenderer::ProcessKey(int, TShiftState, const TQXGridCellIndex &) { return false; }

bool TQXGridDataCellRenderer::Click(const QRect &, int, int, const TQXGridCellIndex &) { return false; }

QString TQXGridDataCellRenderer::GetText(TQXGridCell *cell)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    const QString format = styles.GetNumberFormat();
    double number = 0;
    // The format is checked first, so without one the value is never converted.
    if (!format.isEmpty() && ReadsAsNumber(cell->GetValue(), number))
        return WithAffixes(FormatFloat(format, number), styles);
    return WithAffixes(cell->GetDisplayText(), styles);
}

QSizeF TQXGridDataCellRenderer::DoMeasure(TQXGridCell *cell, double, double)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    const TQXFont *font = styles.GetFont();
    // Without a font the text counts as zero size, and the width is then only the two paddings.
    const QSizeF text = font != nullptr ? TQXDrawingContext::MeasureText(GetText(cell), font) : QSizeF();
    // Each side is rounded up on its own, and only the width gets paddings: text 40.3 x 15.2 with
    // paddings 2 and 3 gives 41 + 5 = 46 wide and 16 high.
    return QSizeF(std::ceil(text.width()) + styles.GetPaddingLeft() + styles.GetPaddingRight(), std::ceil(text.height()));
}

// 1. the background over R; 2. the content box, R less the paddings on whole pixels; 3. the
// icon takes its part of the box; 4. the text in what is left, on one line, clipped.
void TQXGridDataCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    FillBackground(dc, styles, rc);
    const QRect box = DrawIcon(cell, dc, ContentBox(rc, styles));
    // An empty box, either from a centred icon or from paddings or an icon that use up the whole
    // cell, means no text is drawn.
    if (box.isEmpty())
        return;
    CellDrawing::DrawText(dc, GetText(cell), styles, box);
}

QRect TQXGridDataCellRenderer::DrawIcon(TQXGridCell *cell, TQXDrawingContext &dc, const QRect &box)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    const int index = styles.GetIconIndex();
    const TQXGridDataColumn *column = cell->GetIndex().GetDataColumn();
    const TQXImageList *images = column != nullptr ? column->GetImageList() : nullptr;
    // Any of these three leaves the box whole and draws no icon.
    if (index < 0 || images == nullptr || index >= images->GetCount())
        return box;

    // The image's device-independent size is used, so placement works in logical pixels whatever
    // the image's pixel ratio.
    const QSize size = images->GetImage(index).deviceIndependentSize().toSize();
    const int w = size.width(), h = size.height();
    const int o = styles.GetIconOffset(), p = styles.GetIconPadding();
    // Edges with right and bottom exclusive; the divisions truncate toward zero.
    int left = box.left(), top = box.top(), right = left + box.width(), bottom = top + box.height();
    const int width = box.width(), height = box.height();
    switch (styles.GetIconLocation()) {
    case IconLeft:
        // Centred vertically, with truncating division: box height 20 and icon 16 give top + 2,
        // while icon 25 gives (20 - 25) / 2 = -2, so the icon starts 2 pixels above the box.
        dc.DrawImage(images, index, left + o, top + (height - h) / 2);
        // The text area loses the icon, its offset and its padding: w 16, o 2, p 4 move the left
        // edge 22 pixels right.
        left += w + o + p;
        break;
    case IconRight:
        // Mirrors IconLeft: the icon sits o pixels in from the right edge, and the right edge
        // moves left by the same sum.
        dc.DrawImage(images, index, right - w - o, top + (height - h) / 2);
        right -= w + o + p;
        break;
    case IconTop:
        dc.DrawImage(images, index, left + (width - w) / 2, top + o);
        top += h + o + p;
        break;
    case IconBottom:
        dc.DrawImage(images, index, left + (width - w) / 2, bottom - h - o);
        bottom -= h + o + p;
        break;
    case IconCenter:
        dc.DrawImage(images, index, left + (width - w) / 2, top + (height - h) / 2);
        // A centred icon covers the text area, so nothing is left for the text.
        return QRect();
    }
    // An icon wider or taller than the box leaves a negative size here; QRect::isEmpty is then
    // true, so DoDraw skips the text.
    return QRect(left, top, right - left, bottom - top);
}

bool TQXGridDataCellRenderer::BeginEdit(const TQXGridCellIndex &index)
{
    // The grid's Edit decides the result; a null grid answers false without a call.
    return index.Grid != nullptr && index.Grid->Edit(index);
}

TQXValue TQXGridDataCellRenderer::GetData(const TQXGridCellIndex &index) const
{
    return index.Grid != nullptr ? index.Grid->GetCellData(index) : TQXValue();
}

void TQXGridDataCellRenderer::SetData(const TQXGridCellIndex &index, const TQXValue &value)
{
    const int field = index.GetDataField();
    // dynamic_cast yields null for a source that is not editable, and the write is then skipped
    // without an error.
    auto *items = index.Grid != nullptr ? dynamic_cast<TQXGridEditableItemProvider *>(index.Grid->GetItemSource()) : nullptr;
    if (items != nullptr && field >= 0)
        items->UpdateData(index.ItemIndex, field, value);
}

QString TQXGridDataGroupCellRenderer::GetDisplayName() const { return QStringLiteral("group"); }

} // namespace QXGrids
