#pragma once

#include "AllocCounter.h"

#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

// Helpers for the benchmarks that build a table: ours and QStandardItemModel side by side.
namespace QXBench {

// Times build() once per iteration and reports the heap each of `rows` rows keeps
// (bytes_per_row); freeing what was built is not timed.
template <class Build>
void RunBuild(benchmark::State &state, int rows, Build build)
{
    double bytesPerRow = 0;
    for (auto _ : state) {
        const std::int64_t before = BytesInUse();
        auto built = build();
        state.PauseTiming();
        bytesPerRow = double(BytesInUse() - before) / rows;
        built.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytesPerRow;
}

// One item holding `value` with the edit role, as a cell of a QStandardItemModel is made.
inline QStandardItem *StandardItem(const QVariant &value)
{
    auto *item = new QStandardItem;
    item->setData(value, Qt::EditRole);
    return item;
}

// A QStandardItemModel of `rows` rows appended one at a time, fillRow(r, items) putting row r's
// items (StandardItem) into the list appendRow takes. One list serves every row: the model
// keeps the items, not the list.
template <class FillRow>
std::unique_ptr<QStandardItemModel> BuildStandardModel(int rows, int columns, FillRow fillRow)
{
    auto model = std::make_unique<QStandardItemModel>(0, columns);
    QList<QStandardItem *> items;
    items.reserve(columns);
    for (int r = 0; r < rows; ++r) {
        items.clear();
        fillRow(r, items);
        model->appendRow(items);
    }
    return model;
}

} // namespace QXBench
