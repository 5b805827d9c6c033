// The drag trackers driven by QTest: resizing a column (plain, even fit, inside a group), the
// rows, the header and the footer, never below 2 pixels, Escape and a lost focus putting the
// sizes back; rows and columns selected over the indicator, the headers and the body; the
// auto-scroll timer ticked by hand (pointer distance -> rows or columns per tick), drawing only
// the row it scrolls in, and stopping when the pointer comes back.
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/ColumnGroup.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/interaction/DragTracker.h>
#include <qxgrids/interaction/ResizeTrackers.h>
#include <qxgrids/interaction/SelectionTool.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// A shown grid of 400 x 264 pixels: 30 rows of 20 pixels under a 24-pixel header (ten full
// rows show), data columns of 60 pixels named A, B, ... (with group, B and C stand in a group
// G), inside a larger window, so that the pointer can leave the grid and stay in the window.
struct TrackerFixture {
    explicit TrackerFixture(int columns = 4, bool group = false, bool footer = false)
    {
        QStringList names, types;
        for (int c = 0; c < columns; ++c) {
            names << QString(QChar('A' + c));
            types << QStringLiteral("n");
        }
        data.InsertColumns(0, columns, names.join(QLatin1Char(',')), types.join(QLatin1Char(',')));
        for (int r = 0; r < 30; ++r) {
            TQXValueList row;
            for (int c = 0; c < columns; ++c)
                row << TQXValue(r * 10 + c);
            data.InsertRow(r, row);
        }
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        TQXGridDisplayOptions *display = grid->GetDisplayOptions();
        display->SetDefaultRowHeight(20);
        display->SetRowResizable(true);
        display->SetHeaderResizable(true);
        display->SetFooterResizable(true);
        grid->GetHeader()->SetHeight(24);
        grid->GetFooter()->SetVisible(footer);
        grid->GetFooter()->SetHeight(20);
        TQXGridColumnGroup *parent = nullptr;
        for (int c = 0; c < columns; ++c) {
            if (group && c == 1) {
                parent = grid->AddColumnGroup();
                parent->SetWidth(120);
            }
            TQXGridDataColumn *column = grid->AddDataColumn(group && (c == 1 || c == 2) ? parent : nullptr);
            column->SetFieldName(names[c]);
            column->SetWidth(60);
        }
        grid->SetActiveTool(tool);
        form->resize(800, 600);
        grid->setGeometry(0, 0, 400, 264);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
    }
    ~TrackerFixture()
    {
        grid->SetActiveTool(nullptr);
        form.reset();
    }

    const TQXAbstractGridLayoutManager *Layout() const { return grid->GetLayoutManager(); }
    QPoint Screen(QPoint client) const { return client + grid->ClientOrigin(); }
    QPoint Cell(int row, int column) const { return grid->GetCellBounds(grid->GetIndex(row, column)).center(); }
    int HeaderMiddle() const { return Layout()->HeaderBounds().bottom() - 3; }
    int StripX() const { return Layout()->IndicatorBounds().center().x(); }
    // The right edge of a leaf column's header cell, where its grip is.
    QPoint ColumnGrip(int leaf) const
    {
        const QRect r = grid->GetCellBounds(grid->GetIndex(grid->GetTopItem(), leaf));
        return QPoint(r.left() + r.width() - 1, HeaderMiddle());
    }
    QPoint IndicatorCell(int row) const { return QPoint(StripX(), Cell(row, 0).y()); }

