/*
 * Checks the life of a dialog: creation from its template, sent and posted messages, timers, the
 * modal run and destruction. The recording dialog keeps the commands, notifications, timer ticks
 * and number of destructions that the tests compare. Whatever is posted or timed arrives only
 * while the event loop runs, so the tests run it themselves, through processEvents, a wait or
 * DoModal.
 */
#include "dialog_units.h"
#include "recording_dialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the event loop until the condition holds or two seconds have passed.
bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met by the last round of events still counts.
    return condition();
}

} // namespace

TEST(DialogMessages, SentRunAtOncePostedAfterTheCurrentHandler) {
    QWidget host;
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(&host));

    // The record puts the code before the id: id 10 with code 1 is kept as {1, 10}.
    SendCommand(&dialog, 10, 1);
    EXPECT_EQ(dialog.commands, (std::vector<RecordingDialog::Command>{{1, 10}}));
    // A sent notification also brings back the handler's result.
    EXPECT_EQ(SendNotify(&dialog, 2, 1), 3);

    PostCommand(&dialog, 11, 0);
    PostNotify(&dialog, 4, 0);
    // The sizes are unchanged because nothing posted is delivered before the event loop runs.
    EXPECT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.notifies.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.commands, (std::vector<RecordingDialog::Command>{{1, 10}, {0, 11}}));
    EXPECT_EQ(dialog.notifies.back(), (std::pair<intptr_t, intptr_t>{4, 0}));

    // A message sent to a control goes to the dialog around it.
    QWidget* inner = new QWidget(&dialog);
    SendCommand(inner, 12, 0);
    EXPECT_EQ(dialog.commands.back(), (RecordingDialog::Command{0, 12}));
}

TEST(DialogMessages, PostedToADestroyedDialogAreDropped) {
    QWidget host;
    auto dialog = std::make_unique<RecordingDialog>();
    dialog->Create(&host);
    PostCommand(dialog.get(), 1, 0);
    dialog->DestroyWindow();
    PostCommand(dialog.get(), 2, 0);
    // One command was posted before the window was destroyed and one after; neither may reach the
    // object, which itself still exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->commands.empty());
    EXPECT_EQ(dialog->destroyed, 1);
    // A second call must not count as another destruction.
    dialog->DestroyWindow();
    EXPECT_EQ(dialog->destroyed, 1);

    PostCommand(dialog.get(), 3, 0);
    dialog.reset();
    QCoreApplication::processEvents(); // nothing left to deliver to
}

TEST(DialogTimers, TickUntilKilled) {
    QWidget host;
    RecordingDialog dialog;
    dialog.Create(&host);
    dialog.SetTimer(7, 5);
    ASSERT_TRUE(WaitFor([&] { return dialog.timerTicks.size() >= 2; }));
    EXPECT_EQ(dialog.timerTicks.front(), 7);
    dialog.KillTimer(7);
    const size_t ticks = dialog.timerTicks.size();
    // At an interval of 5 ms a timer still running would tick several times in these 30 ms.
    QTest::qWait(30);
    EXPECT_EQ(dialog.timerTicks.size(), ticks);
}

TEST(DialogModal, RunsUntilEndDialogAndIsDestroyedOnce) {
    RecordingDialog dialog;
    dialog.style = WS_POPUP | DS_CENTER | DS_SETFONT;
    // Posted during initialisation, so the modal loop delivers it; 99 comes first in the list
    // below.
    dialog.onInit = [](RecordingDialog& d) { PostCommand(&d, 99, 0); };
    bool shownDuringRun = false;
    // Queued before DoModal, which blocks: the function runs inside the modal loop and must end
    // it.
    QTimer::singleShot(0, &dialog, [&] {
        shownDuringRun = dialog.isVisible() && dialog.isWindow();
        // The cancel key and the window manager's close request only report IDCANCEL.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        // Lets reports that are still queued arrive before the dialog ends.
        QCoreApplication::processEvents();
        dialog.EndDialog(42);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), 42);
    EXPECT_TRUE(shownDuringRun);
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{99, IDCANCEL, IDCANCEL}));
    EXPECT_EQ(dialog.destroyed, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("测试"));
}

TEST(DialogModal, EndedDuringInitialisationNeverShows) {
    RecordingDialog dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // Ends the dialog before its modal loop could start; DoModal must notice this and return 5
    // instead of waiting for an end that has already happened.
    dialog.onInit = [](RecordingDialog& d) { d.EndDialog(5); };
    EXPECT_EQ(dialog.DoModal(nullptr), 5);
    EXPECT_EQ(dialog.destroyed, 1);
}

TEST(DialogTemplate, SizeInDialogUnitsOfTheDialogFont) {
    QWidget host;
    RecordingDialog dialog;
    dialog.Create(&host);
    EXPECT_EQ(dialog.size(), DialogUnitsToPixels(&dialog, QSize(200, 100)));
    EXPECT_EQ(dialog.font().family(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(dialog.parentWidget(), &host);
    // The dialog already has its window, so creating it again fails.
    EXPECT_FALSE(dialog.Create(&host));
}
