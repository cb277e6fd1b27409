/*
 * Ties the controls of a skin parameter dialog to fields of the skin's record and gives those
 * controls readable names. The Bind functions fill m_values, one binding for a control id;
 * LoadField then shows the record's value in the control, and WriteBoundValue answers a control's
 * notification by writing to the record. WriteBoundValue, InfoAt and RadioChecked use m_skin
 * directly, so a skin must be set before they run. Names are worked out from the layout: LabelsOf
 * compares the positions of the dialog's children, and FieldName and AccessibleNameOf join the
 * texts it finds.
 */
#include "child_controls.h"
#include "dialog_units.h"
#include "page_dialog.h"
#include "preview_rules.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_param_dialog.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <QLineEdit>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

// The parameter dialog's bound kinds (choices, flag boxes, radio groups, decimals) and the
// names of its fields.

namespace {

// A label's text as a name: without the colon, the "=" and the padding of the layout.
QString NameOfLabel(QString text) {
    // The full-width space is removed even between two characters, where simplified() would leave
    // an ordinary space. "x  =" loses its "=" first, then simplified() trims the spaces that are
    // left, giving "x".
    text.remove(QChar(u'：')).remove(QChar(u'=')).remove(QChar(u'　'));
    return text.simplified();
}

// A row label its section repeats ("对齐方式：" under each foreground) belongs to the row above
// it: the static that starts where it starts, nearest above, in the section [top, bottom).
const QWidget* OwnerOfRepeatedLabel(const QWidget* label,
                                    const std::vector<const QWidget*>& statics, int sectionTop,
                                    int sectionBottom) {
    const QRect row = label->geometry();
    const QWidget* above = nullptr;
    bool repeated = false;
    for (const QWidget* other : statics) {
        const QRect at = other->geometry();
        if (other == label || at.top() < sectionTop || at.top() >= sectionBottom)
            continue;
        // Looks at the whole section, above and below, so the first of several equal labels counts
        // as repeated too.
        repeated = repeated || ControlText(other) == ControlText(label);
        // Keeps the lowest static that is still above the label and shares its left edge: for a
        // label at 60 and statics at 20 and 40, the one at 40.
        if (at.left() == row.left() && at.top() < row.top() &&
            (!above || at.top() > above->geometry().top()))
            above = other;
    }
    // A label that occurs once in its section is clear by itself and gets no owner.
    return repeated ? above : nullptr;
}

// Copies the bytes because an offset into the record promises neither a float's alignment nor a
// float object there. The offset must leave sizeof(float) bytes inside SkinParams.
float ReadFloat(const SkinParams& params, std::size_t offset) {
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&params) + offset, sizeof value);
    return value;
}

void WriteFloat(SkinParams& params, std::size_t offset, float value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&params) + offset, &value, sizeof value);
}

} // namespace