    void Press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(grid, Qt::LeftButton, mods, Screen(at));
    }
    // Moves in single pixels from a point by an offset (each move reaches the tool).
    void Move(QPoint from, QPoint by)
    {
        const int steps = std::max(std::abs(by.x()), std::abs(by.y()));
        for (int k = 1; k <= steps; ++k)
            QTest::mouseMove(grid, Screen(from + by * k / steps));
    }
    // Moves in single pixels to a point inside the grid, then at once to one outside: the
    // timer starts with the last move, and no tick of its own comes before the test's.
    void MoveOut(QPoint from, QPoint inside, QPoint outside)
    {
        Move(from, inside - from);
        QTest::mouseMove(grid, Screen(outside));
    }
    void Release(QPoint at)
    {
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, Screen(at));
        grid->repaint();
    }
    TQXGridSelectTracker *SelectTracker() const { return dynamic_cast<TQXGridSelectTracker *>(tool->GetDragTracker()); }
    void Tick(int times)
    {
        for (int k = 0; k < times; ++k) {
            ASSERT_NE(SelectTracker(), nullptr);
            SelectTracker()->Tick();
        }
    }

    // Runs of rows as "R:a-b", of columns as "C:a-b", blocks as "r,c-r,c".
    QString Selection() const
    {
        QStringList items;
        TQXGridSelectionManager *selections = grid->GetSelectionManager();
        for (int k = 0; k < selections->GetCount(); ++k) {
            TQXGridSelectionItem *item = selections->GetItem(k);
            if (auto *rows = dynamic_cast<TQXRowsSelection *>(item))
                items << QStringLiteral("R:%1-%2").arg(rows->GetStartRow()).arg(rows->GetEndRow());
            else if (auto *columns = dynamic_cast<TQXColumnsSelection *>(item))
                items << QStringLiteral("C:%1-%2")
                             .arg(columns->GetStartColumn()->GetDisplayIndex())
                             .arg(columns->GetEndColumn()->GetDisplayIndex());
            else if (auto *block = dynamic_cast<TQXBlockSelection *>(item))
                items << QStringLiteral("%1,%2-%3,%4")
                             .arg(block->GetTopLeft().ItemIndex)
                             .arg(block->GetTopLeft().GetColumnIndex())
                             .arg(block->GetBottomRight().ItemIndex)
                             .arg(block->GetBottomRight().GetColumnIndex());
        }
        return items.join(QLatin1Char(' '));
    }
    // Every size a resize may change: the columns' widths (a group's and its leaves' group
    // widths in brackets), the row height, the header's and the footer's height.
    QString Sizes() const
    {
        QStringList widths;
        for (int k = 0; k < grid->GetVisibleColumnCount(); ++k) {
            TQXGridColumn *column = grid->GetVisibleColumn(k);
            QString text = QString::number(column->GetWidth());
            if (auto *group = qobject_cast<TQXGridColumnGroup *>(column)) {
                QStringList leaves;
                for (int j = 0; j < group->Count(); ++j)
                    leaves << QString::number(group->Items(j)->GetGroupWidth());
                text += QStringLiteral("[%1]").arg(leaves.join(QLatin1Char(',')));
            }
            widths << text;
        }
        return QStringLiteral("%1 row %2 head %3 foot %4")
            .arg(widths.join(QLatin1Char(',')))
            .arg(grid->GetDisplayOptions()->GetDefaultRowHeight())
            .arg(grid->GetHeader()->GetHeight())
            .arg(grid->GetFooter()->GetHeight());
    }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    std::shared_ptr<TQXGridSelectionTool> tool = std::make_shared<TQXGridSelectionTool>(grid);
};

// How a resize drag ends.
enum class End { Release, Escape, FocusLost, WindowBlocked };

struct ResizeCase {
    const char *name;
    bool group, footer;
    TQXGridFitStyle fit;
    std::function<QPoint(const TrackerFixture &)> grip;
    QPoint by;
    bool oneMove;  // one move past the threshold instead of single pixels
    const char *sizes;
};

