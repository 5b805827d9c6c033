/*
 * Wraps a QPainter for grid drawing: either a painter it begins on a device itself, or a caller's
 * active painter whose state it saves on entry and restores at the end. Construction appends a
 * half-pixel shift to the world transform, so integer coordinates land on pixel centres. Text,
 * bitmaps and clips cancel that shift for the length of one call. Images, image lists and themed
 * buttons are drawn in untransformed device pixels at the rounded translation. Save and Restore
 * keep a depth counter over the painter's state stack, and the destructor unwinds it. Shapes
 * select brush and pen per call, retuning linear gradients to each shape's bounds, while text
 * reuses a cached pen and a plain-run glyph table cached per font.
 */
#include "DrawingContext.h"

#include "Bitmap.h"
#include "DrawingUtils.h"
#include "Fill.h"
#include "Font.h"
#include "GdipError.h"
#include "ImageList.h"
#include "MeasuringSurface.h"
#include "PlainTextRuns_p.h"
#include "Stroke.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPixmap>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace QXGrids {

namespace {

// Pixel centres of the original platform sit on integer coordinates, Qt's at +0.5.
constexpr qreal kPixelCentre = 0.5;

// Built once and shared; Begin appends it, so a line through (3, 4) runs through device (3.5,
// 4.5), the centre of pixel (3, 4).
const QTransform &ToPixelCentres()
{
    static const QTransform t = QTransform::fromTranslate(kPixelCentre, kPixelCentre);
    return t;
}

// QTransform products apply the left operand first, so composing the current transform with this
// cancels the half-pixel shift that was appended last.
const QTransform &FromPixelCentres()
{
    static const QTransform t = QTransform::fromTranslate(-kPixelCentre, -kPixelCentre);
    return t;
}

// AlignNear maps to left and AlignFar to right; any other value centres.
Qt::Alignment HorizontalFlag(TQXAlignment a)
{
    return a == AlignNear ? Qt::AlignLeft : a == AlignFar ? Qt::AlignRight : Qt::AlignHCenter;
}

// The vertical counterpart: near is top, far is bottom, any other value centres.
Qt::Alignment VerticalFlag(TQXAlignment a)
{
    return a == AlignNear ? Qt::AlignTop : a == AlignFar ? Qt::AlignBottom : Qt::AlignVCenter;
}

// Needs count of at least 1, since points[0] seeds the bounds; DrawPolygon guarantees this by
// rejecting a negative last index.
QRectF BoundsOf(const QPointF *points, int count)
{
    qreal left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return QRectF(left, top, right - left, bottom - top);
}

// Points from a flat coordinate array: (lastIndex + 1) / 2 of them.
template <typename T> QVarLengthArray<QPointF, 32> PointsOf(const T *coords, int lastIndex)
{
    QVarLengthArray<QPointF, 32> points;
    // A null array yields no points, and an odd trailing coordinate is dropped: lastIndex 4 (five
    // values) gives (4 + 1) / 2 = 2 points.
    const int count = coords ? (lastIndex + 1) / 2 : 0;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(qreal(coords[2 * i]), qreal(coords[2 * i + 1])));
    return points;
}

// The font check comes before every early return in the text calls, so a null font raises even for
// empty text or a null fill.
const QFont &RequireFont(const TQXFont *font)
{
    if (!font)
        throw EGdipError(TGPStatus::InvalidParameter);
    return font->GetNative();
}

// Keeps the world transform without the half-pixel shift while alive: text, bitmaps and clips
// are placed on whole pixels.
class WholePixels {
public:
    // Composing instead of replacing keeps any translation, scale or rotation the caller set.
    explicit WholePixels(QPainter &painter) : FPainter(painter), FSaved(painter.worldTransform())
    {
        FPainter.setWorldTransform(FSaved * FromPixelCentres());
    }
    // Restoring in the destructor puts the half-pixel shift back even when the drawing in between
    // throws.
    ~WholePixels() { FPainter.setWorldTransform(FSaved); }
    WholePixels(const WholePixels &) = delete;
    WholePixels &operator=(const WholePixels &) = delete;

private:
    QPainter &FPainter;
    QTransform FSaved;
};

} // namespace

