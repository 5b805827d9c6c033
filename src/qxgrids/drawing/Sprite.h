#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QXGrids {

class TQXDrawingContext;
class TQXSpriteControl;
class TQXSpriteElement;

// `self` as a T when it is one, else the companion its GetAdapter(typeid(T)) offers: the
// typed look-up of sprites and sprite controls.
template <class T, class Self> T *AdapterOf(Self *self)
{
    if constexpr (std::is_polymorphic_v<T>)
        if (auto *same = dynamic_cast<T *>(self))
            return same;
    return static_cast<T *>(self->GetAdapter(typeid(T)));
}

// How a sprite sets the context's anti-aliasing for itself and its children.
enum TQXSpriteSmoothing {
    SmoothingInherent,  // keep what the parent drew with
    SmoothingFalse,
    SmoothingTrue,
};

// ============================================================================================
// The retained scene: a tree of sprites, each a rectangle placed relative to its parent's
// origin, that draws itself through a drawing context, answers hit tests and tells its host
// control which pixels changed.
//
//   TQXSprite           a leaf; draws itself (DoDraw) in its local coordinates
//   TQXSpriteElement    a sprite with children, drawn after it in list order, hit last first
//   TQXLayerElement     an element that is never culled and never hit itself (its children are)
//   TQXRootSprite       the top of a control's tree; knows the control (the Container)
//
// Coordinate spaces: a sprite's local space has its origin at (Left, Top) after the offsets of
// its ancestors; the scene is the root's space. Rotation applies to drawing only: bounds,
// culling, invalidation and hit testing use the unrotated rectangle.
//
// Creation is two-phase, since Initialize is overridable: Create<T>(control, ...) constructs,
// hands the sprite to the control (which frees it) and then runs Initialize; CreateFree<T>(...)
// does the same for a sprite the caller owns.
//
// Children are not owned. A destroyed sprite leaves its parent silently and its children lose
// theirs, and the control forgets it as hovered, selected or dragged sprite (in a tree or not),
// so that no pointer to it survives whatever the order of destruction.
// ============================================================================================
class TQXSprite {
public:
    explicit TQXSprite(const QString &name = QString());
    virtual ~TQXSprite();
    TQXSprite(const TQXSprite &) = delete;
    TQXSprite &operator=(const TQXSprite &) = delete;

    // A T made with T(args...), owned by the control, initialized.
    template <class T = TQXSprite, class... Args> static T *Create(TQXSpriteControl &control, Args &&...args)
    {
        static_assert(std::is_base_of_v<TQXSprite, T>);
        T *sprite = new T(std::forward<Args>(args)...);
        GiveToControl(control, sprite);
        sprite->Initialize();
        return sprite;
    }
    // A T made with T(args...), owned by the caller, initialized.
    template <class T = TQXSprite, class... Args> static std::unique_ptr<T> CreateFree(Args &&...args)
    {
        static_assert(std::is_base_of_v<TQXSprite, T>);
        std::unique_ptr<T> sprite(new T(std::forward<Args>(args)...));
        sprite->Initialize();
        return sprite;
    }

    // --- properties ---
    TQXSpriteSmoothing GetSmoothing() const { return FSmoothing; }
    void SetSmoothing(TQXSpriteSmoothing value);
    const QString &GetName() const { return FName; }
    // The control hosting the tree this sprite is in; null outside a hosted tree.
    virtual TQXSpriteControl *GetContainer() const;
    TQXSpriteElement *GetParent() const { return FParent; }
    bool IsActivated() const { return FActivated; }

    float GetLeft() const { return FX; }
    float GetTop() const { return FY; }
    float GetWidth() const { return FWidth; }
    float GetHeight() const { return FHeight; }
    float GetRight() const { return FX + FWidth; }
    float GetBottom() const { return FY + FHeight; }
    void SetLeft(float value) { SetLocation(value, FY); }
    void SetTop(float value) { SetLocation(FX, value); }
    void SetWidth(float value) { SetSize(value, FHeight); }
    void SetHeight(float value) { SetSize(FWidth, value); }
    void SetBounds(float x, float y, float w, float h);
    void SetBounds(const QRectF &r) { SetBounds(float(r.x()), float(r.y()), float(r.width()), float(r.height())); }
    void SetBounds(const QRect &r) { SetBounds(float(r.x()), float(r.y()), float(r.width()), float(r.height())); }

