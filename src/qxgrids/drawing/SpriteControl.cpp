#include "SpriteControl.h"

#include "DrawingContext.h"
#include "Fill.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace QXGrids {

namespace {

QRect EdgeRect(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

} // namespace

// ============================================================================================
// TQXSpriteDragger
// ============================================================================================

TQXSpriteDragger::TQXSpriteDragger(TQXSpriteControl *control, TQXSprite *source, int startX, int startY)
    : FControl(control)
    , FSource(source)
    , FStartX(startX)
    , FStartY(startY)
    , FCurrentX(startX)
    , FCurrentY(startY)
{
}

namespace {

// Keeps the control from freeing the dragger while one of its methods runs: the sprite and
// control callbacks may end the drag, start another or destroy the source.
class DraggerCall {
public:
    DraggerCall(int &calls, std::vector<std::unique_ptr<TQXSpriteDragger>> &spent) : FCalls(calls), FSpent(spent)
    {
        ++FCalls;
    }
    ~DraggerCall()
    {
        if (--FCalls == 0)
            FSpent.clear();
    }
    DraggerCall(const DraggerCall &) = delete;
    DraggerCall &operator=(const DraggerCall &) = delete;

private:
    int &FCalls;
    std::vector<std::unique_ptr<TQXSpriteDragger>> &FSpent;
};

} // namespace

bool TQXSpriteDragger::Start(int x, int y)
{
    if (FActive)
        return true;
    if (!FSource || (std::abs(x - FStartX) < Threshold && std::abs(y - FStartY) < Threshold))
        return false;
    DraggerCall call(FControl->FDraggerCalls, FControl->FSpentDraggers);
    FActive = true;
    FCurrentX = x;
    FCurrentY = y;
    FOriginX = FSource->GetLeft();
    FOriginY = FSource->GetTop();
    FSource->SetLocation(TargetX(), TargetY());
    return true;
}

void TQXSpriteDragger::Drag(int x, int y)
{
    FCurrentX = x;
    FCurrentY = y;
    if (!FActive || Over())
        return;
    DraggerCall call(FControl->FDraggerCalls, FControl->FSpentDraggers);
    FSource->SetDragging(true);
    if (!Over())
        FControl->ElementDragging(FSource, TargetX(), TargetY());
}

void TQXSpriteDragger::Drop(int, int)
{
    if (!FActive || Over())
        return;
    DraggerCall call(FControl->FDraggerCalls, FControl->FSpentDraggers);
    FSource->SetDragging(false);
    FActive = false;
    if (!Over())
        FControl->ElementDragCompleted(FSource, TargetX(), TargetY());
}

void TQXSpriteDragger::Cancel()
{
    if (!FActive || !FSource)
        return;
    DraggerCall call(FControl->FDraggerCalls, FControl->FSpentDraggers);
    FSource->SetLocation(FOriginX, FOriginY);
    if (FSource)
        FSource->SetDragging(false);
    FActive = false;
    if (FSource)
        FControl->ElementDragCanceled(FSource);
}

// ============================================================================================
// TQXSpriteControl: life
// ============================================================================================

TQXSpriteControl::TQXSpriteControl(QWidget *parent)
    : TQXCustomControl(parent)
    , FRoot(std::make_unique<TQXRootSprite>(this))
{
    // A resize paints only what it uncovers; the buffer keeps the rest.
    setAttribute(Qt::WA_StaticContents);
}

void TQXSpriteControl::SetUp()
{
    FInitializing = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{FInitializing};
    Initialize();
    CreateElements();
    // Every pixel of an update comes from the buffer: nothing is erased first.
    SetOpaque(true);
}

void TQXSpriteControl::Initialize()
{
    FVScrollStep = 4;
    FHScrollStep = 4;
    FFocusable = true;
}

TQXSpriteControl::~TQXSpriteControl()
{
    Dispose();
    // Sprites that outlive the control must not call back into it.
    for (TQXSprite *sprite : {FHovered, FSelected, FDragger ? FDragger->GetSource() : nullptr})
        if (sprite && sprite->FReferrer == this)
            sprite->FReferrer = nullptr;
    FHovered = nullptr;
    FSelected = nullptr;
    // Each destroyed sprite leaves its tree silently, so any order is safe; the root goes first
    // so that its children need not take themselves out of its list one by one.
    FRoot.reset();
    FOwnedSprites.clear();
}

void TQXSpriteControl::Dispose()
{
    if (FDisposing)
        return;
    FDisposing = true;
    FreeDragger();
    DoDispose();
}

void TQXSpriteControl::FreeDragger()
{
    if (!FDragger)
        return;
    TQXSpriteDragger *dragger = FDragger.get();
    DraggerCall call(FDraggerCalls, FSpentDraggers);
    RetireDragger(std::move(FDragger));  // kept, and told of its source's end, until Cancel returns
    dragger->Cancel();
    Unreference(dragger->GetSource());
}

void TQXSpriteControl::RetireDragger(std::unique_ptr<TQXSpriteDragger> dragger)
{
    if (!dragger)
        return;
    dragger->FSpent = true;
    if (FDraggerCalls > 0)
        FSpentDraggers.push_back(std::move(dragger));
}

void TQXSpriteControl::AddOwnedSprite(TQXSprite *sprite)
{
    if (!sprite || OwnsSprite(sprite))
        return;
    FOwnedSprites.emplace_back(sprite);
}

bool TQXSpriteControl::OwnsSprite(const TQXSprite *sprite) const
{
    return std::any_of(FOwnedSprites.begin(), FOwnedSprites.end(),
                       [sprite](const std::unique_ptr<TQXSprite> &owned) { return owned.get() == sprite; });
}

bool TQXSpriteControl::References(const TQXSprite *sprite) const
{
    return sprite && (sprite == FHovered || sprite == FSelected || (FDragger && FDragger->GetSource() == sprite) ||
                      std::find(FNextDragSources.begin(), FNextDragSources.end(), sprite) != FNextDragSources.end());
}

void TQXSpriteControl::Reference(TQXSprite *sprite)
{
    if (!sprite || sprite->FReferrer == this)
        return;
    // A sprite lives in one scene at a time: the control it left lets it go.
    if (sprite->FReferrer)
        sprite->FReferrer->ForgetSprite(sprite);
    sprite->FReferrer = this;
}

void TQXSpriteControl::Unreference(TQXSprite *sprite)
{
    if (sprite && sprite->FReferrer == this && !References(sprite))
        sprite->FReferrer = nullptr;
}

void TQXSpriteControl::ForgetSprite(TQXSprite *sprite)
{
    if (FHovered == sprite)
        FHovered = nullptr;
    if (FSelected == sprite)
        FSelected = nullptr;
    std::replace(FNextDragSources.begin(), FNextDragSources.end(), sprite, static_cast<TQXSprite *>(nullptr));
    // Nothing is left to put back: the drag ends without callbacks.
    if (FDragger && FDragger->GetSource() == sprite) {
        FDragger->FSource = nullptr;
        RetireDragger(std::move(FDragger));
    }
    for (const auto &spent : FSpentDraggers)
        if (spent->FSource == sprite)
            spent->FSource = nullptr;
    if (sprite->FReferrer == this)
        sprite->FReferrer = nullptr;
}

void *TQXSpriteControl::GetAdapter(const std::type_info &) { return nullptr; }

// ============================================================================================
// Hit testing
// ============================================================================================

TQXSprite *TQXSpriteControl::FindElement(float x, float y) { return FRoot->FindChild(x, y); }

TQXSprite *TQXSpriteControl::FindClickableElement(float x, float y) { return FRoot->FindClickable(x, y); }

QPointF TQXSpriteControl::WindowToScene(qreal x, qreal y) const
{
    return QPointF(x / FScaleX + FScrollX, y / FScaleY + FScrollY);
}

TQXSprite *TQXSpriteControl::FindElementAt(int x, int y)
{
    const QPointF p = WindowToScene(x, y);
    return FindElement(float(p.x()), float(p.y()));
}

TQXSprite *TQXSpriteControl::FindClickableElementAt(int x, int y)
{
    const QPointF p = WindowToScene(x, y);
    return FindClickableElement(float(p.x()), float(p.y()));
}

// ============================================================================================
// Invalidation
// ============================================================================================

void TQXSpriteControl::Invalidate()
{
    if (!FPainting)
        TQXCustomControl::Invalidate();
}

void TQXSpriteControl::InvalidateElement(TQXSprite *sprite)
{
    if (FPainting || !sprite)
        return;
    InvalidateElementRect(GetInvalidateRect(sprite));
}

QRect TQXSpriteControl::GetInvalidateRect(const TQXSprite *sprite) const
{
    const QRect b = sprite->UpdateBounds();
    const qreal left = b.left() - FScrollX, top = b.top() - FScrollY;
    const qreal right = b.left() + b.width() - FScrollX, bottom = b.top() + b.height() - FScrollY;
    // The near edges truncate and the far ones round, so the rectangle never loses a pixel
    // the sprite touches at scale 1.
    return EdgeRect(int(left * FScaleX), int(top * FScaleY), int(std::nearbyint(right * FScaleX)),
                    int(std::nearbyint(bottom * FScaleY)));
}

void TQXSpriteControl::InvalidateElementRect(const QRect &rect)
{
    if (FPainting || FDisposing || IsDestroying() || !HandleAllocated() || rect.isEmpty())
        return;
    InvalidateRect(rect);
}

bool TQXSpriteControl::SetScrollWindow(const QRect &rect, int delta, const QRect &clipRect)
{
    if (rect.isEmpty() || delta == 0)
        return false;
    if (FScrollWindow) {
        if (rect != FScrollWindowRect) {
            // Two areas moving by different amounts cannot share one buffer move.
            FScrollWindow = false;
            InvalidateElementRect(FScrollWindowRect);
            InvalidateElementRect(rect);
            return false;
        }
        // What the first scroll exposed moves on with the second.
        FScrollWindowClipRect = (FScrollWindowClipRect.translated(0, delta) & rect) | clipRect;
        FScrollWindowDelta += delta;
    } else {
        FScrollWindow = true;
        FScrollWindowRect = rect;
        FScrollWindowDelta = delta;
        FScrollWindowClipRect = clipRect;
    }
    // The window's pixels move with the buffer's, so only the strip the grid draws anew is
    // copied to the window (Qt repaints the whole rect instead when it cannot move them).
    if (isVisible() && !FPainting && !FDisposing && !IsDestroying() && HandleAllocated()) {
        scroll(0, delta, rect.translated(ClientOrigin()));
        InvalidateElementRect(FScrollWindowClipRect);
    } else {
        InvalidateElementRect(rect);
    }
    return true;
}

// ============================================================================================
// Painting
// ============================================================================================

bool TQXSpriteControl::PrepareBuffer(const QSize &client, qreal ratio, QImage::Format windowFormat)
{
    const bool sameRatio = !FBuffer.isNull() && FBuffer.devicePixelRatio() == ratio;
    if (sameRatio && client.width() <= FBufferSize.width() && client.height() <= FBufferSize.height())
        return false;
    // The buffer never shrinks: it keeps the larger of the old size and the client size.
    const QSize size = sameRatio ? FBufferSize.expandedTo(client) : client;
    QImage buffer = TQXDrawingContext::CreateSurface(int(std::ceil((size.width() + 2) * ratio)),
                                                     int(std::ceil((size.height() + 2) * ratio)));
    buffer.setDevicePixelRatio(ratio);
    // Opaque pictures come out the same in both 32-bit formats; the window's own makes the copy
    // to the window a plain memory copy instead of a conversion.
    if (windowFormat == QImage::Format_RGB32)
        buffer.reinterpretAsFormat(QImage::Format_RGB32);
    buffer.fill(palette().color(QPalette::Window));
    FBuffer = std::move(buffer);
    FBufferSize = size;
    return true;
}

bool TQXSpriteControl::ScrollBuffer(const QRect &rect, int delta)
{
    const qreal ratio = FBuffer.devicePixelRatio();
    const qreal pixels = delta * ratio;
    if (pixels != std::trunc(pixels))
        return false;  // rows cannot move by part of a pixel
    const QRect r = ToBufferPixels(rect) & FBuffer.rect();
    const int shift = int(pixels);
    if (r.isEmpty() || std::abs(shift) >= r.height())
        return true;
    const qsizetype stride = FBuffer.bytesPerLine();
    const size_t bytes = size_t(r.width()) * 4;
    uchar *bits = FBuffer.bits() + size_t(r.left()) * 4;
    // Rows that stay inside the rect, taken in an order that never reads a row already written.
    if (shift < 0) {
        for (int y = r.top(); y - shift <= r.bottom(); ++y)
            std::memcpy(bits + y * stride, bits + (y - shift) * stride, bytes);
    } else {
        for (int y = r.bottom(); y - shift >= r.top(); --y)
            std::memcpy(bits + y * stride, bits + (y - shift) * stride, bytes);
    }
    return true;
}

QRect TQXSpriteControl::ToBufferPixels(const QRect &rect) const
{
    const qreal ratio = FBuffer.devicePixelRatio();
    if (ratio == 1)
        return rect;
    return QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio).toAlignedRect();
}

