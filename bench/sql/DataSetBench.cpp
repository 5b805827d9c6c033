// Opening a 100,000-row, 6-column SQLite table and reading every cell: through the SQL dataset
// and the dataset provider (query, cache, link, one GetData per cell) against the same reads
// with a plain forward-only QSqlQuery.
#include "support/BenchMain.h"
#include "support/SampleTable.h"

#include <qxgrids/sql/DataSetDataProvider.h>
#include <qxgrids/sql/SqlDataSet.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace QXGrids;

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 6;

// Built on first call and kept for the process: an in-memory SQLite database under its own
// connection name, filled once so that both benchmarks read identical rows. Any failure aborts, as
// timings over a partial table would mean nothing.
QSqlDatabase &Database()
{
    static QSqlDatabase db = [] {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qxgrids-dataset-bench"));
        d.setDatabaseName(QStringLiteral(":memory:"));
        QSqlQuery q(d);
        const auto run = [&q](const QString &sql) {
            if (!q.exec(sql)) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                std::abort();
            }
        };
        if (!d.open())
            std::abort();
        run(QStringLiteral("CREATE TABLE sales (id INTEGER PRIMARY KEY, amount INTEGER, price REAL, "
                           "customer TEXT, day REAL, note TEXT)"));
        // One transaction around all inserts, so SQLite does not commit each row separately.
        run(QStringLiteral("BEGIN"));
        q.prepare(QStringLiteral("INSERT INTO sales VALUES (?, ?, ?, ?, ?, ?)"));
        const QXBench::SampleTable &t = QXBench::SampleTable::Get();
        for (int r = 0; r < kRows; ++r) {
            // Ids run from 1 to 100,000.
            q.addBindValue(r + 1);
            q.addBindValue(t.ints[std::size_t(r)]);
            q.addBindValue(t.doubles[std::size_t(r)]);
            q.addBindValue(t.strings[std::size_t(r)]);
            q.addBindValue(t.days[std::size_t(r)]);
            // Every seventh row (r = 0, 7, 14, …) gets a null note, so both readers meet nulls.
            q.addBindValue(r % 7 == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("ok")));
            if (!q.exec())
                std::abort();
        }
        run(QStringLiteral("COMMIT"));
        return d;
    }();
    return db;
}

void BM_Dataset_Open_SQLite(benchmark::State &state)
{
    // Wired once outside the loop. Each iteration opens and closes the dataset, so the query and
    // cache filling are timed every time.
    TQXSqlDataSet ds(Database());
    ds.SetTableName(QStringLiteral("sales"));
    TQXDataSource source;
    source.SetDataSet(&ds);
    TQXBDEDataProvider provider;
    provider.SetDataSource(&source);
    for (auto _ : state) {
        ds.Open();
        int kinds = 0;
        const int rows = provider.GetRowCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c)
                kinds += int(provider.GetData(r, c).Kind());
        benchmark::DoNotOptimize(kinds);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        ds.Close();
    }
    // Items are cells read: 10 iterations give 10 × 100,000 × 6 = 6,000,000.
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_Dataset_QSqlQuery(benchmark::State &state)
{
    // This first call builds the table before timing starts.
    Database();  // built before timing starts
    for (auto _ : state) {
        QSqlQuery q(Database());
        // Forward-only, so the query need not keep rows for moving backwards.
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM sales"));
        int kinds = 0;
        int rows = 0;
        while (q.next()) {
            ++rows;
            for (int c = 0; c < kColumns; ++c)
                kinds += q.value(c).typeId();
        }
        benchmark::DoNotOptimize(kinds);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

} // namespace

BENCHMARK(BM_Dataset_Open_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Dataset_QSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
QX_BENCH_PAIR(BM_Dataset_Open_SQLite, BM_Dataset_QSqlQuery);
