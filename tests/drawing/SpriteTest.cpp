/*
 * Exercises the sprite tree: starting values, geometry conversions between a sprite and its
 * container, child-list rules (adding, removing, reordering, activation, hover reset,
 * destruction), hit testing, adapters, drawing into an image, and invalidation reported by a
 * recording control. Probe sprites and elements append "activate", "deactivate" and "draw" entries
 * to a shared QStringList, so tests can check both which callbacks ran and their order. Pixel
 * checks read the image that DrawTree or a local context painted. The Invalidation fixture shows a
 * real window and clears its log after setup, so each test sees only the invalidations its own
 * calls cause.
 */
#include "SpriteProbes.h"
#include "SurfaceProbe.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace QXGrids;
using QXTest::ErrorOf;
using QXTest::ProbeElement;
using QXTest::ProbeSprite;
using QXTest::RecordingControl;

namespace {

// Returns the children's names in child-list order, so ordering tests can compare one joined
// string.
QStringList NamesOf(const TQXSpriteElement &element)
{
    QStringList names;
    for (int i = 0; i < element.GetChildCount(); ++i)
        names.append(element.GetChild(i)->GetName());
    return names;
}

// Draws the tree as a control would at scroll (0, 0), the whole surface visible.
QImage DrawTree(TQXSprite &root, int width = 120, int height = 80, QRectF visible = QRectF())
{
    QImage image = QXTest::WhiteSurface(width, height);
    TQXDrawingContext context(&image);
    // A null QRectF, the default, means the whole width x height surface; any non-null rectangle
    // is passed on unchanged as the cull rectangle.
    root.DrawElement(context, visible.isNull() ? QRectF(0, 0, width, height) : visible);
    return image;
}

// --- defaults and geometry ---

TEST(Sprite, StartsWithTheDocumentedDefaults)
{
    // CreateFree gives a sprite held by the returned smart pointer and belonging to no control, so
    // GetContainer is null.
    auto sprite = TQXSprite::CreateFree<TQXSprite>(QStringLiteral("cell"));
    EXPECT_EQ(sprite->GetName(), QStringLiteral("cell"));
    EXPECT_EQ(sprite->GetSmoothing(), SmoothingInherent);
    EXPECT_EQ(sprite->GetParent(), nullptr);
    EXPECT_EQ(sprite->GetContainer(), nullptr);
    EXPECT_FALSE(sprite->IsActivated());
    EXPECT_EQ(sprite->GetRotation(), 0.0f);
    EXPECT_EQ(sprite->GetAlpha(), 1.0f);
    EXPECT_TRUE(sprite->GetVisible());
    EXPECT_EQ(sprite->GetUpdateInflation(), 2);
    EXPECT_TRUE(sprite->GetMouseEnabled());
    EXPECT_FALSE(sprite->GetDraggable());
    EXPECT_FALSE(sprite->GetHovered());
    EXPECT_FALSE(sprite->GetDragging());
    EXPECT_EQ(sprite->MeasureSize(), QSizeF(0, 0));
    EXPECT_TRUE(sprite->IsBounded());
    EXPECT_TRUE(sprite->GetClipRect().isEmpty());
    EXPECT_FALSE(sprite->IsLayer());
    // Only the layer element answers true; a plain sprite with the same defaults answers false.
    EXPECT_TRUE(TQXLayerElement(QStringLiteral("layer")).IsLayer());
}

// Watching pointers turn null with their sprite, however many watch it.
TEST(Sprite, AWatchingPointerTurnsNullWithItsSprite)
{
    auto sprite = TQXSprite::CreateFree<TQXSpriteElement>(QStringLiteral("cell"));
    TQXSpritePtr<TQXSpriteElement> first = sprite.get();
    TQXSpritePtr<TQXSprite> second(sprite.get());
    TQXSpritePtr<TQXSprite> none;
    EXPECT_EQ(first.Get(), sprite.get());
    EXPECT_EQ(second.Get(), sprite.get());
    EXPECT_FALSE(none);
    // Destroying the sprite through its owner clears every watcher at once, whatever its declared
    // type.
    sprite.reset();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_FALSE(second);
    auto other = TQXSprite::CreateFree<TQXSpriteElement>(QStringLiteral("other"));
    first = other.get();  // watches the new one
    EXPECT_EQ(first.Get(), other.get());
    // Assigning nullptr makes the pointer watch nothing.
    first = nullptr;
    EXPECT_EQ(first.Get(), nullptr);
}

TEST(Sprite, BoundsAndCoordinatesFollowTheAncestors)
{
    TQXSpriteElement outer(QStringLiteral("outer")), inner(QStringLiteral("inner"));
    TQXSprite leaf(QStringLiteral("leaf"));
    outer.SetBounds(10.0f, 20.0f, 200.0f, 100.0f);
    inner.SetBounds(QRectF(5.5, 4.5, 100, 50));
    leaf.SetBounds(QRect(3, 2, 30, 10));
    // Bounds are relative to the parent, so setting them before linking the tree gives the same
    // results as setting them after.
    outer.Add(&inner);
    inner.Add(&leaf);
    EXPECT_EQ(leaf.GetRight(), 33.0f);
    EXPECT_EQ(leaf.GetBottom(), 12.0f);
    EXPECT_EQ(leaf.GetBounds(), QRectF(3, 2, 30, 10));
    // The scene offset is the sum of the ancestors' offsets: x = 10 + 5.5 + 3 = 18.5, y = 20 + 4.5
    // + 2 = 26.5.
    EXPECT_EQ(leaf.BoundsByContainer(), QRectF(18.5, 26.5, 30, 10));
    EXPECT_EQ(leaf.SpriteToContainer(QPointF(1, 1)), QPointF(19.5, 27.5));
    EXPECT_EQ(leaf.ContainerToSprite(QPointF(19.5, 27.5)), QPointF(1, 1));
    EXPECT_EQ(leaf.SpriteToContainer(QRectF(0, 0, 4, 4)), QRectF(18.5, 26.5, 4, 4));
    EXPECT_EQ(leaf.ContainerToSprite(QRectF(18.5, 26.5, 4, 4)), QRectF(0, 0, 4, 4));
    // The integer forms round each offset (half to even: 5.5 -> 6, 4.5 -> 4).
    EXPECT_EQ(leaf.SpriteToContainer(QPoint(0, 0)), QPoint(19, 26));
    // The integer offsets are x = 10 + 6 + 3 = 19 and y = 20 + 4 + 2 = 26.
    EXPECT_EQ(leaf.ContainerToSprite(QPoint(19, 26)), QPoint(0, 0));
    // Scene rectangle (18.5, 26.5)-(48.5, 36.5) rounded to (18, 26)-(48, 36), inflated by 2.
    EXPECT_EQ(leaf.UpdateBounds(), QRect(QPoint(16, 24), QPoint(49, 37)));
    leaf.SetUpdateInflation(0);
    // QRect's right and bottom are inclusive, so the rounded edges 48 and 36 appear as 47 and 35;
    // with inflation 2 they were 50 and 38, shown as 49 and 37.
    EXPECT_EQ(leaf.UpdateBounds(), QRect(QPoint(18, 26), QPoint(47, 35)));
}

TEST(Sprite, HitTestIsHalfOpenAndIgnoresRotation)
{
    TQXSprite sprite(QStringLiteral("s"));
    sprite.SetBounds(0.0f, 0.0f, 10.0f, 5.0f);
    sprite.SetRotation(45);
    // The left and top edges are inside and the right and bottom edges are outside, even though
    // the sprite is rotated 45 degrees.
    EXPECT_TRUE(sprite.HitTest(0, 0));
    EXPECT_TRUE(sprite.ContainsPoint(9.9f, 4.9f));
    EXPECT_FALSE(sprite.HitTest(10, 0));
    EXPECT_FALSE(sprite.HitTest(0, 5));
    EXPECT_FALSE(sprite.HitTest(-0.1f, 1));
    // Rotation does not widen the update rectangle: 10 x 5 inflated by 2 on each side is 14 x 9
    // starting at (-2, -2).
    EXPECT_EQ(sprite.UpdateBounds(), QRect(-2, -2, 14, 9));
    TQXLayerElement layer(QStringLiteral("layer"));
    layer.SetBounds(0.0f, 0.0f, 10.0f, 5.0f);
    // A layer never hits itself, even at a point inside its bounds.
    EXPECT_FALSE(layer.HitTest(1, 1));
}

// --- children ---

TEST(SpriteElement, AddingTwiceKeepsOneEntryAndAnotherParentTakesItOver)
{
    TQXSpriteElement a(QStringLiteral("a")), b(QStringLiteral("b"));
    TQXSprite s(QStringLiteral("s"));
    EXPECT_EQ(a.Add(&s), &s);
    // A second Add of the same child returns nullptr and leaves one entry.
    EXPECT_EQ(a.Add(&s), nullptr);
    EXPECT_EQ(a.GetChildCount(), 1);
    // Adding to another element moves the child there and removes it from its old parent.
    EXPECT_EQ(b.Add(&s), &s);
    EXPECT_EQ(a.GetChildCount(), 0);
    EXPECT_EQ(s.GetParent(), &b);
    EXPECT_TRUE(b.Contains(&s));
    EXPECT_FALSE(a.Contains(&s));
    EXPECT_FALSE(a.Contains(nullptr));
}

TEST(SpriteElement, RefusesBadArgumentsAndStaysUnchanged)
{
    TQXSpriteElement element(QStringLiteral("e"));
    // An element that never held children and one whose list was emptied report different
    // messages.
    EXPECT_EQ(ErrorOf([&] { element.GetChild(0); }), QStringLiteral("Element has no child."));
    EXPECT_EQ(ErrorOf([&] { element.Add(nullptr); }), QStringLiteral("child is nil in TQXSpriteElement.Add()"));
    // A failed Add raises EArgumentNilException and leaves the element still childless.
    try {
        element.Add(nullptr);
    } catch (const EArgumentNilException &) {
    }
    EXPECT_EQ(ErrorOf([&] { element.GetChild(0); }), QStringLiteral("Element has no child."));
    TQXSprite s(QStringLiteral("s"));
    element.Add(&s);
    element.Remove(&s);
    EXPECT_EQ(ErrorOf([&] { element.GetChild(0); }), QStringLiteral("List index out of bounds (0)"));
    element.Add(&s);
    EXPECT_EQ(ErrorOf([&] { element.RemoveAt(1); }), QStringLiteral("index is invalid"));
    EXPECT_EQ(ErrorOf([&] { element.RemoveAt(-1); }), QStringLiteral("index is invalid"));
    // Indices past the end or below zero raise EArgumentOutOfRangeException and keep the child
    // count at 1.
    EXPECT_THROW(element.RemoveAt(3), EArgumentOutOfRangeException);
    EXPECT_EQ(element.GetChildCount(), 1);
    element.RemoveAt(0);
    EXPECT_EQ(element.GetChildCount(), 0);
    // RemoveAt detaches the child as Remove does.
    EXPECT_EQ(s.GetParent(), nullptr);
}

TEST(SpriteElement, RefusesToBecomeItsOwnDescendant)
{
    TQXSpriteElement outer(QStringLiteral("outer")), inner(QStringLiteral("inner"));
    outer.Add(&inner);
    // Both an ancestor and the element itself are refused with the same message, and the tree is
    // left as it was.
    EXPECT_EQ(ErrorOf([&] { inner.Add(&outer); }), QStringLiteral("child is an ancestor in TQXSpriteElement.Add()"));
    EXPECT_EQ(ErrorOf([&] { inner.Add(&inner); }), QStringLiteral("child is an ancestor in TQXSpriteElement.Add()"));
    EXPECT_EQ(outer.GetParent(), nullptr);
    EXPECT_EQ(inner.GetChildCount(), 0);
}

struct OrderCase {
    const char *name;
    // A negative index stands for a sprite that is not a child of the element.
    int moved;  // index of the child moved
    bool toFront;
    // The expected child names after the move, joined by commas.
    const char *order;
};

class ChildOrder : public testing::TestWithParam<OrderCase> {};

// The list's end is the front and its start is the back, and a move exchanges the sprite with the
// child at that end rather than shifting the others: moving first to the front gives
// third,second,first. A child already at that end, or a sprite that is not a child, leaves the
// order unchanged.
TEST_P(ChildOrder, ExchangesWithTheEndChild)
{
    const OrderCase &c = GetParam();
    TQXSpriteElement element(QStringLiteral("e"));
    TQXSprite first(QStringLiteral("first")), second(QStringLiteral("second")), third(QStringLiteral("third"));
    TQXSprite stranger(QStringLiteral("stranger"));
    element.Add(&first);
    element.Add(&second);
    element.Add(&third);
    TQXSprite *moved = c.moved < 0 ? &stranger : element.GetChild(c.moved);
    if (c.toFront)
        element.BringToFront(moved);
    else
        element.BringToBack(moved);
    EXPECT_EQ(NamesOf(element).join(','), QString::fromLatin1(c.order));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildOrder,
    testing::Values(OrderCase{"first_to_front", 0, true, "third,second,first"},
                    OrderCase{"middle_to_front", 1, true, "first,third,second"},
                    OrderCase{"last_to_front", 2, true, "first,second,third"},
                    OrderCase{"last_to_back", 2, false, "third,second,first"},
                    OrderCase{"first_to_back", 0, false, "first,second,third"},
                    OrderCase{"stranger_to_front", -1, true, "first,second,third"},
                    OrderCase{"stranger_to_back", -1, false, "first,second,third"}),
    QXTest::ByCaseName());

TEST(SpriteElement, FindsChildrenByExactName)
{
    TQXSpriteElement element(QStringLiteral("e"));
    TQXSprite a(QStringLiteral("body")), b(QStringLiteral("body")), c(QStringLiteral("Header"));
    element.Add(&a);
    element.Add(&b);
    element.Add(&c);
    // Of two children named alike, the first in the list is returned.
    EXPECT_EQ(element.FindChild(QStringLiteral("body")), &a);
    // The name match is case-sensitive, so "header" finds nothing.
    EXPECT_EQ(element.FindChild(QStringLiteral("header")), nullptr);
    EXPECT_EQ(element.FindChild(QStringLiteral("Header")), &c);
}

TEST(SpriteElement, ActivationRunsDownAndIsGivenToNewChildren)
{
    QStringList log;
    ProbeElement outer(QStringLiteral("outer"), &log), inner(QStringLiteral("inner"), &log);
    ProbeSprite leaf(QStringLiteral("leaf"), &log), late(QStringLiteral("late"), &log);
    outer.Add(&inner);
    inner.Add(&leaf);
    outer.Activate();
    // A second Activate on an already active tree logs nothing more.
    outer.Activate();
    // Adding to an active parent activates the new child at once.
    inner.Add(&late);
    EXPECT_TRUE(late.IsActivated());
    outer.Deactivate();
    // Activation runs parent before children; deactivation runs children, in list order, before
    // their parent.
    EXPECT_EQ(log, (QStringList{"activate outer", "activate inner", "activate leaf", "activate late",
                                "deactivate leaf", "deactivate late", "deactivate inner", "deactivate outer"}));
    log.clear();
    outer.Activate();
    // Removing a child from an active parent deactivates it.
    inner.Remove(&leaf);
    EXPECT_FALSE(leaf.IsActivated());
    EXPECT_EQ(log.last(), QStringLiteral("deactivate leaf"));
}

TEST(SpriteElement, RemovingOrClearingResetsTheHoverOfTheWholeSubtree)
{
    QStringList log;
    TQXSpriteElement root(QStringLiteral("root")), group(QStringLiteral("group"));
    ProbeSprite a(QStringLiteral("a"), &log), b(QStringLiteral("b"), &log);
    root.Add(&group);
    group.Add(&a);
    root.Add(&b);
    a.SetHovered(true);
    b.SetHovered(true);
    // Cleared so that only the removal and clearing can add entries.
    log.clear();
    // Removing group resets the hover of every sprite below it, though they stay attached to
    // group.
    root.Remove(&group);
    EXPECT_FALSE(a.GetHovered());
    EXPECT_EQ(a.GetParent(), &group);  // only the removed sprite is detached
    // Clear detaches every child and resets its hover too.
    root.Clear();
    EXPECT_FALSE(b.GetHovered());
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('|').toStdString();  // reset does not notify
}

TEST(SpriteElement, DestroyedSpritesLeaveTheirParentsAndOrphanTheirChildren)
{
    TQXSpriteElement root(QStringLiteral("root"));
    TQXSprite keep(QStringLiteral("keep"));
    auto leaving = std::make_unique<TQXSprite>(QStringLiteral("leaving"));
    root.Add(leaving.get());
    root.Add(&keep);
    // A destroyed sprite takes itself out of its parent's child list.
    leaving.reset();
    EXPECT_EQ(NamesOf(root), QStringList{"keep"});
    auto group = std::make_unique<TQXSpriteElement>(QStringLiteral("group"));
    TQXSprite child(QStringLiteral("child"));
    group->Add(&child);
    root.Add(group.get());
    // A destroyed element sets its children's parent to null and leaves its own parent.
    group.reset();
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(NamesOf(root), QStringList{"keep"});
}

// --- hit testing ---

TEST(SpriteHitTest, FindsTheTopmostInLocalCoordinates)
{
    TQXSpriteElement root(QStringLiteral("root")), panel(QStringLiteral("panel"));
    TQXSprite back(QStringLiteral("back")), front(QStringLiteral("front")), inside(QStringLiteral("inside"));
    back.SetBounds(0.0f, 0.0f, 50.0f, 50.0f);
    front.SetBounds(20.0f, 20.0f, 50.0f, 50.0f);
    panel.SetBounds(100.0f, 10.0f, 40.0f, 40.0f);
    inside.SetBounds(5.0f, 5.0f, 10.0f, 10.0f);
    root.Add(&back);
    root.Add(&front);
    root.Add(&panel);
    panel.Add(&inside);
    // Points are given in root's coordinates.
    EXPECT_EQ(root.FindChild(10, 10), &back);
    // Where back and front overlap, front wins because it comes later in the list.
    EXPECT_EQ(root.FindChild(30, 30), &front);
    // (106, 16) is (6, 6) in panel's coordinates, inside inside's (5, 5, 10, 10); (101, 11) is (1,
    // 1), which hits only panel itself.
    EXPECT_EQ(root.FindChild(106, 16), &inside);
    EXPECT_EQ(root.FindChild(101, 11), &panel);
    EXPECT_EQ(root.FindChild(99, 11), nullptr);
    front.SetMouseEnabled(false);
    // FindChild ignores SetMouseEnabled; FindClickable skips the disabled front and falls through
    // to back.
    EXPECT_EQ(root.FindChild(30, 30), &front);
    EXPECT_EQ(root.FindClickable(30, 30), &back);
    // (60, 60) lies only in front, which is not clickable, so no sprite answers.
    EXPECT_EQ(root.FindClickable(60, 60), nullptr);
    EXPECT_EQ(root.FindClickable(106, 16), &inside);
    front.SetVisible(false);
    // An invisible sprite is skipped by FindChild.
    EXPECT_EQ(root.FindChild(30, 30), &back);
    EXPECT_EQ(inside.FindAncestor<TQXSpriteElement>(), &panel);
    // FindAncestor includes the sprite it starts from.
    EXPECT_EQ(panel.FindAncestor<TQXSpriteElement>(), &panel);
    EXPECT_EQ(back.FindAncestor<TQXLayerElement>(), nullptr);
}

TEST(SpriteHitTest, LayersAreNeverTheAnswerButTheirChildrenAre)
{
    TQXSpriteElement root(QStringLiteral("root"));
    TQXLayerElement layer(QStringLiteral("layer"));
    TQXSprite child(QStringLiteral("child"));
    layer.SetBounds(0.0f, 0.0f, 300.0f, 200.0f);
    child.SetBounds(10.0f, 10.0f, 20.0f, 20.0f);
    root.Add(&layer);
    layer.Add(&child);
    EXPECT_EQ(root.FindChild(15, 15), &child);
    // A point inside the layer but on none of its children finds nothing, with either search.
    EXPECT_EQ(root.FindChild(100, 100), nullptr);
    EXPECT_EQ(root.FindClickable(100, 100), nullptr);
}

TEST(SpriteHitTest, ChildrenOfAnInvisibleElementAreFoundButNotDrawn)
{
    QStringList log;
    TQXSpriteElement root(QStringLiteral("root"));
    ProbeElement hidden(QStringLiteral("hidden"), &log);
    ProbeSprite child(QStringLiteral("child"), &log);
    hidden.SetBounds(0.0f, 0.0f, 50.0f, 50.0f);
    child.SetBounds(5.0f, 5.0f, 10.0f, 10.0f);
    root.Add(&hidden);
    hidden.Add(&child);
    hidden.SetVisible(false);
    // The hidden element's child is still found, but hidden itself is not returned at (30, 30).
    EXPECT_EQ(root.FindChild(8, 8), &child);
    EXPECT_EQ(root.FindChild(30, 30), nullptr);
    DrawTree(root);
    // Drawing skips the invisible element and its children: neither logs a draw.
    EXPECT_TRUE(log.isEmpty());
}

TEST(SpriteAdapter, AnswersItselfOrACompanion)
{
    struct Column {
        int Index = 7;
    };
    class Cell : public TQXSprite {
    public:
        Column Companion;
        using TQXSprite::GetAdapter;
        // Declaring GetAdapter here hides the base's overloads, so the using-declaration above
        // keeps the template GetAdapter<T>() callable on Cell.
        void *GetAdapter(const std::type_info &type) override
        {
            return type == typeid(Column) ? &Companion : TQXSprite::GetAdapter(type);
        }
    };
    Cell cell;
    EXPECT_EQ(cell.GetAdapter<TQXSprite>(), &cell);
    EXPECT_EQ(cell.GetAdapter<Column>(), &cell.Companion);
    // The default answers the sprite itself only for a type it is, so TQXSpriteElement gives
    // nullptr.
    EXPECT_EQ(cell.GetAdapter<TQXSpriteElement>(), nullptr);
    TQXSprite plain;
    EXPECT_EQ(plain.GetAdapter<Column>(), nullptr);
}

// --- drawing ---

TEST(SpriteDrawing, ZeroSizedSpritesSkipThemselvesButDrawTheirChildren)
{
    QStringList log;
    TQXSpriteElement root(QStringLiteral("root"));
    ProbeElement flat(QStringLiteral("flat"), &log);
    ProbeSprite child(QStringLiteral("child"), &log, 0xFFFF0000u);
    child.DrawName = false;
    // A width of 0 makes flat skip its own draw.
    flat.SetBounds(20.0f, 10.0f, 0.0f, 40.0f);
    child.SetBounds(5.0f, 5.0f, 20.0f, 20.0f);
    root.Add(&flat);
    flat.Add(&child);
    const QImage image = DrawTree(root);
    EXPECT_EQ(log, QStringList{"draw child"});
    // The child is drawn at its scene position: (25, 15) inside the outline.
    EXPECT_EQ(QXTest::Pixel(image, 30, 20), 0xFFFF0000u);
    EXPECT_EQ(QXTest::Pixel(image, 10, 20), 0xFFFFFFFFu);
}

TEST(SpriteDrawing, CullsSubtreesOutsideTheVisibleRectangleExceptLayers)
{
    QStringList log;
    TQXSpriteElement root(QStringLiteral("root"));
    ProbeElement group(QStringLiteral("group"), &log);
    ProbeSprite near(QStringLiteral("near"), &log), far(QStringLiteral("far"), &log), edge(QStringLiteral("edge"), &log);
    TQXLayerElement layer(QStringLiteral("layer"));
    ProbeSprite onLayer(QStringLiteral("onLayer"), &log);
    group.SetBounds(0.0f, 0.0f, 100.0f, 100.0f);
    near.SetBounds(0.0f, 0.0f, 10.0f, 10.0f);
    far.SetBounds(60.0f, 60.0f, 10.0f, 10.0f);
    edge.SetBounds(42.0f, 0.0f, 10.0f, 10.0f);  // its inflation reaches x = 40
    root.Add(&group);
    group.Add(&near);
    group.Add(&far);
    group.Add(&edge);
    root.Add(&layer);  // zero-sized, yet never culled
    layer.Add(&onLayer);
    onLayer.SetBounds(5.0f, 5.0f, 10.0f, 10.0f);
    // The visible rectangle ends at x = 40.5: far is outside it, while edge's inflated left edge
    // at 40 still meets it.
    DrawTree(root, 120, 80, QRectF(0, 0, 40.5, 40));
    // Draws go depth-first in list order, and the zero-sized layer still passes drawing on to its
    // child.
    EXPECT_EQ(log, (QStringList{"draw group", "draw near", "draw edge", "draw onLayer"}));
    log.clear();
    edge.SetUpdateInflation(1);
    DrawTree(root, 120, 80, QRectF(0, 0, 40.5, 40));
    // With inflation 1, edge's rectangle starts at 41, past 40.5, so it is culled.
    EXPECT_EQ(log, (QStringList{"draw group", "draw near", "draw onLayer"}));
}

TEST(SpriteDrawing, SmoothingClipAndStateStayWithTheSprite)
{
    class Clipped : public ProbeSprite {
    public:
        using ProbeSprite::ProbeSprite;
        // The clip is in sprite coordinates, so with the sprite at (10, 10) it covers the scene
        // from 10 to 15.
        QRectF GetClipRect() const override { return QRectF(0, 0, 5, 5); }
    };
    TQXSpriteElement root(QStringLiteral("root"));
    Clipped clipped(QStringLiteral("clipped"), nullptr, 0xFF00FF00u);
    clipped.DrawName = false;
    ProbeSprite rough(QStringLiteral("rough")), smooth(QStringLiteral("smooth"));
    clipped.SetBounds(10.0f, 10.0f, 20.0f, 20.0f);
    rough.SetSmoothing(SmoothingFalse);
    rough.SetBounds(40.0f, 10.0f, 10.0f, 10.0f);
    smooth.SetBounds(60.0f, 10.0f, 10.0f, 10.0f);
    root.Add(&clipped);
    root.Add(&rough);
    root.Add(&smooth);
    const QImage image = DrawTree(root);
    EXPECT_FALSE(rough.LastSmoothing);
    // Smooth has the inherent default, so its true shows that rough's switch-off was undone after
    // rough drew.
    EXPECT_TRUE(smooth.LastSmoothing);  // the context got its smoothing back
    EXPECT_EQ(QXTest::Pixel(image, 13, 13), 0xFF00FF00u);
    EXPECT_EQ(QXTest::Pixel(image, 17, 17), 0xFFFFFFFFu);  // outside the 5 x 5 clip
}

TEST(SpriteDrawing, RotationTurnsTheDrawingAboutTheSpriteOrigin)
{
    TQXSpriteElement root(QStringLiteral("root"));
    ProbeSprite turned(QStringLiteral("turned"), nullptr, 0xFF0000FFu);
    turned.DrawName = false;
    turned.SetBounds(50.0f, 10.0f, 20.0f, 10.0f);
    turned.SetRotation(90);  // clockwise on screen: the 20 x 10 box hangs down and to the left
    root.Add(&turned);
    const QImage image = DrawTree(root);
    // Turning by 90 degrees about (50, 10) sends the box to x from 40 to 50 and y from 10 to 30,
    // covering (45, 20) and leaving (60, 14) white.
    EXPECT_EQ(QXTest::Pixel(image, 45, 20), 0xFF0000FFu);
    EXPECT_EQ(QXTest::Pixel(image, 60, 14), 0xFFFFFFFFu);
    // Hit testing and bounds keep the unrotated rectangle.
    EXPECT_EQ(root.FindChild(60, 14), &turned);
    EXPECT_EQ(root.FindChild(45, 20), nullptr);
}

TEST(SpriteDrawing, ARaisingSpriteLeavesTheContextAsItWas)
{
    TQXSpriteElement root(QStringLiteral("root"));
    ProbeSprite bad(QStringLiteral("bad"));
    bad.SetBounds(30.0f, 30.0f, 10.0f, 10.0f);
    bad.Throw = true;
    root.Add(&bad);
    QImage image = QXTest::WhiteSurface(50, 50);
    TQXDrawingContext context(&image);
    const QTransform before = context.GetPainter().worldTransform();
    // The exception from the probe reaches the caller, yet the painter's world transform is
    // restored.
    EXPECT_THROW(root.DrawElement(context, QRectF(0, 0, 50, 50)), std::runtime_error);
    EXPECT_EQ(context.GetPainter().worldTransform(), before);
}

// --- invalidation through the control ---

class Invalidation : public testing::Test {
protected:
    void SetUp() override
    {
        control = TQXSpriteControl::Create<RecordingControl>();
        control->resize(200, 100);
        control->show();
        // An ASSERT in SetUp ends the test if the window is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
        sprite = TQXSprite::Create<TQXSprite>(*control, QStringLiteral("s"));
        sprite->SetBounds(10.0f, 10.0f, 20.0f, 20.0f);
        control->AddElement(sprite);
        // Logging starts only after setup, and the log is emptied, so setup's own invalidations
        // are not counted.
        control->LogInvalidations = true;
        control->Log.clear();
    }

