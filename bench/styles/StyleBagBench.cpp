// Reading a style value inherited through a chain of four bags, against the naive design of
// one QHash<QString, QVariant> per bag looked up by property name along the same chain.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/styles/ViewStyles.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <array>

using namespace QXGrids;

namespace {

constexpr int kDepth = 4;  // the bag read, two in between, and the one holding the value

// Bags of a grid: a cell's bag -> column -> body -> grid styles, the value set at the top.
// The bags in between hold other values, as real ones do.
void BM_StyleBag_ReadInherited(benchmark::State &state)
{
    std::array<TQXGridViewStyles, kDepth> bags;
    for (int i = 0; i + 1 < kDepth; ++i) {
        bags[i].SetParent(&bags[i + 1]);
        bags[i].SetPaddingTop(i);
        bags[i].SetBackground(TQXFill::Gray());
    }
    bags[kDepth - 1].SetPaddingLeft(4);
    const TQXGridViewStyles &cell = bags[0];

    long long sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&cell);
        sum += cell.GetPaddingLeft();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_read"] = double(allocations.Count()) / double(state.iterations());
}

struct HashBag {
    QHash<QString, QVariant> Values;
    const HashBag *Parent = nullptr;
};

void BM_StyleHash_Read(benchmark::State &state)
{
    std::array<HashBag, kDepth> bags;
    for (int i = 0; i + 1 < kDepth; ++i) {
        bags[i].Parent = &bags[i + 1];
        bags[i].Values.insert(QStringLiteral("PaddingTop"), i);
        bags[i].Values.insert(QStringLiteral("Background"), QStringLiteral("#FF808080"));
    }
    bags[kDepth - 1].Values.insert(QStringLiteral("PaddingLeft"), 4);
    const QString key = QStringLiteral("PaddingLeft");  // made once: the lookup itself is measured
    const HashBag *cell = &bags[0];

    long long sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cell);
        for (const HashBag *bag = cell; bag != nullptr; bag = bag->Parent) {
            const auto it = bag->Values.constFind(key);
            if (it != bag->Values.cend()) {
                sum += it->toInt();
                break;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_read"] = double(allocations.Count()) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_StyleBag_ReadInherited);
BENCHMARK(BM_StyleHash_Read);
QX_BENCH_PAIR(BM_StyleBag_ReadInherited, BM_StyleHash_Read);