namespace {

// The rectangles a paint draws: a few apart (a strip a scroll exposed and a cell elsewhere),
// many or nearly touching ones as their bounding box, which costs one pass over the scene.
QList<QRect> PaintAreas(const QRegion &region)
{
    const QRect box = region.boundingRect();
    if (region.rectCount() <= 1 || region.rectCount() > 4)
        return {box};
    qint64 covered = 0;
    for (const QRect &r : region)
        covered += qint64(r.width()) * r.height();
    if (covered * 10 > qint64(box.width()) * box.height() * 7)
        return {box};
    return QList<QRect>(region.begin(), region.end());
}

} // namespace

void TQXSpriteControl::paintEvent(QPaintEvent *event)
{
    bool whole = false;
    if (!FPainting) {
        FPainting = true;
        struct Done {
            bool &flag;
            ~Done() { flag = false; }
        } done{FPainting};
        try {
            whole = PrepareScene();
        } catch (const std::exception &error) {
            if (OnPaintError)
                OnPaintError(error);
            else
                qWarning("QXGrids: preparing the scene failed: %s", error.what());
        }
    }
    const QPoint origin = ClientOrigin();
    const QRect client = ClientRect();
    QPainter window(this);
    const QPaintDevice *target = window.paintEngine() ? window.paintEngine()->paintDevice() : nullptr;
    const QImage::Format windowFormat = target && target->devType() == QInternal::Image
                                            ? static_cast<const QImage *>(target)->format()
                                            : QImage::Format_ARGB32_Premultiplied;
    if (PrepareBuffer(client.size(), devicePixelRatioF(), windowFormat))
        FBufferStale = true;

    const QRegion invalid = whole ? QRegion(client) : event->region().translated(-origin) & client;
    QRegion drawn = invalid;  // drawn into the buffer, then copied
    QRegion moved;  // copied from the buffer's moved rows
    if (FScrollWindow && !whole) {
        const QRect area = FScrollWindowRect & client;
        const QRegion fromRows = (invalid & area) - (FScrollWindowClipRect & area);
        if (fromRows.isEmpty()) {
            // Qt moved the window's own pixels: nothing needs the buffer's rows, which stay
            // behind rather than being moved for nothing.
            FBufferStale = true;
        } else if (!FBufferStale && ScrollBuffer(area, FScrollWindowDelta)) {
            moved = fromRows;
            drawn -= fromRows;
        }
        // Otherwise the buffer no longer mirrors the window, and what was asked for is drawn.
    }
    FScrollWindow = false;

    const QList<QRect> areas = drawn.isEmpty() ? QList<QRect>() : PaintAreas(drawn);
    if (!areas.isEmpty()) {
        QPainter buffer(&FBuffer);
        for (const QRect &area : areas) {
            buffer.setClipRect(area);
            try {
                Paint(buffer, area);
            } catch (const std::exception &error) {
                if (OnPaintError)
                    OnPaintError(error);
                else
                    qWarning("QXGrids: painting failed: %s", error.what());
            }
        }
        if (areas.first() == client)
            FBufferStale = false;
    }

    PaintFrame(window);
    window.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &area : areas)
        window.drawImage(area.topLeft() + origin, FBuffer, ToBufferPixels(area));
    for (const QRect &area : moved)
        window.drawImage(area.topLeft() + origin, FBuffer, ToBufferPixels(area));
}

