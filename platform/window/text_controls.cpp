/*
 * Paints static texts and group boxes and adapts a line edit, each in exchange with the dialog
 * around it. At every paint the control asks the nearest dialog for its colours, and an
 * owner-drawn static leaves its content to that dialog. Clicks and text changes go out through
 * Notify as commands to the parent, whose handler has run by the time the control goes on. The
 * edit also screens keys and input-method text by its style bits.
 */
#include "text_controls.h"

#include "child_controls.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

void Notify(QWidget* control, int code) {
    SendCommand(control->parentWidget(), ControlId(control), code, control);
}

// Characters that do not print pass, because Backspace and Enter arrive with control characters as
// their text and must still reach the edit. Empty text passes too; a minus sign or a full-width
// digit does not.
bool OnlyDigits(const QString& text) {
    for (QChar c : text) {
        if (c.isPrint() && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

} // namespace

StaticControl::StaticControl(uint32_t style, QWidget* parent) : QFrame(parent), m_style(style) {
    if (style & SS_SUNKEN) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
}

void StaticControl::SetText(const QString& text) {
    m_text = text;
    update();
}

std::optional<ControlColors> StaticControl::DialogColors() {
    CDialog* dialog = DialogOf(parentWidget());
    return dialog ? dialog->OnCtlColor(this) : std::nullopt;
}

void StaticControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CDialog* dialog = DialogOf(parentWidget());
    const std::optional<ControlColors> colors = DialogColors();
    if (colors && colors->background.style() != Qt::NoBrush)
        painter.fillRect(rect(), colors->background);

    // The type is a number held in the masked bits, not a set of flags, so it is compared as a
    // whole.
    if ((m_style & SS_TYPEMASK) == SS_OWNERDRAW) {
        if (dialog)
            dialog->OnDrawItem(ControlId(this), this, painter, contentsRect());
    } else if (!m_text.isEmpty()) {
        int flags = Qt::AlignLeft;
        if ((m_style & SS_TYPEMASK) == SS_CENTER)
            flags = Qt::AlignHCenter;
        else if ((m_style & SS_TYPEMASK) == SS_RIGHT)
            flags = Qt::AlignRight;
        flags |= (m_style & SS_CENTERIMAGE) ? (Qt::AlignVCenter | Qt::TextSingleLine)
                                            : (Qt::AlignTop | Qt::TextWordWrap);
        QColor text = colors ? colors->text : palette().color(QPalette::WindowText);
        // The disabled look wins over a text colour given by the dialog.
        if (!isEnabled())
            text = palette().color(QPalette::Disabled, QPalette::WindowText);
        painter.setPen(text);
        painter.setFont(font());
        painter.drawText(contentsRect(), flags, m_text);
    }
    // The frame comes last because the background fill covers the whole control, its border
    // included.
    drawFrame(&painter);
}

void GroupBoxControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::optional<ControlColors> colors = DialogColors();
    const QFontMetrics metrics(font());
    // The top line runs through the middle of the caption: with a font height of 16 the frame
    // starts at y = 8.
    const int lineY = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, lineY, -1, -1);
    const int titleLeft = 8;
    // The 4 extra pixels pay for the 2 left free before the caption and 2 after it. A caption 30
    // pixels wide interrupts the top line between x = 8 and x = 42, and its text starts at x = 10.
    const int titleWidth = Text().isEmpty() ? 0 : metrics.horizontalAdvance(Text()) + 4;

    painter.setPen(QColor(220, 220, 220)); // the light line of a classic group box
    painter.drawLine(frame.topLeft(), QPoint(titleLeft, frame.top()));
    painter.drawLine(QPoint(titleLeft + titleWidth, frame.top()), frame.topRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.drawLine(frame.bottomRight(), frame.bottomLeft());
    painter.drawLine(frame.bottomLeft(), frame.topLeft());

    if (titleWidth == 0)
        return;
    QColor text = colors ? colors->text : palette().color(QPalette::WindowText);
    if (!isEnabled())
        text = palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(text);
    painter.drawText(QRect(titleLeft + 2, 0, titleWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text());
}

void StaticControl::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts at the release and only inside the control, so dragging off before letting
    // go cancels it.
    if ((m_style & SS_NOTIFY) && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        Notify(this, STN_CLICKED);
    QFrame::mouseReleaseEvent(event);
}

EditControl::EditControl(uint32_t style, QWidget* parent) : QLineEdit(parent), m_style(style) {
    setFrame(style & WS_BORDER);
    setReadOnly(style & ES_READONLY);
    connect(this, &QLineEdit::textChanged, this, [this] { ReportChange(); });
}

void EditControl::SetText(const QString& text) {
    // Setting an equal text emits no textChanged, so the change is reported by hand; otherwise the
    // connected signal reports it.
    if (text == this->text())
        ReportChange();
    else
        setText(text);
}

void EditControl::ReportChange() {
    Notify(this, EN_CHANGE);
}

bool EditControl::event(QEvent* event) {
    // Undo and redo belong to the window's own history of changes, not to the edit's text:
    // the edit lets their shortcuts through.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Y is tested on its own because it is not the redo key on every platform.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier)) {
            // An accepted override would bring the key back to the edit as a normal key press;
            // ignored, it goes on to the shortcuts.
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void EditControl::keyPressEvent(QKeyEvent* event) {
    // Keys held with Ctrl or Alt are commands rather than typing and skip the digit test.
    const bool typesText =
        !event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((m_style & ES_NUMBER) && typesText && !OnlyDigits(event->text())) {
        // Accepting the refused key stops it from travelling on to the dialog.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // Enter ends the typing and goes no further: the value is already written, and the
    // dialog's default button may belong to another field (the background's "...").
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void EditControl::inputMethodEvent(QInputMethodEvent* event) {
    // While a composition is under way the commit string is empty and passes. A commit with a
    // single non-digit is refused as a whole.
    if ((m_style & ES_NUMBER) && !OnlyDigits(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
