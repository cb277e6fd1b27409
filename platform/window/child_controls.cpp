#include "child_controls.h"

#include "dialog.h"
#include "dialog_units.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

// What a control was created as. Kept beside the widgets rather than as dynamic properties:
// a dialog looks its controls up by identifier all the time, and a property read by name
// searches the class's whole property table first.
struct ControlInfo {
    int id;
    ControlKind kind;
    // The style as created, never updated: WS_DISABLED here does not tell whether the control is
    // disabled now.
    uint32_t style;
};

QHash<const QWidget*, ControlInfo>& Controls() {
    static QHash<const QWidget*, ControlInfo> controls;
    return controls;
}

// The pointer leads into the hash and holds only until the next insert or remove, so read it at
// once and do not keep it.
const ControlInfo* InfoOf(const QWidget* control) {
    const auto found = Controls().constFind(control);
    return found == Controls().constEnd() ? nullptr : &*found;
}

// By the time destroyed is emitted the widget part is gone, so the pointer serves only as a key.
// Without the removal, a later widget at the same address could be taken for the old control.
void Register(QWidget* control, const ControlInfo& info) {
    Controls().insert(control, info);
    QObject::connect(control, &QObject::destroyed, [control] { Controls().remove(control); });
}

// On a dialog: the button group of the radio buttons created last, while their group lasts.
constexpr const char* kRadioGroupProperty = "qiroRadioGroup";

// Check boxes and radio buttons react to a click anywhere in their rectangle, not only on the
// indicator and the text.
template <class Base> class WholeAreaButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// The identifier is looked up when the signal arrives; a signal sent before Register has run would
// carry 0.
void Notify(QWidget* control, int code) {
    SendCommand(control->parentWidget(), ControlId(control), code, control);
}

// The dialog is asked once, at creation and after Register, so OnCtlColor can already tell the
// control by its identifier. No answer leaves the palette alone; an answer with an empty brush
// changes only the text colour.
void ApplyColors(QWidget* control) {
    CDialog* dialog = DialogOf(control->parentWidget());
    if (!dialog)
        return;
    const std::optional<ControlColors> colors = dialog->OnCtlColor(control);
    if (!colors)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colors->text);
    palette.setColor(QPalette::ButtonText, colors->text);
    if (colors->background.style() != Qt::NoBrush) {
        palette.setBrush(QPalette::Window, colors->background);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

// Automatic radio buttons are exclusive within their group: from a button with WS_GROUP (or the
// first radio button) up to the next control with WS_GROUP.
void JoinRadioGroup(QAbstractButton* radio, uint32_t style, QWidget* parent) {
    // The property holds the group still open on this parent; unset or null, it casts to nullptr
    // and a new group starts. Radio buttons A (WS_GROUP), B, C (WS_GROUP), D thus form the groups
    // A, B and C, D. The parent owns each group.
    auto* group =
        qobject_cast<QButtonGroup*>(parent->property(kRadioGroupProperty).value<QObject*>());
    if (!group || (style & WS_GROUP)) {
        group = new QButtonGroup(parent);
        group->setExclusive(true);
        parent->setProperty(kRadioGroupProperty, QVariant::fromValue<QObject*>(group));
    }
    // Qt's automatic exclusivity works among siblings of one parent, whatever their WS_GROUP; here
    // the button group alone decides.
    radio->setAutoExclusive(false);
    group->addButton(radio);
}

// Forgets the open group without dissolving it: its buttons stay exclusive, but the next automatic
// radio button starts another. A control without WS_GROUP, such as a label between two radio
// buttons, leaves the group open.
void EndRadioGroup(uint32_t style, QWidget* parent) {
    if (style & WS_GROUP)
        parent->setProperty(kRadioGroupProperty, QVariant::fromValue<QObject*>(nullptr));
}

// The control created on parent just before the new one. Children keep the order in which they
// were added, so the search runs backwards and usually stops at the first step.
QWidget* PreviousControl(QWidget* parent, QWidget* newControl) {
    const QObjectList& children = parent->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* widget = qobject_cast<QWidget*>(*child);
        // The new control is already registered and last in the list, so it must be skipped by
        // pointer. Button groups and unregistered widgets are passed over too.
        if (widget && widget != newControl && InfoOf(widget))
            return widget;
    }
    return nullptr;
}