void TQXSpriteControl::Paint(QPainter &painter, const QRect &clip)
{
    if (FPainting)
        return;
    FPainting = true;
    struct Done {
        TQXSpriteControl *control;
        ~Done()
        {
            control->FDrawingContext = nullptr;
            control->FPainting = false;
        }
    } done{this};
    TQXDrawingContext context(painter);
    context.SetPaintBounds(clip);
    FDrawingContext = &context;
    LayoutElements();
    context.SetSmoothing(FSmoothing);
    PaintScene(clip);
}

void TQXSpriteControl::PaintScene(const QRect &clip)
{
    TQXDrawingContext &context = *FDrawingContext;
    const QRectF box(clip);
    DoDrawBackground(context, box);
    const QRectF visible(box.x() / FScaleX + FScrollX, box.y() / FScaleY + FScrollY, box.width() / FScaleX,
                         box.height() / FScaleY);
    const unsigned token = context.Save();
    if (FScaleX != 1 || FScaleY != 1)
        context.Scale(FScaleX, FScaleY);
    context.Translate(float(-FScrollX), float(-FScrollY));
    FRoot->DrawElement(context, visible);
    context.Restore(token);
}

void TQXSpriteControl::DoDrawBackground(TQXDrawingContext &context, const QRectF &rect)
{
    if (FBackground)
        context.DrawRect(FBackground, nullptr, rect.adjusted(-1, -1, 1, 1));
}

