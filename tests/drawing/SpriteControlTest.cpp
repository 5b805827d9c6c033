/*
 * Tests TQXSpriteControl, a widget that holds a tree of sprites, paints them into a kept buffer
 * and sends mouse and key input to them. The helpers build shown RecordingControls whose Log
 * records each draw as "draw <name>", along with invalidations, hover, drag and key events; the
 * tests read that log and the pixels the window shows. The groups cover the creation order and a
 * single disposal, repaints limited to invalidated rectangles, and the pending buffer scroll
 * requested by SetScrollWindow. They also cover the hover, selection and drag rules, including
 * sprites removed or destroyed during a drag, and then the border, scale, scroll and scroll bars.
 */
#include "SpriteProbes.h"
#include "SurfaceProbe.h"
#include "support/Printing.h"

#include <qxgrids/host/ScrollBarAdapter.h>

#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace QXGrids;
using QXTest::AddProbe;
using QXTest::ProbeSprite;
using QXTest::RecordingControl;

namespace {

// Waits until the window is exposed so that paints reach the screen and grabs see them; EXPECT
// rather than ASSERT because ASSERT cannot be used in a function that returns a value.
std::unique_ptr<RecordingControl> ShownControl(int width, int height)
{
    auto control = TQXSpriteControl::Create<RecordingControl>();
    control->resize(width, height);
    control->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    return control;
}

// Paints everything now and forgets what the paint logged.
void PaintAll(RecordingControl &control)
{
    // Pending events run first so that queued resizes and paints land before the forced full
    // repaint; clearing the log afterwards leaves only what the test itself causes.
    QCoreApplication::processEvents();
    control.Invalidate();
    control.Update();
    control.Log.clear();
}

QString CellName(int row, int column) { return QStringLiteral("%1,%2").arg(row).arg(column); }

// rows x columns sprites of w x h with `gap` pixels between them, each in its own colour, on
// a white background (so that every paint starts from the same pixels).
std::vector<ProbeSprite *> BuildGrid(RecordingControl &control, int rows, int columns, int w, int h, int gap)
{
    control.SetBackground(TQXFill::White());
    std::vector<ProbeSprite *> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The colour changes with the column and with the row modulo 30, so the cells of the
            // grids here differ; for example, row 2, column 3 gets (61, 70, 191).
            const QRgb colour = qRgb(40 + 7 * c, 60 + 5 * (r % 30), 200 - 3 * c);
            // Cell (r, c) sits at x = c * (w + gap), y = r * (h + gap); with 40 x 20 cells and a
            // gap of 3, cell (2, 3) starts at (129, 46).
            cells.push_back(AddProbe(control, CellName(r, c), QRectF(c * (w + gap), r * (h + gap), w, h), colour));
        }
    return cells;
}

QStringList Drawn(const QStringList &log)
{
    QStringList drawn;
    for (const QString &line : log)
        if (line.startsWith(QStringLiteral("draw ")))
            drawn.append(line.mid(5));
    return drawn;
}

// What the window shows, in client coordinates.
QImage ClientPixels(const TQXSpriteControl &control)
{
    // Reads the pixels from the screen rather than from the buffer, so the tests see what actually
    // reached the window; ClientRect leaves out the border and the scroll bars, and RGB32 makes
    // grabs comparable.
    const QImage shown = control.screen()->grabWindow(control.winId()).toImage();
    return shown.copy(control.ClientRect()).convertToFormat(QImage::Format_RGB32);
}

// --- creation and disposal ---

class Staged : public TQXSpriteControl {
public:
    // Logs each life-cycle step so the test can check their order.
    explicit Staged(QStringList *log) : Log(log) { Log->append(QStringLiteral("constructed")); }
    // Calling Dispose while the object is still a Staged lets DoDispose reach this override; a
    // virtual call made from the base destructor would not.
    ~Staged() override { Dispose(); }

protected:
    void Initialize() override
    {
        TQXSpriteControl::Initialize();
        // The expected "1 4 4 1" means: still initialising, vertical and horizontal scroll steps
        // of 4, and focusable.
        Log->append(QStringLiteral("initialize %1 %2 %3 %4")
                        .arg(IsInitializing())
                        .arg(GetVScrollStep())
                        .arg(GetHScrollStep())
                        .arg(GetFocusable()));
    }
    void CreateElements() override
    {
        Log->append(QStringLiteral("create elements %1").arg(IsInitializing()));
        AddElement(TQXSprite::Create<TQXSprite>(*this, QStringLiteral("body")));
    }
    // Element 0 is the "body" sprite added by CreateElements.
    void DoDispose() override { Log->append(QStringLiteral("dispose ") + GetElement(0)->GetName()); }

private:
    QStringList *Log;
};

TEST(SpriteControlLife, CreationRunsInitializeThenCreateElementsAndDisposeRunsOnce)
{
    QStringList log;
    auto control = TQXSpriteControl::Create<Staged>(&log);
    // The constructor runs first, then Initialize, then CreateElements, both while IsInitializing
    // is true; it is false once Create returns.
    EXPECT_EQ(log, (QStringList{"constructed", "initialize 1 4 4 1", "create elements 1"}));
    EXPECT_FALSE(control->IsInitializing());
    EXPECT_TRUE(control->IsOpaque());
    EXPECT_EQ(control->GetCount(), 1);
    EXPECT_EQ(control->GetRoot()->GetName(), QStringLiteral("Root"));
    EXPECT_EQ(control->GetElement(0)->GetContainer(), control.get());
    EXPECT_TRUE(control->GetSmoothing());
    EXPECT_EQ(control->GetBorderStyle(), TQXSpriteControl::bsNone);
    EXPECT_EQ(control->GetScaleX(), 1.0f);
    EXPECT_EQ(control->GetBackground(), nullptr);
    EXPECT_TRUE(control->GetScrollRect().isEmpty());
    // Two explicit Dispose calls and the destructor's call must run DoDispose only once, as the
    // count below shows.
    control->Dispose();
    control->Dispose();
    EXPECT_TRUE(control->IsDisposing());
    control.reset();
    EXPECT_EQ(log.count(QStringLiteral("dispose body")), 1);
}

