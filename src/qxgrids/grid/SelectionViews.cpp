#include "SelectionViews.h"

#include "GridOptions.h"
#include "GridUtils.h"
#include "GridView.h"
#include "SelectionManager.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>

#include <QRegion>

namespace QXGrids {

namespace {

qint64 Area(const QRect &r) { return qint64(r.width()) * r.height(); }

// The pixels of a region that have a neighbour outside it, diagonals included: its outline.
QRegion Outline(const QRegion &region)
{
    QRegion inner = region;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                inner &= region.translated(dx, dy);
    return region.subtracted(inner);
}

// Fills each rectangle of a region exactly (the clip keeps the fill to its pixels, whatever the
// drawing context's half-pixel offset does to the edges); the rectangles do not overlap, so no
// pixel is tinted twice.
void FillRegion(TQXDrawingContext &dc, const TQXFill *fill, const QRegion &region)
{
    for (const QRect &r : region) {
        const unsigned saved = dc.Save();
        dc.SetClip(r.x(), r.y(), r.width(), r.height());
        dc.DrawRect(fill, nullptr, r.adjusted(-1, -1, 1, 1));
        dc.Restore(saved);
    }
}

// The union of the rectangles (in the sprite's coordinates), inside the data area and around
// the focused cell while its frame shows: filled once with the select options' fill, and its
// outline drawn in the colour of their stroke, so that overlapping items read as one selection
// without edges running through it.
void DrawSelection(TQXDrawingContext &dc, const TQXGridView *grid, const TQXSprite *sprite, const QList<QRect> &rects)
{
    const QRectF clip = GetClipBounds(grid, sprite, false);
    if (clip.isEmpty() || rects.isEmpty())
        return;
    dc.SetClip(float(clip.x()), float(clip.y()), float(clip.width()), float(clip.height()));
    if (grid->GetFocusOptions()->GetMaskVisible()) {
        const QRect focused = GetFocusedRect(grid);
        if (!focused.isEmpty()) {
            const QRectF hole = sprite->ContainerToSprite(QRectF(focused));
            dc.ExcludeClip(float(hole.x()), float(hole.y()), float(hole.width()), float(hole.height()));
        }
    }
    QRegion selected;
    for (const QRect &r : rects)
        selected += r;
    const TQXGridSelectOptions *options = grid->GetSelectOptions();
    if (options->GetMaskFill() != nullptr)
        FillRegion(dc, options->GetMaskFill(), selected);
    if (const TQXStroke *stroke = options->GetMaskStroke())
        FillRegion(dc, TQXSolidBrush::Temp(TQXColor::FromQColor(stroke->GetNative().color())), Outline(selected));
}

} // namespace

// --- TQXGridSelectionMask ---------------------------------------------------------------------------

TQXGridSelectionMask::TQXGridSelectionMask(TQXGridView *grid) : TQXLayerElement(QStringLiteral("selectionMask")), FGrid(grid)
{
    SetMouseEnabled(false);
}

void TQXGridSelectionMask::Clear() { FRects.clear(); }

// Only a union that is a rectangle again is taken: a bounding box would show cells that are
// not selected.
void TQXGridSelectionMask::AddRect(const QRect &rect)
{
    if (rect.isEmpty())
        return;
    QRect added = rect;
    for (bool merged = true; merged;) {
        merged = false;
        for (qsizetype i = 0; i < FRects.size(); ++i) {
            const QRect &earlier = FRects[i];
            if (!earlier.intersects(added))
                continue;
            const QRect united = earlier | added;
            if (Area(united) != Area(earlier) + Area(added) - Area(earlier & added))
                continue;
            added = united;
            FRects.removeAt(i);
            merged = true;
            break;
        }
    }
    FRects.append(added);
}

QList<QRect> TQXGridSelectionMask::GetDrawnRects() const
{
    if (FSingleCell && FGrid->GetFocusOptions()->GetMaskVisible())
        return {};
    return FRects;
}

void TQXGridSelectionMask::DoDraw(TQXDrawingContext &dc) { DrawSelection(dc, FGrid, this, GetDrawnRects()); }

// --- TQXGridSelectionView ---------------------------------------------------------------------------

TQXGridSelectionView::TQXGridSelectionView(TQXGridView *grid, TQXGridSelectionItem *item)
    : TQXLayerElement(QStringLiteral("selectView")), FGrid(grid), FItem(item)
{
    SetMouseEnabled(false);
}

void TQXGridSelectionView::DoDraw(TQXDrawingContext &dc)
{
    if (FItem->IsSingleCell() && FGrid->GetFocusOptions()->GetMaskVisible())
        return;
    DrawSelection(dc, FGrid, this, {QRect(0, 0, int(GetWidth()), int(GetHeight()))});
}

} // namespace QXGrids