const ResizeCase kResizeCases[] = {
    {"column wider", false, false, TQXGridFitStyle::FitNone, [](const TrackerFixture &f) { return f.ColumnGrip(0); },
     {10, 0}, false, "70,60,60,60 row 20 head 24 foot 20"},
    {"column narrower", false, false, TQXGridFitStyle::FitNone, [](const TrackerFixture &f) { return f.ColumnGrip(1); },
     {-30, 0}, false, "60,30,60,60 row 20 head 24 foot 20"},
    {"column stops at 2", false, false, TQXGridFitStyle::FitNone, [](const TrackerFixture &f) { return f.ColumnGrip(0); },
     {-80, 0}, false, "2,60,60,60 row 20 head 24 foot 20"},
    {"even fit +10", false, false, TQXGridFitStyle::FitEven, [](const TrackerFixture &f) { return f.ColumnGrip(0); },
     {10, 0}, false, "65,55,60,60 row 20 head 24 foot 20"},
    {"even fit +10 at once", false, false, TQXGridFitStyle::FitEven, [](const TrackerFixture &f) { return f.ColumnGrip(0); },
     {10, 0}, true, "65,55,60,60 row 20 head 24 foot 20"},
    {"even fit -7", false, false, TQXGridFitStyle::FitEven, [](const TrackerFixture &f) { return f.ColumnGrip(1); },
     {-7, 0}, false, "60,57,63,60 row 20 head 24 foot 20"},
    {"first leaf of a group", true, false, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return f.ColumnGrip(1) - QPoint(60, 0); }, {10, 0}, false,
     "60,130[70,60],60 row 20 head 24 foot 20"},
    {"last leaf of a group", true, false, TQXGridFitStyle::FitNone, [](const TrackerFixture &f) { return f.ColumnGrip(1); },
     {-10, 0}, false, "60,110[60,50],60 row 20 head 24 foot 20"},
    {"row taller", false, false, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return QPoint(f.StripX(), f.grid->GetCellBounds(f.grid->GetIndex(2, 0)).bottom()); },
     {0, 10}, false, "60,60,60,60 row 30 head 24 foot 20"},
    {"row stops at 2", false, false, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return QPoint(f.StripX(), f.grid->GetCellBounds(f.grid->GetIndex(2, 0)).bottom()); },
     {0, -25}, false, "60,60,60,60 row 2 head 24 foot 20"},
    {"header taller", false, false, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return QPoint(f.StripX(), f.Layout()->HeaderBounds().bottom()); }, {0, 12}, false,
     "60,60,60,60 row 20 head 36 foot 20"},
    {"header stops at 2", false, false, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return QPoint(f.StripX(), f.Layout()->HeaderBounds().bottom()); }, {0, -30}, false,
     "60,60,60,60 row 20 head 2 foot 20"},
    {"footer up is taller", false, true, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return QPoint(f.StripX(), f.Layout()->FooterBounds().top() + 1); }, {0, -15}, false,
     "60,60,60,60 row 20 head 24 foot 38"},
    {"footer stops at 2", false, true, TQXGridFitStyle::FitNone,
     [](const TrackerFixture &f) { return QPoint(f.StripX(), f.Layout()->FooterBounds().top() + 1); }, {0, 30}, false,
     "60,60,60,60 row 20 head 24 foot 2"},
};

void RunResize(const ResizeCase &c, End end, QString *before = nullptr)
{
    TrackerFixture f(4, c.group, c.footer);
    f.grid->GetDisplayOptions()->SetFitStyle(c.fit);
    f.grid->repaint();
    if (before)
        *before = f.Sizes();
    const QPoint grip = c.grip(f);
    f.Press(grip);
    if (c.oneMove) {
        QTest::mouseMove(f.grid, f.Screen(grip + c.by));
    } else {
        f.Move(grip, c.by);
    }
    ASSERT_NE(f.tool->GetDragTracker(), nullptr);
    EXPECT_TRUE(f.tool->GetDragTracker()->IsActivated());
    if (end == End::Escape) {
        QTest::keyClick(f.grid, Qt::Key_Escape);
    } else if (end == End::FocusLost) {
        auto *other = new QLineEdit(f.form.get());
        other->setGeometry(500, 10, 100, 20);
        other->show();
        f.grid->setFocus();
        other->setFocus();
        QApplication::processEvents();
    } else if (end == End::WindowBlocked) {
        // What a modal dialog opening sends the windows it blocks.
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(f.grid, &blocked);
    }
    EXPECT_EQ(f.tool->GetDragTracker() == nullptr, end != End::Release);
    f.Release(grip + c.by);
    if (end == End::Release)
        EXPECT_EQ(f.Sizes().toStdString(), c.sizes);
    else
        EXPECT_EQ(f.Sizes(), *before) << f.Sizes().toStdString();
}