    // Degrees about the sprite's origin; drawing only.
    float GetRotation() const { return FRotation; }
    void SetRotation(float value);
    // Kept for subclasses that fade; the base drawing does not apply it.
    float GetAlpha() const { return FAlpha; }
    void SetAlpha(float value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);
    // Pixels added on every side of the rectangle when invalidated or culled (2), so that
    // anti-aliased edges and outlines just outside the rectangle are redrawn too.
    int GetUpdateInflation() const { return FUpdateInflation; }
    void SetUpdateInflation(int value);
    // Whether FindClickable may answer this sprite.
    bool GetMouseEnabled() const { return FMouseEnabled; }
    void SetMouseEnabled(bool value) { FMouseEnabled = value; }
    bool GetDraggable() const { return FDraggable; }
    void SetDraggable(bool value) { FDraggable = value; }
    bool GetHovered() const { return FHovered; }
    void SetHovered(bool value);
    bool GetDragging() const { return FDragging; }
    void SetDragging(bool value);

    // --- geometry ---
    // (Left, Top, Right, Bottom) in the parent's coordinates.
    virtual QRectF GetBounds() const;
    virtual void SetLocation(float x, float y);
    virtual void SetSize(float w, float h);
    // The scene rectangle rounded to whole pixels and inflated by UpdateInflation: what is
    // invalidated for the sprite and what culling tests.
    virtual QRect UpdateBounds() const;
    // The natural size for layouts; (0, 0) here.
    virtual QSizeF MeasureSize();
    // Local coordinates; a layer is never hit.
    virtual bool HitTest(float x, float y) const;
    virtual bool ContainsPoint(float x, float y) const { return HitTest(x, y); }
    virtual bool IsLayer() const { return false; }
    // Whether the sprite may clip its drawing to GetClipRect (local coordinates; empty: none).
    virtual bool IsBounded() const { return true; }
    virtual QRectF GetClipRect() const { return QRectF(); }

    // GetBounds offset by every ancestor: the rectangle in scene coordinates.
    QRectF BoundsByContainer() const;
    // Local to scene and back. The integer forms round each sprite's offset first.
    QRectF SpriteToContainer(const QRectF &r) const;
    QPointF SpriteToContainer(const QPointF &p) const;
    QPoint SpriteToContainer(const QPoint &p) const;
    QRectF ContainerToSprite(const QRectF &r) const;
    QPointF ContainerToSprite(const QPointF &p) const;
    QPoint ContainerToSprite(const QPoint &p) const;

    // Asks the container to repaint the sprite's update rectangle (when its window exists).
    void Invalidate();

    void Activate();
    void Deactivate();

    // Draws the sprite and its children that meet `visible` (a scene rectangle), each in its
    // own saved context state.
    void DrawElement(TQXDrawingContext &context, const QRectF &visible);
    // DoLayoutChildren, then DoDraw.
    void Draw(TQXDrawingContext &context);

    // The sprite itself or its nearest ancestor that is a T.
    template <class T> T *FindAncestor()
    {
        for (TQXSprite *s = this; s; s = s->ParentSprite())
            if (auto *found = dynamic_cast<T *>(s))
                return found;
        return nullptr;
    }

    // The object this sprite stands for as a T: the sprite itself when it is one, else what
    // GetAdapter(typeid(T)) offers.
    template <class T> T *GetAdapter() { return AdapterOf<T>(this); }
    // A companion object of exactly the asked type (a pointer to that type), or null.
    // Overrides add `using TQXSprite::GetAdapter;` to keep the typed form visible.
    virtual void *GetAdapter(const std::type_info &type);

protected:
    // Runs right after construction (see Create).
    virtual void Initialize() {}
    // The sprite leaves a tree: forget the hover (without HoveredChanged).
    virtual void Reset() { FHovered = false; }
    virtual void DoActivated() {}
    virtual void DoDeactivated() {}
    // Places children before each DoDraw.
    virtual void DoLayoutChildren() {}
    // The sprite's own painting, in its local coordinates.
    virtual void DoDraw(TQXDrawingContext &) {}
    virtual void HoveredChanged() {}
    virtual void DraggingChanged() { Invalidate(); }

    // Children, not owned; `FChildrenCreated` tells an element that never had one.
    std::vector<TQXSprite *> FChildren;
    bool FChildrenCreated = false;

private:
    friend class TQXSpriteElement;
    friend class TQXSpriteControl;

