// The keyboard's focus moves on the shown 1,000,000-row grid of the frame benchmarks, through
// the grid's key handling and the selection tool, against a QTableView over the same values
// (its own key handling: current cell, selection, scrolling), each key painted at once:
// - Down and Up in turn within the page: the focus and the selected cell move by one row;
// - Down on the last full row, over and over: the focus moves and the rows scroll by one.
// Both sides paint what changed before the next key: ours through Update (its pending region
// at once), the view through its posted update request.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QItemSelectionModel>

using namespace QXBenchGrid;

namespace {

constexpr int kColumn = 2;

// Ours, shown, its focus on the row `offset` rows below the top; the focus, the top row and the
// selection are put back when the run ends.
class OurKeys {
public:
    explicit OurKeys(OurGrid &ours) : FOurs(ours), FFocus(ours.grid->GetFocusedIndex()), FTop(ours.grid->GetTopIndex()) {}
    ~OurKeys()
    {
        FOurs.grid->removeEventFilter(&counter);
        FOurs.grid->SetFocusedIndex(FFocus, false);
        FOurs.grid->ClearSelections();
        FOurs.grid->SetTopIndex(FTop);
        PaintOurs(FOurs.grid);
    }
    bool Start(int offset)
    {
        if (!Show(FOurs.form.get()))
            return false;
        TQXGridView *grid = FOurs.grid;
        grid->SetFocusedIndex(grid->GetIndex(grid->GetTopItem() + offset, FOurs.columns[kColumn]), true);
        PaintOurs(grid);
        grid->installEventFilter(&counter);
        return true;
    }
    PaintCounter counter;

private:
    OurGrid &FOurs;
    TQXGridCellIndex FFocus;
    int FTop;
};

class AnchorKeys {
public:
    explicit AnchorKeys(AnchorView &anchor) : FAnchor(anchor), FTop(anchor.view->verticalScrollBar()->value()) {}
    ~AnchorKeys()
    {
        FAnchor.view->viewport()->removeEventFilter(&counter);
        FAnchor.view->selectionModel()->clear();
        FAnchor.view->verticalScrollBar()->setValue(FTop);
        QCoreApplication::sendPostedEvents();
    }
    bool Start(int offset)
    {
        if (!Show(FAnchor.form.get()))
            return false;
        QTableView *view = FAnchor.view;
        view->setCurrentIndex(FAnchor.model.index(view->rowAt(0) + offset, kColumn));
        QCoreApplication::sendPostedEvents();
        view->viewport()->installEventFilter(&counter);
        return true;
    }
    PaintCounter counter;

private:
    AnchorView &FAnchor;
    int FTop;
};

void BM_Grid_ArrowMove_Ours(benchmark::State &state)
{
    OurGrid &ours = Ours();
    OurKeys keys(ours);
    if (!keys.Start(10)) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    TQXGridView *grid = ours.grid;
    const int row = grid->GetFocusedIndex().ItemIndex;
    const int top = grid->GetTopIndex();
    QTest::keyClick(grid, Qt::Key_Down);
    PaintOurs(grid);
    if (grid->GetFocusedIndex().ItemIndex != row + 1 || grid->GetTopIndex() != top || keys.counter.paints < 1) {
        state.SkipWithError("Down does not move the focus within the page or paint");
        return;
    }
    QTest::keyClick(grid, Qt::Key_Up);
    PaintOurs(grid);
    keys.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        QTest::keyClick(grid, i++ % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        PaintOurs(grid);
    }
    if (keys.counter.paints < i)
        state.SkipWithError("a key was not painted");
}

void BM_Grid_ArrowMove_QTableView(benchmark::State &state)
{
    AnchorView &anchor = Anchor();
    AnchorKeys keys(anchor);
    if (!keys.Start(10)) {
        state.SkipWithError("the view was not shown");
        return;
    }
    QTableView *view = anchor.view;
    const int row = view->currentIndex().row();
    QTest::keyClick(view, Qt::Key_Down);
    QCoreApplication::sendPostedEvents();
    if (view->currentIndex().row() != row + 1 || keys.counter.paints < 1) {
        state.SkipWithError("Down does not move the current cell or paint");
        return;
    }
    QTest::keyClick(view, Qt::Key_Up);
    QCoreApplication::sendPostedEvents();
    keys.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        QTest::keyClick(view, i++ % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::sendPostedEvents();
    }
    if (keys.counter.paints < i)
        state.SkipWithError("a key was not painted");
}

void BM_Grid_ArrowPastPage_Ours(benchmark::State &state)
{
    OurGrid &ours = Ours();
    OurKeys keys(ours);
    TQXGridView *grid = ours.grid;
    if (!keys.Start(grid->GetLayoutManager()->FullItemCount() - 1)) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    const int top = grid->GetTopIndex();
    QTest::keyClick(grid, Qt::Key_Down);
    PaintOurs(grid);
    if (grid->GetTopIndex() != top + 1 || keys.counter.paints < 1) {
        state.SkipWithError("Down on the last full row does not scroll one row or paint");
        return;
    }
    keys.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        QTest::keyClick(grid, Qt::Key_Down);
        PaintOurs(grid);
        ++i;
    }
    if (keys.counter.paints < i || grid->GetTopIndex() != top + 1 + i)
        state.SkipWithError("a key did not scroll by one row or was not painted");
}

void BM_Grid_ArrowPastPage_QTableView(benchmark::State &state)
{
    AnchorView &anchor = Anchor();
    AnchorKeys keys(anchor);
    QTableView *view = anchor.view;
    if (!Show(anchor.form.get())) {
        state.SkipWithError("the view was not shown");
        return;
    }
    // The last row shown whole.
    const int height = view->viewport()->height();
    int last = view->rowAt(height - 1);
    if (view->rowViewportPosition(last) + view->rowHeight(last) > height)
        --last;
    if (!keys.Start(last - view->rowAt(0))) {
        state.SkipWithError("the view was not shown");
        return;
    }
    const int top = view->rowAt(0);
    QTest::keyClick(view, Qt::Key_Down);
    QCoreApplication::sendPostedEvents();
    if (view->rowAt(0) != top + 1 || keys.counter.paints < 1) {
        state.SkipWithError("Down on the last full row does not scroll one row or paint");
        return;
    }
    keys.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        QTest::keyClick(view, Qt::Key_Down);
        QCoreApplication::sendPostedEvents();
        ++i;
    }
    if (keys.counter.paints < i || view->rowAt(0) != top + 1 + i)
        state.SkipWithError("a key did not scroll by one row or was not painted");
}

} // namespace

BENCHMARK(BM_Grid_ArrowMove_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ArrowMove_QTableView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ArrowPastPage_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ArrowPastPage_QTableView)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Grid_ArrowMove_Ours, BM_Grid_ArrowMove_QTableView);
QX_BENCH_PAIR(BM_Grid_ArrowPastPage_Ours, BM_Grid_ArrowPastPage_QTableView);
