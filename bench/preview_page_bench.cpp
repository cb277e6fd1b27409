// The preview page as a designer uses it: a part's place typed into a field, through its
// write-back, the change report, the layout and the repaint of the whole preview; and the
// page's first display.
#include "page_bench_host.h"
#include "preview_page.h"

namespace {

constexpr int kStatusX = 4865; // the status bar's x in the preview

void BM_EditPreview(benchmark::State& state) {
    ShownPage<CPreviewPage> shown;
    TypeAlternately(state, shown.Field(kStatusX), 10);
}
BENCHMARK(BM_EditPreview)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PageFirstShowPreview(benchmark::State& state) {
    ShowPagesFirstTime(state, [](const int* helpOn, Prompts& prompts) {
        return std::make_unique<CPreviewPage>(helpOn, prompts);
    });
}
BENCHMARK(BM_PageFirstShowPreview)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