// Owns a fresh painter; a null device, one already being painted on, or a failed begin all raise
// as an invalid parameter.
TQXDrawingContext::TQXDrawingContext(QPaintDevice *device)
    : FOwnPainter(std::make_unique<QPainter>())
{
    if (!device || device->paintingActive() || !FOwnPainter->begin(device))
        throw EGdipError(TGPStatus::InvalidParameter);
    FPainter = FOwnPainter.get();
    Begin();
}

// Borrows an active painter; the save here is matched in the destructor, so hints, pens and the
// half-pixel shift set by this context do not leak back to the caller.
TQXDrawingContext::TQXDrawingContext(QPainter &painter)
    : FPainter(&painter)
{
    if (!painter.isActive())
        throw EGdipError(TGPStatus::WrongState);
    FPainter->save();
    Begin();
}

// Shared by both constructors; the shift is combined with, not replacing, whatever transform the
// painter already carries.
void TQXDrawingContext::Begin()
{
    FStyle = TQXDrawingUtils::DefaultStyle();
    FPainter->setRenderHint(QPainter::Antialiasing, true);
    FPainter->setRenderHint(QPainter::TextAntialiasing, true);
    FPainter->setWorldTransform(ToPixelCentres(), true);
}

TQXDrawingContext::~TQXDrawingContext()
{
    // Restore(1) pops every level Save pushed, leaving the depth at 0, before the outer state is
    // restored or the owned painter is ended.
    Restore(1);
    if (FOwnPainter)
        FOwnPainter->end();
    else
        FPainter->restore();
}

QImage TQXDrawingContext::CreateSurface(int width, int height)
{
    // Sizes below 1 are raised to 1, so a 0 by 0 request gives a 1 by 1 image.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    constexpr int kDotsPerMeter = 3780;  // 96 dpi
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    // A new QImage's pixels are uninitialised, hence the transparent fill.
    image.fill(Qt::transparent);
    return image;
}

// Maps to Qt's antialiasing hint only; text antialiasing stays as Begin set it.
bool TQXDrawingContext::GetSmoothing() const { return FPainter->testRenderHint(QPainter::Antialiasing); }

void TQXDrawingContext::SetSmoothing(bool value) { FPainter->setRenderHint(QPainter::Antialiasing, value); }

// The returned token is the depth after this save, 1 for the first unmatched call.
unsigned TQXDrawingContext::Save()
{
    FPainter->save();
    return ++FDepth;
}

void TQXDrawingContext::Restore(unsigned token)
{
    // A token of 0 or above the current depth is ignored, so restoring a level already popped does
    // nothing.
    if (token == 0 || token > FDepth)
        return;
    // Pops down through the token's own level: at depth 3, Restore(2) restores twice and leaves
    // depth 1.
    for (; FDepth >= token; --FDepth)
        FPainter->restore();
}

void TQXDrawingContext::Translate(float dx, float dy) { FPainter->translate(qreal(dx), qreal(dy)); }

void TQXDrawingContext::Scale(float sx, float sy) { FPainter->scale(qreal(sx), qreal(sy)); }

// The angle is in degrees about (centerX, centerY): move the centre to the origin's place, rotate,
// move back.
void TQXDrawingContext::Rotate(float angle, float centerX, float centerY)
{
    FPainter->translate(qreal(centerX), qreal(centerY));
    FPainter->rotate(qreal(angle));
    FPainter->translate(-qreal(centerX), -qreal(centerY));
}

QPoint TQXDrawingContext::RoundedTranslation() const
{
    // Removes the half-pixel shift before rounding; a caller translation of 2.5 gives dx 3.0, and
    // 2.5 rounds to 2.
    const QTransform &t = FPainter->worldTransform();
    // Round half to even, as the original platform rounds.
    return QPoint(int(std::nearbyint(t.dx() - kPixelCentre)), int(std::nearbyint(t.dy() - kPixelCentre)));
}

