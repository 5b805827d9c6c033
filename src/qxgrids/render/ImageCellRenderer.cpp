/*
 * Draws one picture per cell, fetched from a loader and fitted into the cell's content box. DoDraw
 * fills the background and works out the box, then asks the loader for the key that GetKey builds,
 * within Group. The loader's callback places the image with FitImage, then clips and smooths only
 * when needed. The setters skip equal values and otherwise call Changed to repaint.
 */
#include "ImageCellRenderer.h"

#include <qxgrids/data/DataProvider.h>
#include <qxgrids/drawing/Bitmap.h>
#include <qxgrids/grid/CellDrawing_p.h>
#include <qxgrids/model/ItemModel.h>

#include <QPainter>

#include <algorithm>

namespace QXGrids {

using namespace CellDrawing;

namespace {

// Scaled lengths, rounded; held to a length no cell reaches, so that a needle-thin image
// stretched across a box cannot overflow an int (the drawing is clipped to the box anyway).
int ScaledLength(double length)
{
    // 1 << 24 is 16777216, well inside int range, so rounding after the clamp cannot overflow.
    constexpr double kLongest = 1 << 24;
    return Round(std::clamp(length, -kLongest, kLongest));
}

} // namespace

QString TQXImageCellRenderer::GetDisplayName() const { return QStringLiteral("image"); }

void TQXImageCellRenderer::SetLoader(TQXImageLoader *value)
{
    // An equal value returns early, so setting the same loader again causes no repaint.
    if (FLoader == value)
        return;
    FLoader = value;
    Changed();
}

void TQXImageCellRenderer::SetGroup(const QString &value)
{
    if (FGroup == value)
        return;
    FGroup = value;
    Changed();
}

void TQXImageCellRenderer::SetKeyField(const QString &value)
{
    if (FKeyField == value)
        return;
    FKeyField = value;
    Changed();
}

QString TQXImageCellRenderer::GetKey(TQXGridCell *cell) const
{
    if (FKeyField.isEmpty())
        return cell->GetValue().ToString();
    const TQXGridItem *item = cell->GetItem();
    if (item == nullptr)
        return QString();
    const TQXGridDataProvider *data = item->GetDataSource();
    // GetFieldIndex answers -1 for a name the data does not know, and the key then comes from the
    // cell's own data field.
    int field = data != nullptr ? data->GetFieldIndex(FKeyField) : -1;
    if (field < 0)
        field = cell->GetIndex().GetDataField();
    return field >= 0 ? item->GetData(field).ToString() : QString();
}

QRect TQXImageCellRenderer::FitImage(const QSize &image, const QRect &box, TQXContentFit fit)
{
    const int w = image.width(), h = image.height(), W = box.width(), H = box.height();
    // A zero or negative side on either size gives an empty rect, which DoDraw treats as nothing
    // to draw.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return QRect();
    const int left = box.left(), top = box.top();
    QRect placed;
    switch (fit) {
    case FitNone:
        placed = QRect(left, top, w, h);
        break;
    case FitCenter:
        // Integer division truncates toward zero: with W 10 and w 13 the offset is -3 / 2 = -1, so
        // the image overhangs the box and DoDraw clips it.
        placed = QRect(left + (W - w) / 2, top + (H - h) / 2, w, h);
        break;
    case FitBoth:
        placed = box;
        break;
    case FitWidth: {
        // Example: a 200x100 image in a box 50 wide gets height 100 * 50 / 200 = 25.
        const int height = ScaledLength(double(h) * W / w);
        placed = QRect(left, top + (H - height) / 2, W, height);
        break;
    }
    case FitHeight: {
        const int width = ScaledLength(double(w) * H / h);
        placed = QRect(left + (W - width) / 2, top, width, H);
        break;
    }
    case FitAuto: {
        // Example: 200x100 into 50x50 gives scale min(0.5, 0.25) = 0.25, so 50x25. Then W/width =
        // 1 is not above H/height = 2, so the image is centred vertically at top + 12.
        const double scale = std::min(double(H) / h, double(W) / w);
        const int width = ScaledLength(w * scale), height = ScaledLength(h * scale);
        if (width <= 0 || height <= 0)
            return QRect();
        // Centred along the side that has room to spare.
        if (double(W) / width > double(H) / height)
            placed = QRect(left + (W - width) / 2, top, width, height);
        else
            placed = QRect(left, top + (H - height) / 2, width, height);
        break;
    }
    }
    return placed.isEmpty() ? QRect() : placed;
}

void TQXImageCellRenderer::DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    const TQXGridStyleBag &styles = StylesOf(*cell);
    FillBackground(dc, styles, rc);
    TQXImageLoader *loader = FLoader.data();
    const QRect box = ContentBox(rc, styles);
    // Paddings wider than the cell leave no room: nothing to load for.
    if (loader == nullptr || box.isEmpty())
        return;

    const TQXContentFit fit = styles.GetContentFit();
    QImage bitmap;
    // The callback runs before Load returns, so capturing box and fit by reference is sound.
    // bitmap is only the loader's out-parameter.
    loader->Load(FGroup, GetKey(cell), [&](const QString &, const QString &, QImage &image, int) {
        if (image.isNull())
            return;
        const QRect placed = FitImage(image.deviceIndependentSize().toSize(), box, fit);
        if (placed.isEmpty())
            return;
        const TQXBitmap native(image);
        // An image larger than its box would paint over the cells around it; a scaled one is
        // filtered, as photographs shrunk to a cell need.
        const bool clip = !box.contains(placed);
        // This compares against the pixel size rather than the device-independent size, so an
        // image whose device pixel ratio is not 1 counts as scaled.
        const bool scaled = placed.size() != image.size();
        // Save is called only when the clip or a render hint changes, and 0 marks that there is
        // nothing to restore.
        const unsigned saved = clip || scaled ? dc.Save() : 0;
        if (clip)
            dc.SetClip(box.x(), box.y(), box.width(), box.height());
        if (scaled)
            dc.GetPainter().setRenderHint(QPainter::SmoothPixmapTransform);
        dc.DrawImage(&native, placed.x(), placed.y(), placed.width(), placed.height());
        if (saved != 0)
            dc.Restore(saved);
    }, bitmap);
}

} // namespace QXGrids
