// The file and typed providers on big data: loading a 100 MB CSV file against reading and
// decoding it (the floor), building a 1,000,000-row typed table against QStandardItemModel and
// a plain QAbstractTableModel over a vector of rows, the storage a typed column costs per row,
// and the running sum against summing by reading.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"
#include "support/BuildBench.h"
#include "support/RowTableModel.h"
#include "support/SampleTable.h"

#include <qxgrids/data/CsvDataProvider.h>
#include <qxgrids/data/TypedDataProvider.h>

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kRows = QXBench::SampleTable::Rows;

// --- CSV loading -----------------------------------------------------------------------------

// A UTF-8 file of a header line, a type line and 1,000,000 data lines of 8 fields, about 100 MB.
struct CsvFile {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;

    static const CsvFile &Get()
    {
        static const CsvFile *file = [] {
            auto *f = new CsvFile;
            f->path = f->dir.filePath(QStringLiteral("big.csv"));
            std::mt19937 rng(7);
            std::uniform_int_distribution<int> number(0, 999999);
            QByteArray text = "id,customer,amount,quantity,ordered,city,paid,note\r\nN,T,N,N,D,T,B,T\r\n";
            text.reserve(105'000'000);
            const char *cities[] = {"Seoul", "Busan", "Incheon", "Daegu", "Daejeon", "Gwangju"};
            for (int r = 0; r < kRows; ++r) {
                const int n = number(rng);
                text += QByteArray::number(r) + ",Customer " + QByteArray::number(n % 5000) + ',' +
                        QByteArray::number(n / 100.0, 'f', 2) + ',' + QByteArray::number(n % 97) + ",2024-" +
                        QByteArray::number(1 + n % 12) + '-' + QByteArray::number(1 + n % 28) + ',' +
                        cities[n % 6] + ',' + (n % 2 ? "1" : "0") + ",ordered by phone; deliver before noon " +
                        QByteArray::number(n) + "\r\n";
            }
            QFile out(f->path);
            if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
                qFatal("cannot write the benchmark file");
            f->size = text.size();
            return f;
        }();
        return *file;
    }
};

void BM_CsvLoad_Ours(benchmark::State &state)
{
    const CsvFile &file = CsvFile::Get();
    for (auto _ : state) {
        auto p = std::make_unique<TQXCsvDataProvider>();
        p->SetAutoLoad(false);
        p->SetAutoSave(false);
        p->SetTypeLine(1);
        p->Load(file.path);
        if (p->GetRowCount() != kRows || p->GetFieldCount() != 8)
            state.SkipWithError("wrong content");
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.size);
}

// The bytes read are freed within the timing, as ours frees its own; the text, what this side
// keeps, is freed outside it, as ours' loaded rows are.
void BM_CsvLoad_ReadDecode(benchmark::State &state)
{
    const CsvFile &file = CsvFile::Get();
    for (auto _ : state) {
        QFile in(file.path);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        QString text = QString::fromUtf8(in.readAll());
        benchmark::DoNotOptimize(text.constData());
        state.PauseTiming();
        text = QString();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.size);
}

// --- Typed table -----------------------------------------------------------------------------

// The same rows for both sides; strings come from a pool so both share payloads.
using Table = QXBench::SampleTable;

std::unique_ptr<TQXOrvoGridDataProvider> BuildTyped()
{
    const Table &t = Table::Get();
    auto p = std::make_unique<TQXOrvoGridDataProvider>();
    p->Fields().Add("Amount", odtInt);
    p->Fields().Add("Price", odtFloat);
    p->Fields().Add("When", odtDate);
    p->Fields().Add("Customer", odtText);
    for (int r = 0; r < kRows; ++r)
        p->AppendRow({t.ints[std::size_t(r)], t.doubles[std::size_t(r)], TQXDateTime(t.days[std::size_t(r)]),
                      t.strings[std::size_t(r)]});
    return p;
}

std::unique_ptr<QStandardItemModel> BuildModel()
{
    using QXBench::StandardItem;
    const Table &t = Table::Get();
    return QXBench::BuildStandardModel(kRows, 4, [&t](int r, QList<QStandardItem *> &items) {
        const std::size_t i = std::size_t(r);
        items << StandardItem(t.ints[i]) << StandardItem(t.doubles[i]) << StandardItem(t.dateTimes[i])
              << StandardItem(t.strings[i]);
    });
}

