#pragma once

// `run_benchmarks --ratios [benchmark options]`: runs the benchmarks that have a goal, five
// times each, and prints one `name ratio` line per goal on standard output (the usual table
// goes to standard error). Load and save are timed in turns with their baselines inside one
// benchmark, which reports the median ratio of the pairs; the repaints are their median time
// over one 60 Hz frame.
int RunRatioReport(int argc, char** argv);
