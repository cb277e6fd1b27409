// A designer looking closely: one repaint of the horizontal candidate page's drawing at 800 %,
// the window magnified nearest-neighbour over the backdrop.
#include "cand_page.h"
#include "page_bench_host.h"

namespace {

void BM_Zoom800(benchmark::State& state) {
    const auto skin = SyntheticSkin();
    UnattendedPrompts prompts;
    int helpOn = 0;
    BenchHost host;
    CCandPage page(false, &helpOn, prompts);
    ShowFirstTime(page, host, *skin);
    CSkinImageDialog& drawing = *page.DrawingDialog();
    DrawingView view = drawing.View();
    view.zoom = 8;
    drawing.SetView(view);
    SendNotify(&page, page.PageId(), 0); // lays the magnified drawing out
    QCoreApplication::processEvents();
    state.SetLabel(QStringLiteral("%1 x %2 device pixels")
                       .arg(drawing.DeviceClientSize().width())
                       .arg(drawing.DeviceClientSize().height())
                       .toStdString());
    for (auto _ : state)
        drawing.repaint();
}
BENCHMARK(BM_Zoom800)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