// The generated table is made before timing starts.
void BM_TypedProvider_Append(benchmark::State &state)
{
    Table::Get();
    QXBench::RunBuild(state, kRows, BuildTyped);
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

// Setting RowCount on the three numeric columns: each costs its slot (5, 9 and 9 bytes) per row.
void BM_TypedProvider_NumericRowCount(benchmark::State &state)
{
    double perRow = 0, intPerRow = 0, floatPerRow = 0, datePerRow = 0;
    for (auto _ : state) {
        auto p = std::make_unique<TQXOrvoGridDataProvider>();
        p->Fields().Add("Amount", odtInt);
        p->Fields().Add("Price", odtFloat);
        p->Fields().Add("When", odtDate);
        const std::int64_t before = QXBench::BytesInUse();
        p->SetRowCount(kRows);
        state.PauseTiming();
        perRow = double(QXBench::BytesInUse() - before) / kRows;
        intPerRow = double(p->Fields()[0]->Pool().GetAllocatedBytes()) / kRows;
        floatPerRow = double(p->Fields()[1]->Pool().GetAllocatedBytes()) / kRows;
        datePerRow = double(p->Fields()[2]->Pool().GetAllocatedBytes()) / kRows;
        p.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = perRow;  // the three columns and the row state
    state.counters["int_bytes_per_row"] = intPerRow;
    state.counters["float_bytes_per_row"] = floatPerRow;
    state.counters["date_bytes_per_row"] = datePerRow;
}

// --- Sums ------------------------------------------------------------------------------------

std::unique_ptr<TQXOrvoGridDataProvider> NumericTable()
{
    auto p = std::make_unique<TQXOrvoGridDataProvider>();
    p->Fields().Add("Price", odtFloat);
    p->SetRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        p->Fields()[0]->Pool().SetAsFloat(r, r % 1000 * 0.25);
    return p;
}

// 1,000 random cell writes, then the column's sum.
template <class Sum>
void RunSum(benchmark::State &state, Sum sum)
{
    const auto p = NumericTable();
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> row(0, kRows - 1);
    double total = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            p->SetData(row(rng), 0, double(i));
        total = sum(*p);
        benchmark::DoNotOptimize(total);
    }
    state.counters["sum"] = total;
}

void BM_TypedProvider_Sum(benchmark::State &state)
{
    RunSum(state, [](const TQXOrvoGridDataProvider &p) { return p.GetSum(0).AsDouble(); });
}

void BM_TypedProvider_SumByReading(benchmark::State &state)
{
    RunSum(state, [](const TQXOrvoGridDataProvider &p) {
        double sum = 0;
        for (int r = 0; r < p.GetRowCount(); ++r) {
            const TQXValue v = p.GetData(r, 0);
            if (!v.IsNull())
                sum += v.AsDouble();
        }
        return sum;
    });
}

// GetSum alone, for tables of 1,000 and 1,000,000 rows: the same time for both.
void BM_TypedProvider_GetSumOnly(benchmark::State &state)
{
    TQXOrvoGridDataProvider p;
    p.Fields().Add("Price", odtFloat);
    p.SetRowCount(int(state.range(0)));
    for (int r = 0; r < p.GetRowCount(); ++r)
        p.Fields()[0]->Pool().SetAsFloat(r, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.GetSum(0));
}

} // namespace

BENCHMARK(BM_CsvLoad_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CsvLoad_ReadDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypedProvider_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStandardItemModel_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableModel_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypedProvider_NumericRowCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypedProvider_Sum)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_TypedProvider_SumByReading)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_TypedProvider_GetSumOnly)->Arg(1000)->Arg(kRows);
QX_BENCH_PAIR(BM_CsvLoad_Ours, BM_CsvLoad_ReadDecode);
QX_BENCH_PAIR(BM_TypedProvider_Append, BM_QStandardItemModel_Append);
QX_BENCH_PAIR(BM_TypedProvider_Append, BM_TableModel_Append);
QX_BENCH_SPEEDUP(BM_TypedProvider_Sum, BM_TypedProvider_SumByReading);
