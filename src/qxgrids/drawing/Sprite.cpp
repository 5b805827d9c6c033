/*
 * Keeps a tree of sprites, each placed relative to its parent, and draws it depth-first:
 * DrawElement saves the context, applies the sprite's smoothing, offset, rotation and clip, draws
 * the sprite, and then recurses into the visible children that meet the visible area. Coordinates
 * convert between sprite and container by summing offsets up the parent chain. Changes to bounds
 * or rotation invalidate the container before and after, so both the old and the new area repaint.
 * Elements own the child list: adding a child under an active parent activates it, and removing
 * one deactivates and resets it.
 */
#include "Sprite.h"

#include "DrawingContext.h"
#include "SpriteControl.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>
#include <cmath>

namespace QXGrids {

namespace {

// Whole pixels as the original platform rounds: half to even.
int RoundPixel(qreal v) { return int(std::nearbyint(v)); }

// A rectangle from its edges, as the window system writes them (right and bottom exclusive).
QRect EdgeRect(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Restores the context to a save on every way out.
class SavedState {
public:
    // The token from Save is handed back to Restore by the destructor, so the context is restored
    // even when drawing throws.
    explicit SavedState(TQXDrawingContext &context) : FContext(context), FToken(context.Save()) {}
    ~SavedState() { FContext.Restore(FToken); }
    SavedState(const SavedState &) = delete;
    SavedState &operator=(const SavedState &) = delete;

private:
    TQXDrawingContext &FContext;
    unsigned FToken;
};

} // namespace

// ============================================================================================
// TQXSprite
// ============================================================================================

TQXSprite::TQXSprite(const QString &name)
    : FName(name)
{
}

// Clears the outside pointer that FSelf refers to, unlinks from the parent without invalidating,
// and finally tells the referrer to forget this sprite.
TQXSprite::~TQXSprite()
{
    if (FSelf)
        *FSelf = nullptr;
    LeaveTreeOnDestroy();
    if (FReferrer)
        FReferrer->ForgetSprite(this);
}

void TQXSprite::GiveToControl(TQXSpriteControl &control, TQXSprite *sprite) { control.AddOwnedSprite(sprite); }

TQXSprite *TQXSprite::ParentSprite() const { return FParent; }

// Erases every occurrence of this sprite from the parent's list and does no deactivation or
// repaint, because the sprite is being destroyed.
void TQXSprite::LeaveTreeOnDestroy()
{
    if (!FParent)
        return;
    auto &siblings = FParent->FChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    FParent = nullptr;
}

// Asks the parent chain; a sprite without a parent gets null here.
TQXSpriteControl *TQXSprite::GetContainer() const { return FParent ? FParent->GetContainer() : nullptr; }

void TQXSprite::SetSmoothing(TQXSpriteSmoothing value) { Change(FSmoothing, value); }

// Floats are compared exactly, and the sprite is invalidated once at the old bounds and once at
// the new.
void TQXSprite::ChangeBounds(float x, float y, float w, float h)
{
    if (x == FX && y == FY && w == FWidth && h == FHeight)
        return;
    Invalidate();
    FX = x;
    FY = y;
    FWidth = w;
    FHeight = h;
    Invalidate();
}

void TQXSprite::SetBounds(float x, float y, float w, float h) { ChangeBounds(x, y, w, h); }

void TQXSprite::SetLocation(float x, float y) { ChangeBounds(x, y, FWidth, FHeight); }

void TQXSprite::SetSize(float w, float h) { ChangeBounds(FX, FY, w, h); }

void TQXSprite::SetRotation(float value)
{
    if (value == FRotation)
        return;
    Invalidate();
    FRotation = value;
    Invalidate();
}

void TQXSprite::SetAlpha(float value) { Change(FAlpha, value); }

void TQXSprite::SetVisible(bool value) { Change(FVisible, value); }

void TQXSprite::SetUpdateInflation(int value) { Change(FUpdateInflation, value); }

// Only the hook runs; hovering alone causes no repaint here.
void TQXSprite::SetHovered(bool value)
{
    if (value == FHovered)
        return;
    FHovered = value;
    HoveredChanged();
}

void TQXSprite::SetDragging(bool value)
{
    if (value == FDragging)
        return;
    FDragging = value;
    DraggingChanged();
}

QRectF TQXSprite::GetBounds() const { return QRectF(FX, FY, FWidth, FHeight); }

QRect TQXSprite::UpdateBounds() const
{
    const QRectF r = BoundsByContainer();
    const int n = FUpdateInflation;
    return EdgeRect(RoundPixel(r.left()) - n, RoundPixel(r.top()) - n, RoundPixel(r.right()) + n,
                    RoundPixel(r.bottom()) + n);
}

QSizeF TQXSprite::MeasureSize() { return QSizeF(0, 0); }

// The point is in the sprite's own coordinates; the right and bottom edges are excluded, and
// layers never hit.
bool TQXSprite::HitTest(float x, float y) const
{
    return !IsLayer() && x >= 0 && x < FWidth && y >= 0 && y < FHeight;
}

// GetBounds already holds the sprite's own offset, so only the ancestors' offsets are added.
QRectF TQXSprite::BoundsByContainer() const
{
    QRectF r = GetBounds();
    for (const TQXSprite *a = FParent; a; a = a->FParent)
        r.translate(a->FX, a->FY);
    return r;
}

QRectF TQXSprite::SpriteToContainer(const QRectF &r) const { return r.translated(SpriteToContainer(QPointF())); }

// The sprite's own offset is included, so the local point (0, 0) maps to the sprite's top-left in
// container space.
QPointF TQXSprite::SpriteToContainer(const QPointF &p) const
{
    QPointF q = p;
    for (const TQXSprite *s = this; s; s = s->FParent)
        q += QPointF(s->FX, s->FY);
    return q;
}

// Each offset is rounded on its own before summing, so two offsets of 0.5 give 0 + 0 = 0, while
// rounding the float sum would give 1.
QPoint TQXSprite::SpriteToContainer(const QPoint &p) const
{
    QPoint q = p;
    for (const TQXSprite *s = this; s; s = s->FParent)
        q += QPoint(RoundPixel(s->FX), RoundPixel(s->FY));
    return q;
}

QRectF TQXSprite::ContainerToSprite(const QRectF &r) const { return r.translated(-SpriteToContainer(QPointF())); }

QPointF TQXSprite::ContainerToSprite(const QPointF &p) const { return p - SpriteToContainer(QPointF()); }

// Uses the same per-level rounded origin, so it is the exact inverse of the integer
// SpriteToContainer.
QPoint TQXSprite::ContainerToSprite(const QPoint &p) const { return p - SpriteToContainer(QPoint()); }

void TQXSprite::Invalidate()
{
    // Does nothing until the sprite reaches a container whose handle is allocated.
    TQXSpriteControl *control = GetContainer();
    if (control && control->HandleAllocated())
        control->InvalidateElement(this);
}

void TQXSprite::Activate()
{
    if (FActivated)
        return;
    DoActivated();
    FActivated = true;
    // Iterates over a copy so that hooks can change the child list; the parent is activated before
    // its children, and Deactivate goes the other way, children first.
    for (TQXSprite *child : std::vector<TQXSprite *>(FChildren))
        child->Activate();
}

void TQXSprite::Deactivate()
{
    if (!FActivated)
        return;
    for (TQXSprite *child : std::vector<TQXSprite *>(FChildren))
        child->Deactivate();
    DoDeactivated();
    FActivated = false;
}

// Resets this sprite, then every descendant in pre-order, over the live list.
void TQXSprite::ResetTree()
{
    Reset();
    for (TQXSprite *child : FChildren)
        child->ResetTree();
}

void TQXSprite::Draw(TQXDrawingContext &context)
{
    // Children are laid out before the sprite draws itself.
    DoLayoutChildren();
    DoDraw(context);
}

void TQXSprite::DrawElement(TQXDrawingContext &context, const QRectF &visible)
{
    SavedState saved(context);
    // SmoothingInherent keeps whatever the context already has.
    if (FSmoothing != SmoothingInherent)
        context.SetSmoothing(FSmoothing == SmoothingTrue);
    if (FX != 0 || FY != 0)
        context.Translate(FX, FY);
    // Applied after the translation, so the sprite turns about its own top-left corner.
    if (FRotation != 0)
        context.Rotate(FRotation, 0, 0);
    if (IsBounded()) {
        const QRectF clip = GetClipRect();
        // An empty clip rectangle means no clip at all, not a clip that hides everything.
        if (!clip.isEmpty())
            context.SetClip(float(clip.x()), float(clip.y()), float(clip.width()), float(clip.height()));
    }
    // A sprite with zero width or height skips its own drawing but still draws its children.
    if (FWidth != 0 && FHeight != 0)
        Draw(context);
    // By index: a child's drawing must not change the list, but a stale index is harmless.
    for (size_t i = 0; i < FChildren.size(); ++i) {
        TQXSprite *child = FChildren[i];
        if (!child->FVisible)
            continue;
        // UpdateBounds is in container coordinates, as visible is, regardless of the context's
        // current translation; layers are drawn without this test.
        if (!child->IsLayer() && !QRectF(child->UpdateBounds()).intersects(visible))
            continue;
        child->DrawElement(context, visible);
    }
}

void *TQXSprite::GetAdapter(const std::type_info &) { return nullptr; }

// ============================================================================================
// TQXSpriteElement
// ============================================================================================

TQXSpriteElement::~TQXSpriteElement()
{
    // Children are orphaned, not deleted: their parent links are cleared, and they stay alive.
    LeaveTreeOnDestroy();
    for (TQXSprite *child : FChildren)
        child->FParent = nullptr;
    FChildren.clear();
}

int TQXSpriteElement::IndexOf(const TQXSprite *sprite) const
{
    const auto it = std::find(FChildren.begin(), FChildren.end(), sprite);
    return it == FChildren.end() ? -1 : int(it - FChildren.begin());
}

TQXSprite *TQXSpriteElement::Add(TQXSprite *sprite)
{
    // A null child throws, and re-adding a child of this element changes nothing and returns null.
    if (!sprite)
        throw EArgumentNilException(QStringLiteral("child is nil in TQXSpriteElement.Add()"));
    if (sprite->FParent == this)
        return nullptr;
    // An ancestor cannot become its own descendant: the tree would turn into a cycle.
    for (const TQXSprite *a = this; a; a = a->FParent)
        if (a == sprite)
            throw EArgumentException(QStringLiteral("child is an ancestor in TQXSpriteElement.Add()"));
    // A child of another element is removed there first, with that element's deactivation and
    // repaint.
    if (sprite->FParent)
        sprite->FParent->Remove(sprite);
    // Stays true after the children are removed; GetChild tells the two cases apart by it.
    FChildrenCreated = true;
    FChildren.push_back(sprite);
    sprite->FParent = this;
    if (IsActivated())
        sprite->Activate();
    if (GetContainer()) {
        Invalidate();
        sprite->Invalidate();
    }
    return sprite;
}

void TQXSpriteElement::TakeOut(TQXSprite *sprite)
{
    // Deactivates, resets and detaches, but leaves the list untouched; each caller erases the
    // entry itself.
    sprite->Deactivate();
    sprite->ResetTree();
    sprite->FParent = nullptr;
}

void TQXSpriteElement::Remove(TQXSprite *sprite)
{
    if (!sprite || sprite->FParent != this)
        return;
    TQXSpriteControl *control = GetContainer();
    // The area is taken before TakeOut, because a detached sprite no longer reaches the container.
    const QRect area = control ? control->GetInvalidateRect(sprite) : QRect();
    TakeOut(sprite);
    const int index = IndexOf(sprite);
    if (index >= 0)
        FChildren.erase(FChildren.begin() + index);
    if (control) {
        control->InvalidateElementRect(area);
        Invalidate();
    }
}

void TQXSpriteElement::RemoveAt(int index)
{
    if (index < 0 || index >= GetChildCount())
        throw EArgumentOutOfRangeException(QStringLiteral("index is invalid"));
    Remove(FChildren[size_t(index)]);
}

void TQXSpriteElement::Clear()
{
    if (FChildren.empty())
        return;
    // Iterates over a copy and takes out only the children still parented here; the list is then
    // emptied, and a single invalidation of this element follows.
    for (TQXSprite *child : std::vector<TQXSprite *>(FChildren))
        if (child->FParent == this)
            TakeOut(child);
    FChildren.clear();
    Invalidate();
}

TQXSprite *TQXSpriteElement::GetChild(int index) const
{
    // An element that never had a child throws this even for index 0; once it has had one, a bad
    // index raises a list error instead.
    if (!FChildrenCreated)
        throw Exception(QStringLiteral("Element has no child."));
    if (index < 0 || index >= GetChildCount())
        throw EListError::IndexOutOfBounds(index);
    return FChildren[size_t(index)];
}

void TQXSpriteElement::BringToBack(TQXSprite *sprite)
{
    const int index = IndexOf(sprite);
    // Index 0 is already at the back, and -1 is not a child. The two entries are swapped, not
    // rotated: [A, B, C] with C sent back becomes [C, B, A].
    if (index <= 0)
        return;
    TQXSprite *first = FChildren.front();
    std::swap(FChildren.front(), FChildren[size_t(index)]);
    sprite->Invalidate();
    first->Invalidate();
    Invalidate();
}

void TQXSpriteElement::BringToFront(TQXSprite *sprite)
{
    const int index = IndexOf(sprite);
    const int last = GetChildCount() - 1;
    // Not found or already last. This is also a swap, so [A, B, C] with A brought forward becomes
    // [C, B, A].
    if (index < 0 || index >= last)
        return;
    TQXSprite *back = FChildren.back();
    std::swap(FChildren.back(), FChildren[size_t(index)]);
    sprite->Invalidate();
    back->Invalidate();
    Invalidate();
}

TQXSprite *TQXSpriteElement::FindChild(const QString &name) const
{
    // Looks only at direct children and returns the first one with that name.
    for (TQXSprite *child : FChildren)
        if (child->GetName() == name)
            return child;
    return nullptr;
}

TQXSprite *TQXSpriteElement::FindChild(float x, float y) { return Search(x, y, false); }

TQXSprite *TQXSpriteElement::FindClickable(float x, float y) { return Search(x, y, true); }

TQXSprite *TQXSpriteElement::Search(float x, float y, bool clickable)
{
    // Tries the topmost (last) child first, and inside an element its descendants before the
    // element itself, so the deepest hit wins.
    for (auto it = FChildren.rbegin(); it != FChildren.rend(); ++it) {
        TQXSprite *child = *it;
        // Moves the point into the child's coordinates by subtracting its offset.
        const float cx = x - child->GetLeft(), cy = y - child->GetTop();
        if (auto *element = dynamic_cast<TQXSpriteElement *>(child))
            if (TQXSprite *found = clickable ? element->FindClickable(cx, cy) : element->FindChild(cx, cy))
                return found;
        if (child->GetVisible() && (!clickable || child->GetMouseEnabled()) && child->HitTest(cx, cy))
            return child;
    }
    return nullptr;
}

// ============================================================================================
// TQXRootSprite
// ============================================================================================

TQXRootSprite::TQXRootSprite(TQXSpriteControl *container, const QString &name)
    : TQXSpriteElement(name)
    , FContainer(container)
{
}

} // namespace QXGrids
