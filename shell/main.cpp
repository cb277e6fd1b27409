// The editor's entry point: the association of ".ims" files, the start-up path from the command
// line and the main dialog, run until the user leaves it.

#include "cjk_fonts.h"
#include "file_association.h"
#include "qt_prompts.h"
#include "resource_picture.h"
#include "screenshot.h"
#include "skin_edit_dialog.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qiro-skin-editor"));
    // Lets the desktop match the window to its entry (icon, task bar grouping).
    QGuiApplication::setDesktopFileName(QString::fromUtf16(kSkinFileTypeId));
    QApplication::setWindowIcon(LoadApplicationIcon());
    InstallCjkFontSubstitutions();

    RegisterFileAssociation(QCoreApplication::applicationFilePath());
    const StartupOptions options = ParseStartupArguments(QCoreApplication::arguments().mid(1));

    QtPrompts prompts;
    CSkinEditDialog dialog(prompts, options.startupPath);
    prompts.SetMainWindow(&dialog);
    if (!options.screenshotPath.isEmpty())
        ScheduleScreenshot(dialog, options.screenshotPath);
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
    return 0;
}
