#include "child_controls.h"
#include "dialog_units.h"
#include "page_dialog.h"
#include "preview_rules.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_param_dialog.h"
#include "window_styles.h"

#include <QLineEdit>
#include <cstring>

// The parameter dialog's bound kinds (choices, flag boxes, radio groups, decimals) and the
// names of its fields.

namespace {

// A label's text as a name: without the colon, the "=" and the padding of the layout.
QString NameOfLabel(QString text) {
    text.remove(QChar(u'：')).remove(QChar(u'=')).remove(QChar(u'　'));
    return text.simplified();
}

float ReadFloat(const SkinParams& params, std::size_t offset) {
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&params) + offset, sizeof value);
    return value;
}

void WriteFloat(SkinParams& params, std::size_t offset, float value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&params) + offset, &value, sizeof value);
}

} // namespace

QString CSkinParamDialog::FieldName(int fieldId) const {
    if (const auto known = m_fieldNames.find(fieldId); known != m_fieldNames.end())
        return known->second;
    const QWidget* field = GetDlgItem(fieldId);
    if (!field)
        return {};
    // The label is the nearest static that ends left of the field on its line; the section is
    // the nearest title above it.
    const QRect box = field->geometry();
    QString label, section;
    int labelRight = -1, sectionTop = -1;
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget == field)
            continue;
        const QRect other = widget->geometry();
        if (ControlId(widget) == IDC_TITLE) {
            if (other.top() <= box.top() && other.top() > sectionTop &&
                !ControlText(widget).isEmpty()) {
                sectionTop = other.top();
                section = NameOfLabel(ControlText(widget));
            }
        } else if (ControlKindOf(widget) == ControlKind::Static && other.right() < box.left() &&
                   other.right() > labelRight && box.top() <= other.center().y() &&
                   other.center().y() <= box.bottom() && !ControlText(widget).isEmpty()) {
            labelRight = other.right();
            label = NameOfLabel(ControlText(widget));
        }
    }
    if (ControlKindOf(field) == ControlKind::CheckBox ||
        ControlKindOf(field) == ControlKind::RadioButton)
        label = NameOfLabel(ControlText(field));
    const QString name = section.isEmpty() ? label
                         : label.isEmpty() ? section
                                           : section + QStringLiteral("：") + label;
    m_fieldNames[fieldId] = name;
    return name;
}

void CSkinParamDialog::BindChoice(int id, IntField field) {
    m_values[id] = {ValueBinding::Kind::Choice, field};
}

void CSkinParamDialog::BindFlag(int id, uint32_t flag) {
    m_values[id] = {ValueBinding::Kind::Flag, {}, flag};
}

void CSkinParamDialog::BindRadio(int id, IntField field, int value, bool fallback) {
    m_values[id] = {ValueBinding::Kind::Radio, field, 0, value, fallback};
}

void CSkinParamDialog::BindFlagRadio(int id, uint32_t flag, bool set) {
    m_values[id] = {ValueBinding::Kind::FlagRadio, {}, flag, set ? 1 : 0};
}

void CSkinParamDialog::BindDecimal(int id, std::size_t offset) {
    m_values[id] = {ValueBinding::Kind::Decimal, {offset, sizeof(float)}};
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
        connect(edit, &QLineEdit::editingFinished, this, [this, id] { OnDecimalEditFinished(id); });
}

void CSkinParamDialog::BindText(int id, std::size_t offset) {
    m_values[id] = {ValueBinding::Kind::Text, {offset, sizeof(InfoText)}};
    // The field holds no more than the skin keeps, so what it shows is what is stored.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
        edit->setMaxLength(kInfoTextLimit);
}

void CSkinParamDialog::BindFont(int id, std::size_t offset) {
    m_values[id] = {ValueBinding::Kind::Font, {offset, sizeof(InfoText)}};
}

InfoText& CSkinParamDialog::InfoAt(std::size_t offset) const {
    auto* record = reinterpret_cast<unsigned char*>(&m_skin->params);
    return *reinterpret_cast<InfoText*>(record + offset);
}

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
    QWidget* control = GetDlgItem(id);
    if (found == m_values.end() || !m_skin || !control)
        return;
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

bool CSkinParamDialog::WriteBoundValue(int notifyCode, int id, QWidget* control) {
    const auto found = m_values.find(id);
    if (found == m_values.end())
        return false;
    const ValueBinding& binding = found->second;
    SkinParams& params = m_skin->params;
    QWidget* widget = control ? control : GetDlgItem(id);
    switch (binding.kind) {
    case ValueBinding::Kind::Choice:
        if (notifyCode == CBN_SELCHANGE && ComboSelection(widget) >= 0)
            WriteIntField(params, binding.field, ComboSelection(widget));
        break;
    case ValueBinding::Kind::Flag:
        if (notifyCode == BN_CLICKED)
            params.flags = IsControlChecked(widget) ? params.flags | binding.flag
                                                    : params.flags & ~binding.flag;
        break;
    case ValueBinding::Kind::Radio:
        if (notifyCode == BN_CLICKED && IsControlChecked(widget))
            WriteIntField(params, binding.field, binding.value);
        break;
    case ValueBinding::Kind::FlagRadio:
        if (notifyCode == BN_CLICKED && IsControlChecked(widget))
            params.flags =
                binding.value ? params.flags | binding.flag : params.flags & ~binding.flag;
        break;
    case ValueBinding::Kind::Decimal:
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

void CSkinParamDialog::OnDecimalEditFinished(int id) {
    LoadField(id);
}
