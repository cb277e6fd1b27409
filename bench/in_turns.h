#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

// The two pieces of work in turns, each pair in alternating order, and the median of the
// pairs' time ratios as the counter `ratio`: bursts of other load on the machine fall on both
// halves of a pair alike, which separate benchmarks minutes apart cannot promise.
template <class Measured, class Baseline>
void RunInTurns(benchmark::State& state, Measured measured, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> ratios;
    bool measuredFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (measuredFirst) {
            a = seconds(measured);
            b = seconds(baseline);
        } else {
            b = seconds(baseline);
            a = seconds(measured);
        }
        measuredFirst = !measuredFirst;
        ratios.push_back(a / b);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