// A pixel belongs to a clip rectangle when its centre lies inside it, so integer rectangles
// clip exactly the pixels they span.
void TQXDrawingContext::ClipToDevice(const QRectF &r, bool exclude)
{
    // Kept so it can be put back once the clip is set in device coordinates.
    const QTransform world = FPainter->worldTransform();
    QRegion pixels;
    // Translations and scales map the rectangle to a rectangle, snapped by pixel centres: a side
    // at device 3.6 gives ceil(3.1) = 4, leaving out the pixel whose centre is 3.5, while a
    // rectangle at integer x 2 maps to 2.5 and snaps to exactly 2.
    if (world.type() <= QTransform::TxScale) {
        const QRectF d = world.mapRect(r.normalized());
        const int left = int(std::ceil(d.left() - kPixelCentre));
        const int top = int(std::ceil(d.top() - kPixelCentre));
        const int right = int(std::ceil(d.right() - kPixelCentre));
        const int bottom = int(std::ceil(d.bottom() - kPixelCentre));
        pixels = QRegion(left, top, std::max(0, right - left), std::max(0, bottom - top));
    } else {
        // Rotations and shears use the mapped polygon, rounded to integer points by toPolygon.
        pixels = QRegion(world.map(QPolygonF(r)).toPolygon());
    }
    // Clip regions are read through the world transform, so it is cleared to apply the
    // device-pixel region as it stands.
    FPainter->setWorldTransform(QTransform());
    if (exclude) {
        const QPaintDevice *device = FPainter->device();
        // Excluding needs a region to subtract from: the current clip, or the whole device when
        // none is set.
        const QRegion all = FPainter->hasClipping() ? FPainter->clipRegion()
                                                    : QRegion(0, 0, device->width(), device->height());
        // ReplaceClip, because the subtraction already carries the old clip.
        FPainter->setClipRegion(all.subtracted(pixels), Qt::ReplaceClip);
    } else if (pixels.rectCount() == 1) {
        FPainter->setClipRect(pixels.boundingRect(), Qt::IntersectClip);
    } else {
        FPainter->setClipRegion(pixels, Qt::IntersectClip);
    }
    FPainter->setWorldTransform(world);
}

void TQXDrawingContext::SetClip(float x, float y, float w, float h) { ClipToDevice(QRectF(x, y, w, h), false); }
void TQXDrawingContext::SetClip(int x, int y, int w, int h) { ClipToDevice(QRectF(x, y, w, h), false); }
void TQXDrawingContext::ExcludeClip(float x, float y, float w, float h) { ClipToDevice(QRectF(x, y, w, h), true); }
void TQXDrawingContext::ExcludeClip(int x, int y, int w, int h) { ClipToDevice(QRectF(x, y, w, h), true); }

// A gradient is retuned to each shape's bounds; fills are drawing values that callers share,
// and rebuilding the brush changes no observable property of the value, hence the const_cast.
void TQXDrawingContext::UseShape(const TQXFill *fill, const TQXStroke *stroke, const QRectF &bounds)
{
    if (fill) {
        // Only linear gradients are retuned; any other fill uses its brush as it is.
        if (auto *gradient = dynamic_cast<const TQXLinearGradientBrush *>(fill))
            const_cast<TQXLinearGradientBrush *>(gradient)->Recreate(bounds.x(), bounds.y(), bounds.width(),
                                                                      bounds.height());
        FPainter->setBrush(fill->GetNative());
    } else {
        FPainter->setBrush(Qt::NoBrush);
    }
    if (stroke)
        FPainter->setPen(stroke->GetNative());
    else
        FPainter->setPen(Qt::NoPen);
}

// --- lines ---

void TQXDrawingContext::DrawLine(const TQXStroke *stroke, QPointF p1, QPointF p2)
{
    // Lines use only the pen, so the brush is left as it was.
    if (!stroke)
        return;
    FPainter->setPen(stroke->GetNative());
    FPainter->drawLine(p1, p2);
}

void TQXDrawingContext::DrawLine(const TQXStroke *stroke, float x1, float y1, float x2, float y2)
{
    DrawLine(stroke, QPointF(x1, y1), QPointF(x2, y2));
}

void TQXDrawingContext::DrawLine(const TQXStroke *stroke, QPoint p1, QPoint p2) { DrawLine(stroke, QPointF(p1), QPointF(p2)); }

void TQXDrawingContext::DrawLine(const TQXStroke *stroke, int x1, int y1, int x2, int y2)
{
    DrawLine(stroke, QPointF(x1, y1), QPointF(x2, y2));
}

void TQXDrawingContext::DrawLines(const TQXStroke *stroke, const QPointF *points, int lastIndex)
{
    // lastIndex is the index of the last point, so at least two points (lastIndex 1) are needed
    // for a segment.
    if (!stroke || !points || lastIndex < 1)
        return;
    FPainter->setPen(stroke->GetNative());
    FPainter->drawPolyline(points, lastIndex + 1);
}

void TQXDrawingContext::DrawLines(const TQXStroke *stroke, const QPoint *points, int lastIndex)
{
    if (!stroke || !points || lastIndex < 1)
        return;
    FPainter->setPen(stroke->GetNative());
    FPainter->drawPolyline(points, lastIndex + 1);
}

