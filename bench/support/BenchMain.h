#pragma once

// Side-by-side pairs: after the run, the main prints ours / anchor for each registered pair
// whose two benchmarks both ran. Register at namespace scope:
//   QX_BENCH_PAIR(BM_Value_CompareInt, BM_QVariant_CompareInt);
// Speed-ups of our own: two of our paths to one result (a partial repaint and the full one),
// printed as baseline / fast, apart from the pairs with an anchor:
//   QX_BENCH_SPEEDUP(BM_Scene_OneSpritePaint_Ours, BM_Scene_FullPaint_Ours);
namespace QXBench {
bool RegisterPair(const char *ours, const char *anchor);
bool RegisterSpeedup(const char *fast, const char *baseline);
}

#define QX_BENCH_PAIR(ours, anchor) \
    static const bool qxBenchPair_##ours##_##anchor = ::QXBench::RegisterPair(#ours, #anchor)
#define QX_BENCH_SPEEDUP(fast, baseline) \
    static const bool qxBenchSpeedup_##fast##_##baseline = ::QXBench::RegisterSpeedup(#fast, #baseline)