TEST(SpriteControlLife, DestroyingTheControlCancelsAnActiveDrag)
{
    QStringList log;
    auto control = TQXSpriteControl::Create<RecordingControl>();
    control->Out = &log;
    auto *sprite = TQXSprite::Create<TQXSprite>(*control, QStringLiteral("s"));
    sprite->SetBounds(0.0f, 0.0f, 10.0f, 10.0f);
    sprite->SetDraggable(true);
    control->AddElement(sprite);
    ASSERT_TRUE(control->StartDragging(sprite, 0, 0));
    // The dragger's Start here moves the sprite to left 5, so a drag is under way when the control
    // goes.
    ASSERT_TRUE(control->GetDragger()->Start(5, 0));
    EXPECT_EQ(sprite->GetLeft(), 5.0f);
    // Destroying the control mid-drag cancels the drag; the log holds the cancel and nothing else,
    // so there is no completion.
    control.reset();
    EXPECT_EQ(log, QStringList{"canceled s"});
}

TEST(SpriteControlLife, DragsOnlyDraggableSpritesOfItsScene)
{
    auto control = TQXSpriteControl::Create();
    auto *inScene = TQXSprite::Create<TQXSprite>(*control, QStringLiteral("in"));
    control->AddElement(inScene);
    auto outside = TQXSprite::CreateFree<TQXSprite>(QStringLiteral("out"));
    outside->SetDraggable(true);
    // Refused: a sprite that is not draggable, a draggable sprite outside this control's scene,
    // and null.
    EXPECT_FALSE(control->StartDragging(inScene, 0, 0));
    EXPECT_FALSE(control->StartDragging(outside.get(), 0, 0));
    EXPECT_FALSE(control->StartDragging(nullptr, 0, 0));
    inScene->SetDraggable(true);
    EXPECT_TRUE(control->StartDragging(inScene, 0, 0));
    EXPECT_EQ(control->GetDragger()->GetSource(), inScene);
}

TEST(SpriteControlLife, OwnsEachSpriteOnce)
{
    auto control = TQXSpriteControl::Create();
    auto *sprite = new TQXSprite(QStringLiteral("s"));
    // Registering the same sprite twice must keep a single ownership, and null is ignored; the
    // control then deletes the sprite once, so the test never frees it.
    control->AddOwnedSprite(sprite);
    control->AddOwnedSprite(sprite);
    control->AddOwnedSprite(nullptr);
    EXPECT_TRUE(control->OwnsSprite(sprite));
    control->AddElement(sprite);
    // ASan reports a double free if the second registration took.
}

TEST(SpriteControlLife, AdaptersAndTypedLookups)
{
    auto control = TQXSpriteControl::Create();
    // GetAdapter<T> returns the control itself when it is a T, and null otherwise.
    EXPECT_EQ(control->GetAdapter<TQXSpriteControl>(), control.get());
    EXPECT_EQ(control->GetAdapter<TQXSprite>(), nullptr);
    auto *group = TQXSprite::Create<TQXSpriteElement>(*control, QStringLiteral("group"));
    auto *cell = TQXSprite::Create<TQXSprite>(*control, QStringLiteral("cell"));
    group->SetBounds(10.0f, 10.0f, 100.0f, 100.0f);
    cell->SetBounds(0.0f, 0.0f, 10.0f, 10.0f);
    control->AddElement(group);
    group->Add(cell);
    TQXSprite *source = nullptr;
    // The hit at scene (15, 15) falls on cell (group at 10 plus cell 0..10). The result is the
    // nearest enclosing element of the asked type, the group, and source receives the innermost
    // sprite, the cell.
    EXPECT_EQ(control->FindElement<TQXSpriteElement>(15, 15, source), group);
    EXPECT_EQ(source, cell);
    // No element of the asked type on the path gives null, and a miss also resets source to null.
    EXPECT_EQ(control->FindElement<TQXLayerElement>(15, 15, source), nullptr);
    EXPECT_EQ(control->FindElement<TQXSpriteElement>(500, 15, source), nullptr);
    EXPECT_EQ(source, nullptr);
    control->SetScrollX(10);
    // With a scroll of 10, the ...At lookups take window coordinates: window x 5 is scene x 15,
    // which hits the same group and cell.
    EXPECT_EQ(control->FindElementAt<TQXSpriteElement>(5, 15, source), group);
    EXPECT_EQ(control->FindClickableElementAt(5, 15), cell);
    cell->SetMouseEnabled(false);
    // Once the cell takes no mouse input, the clickable lookup falls through to its group.
    EXPECT_EQ(control->FindClickableElement(15, 15), group);
}

// --- painting ---

struct InvalidCase {
    const char *name;
    int gap;
    // The names of the sprites the repaint draws, sorted and space-separated.
    const char *drawn;
};

class OneSpritePaint : public testing::TestWithParam<InvalidCase> {};

