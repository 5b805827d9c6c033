// Writing numbers with a grouped two-decimal picture, as a grid column does for every visible
// cell on every paint, against QLocale's grouped fixed-point text of the same values.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/common/FormatFloat.h>

#include <QLocale>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kCount = 1000;  // values per iteration

// Amounts from cents to hundreds of millions, both signs, at full double precision.
const std::vector<double> &Values()
{
    static const std::vector<double> values = [] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> mantissa(1, 10);
        std::uniform_int_distribution<int> exponent(-2, 8), sign(0, 3);
        std::vector<double> v(kCount);
        for (double &d : v)
            d = (sign(rng) == 0 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
        return v;
    }();
    return values;
}

const QString kPicture = QStringLiteral("#,##0.00");

QLocale GroupingLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// Both sides must write the same text, or the comparison means nothing.
void CheckSameText()
{
    static const bool checked = [] {
        const QLocale locale = GroupingLocale();
        for (double d : Values()) {
            const QString ours = FormatFloat(kPicture, d), anchor = locale.toString(d, 'f', 2);
            if (ours != anchor) {
                std::fprintf(stderr, "FormatFloat gives %s, QLocale %s for %.17g\n", qPrintable(ours), qPrintable(anchor), d);
                std::abort();
            }
        }
        return true;
    }();
    (void)checked;
}

template <class Format>
void Run(benchmark::State &state, Format format)
{
    CheckSameText();
    const std::vector<double> &values = Values();
    qsizetype length = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        for (double d : values)
            length += format(d).size();
    }
    benchmark::DoNotOptimize(length);
    state.counters["allocs_per_value"] = double(allocations.Count()) / double(state.iterations() * kCount);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_FormatFloat_Ours(benchmark::State &state)
{
    Run(state, [](double d) { return FormatFloat(kPicture, d); });
}

// The picture parsed once, as a grid keeps it per style.
void BM_FormatFloat_OursPrepared(benchmark::State &state)
{
    const TQXNumberPicture picture(kPicture);
    Run(state, [&picture](double d) { return picture.Format(d); });
}

void BM_FormatFloat_QLocale(benchmark::State &state)
{
    const QLocale locale = GroupingLocale();
    Run(state, [&locale](double d) { return locale.toString(d, 'f', 2); });
}

} // namespace

BENCHMARK(BM_FormatFloat_Ours);
BENCHMARK(BM_FormatFloat_OursPrepared);
BENCHMARK(BM_FormatFloat_QLocale);
QX_BENCH_PAIR(BM_FormatFloat_Ours, BM_FormatFloat_QLocale);
