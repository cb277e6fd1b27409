#pragma once

#include "text_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRect>
#include <QString>
#include <cstdint>

// Child controls by class name and style, as the dialogs describe them, and the few operations
// the dialogs use on them. Every control reports to the dialog it belongs to:
//   "Edit"     EN_CHANGE whenever its text changes, by typing or by SetControlText;
//   "Button"   BN_CLICKED when the user clicks it (not when the check is set by code); a
//              BS_DEFPUSHBUTTON is pressed by Enter in its dialog (when enabled and visible);
//   "COMBOBOX" CBN_SELCHANGE when the user picks an entry (not by SetComboSelection);
//   "Static"   with SS_NOTIFY, STN_CLICKED on a click; with SS_OWNERDRAW, OnDrawItem paints it.
// Statics and buttons take their colours from the dialog's OnCtlColor.
//
//     QWidget* edit = CreateChildControl(kEditClass, "", WS_BORDER | ES_NUMBER,
//                                        {60, 20, 30, 12}, 1001, dialog);
//     auto* spin = static_cast<UpDownControl*>(CreateChildControl(
//         kUpDownClass, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, {}, 1002, dialog));
//     spin->SetRange(0, 100);
//     spin->SetPos(12); // the edit shows "12" and the dialog gets EN_CHANGE from 1001

enum class ControlKind {
    Unknown,
    Static,
    Edit,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    ComboBox,
    UpDown
};

// Creates a visible child control of parent (style | WS_CHILD | WS_VISIBLE) at the rectangle
// (x, y, width, height) in parent's dialog units, with the identifier and parent's font.
// Unknown class names give nullptr. A WS_DISABLED style creates it disabled.
QWidget* CreateChildControl(const char* className, const QString& text, uint32_t style,
                            const QRect& unitsRect, int id, QWidget* parent);

int ControlId(const QWidget* control);
ControlKind ControlKindOf(const QWidget* control);
uint32_t ControlStyle(const QWidget* control);
// The first child control of parent with the identifier, or nullptr.
QWidget* FindControl(const QWidget* parent, int id);
// The default push button of a dialog: its first "Button" made with BS_DEFPUSHBUTTON (one of a
// dialog inside it belongs to that dialog), or nullptr.
QAbstractButton* DefaultPushButton(const QWidget* dialog);

// Text of any control: an edit's text, a button's or a static's caption, a combo box's
// current entry.
void SetControlText(QWidget* control, const QString& text);
QString ControlText(const QWidget* control);
// Check boxes and radio buttons.
void SetControlChecked(QWidget* control, bool checked);
bool IsControlChecked(const QWidget* control);
// Combo boxes: entries and the selected index (-1 for none).
void AddComboItem(QWidget* combo, const QString& text);
void SetComboSelection(QWidget* combo, int index);
int ComboSelection(const QWidget* combo);
// Enabling; an up-down control follows its buddy's state through its own call.
void EnableControl(QWidget* control, bool enabled);
