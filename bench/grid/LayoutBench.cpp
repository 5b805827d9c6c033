// One layout pass and one paint of a 1000 x 700 grid over the simple data provider: the
// layout marked as needed, laid out over the client area and the whole grid drawn into an
// image, scrolled to a row in the middle. A pass lays out and draws the rows and columns on
// screen, so its cost must follow neither the row count (1M against 1K rows of 12 columns) nor
// the column count (1000 against 12 columns of 1K rows, both scrolled so that the same
// stretch of equally wide columns fills the body).

#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <tuple>

using namespace QXGrids;

namespace {

constexpr int kWidth = 1000, kHeight = 700;
constexpr int kColumnWidth = 100;
// Into the column that holds it by half a column: the 12-column grid starts at its second
// column, the 1000-column one at its 500th, and both show the same partial first column.
constexpr int kLeftInColumn = kColumnWidth / 2;

bool IsNumberField(int field) { return field % 2 == 1; }

struct LayoutGrid {
    LayoutGrid(int rows, int columns, int firstColumn)
    {
        QStringList names;
        QList<TQXGridValueType> types;
        for (int f = 0; f < columns; ++f) {
            names << QStringLiteral("F%1").arg(f);
            types << (IsNumberField(f) ? ValueTypeNumeric : ValueTypeText);
        }
        data.InsertColumns(0, names, types);
        TQXValueList row;
        row.resize(columns);
        for (int r = 0; r < rows; ++r) {
            for (int f = 0; f < columns; ++f)
                row[f] = IsNumberField(f) ? TQXValue(int((qint64(r) * 7919 + qint64(f) * 104729) % 100000))
                                          : TQXValue(QStringLiteral("Customer %1").arg((r * 31 + f) % 1000));
            data.InsertRow(r, row);
        }
        // Bound once filled, so the grid is not told of every row.
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->BeginUpdate();
        for (int f = 0; f < columns; ++f) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(names[f]);
            column->SetWidth(kColumnWidth);
        }
        grid->EndUpdate();
        grid->LinkStyles();
        grid->resize(kWidth, kHeight);
        grid->SetTopIndex(rows / 2);
        grid->SetLeftPos(firstColumn * kColumnWidth + kLeftInColumn);
        image.fill(Qt::white);
        Pass();  // warm: glyph caches, row and cell views, scroll bars settled
        Pass();
    }

    // The timed work: one layout pass, then the whole grid drawn.
    void Pass()
    {
        grid->InvalidateLayout();
        grid->LayoutElements();
        grid->render(&image);
    }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
};

// Built once per shape and kept for the process: a million rows take seconds to fill.
LayoutGrid &Grid(int rows, int columns, int firstColumn)
{
    static std::map<std::tuple<int, int, int>, LayoutGrid *> grids;
    LayoutGrid *&grid = grids[{rows, columns, firstColumn}];
    if (grid == nullptr)
        grid = new LayoutGrid(rows, columns, firstColumn);
    return *grid;
}

void Run(benchmark::State &state, int rows, int columns, int firstColumn)
{
    LayoutGrid &g = Grid(rows, columns, firstColumn);
    const TQXAbstractGridLayoutManager *layout = g.grid->GetLayoutManager();
    // The pass must show a middle row and a body filled with cells from the chosen column on.
    const int top = g.grid->GetTopIndex();
    TQXGridColumn *first = g.grid->GetVisibleColumn(firstColumn);
    const bool filled = layout->ColumnsLength() - g.grid->GetLeftPos() >= g.grid->ClientWidth() - layout->BodyBounds().x();
    if (top != rows / 2 || layout->ItemCount() < 10 || layout->FirstCol() != firstColumn || !filled ||
        g.grid->GetCellBounds(g.grid->GetIndex(top, first)).isEmpty()) {
        state.SkipWithError("the grid does not show the middle rows and columns");
        return;
    }
    for (auto _ : state)
        g.Pass();
    state.counters["rows_on_screen"] = layout->ItemCount();
    state.counters["cols_on_screen"] = layout->LastCol() - layout->FirstCol() + 1;
    benchmark::DoNotOptimize(g.image.constBits());
}

void BM_Layout_Pass_1M(benchmark::State &state) { Run(state, 1000000, 12, 0); }
void BM_Layout_Pass_1K(benchmark::State &state) { Run(state, 1000, 12, 0); }
void BM_Layout_Pass_1000Cols(benchmark::State &state) { Run(state, 1000, 1000, 500); }
void BM_Layout_Pass_12Cols(benchmark::State &state) { Run(state, 1000, 12, 1); }

} // namespace

BENCHMARK(BM_Layout_Pass_1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout_Pass_1K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout_Pass_1000Cols)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout_Pass_12Cols)->Unit(benchmark::kMicrosecond);
// Scaling: the same pass at a thousand times the rows, and at 1000 / 12 of the columns
// (1.0 means no growth).
QX_BENCH_PAIR(BM_Layout_Pass_1M, BM_Layout_Pass_1K);
QX_BENCH_PAIR(BM_Layout_Pass_1000Cols, BM_Layout_Pass_12Cols);
