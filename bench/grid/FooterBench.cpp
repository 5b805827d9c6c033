// A footer cell over a column of the typed columnar provider whose footer shows its maximum:
// filling the cell model and reading its text, again and again with nothing changed between.
// A footer keeps its summary until the items change, so the cost must not follow the rows.

#include "support/BenchMain.h"

#include <qxgrids/data/TypedDataProvider.h>
#include <qxgrids/grid/GridView.h>

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>

using namespace QXGrids;

namespace {

struct FooterGrid {
    explicit FooterGrid(int rows)
    {
        data.Fields().Add(QStringLiteral("Amount"), odtInt);
        data.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            data.SetData(r, 0, (r * 7919) % 100003);
        grid->SetItemSource(nullptr);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->SetItemSource(grid->GetOwnedItemProvider());
        column = grid->AddDataColumn();
        column->SetFieldName(QStringLiteral("Amount"));
        column->GetFooter()->SetExpression(QStringLiteral("max"));
        column->GetFooter()->GetStyles()->SetNumberFormat(QStringLiteral("#,##0"));
        grid->GetFooter()->SetVisible(true);
        grid->LinkStyles();
    }

    TQXOrvoGridDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *column = nullptr;
};

void RunFooterCell(benchmark::State &state, int rows)
{
    FooterGrid f(rows);
    const TQXGridCellIndex index(f.grid, -1, f.column);
    qsizetype length = f.grid->GetFooter()->GetCell(index)->GetDisplayText().size();  // the first evaluation
    for (auto _ : state) {
        TQXGridFooterCell *cell = f.grid->GetFooter()->GetCell(index);
        length += cell->GetDisplayText().size();
    }
    benchmark::DoNotOptimize(length);
}

void BM_Grid_FooterCell_1M(benchmark::State &state) { RunFooterCell(state, 1000000); }
void BM_Grid_FooterCell_1K(benchmark::State &state) { RunFooterCell(state, 1000); }

} // namespace

BENCHMARK(BM_Grid_FooterCell_1M);
BENCHMARK(BM_Grid_FooterCell_1K);
// Scaling: the same work at a thousand times the rows (1.0 means no growth).
QX_BENCH_PAIR(BM_Grid_FooterCell_1M, BM_Grid_FooterCell_1K);
