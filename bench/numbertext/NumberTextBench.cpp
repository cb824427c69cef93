// Number text against the C library's conversions, on the values the fields typically hold.
//
// Each benchmark converts the whole set of field values once per iteration; the pairs run in
// the same process on the same values. After the runs, the ratio of our time to the C
// library's is printed for each pair (goal: at most 1.0), from the median of several
// repetitions so that other work on the machine weighs less.

#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace quorvex;

const std::vector<std::string> kFieldTexts = {
    "3072", "22.7",  "100.00", "2444", "10.001", "1.800", "12.950", "35.5",
    "6000", "23.50", "0.125",  "152",  "4.000",  "2.35",  "1234.5", "68"};

const std::vector<double> kFieldValues = {3072, 22.7, 100,   2444, 10.001, 1.8,  12.95,  35.5,
                                          6000, 23.5, 0.125, 152,  4,      2.35, 1234.5, 12.747};

void BM_ParseNumber(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : kFieldTexts)
            benchmark::DoNotOptimize(ParseNumber(text));
}

void BM_strtold(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : kFieldTexts)
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
}

void BM_FormatFixed(benchmark::State& state) {
    for (auto _ : state)
        for (const double value : kFieldValues)
            benchmark::DoNotOptimize(FormatFixed(value, 8, 2));
}

void BM_snprintf_2f(benchmark::State& state) {
    char text[64];
    for (auto _ : state)
        for (const double value : kFieldValues) {
            std::snprintf(text, sizeof text, "%.2f", value);
            benchmark::DoNotOptimize(text);
            benchmark::ClobberMemory();
        }
}

void BM_FormatGeneral(benchmark::State& state) {
    for (auto _ : state)
        for (const double value : kFieldValues)
            benchmark::DoNotOptimize(FormatGeneral(value));
}

void BM_snprintf_15g(benchmark::State& state) {
    char text[64];
    for (auto _ : state)
        for (const double value : kFieldValues) {
            std::snprintf(text, sizeof text, "%.15g", value);
            benchmark::DoNotOptimize(text);
            benchmark::ClobberMemory();
        }
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_ParseNumber)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_strtold)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_FormatFixed)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_snprintf_2f)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_FormatGeneral)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_snprintf_15g)->Repetitions(kRepetitions)->DisplayAggregatesOnly();

// Shows the usual table and keeps each benchmark's median CPU time for the ratios.
class MedianKeeper : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const struct {
        const char* label;
        const char* ours;
        const char* theirs;
    } pairs[] = {{"ParseNumber/strtold", "BM_ParseNumber", "BM_strtold"},
                 {"FormatFixed/snprintf(\"%.2f\")", "BM_FormatFixed", "BM_snprintf_2f"},
                 {"FormatGeneral/snprintf(\"%.15g\")", "BM_FormatGeneral", "BM_snprintf_15g"}};
    for (const auto& pair : pairs) {
        const auto ours = reporter.medians.find(pair.ours);
        const auto theirs = reporter.medians.find(pair.theirs);
        if (ours == reporter.medians.end() || theirs == reporter.medians.end())
            continue; // filtered out on the command line
        std::printf("ratio %s: %.2f\n", pair.label, ours->second / theirs->second);
    }
    return 0;
}