    static void GiveToControl(TQXSpriteControl &control, TQXSprite *sprite);
    TQXSprite *ParentSprite() const;
    void ChangeBounds(float x, float y, float w, float h);
    // Stores a different value and invalidates once.
    template <class T> void Change(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }
    // Reset on this sprite and every descendant, depth first.
    void ResetTree();
    // Leaves the parent without invalidating anything.
    void LeaveTreeOnDestroy();

    TQXSpriteSmoothing FSmoothing = SmoothingInherent;
    QString FName;
    TQXSpriteElement *FParent = nullptr;
    bool FActivated = false;
    float FX = 0, FY = 0, FWidth = 0, FHeight = 0;
    float FRotation = 0;
    float FAlpha = 1.0f;
    bool FVisible = true;
    int FUpdateInflation = 2;
    bool FMouseEnabled = true;
    bool FDraggable = false;
    bool FHovered = false;
    bool FDragging = false;
    // The control holding a pointer to this sprite, told when it is destroyed.
    TQXSpriteControl *FReferrer = nullptr;
    // Cleared when the sprite is destroyed; shared with the TQXSpritePtr that watch it.
    mutable std::shared_ptr<TQXSprite *> FSelf;

    template <class T> friend class TQXSpritePtr;
};

// A pointer to a sprite that turns null when the sprite is destroyed, for those (tools) that
// remember a sprite across layouts, which may free it.
template <class T> class TQXSpritePtr {
public:
    TQXSpritePtr() = default;
    TQXSpritePtr(T *sprite) { Reset(sprite); }
    TQXSpritePtr &operator=(T *sprite)
    {
        Reset(sprite);
        return *this;
    }
    T *Get() const { return FSelf && *FSelf ? static_cast<T *>(*FSelf) : nullptr; }
    T *operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    void Reset(T *sprite)
    {
        if (sprite == nullptr) {
            FSelf.reset();
            return;
        }
        const TQXSprite *base = sprite;
        if (!base->FSelf)
            base->FSelf = std::make_shared<TQXSprite *>(const_cast<TQXSprite *>(base));
        FSelf = base->FSelf;
    }

    std::shared_ptr<TQXSprite *> FSelf;
};

// A sprite that holds children: drawn after it in list order, hit tested from the last.
class TQXSpriteElement : public TQXSprite {
public:
    using TQXSprite::TQXSprite;
    ~TQXSpriteElement() override;

    // Appends the sprite (taken from another parent first) and answers it; answers null when it
    // already is a child. Raises EArgumentNilException for null.
    virtual TQXSprite *Add(TQXSprite *sprite);
    // The topmost visible sprite under the local point, searching children's subtrees first;
    // the subtrees of invisible elements are searched too.
    virtual TQXSprite *FindChild(float x, float y);
    // As FindChild, answering only mouse-enabled sprites.
    virtual TQXSprite *FindClickable(float x, float y);

    // Takes the sprite out (not freed); a sprite that is no child is ignored.
    void Remove(TQXSprite *sprite);
    // Raises EArgumentOutOfRangeException outside 0 .. ChildCount - 1.
    void RemoveAt(int index);
    // Takes every child out (none freed).
    void Clear();
    // Raises "Element has no child." for an element that never had a child, and the list's
    // range error for an index outside the list.
    TQXSprite *GetChild(int index) const;
    int GetChildCount() const { return int(FChildren.size()); }
    int IndexOf(const TQXSprite *sprite) const;
    bool Contains(const TQXSprite *sprite) const { return sprite && IndexOf(sprite) >= 0; }
    // Exchange places with the first (back) or the last (front) child.
    void BringToBack(TQXSprite *sprite);
    void BringToFront(TQXSprite *sprite);
    // The first direct child with exactly this name.
    TQXSprite *FindChild(const QString &name) const;

private:
    void TakeOut(TQXSprite *sprite);
    // Children last to first, each subtree before its element; `clickable` asks mouse-enabled.
    TQXSprite *Search(float x, float y, bool clickable);
};

// An element that is never culled and never hit itself; its children are.
class TQXLayerElement : public TQXSpriteElement {
public:
    using TQXSpriteElement::TQXSpriteElement;
    bool IsLayer() const override { return true; }
};

// The top of a control's tree; every sprite in it has this root's control as Container.
class TQXRootSprite : public TQXSpriteElement {
public:
    explicit TQXRootSprite(TQXSpriteControl *container, const QString &name = QStringLiteral("Root"));
    TQXSpriteControl *GetContainer() const override { return FContainer; }

private:
    friend class TQXSpriteControl;
    TQXSpriteControl *FContainer;
};

} // namespace QXGrids