void TQXDrawingContext::DrawLines(const TQXStroke *stroke, const float *coords, int lastIndex)
{
    // Passing size minus 1 keeps the last-index convention; one point gives 0 and none gives -1,
    // both ignored by the point overload.
    const auto points = PointsOf(coords, lastIndex);
    DrawLines(stroke, points.data(), int(points.size()) - 1);
}

void TQXDrawingContext::DrawLines(const TQXStroke *stroke, const int *coords, int lastIndex)
{
    const auto points = PointsOf(coords, lastIndex);
    DrawLines(stroke, points.data(), int(points.size()) - 1);
}

// --- shapes ---

void TQXDrawingContext::DrawRect(const TQXFill *fill, const TQXStroke *stroke, const QRectF &r)
{
    // Without a fill or a stroke there is nothing to paint.
    if (!fill && !stroke)
        return;
    UseShape(fill, stroke, r);
    FPainter->drawRect(r);
}

void TQXDrawingContext::DrawRect(const TQXFill *fill, const TQXStroke *stroke, float x, float y, float w, float h)
{
    DrawRect(fill, stroke, QRectF(x, y, w, h));
}

// Sets brush and pen itself instead of going through UseShape; a null fill gets a default QBrush,
// which paints nothing, and a gradient is retuned to the integer rectangle.
void TQXDrawingContext::DrawRect(const TQXFill *fill, const TQXStroke *stroke, const QRect &r)
{
    if (!fill && !stroke)
        return;
    if (auto *gradient = dynamic_cast<const TQXLinearGradientBrush *>(fill))
        const_cast<TQXLinearGradientBrush *>(gradient)->Recreate(r.x(), r.y(), r.width(), r.height());
    FPainter->setBrush(fill ? fill->GetNative() : QBrush());
    if (stroke)
        FPainter->setPen(stroke->GetNative());
    else
        FPainter->setPen(Qt::NoPen);
    FPainter->drawRect(QRectF(r));
}

void TQXDrawingContext::DrawRect(const TQXFill *fill, const TQXStroke *stroke, int x, int y, int w, int h)
{
    DrawRect(fill, stroke, QRect(x, y, w, h));
}

void TQXDrawingContext::DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, const QRectF &r)
{
    if (!fill && !stroke)
        return;
    UseShape(fill, stroke, r);
    FPainter->drawEllipse(r);
}

void TQXDrawingContext::DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, float x, float y, float w, float h)
{
    DrawEllipse(fill, stroke, QRectF(x, y, w, h));
}

void TQXDrawingContext::DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, const QRect &r)
{
    DrawEllipse(fill, stroke, QRectF(r));
}

void TQXDrawingContext::DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, int x, int y, int w, int h)
{
    DrawEllipse(fill, stroke, QRectF(x, y, w, h));
}

void TQXDrawingContext::DrawPolygon(const TQXFill *fill, const TQXStroke *stroke, const QPointF *points, int lastIndex)
{
    // lastIndex 0 is accepted, so a one-point polygon still reaches BoundsOf with a count of 1.
    if ((!fill && !stroke) || !points || lastIndex < 0)
        return;
    UseShape(fill, stroke, BoundsOf(points, lastIndex + 1));
    // Odd-even filling leaves the overlapping parts of a self-crossing outline unfilled.
    FPainter->drawPolygon(points, lastIndex + 1, Qt::OddEvenFill);
}

void TQXDrawingContext::DrawPolygon(const TQXFill *fill, const TQXStroke *stroke, const float *coords, int lastIndex)
{
    const auto points = PointsOf(coords, lastIndex);
    DrawPolygon(fill, stroke, points.data(), int(points.size()) - 1);
}

