#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

// The window of the start-up baselines: once it has first been painted it says so on standard
// output and ends the program, as the editor's --exit-after-first-paint does.
class FirstPaintWindow : public QWidget {
protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint has been handled and flushed.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first frame painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return handled;
    }

private:
    bool m_seen = false;
};