// ============================================================================================
// Properties
// ============================================================================================

void TQXSpriteControl::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    // A single border is the sunken client edge of a 3D window.
    SetClientEdge(value == bsSingle ? 2 : 0);
}

void TQXSpriteControl::SetSmoothing(bool value)
{
    if (value == FSmoothing)
        return;
    FSmoothing = value;
    Invalidate();
}

void TQXSpriteControl::SetBackground(const TQXFill *value)
{
    if (value == FBackground)
        return;
    FBackground = value;
    Invalidate();
}

void TQXSpriteControl::SetHovered(TQXSprite *sprite)
{
    if (sprite == FHovered) {
        if (sprite && !sprite->GetHovered() && sprite->GetContainer() == this)
            sprite->SetHovered(true);
        return;
    }
    if (FHovered)
        FHovered->SetHovered(false);
    TQXSprite *const old = std::exchange(FHovered, sprite);
    Reference(sprite);
    Unreference(old);
    if (FHovered)
        FHovered->SetHovered(true);
    DoHoveredChanged();
}

bool TQXSpriteControl::StartDragging(TQXSprite *sprite, int x, int y)
{
    // Only a sprite of this scene; from then on the sprite tells the control when it is destroyed.
    if (!sprite || !sprite->GetDraggable() || sprite->GetContainer() != this)
        return false;
    // Cancelling the running drag calls out, which may remove or even destroy the sprite.
    Reference(sprite);
    FNextDragSources.push_back(sprite);
    FreeDragger();
    TQXSprite *const next = FNextDragSources.back();
    FNextDragSources.pop_back();
    if (!next)
        return false;
    // A callback may also have started another drag meanwhile; that one stays.
    if (FDragger || !next->GetDraggable() || next->GetContainer() != this) {
        Unreference(next);
        return false;
    }
    FDragger = std::make_unique<TQXSpriteDragger>(this, next, x, y);
    return true;
}

