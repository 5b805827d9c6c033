// Scrolling a grid as a person does: the wheel (notches, fine wheels, touchpads, sideways),
// the scroll bars' actions, the limits of the last page, and a one-row step that draws only
// the row that came into view.
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

using namespace QXGrids;

namespace {

// Counts the cells it draws.
class CountingCells : public TQXGridDataCellRenderer {
public:
    int drawn = 0;

protected:
    void DoDraw(TQXGridCell *, TQXDrawingContext &, const QRectF &) override { ++drawn; }
};

// A shown grid of rows 20 pixels high under a 24-pixel header, three columns of 100.
struct ScrollFixture {
    explicit ScrollFixture(int rows = 100, QSize size = QSize(400, 300))
    {
        data.InsertColumns(0, 1, QStringLiteral("N"), QStringLiteral("n"));
        data.BeginUpdate();
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r});
        data.EndUpdate(true);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->GetDisplayOptions()->SetDefaultRowHeight(20);
        grid->GetHeader()->SetHeight(24);
        for (int i = 0; i < 3; ++i) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QStringLiteral("N"));
            column->SetWidth(100);
            column->SetRenderer(&cells);
        }
        form->resize(size);
        grid->setGeometry(QRect(QPoint(), size));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
    }

    // Paints the pending updates at once, as the window system would.
    void Paint() { grid->Update(); }

    // What the window shows of the grid's client area.
    QImage Shown() const
    {
        const QRect client = grid->ClientRect().translated(grid->ClientOrigin() + grid->mapTo(form.get(), QPoint()));
        return form->screen()->grabWindow(form->winId()).toImage().copy(client).convertToFormat(QImage::Format_RGB32);
    }

    void Wheel(QPoint angle, QPoint pixels = QPoint(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), pixels, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &event);
    }

    QScrollBar *Bar(Qt::Orientation orientation) const { return grid->ScrollBar(orientation).GetBar(); }
    const TQXAbstractGridLayoutManager &Layout() const { return *grid->GetLayoutManager(); }

    TQXSimpleDataProvider data;
    CountingCells cells;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
};

