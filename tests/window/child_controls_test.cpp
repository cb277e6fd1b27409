/*
 * Builds controls inside a RecordingDialog from Win32 class names and style bits, drives them by
 * code or by synthetic input, and compares what the dialog was told with what the control shows.
 * The fixture puts a shown host window around the dialog, and its Add helper creates the controls.
 * Notifications pile up in dialog.commands, from which IdsWith picks the control ids for one code
 * in order of arrival. Nothing clears them within a test, so later expectations repeat the earlier
 * ids. Creation order matters too, since radio groups follow from it.
 */
#include "child_controls.h"
#include "dialog_units.h"
#include "recording_dialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class ChildControls : public testing::Test {
protected:
    // The host is shown once the dialog has been created in it. Showing it matters because
    // isVisible() is true for a child only when its ancestors are shown as well, and keyboard
    // focus needs a shown window.
    void SetUp() override {
        host.resize(800, 1200);
        dialog.resize(800, 1200);
        dialog.Create(&host);
        host.show();
    }

    // Each control on a row of its own unless placed, so that clicks reach the one meant.
    QWidget* Add(const char* className, const QString& text, uint32_t style, int id,
                 QRect units = QRect()) {
        // A default QRect has no width or height and so counts as null. Rows are 14 units apart
        // and 12 high, leaving a gap of 2: the third control placed this way gets (5, 33, 60, 12).
        if (units.isNull())
            units = QRect(5, 5 + 14 * nextRow++, 60, 12);
        return CreateChildControl(className, text, style, units, id, &dialog);
    }

    // Advances only for controls without a rect of their own, so an explicit rect can cover an
    // automatic row. The first row starts at y = 5.
    int nextRow = 0;

    // Must stay declared before the dialog. Members are destroyed in reverse order, so the dialog
    // is gone before the host, whose destructor deletes any child widgets it still has.
    QWidget host;
    RecordingDialog dialog;
};

} // namespace

TEST_F(ChildControls, AreCreatedByClassNameAtTheirPlaceInDialogUnits) {
    QWidget* label = Add(kStaticClass, "标签", SS_CENTERIMAGE, -1, QRect(7, 7, 40, 8));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(ControlKindOf(label), ControlKind::Static);
    EXPECT_EQ(label->geometry(), DialogUnitsToPixels(&dialog, QRect(7, 7, 40, 8)));
    EXPECT_TRUE(label->isVisible());
    // Creation adds WS_CHILD and WS_VISIBLE to the style asked for, so a comparison with the bare
    // style would fail.
    EXPECT_EQ(ControlStyle(label), SS_CENTERIMAGE | WS_CHILD | WS_VISIBLE);

    struct Case {
        const char* className;
        uint32_t style;
        ControlKind kind;
    };
    // Class names match in any letter case, and for "Button" the type bits in the style choose the
    // kind, with extra bits such as BS_FLAT or WS_GROUP leaving it unchanged. The order of the
    // rows matters: ids follow it, and checks below look up 103 and 104.
    const Case cases[] = {
        {"Edit", WS_BORDER | ES_AUTOHSCROLL, ControlKind::Edit},
        {"edit", ES_NUMBER, ControlKind::Edit},
        {"Button", BS_PUSHBUTTON | BS_FLAT, ControlKind::PushButton},
        {"Button", BS_DEFPUSHBUTTON, ControlKind::PushButton},
        {"Button", BS_GROUPBOX, ControlKind::GroupBox},
        {"Button", BS_AUTOCHECKBOX, ControlKind::CheckBox},
        {"Button", BS_AUTORADIOBUTTON | WS_GROUP, ControlKind::RadioButton},
        {"COMBOBOX", CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, ControlKind::ComboBox},
        {"msctls_updown32", UDS_SETBUDDYINT, ControlKind::UpDown},
    };
    // Incremented before use, so the rows get 101 to 109: the flat button is 103 and the default
    // one 104. A row inserted above those two would shift them.
    int id = 100;
    for (const Case& c : cases) {
        QWidget* control = Add(c.className, {}, c.style, ++id);
        ASSERT_NE(control, nullptr) << c.className;
        EXPECT_EQ(ControlKindOf(control), c.kind) << c.className;
        EXPECT_EQ(dialog.GetDlgItem(id), control);
    }
    // An unknown class yields null and leaves nothing behind under its id.
    EXPECT_EQ(Add("tooltips_class32", {}, 0, 200), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(200), nullptr);

    auto* def = qobject_cast<QPushButton*>(dialog.GetDlgItem(104));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->isDefault());
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.GetDlgItem(103))->isFlat());
    EXPECT_FALSE(Add(kEditClass, {}, WS_DISABLED, 201)->isEnabled());
}

