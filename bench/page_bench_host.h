#pragma once

// What the page benchmarks share: the main dialog's stand-in around a page, a page's first
// display, and typing into a number field.
#include "child_controls.h"
#include "dialog.h"
#include "skin_edit_page.h"
#include "synthetic_skin.h"
#include "unattended_prompts.h"
#include "window_styles.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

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

inline constexpr RectLTRB kBenchPageRect{110, 15, 600, 300}; // the page area, dialog units

inline void ShowFirstTime(CSkinEditPage& page, QWidget& host, CSkinData& skin) {
    page.CreatePage(kBenchPageRect, &host, &skin);
    page.SetSkin(&skin);
    page.show();
    SendNotify(&page, page.PageId(), 0);
    QCoreApplication::processEvents(); // the first paint of everything else
}

// A page of the benchmark skin shown for the first time in its host, for timing what follows.
//
//     ShownPage<CStatusPage> shown;
//     TypeAlternately(state, shown.Field(4365), 10);
template <class Page> struct ShownPage {
    // The page's own arguments, before the help switch and the prompts (a candidate page's
    // `vertical`).
    template <class... PageArgs>
    explicit ShownPage(PageArgs... pageArgs) : page(pageArgs..., &helpOn, prompts) {
        ShowFirstTime(page, host, *skin);
    }
    QWidget* Field(int id) const { return page.ParamDialog()->GetDlgItem(id); }

    std::unique_ptr<CSkinData> skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    Page page;
};

// As typing does, alternating between two values the field takes: the edit's text changes and
// the whole chain (write-back, change report, layout, repaint) runs synchronously.
inline void TypeAlternately(benchmark::State& state, QWidget* field, int base) {
    int value = 0;
    for (auto _ : state)
        SetControlText(field, QString::number(base + (value++ & 1)));
}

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
