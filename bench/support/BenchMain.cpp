// The main of every benchmark program: the application object first, then the benchmarks,
// then the ratio of each side-by-side pair and each speed-up of our own.
#include "BenchMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QXBench {
namespace {

using NamePairs = std::vector<std::pair<std::string, std::string>>;

NamePairs &Pairs()
{
    static NamePairs pairs;
    return pairs;
}

NamePairs &Speedups()
{
    static NamePairs speedups;
    return speedups;
}

struct Timing {
    std::string name;  // as the table shows it, run options included ("BM_X/iterations:3")
    double time = 0;   // seconds per iteration, whatever unit the table shows
};

// The console output plus a note of each run's time, keyed by the benchmark and its arguments
// ("BM_X", "BM_X/1000") without the run options, which two sides of a pair may set apart.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Timing> Times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            Times[key] = Timing{run.benchmark_name(), run.real_accumulated_time / double(run.iterations)};
        }
    }
};

// Calls print(timing, otherTiming) for each run of `first` ("BM_X" as well as "BM_X/arguments")
// whose counterpart of `second`, with the same arguments, ran too.
template <class Print>
void ForEachRunPair(const std::map<std::string, Timing> &times, const std::string &first,
                    const std::string &second, Print print)
{
    for (const auto &[key, timing] : times) {
        if (key != first && key.rfind(first + "/", 0) != 0)
            continue;
        const auto other = times.find(second + key.substr(first.size()));
        if (other != times.end() && timing.time > 0 && other->second.time > 0)
            print(timing, other->second);
    }
}

void PrintPairs(const std::map<std::string, Timing> &times)
{
    bool header = false;
    for (const auto &[ours, anchor] : Pairs())
        ForEachRunPair(times, ours, anchor, [&](const Timing &our, const Timing &their) {
            if (!header) {
                std::printf("\nSide by side (ours / anchor, lower is better):\n");
                header = true;
            }
            std::printf("  %-48s / %-48s = %.3f\n", our.name.c_str(), their.name.c_str(), our.time / their.time);
        });
}

void PrintSpeedups(const std::map<std::string, Timing> &times)
{
    bool header = false;
    for (const auto &[fast, baseline] : Speedups())
        ForEachRunPair(times, fast, baseline, [&](const Timing &quick, const Timing &base) {
            if (!header) {
                std::printf("\nSpeed-ups of our own (baseline / fast, higher is better):\n");
                header = true;
            }
            std::printf("  %-48s / %-48s = %.1fx\n", base.name.c_str(), quick.name.c_str(), base.time / quick.time);
        });
}

} // namespace

bool RegisterPair(const char *ours, const char *anchor)
{
    Pairs().emplace_back(ours, anchor);
    return true;
}

bool RegisterSpeedup(const char *fast, const char *baseline)
{
    Speedups().emplace_back(fast, baseline);
    return true;
}

} // namespace QXBench

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QXBench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    QXBench::PrintPairs(reporter.Times);
    QXBench::PrintSpeedups(reporter.Times);
    benchmark::Shutdown();
    return 0;
}