TEST_F(ChildControls, EditReportsEveryTextChangeByCodeOrTyping) {
    QWidget* edit = Add(kEditClass, "初始", WS_BORDER, 1001);
    EXPECT_TRUE(dialog.commands.empty()); // the creation text is no change

    SetControlText(edit, "12");
    SetControlText(edit, "12"); // the same text again still reports, as loading a value does
    // One entry for each SetControlText call, even though the second left the text as it was.
    EXPECT_EQ(dialog.IdsWith(EN_CHANGE), (std::vector<int>{1001, 1001}));
    EXPECT_EQ(ControlText(edit), "12");

    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    // Two reports from the code above plus one for each key typed, "a" and "b".
    EXPECT_EQ(dialog.IdsWith(EN_CHANGE).size(), 4u);
    EXPECT_EQ(ControlText(edit), "12ab");
}

TEST_F(ChildControls, NumberEditTakesOnlyTypedDigitsButAnyTextFromCode) {
    QWidget* edit = Add(kEditClass, {}, WS_BORDER | ES_NUMBER, 1002);
    // The keys are filtered one at a time: "a", "-" and "." are dropped while 1, 2 and 3 get
    // through, which leaves "123".
    QTest::keyClicks(edit, "1a-2.3");
    EXPECT_EQ(ControlText(edit), "123");
    // Editing keys must pass the digit filter, or a typed number could not be corrected.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(ControlText(edit), "12");
    // Text set by code bypasses the filter, so a sign and separators arrive unchanged.
    SetControlText(edit, "-1,000");
    EXPECT_EQ(ControlText(edit), "-1,000");
}

TEST_F(ChildControls, ButtonsReportClicksButNotChecksSetByCode) {
    QWidget* push = Add(kButtonClass, "...", BS_PUSHBUTTON | BS_FLAT, 2001);
    QWidget* check = Add(kButtonClass, "粗体", BS_AUTOCHECKBOX, 2002);

    QTest::mouseClick(push, Qt::LeftButton);
    // Changes the tick without a notification, which is why the list below still holds just the
    // push button's id.
    SetControlChecked(check, true);
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{2001}));
    EXPECT_TRUE(IsControlChecked(check));

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{2001, 2002}));
    // The click toggled the state that code had set, from ticked to unticked.
    EXPECT_FALSE(IsControlChecked(check));
}

TEST_F(ChildControls, AutomaticRadioButtonsAreExclusiveWithinTheirGroup) {
    // Two groups: a WS_GROUP button starts each; the static in between does not end the first.
    QWidget* a1 = Add(kButtonClass, "a1", BS_AUTORADIOBUTTON | WS_GROUP, 3001);
    // Without WS_GROUP a radio button joins the group begun by the last one that had it. So a1, a2
    // and a3 belong together, as do b1 and b2.
    QWidget* a2 = Add(kButtonClass, "a2", BS_AUTORADIOBUTTON, 3002);
    Add(kStaticClass, "说明", 0, -1);
    QWidget* a3 = Add(kButtonClass, "a3", BS_AUTORADIOBUTTON, 3003);
    QWidget* b1 = Add(kButtonClass, "b1", BS_AUTORADIOBUTTON | WS_GROUP, 3004);
    QWidget* b2 = Add(kButtonClass, "b2", BS_AUTORADIOBUTTON, 3005);

    SetControlChecked(a1, true);
    SetControlChecked(b2, true);
    // Clicking a3 has to clear a1, which was checked by code, and leave b2 alone. Just the click
    // is reported: neither the two checks by code nor the clearing of a1 sends BN_CLICKED.
    QTest::mouseClick(a3, Qt::LeftButton);
    EXPECT_FALSE(IsControlChecked(a1));
    EXPECT_FALSE(IsControlChecked(a2));
    EXPECT_TRUE(IsControlChecked(a3));
    EXPECT_TRUE(IsControlChecked(b2)); // the other group keeps its choice
    EXPECT_FALSE(IsControlChecked(b1));
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{3003}));

    // Qt's own exclusive groups refuse to uncheck their checked button, so relying on them alone
    // would fail here.
    SetControlChecked(a3, false); // the dialog may clear a group entirely
    EXPECT_FALSE(IsControlChecked(a3));
}

