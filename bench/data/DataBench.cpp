// Building and reading a 1,000,000-row table of four fields (integer, double, string,
// date-time): the simple data provider against QStandardItemModel and against a plain
// QAbstractTableModel over a vector of rows, and the default item provider built over it.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"
#include "support/BuildBench.h"
#include "support/RowTableModel.h"
#include "support/SampleTable.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <QDateTime>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kRows = QXBench::SampleTable::Rows;

// The same rows for every benchmark; strings come from a pool so both sides share payloads.
using Table = QXBench::SampleTable;

// Four columns are declared with their value types first, then each row is inserted at index r,
// just after the r rows already there, from the shared sample table.
std::unique_ptr<TQXSimpleDataProvider> BuildProvider()
{
    const Table &t = Table::Get();
    auto p = std::make_unique<TQXSimpleDataProvider>();
    p->InsertColumns(0, {"Amount", "Price", "Customer", "When"},
                     {ValueTypeNumeric, ValueTypeNumeric, ValueTypeText, ValueTypeDateTime});
    for (int r = 0; r < kRows; ++r)
        p->InsertRow(r, {t.ints[std::size_t(r)], t.doubles[std::size_t(r)], t.strings[std::size_t(r)],
                         TQXDateTime(t.days[std::size_t(r)])});
    return p;
}

// Gives the same four values per row as BuildProvider, as QStandardItem objects handed to the
// shared builder for kRows rows of 4 columns.
std::unique_ptr<QStandardItemModel> BuildModel()
{
    using QXBench::StandardItem;
    const Table &t = Table::Get();
    return QXBench::BuildStandardModel(kRows, 4, [&t](int r, QList<QStandardItem *> &items) {
        const std::size_t i = std::size_t(r);
        items << StandardItem(t.ints[i]) << StandardItem(t.doubles[i]) << StandardItem(t.strings[i])
              << StandardItem(t.dateTimes[i]);
    });
}

// The generated table is made before timing starts.
void BM_SimpleProvider_Append(benchmark::State &state)
{
    Table::Get();
    QXBench::RunBuild(state, kRows, BuildProvider);
}

void BM_QStandardItemModel_Append(benchmark::State &state)
{
    Table::Get();
    QXBench::RunBuild(state, kRows, BuildModel);
}

void BM_TableModel_Append(benchmark::State &state)
{
    Table::Get();
    QXBench::RunBuild(state, kRows, QXBench::BuildRowTableModel);
}

// The provider is built once before the loop; each iteration reads all 4,000,000 cells, and
// summing their kinds gives the reads a result that DoNotOptimize keeps alive.
void BM_SimpleProvider_ReadAll(benchmark::State &state)
{
    const auto p = BuildProvider();
    for (auto _ : state) {
        qint64 kinds = 0;
        for (int r = 0; r < kRows; ++r)
            for (int f = 0; f < 4; ++f)
                kinds += int(p->GetData(r, f).Kind());
        benchmark::DoNotOptimize(kinds);
    }
}

void BM_QStandardItemModel_ReadAll(benchmark::State &state)
{
    const auto m = BuildModel();
    for (auto _ : state) {
        qint64 kinds = 0;
        for (int r = 0; r < kRows; ++r)
            for (int f = 0; f < 4; ++f)
                kinds += m->index(r, f).data(Qt::EditRole).typeId();
        benchmark::DoNotOptimize(kinds);
    }
}

void BM_TableModel_ReadAll(benchmark::State &state)
{
    // The table model is built once before the loop, as the other readers' tables are.
    const auto m = QXBench::BuildRowTableModel();
    for (auto _ : state) {
        qint64 kinds = 0;
        for (int r = 0; r < kRows; ++r)
            for (int f = 0; f < 4; ++f)
                kinds += m->data(m->index(r, f), Qt::EditRole).typeId();
        benchmark::DoNotOptimize(kinds);
    }
}

// The data provider is built once before timing; each timed build only creates an item provider
// and attaches it to that same data source through SetDataSource.
void BM_DefaultItemProvider_Build(benchmark::State &state)
{
    const auto data = BuildProvider();
    QXBench::RunBuild(state, kRows, [&] {
        auto items = std::make_unique<TQXDefaultGridItemProvider>();
        items->SetDataSource(data.get());
        return items;
    });
}

} // namespace

// Each of these benchmarks touches a million rows per iteration, so the iteration count is fixed
// at 3 and results are reported in milliseconds.
BENCHMARK(BM_SimpleProvider_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStandardItemModel_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableModel_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimpleProvider_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStandardItemModel_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableModel_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DefaultItemProvider_Build)->Unit(benchmark::kMillisecond)->Iterations(3);
QX_BENCH_PAIR(BM_SimpleProvider_Append, BM_QStandardItemModel_Append);
QX_BENCH_PAIR(BM_SimpleProvider_Append, BM_TableModel_Append);
QX_BENCH_PAIR(BM_SimpleProvider_ReadAll, BM_QStandardItemModel_ReadAll);
QX_BENCH_PAIR(BM_SimpleProvider_ReadAll, BM_TableModel_ReadAll);