// Reports the kind through the pointer, for the caller to register. A group box returns early
// because it gets no click connection, and a type not tested for here becomes a push button.
QWidget* CreateButton(const QString& text, uint32_t style, QWidget* parent, ControlKind* kind) {
    const uint32_t type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        *kind = ControlKind::GroupBox;
        auto* box = new GroupBoxControl(parent);
        box->SetText(text);
        return box;
    }
    QAbstractButton* button = nullptr;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
        *kind = ControlKind::CheckBox;
        button = new WholeAreaButton<QCheckBox>(text, parent);
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        *kind = ControlKind::RadioButton;
        button = new WholeAreaButton<QRadioButton>(text, parent);
        if (type == BS_AUTORADIOBUTTON)
            JoinRadioGroup(button, style, parent);
        else
            button->setAutoExclusive(false);
    } else {
        *kind = ControlKind::PushButton;
        auto* push = new QPushButton(text, parent);
        push->setFlat(style & BS_FLAT);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        // Enter presses the push button that has the focus, not the dialog's default one.
        push->setAutoDefault(true);
        button = push;
    }
    // Check boxes and radio buttons without the automatic style leave the check to the dialog.
    if (type == BS_CHECKBOX || type == BS_RADIOBUTTON) {
        // Qt toggles the button before it emits clicked, so setting the opposite restores the old
        // state: an unchecked box arrives with true and goes back to false. This connection must
        // stay ahead of the Notify one, since slots run in connection order and the dialog should
        // see the restored state.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button](bool checked) { button->setChecked(!checked); });
    }
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { Notify(button, BN_CLICKED); });
    return button;
}

// A drop-down list that the mouse wheel turns only while it has the focus. Without the focus the
// wheel goes on to what holds it, so scrolling a column of fields past the list never changes
// the value it shows.
class FocusedWheelCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

QWidget* CreateCombo(QWidget* parent) {
    auto* combo = new FocusedWheelCombo(parent);
    // Tab and clicks give the focus; a wheel turning over it does not.
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->setEditable(false);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [combo] { Notify(combo, CBN_SELCHANGE); });
    return combo;
}

} // namespace