void TQXDrawingContext::DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, const QRectF &r, float rx,
                                        float ry)
{
    if (!fill && !stroke)
        return;
    // rx and ry are used as the full width and height of each corner's ellipse box, not as radii.
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const qreal ex = qreal(rx), ey = qreal(ry);
    // Arcs run clockwise on screen, which is a negative sweep for Qt.
    FTempPath.clear();
    const QRectF topLeft(x, y, ex, ey);
    // Angle -180 is the left point of the top-left box; sweeping -90 from there ends at its top.
    FTempPath.arcMoveTo(topLeft, -180);
    FTempPath.arcTo(topLeft, -180, -90);
    // Right and bottom boxes sit one pixel in (x + w - ex - 1), so the outline's far sides run at
    // x + w - 1 and y + h - 1; each arc starts where the last ended (-270 top, 0 right, -90
    // bottom), and arcTo joins them with straight sides.
    FTempPath.arcTo(QRectF(x + w - ex - 1, y, ex, ey), -270, -90);
    FTempPath.arcTo(QRectF(x + w - ex - 1, y + h - ey - 1, ex, ey), 0, -90);
    FTempPath.arcTo(QRectF(x, y + h - ey - 1, ex, ey), -90, -90);
    FTempPath.closeSubpath();
    // Gradients are tuned to the full rectangle, not the path that stops one pixel short.
    UseShape(fill, stroke, r);
    FPainter->drawPath(FTempPath);
}

void TQXDrawingContext::DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, float x, float y, float w,
                                        float h, float rx, float ry)
{
    DrawRoundedRect(fill, stroke, QRectF(x, y, w, h), rx, ry);
}

void TQXDrawingContext::DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, const QRect &r, int rx, int ry)
{
    DrawRoundedRect(fill, stroke, QRectF(r), float(rx), float(ry));
}

void TQXDrawingContext::DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, int x, int y, int w, int h,
                                        int rx, int ry)
{
    DrawRoundedRect(fill, stroke, QRectF(x, y, w, h), float(rx), float(ry));
}

// --- text ---

// Cells draw text after text in one font and colour, with lines and fills between: the font
// is set only when it changes, and the text pen is made once per colour and shared after, so
// a cell's text costs no new pen.
void TQXDrawingContext::UseTextTools(const QFont &font, const QBrush &brush)
{
    if (FPainter->font() != font)
        FPainter->setFont(font);
    // Rebuilt only for a new colour, or while the cache still holds no pen.
    if (FTextPen.style() == Qt::NoPen || FTextPen.brush() != brush)
        FTextPen = QPen(brush, 1);
    const QPen &pen = FPainter->pen();
    // A line or shape drawn in between may have changed the pen; it is replaced only when it no
    // longer matches a one-pixel solid pen of this brush.
    if (pen.style() != Qt::SolidLine || pen.widthF() != 1 || pen.brush() != brush)
        FPainter->setPen(FTextPen);
}

void TQXDrawingContext::DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, float x, float y)
{
    const QFont &native = RequireFont(font);
    if (!fill || text.isEmpty())
        return;
    WholePixels whole(*FPainter);
    UseTextTools(native, fill->GetNative());
    // A zero-size box with TextDontClip acts as an anchor: the text starts at its top-left corner
    // without wrapping or clipping.
    FPainter->drawText(QRectF(x, y, 0, 0), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip), text);
}

void TQXDrawingContext::DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, const QRectF &r,
                                 TQXAlignment alignment, TQXAlignment lineAlignment)
{
    const QFont &native = RequireFont(font);
    // Empty text, a missing fill, or a box without width or height draws nothing.
    if (!fill || text.isEmpty() || r.width() <= 0 || r.height() <= 0)
        return;
    // Laying text out costs far more than this test; rows a paint only grazes skip it.
    if (!FPaintBounds.isEmpty() && !FPainter->worldTransform().mapRect(r).intersects(FPaintBounds))
        return;
    WholePixels whole(*FPainter);
    UseTextTools(native, fill->GetNative());
    // Without TextWordWrap Qt breaks only at explicit line breaks; without TextDontClip it
    // clips to the box.
    const Qt::Alignment horizontal = HorizontalFlag(alignment), vertical = VerticalFlag(lineAlignment);
    // The glyph fast path returns false when it cannot take the text, and Qt's full layout draws
    // it instead.
    if (!DrawPlainRun(text, r, horizontal, vertical))
        FPainter->drawText(r, int(horizontal | vertical), text);
}

