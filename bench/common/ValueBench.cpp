// Comparing two cell values of one kind, against QVariant::compare on the same data.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/common/Value.h>

#include <QVariant>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kCount = 4096;  // values per table; comparisons walk neighbouring pairs

// Seeded with a fixed value, so each call returns the same 4096 integers and the TQXValue and
// QVariant tables hold identical data.
std::vector<int> Integers()
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> dist(-1000000, 1000000);
    std::vector<int> v(kCount);
    for (int &i : v)
        i = dist(rng);
    return v;
}

std::vector<QString> Strings()
{
    // Product-like names sharing prefixes, as a grid column holds them.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> dist(0, 999);
    std::vector<QString> v(kCount);
    for (QString &s : v)
        s = QStringLiteral("Product %1-%2").arg(dist(rng), 3, 10, QLatin1Char('0')).arg(dist(rng));
    return v;
}

// Builds each element of T from the matching source element through T's constructor; reserving
// first avoids regrowth while the table fills.
template <class T, class Source>
std::vector<T> Table(const Source &source)
{
    std::vector<T> table;
    table.reserve(source.size());
    for (const auto &s : source)
        table.emplace_back(s);
    return table;
}

// Each timed iteration compares one neighbouring pair, so allocs_per_compare is the allocation
// count divided by the iteration count.
template <class Compare, class Table>
void RunCompare(benchmark::State &state, const Table &table, Compare compare)
{
    std::size_t i = 0;
    int sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        sum += compare(table[i], table[i + 1]);
        // Wrapping at kCount - 1 keeps table[i + 1] in range: i runs from 0 to 4094, so the last
        // pair read is entries 4094 and 4095 before i restarts at 0.
        if (++i == kCount - 1)
            i = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_compare"] = double(allocations.Count()) / double(state.iterations());
}

void BM_Value_CompareInt(benchmark::State &state)
{
    const auto table = Table<TQXValue>(Integers());
    RunCompare(state, table, [](const TQXValue &a, const TQXValue &b) { return TQXValue::Compare(a, b); });
}

void BM_QVariant_CompareInt(benchmark::State &state)
{
    const auto table = Table<QVariant>(Integers());
    // QVariant::compare gives a partial ordering, turned here into 1 when a is less than b and 0
    // otherwise, an int the loop can add up.
    RunCompare(state, table, [](const QVariant &a, const QVariant &b) {
        return int(QVariant::compare(a, b) == QPartialOrdering::Less);
    });
}

void BM_Value_CompareString(benchmark::State &state)
{
    const auto table = Table<TQXValue>(Strings());
    RunCompare(state, table, [](const TQXValue &a, const TQXValue &b) { return TQXValue::Compare(a, b); });
}

void BM_QVariant_CompareString(benchmark::State &state)
{
    const auto table = Table<QVariant>(Strings());
    RunCompare(state, table, [](const QVariant &a, const QVariant &b) {
        return int(QVariant::compare(a, b) == QPartialOrdering::Less);
    });
}

} // namespace

BENCHMARK(BM_Value_CompareInt);
BENCHMARK(BM_QVariant_CompareInt);
BENCHMARK(BM_Value_CompareString);
BENCHMARK(BM_QVariant_CompareString);
QX_BENCH_PAIR(BM_Value_CompareInt, BM_QVariant_CompareInt);
QX_BENCH_PAIR(BM_Value_CompareString, BM_QVariant_CompareString);
