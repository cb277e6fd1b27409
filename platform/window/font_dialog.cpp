/*
 * Lets the user edit a FontChoice and see it in a sample line. The constructor fills the controls
 * from the initial choice before connecting their signals; later changes lead to UpdateSample(),
 * which renders what Choice() returns, so the sample and the result agree. Choice() starts from a
 * copy of the initial value and overlays what the controls show. Whether that value holds a colour
 * decides if the underline, strike-out and colour controls exist; their pointers stay null
 * otherwise.
 */
#include "font_dialog.h"

#include "bgr_colour.h"
#include "qt_prompts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kBold = 700;
constexpr int kNormal = 400;
// Weights from this one up count as bold.
constexpr int kBoldFrom = 600;

QString SwatchStyle(const QColor& color) {
    return QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(color.name());
}

} // namespace

QFont QtFontOf(const FontChoice& choice) {
    QFont font(choice.face);
    // setPointSize rejects values below 1, and QFont weights run from 1 to 1000, so a size of 0
    // becomes 1 and a weight of 0 becomes 1.
    font.setPointSize(std::max(1, choice.pointSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(choice.weight, 1, 1000)));
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    return font;
}

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent)
    : QDialog(parent), m_initial(initial), m_face(new QFontComboBox(this)),
      m_size(new QSpinBox(this)), m_bold(new QCheckBox(QStringLiteral("粗体"), this)),
      m_italic(new QCheckBox(QStringLiteral("斜体"), this)), m_sample(new QLabel(this)) {
    setWindowTitle(QStringLiteral("字体"));
    m_face->setCurrentFont(QtFontOf(initial));
    // The result takes its size from this box, so an initial 500 comes back as 400 even if the
    // user changes nothing.
    m_size->setRange(1, 400);
    m_size->setValue(std::max(1, initial.pointSize));
    m_bold->setChecked(initial.weight >= kBoldFrom);
    m_italic->setChecked(initial.italic);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("字体："), m_face);
    form->addRow(QStringLiteral("大小："), m_size);
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    if (initial.color) {
        m_underline = new QCheckBox(QStringLiteral("下划线"), this);
        m_strikeOut = new QCheckBox(QStringLiteral("删除线"), this);
        m_underline->setChecked(initial.underline);
        m_strikeOut->setChecked(initial.strikeOut);
        styles->addWidget(m_underline);
        styles->addWidget(m_strikeOut);
        m_colorButton = new QPushButton(this);
        m_colorButton->setFixedSize(40, 20);
        form->addRow(QStringLiteral("颜色："), m_colorButton);
        connect(m_colorButton, &QPushButton::clicked, this, [this] {
            const QColor chosen = QColorDialog::getColor(m_color, this);
            // An invalid colour means the picker was cancelled; the current one stays.
            if (chosen.isValid())
                SetColor(chosen);
        });
        connect(m_underline, &QCheckBox::toggled, this, &FontDialog::UpdateSample);
        connect(m_strikeOut, &QCheckBox::toggled, this, &FontDialog::UpdateSample);
    }
    form->addRow(QStringLiteral("样式："), styles);

    m_sample->setText(QStringLiteral("霁川输入法 AaBbYyZz"));
    m_sample->setMinimumHeight(60);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    // Connected after setCurrentFont() above, whose own change signal would otherwise set
    // m_faceChanged and replace the given face with its substitute.
    connect(m_face, &QFontComboBox::currentFontChanged, this, [this] {
        m_faceChanged = true;
        UpdateSample();
    });
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::UpdateSample);
    connect(m_bold, &QCheckBox::toggled, this, &FontDialog::UpdateSample);
    connect(m_italic, &QCheckBox::toggled, this, &FontDialog::UpdateSample);
    // Comes last because it draws the first sample, which needs the controls in place; black
    // stands in when there is no colour to edit.
    SetColor(initial.color ? QtColorOf(*initial.color) : QColor(Qt::black));
}

void FontDialog::SetColor(const QColor& color) {
    m_color = color;
    if (m_colorButton)
        m_colorButton->setStyleSheet(SwatchStyle(color));
    UpdateSample();
}

FontChoice FontDialog::Choice() const {
    FontChoice choice = m_initial;
    if (m_faceChanged)
        choice.face = m_face->currentFont().family();
    choice.pointSize = m_size->value();
    const bool wasBold = m_initial.weight >= kBoldFrom;
    // The weight is replaced only when the box differs from its initial state, so 300 survives an
    // untouched box. Ticking gives 700, and unticking again brings back 300, since the copy starts
    // from m_initial each time.
    if (m_bold->isChecked() != wasBold)
        choice.weight = m_bold->isChecked() ? kBold : kNormal;
    choice.italic = m_italic->isChecked();
    // Without a colour these boxes are null, and the initial underline and strike-out pass through
    // unchanged.
    if (m_initial.color) {
        choice.underline = m_underline->isChecked();
        choice.strikeOut = m_strikeOut->isChecked();
        choice.color = BgrOf(m_color);
    }
    return choice;
}

void FontDialog::UpdateSample() {
    m_sample->setFont(QtFontOf(Choice()));
    QPalette palette = m_sample->palette();
    // QLabel draws its text in the WindowText role.
    palette.setColor(QPalette::WindowText, m_color);
    m_sample->setPalette(palette);
}