void TQXSpriteControl::SetScale(float sx, float sy)
{
    sx = std::max(sx, 0.1f);
    sy = std::max(sy, 0.1f);
    if (sx == FScaleX && sy == FScaleY)
        return;
    FScaleX = sx;
    FScaleY = sy;
    ScaleChanged();
}

void TQXSpriteControl::ScaleChanged()
{
    Invalidate();
    RepaintNow();
}

void TQXSpriteControl::RepaintNow()
{
    // A change made while drawing is drawn by the paint under way; Qt refuses nested paints.
    if (!FPainting)
        Update();
}

void TQXSpriteControl::SetScrollX(int value) { ChangeScroll(FScrollX, value); }

void TQXSpriteControl::SetScrollY(int value) { ChangeScroll(FScrollY, value); }

void TQXSpriteControl::ChangeScroll(int &field, int value)
{
    value = std::max(value, 0);
    if (value == field)
        return;
    field = value;
    Invalidate();
    RepaintNow();
    if (!FScrollRect.isEmpty())
        UpdateScrollBars();
}

void TQXSpriteControl::SetScrollRect(const QRectF &value)
{
    if (value == FScrollRect)
        return;
    FScrollRect = value;
    UpdateScrollBars();
}

void TQXSpriteControl::UpdateScrollBars()
{
    if (!FScrollRect.isEmpty() && (FScrollRect.width() >= width() || FScrollRect.height() >= height())) {
        const int vertPage = std::max(0, height() - TQXScrollBarAdapter::HorizontalBarHeight(style()));
        const int horzPage = std::max(0, width() - TQXScrollBarAdapter::VerticalBarWidth(style()));
        SetScrollInfo(Qt::Vertical, {0, int(std::nearbyint(FScrollRect.height())), vertPage, FScrollY, FScrollY});
        SetScrollInfo(Qt::Horizontal, {0, int(std::nearbyint(FScrollRect.width())), horzPage, FScrollX, FScrollX});
        // The bars keep the positions inside their ranges.
        SetScrollY(GetScrollInfo(Qt::Vertical).Pos);
        SetScrollX(GetScrollInfo(Qt::Horizontal).Pos);
    } else {
        SetScrollInfo(Qt::Vertical, {0, 0, 1, 0, 0});
        SetScrollInfo(Qt::Horizontal, {0, 0, 1, 0, 0});
    }
}

