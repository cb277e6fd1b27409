// A drag on the status page's drawing as the designer makes it: one pointer move with the
// button held writes the language button's position through its fields, the history joins it
// to the drag's step, and the drawing repaints; at 100 % and at 800 %.
#include "page_bench_host.h"
#include "skin_edit_dialog.h"
#include "skin_image_dialog.h"

#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void SendMouse(QWidget* drawing, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), drawing->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(drawing, &event);
}

// Counts the paints a widget gets: a move that repaints nothing would time nothing.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void DragSteps(benchmark::State& state, CSkinEditDialog& dialog, int zoom) {
    CSkinEditPage& page = *dialog.Page(1);
    CSkinImageDialog& drawing = *page.DrawingDialog();
    DrawingView view = drawing.View();
    view.zoom = zoom;
    drawing.SetView(view);
    SendNotify(&page, page.PageId(), 0);
    QCoreApplication::processEvents();
    drawing.RenderBuffer();

    // Device pixels are the logical ones on the benchmark's platform.
    const SkinRect button = dialog.Skin()->params.langButtonRect;
    const QPoint press = drawing.PictureOriginInClient() +
                         QPoint(button.x + button.cx / 2, button.y + button.cy / 2) * zoom;
    SendMouse(&drawing, QEvent::MouseButtonPress, press, Qt::LeftButton);
    SendMouse(&drawing, QEvent::MouseMove, press + QPoint(10 * zoom, 0), Qt::LeftButton);
    if (!drawing.IsDragging()) {
        state.SkipWithError("the press grabbed no drag");
        return;
    }
    PaintCounter counter;
    drawing.installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        // Between 10 and 11 skin pixels right: every move changes the position.
        const QPoint offset((10 + (++step & 1)) * zoom, 0);
        SendMouse(&drawing, QEvent::MouseMove, press + offset, Qt::LeftButton);
    }
    drawing.removeEventFilter(&counter);
    SendMouse(&drawing, QEvent::MouseButtonRelease, press, Qt::NoButton);
    if (counter.paints < state.iterations() || dialog.History().count() != 1)
        state.SkipWithError("a move did not make the drag's one step and a paint");
    state.SetLabel(QStringLiteral("%1 x %2 device pixels")
                       .arg(drawing.DeviceClientSize().width())
                       .arg(drawing.DeviceClientSize().height())
                       .toStdString());
}

void BM_DragStep(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("DragBench.ims"));
    UnattendedPrompts prompts;
    if (!SyntheticSkin()->SaveToFile(path, prompts)) {
        state.SkipWithError("the benchmark skin cannot be written");
        return;
    }
    // The editor as the program runs it, the benchmark inside its loop once it shows.
    CSkinEditDialog dialog(prompts, path);
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::sendPostedEvents(); // the start-up open
        DragSteps(state, dialog, int(state.range(0)));
        dialog.EndDialog(0);
    });
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
}
BENCHMARK(BM_DragStep)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
