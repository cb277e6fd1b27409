// The editor pages as a designer uses them: a value typed into a field, through its write-back,
// the page's change report, the drawing's layout and its repaint; and a page's first display.
#include "cand_page.h"
#include "page_bench_host.h"
#include "status_page.h"

namespace {

constexpr int kLanguageX = 4365;      // the language button's x field
constexpr int kBackMarginLeft = 4625; // a candidate window's left back margin

void BM_EditStatus(benchmark::State& state) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    CStatusPage page(&helpOn, prompts);
    ShowFirstTime(page, host, *skin);
    // As typing does: the edit's text changes and the whole chain runs synchronously.
    TypeAlternately(state, page.ParamDialog()->GetDlgItem(kLanguageX), 10);
}
BENCHMARK(BM_EditStatus)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same on a status bar of 1,000,000 × 16, as wide as the reader takes: the drawing grows to
// it, and only the part shown is drawn.
void BM_EditGiantStatus(benchmark::State& state) {
    const auto skin = SyntheticSkin();
    PicturePtr giant = Picture::CreateBlank(1'000'000, 16);
    giant->Image().fill(QColor(30, 120, 200));
    skin->PutPicture(Status, std::move(giant));
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    CStatusPage page(&helpOn, prompts);
    ShowFirstTime(page, host, *skin);
    TypeAlternately(state, page.ParamDialog()->GetDlgItem(kLanguageX), 10);
}
BENCHMARK(BM_EditGiantStatus)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EditCand(benchmark::State& state) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    const bool vertical = state.range(0) != 0;
    CCandPage page(vertical, &helpOn, prompts);
    ShowFirstTime(page, host, *skin);
    TypeAlternately(state, page.ParamDialog()->GetDlgItem(kBackMarginLeft), 6);
    state.SetLabel(vertical ? "vertical" : "horizontal");
}
BENCHMARK(BM_EditCand)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PageFirstShowStatus(benchmark::State& state) {
    ShowPagesFirstTime(state, [](const int* helpOn, Prompts& prompts) {
        return std::make_unique<CStatusPage>(helpOn, prompts);
    });
}

void BM_PageFirstShowHorzCand(benchmark::State& state) {
    ShowPagesFirstTime(state, [](const int* helpOn, Prompts& prompts) {
        return std::make_unique<CCandPage>(false, helpOn, prompts);
    });
}
BENCHMARK(BM_PageFirstShowHorzCand)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PageFirstShowStatus)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
