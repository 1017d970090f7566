// Eval of the benchmark texts for 10 million varying x, against muparser and native lambdas, in
// one run; then parsing. Prints a table of ns per evaluation and the ratios at the end.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "expr/eval.h"
#include "expr/parse.h"
#include "expr/program.h"

namespace {

// Six expressions are each timed by six evaluators over the same x values, and the figures meet in
// a table at the end. register_subject names a run by the text plus a suffix; sweep calls an
// evaluator once per x, while sweep_blocks hands it arrays. Both report an item count, from which
// TableReporter works out the time per item. main looks the figures up under the same names, so a
// suffix changed in register_subject has to change in main's parts as well.
constexpr int kSamples = 10'000'000;
constexpr double kFirstX = -2.0;
// The range is half open: the last x is -2 + 9,999,999 * 4e-7, one step short of 2.
constexpr double kStepX = 4.0 / kSamples;

struct Subject {
    const char* text;      // the program's syntax
    // Kept apart because the constant e is spelled _e in muparser.
    const char* muparser;  // the same expression for muparser
    double (*native)(double);
};

// The registered benchmarks keep references to these elements and run later, so the array has to
// outlive registration. For sqrt(1-x^2) the native form gives NaN wherever |x| > 1, which turns
// its sum into NaN; the sums only keep the work alive and are not compared.
const Subject kSubjects[] = {
    {"sin(x)^2+3*x", "sin(x)^2+3*x",
     [](double x) {
         const double s = std::sin(x);
         return s * s + 3 * x;
     }},
    {"abs(x-1)/x", "abs(x-1)/x", [](double x) { return std::fabs(x - 1) / x; }},
    {"sqrt(1-x^2)", "sqrt(1-x^2)", [](double x) { return std::sqrt(1 - x * x); }},
    {"x^3-2*x+1", "x^3-2*x+1", [](double x) { return x * x * x - 2 * x + 1; }},
    {"e^(-x^2)*cos(10*x)", "_e^(-x^2)*cos(10*x)",
     [](double x) { return std::exp(-x * x) * std::cos(10 * x); }},
    {"max(sin(x),cos(x))*ln(x+5)", "max(sin(x),cos(x))*ln(x+5)",
     [](double x) { return std::max(std::sin(x), std::cos(x)) * std::log(x + 5); }},
};

template <class F>
void sweep(benchmark::State& state, F&& f)
{
    for (auto _ : state) {
        double sum = 0;
        // x comes from the index rather than from repeated adding, so rounding errors do not pile
        // up and sweep_blocks reaches the same values with (start + i).
        for (int i = 0; i < kSamples; ++i) sum += f(kFirstX + i * kStepX);
        benchmark::DoNotOptimize(sum);
    }
    // This becomes the items_per_second counter that TableReporter reads; without it the table
    // would show ns per whole pass.
    state.SetItemsProcessed(state.iterations() * kSamples);
}

// The block-wise peers take the same x values, a block at a time.
constexpr int kBlock = 1024;

template <class F>
void sweep_blocks(benchmark::State& state, F&& f)
{
    std::array<double, kBlock> x{};
    std::array<double, kBlock> out{};
    for (auto _ : state) {
        double sum = 0;
        for (int start = 0; start < kSamples; start += kBlock) {
            // The last block is short: 9765 full blocks cover 9,999,360 samples and leave 640.
            const int n = std::min(kBlock, kSamples - start);
            for (int i = 0; i < n; ++i) x[i] = kFirstX + (start + i) * kStepX;
            f(x.data(), out.data(), n);
            for (int i = 0; i < n; ++i) sum += out[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

Parse::Tree parse_or_die(const char* text)
{
    std::string message;
    Parse::Tree tree = Parse::ParseExpr(text, message);
    if (!tree) std::fprintf(stderr, "%s: %s\n", text, message.c_str());
    return tree;
}

// The lambdas only run inside RunSpecifiedBenchmarks, hence the capture of s by reference to a
// lasting Subject. Parsing and parser set-up stand before the sweep, outside the timed loop.
void register_subject(const Subject& s)
{
    const std::string name = s.text;
    benchmark::RegisterBenchmark((name + "/tree walk").c_str(), [&s](benchmark::State& state) {
        const Parse::Tree tree = parse_or_die(s.text);
        sweep(state, [&tree](double x) { return Parse::EvalTree(tree, x, 0); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/Eval").c_str(), [&s](benchmark::State& state) {
        const Parse::Tree tree = parse_or_die(s.text);
        sweep(state, [&tree](double x) { return Parse::Eval(tree, x, 0); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/Program block").c_str(), [&s](benchmark::State& state) {
        const Parse::Program program(parse_or_die(s.text));
        sweep_blocks(state, [&program](const double* x, double* out, int n) {
            program.Eval(std::span<const double>(x, n), 0, std::span<double>(out, n));
        });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/muparser bulk").c_str(), [&s](benchmark::State& state) {
        mu::Parser parser;
        std::array<double, kBlock> var{};
        parser.DefineVar("x", var.data());
        parser.SetExpr(s.muparser);
        sweep_blocks(state, [&](const double* x, double* out, int n) {
            // muparser reads x through the address given to DefineVar, so each block is copied
            // into that bound array first; the copy is part of the measured time. In bulk mode,
            // result i uses var[i].
            std::copy_n(x, n, var.data());
            parser.Eval(out, n);
        });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/muparser").c_str(), [&s](benchmark::State& state) {
        mu::Parser parser;
        double var = 0;
        parser.DefineVar("x", &var);
        parser.SetExpr(s.muparser);
        sweep(state, [&](double x) {
            var = x;
            return parser.Eval();
        });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/native").c_str(), [&s](benchmark::State& state) {
        // The lambda arrives as a function pointer, so the native figure includes a call through
        // it for each x.
        sweep(state, s.native);
    })->Unit(benchmark::kMillisecond);
}

constexpr const char* kParseText = "sin(x)^2+x-abs(x-1)/x+sqrt(1-x^2)*e^(-x^2)+max(x,y)*ln(x+25)";
constexpr int kParses = 1'000'000;

void BM_Parse(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kParses; ++i) {
            std::string message;
            Parse::Tree tree = Parse::ParseExpr(kParseText, message);
            // The tree dies at the end of each pass, so the time per parse includes freeing it.
            benchmark::DoNotOptimize(tree.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kParses);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// Collects ns per item of every run for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as mean and median are left out, and a run with no iterations would
            // divide by zero below.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto items = run.counters.find("items_per_second");
            // With the counter present, seconds cancels out and ns is 1e9 over the rate: 2e8 items
            // per second at 0.05 s per iteration is 1e7 items, hence 5 ns.
            const double per_iteration =
                items == run.counters.end() ? 1 : items->second.value * seconds;
            // With repetitions, the quickest one: the least disturbed by a busy machine.
            const double ns = seconds * 1e9 / per_iteration;
            const std::string name = run.run_name.str();
            const auto known = ns_per_item.find(name);
            if (known == ns_per_item.end() || ns < known->second) ns_per_item[name] = ns;
        }
    }
    std::map<std::string, double> ns_per_item;
};

}  // namespace

int main(int argc, char** argv)
{
    // muparser's bulk mode runs on OpenMP threads; one thread keeps the comparison per core (and
    // the shared machine quiet). The run-time reads the setting when it loads, hence the restart.
    if (!std::getenv("OMP_NUM_THREADS")) {
        // The restarted process finds the variable set and skips this block, so it restarts once
        // at most. argv is still whole here because Initialize, which removes the flags it knows,
        // comes later. If execv fails it returns, and the run goes on in this process.
        setenv("OMP_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
    }
    for (const Subject& s : kSubjects) register_subject(s);
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.ns_per_item;
    std::printf("\nns per evaluation (10 million x per text), one thread\n");
    std::printf("%-28s %7s %7s %7s %7s %7s %7s | %7s %7s %7s %7s\n", "text", "walk", "Eval",
                "block", "mup", "mupbulk", "native", "E/mup", "E/nat", "blk/mup", "blk/nat");
    for (const Subject& s : kSubjects) {
        const std::string n = s.text;
        const char* parts[] = {"/tree walk", "/Eval",          "/Program block",
                               "/muparser",  "/muparser bulk", "/native"};
        // The order follows parts: 1 is Eval, 2 the block form, 3 and 4 muparser's two modes, 5
        // native. The ratios below use these indices, and a ratio under 1 means the program's
        // evaluator is quicker: 20 ns against 40 gives 0.50.
        double v[6];
        bool complete = true;
        for (int i = 0; i < 6; ++i) {
            const auto it = t.find(n + parts[i]);
            complete = complete && it != t.end();
            v[i] = complete ? it->second : 0;
        }
        // A filter on the command line can leave some of the six runs out; such a text gets no
        // row.
        if (!complete) continue;
        // Block evaluation is held against the better of muparser's two modes.
        const double best_muparser = std::min(v[3], v[4]);
        std::printf("%-28s %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f | %7.2f %7.2f %7.2f %7.2f\n", s.text,
                    v[0], v[1], v[2], v[3], v[4], v[5], v[1] / v[3], v[1] / v[5],
                    v[2] / best_muparser, v[2] / v[5]);
    }
    if (t.count("BM_Parse"))
        std::printf(
            "\nParseExpr (compiled form included): %.0f ns per parse of a %zu-character text\n",
            t["BM_Parse"], std::string(kParseText).size());
    benchmark::Shutdown();
    return 0;
}