bool TQXDrawingContext::DrawPlainRun(const QString &text, const QRectF &r, Qt::Alignment horizontal,
                                     Qt::Alignment vertical)
{
    // Digits and their punctuation have no direction of their own: only a right-to-left
    // painter mirrors their alignment.
    if (FPainter->layoutDirection() == Qt::RightToLeft)
        return false;
    const QFont &font = FPainter->font();  // as resolved for the device
    // FRunsKnown separates "not looked up yet" from a lookup that answered null, so a font without
    // a table is not looked up again until the font changes.
    if (!FRunsKnown || font != FRunsFont) {
        FRuns = TQXPlainTextRuns::For(font);
        FRunsFont = font;
        FRunsKnown = true;
    }
    TQXPlainTextRuns::Layout layout;
    // No table for the font, or text that Lay refuses, falls back to Qt's drawText.
    if (FRuns == nullptr || !FRuns->Lay(text, layout))
        return false;
    const qreal height = FRuns->Height();
    // For a 40-wide box and a 30-wide layout: left gives 0, right 10, centre 5.
    const qreal x = horizontal == Qt::AlignLeft ? 0 : horizontal == Qt::AlignRight ? r.width() - layout.width
                                                                                    : (r.width() - layout.width) / 2;
    const qreal y = vertical == Qt::AlignTop ? 0 : vertical == Qt::AlignBottom ? r.height() - height : (r.height() - height) / 2;
    // drawGlyphRun places glyphs on the baseline, hence the ascent added to the line's top.
    const QPointF origin(r.x() + x, r.y() + y + FRuns->Ascent());
    QGlyphRun run;
    run.setRawFont(FRuns->RawFont());
    // A layout that fits is drawn whole, with no clip.
    if (layout.width <= r.width() && height <= r.height()) {
        run.setRawData(layout.glyphs.constData(), layout.positions.constData(), int(layout.glyphs.size()));
        FPainter->drawGlyphRun(origin, run);
        return true;
    }
    // A text larger than its box is cut at the box, as the text engine cuts it; glyphs that
    // start beyond the box or end before it are not drawn at all (a glyph's ink may reach a
    // little past its advance, so one more is kept on each side).
    int first = 0, last = int(layout.glyphs.size()) - 1;
    // With the origin at 0, box left 25 and glyphs starting at 0, 10, 20, 30, first stops at 1:
    // glyph 2 straddles the edge, glyph 1 is the spare before it.
    while (first < last - 1 && origin.x() + layout.positions[first + 2].x() <= r.left())
        ++first;
    // The mirror test on the right: last drops while the glyph before it starts at or past the
    // right edge, keeping one fully outside glyph as the spare.
    while (last > first + 1 && origin.x() + layout.positions[last - 1].x() >= r.right())
        --last;
    run.setRawData(layout.glyphs.constData() + first, layout.positions.constData() + first, last - first + 1);
    // The box clip sits inside its own save and restore, so it does not narrow later drawing.
    FPainter->save();
    FPainter->setClipRect(r, Qt::IntersectClip);
    FPainter->drawGlyphRun(origin, run);
    FPainter->restore();
    return true;
}

void TQXDrawingContext::DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, const QRect &r,
                                 TQXAlignment alignment, TQXAlignment lineAlignment)
{
    DrawText(text, font, fill, QRectF(r), alignment, lineAlignment);
}

void TQXDrawingContext::DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, const QRectF &r)
{
    DrawText(text, font, fill, r, AlignCenter, AlignCenter);
}

void TQXDrawingContext::DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, float x, float y,
                                 float w, float h)
{
    DrawText(text, font, fill, QRectF(x, y, w, h), AlignCenter, AlignCenter);
}

QSizeF TQXDrawingContext::MeasureText(const QString &text, const TQXFont *font)
{
    // Measured against the shared measuring device rather than this painter's device, so sizes do
    // not depend on the surface; size() honours line breaks, so two lines measure two lines high.
    const QFontMetricsF metrics(RequireFont(font), TQXMeasuringSurface::Device());
    return metrics.size(0, text);
}

// --- images and glyphs ---

template <typename Fn> void TQXDrawingContext::OnDevicePixels(Fn &&draw)
{
    // Taken before the reset, from the transform about to be discarded.
    const QPoint offset = RoundedTranslation();
    FPainter->save();
    // With an identity transform and clipping off, the callback draws in raw device pixels at the
    // rounded offset; any rotation or scale, and any clip set through SetClip, does not apply
    // here.
    FPainter->resetTransform();
    FPainter->setClipping(false);
    // The catch keeps save and restore paired when the callback throws.
    try {
        draw(offset);
    } catch (...) {
        FPainter->restore();
        throw;
    }
    FPainter->restore();
}

void TQXDrawingContext::DrawImage(const QImage *image, int x, int y)
{
    if (!image || image->isNull())
        return;
    OnDevicePixels([&](QPoint t) { FPainter->drawImage(x + t.x(), y + t.y(), *image); });
}

