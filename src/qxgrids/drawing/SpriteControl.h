#pragma once

#include <qxgrids/host/HostWindow.h>
#include "Sprite.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QXGrids {

class TQXDrawingContext;
class TQXFill;

// Moves one sprite with the mouse for a control, which gets the drag callbacks. It stays
// inactive until the mouse has left the press point by 3 pixels in either axis; offsets are in
// window pixels from the press point. The source is null once it was destroyed.
class TQXSpriteDragger {
public:
    static constexpr int Threshold = 3;

    TQXSpriteDragger(TQXSpriteControl *control, TQXSprite *source, int startX, int startY);
    TQXSpriteDragger(const TQXSpriteDragger &) = delete;
    TQXSpriteDragger &operator=(const TQXSpriteDragger &) = delete;

    TQXSprite *GetSource() const { return FSource; }
    bool IsActive() const { return FActive; }
    int GetStartX() const { return FStartX; }
    int GetStartY() const { return FStartY; }
    float GetOriginX() const { return FOriginX; }
    float GetOriginY() const { return FOriginY; }

    // True once active: past the threshold the source is moved to the mouse's offset.
    bool Start(int x, int y);
    // While active: the source is dragging and the container moves it (ElementDragging).
    void Drag(int x, int y);
    // Ends an active drag where the mouse last was (ElementDragCompleted).
    void Drop(int x, int y);
    // Puts an active drag's source back where it began (ElementDragCanceled). The control
    // cancels a dragger before freeing it.
    void Cancel();

private:
    friend class TQXSpriteControl;

    // Whether a callback ended this drag (its source was destroyed or the control let it go).
    bool Over() const { return FSpent || !FSource; }

    float TargetX() const { return FOriginX + float(FCurrentX - FStartX); }
    float TargetY() const { return FOriginY + float(FCurrentY - FStartY); }

    TQXSpriteControl *FControl;
    TQXSprite *FSource;
    bool FSpent = false;  // freed by the control while one of its calls ran
    int FStartX, FStartY;  // window point of the press
    bool FActive = false;
    int FCurrentX, FCurrentY;  // latest mouse point
    float FOriginX = 0, FOriginY = 0;  // the source's Left, Top when the drag began
};

// ============================================================================================
// TQXSpriteControl: the window control that hosts one sprite tree.
//
// Painting keeps a back buffer (a 96-dpi 32-bit QImage of the client size plus 2 at the
// window's device pixel ratio, ARGB32 premultiplied or the window's RGB32, grown but never
// shrunk) across paints: a paint redraws only the update region (its few rectangles, or their
// bounding box) into the buffer and copies those to the window. Sprites invalidate their own
// update rectangles; SetScrollWindow lets an owner move rows so that the next paint draws
// only the newly exposed strip. Qt moves the window's pixels itself; the buffer's rows move
// too only when the paint needs them (the window asked for more of the moved rect than the
// strip), and otherwise the buffer is marked as no longer mirroring the window.
//
//   paintEvent -> buffer (grow) -> moved rows or update rectangles -> Paint(buffer painter)
//     Paint -> LayoutElements -> DoDrawBackground -> root DrawElement (scale, scroll) -> copy
//
// Window and scene: drawing and invalidation map a scene point to ((x - ScrollX) * ScaleX,
// (y - ScrollY) * ScaleY); hit testing and culling use the inverse, so a window point is
// (x / ScaleX + ScrollX, y / ScaleY + ScrollY) in the scene.
//
// Input: a press selects the sprite under the mouse and starts dragging it when draggable;
// moves update the hovered sprite and drive the drag; the release drops it.
//
// Creation is two-phase: Create<T>(args...) constructs and then runs Initialize and
// CreateElements (which subclasses override). Destruction runs Dispose() first (cancelling a
// drag, then DoDispose); a subclass whose DoDispose needs its own members calls Dispose() first
// in its destructor.
// ============================================================================================
class TQXSpriteControl : public TQXCustomControl {
    Q_OBJECT

public:
    enum TBorderStyle { bsNone, bsSingle };

    explicit TQXSpriteControl(QWidget *parent = nullptr);
    ~TQXSpriteControl() override;

    template <class T = TQXSpriteControl, class... Args> static std::unique_ptr<T> Create(Args &&...args)
    {
        static_assert(std::is_base_of_v<TQXSpriteControl, T>);
        std::unique_ptr<T> control(new T(std::forward<Args>(args)...));
        control->SetUp();
        return control;
    }

    // Cancels a drag and runs DoDispose, once.
    void Dispose();
    bool IsInitializing() const { return FInitializing; }
    bool IsDisposing() const { return FDisposing; }
    bool IsPainting() const { return FPainting; }

