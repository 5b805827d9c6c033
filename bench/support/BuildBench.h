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

// A QStandardItemModel of `rows` rows, row r holding the values rowValues(r) (a list of
// QVariants) as one item each, set with the edit role.
template <class RowValues>
std::unique_ptr<QStandardItemModel> BuildStandardModel(int rows, int columns, RowValues rowValues)
{
    auto model = std::make_unique<QStandardItemModel>(0, columns);
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem *> row;
        row.reserve(columns);
        for (const QVariant &v : rowValues(r)) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            row.append(item);
        }
        model->appendRow(row);
    }
    return model;
}

} // namespace QXBench
