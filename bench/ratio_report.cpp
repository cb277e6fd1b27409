#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0; // one frame at 60 Hz, 16.7 ms

// A goal's ratio is the `ratio` counter of a benchmark that runs the work and its baseline in
// turns (budgetSeconds 0), or the benchmark's median time over a fixed budget.
struct RatioGoal {
    const char* name;
    const char* benchmark; // benchmark name, with its arguments ("BM_Draw/1")
    double budgetSeconds;
};

// The goals of the benchmarks: load and save at most 1.10 of their baselines, a candidate
// window under 0.10 of a frame, the preview under 0.25.
constexpr RatioGoal kGoals[] = {
    {"load", "BM_LoadInTurnsWithDecode", 0},
    {"save", "BM_SaveInTurnsWithEncode", 0},
    {"repaint_horz_cand", "BM_DrawCandWindow/1", kFrameSeconds},
    {"repaint_vert_cand", "BM_DrawCandWindow/0", kFrameSeconds},
    {"repaint_preview", "BM_DrawPreview", kFrameSeconds},
    // lint with every rule at most 1.5 of the load it starts with; the contact sheet at three
    // resolutions, encoded, under 20 frames.
    {"lint", "BM_LintInTurnsWithLoad", 0},
    {"sheet", "BM_ContactSheet", kFrameSeconds},
    // Importing an fcitx5 theme at most 1.5 of loading a skin file of the same pictures.
    {"import", "BM_ImportInTurnsWithLoad", 0},
#ifdef QIRO_BENCH_PAGES
    // An edit in a page under 0.10 of a frame, a page's first display under one frame.
    {"edit_status", "BM_EditStatus", kFrameSeconds},
    // The same on a status bar of 1,000,000 × 16: no slower than an ordinary one.
    {"edit_giant_status", "BM_EditGiantStatus", kFrameSeconds},
    {"page_first_show_status", "BM_PageFirstShowStatus", kFrameSeconds},
    // An edit in the preview page, which draws three windows and four texts afresh, under 0.25
    // of a frame; its first display under one frame.
    {"edit_preview", "BM_EditPreview", kFrameSeconds},
    {"page_first_show_preview", "BM_PageFirstShowPreview", kFrameSeconds},
    {"edit_horz_cand", "BM_EditCand/0", kFrameSeconds},
    {"edit_vert_cand", "BM_EditCand/1", kFrameSeconds},
    {"page_first_show_horz_cand", "BM_PageFirstShowHorzCand", kFrameSeconds},
    // Undoing one step, with the reload and repaint, under 0.25 of a frame.
    {"undo_step", "BM_UndoStep", kFrameSeconds},
    // No goal: the editor's start-up to its exit on the offscreen platform against a bare Qt
    // Widgets window's (its first frame shows a whole page, which one empty window cannot).
    {"startup", "BM_StartupInTurnsWithBareWindow", 0},
    // No goal: the same for a program of the editor's first-frame widgets and nothing else,
    // the floor the start-up cannot go below while that frame shows the whole page.
    {"startup_floor", "BM_WidgetFloorInTurnsWithBareWindow", 0},
    // The editor's first painted frame under an X server (xcb) at most 1.05 of that floor
    // program's.
    {"startup_vs_floor", "BM_StartupVsFloorUnderXvfb", 0},
    // One repaint of the horizontal candidate page's drawing at 800 %, under 0.25 of a frame.
    {"zoom_800", "BM_Zoom800", kFrameSeconds},
    // One step of a drag on the status bar (pointer move, record, repaint) at 100 % and 800 %,
    // under 0.25 of a frame.
    {"drag_step_100", "BM_DragStep/1", kFrameSeconds},
    {"drag_step_800", "BM_DragStep/8", kFrameSeconds},
#endif
};

// Keeps the median real time and `ratio` counter of every benchmark while the console
// reporter prints the table.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single)
                continue;
            seconds[Key(run)] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                ratios[Key(run)] = ratio->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
    std::map<std::string, double> ratios;

private:
    static std::string Key(const Run& run) {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }
};

std::string GoalFilter() {
    std::string filter;
    for (const RatioGoal& goal : kGoals)
        filter += (filter.empty() ? "^(" : "|") + std::string(goal.benchmark);
    return filter + ")(/|$)";
}

// The goal's ratio, or a negative value when its benchmark is missing or failed.
double RatioOf(const RatioGoal& goal, const MedianCollector& collector) {
    if (goal.budgetSeconds == 0) {
        const auto ratio = collector.ratios.find(goal.benchmark);
        return ratio == collector.ratios.end() ? -1 : ratio->second;
    }
    const auto seconds = collector.seconds.find(goal.benchmark);
    return seconds == collector.seconds.end() ? -1 : seconds->second / goal.budgetSeconds;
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
        const double ratio = RatioOf(goal, collector);
        if (ratio < 0) {
            std::fprintf(stderr, "%s: no figures (benchmark missing or failed)\n", goal.name);
            ++missing;
        } else {
            std::printf("%s %.3f\n", goal.name, ratio);
        }
    }
    return missing == 0 ? 0 : 1;
}
