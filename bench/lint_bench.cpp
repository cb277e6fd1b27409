// `qiro-skin lint` against the load it starts with, and the contact sheet of the sample skin.
#include "contact_sheet.h"
#include "in_turns.h"
#include "skin_data.h"
#include "skin_file.h"
#include "skin_lint.h"
#include "synthetic_skin.h"
#include "unattended_prompts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// The synthetic skin saved once, as lint reads it from a file.
const QString& SyntheticSkinFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("lint.ims"));
        UnattendedPrompts prompts(/*echoMessages=*/true);
        if (!folder.isValid() || !SyntheticSkin()->SaveToFile(file, prompts)) {
            std::fprintf(stderr, "cannot write the benchmark skin\n");
            std::exit(1);
        }
        return file;
    }();
    return path;
}

// Load and every rule, as the command runs them, in turns with the load alone.
void BM_LintInTurnsWithLoad(benchmark::State& state) {
    const QString& path = SyntheticSkinFile();
    RunInTurns(
        state,
        [&] {
            CSkinData skin;
            skin.LoadFromFile(path);
            benchmark::DoNotOptimize(LintSkin(skin, 96));
        },
        [&] {
            CSkinData skin;
            skin.LoadFromFile(path);
        });
}
BENCHMARK(BM_LintInTurnsWithLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The sheet at three resolutions, drawn and encoded as the command writes it.
void BM_ContactSheet(benchmark::State& state) {
    CSkinData skin;
    if (ReadSkinFile(skin, QStringLiteral(QIRO_SOURCE_DIR "/examples/Sample.ims")) !=
        SkinReadResult::Ok) {
        state.SkipWithError("the sample skin cannot be read");
        return;
    }
    for (auto _ : state) {
        PicturePtr sheet = DrawContactSheet(skin, {96, 144, 192});
        benchmark::DoNotOptimize(EncodeSheetPng(*sheet));
    }
}
BENCHMARK(BM_ContactSheet)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