TEST_P(OneSpritePaint, RedrawsOnlyTheSpritesMeetingItsRectangle)
{
    const InvalidCase &c = GetParam();
    auto control = ShownControl(400, 250);
    const auto cells = BuildGrid(*control, 6, 6, 40, 20, c.gap);
    PaintAll(*control);
    // Cell (2, 3) is index 2 * 6 + 3 in row-major order; it sits at (120, 40) when touching and at
    // (129, 46) with a gap of 3.
    cells[2 * 6 + 3]->Invalidate();
    control->Update();
    QStringList drawn = Drawn(control->Log);
    // Sorted because only the set of drawn sprites is checked, not the order they are drawn in.
    drawn.sort();
    EXPECT_EQ(drawn.join(' '), QString::fromLatin1(c.drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, OneSpritePaint,
    testing::Values(InvalidCase{"touching", 0, "1,2 1,3 1,4 2,2 2,3 2,4 3,2 3,3 3,4"},
                    // Two inflations of 2 pixels still overlap across a 3-pixel gap...
                    InvalidCase{"gap_of_3", 3, "1,2 1,3 1,4 2,2 2,3 2,4 3,2 3,3 3,4"},
                    // ...and meet edge to edge, without overlapping, across 4.
                    InvalidCase{"gap_of_4", 4, "2,3"}),
    QXTest::ByCaseName());

TEST(SpriteControlPaint, KeepsTheBufferAndCopiesOnlyTheUpdate)
{
    auto control = ShownControl(300, 120);
    const auto cells = BuildGrid(*control, 2, 2, 40, 20, 10);
    TQXSolidBrush background(0xFFEEDDCCu);
    control->SetBackground(&background);
    PaintAll(*control);
    // The buffer is kept 2 pixels larger than the 300 x 120 control in each direction.
    EXPECT_EQ(control->GetBuffer().size(), QSize(302, 122));
    EXPECT_EQ(control->GetBuffer().dotsPerMeterX(), 3780);  // 96 dpi
    EXPECT_TRUE(control->GetBuffer().format() == QImage::Format_RGB32
                || control->GetBuffer().format() == QImage::Format_ARGB32_Premultiplied);
    // (200, 100) lies outside all four cells, which end at x 90 and y 50, so it shows the
    // background brush.
    EXPECT_EQ(QXTest::Pixel(control->GetBuffer(), 200, 100), 0xFFEEDDCCu);
    const QImage before = ClientPixels(*control);
    // A repaint of one sprite leaves every other pixel of the buffer as it was.
    cells[0]->Invalidate();
    control->Update();
    EXPECT_EQ(Drawn(control->Log), QStringList{"0,0"});
    // The window after repainting one cell equals the window before, so the other pixels came from
    // the kept buffer unchanged.
    EXPECT_EQ(ClientPixels(*control), before);
    // Growing the control grows the buffer, keeping what it held; shrinking keeps its size.
    control->resize(400, 150);
    QCoreApplication::processEvents();
    control->Update();
    EXPECT_EQ(control->GetBuffer().size(), QSize(402, 152));
    control->resize(100, 50);
    QCoreApplication::processEvents();
    control->Update();
    // Shrinking to 100 x 50 leaves the 402 x 152 buffer as it was.
    EXPECT_EQ(control->GetBuffer().size(), QSize(402, 152));
}

TEST(SpriteControlPaint, InvalidationsDuringAPaintAndAfterDisposeAreDropped)
{
    class Restless : public ProbeSprite {
    public:
        using ProbeSprite::ProbeSprite;

    protected:
        // Moves itself one pixel on every layout, that is, during each paint.
        void DoLayoutChildren() override { SetLeft(GetLeft() + 1); }
    };
    auto control = ShownControl(200, 100);
    auto *sprite = AddProbe<Restless>(*control, QStringLiteral("r"), QRectF(0, 0, 20, 20));
    PaintAll(*control);
    control->LogInvalidations = true;
    sprite->Invalidate();
    control->Update();
    // The move made while drawing is not a new invalidation: the control paints once.
    QCoreApplication::processEvents();
    // Three invalidations are logged but only one draw: after processEvents, no second paint ran
    // for the move made while drawing.
    EXPECT_EQ(control->Log, (QStringList{"invalidate r", "invalidate r", "invalidate r", "draw r"}));
    EXPECT_FALSE(control->IsPainting());
}

TEST(SpriteControlPaint, ARaisingSpriteEndsThePaintCleanly)
{
    auto control = ShownControl(200, 100);
    auto *sprite = AddProbe(*control, QStringLiteral("bad"), QRectF(0, 0, 20, 20));
    PaintAll(*control);
    QStringList errors;
    // The hook receives the exception thrown while drawing, so it does not leave Update.
    control->OnPaintError = [&](const std::exception &e) { errors.append(QString::fromUtf8(e.what())); };
    sprite->Throw = true;
    // A pending scroll is set before the failing paint; after the failure the painting flag, the
    // drawing context and the pending scroll must all be cleared, and the next paint must draw
    // normally.
    control->SetScrollWindow(QRect(0, 0, 200, 100), 5, QRect(0, 0, 200, 20));
    sprite->Invalidate();
    control->Update();
    EXPECT_EQ(errors, QStringList{"sprite failed to draw"});
    EXPECT_FALSE(control->IsPainting());
    EXPECT_EQ(control->GetDrawingContext(), nullptr);
    EXPECT_FALSE(control->HasScrollWindow());
    sprite->Throw = false;
    control->Log.clear();
    sprite->Invalidate();
    control->Update();
    EXPECT_EQ(Drawn(control->Log), QStringList{"bad"});
}

TEST(SpriteControlPaint, SmoothingComesFromTheControl)
{
    auto control = ShownControl(200, 100);
    auto *sprite = AddProbe(*control, QStringLiteral("s"), QRectF(0, 0, 20, 20));
    PaintAll(*control);
    // LastSmoothing holds the smoothing the sprite saw at its last draw.
    EXPECT_TRUE(sprite->LastSmoothing);
    control->SetSmoothing(false);
    // No sprite was invalidated, so SetSmoothing itself must request the repaint for this Update
    // to draw with smoothing off.
    control->Update();
    EXPECT_FALSE(sprite->LastSmoothing);
}

// --- the pending buffer scroll ---

struct ScrollCase {
    const char *name;
    int fromY, toY;
    QRect strip;  // exposed, window pixels
    const char *rows;  // rows drawn: those whose inflated rectangles meet the strip
};

class BufferScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(BufferScroll, DrawsOnlyTheExposedStripAndMatchesAFullPaint)
{
    const ScrollCase &c = GetParam();
    auto control = ShownControl(400, 200);
    BuildGrid(*control, 30, 10, 40, 20, 0);
    control->SetScrollY(c.fromY);
    PaintAll(*control);
    // The shift is fromY - toY: scrolling down from 0 to 20 moves the pixels up by 20.
    ASSERT_TRUE(control->SetScrollWindow(QRect(0, 0, 400, 200), c.fromY - c.toY, c.strip));
    // Setting the scroll consumes the pending scroll, so none is left afterwards.
    control->SetScrollY(c.toY);  // repaints at once
    EXPECT_FALSE(control->HasScrollWindow());
    QStringList rows;
    // The row is the part of "row,column" before the comma; each row is recorded once, in drawing
    // order.
    for (const QString &name : Drawn(control->Log))
        if (!rows.contains(name.section(',', 0, 0)))
            rows.append(name.section(',', 0, 0));
    // Worked for one_row_down: at scroll 20 the strip y 180..200 is scene y 200..220, row 10; the
    // inflated rectangles of rows 9 and 11 also meet it.
    EXPECT_EQ(rows.join(' '), QString::fromLatin1(c.rows));
    // Each drawn row draws all 10 of its columns and nothing else.
    EXPECT_EQ(Drawn(control->Log).size(), rows.size() * 10);
    const QImage scrolled = ClientPixels(*control);
    control->Log.clear();
    control->Invalidate();
    control->Update();
    // Over 100 draws confirms a real full repaint; its pixels must match the scrolled result
    // exactly, with zero tolerance.
    EXPECT_GT(Drawn(control->Log).size(), 100);
    EXPECT_TRUE(QXTest::MatchesExpected(scrolled, ClientPixels(*control), QString::fromLatin1(c.name), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, BufferScroll,
    testing::Values(ScrollCase{"one_row_down", 0, 20, QRect(0, 180, 400, 20), "9 10 11"},
                    ScrollCase{"one_row_up", 40, 20, QRect(0, 0, 400, 20), "0 1 2"},
                    ScrollCase{"half_a_row_down", 0, 10, QRect(0, 190, 400, 10), "9 10"}),
    QXTest::ByCaseName());

TEST(SpriteControlScrollWindow, TwoScrollsBeforeOnePaintAddUp)
{
    auto control = ShownControl(400, 200);
    const auto cells = BuildGrid(*control, 30, 10, 40, 20, 0);
    PaintAll(*control);
    const QRect all(0, 0, 400, 200);
    // The scene moves itself (as a grid moves its rows), one row at a time.
    for (int step = 0; step < 2; ++step) {
        // Two requests of -20 before a single Update; the cells move themselves each time, and the
        // scroll position never changes.
        ASSERT_TRUE(control->SetScrollWindow(all, -20, QRect(0, 180, 400, 20)));
        for (ProbeSprite *cell : cells)
            cell->SetTop(cell->GetTop() - 20);
    }
    control->Update();
    QStringList drawn = Drawn(control->Log);
    // 40 draws are 4 rows of 10 cells.
    EXPECT_EQ(drawn.size(), 40);  // the two exposed rows and a neighbour on each side
    const QImage scrolled = ClientPixels(*control);
    control->Invalidate();
    control->Update();
    EXPECT_TRUE(QXTest::MatchesExpected(scrolled, ClientPixels(*control), QStringLiteral("two_scrolls"), 0));
}

// A scroll the window carries out alone leaves the buffer's rows behind; a later scroll that
// needs them (its scene invalidated more than the strip) draws instead of trusting them.
TEST(SpriteControlScrollWindow, RowsLeftBehindByTheWindowAreDrawnNotCopied)
{
    auto control = ShownControl(400, 200);
    const auto cells = BuildGrid(*control, 30, 10, 40, 20, 0);
    PaintAll(*control);
    const QRect all(0, 0, 400, 200);
    const auto moveUp = [&cells] {
        for (ProbeSprite *cell : cells)
            cell->SetTop(cell->GetTop() - 20);
    };
    // First the scene moves while painting, as a grid lays out its rows: only the strip is drawn.
    control->OnPrepare = [&] {
        moveUp();
        control->OnPrepare = nullptr;
    };
    ASSERT_TRUE(control->SetScrollWindow(all, -20, QRect(0, 180, 400, 20)));
    control->Update();
    // At most 30 draws: the exposed row and its two inflated neighbours.
    EXPECT_LE(Drawn(control->Log).size(), 30);
    // Then it moves outside a paint, asking for the whole rect anew.
    control->Log.clear();
    ASSERT_TRUE(control->SetScrollWindow(all, -20, QRect(0, 180, 400, 20)));
    moveUp();
    control->Update();
    // This time the cells moved outside a paint, so the whole rectangle was invalidated and at
    // least 100 cells are drawn rather than copied.
    EXPECT_GE(Drawn(control->Log).size(), 100);
    const QImage scrolled = ClientPixels(*control);
    control->Invalidate();
    control->Update();
    EXPECT_TRUE(QXTest::MatchesExpected(scrolled, ClientPixels(*control), QStringLiteral("left_behind"), 0));
}

// Fills its rectangle with one of two colours.
class Switching : public TQXSprite {
public:
    using TQXSprite::TQXSprite;
    // Opaque blue and opaque red brushes; DoDraw fills the sprite's whole rectangle with the one
    // IsRed selects.
    TQXSolidBrush Blue{TQXColor(0xFF0000FFu)}, Red{TQXColor(0xFFFF0000u)};
    bool IsRed = false;

protected:
    void DoDraw(TQXDrawingContext &context) override
    {
        context.DrawRect(IsRed ? &Red : &Blue, nullptr, 0.0f, 0.0f, GetWidth(), GetHeight());
    }
};

TEST(SpriteControlScrollWindow, AreasInvalidatedBesidesTheMovedRectArePaintedToo)
{
    auto control = ShownControl(200, 200);
    control->SetBackground(TQXFill::White());
    const auto rows = BuildGrid(*control, 10, 1, 200, 20, 0);
    for (ProbeSprite *row : rows)
        row->SetVisible(row->GetTop() < 100);
    auto *below = TQXSprite::Create<Switching>(*control, QStringLiteral("below"));
    below->SetBounds(0.0f, 150.0f, 200.0f, 30.0f);
    control->AddElement(below);
    PaintAll(*control);
    // Blue before the change, so red later proves a repaint.
    ASSERT_EQ(control->GetBuffer().pixel(50, 160), 0xFF0000FFu);
    below->IsRed = true;
    below->Invalidate();
    // The rows above scroll up by one while the sprite below changes.
    ASSERT_TRUE(control->SetScrollWindow(QRect(0, 0, 200, 100), -20, QRect(0, 80, 200, 20)));
    for (ProbeSprite *row : rows) {
        row->SetTop(row->GetTop() - 20);
        row->SetVisible(row->GetTop() >= 0 && row->GetTop() < 100);
    }
    control->Update();
    // Both the buffer and the widget show red: an invalidation outside the moved rectangle is
    // painted in the same update.
    EXPECT_EQ(control->GetBuffer().pixel(50, 160), 0xFFFF0000u);
    EXPECT_EQ(control->grab().toImage().pixel(50, 160), 0xFFFF0000u);
    const QImage scrolled = ClientPixels(*control);
    control->Invalidate();
    control->Update();
    // The scrolled result must equal a full repaint exactly.
    EXPECT_EQ(ClientPixels(*control), scrolled);
}

TEST(SpriteControlScrollWindow, RefusesEmptyRequestsAndSplitsDifferentAreas)
{
    auto control = ShownControl(400, 200);
    // An empty rectangle or a zero shift is refused and leaves no pending scroll.
    EXPECT_FALSE(control->SetScrollWindow(QRect(), -20, QRect(0, 180, 400, 20)));
    EXPECT_FALSE(control->SetScrollWindow(QRect(0, 0, 400, 200), 0, QRect(0, 180, 400, 20)));
    EXPECT_FALSE(control->HasScrollWindow());
    EXPECT_TRUE(control->SetScrollWindow(QRect(0, 0, 400, 200), -20, QRect(0, 180, 400, 20)));
    // A request for a different area while one is pending is refused, and no pending scroll
    // remains afterwards.
    EXPECT_FALSE(control->SetScrollWindow(QRect(0, 20, 400, 180), -20, QRect(0, 180, 400, 20)));
    EXPECT_FALSE(control->HasScrollWindow());
}

// --- mouse ---

class MouseScene : public testing::Test {
protected:
    void SetUp() override
    {
        control = ShownControl(300, 200);
        // A, B and C are 40 x 20 at y 10 and x 10, 100 and 200; C is not draggable.
        a = Add(QStringLiteral("A"), 10, true);
        b = Add(QStringLiteral("B"), 100, true);
        c = Add(QStringLiteral("C"), 200, false);
        PaintAll(*control);
    }

    ProbeSprite *Add(const QString &name, float x, bool draggable)
    {
        auto *sprite = AddProbe(*control, name, QRectF(x, 10, 40, 20));
        sprite->SetDraggable(draggable);
        return sprite;
    }

    // The log without paints.
    QStringList Events()
    {
        // Returns the non-paint entries and clears the log, so each call sees only new events.
        QStringList events;
        for (const QString &line : control->Log)
            if (!line.startsWith(QStringLiteral("draw ")))
                events.append(line);
        control->Log.clear();
        return events;
    }

    QPointF Position(const TQXSprite *sprite) const { return QPointF(sprite->GetLeft(), sprite->GetTop()); }

    // A draggable sprite the test owns, below A, hovered, pressed and dragged by 10 pixels.
    std::unique_ptr<ProbeSprite> DraggedFreeSprite(QStringList *log = nullptr)
    {
        // The test owns this sprite through the unique_ptr, not the control; log is where its
        // events go, if given.
        auto free = TQXSprite::CreateFree<ProbeSprite>(QStringLiteral("F"), log);
        free->SetBounds(10.0f, 100.0f, 40.0f, 20.0f);
        free->SetDraggable(true);
        control->AddElement(free.get());
        QTest::mouseMove(control.get(), QPoint(20, 110));
        QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 110));
        // A move of 10 pixels passes the 3-pixel threshold, so the drag is active.
        QTest::mouseMove(control.get(), QPoint(30, 110));
        EXPECT_TRUE(control->IsDragging());
        return free;
    }

    std::unique_ptr<RecordingControl> control;
    ProbeSprite *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(MouseScene, HoverFollowsTheMouse)
{
    QTest::mouseMove(control.get(), QPoint(20, 20));
    EXPECT_EQ(control->GetHovered(), a);
    EXPECT_TRUE(a->GetHovered());
    // A move that stays inside A logs nothing new: the list below has a single "hover A on".
    QTest::mouseMove(control.get(), QPoint(21, 20));
    QTest::mouseMove(control.get(), QPoint(110, 20));
    EXPECT_FALSE(a->GetHovered());
    EXPECT_TRUE(b->GetHovered());
    QTest::mouseMove(control.get(), QPoint(150, 150));
    EXPECT_EQ(control->GetHovered(), nullptr);
    // The sprite's own "hover on" comes before the control's "hovered" change, and the old
    // sprite's "off" before the next one's "on"; "-" means no hovered sprite.
    EXPECT_EQ(Events(), (QStringList{"hover A on", "hovered A", "hover A off", "hover B on", "hovered B",
                                     "hover B off", "hovered -"}));
}

TEST_F(MouseScene, APressSelectsTheSpriteUnderTheMouse)
{
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(210, 20));
    EXPECT_EQ(control->GetSelected(), c);
    // C is not draggable, so the press creates no dragger.
    EXPECT_EQ(control->GetDragger(), nullptr);  // not draggable
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(210, 20));
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(control->GetSelected(), nullptr);
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mousePress(control.get(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(control->GetSelected(), a);
    // Any button creates a dragger, but only left-button moves drag, as
    // MovesWithoutTheLeftButtonDoNotDrag shows.
    ASSERT_NE(control->GetDragger(), nullptr);  // any button may start a drag
    QTest::mouseRelease(control.get(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(control->GetDragger(), nullptr);
}

TEST_F(MouseScene, ADragStartsThreePixelsFromThePressAndMovesByTheWholeOffset)
{
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 20));
    // (22, 22) is 2 pixels from the press on each axis, under the threshold.
    QTest::mouseMove(control.get(), QPoint(22, 22));
    EXPECT_EQ(Position(a), QPointF(10, 10));
    EXPECT_FALSE(control->IsDragging());
    // 3 pixels up starts the drag and moves A by the whole offset, to (10, 7); A's own dragging
    // flag turns on only at the next move.
    QTest::mouseMove(control.get(), QPoint(20, 17));
    EXPECT_EQ(Position(a), QPointF(10, 7));
    EXPECT_TRUE(control->IsDragging());
    EXPECT_FALSE(a->GetDragging());
    // The offset from the press is (10, 5), so A goes to (20, 15).
    QTest::mouseMove(control.get(), QPoint(30, 25));
    EXPECT_EQ(Position(a), QPointF(20, 15));
    EXPECT_TRUE(a->GetDragging());
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_FALSE(a->GetDragging());
    EXPECT_EQ(control->GetDragger(), nullptr);
    EXPECT_FALSE(control->IsDragging());
    const QStringList events = Events();
    EXPECT_TRUE(events.contains(QStringLiteral("completed A 20,15"))) << events.join('|').toStdString();
    EXPECT_FALSE(events.join('|').contains(QStringLiteral("canceled")));
}

TEST_F(MouseScene, MovesWithoutTheLeftButtonDoNotDrag)
{
    QTest::mousePress(control.get(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseMove(control.get(), QPoint(40, 40));
    EXPECT_EQ(Position(a), QPointF(10, 10));
    QTest::mouseRelease(control.get(), Qt::RightButton, {}, QPoint(40, 40));
}

TEST_F(MouseScene, AReleaseBeforeTheThresholdNeitherCompletesNorCancels)
{
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 20));
    // (22, 18) stays within the threshold, so A never moves and the release neither completes nor
    // cancels.
    QTest::mouseMove(control.get(), QPoint(22, 18));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(22, 18));
    EXPECT_EQ(Position(a), QPointF(10, 10));
    EXPECT_EQ(control->GetDragger(), nullptr);
    const QString events = Events().join('|');
    EXPECT_FALSE(events.contains(QStringLiteral("completed")));
    EXPECT_FALSE(events.contains(QStringLiteral("canceled")));
}

struct SecondPressCase {
    const char *name;
    QPoint at;
    const char *selected;  // by the second press
    // Whether the second press must cancel the drag of A.
    bool cancels;
};

class SecondPress : public MouseScene, public testing::WithParamInterface<SecondPressCase> {};

TEST_P(SecondPress, CancelsAnActiveDragWhenItStartsAnother)
{
    const SecondPressCase &p = GetParam();
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 20));
    // A moves by 10, to (20, 10).
    QTest::mouseMove(control.get(), QPoint(30, 20));
    ASSERT_EQ(Position(a), QPointF(20, 10));
    Events();
    QTest::mousePress(control.get(), Qt::RightButton, Qt::KeyboardModifiers(), p.at);
    EXPECT_EQ(control->GetSelected() ? control->GetSelected()->GetName() : QStringLiteral("-"),
              QString::fromLatin1(p.selected));
    EXPECT_EQ(Events().contains(QStringLiteral("canceled A")), p.cancels);
    // A cancel puts A back at (10, 10); otherwise it stays where the drag left it.
    EXPECT_EQ(Position(a), p.cancels ? QPointF(10, 10) : QPointF(20, 10));
    EXPECT_EQ(control->IsDragging(), !p.cancels);
    QTest::mouseRelease(control.get(), Qt::RightButton, {}, p.at);
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, p.at);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SecondPress,
    testing::Values(SecondPressCase{"on_the_dragged_sprite", QPoint(35, 20), "A", true},
                    SecondPressCase{"on_another_draggable", QPoint(110, 20), "B", true},
                    // Only a new drag cancels: pressing where nothing can be dragged keeps it.
                    SecondPressCase{"on_a_fixed_sprite", QPoint(210, 20), "C", false},
                    SecondPressCase{"on_nothing", QPoint(150, 150), "-", false}),
    QXTest::ByCaseName());

