// The editor's entry point: the association of ".ims" files, the start-up path from the command
// line and the main dialog, run until the user leaves it.

#include "cjk_fonts.h"
#include "editor_usage.h"
#include "file_association.h"
#include "first_paint.h"
#include "qt_prompts.h"
#include "screenshot.h"
#include "skin_edit_dialog.h"
#include "skin_param_dialog.h"
#include "startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    // Answered before Qt starts, so that they need no display.
    if (argc > 1 && IsVersionOption(argv[1])) {
        std::puts("qiro-skin-editor " QIRO_VERSION);
        return 0;
    }
    if (argc > 1 && IsHelpOption(argv[1])) {
        std::puts(kEditorUsage);
        return 0;
    }
    StartLoadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();
    const StartupOptions options = ParseStartupArguments(QCoreApplication::arguments().mid(1));
    // The start-up skin is read while the window is built.
    auto readAhead = options.startupPath.isEmpty()
                         ? nullptr
                         : std::make_unique<SkinReadAhead>(options.startupPath);

    // The first frame shows the first page's column down to its visible bottom; the rest of it
    // is built right after that frame.
    CSkinParamDialog::SetRowsWaitForFirstFrame(true);
    QtPrompts prompts;
    CSkinEditDialog dialog(prompts, options.startupPath, std::move(readAhead));
    prompts.SetMainWindow(&dialog);
    if (!options.screenshotPath.isEmpty()) {
        // The page goes up well before the picture is taken.
        QTimer::singleShot(200, &dialog, [&] { dialog.ShowPage(options.screenshotPage); });
        ScheduleScreenshot(dialog, options.screenshotPath);
    }
    if (options.exitAfterFirstPaint) {
        // A run that measures the first frame ends there: the association, which comes after
        // that frame, is left for the next start, untouched.
        EndAfterFirstPaint(dialog);
    } else {
        // The association writes files and runs the desktop's cache tools: the window comes up
        // first. It runs whole in one call on this thread, so nothing ends it half-way but the
        // process's death, and every file of it is replaced in one step.
        RunAfterFirstPaint(
            dialog, [] { RegisterFileAssociation(QCoreApplication::applicationFilePath()); });
    }
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
    return 0;
}
