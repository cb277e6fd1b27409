#include "screenshot.h"

#include "dialog.h"
#include "printable_name.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

// Long enough for the window to be mapped and painted and the start-up skin to be opened.
constexpr int kSettleMilliseconds = 1500;

} // namespace

void ScheduleScreenshot(CDialog& dialog, const QString& path) {
    QTimer::singleShot(kSettleMilliseconds, &dialog, [&dialog, path] {
        QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
        const QRect frame = dialog.frameGeometry();
        // The screen's own pixels where the window is, so the picture is what a user sees.
        QPixmap shot =
            screen ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                   : QPixmap();
        if (shot.isNull())
            shot = dialog.grab();
        if (!shot.save(path, "PNG"))
            std::fprintf(stderr, "cannot write the screenshot to %s\n",
                         qPrintable(PrintableName(path)));
        dialog.EndDialog(0);
    });
}