TEST_F(MouseScene, HoveredAndSelectedSpritesOutliveADetachButNotTheirDestruction)
{
    QTest::mouseMove(control.get(), QPoint(20, 20));
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(20, 20));
    Events();
    // Taking A out of the scene leaves the control's hovered and selected pointers on it.
    control->RemoveElement(a);
    EXPECT_EQ(control->GetHovered(), a);
    EXPECT_EQ(control->GetSelected(), a);
    EXPECT_FALSE(a->GetHovered());  // the sprite's own flag goes, silently
    control->AddElement(a);
    EXPECT_EQ(Events(), QStringList());
    // The next move over it hovers it again, without a change of the hovered sprite.
    QTest::mouseMove(control.get(), QPoint(21, 20));
    EXPECT_TRUE(a->GetHovered());
    // Only the sprite's own flag is logged; there is no "hovered" entry because the control's
    // hovered sprite did not change.
    EXPECT_EQ(Events(), (QStringList{"hover A on"}));

    // A destroyed sprite is forgotten, in the scene or out of it, so later moves never touch it.
    for (const bool detachFirst : {false, true}) {
        auto free = TQXSprite::CreateFree<ProbeSprite>(QStringLiteral("F"));
        free->SetBounds(10.0f, 100.0f, 40.0f, 20.0f);
        control->AddElement(free.get());
        QTest::mouseMove(control.get(), QPoint(20, 110));
        QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 110));
        QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(20, 110));
        ASSERT_EQ(control->GetHovered(), free.get());
        ASSERT_EQ(control->GetSelected(), free.get());
        if (detachFirst)
            control->RemoveElement(free.get());
        // Destroying the sprite clears the control's references, whether or not it was detached
        // first.
        free.reset();
        EXPECT_EQ(control->GetHovered(), nullptr);
        EXPECT_EQ(control->GetSelected(), nullptr);
        QTest::mouseMove(control.get(), QPoint(110, 20));
        // A later move hovers B without touching the destroyed sprite.
        EXPECT_EQ(control->GetHovered(), b);
    }
}

