// The drag trackers on shown grids, each step painted at once:
// - one auto-scroll tick of a rows selection dragged below the rows (the pointer far enough
//   out for a row every tick): the rows scroll by one, the selection takes the row scrolled in;
//   over 1,000,000 rows and over 1,000 (its cost follows the screen), and against our full frame;
// - one move of a column divider over 100 columns and 1,000,000 rows, against QHeaderView's
//   resizeSection on a QTableView of the same values, both one pixel wider and back in turn.
// Ours paints through Update (its pending region at once), the view through its posted update
// request; the divider moves run the event loop's pending work on both sides, as the table view
// repaints its columns from a zero timer.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <qxgrids/interaction/ResizeTrackers.h>

#include <benchmark/benchmark.h>

using namespace QXBenchGrid;

namespace {

// --- auto-scroll ---------------------------------------------------------------------------------

// A rows selection pressed on the indicator and dragged below the rows; the pointer is then
// held 200 pixels below the footer's top (a row a tick), or as far above the rows when the grid
// nears an end, so that every tick scrolls one row. The grid is put back when the run ends.
void RunAutoScrollTick(benchmark::State &state, OurGrid &ours)
{
    TQXGridView *grid = ours.grid;
    if (!Show(ours.form.get())) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    auto *tool = dynamic_cast<TQXGridSelectionTool *>(grid->GetActiveTool().get());
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    const int top = grid->GetTopIndex();
    const QPoint origin = grid->ClientOrigin();
    const int x = layout->IndicatorBounds().center().x();
    const QPoint press(x, layout->BodyBounds().top() + 5 * kRowHeight + kRowHeight / 2);
    const int footerTop = layout->FooterBounds().top();
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, press + origin);
    QTest::mouseMove(grid, QPoint(x, press.y() + 10) + origin);
    QTest::mouseMove(grid, QPoint(x, footerTop + 5) + origin);
    auto *tracker = tool ? dynamic_cast<TQXRowsSelectTracker *>(tool->GetDragTracker()) : nullptr;
    if (tracker == nullptr || !tracker->IsTimerRunning()) {
        state.SkipWithError("a drag below the rows does not auto-scroll");
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, press + origin);
        return;
    }
    int direction = 1;
    tracker->SetPointerSource([&] {
        return QPoint(x, direction > 0 ? footerTop + 200 : layout->GridBounds().top() - 200);
    });
    tracker->Tick();
    PaintOurs(grid);
    qint64 ticks = 0;
    bool oneRowEach = true;
    for (auto _ : state) {
        const int before = grid->GetTopIndex();
        tracker->Tick();
        PaintOurs(grid);
        oneRowEach &= grid->GetTopIndex() == before + direction;
        // Turn before an end: the same work every tick.
        if (++ticks % 200 == 0)
            direction = -direction;
    }
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, press + origin);
    grid->ClearSelections();
    grid->SetTopIndex(top);
    PaintOurs(grid);
    if (!oneRowEach)
        state.SkipWithError("a tick did not scroll one row");
}

void BM_Grid_AutoScrollTick_Ours(benchmark::State &state) { RunAutoScrollTick(state, Ours()); }
void BM_Grid_AutoScrollTick_1M(benchmark::State &state) { RunAutoScrollTick(state, Ours()); }
void BM_Grid_AutoScrollTick_1K(benchmark::State &state)
{
    static OurGrid thousand(1000);
    RunAutoScrollTick(state, thousand);
}

// --- column divider ------------------------------------------------------------------------------

constexpr int kWideColumns = 100;
constexpr int kResized = 5;  // the column whose divider moves, mid-screen

// Ours over the shared grid's values, 100 columns showing its 12 fields in turn.
struct WideGrid {
    WideGrid()
    {
        OurGrid &ours = Ours();
        grid->GetOwnedItemProvider()->SetDataSource(&ours.data);
        grid->BeginUpdate();
        grid->GetDisplayOptions()->SetDefaultRowHeight(kRowHeight);
        for (int c = 0; c < kWideColumns; ++c) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QStringLiteral("F%1").arg(c % kColumns));
            column->SetWidth(kColumnWidth);
        }
        grid->EndUpdate();
        grid->LinkStyles();
        grid->SetActiveTool(std::make_shared<TQXGridSelectionTool>(grid));
        form->resize(kWidth, kHeight);
        grid->setGeometry(0, 0, kWidth, kHeight);
        grid->SetTopIndex(SampleTable::Rows / 2);
    }
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
};

