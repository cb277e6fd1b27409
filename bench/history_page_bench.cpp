// Undoing a change in the editor: the skin takes the state before it, every page reloads its
// fields, and the page of the step shows and repaints.
#include "page_bench_host.h"
#include "skin_edit_dialog.h"
#include "skin_param_dialog.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kLanguageX = 4365; // the language button's x field on the status page

void BM_UndoStep(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("UndoBench.ims"));
    UnattendedPrompts prompts;
    if (!SyntheticSkin()->SaveToFile(path, prompts)) {
        state.SkipWithError("the benchmark skin cannot be written");
        return;
    }
    CSkinEditDialog dialog(prompts, path);
    dialog.Create(nullptr);
    dialog.show();
    QCoreApplication::processEvents(); // the start-up open
    QWidget* field = dialog.Page(1)->ParamDialog()->GetDlgItem(kLanguageX);
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetControlText(field, QString::number(20 + (value++ & 1))); // a step to undo
        state.ResumeTiming();
        dialog.History().undo();
    }
    dialog.DestroyWindow();
}
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
