// The editor pages as a designer uses them: a value typed into a field, through its write-back,
// the page's change report, the drawing's layout and its repaint; and a page's first display.
#include "cand_page.h"
#include "child_controls.h"
#include "dialog.h"
#include "skin_edit_page.h"
#include "status_page.h"
#include "synthetic_skin.h"
#include "unattended_prompts.h"
#include "window_styles.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The main dialog's stand-in around a page; change reports end here.
class BenchHost : public CDialog {
public:
    BenchHost() {
        Create(nullptr);
        show();
    }

protected:
    const DialogTemplate& Template() const override {
        static const DialogTemplate t{600, 300, DS_SETFONT, 0, {}};
        return t;
    }
};

constexpr RectLTRB kPageRect{110, 15, 600, 300}; // the main dialog's page area, dialog units
constexpr int kLanguageX = 4365;                 // the language button's x field
constexpr int kBackMarginLeft = 4625;            // a candidate window\'s left back margin

void ShowFirstTime(CSkinEditPage& page, QWidget& host, CSkinData& skin) {
    page.CreatePage(kPageRect, &host, &skin);
    page.SetSkin(&skin);
    page.show();
    SendNotify(&page, page.PageId(), 0);
    QCoreApplication::processEvents(); // the first paint of everything else
}

// Typing alternates between two values the field takes, as a designer trying them does.
void TypeAlternately(benchmark::State& state, QWidget* field, int base) {
    int value = 0;
    for (auto _ : state)
        SetControlText(field, QString::number(base + (value++ & 1)));
}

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

// Creating and showing a page for the first time; taking it down is not timed.
template <class MakePage> void ShowPagesFirstTime(benchmark::State& state, MakePage makePage) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    for (auto _ : state) {
        std::unique_ptr<CSkinEditPage> page = makePage(&helpOn, prompts);
        ShowFirstTime(*page, host, *skin);
        state.PauseTiming();
        page->DestroyWindow();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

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