TEST(DragTrackers, ResizingFollowsThePointerAndNeverGoesBelowTwo)
{
    for (const ResizeCase &c : kResizeCases) {
        SCOPED_TRACE(c.name);
        RunResize(c, End::Release);
    }
}

// Escape, a focus going elsewhere and a modal dialog put back the sizes the drag started from,
// all of them.
TEST(DragTrackers, ACancelledResizePutsTheSizesBack)
{
    for (const ResizeCase &c : kResizeCases) {
        for (End end : {End::Escape, End::FocusLost, End::WindowBlocked}) {
            SCOPED_TRACE(testing::Message() << c.name << " / ending " << int(end));
            QString before;
            RunResize(c, end, &before);
        }
    }
}

// What a resized column looks like: the columns right of it moved over by the change, as a
// whole new frame draws them.
TEST(DragTrackers, AResizedColumnIsDrawnInPlace)
{
    TrackerFixture f;
    const QPoint grip = f.ColumnGrip(1);
    f.Press(grip);
    f.Move(grip, {25, 0});
    f.grid->repaint();
    const QImage live = f.grid->grab().toImage();
    f.Release(grip + QPoint(25, 0));
    EXPECT_EQ(f.grid->GetVisibleColumn(1)->GetWidth(), 85);
    EXPECT_EQ(f.grid->GetCellBounds(f.grid->GetIndex(0, 2)).left(), grip.x() + 1 + 25);
    f.grid->InvalidateLayout();
    f.grid->Invalidate();
    f.grid->repaint();
    const QImage whole = f.grid->grab().toImage();
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES")) {
        live.save(QDir::temp().filePath(QStringLiteral("tracker-resized.png")));
        whole.save(QDir::temp().filePath(QStringLiteral("tracker-resized-whole.png")));
    }
    EXPECT_TRUE(live == whole);
}

// A tracker's feedback sprite shows from the start, follows each accepted point and goes at
// the stop (or with the tracker), leaving the grid as it was.
TEST(DragTrackers, AFeedbackSpriteFollowsTheDragAndGoesAtTheEnd)
{
    struct Box : TQXSprite {
        TQXSolidBrush Fill{TQXColor(255, 0, 0)};
        void DoDraw(TQXDrawingContext &dc) override { dc.DrawRect(&Fill, nullptr, QRectF(0, 0, GetWidth(), GetHeight())); }
    };
    struct BoxTracker : TQXGridDragTracker {
        using TQXGridDragTracker::TQXGridDragTracker;
        std::unique_ptr<TQXSprite> GetFeedback() override
        {
            auto box = TQXSprite::CreateFree<Box>();
            box->SetBounds(QRect(10, 40, 20, 20));
            return box;
        }
        void DoMoveFeedback(TQXSprite *sprite, int x, int y) override { sprite->SetBounds(QRect(x, y, 20, 20)); }
        bool DoDrag(int, int y) override { return y < 200; }  // points further down are refused
    };
    TrackerFixture f;
    const auto red = [&](QPoint client) {
        return f.grid->grab().toImage().pixelColor(f.Screen(client)) == QColor(Qt::red);
    };
    const QImage before = f.grid->grab().toImage();
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "cancelled");
        BoxTracker tracker(f.grid);
        ASSERT_TRUE(tracker.Start(15, 45));
        ASSERT_NE(tracker.GetFeedbackSprite(), nullptr);
        EXPECT_TRUE(f.grid->GetFeedbackLayer()->Contains(tracker.GetFeedbackSprite()));
        EXPECT_TRUE(red(QPoint(15, 45)));
        EXPECT_TRUE(tracker.Drag(100, 100));
        EXPECT_FALSE(red(QPoint(15, 45)));
        EXPECT_TRUE(red(QPoint(110, 110)));
        EXPECT_FALSE(tracker.Drag(100, 220));  // refused: the box stays
        EXPECT_TRUE(red(QPoint(110, 110)));
        tracker.Stop(100, 220, completed);
        EXPECT_EQ(tracker.GetFeedbackSprite(), nullptr);
        EXPECT_EQ(f.grid->GetFeedbackLayer()->GetChildCount(), 0);
        EXPECT_TRUE(f.grid->grab().toImage() == before);
    }
    {
        auto tracker = std::make_unique<BoxTracker>(f.grid);
        ASSERT_TRUE(tracker->Start(15, 45));
        tracker.reset();  // gone without a stop
        EXPECT_EQ(f.grid->GetFeedbackLayer()->GetChildCount(), 0);
    }
}

