// Evaluating and parsing "(a + b) * 2 - c / 4"-shaped expressions, against muparser (a
// compiled evaluator for doubles) on the same work.
//   Eval:  one evaluation per iteration, a, b and c changing between evaluations; ours binds
//          its identifiers once, on the first evaluation, like every owner of a tree.
//   Parse: one distinct expression per iteration (100,000 of them) made ready to evaluate and
//          evaluated once: for muparser SetExpr plus the first Eval, since it compiles (and
//          binds its variables) lazily; for ours Parse plus the first Evaluate, which binds the
//          identifiers. Our tree is freed within the iteration, as muparser's code is on the
//          next SetExpr.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/expressions/ExpressionParser.h>
#include <qxgrids/expressions/ExpressionRuntime.h>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <random>
#include <string>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kEvaluations = 1000000;
constexpr int kExpressions = 100000;
constexpr std::size_t kInputs = 1024;  // a power of two: inputs are walked with a mask

struct Inputs {
    double a, b, c;
};

const std::vector<Inputs> &InputTable()
{
    static const std::vector<Inputs> table = [] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
        std::vector<Inputs> t(kInputs);
        for (Inputs &in : t)
            in = {dist(rng), dist(rng), dist(rng)};
        return t;
    }();
    return table;
}

// The identifiers a, b and c, read from fields the benchmark changes.
class BenchRuntime : public TQXExpressionRuntime {
public:
    enum Key { A, B, C };
    double a = 0, b = 0, c = 0;
    BenchRuntime()
    {
        AddIdent(A, QStringLiteral("a"));
        AddIdent(B, QStringLiteral("b"));
        AddIdent(C, QStringLiteral("c"));
    }
    TQXValue EvaluateIdent(int ident) override
    {
        switch (ident) {
        case A: return a;
        case B: return b;
        case C: return c;
        default: return TQXExpressionRuntime::EvaluateIdent(ident);
        }
    }
};

const char *const kExpression = "(a + b) * 2 - c / 4";

// "(a + b) * 2 - c / 4" with the two constants varied, all distinct.
std::string DistinctExpression(int i)
{
    return "(a + b) * " + std::to_string(i % 1000 + 2) + " - c / " + std::to_string(i / 1000 + 4);
}

void BM_Expr_Eval_Ours(benchmark::State &state)
{
    const auto tree = TQXExpressionParser::Parse(QString::fromLatin1(kExpression));
    BenchRuntime runtime;
    const auto &inputs = InputTable();
    std::size_t i = 0;
    double sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        const Inputs &in = inputs[i++ & (kInputs - 1)];
        runtime.a = in.a;
        runtime.b = in.b;
        runtime.c = in.c;
        sum += tree->Evaluate(runtime).AsDouble();
    }
    state.counters["allocs_per_eval"] = double(allocations.Count()) / double(state.iterations());
    benchmark::DoNotOptimize(sum);
}

void BM_Expr_Eval_muParser(benchmark::State &state)
{
    mu::Parser parser;
    double a = 0, b = 0, c = 0;
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.DefineVar("c", &c);
    parser.SetExpr(kExpression);
    const auto &inputs = InputTable();
    std::size_t i = 0;
    double sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        const Inputs &in = inputs[i++ & (kInputs - 1)];
        a = in.a;
        b = in.b;
        c = in.c;
        sum += parser.Eval();
    }
    state.counters["allocs_per_eval"] = double(allocations.Count()) / double(state.iterations());
    benchmark::DoNotOptimize(sum);
}

void BM_Expr_Parse_Ours(benchmark::State &state)
{
    std::vector<QString> texts;
    texts.reserve(kExpressions);
    for (int i = 0; i < kExpressions; ++i)
        texts.push_back(QString::fromStdString(DistinctExpression(i)));
    BenchRuntime runtime;
    runtime.a = 1;
    runtime.b = 2;
    runtime.c = 3;
    std::size_t i = 0;
    double sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        const auto tree = TQXExpressionParser::Parse(texts[i++ % texts.size()]);
        sum += tree->Evaluate(runtime).AsDouble();
    }
    state.counters["allocs_per_parse"] = double(allocations.Count()) / double(state.iterations());
    benchmark::DoNotOptimize(sum);
}

void BM_Expr_Parse_muParser(benchmark::State &state)
{
    std::vector<std::string> texts;
    texts.reserve(kExpressions);
    for (int i = 0; i < kExpressions; ++i)
        texts.push_back(DistinctExpression(i));
    mu::Parser parser;
    double a = 1, b = 2, c = 3;
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.DefineVar("c", &c);
    std::size_t i = 0;
    double sum = 0;
    QXBench::AllocationScope allocations;
    for (auto _ : state) {
        parser.SetExpr(texts[i++ % texts.size()]);
        sum += parser.Eval();
    }
    state.counters["allocs_per_parse"] = double(allocations.Count()) / double(state.iterations());
    benchmark::DoNotOptimize(sum);
}

} // namespace

BENCHMARK(BM_Expr_Eval_Ours)->Iterations(kEvaluations);
BENCHMARK(BM_Expr_Eval_muParser)->Iterations(kEvaluations);
BENCHMARK(BM_Expr_Parse_Ours)->Iterations(kExpressions);
BENCHMARK(BM_Expr_Parse_muParser)->Iterations(kExpressions);
QX_BENCH_PAIR(BM_Expr_Eval_Ours, BM_Expr_Eval_muParser);
QX_BENCH_PAIR(BM_Expr_Parse_Ours, BM_Expr_Parse_muParser);