// One pass over the direct children, whose positions share the field's coordinates, collects the
// candidates; row and label are settled after it. The controls must already have their final texts
// and places. Parts that are not found stay empty.
CSkinParamDialog::FieldLabels CSkinParamDialog::LabelsOf(const QWidget* field) const {
    // The section is the nearest title above the field, its label the nearest static that ends
    // left of it on its line.
    FieldLabels labels;
    const ControlKind kind = ControlKindOf(field);
    if (kind == ControlKind::CheckBox || kind == ControlKind::RadioButton ||
        kind == ControlKind::PushButton)
        labels.own = NameOfLabel(ControlText(field));
    const QRect box = field->geometry();
    const QWidget* rowLabel = nullptr; // the first static of the field's line
    const QWidget* nearest = nullptr;  // the static just left of the field
    // Each start value loses to a real candidate. Without a title above the field the section
    // begins at the dialog's top, and without one below it the section has no end.
    int labelRight = -1, rowLeft = INT_MAX, sectionTop = -1, sectionBottom = INT_MAX;
    std::vector<const QWidget*> statics;
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget == field || ControlText(widget).isEmpty())
            continue;
        const QRect other = widget->geometry();
        if (ControlId(widget) == IDC_TITLE) {
            // With titles at 0, 100 and 200, a field at 120 gets the section from 100 up to 200. A
            // title level with the field's top counts as above it.
            if (other.top() <= box.top() && other.top() > sectionTop) {
                sectionTop = other.top();
                labels.section = NameOfLabel(ControlText(widget));
            } else if (other.top() > box.top()) {
                sectionBottom = std::min(sectionBottom, other.top());
            }
            continue;
        }
        if (ControlKindOf(widget) != ControlKind::Static)
            continue;
        // Collected before the line test, because the owner of a repeated label stands on another
        // line. The section's bounds are final only after the loop, so OwnerOfRepeatedLabel
        // filters by them later.
        statics.push_back(widget);
        // A static is on the field's line when its vertical centre lies within the field's height,
        // which allows for a label set slightly higher or lower than its field.
        if (other.right() >= box.left() || box.top() > other.center().y() ||
            other.center().y() > box.bottom())
            continue;
        if (other.right() > labelRight) {
            labelRight = other.right();
            nearest = widget;
        }
        if (other.left() < rowLeft) {
            rowLeft = other.left();
            rowLabel = widget;
        }
    }
    if (!nearest)
        return labels;
    labels.label = NameOfLabel(ControlText(nearest));
    // On a line "按钮位置： x = [ ] y = [ ]" the second field has "y  =" as nearest and "按钮位置：" as
    // rowLabel, so label becomes "y" and row "按钮位置". A nearest label without "=" leaves row empty.
    if (nearest != rowLabel) {
        // A coordinate's label ("x  =") says which of the row's values it is, the row's first
        // label what they are.
        if (ControlText(nearest).endsWith(u'='))
            labels.row = NameOfLabel(ControlText(rowLabel));
    } else if (const QWidget* owner =
                   OwnerOfRepeatedLabel(rowLabel, statics, sectionTop, sectionBottom)) {
        labels.row = NameOfLabel(ControlText(owner));
    }
    return labels;
}

// The name is worked out once for an id and then kept in m_fieldNames, so a label text changed
// later does not show in it. An id without a control is not remembered and is looked up again next
// time.
QString CSkinParamDialog::FieldName(int fieldId) const {
    if (const auto known = m_fieldNames.find(fieldId); known != m_fieldNames.end())
        return known->second;
    const QWidget* field = GetDlgItem(fieldId);
    if (!field)
        return {};
    const FieldLabels labels = LabelsOf(field);
    const ControlKind kind = ControlKindOf(field);
    const QString label = kind == ControlKind::CheckBox || kind == ControlKind::RadioButton
                              ? labels.own
                              : labels.label;
    // The colon appears only between two parts: "语言按钮设置：x" with both, else whichever of them there
    // is.
    const QString name = labels.section.isEmpty() ? label
                         : label.isEmpty()        ? labels.section
                                                  : labels.section + QStringLiteral("：") + label;
    m_fieldNames[fieldId] = name;
    return name;
}

// Unlike FieldName this includes the row and a button's own text, and keeps nothing: "语言按钮设置 按钮位置
// y" for a coordinate. Empty parts are left out, so no double spaces arise.
QString CSkinParamDialog::AccessibleNameOf(const QWidget* field) const {
    const FieldLabels labels = LabelsOf(field);
    // A browse button says what it browses for; its own "..." says nothing to a listener.
    QString own = labels.own;
    if (own == QStringLiteral("...")) {
        const bool picture = MainOfPartner(ControlId(field), FieldKind::Picture) >= 0;
        own = picture ? QStringLiteral("浏览图片") : QStringLiteral("选择字体");
    }
    QStringList parts;
    for (const QString& part : {labels.section, labels.row, labels.label, own})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

// Names are set once, from the state at the time of the call. m_colours must be filled before it,
// because a static is named only if its id is found there.
void CSkinParamDialog::NameFieldsForAssistiveTools() {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const ControlKind kind = ControlKindOf(control);
        const bool swatch = m_colours.count(ControlId(control)) != 0;
        if (kind == ControlKind::Unknown || kind == ControlKind::GroupBox ||
            (kind == ControlKind::Static && !swatch))
            continue;
        // An up-down is named after the edit it steps.
        const auto* spin =
            kind == ControlKind::UpDown ? static_cast<const UpDownControl*>(control) : nullptr;
        const QWidget* named = spin && spin->Buddy() ? spin->Buddy() : control;
        control->setAccessibleName(AccessibleNameOf(named));
    }
}

