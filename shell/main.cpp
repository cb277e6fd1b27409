// The editor's entry point: the association of ".ims" files, the start-up path from the command
// line and the main dialog, run until the user leaves it.

#include "file_association.h"
#include "qt_prompts.h"
#include "screenshot.h"
#include "skin_edit_dialog.h"
#include "startup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication();

    RegisterFileAssociation(QCoreApplication::applicationFilePath());
    const StartupOptions options = ParseStartupArguments(QCoreApplication::arguments().mid(1));

    QtPrompts prompts;
    CSkinEditDialog dialog(prompts, options.startupPath);
    prompts.SetMainWindow(&dialog);
    if (!options.screenshotPath.isEmpty()) {
        // The page goes up well before the picture is taken.
        QTimer::singleShot(200, &dialog, [&] { dialog.ShowPage(options.screenshotPage); });
        ScheduleScreenshot(dialog, options.screenshotPath);
    }
    if (options.exitAfterFirstPaint)
        EndAfterFirstPaint(dialog);
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
    return 0;
}
