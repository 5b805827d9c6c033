// One cell edited under a whole item chain: a default provider sorted on Region, a filter on
// Amount, a grouping on Region (every group expanded, its sums read once) and a listener at the
// top. The edited field, Price, is neither sorted, filtered nor grouped, so the edit travels up
// as one item update, which each provider places by its data row -> item look-up. Each edit
// writes one of 256 rows spread over the table, in turn, as a user moving about would. The pair
// compares a table of 1,000,000 rows with one of 1,000: the cost of an edit must not grow with
// the table.
#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

using namespace QXGrids;

namespace {

constexpr int kKey = 0, kRegion = 1, kAmount = 2, kPrice = 3;

// Counts what reaches the top of the chain.
class CountingListener : public TQXGridItemChangeListener {
public:
    long updates = 0, others = 0;
    void Reset() override { ++others; }
    void Refresh() override { ++others; }
    void ItemInserted(int) override { ++others; }
    void ItemDeleted(int) override { ++others; }
    void ItemUpdated(int) override { ++updates; }
    void ItemChecked(int) override { ++others; }
    void ItemStateChanged(int) override { ++others; }
};

struct Chain {
    TQXSimpleDataProvider data;
    TQXDefaultGridItemProvider items;
    std::unique_ptr<TQXGridFilteredItemProvider> filtered;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;
    CountingListener top;
    static constexpr int kEdited = 256;
    std::array<int, kEdited> editedRows{};
    unsigned edits = 0;  // across runs, so that each edit changes its cell

    explicit Chain(int rows)
    {
        data.InsertColumns(0, {"Key", "Region", "Amount", "Price"},
                           {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric, ValueTypeNumeric});
        QStringList regions;
        for (int i = 0; i < 16; ++i)
            regions << QStringLiteral("R%1").arg(i);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> region(0, 15), amount(0, 999);
        std::uniform_real_distribution<double> price(1, 1000);
        data.BeginUpdate();
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r, regions[region(rng)], amount(rng), price(rng)});
        data.EndUpdate(false);
        items.SetDataSource(&data);
        items.OrderBy({kRegion}, {SortAscending}, false);
        filtered = TQXGridFilteredItemProvider::Create(&items);
        filtered->AddFilter(kAmount, QStringLiteral("value >= 100"));
        grouped = TQXGridGroupedItemProvider::Create(filtered.get());
        grouped->SetExpandWhenGrouping(true);
        grouped->GroupBy({kRegion});
        grouped->AddListener(&top);
        // Footers have read the sums: an edit must drop what is cached for its groups.
        const TQXGridGroupItem *root = grouped->GetRootItem();
        for (int i = 0; i < root->GetCount() - 1; ++i)
            benchmark::DoNotOptimize(static_cast<const TQXGridGroupItem *>(root->GetItem(i))->GetSum(kPrice));
        // Rows spread over the table that the filter shows, edited in turn.
        for (int i = 0, row = 0; i < kEdited; ++i, ++row) {
            row = std::max(row, int(std::uint64_t(i) * std::uint64_t(rows) / kEdited));
            while (data.GetData(row, kAmount).AsInteger() < 100)
                ++row;
            editedRows[std::size_t(i)] = row;
        }
    }
};

// Built once per size and kept for the process: building a million rows takes seconds.
Chain &ChainOf(int rows)
{
    static std::map<int, std::unique_ptr<Chain>> chains;
    std::unique_ptr<Chain> &chain = chains[rows];
    if (!chain)
        chain = std::make_unique<Chain>(rows);
    return *chain;
}

void EditOneCell(benchmark::State &state, int rows)
{
    Chain &chain = ChainOf(rows);
    const long updatesBefore = chain.top.updates;
    const long othersBefore = chain.top.others;
    for (auto _ : state) {
        // Each round over the rows writes the other value, so each edit is a change.
        const unsigned edit = chain.edits++;
        chain.data.SetData(chain.editedRows[edit % Chain::kEdited], kPrice, 1.5 + (edit / Chain::kEdited) % 2);
    }
    // Every edit reached the top as one item update and nothing else.
    if (chain.top.updates - updatesBefore != long(state.iterations()) || chain.top.others != othersBefore)
        state.SkipWithError("the edits did not arrive as item updates");
    state.counters["rows"] = rows;
}

void BM_Chain_EditOneCell_1M(benchmark::State &state) { EditOneCell(state, 1000000); }
void BM_Chain_EditOneCell_1K(benchmark::State &state) { EditOneCell(state, 1000); }

} // namespace

BENCHMARK(BM_Chain_EditOneCell_1M);
BENCHMARK(BM_Chain_EditOneCell_1K);
QX_BENCH_PAIR(BM_Chain_EditOneCell_1M, BM_Chain_EditOneCell_1K);
