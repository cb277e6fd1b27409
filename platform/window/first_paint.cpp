/*
 * Holds back a piece of work until a window has been painted: a hook filters the window's events,
 * lets go at the first paint and counts event loop turns with zero timers before it runs the work.
 */
#include "first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintHook : public QObject {
public:
    FirstPaintHook(QWidget& window, std::function<void()> work, int loopTurns)
        : QObject(&window), m_window(window), m_work(std::move(work)), m_turnsLeft(loopTurns) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // Posted: the paint is handled and its frame flushed before the work starts.
            WaitATurn();
        }
        return false;
    }

private:
    void WaitATurn() {
        QTimer::singleShot(0, this, [this] {
            // A count of 3 goes to 2 and 1, each setting another timer, and the work runs in the
            // third turn.
            if (--m_turnsLeft > 0)
                return WaitATurn();
            // The work moves to a local because it may delete the window, which would take this
            // hook and m_work with it.
            std::function<void()> work = std::move(m_work);
            deleteLater();
            work();
        });
    }

    QWidget& m_window;
    std::function<void()> m_work;
    int m_turnsLeft;
};

} // namespace

void RunAfterFirstPaint(QWidget& window, std::function<void()> work, int loopTurns) {
    new FirstPaintHook(window, std::move(work), loopTurns);
}
