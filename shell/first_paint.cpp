/*
 * Watches a window through an event filter until its first paint event, then posts the work to the
 * event loop and deletes the filter.
 */
#include "first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintHook : public QObject {
public:
    FirstPaintHook(QWidget& window, std::function<void()> work)
        : QObject(&window), m_window(window), m_work(std::move(work)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // Posted: the paint is handled and its frame flushed before the work starts.
            QTimer::singleShot(0, &m_window, std::move(m_work));
            deleteLater();
        }
        // The event is passed on, so the window still paints itself.
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_work;
};

} // namespace

void RunAfterFirstPaint(QWidget& window, std::function<void()> work) {
    // The window owns the hook as its parent.
    new FirstPaintHook(window, std::move(work));
}
