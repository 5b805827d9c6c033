// Editing from the keyboard and deleting rows.
// - The first key: a letter typed on the focused text cell of the shown 1,000,000-row grid of
//   the frame benchmarks until the editor has painted with it, against a QTableView over the
//   same values that edits on any key with its default delegate. Both sides paint through
//   their posted update requests; putting the cell back (Escape) is outside the timed region.
// - Deleting a tenth of the rows (every tenth row selected) through the grid, editable over a
//   typed table of four fields, against erasing the same rows from a vector of row structs
//   (erase-remove over a mask made from the selected indices). The grid is not shown: both
//   sides do the data work and their own bookkeeping, and neither paints.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <qxgrids/editing/CellEditors.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <algorithm>

using namespace QXBenchGrid;

namespace {

constexpr int kColumn = 2;  // a text column

// Counts paints of line edits that show `text`, on either side.
class EditorPaints : public QObject {
public:
    explicit EditorPaints(QString text) : FText(std::move(text)) { qApp->installEventFilter(this); }
    ~EditorPaints() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (const auto *edit = qobject_cast<QLineEdit *>(target); edit && edit->text() == FText)
                ++paints;
        return false;
    }

private:
    QString FText;
};

bool Activate(QWidget *form)
{
    if (!Show(form))
        return false;
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

// Delivers the posted paints and the deletions a closed editor asked for.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ours, editable over its own items, the text column edited by a line editor the grid owns
// (what the plain grid gives every column), its focus on a row of the page; put back as it
// was when the run ends.
class OurEditing {
public:
    explicit OurEditing(OurGrid &ours)
        : FOurs(ours), FGrid(ours.grid), FTop(ours.grid->GetTopIndex()),
          FSource(TQXGridEditableItemProvider::Create(ours.grid->GetOwnedItemProvider())),
          FEditor(new TQXLineCellEditor(ours.grid))
    {
        FGrid->SetItemSource(FSource.get());
        FGrid->SetTopIndex(FTop);
        FOurs.columns[kColumn]->SetEditor(FEditor);
    }
    ~OurEditing()
    {
        FGrid->CancelEditor(false);
        FGrid->Cancel();
        FOurs.columns[kColumn]->SetEditor(nullptr);
        delete FEditor;
        FGrid->SetItemSource(FGrid->GetOwnedItemProvider());
        FGrid->ClearSelections();
        FGrid->SetTopIndex(FTop);
        Settle();
    }
    bool Start()
    {
        if (!Activate(FOurs.form.get()))
            return false;
        FGrid->SetFocusedIndex(FGrid->GetIndex(FGrid->GetTopItem() + 10, FOurs.columns[kColumn]), true);
        Settle();
        return true;
    }
    bool Editing() const { return FGrid->IsEditing(); }

private:
    OurGrid &FOurs;
    TQXGridView *FGrid;
    int FTop;
    std::unique_ptr<TQXGridEditableItemProvider> FSource;
    TQXLineCellEditor *FEditor;
};

class AnchorEditing {
public:
    explicit AnchorEditing(AnchorView &anchor) : FAnchor(anchor), FTriggers(anchor.view->editTriggers())
    {
        anchor.view->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    }
    ~AnchorEditing()
    {
        FAnchor.view->setEditTriggers(FTriggers);
        FAnchor.view->selectionModel()->clear();
        Settle();
    }
    bool Start()
    {
        if (!Activate(FAnchor.form.get()))
            return false;
        QTableView *view = FAnchor.view;
        view->setFocus();
        view->setCurrentIndex(FAnchor.model.index(view->rowAt(0) + 10, kColumn));
        Settle();
        return true;
    }
    bool Editing() const { return FAnchor.view->indexWidget(FAnchor.view->currentIndex()) != nullptr; }

private:
    AnchorView &FAnchor;
    QAbstractItemView::EditTriggers FTriggers;
};

// One key typed and painted, checked once before timing, then timed with the cell put back
// (Escape; ours ends the row's edit with a second one) outside the timed region.
template <class Side> void FirstKey(benchmark::State &state, Side &side, int escapes)
{
    if (!side.Start()) {
        state.SkipWithError("the window was not shown and active");
        return;
    }
    EditorPaints painted(QStringLiteral("x"));
    Key(Qt::Key_X);
    Settle();
    const bool worked = side.Editing() && painted.paints > 0;
    for (int i = 0; i < escapes; ++i)
        Key(Qt::Key_Escape);
    Settle();
    if (!worked || side.Editing()) {
        state.SkipWithError("a key does not start an editor painted with it, or Escape does not end it");
        return;
    }
    painted.paints = 0;
    qint64 keys = 0;
    for (auto _ : state) {
        Key(Qt::Key_X);
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        ++keys;
        for (int i = 0; i < escapes; ++i)
            Key(Qt::Key_Escape);
        Settle();
        state.ResumeTiming();
    }
    if (painted.paints < keys)
        state.SkipWithError("an editor was not painted with its key");
}

void BM_Grid_FirstKeyToEditor_Ours(benchmark::State &state)
{
    OurEditing side(Ours());
    FirstKey(state, side, 2);
}

void BM_Grid_FirstKeyToEditor_QTableView(benchmark::State &state)
{
    AnchorEditing side(Anchor());
    FirstKey(state, side, 1);
}

// --- Deleting rows ---------------------------------------------------------------------------

// Every tenth row of `rows`.
std::vector<int> Doomed(int rows)
{
    std::vector<int> doomed;
    for (int r = 5; r < rows; r += 10)
        doomed.push_back(r);
    return doomed;
}

// An unshown grid, editable over a typed table of the sample's four fields.
struct DeleteGrid {
    explicit DeleteGrid(int rows) : rows(rows)
    {
        static constexpr TQXOrvoGridDataType kTypes[4] = {TQXOrvoGridDataType::odtInt, TQXOrvoGridDataType::odtFloat,
                                                          TQXOrvoGridDataType::odtText, TQXOrvoGridDataType::odtDate};
        for (int f = 0; f < 4; ++f)
            data.Fields().Add(QStringLiteral("F%1").arg(f), kTypes[f]);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->SetItemSource(source.get());
        for (int f = 0; f < 4; ++f)
            grid->AddDataColumn()->SetFieldName(QStringLiteral("F%1").arg(f));
        grid->GetEditOptions()->SetDeletable(true);
        grid->GetEditOptions()->SetDeleteRowsConfirm(false);
        grid->resize(kWidth, kHeight);
    }
    ~DeleteGrid()
    {
        delete grid;
        source.reset();
    }

    // The table filled anew and every tenth row selected, focus on the first row.
    void Fill()
    {
        const SampleTable &t = SampleTable::Get();
        data.SetRowCount(0);
        data.SetRowCount(rows);
        for (int f = 0; f < 4; ++f) {
            TQXOrvoGridDataPool &pool = data.Fields().Items(f)->Pool();
            for (int r = 0; r < rows; ++r) {
                switch (f) {
                case 0: pool.SetAsInt(r, t.ints[size_t(r)]); break;
                case 1: pool.SetAsFloat(r, t.doubles[size_t(r)]); break;
                case 2: pool.SetAsString(r, t.strings[size_t(r)]); break;
                default: pool.SetAsDate(r, TQXDateTime(t.days[size_t(r)])); break;
                }
            }
        }
        grid->SetFocusedIndex(grid->GetIndex(0, grid->GetFirstVisibleLeaf()), false);
        grid->ClearSelections();
        TQXGridSelectionManager *selections = grid->GetSelectionManager();
        TQXGridColumn *column = grid->GetFirstVisibleLeaf();
        for (int r : Doomed(rows))
            selections->Add(grid->GetIndex(r, column), grid->GetIndex(r, column), SelectRows);
    }

    int rows;
    TQXOrvoGridDataProvider data;
    TQXGridView *grid = new TQXGridView();
    std::unique_ptr<TQXGridEditableItemProvider> source =
        TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
};

void DeleteOurs(benchmark::State &state, int rows)
{
    DeleteGrid g(rows);
    const int left = rows - int(Doomed(rows).size());
    for (auto _ : state) {
        state.PauseTiming();
        g.Fill();
        state.ResumeTiming();
        g.grid->Delete();
        state.PauseTiming();
        // Row 4 stays; row 5 went, so row 6 moved up beside it.
        if (g.data.GetRowCount() != left || g.grid->GetItemCount() != left ||
            g.data.GetData(5, 0).AsInteger() != SampleTable::Get().ints[6]) {
            state.SkipWithError("the selected rows did not go");
            return;
        }
        state.ResumeTiming();
    }
}

void BM_Grid_Delete100k_Ours(benchmark::State &state) { DeleteOurs(state, 1000000); }
void BM_Grid_Delete10pct_1M(benchmark::State &state) { DeleteOurs(state, 1000000); }
void BM_Grid_Delete10pct_100K(benchmark::State &state) { DeleteOurs(state, 100000); }

struct Row {
    int amount;
    double price;
    QString customer;
    double day;
};

void BM_Grid_Delete100k_EraseRemove(benchmark::State &state)
{
    const SampleTable &t = SampleTable::Get();
    const std::vector<int> selected = Doomed(SampleTable::Rows);
    std::vector<Row> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows.clear();
        rows.reserve(SampleTable::Rows);
        for (size_t r = 0; r < size_t(SampleTable::Rows); ++r)
            rows.push_back({t.ints[r], t.doubles[r], t.strings[r], t.days[r]});
        state.ResumeTiming();
        std::vector<bool> doomed(rows.size(), false);
        for (int r : selected)
            doomed[size_t(r)] = true;
        // remove_if tests each element where it stood before anything moved onto it.
        const Row *first = rows.data();
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Row &row) { return doomed[size_t(&row - first)]; }),
                   rows.end());
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != size_t(SampleTable::Rows) - selected.size() || rows[5].amount != t.ints[6])
        state.SkipWithError("the rows did not go");
}

} // namespace

BENCHMARK(BM_Grid_FirstKeyToEditor_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_FirstKeyToEditor_QTableView)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Grid_FirstKeyToEditor_Ours, BM_Grid_FirstKeyToEditor_QTableView);
BENCHMARK(BM_Grid_Delete100k_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Grid_Delete100k_EraseRemove)->Unit(benchmark::kMillisecond)->Iterations(5);
QX_BENCH_PAIR(BM_Grid_Delete100k_Ours, BM_Grid_Delete100k_EraseRemove);
BENCHMARK(BM_Grid_Delete10pct_1M)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Grid_Delete10pct_100K)->Unit(benchmark::kMillisecond)->Iterations(5);
QX_BENCH_SPEEDUP(BM_Grid_Delete10pct_100K, BM_Grid_Delete10pct_1M);
