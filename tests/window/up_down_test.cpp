/*
 * Checks an up-down control paired with a number edit: how it attaches, how it reads and writes
 * the edit's text, and how it formats and parses numbers. The fixture creates the edit and then
 * the up-down, with a range of 0 to 100 and a position of 50. The edit's text is the shared state:
 * SetPos and Step write to it, and GetPos reads it back. The last test uses bare controls without
 * a buddy.
 */
#include "child_controls.h"
#include "recording_dialog.h"
#include "up_down_control.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kEditId = 1001;
constexpr int kSpinId = 1002;

// A number field as the parameter dialogs build it: an edit and, right after it, its up-down.
class NumberField : public testing::Test {
protected:
    void SetUp() override {
        dialog.Create(&host);
        // Has to be created first, because UDS_AUTOBUDDY makes the up-down take the control before
        // it as its buddy.
        edit = CreateChildControl(kEditClass, {}, WS_BORDER | WS_TABSTOP | ES_NUMBER,
                                  QRect(10, 10, 40, 12), kEditId, &dialog);
        // Saved now, since attaching the up-down narrows the edit.
        editBefore = edit->geometry();
        spin = static_cast<UpDownControl*>(CreateChildControl(kUpDownClass, {},
                                                              UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                                                                  UDS_AUTOBUDDY | UDS_ARROWKEYS |
                                                                  UDS_HOTTRACK | UDS_NOTHOUSANDS,
                                                              QRect(), kSpinId, &dialog));
        spin->SetRange(0, 100);
        spin->SetPos(50);
        // SetPos writes "50" into the edit, which reports a change; clearing lets the tests count
        // just their own.
        dialog.commands.clear();
    }

    QWidget host;
    RecordingDialog dialog;
    QWidget* edit = nullptr;
    QRect editBefore;
    UpDownControl* spin = nullptr;
};

} // namespace

TEST_F(NumberField, AttachesToTheEditBeforeItAtItsRightEdge) {
    EXPECT_EQ(spin->Buddy(), edit);
    EXPECT_EQ(ControlText(edit), "50");
    EXPECT_EQ(edit->geometry().left(), editBefore.left());
    EXPECT_EQ(spin->geometry().right(), editBefore.right());
    // The two share the edit's former rectangle without a gap. QRect::right() is the last column
    // inside, hence the + 1: if the edit ended at 99 and the arrows were 17 wide, they would span
    // 83 to 99 and the edit would end at 82.
    EXPECT_EQ(spin->geometry().left(), edit->geometry().right() + 1);
    EXPECT_EQ(spin->height(), editBefore.height());
}

TEST_F(NumberField, InvalidTextLeavesThePositionUnchanged) {
    struct Case {
        const char* text;
        int position;
        bool valid;
    };
    // The rows depend on their order, as a rejected text yields the last valid position: 100 from
    // the third row carries through "abc", "", "150" and "-1". Typed values out of range are
    // refused, not clamped. Surrounding spaces and group separators are ignored, so "1,0" reads as
    // 10.
    const Case cases[] = {
        {"70", 70, true},    {"0", 0, true},     {"100", 100, true},
        {"abc", 100, false}, {"", 100, false},   {"150", 100, false},
        {"-1", 100, false},  {" 42 ", 42, true}, {"1,0", 10, true},
    };
    for (const Case& c : cases) {
        SetControlText(edit, c.text);
        bool valid = false;
        EXPECT_EQ(spin->GetPos(&valid), c.position) << '"' << c.text << '"';
        EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
    }
}

TEST_F(NumberField, PositionsAreKeptInTheRangeAndWrittenIntoTheEdit) {
    // Unlike text in the edit, a position set by code is clamped: 300 becomes 100 and -5 becomes
    // 0.
    spin->SetPos(300);
    EXPECT_EQ(ControlText(edit), "100");
    spin->SetPos(100); // the same text still reports a change
    spin->SetPos(-5);
    EXPECT_EQ(ControlText(edit), "0");
    EXPECT_EQ(dialog.IdsWith(EN_CHANGE), (std::vector<int>{kEditId, kEditId, kEditId}));

    // The arrows step from what the edit shows, never past the ends.
    SetControlText(edit, "99");
    spin->Step(+1);
    spin->Step(+1);
    EXPECT_EQ(ControlText(edit), "100");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(ControlText(edit), "99");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(spin->GetPos(), 100);
}

TEST(UpDownText, ThousandsFollowTheLocaleUnlessSwitchedOff) {
    // A default QLocale is a copy of the current default. That setting is process-wide, so it is
    // put back at the end for the tests that follow.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    UpDownControl grouped(UDS_SETBUDDYINT, nullptr);
    UpDownControl plain(UDS_SETBUDDYINT | UDS_NOTHOUSANDS, nullptr);
    EXPECT_EQ(grouped.FormatValue(1200), "1,200");
    EXPECT_EQ(plain.FormatValue(1200), "1200");
    int value = 0;
    EXPECT_TRUE(UpDownControl::ParseValue("1,200", &value));
    EXPECT_EQ(value, 1200);
    QLocale::setDefault(previous);
}