TEST_F(ChildControls, ComboReportsTheUsersChoiceOnly) {
    QWidget* combo = Add(kComboBoxClass, {}, CBS_DROPDOWNLIST, 4001, QRect(5, 5, 60, 60));
    for (const char* item : {"拉伸", "平铺", "居中"})
        AddComboItem(combo, item);
    // A plain QComboBox selects its first item as soon as one is added to an empty list. Here
    // adding items must leave the selection at -1 until code or the user chooses.
    EXPECT_EQ(ComboSelection(combo), -1);
    // As in Win32, the height given for a combo takes in its dropped-down list, so the closed box
    // has to be shorter than the 60 units asked for.
    EXPECT_LT(combo->height(), DialogUnitsToPixels(&dialog, QSize(60, 60)).height());

    SetComboSelection(combo, 1);
    EXPECT_EQ(ComboSelection(combo), 1);
    EXPECT_EQ(ControlText(combo), "平铺");
    EXPECT_TRUE(dialog.commands.empty());

    combo->setFocus();
    // Moves the choice from index 1 to 2 as a user would, and so is reported, unlike
    // SetComboSelection.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(ComboSelection(combo), 2);
    EXPECT_EQ(dialog.IdsWith(CBN_SELCHANGE), (std::vector<int>{4001}));
    // The valid indexes are 0 to 2; one past the end clears the selection instead of keeping the
    // old choice.
    SetComboSelection(combo, 7);
    EXPECT_EQ(ComboSelection(combo), -1);
}

TEST_F(ChildControls, TheWheelPassesOverAComboWithoutFocusAndTurnsAFocusedOne) {
    auto* combo = qobject_cast<QComboBox*>(Add("COMBOBOX", {}, CBS_DROPDOWNLIST, 300));
    ASSERT_NE(combo, nullptr);
    combo->addItems({"实线", "虚线", "点线"});
    combo->setCurrentIndex(1);
    QWidget* edit = Add("Edit", {}, WS_BORDER, 301);
    host.activateWindow();
    // Focus takes effect only in an active window, so the test waits for activation before relying
    // on hasFocus() or setFocus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit->setFocus();

    // Whether the combo took the turn; one it leaves goes on to the scrolling column holding it.
    auto turnWheelOver = [combo] {
        const QPointF at(5, 5);
        // An angle delta of -120 is one ordinary wheel notch towards the user, which a combo takes
        // as a step to the next item. sendEvent delivers it at once, so the event can live on the
        // stack and its accepted flag can be read straight afterwards.
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_FALSE(turnWheelOver());
    EXPECT_EQ(combo->currentIndex(), 1) << "scrolling past changed the value";
    EXPECT_FALSE(combo->hasFocus()) << "the wheel gave it the focus";

    combo->setFocus();
    EXPECT_TRUE(turnWheelOver());
    // The same notch that was passed over before now moves the choice from 1 to 2.
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST_F(ChildControls, StaticsPaintWithTheDialogsColoursAndOwnerDrawing) {
    // Answers for control 4096 alone; nullopt leaves the other controls with their usual colours.
    // The first colour is for the text, and the brush fills the background.
    dialog.colors = [](QWidget* control) -> std::optional<ControlColors> {
        if (ControlId(control) == 4096)
            return ControlColors{QColor(0, 102, 204), QBrush(QColor(240, 240, 240))};
        return std::nullopt;
    };
    QWidget* title = Add(kStaticClass, "标题", SS_CENTERIMAGE, 4096);
    QWidget* swatch = Add(kStaticClass, {}, SS_OWNERDRAW | SS_SUNKEN, 5001);
    QWidget* box = Add(kButtonClass, "组", BS_GROUPBOX, 5002, QRect(100, 5, 80, 60));

    const QImage titleImage = title->grab().toImage();
    // The top right corner lies clear of the short caption, so it shows the background brush and
    // no text pixels.
    EXPECT_EQ(titleImage.pixelColor(titleImage.width() - 1, 0), QColor(240, 240, 240));
    // grab() paints the widget at once without waiting for the event loop, which makes the
    // owner-drawn static ask the dialog to draw it.
    swatch->grab();
    EXPECT_EQ(dialog.drawnItems, (std::vector<int>{5001}));
    SetControlText(box, "状态栏定制");
    // The box paints only its frame: inside it the dialog's own background shows.
    const QImage whole = dialog.grab().toImage();
    // The box starts at x = 100, to the right of the automatic column that ends at 65, so no other
    // control covers its centre. Its geometry is in dialog coordinates, which are also those of
    // the grabbed image.
    EXPECT_EQ(whole.pixelColor(box->geometry().center()), dialog.palette().color(QPalette::Window));
    EXPECT_EQ(ControlText(box), "状态栏定制");
}

TEST_F(ChildControls, EnterPressesTheFocusedButtonOrTheEnabledVisibleDefaultOneOutsideEdits) {
    QWidget* edit = Add(kEditClass, "", WS_BORDER | ES_NUMBER, 6001);
    QWidget* check = Add(kButtonClass, "勾选", BS_AUTOCHECKBOX | WS_TABSTOP, 6004);
    QWidget* cancel = Add(kButtonClass, "取消", BS_PUSHBUTTON, 6002);
    QWidget* ok = Add(kButtonClass, "确定", BS_DEFPUSHBUTTON, 6003);
    EXPECT_EQ(DefaultPushButton(&dialog), ok);

    // In an edit Enter ends the typing and presses nothing: the default button may be another
    // field's "...".
    QTest::keyClick(edit, Qt::Key_Return);
    // The keypad's Enter is a different Qt key from Return, so both are tried.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dialog.IdsWith(BN_CLICKED).empty());
    EXPECT_EQ(ControlText(edit), "");

    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    QTest::keyClick(check, Qt::Key_Enter, Qt::KeypadModifier);
    // The check box has the focus but does not react to Enter itself; both keys go to the default
    // button, 6003.
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{6003, 6003}));

    // A disabled default button is tried first, then a hidden one. It is enabled again before
    // being hidden so that each condition is tested alone, and the list must not grow in either
    // case.
    EnableControl(ok, false);
    QTest::keyClick(check, Qt::Key_Return);
    EnableControl(ok, true);
    ok->hide();
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{6003, 6003}));

    ok->show();
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return); // a push button with the focus is pressed itself
    EXPECT_EQ(dialog.IdsWith(BN_CLICKED), (std::vector<int>{6003, 6003, 6002}));
}