TEST(GridScroll, TheWheelScrollsTwoRowsANotchHoweverTheNotchArrives)
{
    const struct {
        const char *name;
        QList<QPoint> angles;
        QList<QPoint> pixels;
        int topIndex;
    } cases[] = {
        {"one notch down", {{0, -120}}, {}, 2},
        {"ten twelfths of a notch", QList<QPoint>(10, {0, -12}), {}, 2},
        {"nine twelfths: not yet a notch", QList<QPoint>(9, {0, -12}), {}, 0},
        {"three notches down, one up", {{0, -360}, {0, 120}}, {}, 4},
        {"a touchpad, 45 pixels: two rows of 20", {{0, -45}}, {{0, -45}}, 2},
        {"a touchpad in small steps", QList<QPoint>(8, {0, -5}), QList<QPoint>(8, {0, -5}), 2},
        {"up at the top stays", {{0, 120}}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScrollFixture f;
        for (int i = 0; i < c.angles.size(); ++i)
            f.Wheel(c.angles[i], i < c.pixels.size() ? c.pixels[i] : QPoint());
        EXPECT_EQ(f.grid->GetTopIndex(), c.topIndex);
    }
}

TEST(GridScroll, SidewaysWheelsAndShiftScrollTheColumns)
{
    ScrollFixture f(100, QSize(200, 300));
    const int step = f.grid->GetHorzScrollStep();
    f.Wheel({-120, 0});
    EXPECT_EQ(f.grid->GetLeftPos(), 6 * step);
    f.Wheel({0, 120}, {}, Qt::ShiftModifier);
    EXPECT_EQ(f.grid->GetLeftPos(), 0);
    EXPECT_EQ(f.grid->GetTopIndex(), 0);
    f.Wheel({-30, 0}, {-30, 0});  // a touchpad sideways: its pixels
    EXPECT_EQ(f.grid->GetLeftPos(), 30);
}

TEST(GridScroll, TheWheelScrollsWhenTheBarIsOff)
{
    ScrollFixture f;
    f.grid->GetDisplayOptions()->SetVScrollBar(false);
    f.Paint();
    EXPECT_FALSE(f.Bar(Qt::Vertical)->isVisible());
    f.Wheel({0, -120});
    EXPECT_EQ(f.grid->GetTopIndex(), 2);
}

// The body shows 13 rows (276 pixels below the header, the last one cut): the last page starts
// where the last item ends at the body's bottom.
TEST(GridScroll, TheTopStopsAtTheLastPage)
{
    const struct {
        int rows, asked, topIndex;
    } cases[] = {
        {100, 50, 50}, {100, 1000, 100 - 13}, {100, -5, 0}, {5, 3, 0}, {0, 3, 0}, {14, 1000, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, asked " << c.asked);
        ScrollFixture f(c.rows);
        f.grid->SetTopIndex(c.asked);
        f.Paint();
        EXPECT_EQ(f.grid->GetTopIndex(), c.topIndex);
    }
}

TEST(GridScroll, TheBarsRangeAndPageFollowTheItemsAndTheSize)
{
    ScrollFixture f(1000000);
    const QScrollBar *bar = f.Bar(Qt::Vertical);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pageStep(), f.Layout().AvaliableItemCount());
    EXPECT_EQ(bar->maximum(), 1000000 - f.Layout().AvaliableItemCount());
    // The thumb carries positions past 16 bits.
    f.Bar(Qt::Vertical)->setSliderPosition(700000);
    f.Bar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(f.grid->GetTopIndex(), 700000);

    // Wide enough and tall enough for everything: no bars; narrower: the horizontal one.
    ScrollFixture few(5, QSize(400, 300));
    EXPECT_FALSE(few.Bar(Qt::Vertical)->isVisible());
    EXPECT_FALSE(few.Bar(Qt::Horizontal)->isVisible());
    few.grid->resize(200, 300);
    few.Paint();
    EXPECT_TRUE(few.Bar(Qt::Horizontal)->isVisible());
    few.grid->resize(400, 300);
    few.Paint();
    EXPECT_FALSE(few.Bar(Qt::Horizontal)->isVisible());
}

TEST(GridScroll, BarActionsMoveByARowAPageOrToTheEnds)
{
    ScrollFixture f;
    QScrollBar *bar = f.Bar(Qt::Vertical);
    const int full = f.Layout().FullItemCount();
    const struct {
        QAbstractSlider::SliderAction action;
        int topIndex;
    } steps[] = {
        {QAbstractSlider::SliderSingleStepAdd, 1}, {QAbstractSlider::SliderPageStepAdd, 1 + full},
        {QAbstractSlider::SliderSingleStepSub, full}, {QAbstractSlider::SliderToMaximum, 100 - 13},
        {QAbstractSlider::SliderPageStepSub, 100 - 13 - full}, {QAbstractSlider::SliderToMinimum, 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.topIndex);
        bar->triggerAction(s.action);
        f.Paint();
        EXPECT_EQ(f.grid->GetTopIndex(), s.topIndex);
        EXPECT_EQ(bar->value(), s.topIndex);
    }
}

// A step of one row moves the picture on the window and draws only the cells of the row that
// came into view (and of the row cut at the bottom, which shows more of itself).
TEST(GridScroll, AOneRowStepDrawsOnlyTheRowThatCameIntoView)
{
    ScrollFixture f;
    const QImage before = f.Shown();
    f.cells.drawn = 0;
    f.Bar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(f.grid->HasScrollWindow());
    f.Paint();
    EXPECT_EQ(f.grid->GetTopIndex(), 1);
    EXPECT_GT(f.cells.drawn, 0);
    EXPECT_LE(f.cells.drawn, 2 * 3);
    // The rows that were on screen moved up by one row, pixel for pixel.
    const QImage after = f.Shown();
    const int rowTop = f.Layout().BodyBounds().top();
    for (int y = rowTop + 20; y < rowTop + 100; y += 7)
        EXPECT_EQ(after.pixel(150, y - 20), before.pixel(150, y)) << y;

    f.cells.drawn = 0;
    f.Bar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(f.grid->HasScrollWindow());
    f.Paint();
    EXPECT_EQ(f.grid->GetTopIndex(), 0);
    EXPECT_LE(f.cells.drawn, 2 * 3);

    // What the window shows after the steps is what a full paint of the grid shows.
    for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepAdd,
                        QAbstractSlider::SliderSingleStepSub}) {
        f.Bar(Qt::Vertical)->triggerAction(action);
        f.Paint();
    }
    const QRect client = f.grid->ClientRect();
    const QImage shown = f.Shown();
    const QImage full = f.grid->grab(client).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += shown.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// With the vertical bar shown and the columns fitting, every layout (the first one and those
// of later steps) ends at the client's edge: nothing is scrolled or marked under the bar.
TEST(GridScroll, TheLayoutEndsWhereTheBarBegins)
{
    ScrollFixture f;
    ASSERT_TRUE(f.Bar(Qt::Vertical)->isVisible());
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        f.Paint();
        EXPECT_LE(f.Layout().ScrollBounds().right(), f.grid->ClientWidth() - 1);
        f.Bar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_TRUE(f.grid->GetPendingUpdate().boundingRect().right() < f.grid->ClientWidth())
            << "marked under the bar";
    }
}

TEST(GridScroll, MakeCellVisibleScrollsTheFewestRowsAndPixels)
{
    ScrollFixture f(100, QSize(250, 300));
    TQXGridColumn *third = f.grid->GetVisibleColumn(2);
    f.grid->MakeCellVisible(f.grid->GetIndex(40, third));
    f.Paint();
    const int full = f.Layout().FullItemCount();
    EXPECT_EQ(f.grid->GetTopIndex(), 40 - full + 1);  // the row shows at the bottom
    EXPECT_GT(f.grid->GetLeftPos(), 0);
    const QRect cell = f.grid->GetCellBounds(f.grid->GetIndex(40, third));
    EXPECT_LE(cell.right(), f.grid->ClientWidth() - 1);
    f.grid->MakeCellVisible(f.grid->GetIndex(3, f.grid->GetVisibleColumn(0)));
    f.Paint();
    EXPECT_EQ(f.grid->GetTopIndex(), 3);
    EXPECT_EQ(f.grid->GetLeftPos(), 0);
}

} // namespace
