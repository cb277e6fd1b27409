#include "screenshot.h"

#include "dialog.h"
#include "file_write.h"
#include "first_paint.h"
#include "printable_name.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

// Long enough for the window to be mapped and painted and the start-up skin to be opened.
constexpr int kSettleMilliseconds = 1500;

// As the screen shows it (no alpha channel added), replacing the file only when complete.
FileWriteResult SavePng(const QImage& image, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image))
        return FileWriteResult::Of(FileWriteResult::Failure::Unencodable);
    return WriteWholeFile(path, png);
}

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
        if (const FileWriteResult result = SavePng(shot.toImage(), path); !result)
            std::fprintf(stderr, "cannot write the screenshot to %s: %s\n",
                         qPrintable(PrintableName(path)), qPrintable(result.Reason()));
        dialog.EndDialog(0);
    });
}

void EndAfterFirstPaint(CDialog& dialog) {
    // The start-up benchmark reads the line.
    RunAfterFirstPaint(dialog, [&dialog] {
        std::fputs("first frame painted\n", stdout);
        std::fflush(stdout);
        dialog.EndDialog(0);
    });
}
