// Sorting and filtering 1,000,000 rows (an integer Amount in 0..999, a Region from 16 values,
// a double Price): the item chain against QSortFilterProxyModel, std::sort (the floor of
// sorting) and SQLite (the floor of filtering).
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace QXGrids;

namespace {

// One million rows, shared by the vectors, the provider, the Qt model and the SQLite table, so
// that every side sorts and filters the same values.
constexpr int kRows = 1000000;

// The generated columns, held once for the process; the provider, the model and the SQLite inserts
// all read their values from here.
struct Table {
    std::vector<int> amount;
    std::vector<QString> region;
    std::vector<double> price;
    QStringList regions;

    static const Table &Get()
    {
        // The static lambda runs on the first call only. Seed 6 gives the same table on every run,
        // and each row draws its amount, region and price in that order, so that order decides the
        // data.
        static const Table table = [] {
            Table t;
            for (int i = 0; i < 16; ++i)
                t.regions << QStringLiteral("R%1").arg(i);
            std::mt19937 rng(6);
            std::uniform_int_distribution<int> amount(0, 999), region(0, 15);
            std::uniform_real_distribution<double> price(1, 1000);
            for (int r = 0; r < kRows; ++r) {
                t.amount.push_back(amount(rng));
                // A Region is one of the 16 strings R0..R15, picked by the drawn index.
                t.region.push_back(t.regions[region(rng)]);
                t.price.push_back(price(rng));
            }
            return t;
        }();
        return table;
    }
};

TQXSimpleDataProvider &Provider()
{
    // The provider is built on first use from the same Table and is never deleted. The million
    // inserts sit between BeginUpdate and EndUpdate.
    static TQXSimpleDataProvider *provider = [] {
        const Table &t = Table::Get();
        auto *p = new TQXSimpleDataProvider;  // lives for the process
        p->InsertColumns(0, {"Amount", "Region", "Price"}, {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric});
        p->BeginUpdate();
        for (int r = 0; r < kRows; ++r)
            p->InsertRow(r, {t.amount[std::size_t(r)], t.region[std::size_t(r)], t.price[std::size_t(r)]});
        p->EndUpdate(false);
        return p;
    }();
    return *provider;
}

// The same table as a Qt model, values served from the vectors.
class TableModel : public QAbstractTableModel {
public:
    // A flat table: only the root, an invalid parent, has rows, and any valid parent reports none.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the display and edit roles carry values; any other role gets an empty QVariant.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const Table &t = Table::Get();
        const std::size_t r = std::size_t(index.row());
        switch (index.column()) {
        case 0: return t.amount[r];
        case 1: return t.region[r];
        // Column 2, Price, is the only column left after 0 and 1.
        default: return t.price[r];
        }
    }
};

// One model shared by every proxy benchmark, so each proxy reads the same vectors as ours does.
TableModel &Model()
{
    static TableModel model;
    return model;
}

// --- Sorting --------------------------------------------------------------------------------

void BM_Sort_Int_Ours(benchmark::State &state)
{
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&Provider());
    for (auto _ : state)
        items.OrderBy({0}, {SortAscending}, false);  // starts from data order every time
}

// The proxy's row mapping is made before timing starts, as ours' items are by SetDataSource;
// the proxy makes it on first use, which would otherwise fall into the first timed sort.
void BM_Sort_Int_QSortFilterProxy(benchmark::State &state)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&Model());
    proxy.rowCount();
    for (auto _ : state) {
        // The unsort is left out of the timing, so each timed sort starts from source order, as
        // ours starts from data order.
        state.PauseTiming();
        proxy.sort(-1);  // back to source order
        state.ResumeTiming();
        proxy.sort(0, Qt::AscendingOrder);
    }
}

// The floor: a sort of row indices by Amount with nothing around it, giving a row permutation as
// ours does.
void BM_Sort_Int_StdSort(benchmark::State &state)
{
    const std::vector<int> &amount = Table::Get().amount;
    std::vector<int> rows(kRows);
    for (auto _ : state) {
        // The indices are reset to data order inside the timing, so each sort starts from the same
        // input.
        std::iota(rows.begin(), rows.end(), 0);
        std::sort(rows.begin(), rows.end(), [&](int a, int b) { return amount[std::size_t(a)] < amount[std::size_t(b)]; });
        // Keeps the sorted indices in use, so the sort is not optimised away.
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_Sort_StringInt_Ours(benchmark::State &state)
{
    // Orders on Region first, then on Amount within each Region.
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&Provider());
    for (auto _ : state)
        items.OrderBy({1, 0}, {SortAscending}, false);
}

// The proxy sorts on Region, so left and right are the source's Region cells.
class RegionAmountProxy : public QSortFilterProxyModel {
protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QAbstractItemModel *m = sourceModel();
        const QString a = left.data().toString(), b = right.data().toString();
        if (a != b)
            return a < b;
        // On equal Regions the Amount in source column 0 of the same rows decides. For example, R4
        // with 20 comes before R4 with 300.
        return m->index(left.row(), 0).data().toInt() < m->index(right.row(), 0).data().toInt();
    }
};