// ============================================================================================
// Input
// ============================================================================================

void TQXSpriteControl::Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos)
{
    if (!HandleAllocated())
        return;
    if (isVisible() && CanFocus() && GetTabStop() && !IsDesigning())
        SetFocus();
    const TQXScrollInfo info = GetScrollInfo(bar);
    const bool horz = bar == Qt::Horizontal;
    const int step = horz ? FHScrollStep : FVScrollStep;
    int pos = horz ? FScrollX : FScrollY;
    switch (code) {
    case SB_LINEUP: pos -= step; break;
    case SB_LINEDOWN: pos += step; break;
    case SB_PAGEUP: pos -= info.Page; break;
    case SB_PAGEDOWN: pos += info.Page; break;
    case SB_THUMBTRACK: pos = trackPos; break;
    default: break;
    }
    pos = std::max(pos, 0);
    if (horz)
        SetScrollX(pos);
    else
        SetScrollY(pos);
}

void TQXSpriteControl::Resize()
{
    TQXCustomControl::Resize();
    // Resizing repaints only what it uncovers; an edge moves with the size, though.
    if (GetClientEdge() > 0)
        Invalidate();
    if (!FScrollRect.isEmpty())
        UpdateScrollBars();
}

void TQXSpriteControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseDown(button, shift, x, y);
    if (FFocusable && CanFocus())
        SetFocus();
    SetCapture();
    DoMouseDown(button, shift, x, y);
}

void TQXSpriteControl::MouseMove(TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseMove(shift, x, y);
    DoMouseMove(shift, x, y);
}

void TQXSpriteControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseUp(button, shift, x, y);
    ReleaseCapture();
    DoMouseUp(button, shift, x, y);
}

void TQXSpriteControl::DoMouseDown(TMouseButton, TShiftState, int x, int y)
{
    TQXSprite *const old = std::exchange(FSelected, FindElementAt(x, y));
    Reference(FSelected);
    Unreference(old);
    if (FSelected)
        StartDragging(FSelected, x, y);
}

void TQXSpriteControl::DoMouseMove(TShiftState shift, int x, int y)
{
    SetHovered(FindElementAt(x, y));
    if (FDragger && shift.testFlag(ssLeft)) {
        if (FDragger->IsActive())
            FDragger->Drag(x, y);
        else
            FDragger->Start(x, y);
    }
}

void TQXSpriteControl::DoMouseUp(TMouseButton, TShiftState, int x, int y)
{
    if (!FDragger)
        return;
    TQXSpriteDragger *dragger = FDragger.get();
    {
        // Keeps the dragger's address from being reused by a drag a callback starts.
        DraggerCall call(FDraggerCalls, FSpentDraggers);
        dragger->Drop(x, y);
    }
    if (FDragger.get() == dragger)
        FreeDragger();
}

void TQXSpriteControl::ElementDragging(TQXSprite *sprite, float x, float y) { sprite->SetLocation(x, y); }

void TQXSpriteControl::KeyDown(int &key, TShiftState shift)
{
    TQXCustomControl::KeyDown(key, shift);
    DoKeyDown(key, shift);
}

void TQXSpriteControl::KeyPress(QChar &key)
{
    TQXCustomControl::KeyPress(key);
    DoKeyPress(key);
}

void TQXSpriteControl::KeyUp(int &key, TShiftState shift)
{
    TQXCustomControl::KeyUp(key, shift);
    DoKeyUp(key, shift);
}

} // namespace QXGrids