// As with the other Bind functions, binding an id again replaces its earlier binding.
void CSkinParamDialog::BindChoice(int id, IntField field) {
    m_values[id] = {ValueBinding::Kind::Choice, field};
}

void CSkinParamDialog::BindFlag(int id, uint32_t flag) {
    m_values[id] = {ValueBinding::Kind::Flag, {}, flag};
}

// The buttons of a group are bound one by one with the same field and different values; the shared
// offset is what makes them a group. Set fallback for the button to show when the record holds a
// value none of them has.
void CSkinParamDialog::BindRadio(int id, IntField field, int value, bool fallback) {
    m_values[id] = {ValueBinding::Kind::Radio, field, 0, value, fallback};
}

// Two buttons share one flag, one bound with set true and the other with false.
void CSkinParamDialog::BindFlagRadio(int id, uint32_t flag, bool set) {
    m_values[id] = {ValueBinding::Kind::FlagRadio, {}, flag, set ? 1 : 0};
}

// Bind after the controls exist: without the edit the binding is stored, but nothing reformats the
// text when editing ends.
void CSkinParamDialog::BindDecimal(int id, std::size_t offset) {
    m_values[id] = {ValueBinding::Kind::Decimal, {offset, sizeof(float)}};
    if (auto* edit = qobject_cast<QLineEdit*>(CDialog::GetDlgItem(id)))
        connect(edit, &QLineEdit::editingFinished, this, [this, id] { OnDecimalEditFinished(id); });
}

void CSkinParamDialog::BindText(int id, std::size_t offset) {
    m_values[id] = {ValueBinding::Kind::Text, {offset, sizeof(InfoText)}};
    // The field holds no more than the skin keeps, so what it shows is what is stored.
    if (auto* edit = qobject_cast<QLineEdit*>(CDialog::GetDlgItem(id)))
        edit->setMaxLength(kInfoTextLimit);
}

void CSkinParamDialog::BindFont(int id, std::size_t offset) {
    m_values[id] = {ValueBinding::Kind::Font, {offset, sizeof(InfoText)}};
}

// Gives a writable reference into the skin's own record, so changes take effect at once. The
// offset must be that of an InfoText member.
InfoText& CSkinParamDialog::InfoAt(std::size_t offset) const {
    auto* record = reinterpret_cast<unsigned char*>(&m_skin->params);
    return *reinterpret_cast<InfoText*>(record + offset);
}

// Returns false on cancel, with font and colour untouched. A null color means the font has no
// colour to choose. The same screen serves both conversions, so the height is turned back at the
// resolution it was read with.
bool CSkinParamDialog::PickFont(LogFont& font, uint32_t* color) {
    // The record's height is in pixels of the screen the font was chosen on.
    const QImage screen = CreateDeviceContext(GetWindowDpi(this).y);
    const std::optional<FontChoice> chosen = m_prompts.ChooseFont(
        FontChoiceOf(font, color ? std::optional<uint32_t>(*color) : std::nullopt, screen));
    if (!chosen)
        return false;
    ApplyFontChoice(*chosen, screen, font, color);
    return true;
}

// An exact match wins over the fallback. With buttons for 0 (fallback) and 1, a stored 7 checks
// button 0; a stored 1 checks button 1, and button 0 stays off because it finds that button.
bool CSkinParamDialog::RadioChecked(const ValueBinding& binding) const {
    const SkinParams& params = m_skin->params;
    if (binding.kind == ValueBinding::Kind::FlagRadio)
        return ((params.flags & binding.flag) != 0) == (binding.value != 0);
    const int stored = ReadIntField(params, binding.field);
    if (stored == binding.value)
        return true;
    if (!binding.fallback)
        return false;
    // The fallback stands for every value no other button of the group stands for.
    for (const auto& [id, other] : m_values) {
        if (other.kind == ValueBinding::Kind::Radio && other.field.offset == binding.field.offset &&
            other.value == stored)
            return false;
    }
    return true;
}

