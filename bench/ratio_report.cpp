#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0; // one frame at 60 Hz, 16.7 ms

struct RatioGoal {
    const char* name;
    const char* measured; // benchmark name, with its arguments ("BM_Draw/1")
    const char* baseline; // benchmark of the unavoidable work, or nullptr
    double budgetSeconds; // the denominator when there is no baseline benchmark
};

// The goals of the benchmarks: load and save at most 1.10 of their baselines, a candidate
// window under 0.10 of a frame, the preview under 0.25.
constexpr RatioGoal kGoals[] = {
    {"load", "BM_LoadFromFile", "BM_DecodePngBlobs", 0},
    {"save", "BM_SaveToFile", "BM_EncodePngPictures", 0},
    {"repaint_horz_cand", "BM_DrawCandWindow/1", nullptr, kFrameSeconds},
    {"repaint_vert_cand", "BM_DrawCandWindow/0", nullptr, kFrameSeconds},
    {"repaint_preview", "BM_DrawPreview", nullptr, kFrameSeconds},
};

// Keeps the median real time of every benchmark while the console reporter prints the table.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single)
                seconds[Key(run)] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;

private:
    static std::string Key(const Run& run) {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }
};

std::string GoalFilter() {
    std::string filter;
    for (const RatioGoal& goal : kGoals) {
        for (const char* name : {goal.measured, goal.baseline}) {
            if (name)
                filter += (filter.empty() ? "^(" : "|") + std::string(name);
        }
    }
    return filter + ")(/|$)";
}

} // namespace

int RunRatioReport(int argc, char** argv) {
    std::vector<std::string> storage = {"--benchmark_filter=" + GoalFilter(),
                                        "--benchmark_repetitions=5",
                                        "--benchmark_report_aggregates_only=true"};
    std::vector<char*> arguments = {argv[0]};
    for (std::string& option : storage)
        arguments.push_back(option.data());
    for (int i = 1; i < argc; ++i) // later options win, so the caller's come last
        arguments.push_back(argv[i]);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;

    MedianCollector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    int missing = 0;
    for (const RatioGoal& goal : kGoals) {
        const auto measured = collector.seconds.find(goal.measured);
        const auto baseline =
            goal.baseline ? collector.seconds.find(goal.baseline) : collector.seconds.end();
        const double denominator =
            goal.baseline ? (baseline != collector.seconds.end() ? baseline->second : 0)
                          : goal.budgetSeconds;
        if (measured == collector.seconds.end() || denominator <= 0) {
            std::fprintf(stderr, "%s: no figures (benchmark missing or failed)\n", goal.name);
            ++missing;
            continue;
        }
        std::printf("%s %.3f\n", goal.name, measured->second / denominator);
    }
    return missing == 0 ? 0 : 1;
}