void TQXDrawingContext::DrawImage(const QPixmap *pixmap, int x, int y)
{
    if (!pixmap || pixmap->isNull())
        return;
    OnDevicePixels([&](QPoint t) { FPainter->drawPixmap(x + t.x(), y + t.y(), *pixmap); });
}

void TQXDrawingContext::DrawImage(const TQXImageList *images, int index, int x, int y)
{
    if (!images || index < 0 || index >= images->GetCount())
        return;
    OnDevicePixels([&](QPoint t) { images->Draw(*FPainter, index, x + t.x(), y + t.y(), true); });
}

void TQXDrawingContext::DrawImage(const TQXBitmap *bitmap, int x, int y, int w, int h)
{
    if (!bitmap)
        return;
    // Unlike the other image overloads, this one scales into the w by h box and stays under the
    // caller's transform and clip, only without the half-pixel shift.
    WholePixels whole(*FPainter);
    FPainter->drawImage(QRect(x, y, w, h), bitmap->GetNative());
}

// Sized without a style argument, whereas DrawCheckBox sizes with this context's FStyle.
QSize TQXDrawingContext::GetCheckBoxSize() { return TQXDrawingUtils::CheckBoxSize(); }

int TQXDrawingContext::GetButtonWidth() { return TQXDrawingUtils::ButtonWidth(); }

void TQXDrawingContext::DrawCheckBox(int x, int y, bool checked, bool hovered)
{
    // Only the top-left point is shifted by the rounded offset; the size comes from the style.
    const QSize size = TQXDrawingUtils::CheckBoxSize(FStyle);
    OnDevicePixels([&](QPoint t) {
        TQXDrawingUtils::DrawCheckBox(*FPainter, QRect(QPoint(x, y) + t, size), checked, hovered, FStyle);
    });
}

// Each themed button is drawn by the drawing utilities in device pixels, its rectangle shifted by
// the rounded translation.
void TQXDrawingContext::DrawButton(const QRect &r, bool enabled, bool hovered, bool pressed)
{
    OnDevicePixels([&](QPoint t) { TQXDrawingUtils::DrawButton(*FPainter, r.translated(t), enabled, hovered, pressed, FStyle); });
}

void TQXDrawingContext::DrawEllipsisButton(const QRect &r, bool enabled, bool hovered, bool pressed)
{
    OnDevicePixels([&](QPoint t) {
        TQXDrawingUtils::DrawEllipsisButton(*FPainter, r.translated(t), enabled, hovered, pressed, FStyle);
    });
}

void TQXDrawingContext::DrawMenuButton(const QRect &r, bool enabled, bool hovered, bool pressed)
{
    OnDevicePixels([&](QPoint t) {
        TQXDrawingUtils::DrawMenuButton(*FPainter, r.translated(t), enabled, hovered, pressed, FStyle);
    });
}

void TQXDrawingContext::DrawDropdownButton(const QRect &r, bool enabled, bool hovered, bool pressed)
{
    OnDevicePixels([&](QPoint t) {
        TQXDrawingUtils::DrawDropdownButton(*FPainter, r.translated(t), enabled, hovered, pressed, FStyle);
    });
}

// Only the pressed state is passed; this button takes no enabled or hovered state.
void TQXDrawingContext::DrawUpdownButton(const QRect &r, bool pressed)
{
    OnDevicePixels([&](QPoint t) { TQXDrawingUtils::DrawUpdownButton(*FPainter, r.translated(t), pressed, FStyle); });
}

void TQXDrawingContext::DrawCheck(const QRectF &r, const TQXFill *fill, const TQXStroke *stroke)
{
    // The outline lives in an 8 by 7 unit box scaled into r: for a 16 by 14 rectangle the point
    // (8, 1.2) lands at (left + 16, top + 2.4).
    static constexpr qreal kShape[6][2] = {{1.25, 2.65}, {0, 4.25}, {3.95, 7}, {8, 1.2}, {6.3, 0}, {3.45, 4.25}};
    QPointF points[6];
    for (int i = 0; i < 6; ++i)
        points[i] = QPointF(r.left() + r.width() * kShape[i][0] / 8, r.top() + r.height() * kShape[i][1] / 7);
    // Six points, so the last index is 5.
    DrawPolygon(fill, stroke, points, 5);
}

} // namespace QXGrids