    // --- the scene ---
    TQXRootSprite *GetRoot() const { return FRoot.get(); }
    TQXSprite *AddElement(TQXSprite *sprite) { return FRoot->Add(sprite); }
    void RemoveElement(TQXSprite *sprite) { FRoot->Remove(sprite); }
    void ClearElements() { FRoot->Clear(); }
    TQXSprite *GetElement(int index) const { return FRoot->GetChild(index); }
    int GetCount() const { return FRoot->GetChildCount(); }
    // Takes ownership: the control frees the sprite. Null and a sprite it owns are ignored.
    void AddOwnedSprite(TQXSprite *sprite);
    bool OwnsSprite(const TQXSprite *sprite) const;

    // Hit tests at a scene point.
    virtual TQXSprite *FindElement(float x, float y);
    virtual TQXSprite *FindClickableElement(float x, float y);
    // The sprite hit (in `source`) or its nearest ancestor that is a T.
    template <class T> T *FindElement(float x, float y, TQXSprite *&source)
    {
        source = FindElement(x, y);
        return source ? source->FindAncestor<T>() : nullptr;
    }
    // The same at a window point.
    TQXSprite *FindElementAt(int x, int y);
    TQXSprite *FindClickableElementAt(int x, int y);
    template <class T> T *FindElementAt(int x, int y, TQXSprite *&source)
    {
        const QPointF p = WindowToScene(x, y);
        return FindElement<T>(float(p.x()), float(p.y()), source);
    }
    QPointF WindowToScene(qreal x, qreal y) const;

    // The object this control stands for as a T: the control when it is one, else what
    // GetAdapter(typeid(T)) offers.
    template <class T> T *GetAdapter() { return AdapterOf<T>(this); }
    virtual void *GetAdapter(const std::type_info &type);

    // --- invalidation ---
    // Ignored while painting.
    void Invalidate() override;
    // Repaints the sprite's window rectangle; ignored while painting and for null.
    virtual void InvalidateElement(TQXSprite *sprite);
    // The sprite's update rectangle in window pixels.
    QRect GetInvalidateRect(const TQXSprite *sprite) const;
    // Dropped while painting or destroying and before the window exists.
    void InvalidateElementRect(const QRect &rect);
    // Moves the window's rows inside `rect` by `delta` (up when negative) and asks the next
    // paint to draw only `clipRect` there; answers whether a scroll is pending, which needs
    // a non-empty rect and a non-zero delta. What the window asks for beyond the strip inside
    // `rect` comes from the buffer's moved rows, or is drawn when the buffer lags behind. A
    // second request before the paint adds to the first when it scrolls the same rect; one for
    // another rect drops both scrolls and repaints both rects in full.
    bool SetScrollWindow(const QRect &rect, int delta, const QRect &clipRect);
    bool HasScrollWindow() const { return FScrollWindow; }

    // --- properties ---
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool GetSmoothing() const { return FSmoothing; }
    void SetSmoothing(bool value);
    // Fills the update box before the scene draws; not owned; null leaves it to the sprites.
    const TQXFill *GetBackground() const { return FBackground; }
    void SetBackground(const TQXFill *value);
    // Hovered and Selected are kept while their sprites leave the scene and come back (layouts
    // detach and re-attach sprites), and dropped only when those are destroyed. Setting the
    // sprite already hovered hovers it again when a detach cleared its own flag.
    TQXSprite *GetHovered() const { return FHovered; }
    void SetHovered(TQXSprite *sprite);
    TQXSprite *GetSelected() const { return FSelected; }
    bool IsDragging() const { return FDragger && FDragger->IsActive(); }
    TQXSpriteDragger *GetDragger() const { return FDragger.get(); }
    // Starts a drag of a draggable sprite of this scene from a window point (cancelling a
    // running one). The drag lasts until the release or the next drag, also when the sprite
    // moves elsewhere meanwhile; only the sprite's destruction ends it early.
    bool StartDragging(TQXSprite *sprite, int x, int y);

    // Never below 0.1.
    float GetScaleX() const { return FScaleX; }
    float GetScaleY() const { return FScaleY; }
    void SetScaleX(float value) { SetScale(value, FScaleY); }
    void SetScaleY(float value) { SetScale(FScaleX, value); }
    void SetScale(float sx, float sy);
    // Never below 0; a change repaints at once.
    int GetScrollX() const { return FScrollX; }
    int GetScrollY() const { return FScrollY; }
    void SetScrollX(int value);
    void SetScrollY(int value);
    bool GetFocusable() const { return FFocusable; }
    void SetFocusable(bool value) { FFocusable = value; }
    // The scrollable extent of the scene; empty leaves the scroll bars hidden.
    const QRectF &GetScrollRect() const { return FScrollRect; }
    void SetScrollRect(const QRectF &value);
    int GetVScrollStep() const { return FVScrollStep; }
    void SetVScrollStep(int value) { FVScrollStep = value; }
    int GetHScrollStep() const { return FHScrollStep; }
    void SetHScrollStep(int value) { FHScrollStep = value; }

    // Exists only while Paint runs.
    TQXDrawingContext *GetDrawingContext() const { return FDrawingContext; }
    // The back buffer as last painted (null before the first paint).
    const QImage &GetBuffer() const { return FBuffer; }