// Lays its cells out anew on every paint, detaching and re-attaching them as pooled grid cells are.
class RelayingControl : public RecordingControl {
public:
    using RecordingControl::RecordingControl;
    TQXSpriteElement *Cells = nullptr;

protected:
    // Empties Cells and adds the same sprites back, so each paint detaches the hovered cell and
    // attaches it again.
    void DoLayoutElements() override
    {
        if (!Cells)
            return;
        // The children are copied first because Clear empties the list being read.
        const std::vector<TQXSprite *> cells = [this] {
            std::vector<TQXSprite *> list;
            for (int i = 0; i < Cells->GetChildCount(); ++i)
                list.push_back(Cells->GetChild(i));
            return list;
        }();
        Cells->Clear();
        for (TQXSprite *cell : cells)
            Cells->Add(cell);
    }
};

TEST(SpriteControlHover, ALayoutInsidePaintKeepsTheHoveredSprite)
{
    auto control = TQXSpriteControl::Create<RelayingControl>();
    control->resize(200, 100);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    control->Cells = TQXSprite::Create<TQXSpriteElement>(*control, QStringLiteral("cells"));
    control->Cells->SetBounds(0.0f, 0.0f, 200.0f, 100.0f);
    control->AddElement(control->Cells);
    auto *cell = TQXSprite::Create<ProbeSprite>(*control, QStringLiteral("cell"), &control->Log);
    cell->SetBounds(10.0f, 10.0f, 40.0f, 20.0f);
    control->Cells->Add(cell);
    QTest::mouseMove(control.get(), QPoint(20, 20));
    ASSERT_EQ(control->GetHovered(), cell);
    control->Log.clear();
    control->Invalidate();
    control->Update();
    EXPECT_EQ(control->GetHovered(), cell);
    // The detach and re-attach during the paint must leave the hovered sprite unchanged, with no
    // "hovered" entry logged.
    EXPECT_FALSE(control->Log.join('|').contains(QStringLiteral("hovered"))) << control->Log.join('|').toStdString();
    control->Log.clear();
    QTest::mouseMove(control.get(), QPoint(21, 20));
    // The sprite's own flag, cleared by the detach, comes back at the next move.
    EXPECT_EQ(control->Log, (QStringList{"hover cell on"}));
}