TEST_F(ChildControls, EnterStaysInTheDialogItIsPressedIn) {
    Add(kButtonClass, "确定", BS_DEFPUSHBUTTON, 7001);
    RecordingDialog inner;
    // Has to be set before Create, which runs it to build the controls that GetDlgItem finds
    // below.
    inner.onInit = [](RecordingDialog& d) {
        CreateChildControl(kEditClass, "", WS_BORDER, {5, 5, 60, 12}, 7101, &d);
        CreateChildControl(kButtonClass, "勾选", BS_AUTOCHECKBOX | WS_TABSTOP, {5, 35, 60, 12},
                           7103, &d);
    };
    inner.Create(&dialog);
    QWidget* innerEdit = inner.GetDlgItem(7101);
    QWidget* innerCheck = inner.GetDlgItem(7103);

    // No default button of its own: nothing, neither there nor in the dialog around it.
    QTest::keyClick(innerCheck, Qt::Key_Return);
    EXPECT_TRUE(inner.IdsWith(BN_CLICKED).empty());
    EXPECT_TRUE(dialog.IdsWith(BN_CLICKED).empty());

    // Added only now, so that the same inner dialog is tested first without a default button and
    // then with one.
    QWidget* apply =
        CreateChildControl(kButtonClass, "应用", BS_DEFPUSHBUTTON, {5, 20, 40, 14}, 7102, &inner);
    EXPECT_EQ(DefaultPushButton(&inner), apply);
    // The search in the outer dialog must not descend into the inner one and return 7102.
    EXPECT_EQ(ControlId(DefaultPushButton(&dialog)), 7001);
    QTest::keyClick(innerCheck, Qt::Key_Return);
    QTest::keyClick(innerEdit, Qt::Key_Return); // in an edit: nowhere
    // One entry for two key presses: the check box passed Enter to 7102, the edit kept it.
    EXPECT_EQ(inner.IdsWith(BN_CLICKED), (std::vector<int>{7102}));
    EXPECT_TRUE(dialog.IdsWith(BN_CLICKED).empty());
}
