/*
 * Checks that RunAfterFirstPaint holds its work back until the window has been painted, runs it
 * once, and drops it if the window is destroyed first; paints and work go into one list, so their
 * order can be read from it.
 */
#include "first_paint.h"

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

// Records the paints of a widget in the same list as the work.
class PaintLog : public QObject {
public:
    explicit PaintLog(std::vector<const char*>& log) : m_log(log) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_log.push_back("paint");
        // Returning false lets the event go on to the widget, so logging does not suppress the
        // paint.
        return false;
    }

private:
    std::vector<const char*>& m_log;
};

TEST(RunAfterFirstPaint, TheWorkRunsOnceAfterTheFirstPaintHasBeenHandled) {
    std::vector<const char*> log;
    QWidget window;
    PaintLog paints(log);
    window.installEventFilter(&paints);
    RunAfterFirstPaint(window, [&] { log.push_back("work"); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty()) << "not before the window is painted";

    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }, 5000));
    EXPECT_STREQ(log.front(), "paint");
    window.repaint();
    QCoreApplication::processEvents();
    // The string_view makes the comparison go by text and not by pointer. The repaint above must
    // not add a second "work".
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string_view("work")), 1);
}

TEST(RunAfterFirstPaint, AWindowGoneBeforeItsFirstPaintTakesTheWorkWithIt) {
    bool ran = false;
    {
        QWidget window;
        RunAfterFirstPaint(window, [&] { ran = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

} // namespace