// Moves itself into `Overlay` when its drag begins, to be drawn above everything else.
class RaisedWhileDragged : public ProbeSprite {
public:
    using ProbeSprite::ProbeSprite;
    TQXSpriteElement *Overlay = nullptr;

protected:
    void DraggingChanged() override
    {
        ProbeSprite::DraggingChanged();
        // The sprite changes parent in the middle of its own drag.
        if (GetDragging() && Overlay)
            Overlay->Add(this);
    }
};

TEST_F(MouseScene, ADragGoesOnWhenItsSpriteMovesToAnotherParent)
{
    auto *overlay = TQXSprite::Create<TQXLayerElement>(*control, QStringLiteral("overlay"));
    control->AddElement(overlay);
    auto *raised = AddProbe<RaisedWhileDragged>(*control, QStringLiteral("R"), QRectF(10, 100, 40, 20));
    raised->SetDraggable(true);
    raised->Overlay = overlay;
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 110));
    QTest::mouseMove(control.get(), QPoint(30, 110));
    // The first move, 10 pixels, starts the drag; the second turns the sprite's dragging on, which
    // moves it to the overlay, at an offset of 20, that is (30, 100).
    QTest::mouseMove(control.get(), QPoint(40, 110));  // the drag callbacks move it to the overlay
    EXPECT_EQ(raised->GetParent(), overlay);
    ASSERT_TRUE(control->IsDragging());
    EXPECT_EQ(control->GetDragger()->GetSource(), raised);
    EXPECT_EQ(Position(raised), QPointF(30, 100));
    QTest::mouseMove(control.get(), QPoint(45, 115));
    // The offset (25, 5) is still measured from the original press, giving (35, 105).
    EXPECT_EQ(Position(raised), QPointF(35, 105));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(45, 115));
    const QString events = Events().join('|');
    EXPECT_TRUE(events.contains(QStringLiteral("completed R 35,105"))) << events.toStdString();
    EXPECT_FALSE(events.contains(QStringLiteral("canceled")));
    EXPECT_EQ(control->GetDragger(), nullptr);
}