// The same values for the view: column c shows the frame model's column c % 12.
class WideModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : SampleTable::Rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kWideColumns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return FFrame.data(FFrame.index(index.row(), index.column() % kColumns), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return QStringLiteral("F%1").arg(section % kColumns);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    FrameModel FFrame;
};

struct WideView {
    WideView()
    {
        view->setModel(&model);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->verticalHeader()->setMinimumSectionSize(kRowHeight);
        view->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
        view->setFrameShape(QFrame::NoFrame);
        form->resize(kWidth, kHeight);
        view->setGeometry(0, 0, kWidth, kHeight);
        QCoreApplication::sendPostedEvents();
        view->verticalScrollBar()->setValue(SampleTable::Rows / 2);
    }
    WideModel model;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QTableView *view = new QTableView(form.get());
};

// The divider pressed and dragged past the drag threshold by the tool; the timed moves go to
// the tracker directly, as resizeSection goes to the header directly.
void BM_Grid_ResizeColumnMove_Ours(benchmark::State &state)
{
    static WideGrid wide;
    TQXGridView *grid = wide.grid;
    if (!Show(wide.form.get())) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    const QRect cell = grid->GetCellBounds(grid->GetIndex(grid->GetTopItem(), kResized));
    const QPoint origin = grid->ClientOrigin();
    const QPoint grip(cell.left() + cell.width() - 1, grid->GetLayoutManager()->HeaderBounds().center().y());
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, grip + origin);
    QTest::mouseMove(grid, grip + QPoint(5, 0) + origin);
    auto *tool = dynamic_cast<TQXGridSelectionTool *>(grid->GetActiveTool().get());
    auto *tracker = tool ? dynamic_cast<TQXColumnResizeTracker *>(tool->GetDragTracker()) : nullptr;
    TQXGridColumn *column = grid->GetVisibleColumn(kResized);
    if (tracker == nullptr || !tracker->IsActivated() || column->GetWidth() != kColumnWidth + 5) {
        state.SkipWithError("the divider does not drag");
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, grip + origin);
        return;
    }
    PaintOurs(grid);
    PaintCounter counter;
    grid->installEventFilter(&counter);
    qint64 i = 0;
    bool followed = true;
    for (auto _ : state) {
        const int by = i++ % 2 == 0 ? 6 : 5;
        tracker->Drag(grip.x() + by, grip.y());
        grid->Update();
        QCoreApplication::processEvents();
        followed &= column->GetWidth() == kColumnWidth + by;
    }
    grid->removeEventFilter(&counter);
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, grip + origin);
    PaintOurs(grid);
    if (!followed || column->GetWidth() != kColumnWidth)
        state.SkipWithError("the width did not follow the divider");
    else if (counter.paints < i)
        state.SkipWithError("a move was not painted");
}

void BM_Grid_ResizeColumnMove_QHeaderView(benchmark::State &state)
{
    static WideView wide;
    if (!Show(wide.form.get())) {
        state.SkipWithError("the view was not shown");
        return;
    }
    QHeaderView *header = wide.view->horizontalHeader();
    header->resizeSection(kResized, kColumnWidth + 5);
    QCoreApplication::sendPostedEvents();
    PaintCounter counter;
    wide.view->viewport()->installEventFilter(&counter);
    qint64 i = 0;
    for (auto _ : state) {
        header->resizeSection(kResized, kColumnWidth + (i++ % 2 == 0 ? 6 : 5));
        QCoreApplication::processEvents();
    }
    wide.view->viewport()->removeEventFilter(&counter);
    header->resizeSection(kResized, kColumnWidth);
    QCoreApplication::sendPostedEvents();
    // The view paints a resize on the loop's next turn: the last one is still pending.
    if (counter.paints < i - 1)
        state.SkipWithError("a resize was not painted");
}

} // namespace

BENCHMARK(BM_Grid_AutoScrollTick_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_AutoScrollTick_1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_AutoScrollTick_1K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ResizeColumnMove_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ResizeColumnMove_QHeaderView)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Grid_AutoScrollTick_Ours, BM_Grid_FullFrame_Ours);
QX_BENCH_PAIR(BM_Grid_AutoScrollTick_1M, BM_Grid_AutoScrollTick_1K);
QX_BENCH_PAIR(BM_Grid_ResizeColumnMove_Ours, BM_Grid_ResizeColumnMove_QHeaderView);