    QStringList Take()
    {
        // Returns the log gathered so far and empties it, so each check sees only the calls since
        // the last Take.
        const QStringList log = control->Log;
        control->Log.clear();
        return log;
    }

    std::unique_ptr<RecordingControl> control;
    TQXSprite *sprite = nullptr;
};

TEST_F(Invalidation, GeometrySettersInvalidateTheOldAndTheNewRectangle)
{
    const QStringList twice{"invalidate s", "invalidate s"}, once{"invalidate s"};
    sprite->SetLeft(12);
    // A move invalidates the old rectangle and the new one.
    EXPECT_EQ(Take(), twice);
    sprite->SetLeft(12);
    sprite->SetLocation(12, 10);
    sprite->SetSize(20, 20);
    sprite->SetBounds(12.0f, 10.0f, 20.0f, 20.0f);
    sprite->SetRotation(0);
    // Setters given the values the sprite already has invalidate nothing.
    EXPECT_EQ(Take(), QStringList());
    sprite->SetBounds(QRect(1, 2, 3, 4));
    EXPECT_EQ(Take(), twice);
    sprite->SetRotation(30);
    EXPECT_EQ(Take(), twice);
    sprite->SetAlpha(0.5f);
    // Alpha, visibility and inflation changes invalidate once; the repeats below invalidate
    // nothing.
    EXPECT_EQ(Take(), once);
    sprite->SetVisible(false);
    EXPECT_EQ(Take(), once);
    sprite->SetUpdateInflation(4);
    EXPECT_EQ(Take(), once);
    sprite->SetAlpha(0.5f);
    sprite->SetVisible(false);
    sprite->SetUpdateInflation(4);
    sprite->SetHovered(true);
    EXPECT_EQ(Take(), QStringList());
    sprite->SetDragging(true);
    // Hover alone invalidates nothing, while starting a drag invalidates once.
    EXPECT_EQ(Take(), once);
}

TEST_F(Invalidation, StructureChangesInvalidateTheElementAndTheSprites)
{
    auto *other = TQXSprite::Create<TQXSprite>(*control, QStringLiteral("o"));
    control->AddElement(other);
    // AddElement invalidates the root element and then the new sprite.
    EXPECT_EQ(Take(), (QStringList{"invalidate Root", "invalidate o"}));
    control->GetRoot()->BringToBack(other);
    // Other was last and s first, so BringToBack swaps them: both sprites are invalidated, then
    // the root.
    EXPECT_EQ(Take(), (QStringList{"invalidate o", "invalidate s", "invalidate Root"}));
    control->RemoveElement(other);
    // Removing or clearing invalidates only the root element.
    EXPECT_EQ(Take(), QStringList{"invalidate Root"});
    control->ClearElements();
    EXPECT_EQ(Take(), QStringList{"invalidate Root"});
    EXPECT_EQ(control->GetCount(), 0);
    // A free tree has no container and invalidates nothing.
    TQXSpriteElement free(QStringLiteral("free"));
    free.Add(other);
    other->SetLeft(40);
    EXPECT_EQ(Take(), QStringList());
}

TEST_F(Invalidation, WindowRectanglesFollowScrollAndScale)
{
    // Update bounds (8, 8)-(32, 32).
    EXPECT_EQ(control->GetInvalidateRect(sprite), QRect(QPoint(8, 8), QPoint(31, 31)));
    // Update bounds are (10 - 2, 10 - 2) to (30 + 2, 30 + 2); QRect's inclusive corner shows 32 as
    // 31.
    control->SetScrollX(5);
    control->SetScrollY(3);
    // Scrolling subtracts (5, 3) from every corner: (3, 5)-(27, 29), shown inclusive as (3,
    // 5)-(26, 28).
    EXPECT_EQ(control->GetInvalidateRect(sprite), QRect(QPoint(3, 5), QPoint(26, 28)));
    control->SetScale(1.5f, 0.5f);
    // (3, 5)-(27, 29) scaled: left and top truncate (4.5 -> 4, 2.5 -> 2), right and bottom round
    // half to even (40.5 -> 40, 14.5 -> 14).
    EXPECT_EQ(control->GetInvalidateRect(sprite), QRect(QPoint(4, 2), QPoint(39, 13)));
    // A rotated sprite is invalidated by its unrotated rectangle.
    sprite->SetRotation(45);
    EXPECT_EQ(control->GetInvalidateRect(sprite), QRect(QPoint(4, 2), QPoint(39, 13)));
}

} // namespace
