/*
 * Runs a bare popup dialog with a screenshot scheduled onto a disk filled to the last byte, then
 * checks that the file already at that path keeps its bytes, that no other file is left beside it,
 * and that the reason goes to standard error.
 */
#include "dialog.h"
#include "screenshot.h"
#include "small_disk.h"
#include "test_skins.h"
#include "window_styles.h"

#include <gtest/gtest.h>

namespace {

class PlainDialog : public CDialog {
protected:
    const DialogTemplate& Template() const override {
        static const DialogTemplate t{120, 60, WS_POPUP | DS_SETFONT, 0, {}};
        return t;
    }
};

// A screenshot that does not fit on the disk leaves the earlier one as it was and says why.
TEST(Screenshot, OntoAFullDiskKeepsTheEarlierPicture) {
    SmallDisk disk(64);
    SKIP_UNLESS_MOUNTED(disk);
    const QString path = disk.Path(QStringLiteral("editor.png"));
    const QByteArray old("the README's picture");
    ASSERT_TRUE(WriteAll(path, old));
    ASSERT_TRUE(disk.FillLeaving(0));

    PlainDialog dialog;
    ScheduleScreenshot(dialog, path);
    // The capture has to start before the dialog runs, or the message would miss it.
    testing::internal::CaptureStderr();
    dialog.DoModal(nullptr);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("editor.png")});
    EXPECT_NE(said.find("cannot write the screenshot to " + path.toStdString() + ": "),
              std::string::npos)
        << said;
}

} // namespace