QWidget* CreateChildControl(const char* className, const QString& text, uint32_t style,
                            const QRect& unitsRect, int id, QWidget* parent) {
    if (!parent || !className)
        return nullptr;
    const QString name = QString::fromLatin1(className);
    auto is = [&name](const char* known) {
        return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    };

    ControlKind kind = ControlKind::Unknown;
    QWidget* control = nullptr;
    if (is(kStaticClass)) {
        kind = ControlKind::Static;
        auto* label = new StaticControl(style, parent);
        label->SetText(text);
        control = label;
    } else if (is(kEditClass)) {
        kind = ControlKind::Edit;
        auto* edit = new EditControl(style, parent);
        {
            // The initial text is not a change to report, and the edit has no registered
            // identifier yet.
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        }
        control = edit;
    } else if (is(kButtonClass)) {
        control = CreateButton(text, style, parent, &kind);
    } else if (is(kComboBoxClass)) {
        kind = ControlKind::ComboBox;
        control = CreateCombo(parent);
    } else if (is(kUpDownClass)) {
        kind = ControlKind::UpDown;
        control = new UpDownControl(style, parent);
    } else {
        return nullptr;
    }
    // Automatic radio buttons have been through JoinRadioGroup. Calling this for one with WS_GROUP
    // would forget the group it has just opened, and the next button would not join it.
    if (kind != ControlKind::RadioButton || (style & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
        EndRadioGroup(style, parent);

    // Has to precede the buddy search and ApplyColors, which rely on the table.
    Register(control, {id, kind, style | WS_CHILD | WS_VISIBLE});
    control->setFont(parent->font());
    // Edits and combo boxes take the focus whatever their style; other controls without WS_TABSTOP
    // keep the policy their widget was built with.
    control->setFocusPolicy((style & WS_TABSTOP) || kind == ControlKind::Edit ||
                                    kind == ControlKind::ComboBox
                                ? Qt::StrongFocus
                                : control->focusPolicy());

    QRect pixels = DialogUnitsToPixels(parent, unitsRect);
    if (kind == ControlKind::ComboBox) // the height given includes the opened list
        pixels.setHeight(control->sizeHint().height());
    control->setGeometry(pixels);

    if (kind == ControlKind::UpDown && (style & UDS_AUTOBUDDY)) {
        // Only the control created directly before can be the buddy. If that is not a line edit,
        // the up-down stays without one.
        if (auto* buddy = qobject_cast<QLineEdit*>(PreviousControl(parent, control)))
            static_cast<UpDownControl*>(control)->SetBuddy(buddy);
    }
    if (kind == ControlKind::PushButton || kind == ControlKind::CheckBox ||
        kind == ControlKind::RadioButton)
        ApplyColors(control);
    control->setEnabled(!(style & WS_DISABLED));
    control->show();
    return control;
}

int ControlId(const QWidget* control) {
    const ControlInfo* info = InfoOf(control);
    return info ? info->id : 0;
}

ControlKind ControlKindOf(const QWidget* control) {
    const ControlInfo* info = InfoOf(control);
    return info ? info->kind : ControlKind::Unknown;
}

uint32_t ControlStyle(const QWidget* control) {
    const ControlInfo* info = InfoOf(control);
    return info ? info->style : 0;
}

QWidget* FindControl(const QWidget* parent, int id) {
    if (!parent)
        return nullptr;
    // Searches direct children only. Among duplicate identifiers the first in the child list wins,
    // and looking for 0 does not match unregistered widgets.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        const ControlInfo* info = widget ? InfoOf(widget) : nullptr;
        if (info && info->id == id)
            return widget;
    }
    return nullptr;
}

QAbstractButton* DefaultPushButton(const QWidget* dialog) {
    if (!dialog)
        return nullptr;
    // findChildren descends into nested widgets, so a button inside a plain container is found,
    // while the DialogOf test drops those of an inner dialog.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (ControlKindOf(button) == ControlKind::PushButton &&
            (ControlStyle(button) & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            DialogOf(button->parentWidget()) == dialog)
            return button;
    }
    return nullptr;
}

// EditControl is tried before QLineEdit so that its own SetText is used. For a combo box the text
// picks the matching entry; findText gives -1 when there is none, which clears the selection.
void SetControlText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<EditControl*>(control))
        edit->SetText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* label = qobject_cast<StaticControl*>(control))
        label->SetText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        SetComboSelection(combo, combo->findText(text));
    else if (control)
        control->setWindowTitle(text);
}

QString ControlText(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<const StaticControl*>(control))
        return label->Text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return control ? control->windowTitle() : QString();
}

// setChecked does not emit clicked, so no BN_CLICKED goes out.
void SetControlChecked(QWidget* control, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
        return;
    QButtonGroup* group = button->group();
    if (group && !checked) {
        // An exclusive group refuses to uncheck its checked button; the dialog may.
        group->setExclusive(false);
        button->setChecked(false);
        // Restored at once, so that checking a button later unchecks the others in its group
        // again.
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

bool IsControlChecked(const QWidget* control) {
    auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && button->isChecked();
}

void AddComboItem(QWidget* control, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo)
        return;
    // Adding entries selects nothing, as it does not on the user's behalf either.
    const QSignalBlocker quiet(combo);
    // Qt selects the first entry added to an empty combo box, moving the index from -1 to 0;
    // putting the old index back undoes that.
    const int selected = combo->currentIndex();
    combo->addItem(text);
    combo->setCurrentIndex(selected);
}

void SetComboSelection(QWidget* control, int index) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    // With three entries, 0 to 2 select and anything else, such as 3, clears the selection.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// Gives -1 both for an empty selection and for a control that is not a combo box.
int ComboSelection(const QWidget* control) {
    auto* combo = qobject_cast<const QComboBox*>(control);
    return combo ? combo->currentIndex() : -1;
}

void EnableControl(QWidget* control, bool enabled) {
    if (control)
        control->setEnabled(enabled);
}
