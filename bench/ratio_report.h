#pragma once

// `run_benchmarks --ratios [benchmark options]`: runs the benchmarks that have a goal, each
// several times, and prints one `name ratio` line per goal on standard output (the usual
// table goes to standard error). A ratio is the median time of the measured benchmark over
// the median of its baseline from the same run, or over a fixed budget such as one frame.
int RunRatioReport(int argc, char** argv);
