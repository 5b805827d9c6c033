// Grouping 1,000,000 rows (an integer Amount in 0..999, a Region from 16 values, a double Price,
// a Product from 50 values) on Region and Product with the sum of Amount per group: the item
// chain against SQLite's GROUP BY over an index, and the cost of toggling one group against
// grouping anew.
#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kRows = 1000000;
constexpr int kAmount = 0, kRegion = 1, kProduct = 3;

struct Table {
    std::vector<int> amount;
    std::vector<QString> region;
    std::vector<double> price;
    std::vector<QString> product;

    static const Table &Get()
    {
        static const Table table = [] {
            Table t;
            QStringList regions, products;
            for (int i = 0; i < 16; ++i)
                regions << QStringLiteral("R%1").arg(i);
            for (int i = 0; i < 50; ++i)
                products << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
            std::mt19937 rng(6);
            std::uniform_int_distribution<int> amount(0, 999), region(0, 15), product(0, 49);
            std::uniform_real_distribution<double> price(1, 1000);
            for (int r = 0; r < kRows; ++r) {
                t.amount.push_back(amount(rng));
                t.region.push_back(regions[region(rng)]);
                t.price.push_back(price(rng));
                t.product.push_back(products[product(rng)]);
            }
            return t;
        }();
        return table;
    }
};

TQXSimpleDataProvider &Provider()
{
    static TQXSimpleDataProvider *provider = [] {
        const Table &t = Table::Get();
        auto *p = new TQXSimpleDataProvider;  // lives for the process
        p->InsertColumns(0, {"Amount", "Region", "Price", "Product"},
                         {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric, ValueTypeText});
        p->BeginUpdate();
        for (int r = 0; r < kRows; ++r) {
            const std::size_t i = std::size_t(r);
            p->InsertRow(r, {t.amount[i], t.region[i], t.price[i], t.product[i]});
        }
        p->EndUpdate(false);
        return p;
    }();
    return *provider;
}

// Reads the Amount sum of every group of both levels, as a footer row would.
double ReadSums(const TQXGridGroupedItemProvider &grouped, int &groups)
{
    double total = 0;
    groups = 0;
    const TQXGridGroupItem *root = grouped.GetRootItem();
    for (int i = 0; i < root->GetCount(); ++i) {
        const auto *region = static_cast<const TQXGridGroupItem *>(root->GetItem(i));
        total += double(region->GetSum(kAmount));
        ++groups;
        for (int j = 0; j < region->GetCount() - 1; ++j) {  // the last child is the footer
            total += double(static_cast<const TQXGridGroupItem *>(region->GetItem(j))->GetSum(kAmount));
            ++groups;
        }
    }
    return total;
}

void BM_Group_TwoLevels_Ours(benchmark::State &state)
{
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&Provider());
    items.OrderBy({kRegion, kProduct}, {SortAscending}, false);
    auto grouped = TQXGridGroupedItemProvider::Create(&items);
    int groups = 0;
    for (auto _ : state) {
        grouped->GroupBy({kRegion, kProduct});
        benchmark::DoNotOptimize(ReadSums(*grouped, groups));
    }
    state.counters["groups"] = groups;
}

void BM_Group_TwoLevels_SQLite(benchmark::State &state)
{
    const Table &t = Table::Get();
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t(Amount INTEGER, Region TEXT, Price REAL, Product TEXT); BEGIN", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    for (int r = 0; r < kRows; ++r) {
        const std::size_t i = std::size_t(r);
        const QByteArray region = t.region[i].toUtf8(), product = t.product[i].toUtf8();
        sqlite3_bind_int(insert, 1, t.amount[i]);
        sqlite3_bind_text(insert, 2, region.constData(), int(region.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, t.price[i]);
        sqlite3_bind_text(insert, 4, product.constData(), int(product.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT; CREATE INDEX t_rp ON t(Region, Product)", nullptr, nullptr, nullptr);
    // Prepared once: ours takes its grouping fields ready too.
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, "SELECT Region, Product, sum(Amount) FROM t GROUP BY Region, Product", -1, &select,
                       nullptr);
    int groups = 0;
    for (auto _ : state) {
        // The Region sums as ours reads them too, added up from their Product groups as the rows
        // come in Region order.
        double total = 0, regionSum = 0;
        QByteArray region;
        groups = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(select, 0));
            if (region != text) {
                total += regionSum;
                regionSum = 0;
                region = text;
                ++groups;
            }
            const double sum = sqlite3_column_double(select, 2);
            regionSum += sum;
            total += sum;
            ++groups;
        }
        total += regionSum;
        sqlite3_reset(select);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(select);
    state.counters["groups"] = groups;
    sqlite3_close(db);
}

// The chain's own path: sorting the source sends a Refresh that regroups.
void BM_Group_SortAndGroup_Ours(benchmark::State &state)
{
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&Provider());
    auto grouped = TQXGridGroupedItemProvider::Create(&items);
    grouped->GroupBy({kRegion, kProduct});
    int groups = 0;
    for (auto _ : state) {
        items.OrderBy({kRegion, kProduct}, {SortAscending}, true);  // from data order every time
        benchmark::DoNotOptimize(ReadSums(*grouped, groups));
    }
    state.counters["groups"] = groups;
}

// One toggle (a collapse or an expand, alternately) of the middle Region group while every
// group is expanded, so that about a million items follow the toggled stretch.
void BM_Group_Toggle_Ours(benchmark::State &state)
{
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&Provider());
    items.OrderBy({kRegion, kProduct}, {SortAscending}, false);
    auto grouped = TQXGridGroupedItemProvider::Create(&items);
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({kRegion, kProduct});
    TQXGridItem *middle = grouped->GetRootItem()->GetItem(grouped->GetRootItem()->GetCount() / 2);
    const int shown = grouped->GetItemCount();
    bool expanded = true;
    for (auto _ : state) {
        if (expanded)
            grouped->Collapse(middle);
        else
            grouped->Expand(middle, false);
        expanded = !expanded;
    }
    state.counters["shown"] = shown;
}

} // namespace

BENCHMARK(BM_Group_TwoLevels_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Group_TwoLevels_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Group_SortAndGroup_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Group_Toggle_Ours)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Group_TwoLevels_Ours, BM_Group_TwoLevels_SQLite);
QX_BENCH_SPEEDUP(BM_Group_Toggle_Ours, BM_Group_TwoLevels_Ours);
