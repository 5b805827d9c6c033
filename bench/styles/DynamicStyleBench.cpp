// Applying dynamic styles to one cell's bag, as the body does for every painted cell: clear the
// bag, run the collection. The anchor writes the same values by name from plain C++ conditions,
// so the ratio is the cost of evaluating the criteria trees and walking the style maps.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/expressions/ExpressionRuntime.h>
#include <qxgrids/styles/DynamicStyle.h>
#include <qxgrids/styles/StyleBag.h>

#include <benchmark/benchmark.h>

using namespace QXGrids;

namespace {

constexpr int kCells = 1000;

class CellRuntime : public TQXExpressionRuntime {
public:
    CellRuntime()
    {
        AddIdent(0, QStringLiteral("value"));
        AddIdent(1, QStringLiteral("datarow"));
    }
    TQXValue EvaluateIdent(int ident) override { return ident == 0 ? TQXValue(Value) : TQXValue(Row); }
    int Value = 0;
    int Row = 0;
};

// Half the cells negative, every other row striped: most cells get one or two styles.
int CellValue(int row) { return (row * 7919) % 200 - 100; }

// Scalar styles only, so that both sides measure the rules and not fill creation.
void BM_DynamicStyle_ApplyTo(benchmark::State &state)
{
    TQXGridDynamicStyleCollection styles;
    styles.Add(QStringLiteral("datarow mod 2 = 1"), QStringLiteral("PaddingLeft=4"));
    styles.Add(QStringLiteral("value < 0"), QStringLiteral("TextAlignment=AlignFar; PaddingRight=6"));
    CellRuntime runtime;
    TQXGridStyleBag target;

    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        for (int row = 0; row < kCells; ++row) {
            runtime.Row = row;
            runtime.Value = CellValue(row);
            target.ClearValues();
            styles.ApplyTo(runtime, target);
        }
        benchmark::DoNotOptimize(target.GetPaddingLeft());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
    state.counters["allocs_per_cell"] = double(allocations.Count()) / double(state.iterations() * kCells);
}

void BM_DynamicStyle_HandWritten(benchmark::State &state)
{
    TQXGridStyleBag target;
    const QString paddingLeft = QStringLiteral("PaddingLeft"), four = QStringLiteral("4");
    const QString alignment = QStringLiteral("TextAlignment"), far = QStringLiteral("AlignFar");
    const QString paddingRight = QStringLiteral("PaddingRight"), six = QStringLiteral("6");

    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        for (int row = 0; row < kCells; ++row) {
            const int value = CellValue(row);
            benchmark::DoNotOptimize(value);
            target.ClearValues();
            if (row % 2 == 1)
                target.SetValue(paddingLeft, four);
            if (value < 0) {
                target.SetValue(alignment, far);
                target.SetValue(paddingRight, six);
            }
        }
        benchmark::DoNotOptimize(target.GetPaddingLeft());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
    state.counters["allocs_per_cell"] = double(allocations.Count()) / double(state.iterations() * kCells);
}

} // namespace

BENCHMARK(BM_DynamicStyle_ApplyTo);
BENCHMARK(BM_DynamicStyle_HandWritten);
QX_BENCH_PAIR(BM_DynamicStyle_ApplyTo, BM_DynamicStyle_HandWritten);
