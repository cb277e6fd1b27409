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

namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(CDialog& dialog) : QObject(&dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint has been handled and flushed.
            QTimer::singleShot(0, &m_dialog, [this] { m_dialog.EndDialog(0); });
        }
        return false;
    }

private:
    CDialog& m_dialog;
    bool m_seen = false;
};

} // namespace

void EndAfterFirstPaint(CDialog& dialog) {
    dialog.installEventFilter(new FirstPaintWatch(dialog));
}
