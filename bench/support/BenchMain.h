#pragma once

// Side-by-side pairs: after the run, the main prints ours / anchor for each registered pair
// whose two benchmarks both ran. Register at namespace scope:
//   QX_BENCH_PAIR(BM_Value_CompareInt, BM_QVariant_CompareInt);
namespace QXBench {
bool RegisterPair(const char *ours, const char *anchor);
}

#define QX_BENCH_PAIR(ours, anchor) \
    static const bool qxBenchPair_##ours##_##anchor = ::QXBench::RegisterPair(#ours, #anchor)