void BM_Sort_StringInt_QSortFilterProxy(benchmark::State &state)
{
    RegionAmountProxy proxy;
    proxy.setSourceModel(&Model());
    proxy.rowCount();  // the mapping, made before timing starts
    for (auto _ : state) {
        state.PauseTiming();
        proxy.sort(-1);
        state.ResumeTiming();
        proxy.sort(1, Qt::AscendingOrder);
    }
}

// --- Filtering ------------------------------------------------------------------------------

void BM_Filter_Expr_Ours(benchmark::State &state)
{
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&Provider());
    auto filtered = TQXGridFilteredItemProvider::Create(&items);
    // The five filters are added inside one BeginUpdate/EndUpdate, before timing starts.
    filtered->BeginUpdate();
    // The other sides test the same criterion: Amount above 500 and a Region of R1, R4, R7 or R11.
    filtered->AddFilter(0, QStringLiteral("value > 500"));
    for (int n : {1, 4, 7, 11})
        filtered->AddFilter(1, QStringLiteral("value = 'R%1'").arg(n));
    filtered->EndUpdate(false);
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        filtered->ApplyFilters(false);
        benchmark::DoNotOptimize(filtered->GetItemCount());
    }
    // The count of rows passing, to set beside the counters of the other sides, which should
    // match.
    state.counters["rows"] = filtered->GetItemCount();
}

void BM_Filter_SQLite(benchmark::State &state)
{
    const Table &t = Table::Get();
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // The million inserts run inside one transaction, closed by the COMMIT below.
    sqlite3_exec(db, "CREATE TABLE t(Amount INTEGER, Region TEXT, Price REAL); BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?, ?, ?)", -1, &insert, nullptr);
    for (int r = 0; r < kRows; ++r) {
        // The bytes live only for this iteration. SQLITE_TRANSIENT has SQLite copy them before the
        // step.
        const QByteArray region = t.region[std::size_t(r)].toUtf8();
        sqlite3_bind_int(insert, 1, t.amount[std::size_t(r)]);
        sqlite3_bind_text(insert, 2, region.constData(), int(region.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, t.price[std::size_t(r)]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Prepared once, as ours parses its filter expressions once before timing starts.
    sqlite3_stmt *select = nullptr;
    // No index is made on this table, so each run of the query scans every row.
    sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE Amount > 500 AND Region IN ('R1','R4','R7','R11')", -1,
                       &select, nullptr);
    std::vector<sqlite3_int64> rowids;
    // Reserved for every row, so that collecting rowids never reallocates inside the timing.
    rowids.reserve(kRows);
    for (auto _ : state) {
        rowids.clear();
        while (sqlite3_step(select) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(select, 0));
        // Reset, so that the next iteration runs the query from its first row again.
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    // The size left by the last iteration.
    state.counters["rows"] = double(rowids.size());
    sqlite3_close(db);
}

class RegionAmountFilter : public QSortFilterProxyModel {
public:
    // Filters every source row again, as a proxy does when its criteria change.
    void Refilter() { invalidateFilter(); }

protected:
    // Rows at 500 or below are rejected before their Region is read, so the string test runs only
    // for rows that pass the Amount test.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QAbstractItemModel *m = sourceModel();
        if (m->index(row, 0, parent).data().toInt() <= 500)
            return false;
        const QString region = m->index(row, 1, parent).data().toString();
        return region == QLatin1String("R1") || region == QLatin1String("R4") || region == QLatin1String("R7")
               || region == QLatin1String("R11");
    }
};

// One proxy for the run, filtered once before timing starts, as ours' filtered provider is;
// each iteration filters every row again.
void BM_Filter_QSortFilterProxy(benchmark::State &state)
{
    RegionAmountFilter proxy;
    proxy.setSourceModel(&Model());
    // The first rowCount filters every row, before timing starts.
    int rows = proxy.rowCount();
    for (auto _ : state) {
        // Each iteration filters every source row again; rowCount then reads the new count.
        proxy.Refilter();
        rows = proxy.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

} // namespace

// Fixed iteration counts: on a million rows a single sort or filter is long enough to measure by
// itself.
BENCHMARK(BM_Sort_Int_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_Int_QSortFilterProxy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_Int_StdSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_StringInt_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_StringInt_QSortFilterProxy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter_Expr_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter_QSortFilterProxy)->Unit(benchmark::kMillisecond)->Iterations(3);
QX_BENCH_PAIR(BM_Sort_Int_Ours, BM_Sort_Int_QSortFilterProxy);
QX_BENCH_PAIR(BM_Sort_Int_Ours, BM_Sort_Int_StdSort);
QX_BENCH_PAIR(BM_Sort_StringInt_Ours, BM_Sort_StringInt_QSortFilterProxy);
QX_BENCH_PAIR(BM_Filter_Expr_Ours, BM_Filter_SQLite);
QX_BENCH_PAIR(BM_Filter_Expr_Ours, BM_Filter_QSortFilterProxy);