struct SelectCase {
    const char *name;
    TQXGridSelectionStyle style;
    Qt::KeyboardModifiers mods;
    std::function<QPoint(const TrackerFixture &)> from, to;
    const char *tracker;
    const char *selection;
};

TEST(DragTrackers, RowsAndColumnsAreSelectedByDragging)
{
    const SelectCase cases[] = {
        {"indicator", SelectBlock, Qt::NoModifier, [](const TrackerFixture &f) { return f.IndicatorCell(2); },
         [](const TrackerFixture &f) { return f.IndicatorCell(5); }, "rows", "R:2-5"},
        {"indicator upwards", SelectBlock, Qt::NoModifier, [](const TrackerFixture &f) { return f.IndicatorCell(6); },
         [](const TrackerFixture &f) { return f.IndicatorCell(3); }, "rows", "R:6-3"},
        {"headers with Ctrl", SelectBlock, Qt::ControlModifier,
         [](const TrackerFixture &f) { return QPoint(f.Cell(0, 1).x(), f.HeaderMiddle()); },
         [](const TrackerFixture &f) { return QPoint(f.Cell(0, 3).x(), f.HeaderMiddle()); }, "columns", "C:1-3"},
        {"rows style over cells", SelectRows, Qt::NoModifier, [](const TrackerFixture &f) { return f.Cell(2, 0); },
         [](const TrackerFixture &f) { return f.Cell(6, 1); }, "rows", "R:2-6"},
        {"columns style over cells", SelectColumns, Qt::NoModifier, [](const TrackerFixture &f) { return f.Cell(2, 0); },
         [](const TrackerFixture &f) { return f.Cell(4, 2); }, "columns", "C:0-2"},
        {"block", SelectBlock, Qt::NoModifier, [](const TrackerFixture &f) { return f.Cell(1, 1); },
         [](const TrackerFixture &f) { return f.Cell(3, 2); }, "range", "1,1-3,2"},
    };
    for (const SelectCase &c : cases) {
        SCOPED_TRACE(c.name);
        TrackerFixture f;
        f.grid->GetSelectOptions()->SetStyle(c.style);
        const QPoint from = c.from(f), to = c.to(f);
        f.Press(from, c.mods);
        f.Move(from, to - from);
        TQXGridDragTracker *tracker = f.tool->GetDragTracker();
        const char *kind = dynamic_cast<TQXRowsSelectTracker *>(tracker)      ? "rows"
                           : dynamic_cast<TQXColumnsSelectTracker *>(tracker) ? "columns"
                           : dynamic_cast<TQXRangeSelectTracker *>(tracker)   ? "range"
                                                                              : "none";
        EXPECT_STREQ(kind, c.tracker);
        f.Release(to);
        EXPECT_EQ(f.Selection().toStdString(), c.selection);
    }
}

