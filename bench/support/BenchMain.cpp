// The main of every benchmark program: the application object first, then the benchmarks,
// then the ratio of each side-by-side pair.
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

std::vector<std::pair<std::string, std::string>> &Pairs()
{
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

// The console output plus a note of each run's time per iteration, keyed by name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace

bool RegisterPair(const char *ours, const char *anchor)
{
    Pairs().emplace_back(ours, anchor);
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
    bool header = false;
    for (const auto &[ours, anchor] : QXBench::Pairs()) {
        // Match "BM_X" as well as "BM_X/arguments".
        for (const auto &[name, time] : reporter.Times) {
            if (name != ours && name.rfind(ours + "/", 0) != 0)
                continue;
            const std::string anchorName = anchor + name.substr(ours.size());
            const auto other = reporter.Times.find(anchorName);
            if (other == reporter.Times.end() || other->second <= 0)
                continue;
            if (!header) {
                std::printf("\nSide by side (ours / anchor, lower is better):\n");
                header = true;
            }
            std::printf("  %-48s / %-48s = %.3f\n", name.c_str(), anchorName.c_str(), time / other->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