void CSkinParamDialog::LoadField(int id) {
    const auto found = m_values.find(id);
    QWidget* control = CDialog::GetDlgItem(id);
    if (found == m_values.end() || !m_skin || !control)
        return;
    // Held until the function returns, so m_loading covers every change made to the control below.
    const LoadingScope loading(m_loading);
    const ValueBinding& binding = found->second;
    const SkinParams& params = m_skin->params;
    switch (binding.kind) {
    case ValueBinding::Kind::Choice:
        SetComboSelection(control, ReadIntField(params, binding.field));
        break;
    case ValueBinding::Kind::Flag:
        SetControlChecked(control, params.flags & binding.flag);
        break;
    case ValueBinding::Kind::Radio:
    case ValueBinding::Kind::FlagRadio:
        SetControlChecked(control, RadioChecked(binding));
        break;
    case ValueBinding::Kind::Decimal: {
        const QString text = DecimalText(ReadFloat(params, binding.field.offset));
        // Setting a line edit's text moves the cursor and drops the undo history, so a field that
        // already shows the right text is left alone.
        if (ControlText(control) != text)
            SetControlText(control, text);
        break;
    }
    case ValueBinding::Kind::Text: {
        const QString text = TextOf(InfoAt(binding.field.offset).text);
        SetControlText(control, text);
        // The field holds kInfoTextLimit characters; a longer text stays stored as it is until
        // edited.
        MarkField(control, text == CutInfoText(text)
                               ? QString()
                               : QStringLiteral("皮肤中的文字长于%1个字符，此处只显示前%1个。")
                                     .arg(kInfoTextLimit));
        break;
    }
    case ValueBinding::Kind::Font:
        break;
    }
}

// The result says that the id is bound, not that something was written: a notification its kind
// does not handle also gives true. With a null control the widget is looked up by id.
bool CSkinParamDialog::WriteBoundValue(int notifyCode, int id, QWidget* control) {
    const auto found = m_values.find(id);
    if (found == m_values.end())
        return false;
    const ValueBinding& binding = found->second;
    SkinParams& params = m_skin->params;
    QWidget* widget = control ? control : CDialog::GetDlgItem(id);
    switch (binding.kind) {
    case ValueBinding::Kind::Choice:
        // A negative selection means no choice, and the record keeps its value.
        if (notifyCode == CBN_SELCHANGE && ComboSelection(widget) >= 0)
            WriteIntField(params, binding.field, ComboSelection(widget));
        break;
    case ValueBinding::Kind::Flag:
        // Only the bound bit changes: flags 5 with flag 4 become 1 when the box is cleared, and 5
        // again when it is checked.
        if (notifyCode == BN_CLICKED)
            params.flags = IsControlChecked(widget) ? params.flags | binding.flag
                                                    : params.flags & ~binding.flag;
        break;
    case ValueBinding::Kind::Radio:
        // A value that only the fallback button stood for stays in the record until a button is
        // clicked; then that button's own value replaces it.
        if (notifyCode == BN_CLICKED && IsControlChecked(widget))
            WriteIntField(params, binding.field, binding.value);
        break;
    case ValueBinding::Kind::FlagRadio:
        if (notifyCode == BN_CLICKED && IsControlChecked(widget))
            params.flags =
                binding.value ? params.flags | binding.flag : params.flags & ~binding.flag;
        break;
    case ValueBinding::Kind::Decimal:
        // Stores the number at each change but leaves the text alone, so half-typed input is not
        // rewritten under the cursor.
        if (notifyCode == EN_CHANGE)
            WriteFloat(params, binding.field.offset, DecimalFromText(ControlText(widget)));
        break;
    case ValueBinding::Kind::Text:
        if (notifyCode == EN_CHANGE)
            ApplyInfoText(InfoAt(binding.field.offset), ControlText(widget));
        break;
    case ValueBinding::Kind::Font:
        // OK in the font dialog without a change writes nothing, and so reports nothing.
        if (notifyCode == BN_CLICKED) {
            InfoText& item = InfoAt(binding.field.offset);
            PickFont(item.font, &item.color);
        }
        break;
    }
    return true;
}

// Shows the stored number in its standard form once editing ends, replacing what was typed if it
// reads differently.
void CSkinParamDialog::OnDecimalEditFinished(int id) {
    LoadField(id);
}
