// The editor pages as a designer uses them: a value typed into a field, through its write-back,
// the page's change report, the drawing's layout and its repaint; and a page's first display.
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

void ShowFirstTime(CSkinEditPage& page, QWidget& host, CSkinData& skin) {
    page.CreatePage(kPageRect, &host, &skin);
    page.SetSkin(&skin);
    page.show();
    SendNotify(&page, page.PageId(), 0);
    QCoreApplication::processEvents(); // the first paint of everything else
}

void BM_EditStatus(benchmark::State& state) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    CStatusPage page(&helpOn, prompts);
    ShowFirstTime(page, host, *skin);
    QWidget* field = page.ParamDialog()->GetDlgItem(kLanguageX);
    int value = 0;
    for (auto _ : state) {
        // As typing does: the edit's text changes and the whole chain runs synchronously.
        SetControlText(field, QString::number(10 + (value++ & 1)));
    }
}
BENCHMARK(BM_EditStatus)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PageFirstShowStatus(benchmark::State& state) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    for (auto _ : state) {
        auto page = std::make_unique<CStatusPage>(&helpOn, prompts);
        ShowFirstTime(*page, host, *skin);
        state.PauseTiming();
        page->DestroyWindow();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageFirstShowStatus)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
