// Dynamic styles: the style of every body cell of a 100,000 x 4 table, where each column has a
// style on its cell value (value > 500) and the body one on a value of the row (value[0] > 500).
// The anchor does the same bag work with the two criteria as C++ lambdas.

#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/Cell.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/Runtimes.h>
#include <qxgrids/grid/StyleLinks.h>
#include <qxgrids/styles/DynamicStyle.h>

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>
#include <random>

using namespace QXGrids;

namespace {

// 100,000 rows of 4 columns gives 400,000 styled cells per benchmark iteration.
constexpr int kRows = 100000;
constexpr int kColumns = 4;

// A body cell as the body part hands it out: an address and the value there.
class BenchCell : public TQXGridCell {
public:
    // Reads the item and the cell value once, up front, so later GetItem and GetValue calls return
    // stored fields. Both benchmarks bind the same way, so this cost is equal on both sides.
    void Bind(TQXGridView *grid, int item, TQXGridColumn *column)
    {
        FIndex = TQXGridCellIndex(grid, item, column);
        FItem = grid->GetItem(item);
        FValue = grid->GetCellData(FIndex);
    }
    TQXGridCellIndex GetIndex() const override { return FIndex; }
    TQXGridItem *GetItem() const override { return FItem; }
    QString GetDisplayText() const override { return FValue.ToString(); }
    TQXValue GetValue() const override { return FValue; }
    TQXGridStyleBag *GetStyles() const override { return nullptr; }

private:
    TQXGridCellIndex FIndex;
    TQXGridItem *FItem = nullptr;
    TQXValue FValue;
};

// One grid over the table, built once for both benchmarks.
struct Table {
    Table()
    {
        data.InsertColumns(0, kColumns, QStringLiteral("A,B,C,D"), QStringLiteral("n"));
        // A fixed seed gives the same table on every run. Values 0 to 999 put 499 of every 1,000
        // above 500, so each criterion holds for just under half the cells.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> values(0, 999);
        for (int r = 0; r < kRows; ++r)
            data.InsertRow(r, {values(random), values(random), values(random), values(random)});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        for (int c = 0; c < kColumns; ++c) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldIndex(c);
            // The criterion and the style are both given as text here. The lambda benchmark
            // repeats them as C++ code and string values.
            column->GetDynamicStyles()->Add(QStringLiteral("value > 500"), QStringLiteral("Foreground=#FFFF0000"));
            columns[c] = column;
        }
        // The body's criterion reads field 0 of the row, so all four cells of a row agree on it.
        body.Add(QStringLiteral("value[0] > 500"), QStringLiteral("Background=#FFF5F5F5"));
        // Prepared once during construction, outside any timed loop.
        body.Prepare();
        // Runs after every column exists, so all four columns are linked to bodyStyles.
        LinkColumnStyles(*grid->GetRootGroup(), TQXGridColumnStyleParents{nullptr, &bodyStyles, nullptr, nullptr, 0});
    }

    TQXSimpleDataProvider data;
    // Members are destroyed in reverse order, so form goes first and, as the Qt parent, deletes
    // grid before data, which the grid reads, is destroyed.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *columns[kColumns] = {};
    TQXGridDynamicStyleCollection body;
    TQXGridViewStyles bodyStyles;
};

Table &SharedTable()
{
    // Built on the first call, inside a benchmark but before its timed loop. The second benchmark
    // reuses the same instance.
    static Table table;
    return table;
}

void BM_DynamicStyle_Apply(benchmark::State &state)
{
    Table &t = SharedTable();
    TQXGridCellStyler styler;
    TQXDataRowExpressionRuntime rowRuntime;
    TQXDataCellExpressionRuntime cellRuntime;
    BenchCell cell;
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            for (TQXGridDataColumn *column : t.columns) {
                cell.Bind(t.grid, r, column);
                // Reading the foreground keeps the returned bag from being optimised away.
                TQXGridStyleBag *styles = styler.CellStyles(cell, column, &t.body, rowRuntime, cellRuntime);
                benchmark::DoNotOptimize(styles->GetForeground());
            }
        }
    }
    // For example, 3 iterations count 3 × 100,000 × 4 = 1,200,000 items.
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_DynamicStyle_Lambda(benchmark::State &state)
{
    Table &t = SharedTable();
    const auto rowCriteria = [](const TQXGridItem *item) { return item->GetData(0).AsInteger() > 500; };
    const auto cellCriteria = [](const TQXValue &value) { return value.AsInteger() > 500; };
    TQXGridViewStyles runtimeStyles;
    BenchCell cell;
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            for (TQXGridDataColumn *column : t.columns) {
                cell.Bind(t.grid, r, column);
                // Clears the previous cell's values, so a criterion that fails leaves nothing
                // behind.
                runtimeStyles.ClearValues();
                // The four columns take turns, so the parent differs from the previous cell's on
                // every cell and is reset each time.
                if (runtimeStyles.GetParent() != column->GetStyles())
                    runtimeStyles.SetParent(column->GetStyles());
                if (rowCriteria(cell.GetItem()))
                    runtimeStyles.SetValue(QStringLiteral("Background"), QStringLiteral("#FFF5F5F5"));
                if (cellCriteria(cell.GetValue()))
                    runtimeStyles.SetValue(QStringLiteral("Foreground"), QStringLiteral("#FFFF0000"));
                benchmark::DoNotOptimize(runtimeStyles.GetForeground());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

} // namespace

BENCHMARK(BM_DynamicStyle_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynamicStyle_Lambda)->Unit(benchmark::kMillisecond);
QX_BENCH_PAIR(BM_DynamicStyle_Apply, BM_DynamicStyle_Lambda);