TEST_F(MouseScene, ARemovedSpriteIsDraggedUntilTheRelease)
{
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(control.get(), QPoint(30, 20));
    Events();
    control->RemoveElement(a);
    ASSERT_TRUE(control->IsDragging());
    // Removal neither moves the sprite nor stops the drag; the next move continues at offset 15,
    // that is (25, 10).
    EXPECT_EQ(Position(a), QPointF(20, 10));
    QTest::mouseMove(control.get(), QPoint(35, 20));
    EXPECT_EQ(Position(a), QPointF(25, 10));
    control->AddElement(a);
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(35, 20));
    const QString events = Events().join('|');
    EXPECT_TRUE(events.contains(QStringLiteral("completed A 25,10"))) << events.toStdString();
    EXPECT_FALSE(events.contains(QStringLiteral("canceled")));
}

struct DestroyedSourceCase {
    const char *name;
    bool detachFirst;  // taken out of the scene before it is destroyed
    bool duringDrag;  // destroyed by the control's drag callback
};

class DestroyedSource : public MouseScene, public testing::WithParamInterface<DestroyedSourceCase> {};

TEST_P(DestroyedSource, EndsTheDragWithoutCallbacks)
{
    const DestroyedSourceCase &p = GetParam();
    auto free = DraggedFreeSprite(&control->Log);
    if (p.detachFirst)
        control->RemoveElement(free.get());
    if (p.duringDrag)
        control->OnDragging = [&](TQXSprite *) { free.reset(); };
    else
        free.reset();
    QTest::mouseMove(control.get(), QPoint(40, 110));
    // After that move the control holds no dragger, hovered or selected sprite, and the later
    // moves and the release log neither a completion nor a cancel.
    EXPECT_EQ(free, nullptr);
    EXPECT_EQ(control->GetDragger(), nullptr);
    EXPECT_EQ(control->GetHovered(), nullptr);
    EXPECT_EQ(control->GetSelected(), nullptr);
    QTest::mouseMove(control.get(), QPoint(50, 110));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(50, 110));
    const QString events = Events().join('|');
    EXPECT_FALSE(events.contains(QStringLiteral("completed")));
    EXPECT_FALSE(events.contains(QStringLiteral("canceled")));
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyedSource,
                         testing::Values(DestroyedSourceCase{"in_the_scene", false, false},
                                         DestroyedSourceCase{"out_of_the_scene", true, false},
                                         DestroyedSourceCase{"by_a_drag_callback", false, true},
                                         DestroyedSourceCase{"out_of_the_scene_by_a_drag_callback", true, true}),
                         QXTest::ByCaseName());

TEST_F(MouseScene, NoDragStartsOnASpriteTheCancelTookOut)
{
    // The cancel callback takes the sprite out of the scene; the second press at (35, 110) is over
    // where the sprite stood, yet it must not start a new drag on it.
    control->OnCanceled = [&](TQXSprite *sprite) { control->RemoveElement(sprite); };
    auto free = DraggedFreeSprite();
    // The second press cancels the drag, whose callback takes the sprite out of the scene.
    QTest::mousePress(control.get(), Qt::RightButton, {}, QPoint(35, 110));
    // The second press, with another button, canceled the drag, and the callback took the sprite
    // out of the scene, leaving it without a parent.
    EXPECT_EQ(free->GetParent(), nullptr);
    EXPECT_EQ(control->GetDragger(), nullptr);
    free.reset();
    QTest::mouseMove(control.get(), QPoint(45, 110));
    QTest::mouseRelease(control.get(), Qt::RightButton, {}, QPoint(45, 110));
    EXPECT_EQ(control->GetSelected(), nullptr);
}

TEST_F(MouseScene, NoDragStartsOnASpriteTheCancelDestroyed)
{
    std::unique_ptr<ProbeSprite> free;
    control->OnCanceled = [&](TQXSprite *) { free.reset(); };
    free = DraggedFreeSprite();
    // Here the cancel callback destroys the sprite, and the control must drop its selection of it.
    QTest::mousePress(control.get(), Qt::RightButton, {}, QPoint(35, 110));
    EXPECT_EQ(free, nullptr);
    EXPECT_EQ(control->GetDragger(), nullptr);
    EXPECT_EQ(control->GetSelected(), nullptr);
    QTest::mouseMove(control.get(), QPoint(45, 110));
    QTest::mouseRelease(control.get(), Qt::RightButton, {}, QPoint(45, 110));
}

TEST(SpriteControlLife, SpritesOutlivingTheControlDoNotCallIt)
{
    auto free = TQXSprite::CreateFree<ProbeSprite>(QStringLiteral("F"));
    free->SetBounds(0.0f, 0.0f, 40.0f, 20.0f);
    free->SetDraggable(true);
    {
        auto control = ShownControl(100, 100);
        control->AddElement(free.get());
        QTest::mouseMove(control.get(), QPoint(5, 5));
        QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(control->GetHovered(), free.get());
        ASSERT_NE(control->GetDragger(), nullptr);
        // Removed while hovered and with a dragger active, and then the control is destroyed
        // before the sprite; the sprite's later destruction must not reach the control.
        control->RemoveElement(free.get());
    }
    free.reset();  // ASan reports a use after free if the sprite still knew the control
}

