// Selecting, moving the focus and searching on the shown 1,000,000-row grid of the frame
// benchmarks, each change painted at once, side by side with a QTableView over the same values:
// - every row selected (one run of rows through the grid's selection; one range of rows through
//   the view's QItemSelectionModel), then the selection cleared, in turn;
// - the same on a grid of 1,000 rows: the cost follows the screen, not the rows;
// - the focus moved one cell down within the page and back, through the grid's SetFocusedIndex
//   with selection and the view's setCurrentIndex (which selects the cell as well);
// - a search for a text held only by the last row: the grid's Search against
//   QAbstractItemModel::match, both ignoring letter case and asking for the first match.
// Both sides paint what changed before the next step: ours through Update (its pending region
// at once), the view through its posted update request; any posted event is delivered on both.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <qxgrids/grid/SelectionManager.h>

#include <benchmark/benchmark.h>

#include <QItemSelectionModel>

using namespace QXBenchGrid;

namespace {

// The text searched for: as long as most names of the table ("Customer 123"), so that each row
// is compared letter by letter, and held by the last row alone.
const QString kUnique = QStringLiteral("Customer X99");
constexpr int kSearchColumn = 2;  // a text column whose rows are the table's rows in order

// The same grid over 1,000 rows, for the cost of selecting every row against the full grid.
OurGrid &Small()
{
    static OurGrid *const grid = new OurGrid(1000);
    return *grid;
}

// Ours, shown, with nothing selected; the focus it had is put back when the run ends.
class OurSession {
public:
    explicit OurSession(OurGrid &ours) : FOurs(ours), FFocus(ours.grid->GetFocusedIndex()) {}
    ~OurSession()
    {
        FOurs.grid->removeEventFilter(&counter);
        FOurs.grid->SetFocusedIndex(FFocus, false);
        FOurs.grid->ClearSelections();
        Paint();
    }
    bool Start()
    {
        if (!Show(FOurs.form.get()))
            return false;
        FOurs.grid->ClearSelections();
        Paint();
        FOurs.grid->installEventFilter(&counter);
        return true;
    }
    void Paint()
    {
        FOurs.grid->Update();
        QCoreApplication::sendPostedEvents();
    }
    PaintCounter counter;

private:
    OurGrid &FOurs;
    TQXGridCellIndex FFocus;
};

// The anchor view, shown, with nothing selected and no current cell when the run ends.
class AnchorSession {
public:
    explicit AnchorSession(AnchorView &anchor) : FAnchor(anchor) {}
    ~AnchorSession()
    {
        FAnchor.view->viewport()->removeEventFilter(&counter);
        FAnchor.view->selectionModel()->clear();
        QCoreApplication::sendPostedEvents();
    }
    bool Start()
    {
        if (!Show(FAnchor.form.get()))
            return false;
        FAnchor.view->selectionModel()->clear();
        QCoreApplication::sendPostedEvents();
        FAnchor.view->viewport()->installEventFilter(&counter);
        return true;
    }
    PaintCounter counter;

private:
    AnchorView &FAnchor;
};

// --- select every row -----------------------------------------------------------------------------

void RunSelectAllRows(benchmark::State &state, OurGrid &ours)
{
    OurSession session(ours);
    if (!session.Start()) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    TQXGridView *grid = ours.grid;
    TQXGridSelectionManager &selection = *grid->GetSelectionManager();
    const int rows = grid->GetItemCount();
    TQXGridColumn *column = ours.columns[0];
    const TQXGridCellIndex first(grid, 0, column), last(grid, rows - 1, column);
    selection.ClearAndAdd(first, last, SelectRows);
    session.Paint();
    const bool selected = selection.FindRows(rows / 2) != nullptr && !grid->GetSelectionMask()->GetDrawnRects().isEmpty();
    selection.Clear();
    session.Paint();
    if (!selected || session.counter.paints < 2) {
        state.SkipWithError("selecting every row selects or paints nothing");
        return;
    }
    session.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        if (i++ % 2 == 0)
            selection.ClearAndAdd(first, last, SelectRows);
        else
            selection.Clear();
        session.Paint();
    }
    if (session.counter.paints < i)
        state.SkipWithError("a change was not painted");
    state.counters["rows"] = rows;
}

void BM_Grid_SelectAllRows_Ours(benchmark::State &state) { RunSelectAllRows(state, Ours()); }
void BM_Grid_SelectAllRows_1M(benchmark::State &state) { RunSelectAllRows(state, Ours()); }
void BM_Grid_SelectAllRows_1K(benchmark::State &state) { RunSelectAllRows(state, Small()); }

void BM_Grid_SelectAllRows_QItemSelectionModel(benchmark::State &state)
{
    AnchorView &anchor = Anchor();
    AnchorSession session(anchor);
    if (!session.Start()) {
        state.SkipWithError("the view was not shown");
        return;
    }
    QItemSelectionModel *selection = anchor.view->selectionModel();
    const QItemSelection all(anchor.model.index(0, 0), anchor.model.index(anchor.model.rowCount() - 1, 0));
    const auto command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selection->select(all, command);
    QCoreApplication::sendPostedEvents();
    const bool selected = selection->isRowSelected(SampleTable::Rows / 2);
    selection->clearSelection();
    QCoreApplication::sendPostedEvents();
    if (!selected || session.counter.paints < 2) {
        state.SkipWithError("selecting every row selects or paints nothing");
        return;
    }
    session.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        if (i++ % 2 == 0)
            selection->select(all, command);
        else
            selection->clearSelection();
        QCoreApplication::sendPostedEvents();
    }
    if (session.counter.paints < i)
        state.SkipWithError("a change was not painted");
}

