#include "SelectionViews.h"

#include "GridOptions.h"
#include "GridUtils.h"
#include "GridView.h"
#include "SelectionManager.h"

#include <qxgrids/drawing/DrawingContext.h>

namespace QXGrids {

namespace {

qint64 Area(const QRect &r) { return qint64(r.width()) * r.height(); }

// The rectangles (in the sprite's coordinates) filled and outlined with the select options,
// inside the data area, around the focused cell while its frame shows. An overlap is drawn
// once: each rectangle leaves out the ones before it.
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
    const TQXGridSelectOptions *options = grid->GetSelectOptions();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const unsigned saved = dc.Save();
        for (qsizetype j = 0; j < i; ++j)
            if (rects[j].intersects(rects[i]))
                dc.ExcludeClip(rects[j].x(), rects[j].y(), rects[j].width(), rects[j].height());
        const QRect &r = rects[i];
        dc.DrawRect(options->GetMaskFill(), options->GetMaskStroke(), QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
        dc.Restore(saved);
    }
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
