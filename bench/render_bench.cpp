// Drawing the bundled sample skin as the editor does on every paint of a page.
#include "cand_window.h"
#include "preview.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_file.h"
#include "status_bar.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The skin is read from disk on the first call only. Both statics then last until the program
// ends, so later calls in the timed loops cost little more than a flag test. The skin stands
// before the flag because the flag's initializer fills it.
const CSkinData& SampleSkin() {
    static CSkinData skin;
    static const bool loaded =
        ReadSkinFile(skin, QStringLiteral(QIRO_SOURCE_DIR "/examples/Sample.ims")) ==
        SkinReadResult::Ok;
    if (!loaded)
        std::fprintf(stderr, "the sample skin cannot be read\n");
    return skin;
}

// The argument picks the layout: 1 draws the horizontal window, 0 the vertical one. It also
// becomes part of the name, and the ratio report looks up `BM_DrawCandWindow/1` and `/0`.
void BM_DrawCandWindow(benchmark::State& state) {
    const bool horizontal = state.range(0) != 0;
    const QImage dc = CreateDeviceContext(96);
    for (auto _ : state) {
        // The picture dies at the end of each pass, so releasing it is timed along with the
        // drawing.
        PicturePtr picture = DrawCandWindow(SampleSkin(), dc, horizontal);
        benchmark::DoNotOptimize(picture);
    }
    state.SetLabel(horizontal ? "horizontal" : "vertical");
}
BENCHMARK(BM_DrawCandWindow)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DrawStatusBar(benchmark::State& state) {
    for (auto _ : state) {
        PicturePtr picture = DrawStatusBar(SampleSkin(), 0, 1, 1);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_DrawStatusBar)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The ratio report divides the median by one 60 Hz frame: 1,000 µs over 16,667 µs gives 0.060.
void BM_DrawPreview(benchmark::State& state) {
    const QImage dc = CreateDeviceContext(96);
    for (auto _ : state) {
        PicturePtr picture = DrawPreview(SampleSkin(), dc);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_DrawPreview)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