// --- the focus one cell down ----------------------------------------------------------------------

void BM_Grid_FocusMove_Ours(benchmark::State &state)
{
    OurGrid &ours = Ours();
    OurSession session(ours);
    if (!session.Start()) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    TQXGridView *grid = ours.grid;
    const int row = grid->GetTopItem() + 10;
    const TQXGridCellIndex cells[2] = {grid->GetIndex(row, ours.columns[kSearchColumn]),
                                       grid->GetIndex(row + 1, ours.columns[kSearchColumn])};
    grid->SetFocusedIndex(cells[0], true);
    session.Paint();
    session.counter.paints = 0;
    grid->SetFocusedIndex(cells[1], true);
    session.Paint();
    if (grid->GetFocusedIndex() != cells[1] || session.counter.paints < 1) {
        state.SkipWithError("the focus does not move or paint");
        return;
    }
    session.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        grid->SetFocusedIndex(cells[i++ % 2], true);
        session.Paint();
    }
    if (session.counter.paints < i)
        state.SkipWithError("a move was not painted");
}

void BM_Grid_FocusMove_QTableView(benchmark::State &state)
{
    AnchorView &anchor = Anchor();
    AnchorSession session(anchor);
    if (!session.Start()) {
        state.SkipWithError("the view was not shown");
        return;
    }
    const int row = anchor.view->rowAt(0) + 10;
    const QModelIndex cells[2] = {anchor.model.index(row, kSearchColumn), anchor.model.index(row + 1, kSearchColumn)};
    anchor.view->setCurrentIndex(cells[0]);
    QCoreApplication::sendPostedEvents();
    session.counter.paints = 0;
    anchor.view->setCurrentIndex(cells[1]);
    QCoreApplication::sendPostedEvents();
    if (anchor.view->currentIndex() != cells[1] || !anchor.view->selectionModel()->isSelected(cells[1])
        || session.counter.paints < 1) {
        state.SkipWithError("the current cell does not move, select or paint");
        return;
    }
    session.counter.paints = 0;
    qint64 i = 0;
    for (auto _ : state) {
        anchor.view->setCurrentIndex(cells[i++ % 2]);
        QCoreApplication::sendPostedEvents();
    }
    if (session.counter.paints < i)
        state.SkipWithError("a move was not painted");
}

// --- search ---------------------------------------------------------------------------------------

// The anchor's model with the searched column's texts held apart, the last one made unique as
// in our data.
class SearchModel : public FrameModel {
public:
    SearchModel()
    {
        const SampleTable &t = SampleTable::Get();
        texts.reserve(std::size_t(SampleTable::Rows));
        for (int r = 0; r < SampleTable::Rows; ++r)
            texts.push_back(t.strings[std::size_t(SourceRow(r, kSearchColumn))]);
        texts.back() = kUnique;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == kSearchColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
            return texts[std::size_t(index.row())];
        return FrameModel::data(index, role);
    }

private:
    std::vector<QString> texts;
};

void BM_Grid_Search_Ours(benchmark::State &state)
{
    OurGrid &ours = Ours();
    ours.fields[kSearchColumn]->Pool().SetAsString(SampleTable::Rows - 1, kUnique);
    const QList<int> fields{ours.columns[kSearchColumn]->GetDataIndex()};
    const TQXValueList values{TQXValue(kUnique)};
    const int found = ours.grid->Search(fields, values, {}, 0, false, false);
    if (found != SampleTable::Rows - 1 || ours.grid->Search(fields, {TQXValue(kUnique.toLower())}, {}, 0, false, false) != found) {
        state.SkipWithError("the search does not find the last row");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.grid->Search(fields, values, {}, 0, false, false));
}

void BM_Grid_Search_Match(benchmark::State &state)
{
    static const SearchModel model;
    const QModelIndex start = model.index(0, kSearchColumn);
    const QModelIndexList found = model.match(start, Qt::DisplayRole, kUnique, 1, Qt::MatchFixedString);
    if (found.size() != 1 || found[0].row() != SampleTable::Rows - 1
        || model.match(start, Qt::DisplayRole, kUnique.toLower(), 1, Qt::MatchFixedString) != found) {
        state.SkipWithError("match does not find the last row");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(model.match(start, Qt::DisplayRole, kUnique, 1, Qt::MatchFixedString));
}

} // namespace

BENCHMARK(BM_Grid_SelectAllRows_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_SelectAllRows_QItemSelectionModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_SelectAllRows_1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_SelectAllRows_1K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_FocusMove_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_FocusMove_QTableView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_Search_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid_Search_Match)->Unit(benchmark::kMillisecond);
QX_BENCH_PAIR(BM_Grid_SelectAllRows_Ours, BM_Grid_SelectAllRows_QItemSelectionModel);
QX_BENCH_PAIR(BM_Grid_SelectAllRows_1M, BM_Grid_SelectAllRows_1K);
QX_BENCH_PAIR(BM_Grid_FocusMove_Ours, BM_Grid_FocusMove_QTableView);
QX_BENCH_PAIR(BM_Grid_Search_Ours, BM_Grid_Search_Match);
