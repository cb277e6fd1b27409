// Starts Qt on the offscreen platform (pictures and fonts need it), then runs the benchmarks.
//   run_benchmarks [benchmark options]    the Google Benchmark table
//   run_benchmarks --ratios [options]     one `name ratio` line per goal (ratio_report.h)
//   run_benchmarks --write-skin PATH      writes the benchmark skin, prints `decoded_bytes N`
#include "cjk_fonts.h"
#include "ratio_report.h"
#include "synthetic_skin.h"
#include "unattended_prompts.h"

#ifdef QIRO_BENCH_PAGES
#include <QApplication>
#else
#include <QGuiApplication>
#endif
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

int WriteSkin(const char* path) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    if (!skin->SaveToFile(QString::fromLocal8Bit(path), prompts)) {
        std::fprintf(stderr, "run_benchmarks: cannot write %s\n", path);
        return 1;
    }
    std::printf("decoded_bytes %llu\n",
                static_cast<unsigned long long>(DecodedPictureBytes(*skin)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef QIRO_BENCH_PAGES
    QApplication app(argc, argv); // the pages are widgets
#else
    QGuiApplication app(argc, argv);
#endif
    InstallCjkFontSubstitutions();
    if (argc == 3 && std::strcmp(argv[1], "--write-skin") == 0)
        return WriteSkin(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--ratios") == 0) {
        argv[1] = argv[0];
        return RunRatioReport(argc - 1, argv + 1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