    void UpdateScrollBars();
    void LayoutElements() { DoLayoutElements(); }

    // A paint whose drawing raised: the paint was ended cleanly and the error is reported
    // here (or as a warning when unset), since errors cannot cross Qt's event loop.
    std::function<void(const std::exception &error)> OnPaintError;

protected:
    // Runs right after construction, marked as initializing: scroll steps 4, focusable.
    virtual void Initialize();
    // Runs from Dispose(), while the whole control is alive.
    virtual void DoDispose() {}
    // Builds the scene; runs after Initialize.
    virtual void CreateElements() {}
    virtual void DoLayoutElements() {}
    // Runs first in every paint, before the client area and the back buffer are read, so that
    // a layout that shows or hides a scroll bar is settled first; invalidations it makes are
    // dropped. Answers whether the whole client must be drawn (a layout ran).
    virtual bool PrepareScene() { return false; }
    // Fills `rect` (inflated by 1) with Background.
    virtual void DoDrawBackground(TQXDrawingContext &context, const QRectF &rect);
    virtual void DoHoveredChanged() {}
    virtual void DoKeyDown(int &, TShiftState) {}
    virtual void DoKeyPress(QChar &) {}
    virtual void DoKeyUp(int &, TShiftState) {}
    virtual void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoMouseMove(TShiftState shift, int x, int y);
    virtual void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // A drag moves the sprite (scene coordinates).
    virtual void ElementDragging(TQXSprite *sprite, float x, float y);
    virtual void ElementDragCompleted(TQXSprite *, float, float) {}
    virtual void ElementDragCanceled(TQXSprite *) {}

    // Draws the scene on the painter (the back buffer's, clipped) within clip.
    void Paint(QPainter &painter, const QRect &clip) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    // Nothing stays hovered once the pointer is gone.
    void MouseLeave() override { SetHovered(nullptr); }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(int &key, TShiftState shift) override;
    void Resize() override;
    void Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos) override;
    void paintEvent(QPaintEvent *event) override;
    // Runs Initialize and CreateElements, marked as initializing. Create<T> calls it; a control
    // an application makes with `new` calls it at the end of its own constructor.
    void SetUp();

private:
    friend class TQXSprite;
    friend class TQXSpriteElement;
    friend class TQXSpriteDragger;

    void ScaleChanged();
    void RepaintNow();
    void ChangeScroll(int &field, int value);
    // Cancels the drag and lets the dragger go.
    void FreeDragger();
    // Frees a dragger, or keeps it until its running call returns.
    void RetireDragger(std::unique_ptr<TQXSpriteDragger> dragger);
    // The control keeps a pointer to the sprite (hovered, selected or dragged): the sprite
    // tells it when destroyed, wherever it is then.
    void Reference(TQXSprite *sprite);
    // Drops the sprite's back pointer once the control keeps none to it.
    void Unreference(TQXSprite *sprite);
    bool References(const TQXSprite *sprite) const;
    // The sprite is being destroyed (or referenced by another control): every pointer to it goes.
    void ForgetSprite(TQXSprite *sprite);
    // Makes the buffer anew when the client outgrows it or the pixel ratio changed; answers
    // whether it did (the new one holds nothing of the window yet).
    bool PrepareBuffer(const QSize &client, qreal ratio, QImage::Format windowFormat);
    // Moves the buffer's rows inside the client rect; false when the move is not a whole
    // number of buffer pixels.
    bool ScrollBuffer(const QRect &rect, int delta);
    QRect ToBufferPixels(const QRect &rect) const;
    void PaintScene(const QRect &clip);

    QImage FBuffer;
    QSize FBufferSize;  // the client size the buffer was made for
    bool FBufferStale = true;  // some of the buffer differs from what the window shows
    std::unique_ptr<TQXRootSprite> FRoot;
    std::vector<std::unique_ptr<TQXSprite>> FOwnedSprites;
    bool FPainting = false;
    TQXDrawingContext *FDrawingContext = nullptr;
    bool FSmoothing = true;
    const TQXFill *FBackground = nullptr;
    bool FFocusable = true;
    bool FInitializing = false;
    bool FDisposing = false;
    TQXSprite *FHovered = nullptr;
    TQXSprite *FSelected = nullptr;
    std::unique_ptr<TQXSpriteDragger> FDragger;
    int FDraggerCalls = 0;  // dragger methods on the stack
    std::vector<std::unique_ptr<TQXSpriteDragger>> FSpentDraggers;
    std::vector<TQXSprite *> FNextDragSources;  // while StartDragging cancels the running drag
    float FScaleX = 1.0f, FScaleY = 1.0f;
    int FScrollX = 0, FScrollY = 0;
    QRectF FScrollRect;
    int FVScrollStep = 4, FHScrollStep = 4;
    bool FScrollWindow = false;
    QRect FScrollWindowRect;
    int FScrollWindowDelta = 0;
    QRect FScrollWindowClipRect;
    TBorderStyle FBorderStyle = bsNone;
};

} // namespace QXGrids
