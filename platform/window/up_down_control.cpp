/*
 * Two stacked arrow buttons step a number that a line edit, the buddy, can show. A click, or an
 * arrow key caught by the event filter on the buddy, leads to Step, which reads the current number
 * with GetPos, moves it by one and stores it with SetPos. With UDS_SETBUDDYINT the buddy's text
 * leads, and m_position holds the last good number for when that text cannot be used. The ends of
 * the range may come in either order.
 */
#include "up_down_control.h"

#include "child_controls.h"
#include "dialog_units.h"
#include "window_styles.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Width of the arrows at 96 DPI, that of a vertical scroll bar.
constexpr int kArrowWidth = 17;

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click on an arrow leaves the focus in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDownControl::UpDownControl(uint32_t style, QWidget* parent)
    : QWidget(parent), m_style(style), m_up(MakeArrow(Qt::UpArrow, this)),
      m_down(MakeArrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetBuddy(QLineEdit* buddy) {
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (!m_buddy)
        return;
    m_buddy->installEventFilter(this);
    // Placement starts from the buddy's geometry at this moment, so the buddy needs its full size
    // beforehand; setting the same buddy again narrows it once more.
    if (m_style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))
        PlaceBesideBuddy();
}

void UpDownControl::PlaceBesideBuddy() {
    const QRect edit = m_buddy->geometry();
    // The arrows are cut out of the edit's own width: an edit at x = 10, 100 wide, with arrows of
    // 17 on the right keeps 83, and the arrows start at x = 93. The minimum keeps the edit's width
    // from going below zero. Both rectangles are in parent coordinates, so the two widgets must
    // share a parent.
    const int width = std::min(ScaleForDpiX(this, kArrowWidth), edit.width());
    if (m_style & UDS_ALIGNRIGHT) {
        m_buddy->setGeometry(edit.x(), edit.y(), edit.width() - width, edit.height());
        setGeometry(edit.x() + edit.width() - width, edit.y(), width, edit.height());
    } else {
        m_buddy->setGeometry(edit.x() + width, edit.y(), edit.width() - width, edit.height());
        setGeometry(edit.x(), edit.y(), width, edit.height());
    }
}

void UpDownControl::SetRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    // std::clamp needs the lower bound first, also for a range such as 100 to 0. The buddy's text
    // is not rewritten here.
    m_position = std::clamp(m_position, std::min(minimum, maximum), std::max(minimum, maximum));
}

void UpDownControl::SetPos(int value) {
    m_position = std::clamp(value, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
    if ((m_style & UDS_SETBUDDYINT) && m_buddy)
        SetControlText(m_buddy, FormatValue(m_position));
}

int UpDownControl::GetPos(bool* valid) {
    bool ok = true;
    if (m_buddy && (m_style & UDS_SETBUDDYINT)) {
        int value = 0;
        // Unreadable or out-of-range text leaves m_position alone: with a range of 0 to 100 and a
        // position of 50, "200" gives 50 and valid = false.
        ok = ParseValue(m_buddy->text(), &value) && value >= std::min(m_minimum, m_maximum) &&
             value <= std::max(m_minimum, m_maximum);
        if (ok)
            m_position = value;
    }
    if (valid)
        *valid = ok;
    return m_position;
}

void UpDownControl::Step(int delta) {
    if (!isEnabled())
        return;
    // Called for its effect on m_position: the step starts from what the user has typed since.
    GetPos();
    // The up arrow moves towards the maximum even when the range runs downwards.
    const int direction = m_maximum >= m_minimum ? delta : -delta;
    // In a range from 100 to 0 the up arrow takes 40 to 39. SetPos clamps, so a step past either
    // end stays there.
    SetPos(m_position + direction);
}

QString UpDownControl::FormatValue(int value) const {
    if (m_style & UDS_NOTHOUSANDS)
        return QString::number(value);
    return QLocale().toString(value);
}

bool UpDownControl::ParseValue(const QString& text, int* value) {
    // Separators are read wherever they stand: after a Backspace in "1,000" the edit shows
    // "1,00", and that is the number 100 the user sees, which a strict reading refuses.
    QString digits = text.trimmed();
    // Both the locale's separator and the comma are dropped, so where the locale groups with dots,
    // "1.000" and "1,000" both read as 1000.
    for (const QString& separator : {QLocale().groupSeparator(), QLocale::c().groupSeparator()})
        if (!separator.isEmpty())
            digits.remove(separator);
    if (digits.isEmpty())
        return false;
    // The conversion also fails for a number too large for int, which GetPos then treats like any
    // unreadable text.
    bool ok = false;
    int number = QLocale().toInt(digits, &ok);
    if (!ok)
        number = QLocale::c().toInt(digits, &ok);
    if (ok && value)
        *value = number;
    return ok;
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    // The event type first: the buddy also reports its own destruction, when it is no longer
    // a line edit.
    if (event->type() == QEvent::KeyPress && (m_style & UDS_ARROWKEYS) && watched == m_buddy) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Consumes the key, so the edit does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
