// Sorting 1,000,000 rows of a typed integer column (Amount in 0..999, the amounts of the model
// benchmarks' table) with the item chain, against QSortFilterProxyModel over a table model of
// the same amounts, and against the item-by-item path of our own sorter.
#include "support/BenchMain.h"

#include <qxgrids/data/TypedDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kRows = 1000000;

// The amounts drawn exactly as the model benchmarks draw their table (region and price are
// drawn between them and dropped here), so both programs sort the same column.
const std::vector<int> &Amounts()
{
    static const std::vector<int> amounts = [] {
        std::vector<int> a;
        a.reserve(kRows);
        std::mt19937 rng(6);
        std::uniform_int_distribution<int> amount(0, 999), region(0, 15);
        std::uniform_real_distribution<double> price(1, 1000);
        for (int r = 0; r < kRows; ++r) {
            a.push_back(amount(rng));
            (void)region(rng);
            (void)price(rng);
        }
        return a;
    }();
    return amounts;
}

// A typed provider whose sorter must go item by item: it offers no sort keys.
class ItemByItemProvider : public TQXOrvoGridDataProvider {
public:
    bool GetSortKeys(int, std::span<const int>, TQXSortKeys &) const override { return false; }
};

template <class Provider>
Provider &Typed()
{
    static Provider *provider = [] {
        auto *p = new Provider;  // lives for the process
        p->Fields().Add(QStringLiteral("Amount"), odtInt);
        p->SetRowCount(kRows);
        TQXOrvoGridDataPool &pool = p->Fields()[0]->Pool();
        const std::vector<int> &amounts = Amounts();
        for (int r = 0; r < kRows; ++r)
            pool.SetAsInt(r, amounts[std::size_t(r)]);
        return p;
    }();
    return *provider;
}

// The amounts as a Qt model, served from the vector.
class AmountModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return Amounts()[std::size_t(index.row())];
    }
};

template <class Provider>
void SortTyped(benchmark::State &state)
{
    Provider &data = Typed<Provider>();
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&data);
    for (auto _ : state)
        items.OrderBy({0}, {SortAscending}, false);  // starts from data order every time
}

void BM_Sort_Int_Typed(benchmark::State &state) { SortTyped<TQXOrvoGridDataProvider>(state); }

void BM_Sort_Int_Typed_ItemByItem(benchmark::State &state) { SortTyped<ItemByItemProvider>(state); }

// The proxy's row mapping is made before timing starts, as ours' items are by SetDataSource;
// the proxy makes it on first use, which would otherwise fall into the first timed sort.
void BM_Sort_Int_QSortFilterProxy(benchmark::State &state)
{
    AmountModel model;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.rowCount();
    for (auto _ : state) {
        state.PauseTiming();
        proxy.sort(-1);  // back to source order
        state.ResumeTiming();
        proxy.sort(0, Qt::AscendingOrder);
    }
}

} // namespace

BENCHMARK(BM_Sort_Int_Typed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_Int_Typed_ItemByItem)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_Int_QSortFilterProxy)->Unit(benchmark::kMillisecond)->Iterations(3);
QX_BENCH_PAIR(BM_Sort_Int_Typed, BM_Sort_Int_QSortFilterProxy);
QX_BENCH_SPEEDUP(BM_Sort_Int_Typed, BM_Sort_Int_Typed_ItemByItem);