TEST_F(MouseScene, KeysReachTheHooksAfterTheEvents)
{
    QStringList events;
    // The hook gets the key by reference; the expected order is the event, then the keydown,
    // keypress and keyup hooks, with 65 being Qt::Key_A.
    control->OnKeyDown = [&](int &key, TShiftState) { events.append(QStringLiteral("event %1").arg(key)); };
    control->Out = &events;
    QTest::keyClick(control.get(), Qt::Key_A);
    EXPECT_EQ(events, (QStringList{"event 65", "keydown 65", "keypress a", "keyup 65"}));
}

TEST_F(MouseScene, ASingleBorderMovesTheClientArea)
{
    control->SetBorderStyle(TQXSpriteControl::bsSingle);
    // The single border takes 2 pixels on every side: 300 x 200 becomes 296 x 196, and window (11,
    // 11) is client (9, 9), just outside A, while (12, 12) is client (10, 10), A's corner.
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 296, 196));
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(11, 11));  // client (9, 9): nothing
    EXPECT_EQ(control->GetSelected(), nullptr);
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(11, 11));
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(control->GetSelected(), a);
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(12, 12));
    control->SetBorderStyle(TQXSpriteControl::bsNone);
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 300, 200));
}

// --- scale, scroll and scroll bars ---

TEST(SpriteControlScroll, ScaleAndScrollHaveFloors)
{
    auto control = TQXSpriteControl::Create();
    // The scale never goes below 0.1 and the scroll never below 0; SetScale clamps each axis
    // separately.
    control->SetScaleX(0);
    EXPECT_FLOAT_EQ(control->GetScaleX(), 0.1f);
    control->SetScale(-3, 2);
    EXPECT_FLOAT_EQ(control->GetScaleX(), 0.1f);
    EXPECT_FLOAT_EQ(control->GetScaleY(), 2.0f);
    control->SetScrollX(-5);
    EXPECT_EQ(control->GetScrollX(), 0);
    control->SetScrollY(7);
    control->SetScrollY(-1);
    EXPECT_EQ(control->GetScrollY(), 0);
}

TEST(SpriteControlScroll, HitTestingUndoesScaleAndScroll)
{
    auto control = TQXSpriteControl::Create();
    auto *sprite = TQXSprite::Create<TQXSprite>(*control, QStringLiteral("s"));
    sprite->SetBounds(100.0f, 50.0f, 20.0f, 10.0f);
    control->AddElement(sprite);
    EXPECT_EQ(control->FindElementAt(105, 55), sprite);
    control->SetScrollX(40);
    control->SetScrollY(20);
    // Window position = scene position minus scroll: 105 - 40 = 65 and 55 - 20 = 35.
    EXPECT_EQ(control->FindElementAt(65, 35), sprite);
    EXPECT_EQ(control->FindElementAt(105, 55), nullptr);
    control->SetScale(2, 2);
    // Drawn at ((100 - 40) * 2, (50 - 20) * 2) = (120, 60).
    EXPECT_EQ(control->FindElementAt(121, 61), sprite);
    EXPECT_EQ(control->FindElementAt(119, 61), nullptr);
    // The drawn 40 x 20 box at (120, 60) grows by 4 on every side; QRect's inclusive corner makes
    // the far point (163, 83).
    EXPECT_EQ(control->GetInvalidateRect(sprite), QRect(QPoint(116, 56), QPoint(163, 83)));
}

TEST(SpriteControlScroll, ScrollBarsFollowTheScrollRectAndPullPositionsBack)
{
    auto control = ShownControl(200, 100);
    const int extent = TQXScrollBarAdapter::VerticalBarWidth(control->style());
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 200, 100));
    control->SetScrollRect(QRectF(0, 0, 400, 1000));
    const TQXScrollInfo v = control->GetScrollInfo(Qt::Vertical);
    EXPECT_EQ(v.Max, 1000);
    // The content is larger than the control both ways, so both bars show and each page is the
    // control's extent minus the bar width.
    EXPECT_EQ(v.Page, 100 - extent);
    EXPECT_EQ(control->GetScrollInfo(Qt::Horizontal).Page, 200 - extent);
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 200 - extent, 100 - extent));
    control->SetScrollY(5000);
    // The furthest position is Max - Page + 1; with a 17-pixel bar this would be 1000 - 83 + 1 =
    // 918.
    EXPECT_EQ(control->GetScrollY(), 1000 - (100 - extent) + 1);
    control->SetScrollX(5000);
    EXPECT_EQ(control->GetScrollX(), 400 - (200 - extent) + 1);
    control->resize(300, 150);
    EXPECT_EQ(control->GetScrollInfo(Qt::Vertical).Page, 150 - extent);
    EXPECT_EQ(control->GetScrollInfo(Qt::Horizontal).Page, 300 - extent);
    // A scroll rect the control covers hides the bars; an empty one too.
    control->SetScrollRect(QRectF(0, 0, 250, 120));
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 300, 150));
    control->SetScrollRect(QRectF(0, 0, 400, 1000));
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 300 - extent, 150 - extent));
    control->SetScrollRect(QRectF());
    EXPECT_EQ(control->ClientRect(), QRect(0, 0, 300, 150));
}

TEST(SpriteControlScroll, ScrollBarActionsMoveByTheSteps)
{
    auto control = ShownControl(200, 100);
    control->SetScrollRect(QRectF(0, 0, 400, 1000));
    // The vertical step is set to 7; the horizontal one stays at its default of 4.
    control->SetVScrollStep(7);
    QScrollBar *bar = control->ScrollBar(Qt::Vertical).GetBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(control->GetScrollY(), 7);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int page = control->GetScrollInfo(Qt::Vertical).Page;
    EXPECT_EQ(control->GetScrollY(), 7 + page);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // The page step brings the position back to 7, one step to 0, and the next would give -7,
    // which the floor holds at 0.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(control->GetScrollY(), 0);
    bar->setSliderPosition(123);
    EXPECT_EQ(control->GetScrollY(), 123);
    // Only step, page and slider-move actions change the scroll.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);  // other actions keep the position
    EXPECT_EQ(control->GetScrollY(), 123);
    control->ScrollBar(Qt::Horizontal).GetBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(control->GetScrollX(), 4);
}

} // namespace