// The pointer's distance beyond an edge sets the speed: rows scrolled (from the top index the
// case starts at) after a number of ticks.
TEST(DragTrackers, AutoScrollSpeedFollowsTheDistance)
{
    struct Case {
        const char *name;
        int startTop, distance, ticks, top;
    } cases[] = {
        {"120 px below: a row per 2 ticks", 0, 120, 8, 4}, {"20 px below: a row per 4 ticks", 0, 20, 8, 2},
        {"0 px below: a row per 4 ticks", 0, 0, 7, 1},     {"60 px below: a row per 3 ticks", 0, 60, 9, 3},
        {"160 px below: a row a tick", 0, 160, 5, 5},      {"120 px above: a row per 2 ticks", 10, -120, 8, 6},
        {"30 px above: a row per 4 ticks", 10, -30, 8, 8}, {"at the end it stops", 18, 160, 5, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrackerFixture f;
        f.grid->SetTopIndex(c.startTop);
        f.grid->repaint();
        const QPoint from = f.IndicatorCell(f.grid->GetTopItem() + 3);
        f.Press(from);
        const bool below = c.distance >= 0;
        const int edge = below ? f.Layout()->FooterBounds().top() : f.Layout()->GridBounds().top();
        f.MoveOut(from, QPoint(from.x(), below ? edge - 5 : edge + 5), QPoint(from.x(), edge + c.distance));
        ASSERT_NE(f.SelectTracker(), nullptr);
        EXPECT_TRUE(f.SelectTracker()->IsTimerRunning());
        const int top = f.grid->GetTopIndex();
        f.Tick(c.ticks);
        EXPECT_EQ(f.grid->GetTopIndex() - top, c.top - c.startTop);
        // The run ends at the row scrolled in last: the first or the last laid out.
        auto *rows = dynamic_cast<TQXRowsSelection *>(f.grid->GetSelectionManager()->GetCurrent());
        ASSERT_NE(rows, nullptr);
        if (c.distance < 0) {
            EXPECT_EQ(rows->GetEndRow(), f.grid->GetTopItem());
        } else if (c.top != c.startTop) {
            EXPECT_EQ(rows->GetEndRow(), std::min(29, f.grid->GetTopItem() + f.Layout()->ItemCount() - 1));
        }
        f.Release(QPoint(from.x(), edge + c.distance));
    }
}

// Columns past the right edge: two columns a step, at most one step per 2 ticks.
TEST(DragTrackers, ColumnAutoScrollStepsTwoColumns)
{
    struct Case {
        const char *name;
        int distance, ticks, firstCol;
        const char *selection;
    } cases[] = {
        {"200 px right, 1 tick", 200, 1, 0, ""},      {"200 px right, 2 ticks", 200, 2, 2, "C:1-8"},
        {"200 px right, 4 ticks", 200, 4, 4, "C:1-10"}, {"20 px right, 7 ticks", 20, 7, 0, ""},
        {"20 px right, 8 ticks", 20, 8, 2, "C:1-8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrackerFixture f(12);
        const QPoint from(f.Cell(0, 1).x(), f.HeaderMiddle());
        f.Press(from, Qt::ControlModifier);
        const QPoint by(f.grid->ClientWidth() + c.distance - from.x(), 0);
        f.MoveOut(from, QPoint(f.grid->ClientWidth() - 5, from.y()), from + by);
        const QString dragged = f.Selection();
        f.Tick(c.ticks);
        EXPECT_EQ(f.Layout()->FirstCol(), c.firstCol);
        EXPECT_EQ(f.Selection().toStdString(), *c.selection ? c.selection : dragged.toStdString());
        f.Release(from + by);
    }
}

// A drag that leaves the data area starts the timer; coming back stops it; the release ends it.
TEST(DragTrackers, ComingBackInsideStopsTheTimer)
{
    TrackerFixture f;
    const QPoint from = f.IndicatorCell(3);
    f.Press(from);
    const QPoint inside(from.x(), f.Layout()->FooterBounds().top() - 5);
    const QPoint below(from.x(), f.Layout()->FooterBounds().top() + 40);
    f.MoveOut(from, inside, below);
    ASSERT_NE(f.SelectTracker(), nullptr);
    EXPECT_TRUE(f.SelectTracker()->IsTimerRunning());
    QTest::mouseMove(f.grid, f.Screen(f.IndicatorCell(6)));
    EXPECT_FALSE(f.SelectTracker()->IsTimerRunning());
    const int top = f.grid->GetTopIndex();
    f.Tick(8);
    EXPECT_EQ(f.grid->GetTopIndex(), top);
    EXPECT_EQ(f.Selection().toStdString(), "R:3-6");
    // Out again, then the focus goes elsewhere: the drag stops, the timer with it.
    QTest::mouseMove(f.grid, f.Screen(below));
    EXPECT_TRUE(f.SelectTracker()->IsTimerRunning());
    auto *other = new QLineEdit(f.form.get());
    other->setGeometry(500, 10, 100, 20);
    other->show();
    f.grid->setFocus();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.tool->GetDragTracker(), nullptr);
    f.Release(below);
}

// A tick that scrolls one row moves the window's pixels and draws only the row scrolled in; the
// result is what a whole new frame draws.
TEST(DragTrackers, AnAutoScrollStepDrawsOnlyTheRowScrolledIn)
{
    struct Painted : QObject {
        QRegion region;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                region += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    };
    TrackerFixture f;
    const QPoint from = f.IndicatorCell(3);
    f.Press(from);
    const QPoint below(from.x(), f.Layout()->FooterBounds().top() + 160);
    f.MoveOut(from, QPoint(from.x(), f.Layout()->FooterBounds().top() - 5), below);
    f.grid->repaint();
    Painted painted;
    f.grid->installEventFilter(&painted);
    const int top = f.grid->GetTopIndex();
    f.Tick(1);
    f.grid->Update();
    QCoreApplication::sendPostedEvents();
    f.grid->removeEventFilter(&painted);
    EXPECT_EQ(f.grid->GetTopIndex(), top + 1);
    // The row scrolled in (selected as it comes), nothing else.
    EXPECT_FALSE(painted.region.isEmpty());
    EXPECT_LE(painted.region.boundingRect().height(), 20);
    const QImage scrolled = f.grid->grab().toImage();
    f.grid->InvalidateLayout();
    f.grid->Invalidate();
    f.grid->repaint();
    const QImage whole = f.grid->grab().toImage();
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES")) {
        scrolled.save(QDir::temp().filePath(QStringLiteral("tracker-autoscroll.png")));
        whole.save(QDir::temp().filePath(QStringLiteral("tracker-autoscroll-whole.png")));
    }
    EXPECT_TRUE(scrolled == whole);
    f.Release(below);
}

// The timer itself ticks every 30 ms while the pointer stays outside.
TEST(DragTrackers, TheTimerTicksByItself)
{
    TrackerFixture f;
    const QPoint from = f.IndicatorCell(3);
    f.Press(from);
    const QPoint below(from.x(), f.Layout()->FooterBounds().top() + 200);
    f.Move(from, below - from);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.grid->GetTopIndex() >= 2; }, 2000));
    f.Release(below);
    EXPECT_EQ(f.tool->GetDragTracker(), nullptr);
}

TEST(DragTrackers, SpeedIntervalsByDistance)
{
    const struct {
        int distance;
        unsigned interval;
    } cases[] = {{0, 4}, {49, 4}, {50, 3}, {99, 3}, {100, 2}, {149, 2}, {150, 1}, {1000, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(TQXGridSelectTracker::SpeedInterval(c.distance), c.interval) << c.distance;
}

} // namespace
