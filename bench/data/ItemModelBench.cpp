// Reading every cell of a 1,000,000 x 4 table model (integer, double, string, date): through the
// item model data provider (index, data, conversion to a cell value) against calling the
// model's data() directly.
#include "support/BenchMain.h"

#include <qxgrids/data/ItemModelDataProvider.h>

#include <QAbstractTableModel>
#include <QDate>

#include <benchmark/benchmark.h>

#include <vector>

using namespace QXGrids;

namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 4;

// Stores no cells: each value is computed from the row number, and strings come from a pool of
// 1,000 built once in the constructor.
class BenchModel : public QAbstractTableModel {
public:
    BenchModel()
    {
        for (int i = 0; i < 1000; ++i)
            pool.push_back(QStringLiteral("Customer %1").arg(i));
    }
    // A valid parent gets zero rows and columns, so the model is a flat table.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Any role other than display and edit returns an invalid QVariant.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Row 1234, for example, gives 234, 308.5, "Customer 234" and 1 January 2020 plus 1234
        // days.
        const int r = index.row();
        switch (index.column()) {
        case 0:
            return r % 1000;
        case 1:
            return r * 0.25;
        case 2:
            return pool[std::size_t(r % 1000)];
        default:
            return QDate(2020, 1, 1).addDays(r % 3650);
        }
    }

private:
    std::vector<QString> pool;
};

// A function-local static, so the model and its string pool are built once and shared by both
// benchmarks.
BenchModel &Model()
{
    static BenchModel model;
    return model;
}

void BM_ItemModelProvider_ReadAll(benchmark::State &state)
{
    TQXItemModelDataProvider provider(&Model());
    for (auto _ : state) {
        int kinds = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                kinds += int(provider.GetData(r, c).Kind());
        benchmark::DoNotOptimize(kinds);
    }
    // Each iteration reads kRows x kColumns = 4,000,000 cells, so items processed counts cells.
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_ItemModel_DataReadAll(benchmark::State &state)
{
    const QAbstractItemModel &model = Model();
    for (auto _ : state) {
        int kinds = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                kinds += model.data(model.index(r, c), Qt::EditRole).typeId();
        benchmark::DoNotOptimize(kinds);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

} // namespace

// Ten fixed iterations, each over four million cells.
BENCHMARK(BM_ItemModelProvider_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ItemModel_DataReadAll)->Unit(benchmark::kMillisecond)->Iterations(10);
QX_BENCH_PAIR(BM_ItemModelProvider_ReadAll, BM_ItemModel_DataReadAll);
