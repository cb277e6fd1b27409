/*
 * Paints flat buttons by hand and turns mouse, keyboard and accessibility input into one command
 * posted to the parent widget. Input handlers move a shared state between normal, hot and pressed,
 * each change schedules a repaint, and the paint handler lets the concrete button draw before
 * adding the focus frame. Creation stores pictures and caption first and attaches the button to
 * its parent last, because that step also shows it. Pictures may be absent, so drawing checks for
 * them each time.
 */
#include "buttons.h"

#include "dialog.h"
#include "dialog_units.h"
#include "resource_picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// The frame's home button, whose icon and caption sit further left.
constexpr int kHomeCommandId = 4097;

// A missing, empty or zero-sized picture draws nothing, so callers can pass an unloaded pointer.
void DrawPictureExact(QPainter& painter, const Picture* picture, const QRect& target) {
    if (!picture || !picture->HasPixels() || target.isEmpty())
        return;
    // Nearest-neighbour scaling keeps the small pictures crisp on scaled screens.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture->Image());
}

QFont CaptionFont(const QWidget* button) {
    QFont font = button->font();
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// What assistive tools see of a self-drawn button: a push button (a navigation button a
// checkable one, checked on its page) with its caption as the name and a press action.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(CBaseicButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // Qt asks for this on demand, so it reads the live widget. Selection is reported only for
    // navigation buttons; the cast yields null for the others.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* page = qobject_cast<const CNavigateButton*>(widget())) {
            state.checkable = true;
            state.checked = page->IsSelected();
        }
        state.pressed = static_cast<const CBaseicButton*>(widget())->IsPressed();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Qt withholds mouse and key input from a disabled widget, but this call comes in
        // directly, so the enabled check is made here.
        if (action == pressAction() && widget()->isEnabled())
            static_cast<CBaseicButton*>(widget())->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* ButtonAccessibleFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<CBaseicButton*>(object))
        return new ButtonAccessible(button);
    // Null lets Qt go on to its other factories for objects that are not these buttons.
    return nullptr;
}

} // namespace

CBaseicButton::CBaseicButton() : QWidget(nullptr) {
    // A function-level static runs its initialiser once, so the factory is installed with the
    // first button and not again for each later one.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ButtonAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    // Qt no longer clears the background before painting, so DoPaint has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a mouse button is held, and plain hovering would
    // never give Hot.
    setMouseTracking(true);
    // Tab reaches the button; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void CBaseicButton::Click() {
    PostCommand(parentWidget(), m_commandId, 0);
}

// setParent hides the widget, so show must follow it; setting the geometry in between makes the
// button appear already in place. State and press are reset in case the button is created again.
void CBaseicButton::CreateWindow(QWidget* parent, const QRect& pixels, int commandId) {
    setParent(parent);
    m_commandId = commandId;
    m_state = Normal;
    m_pressed = 0;
    setGeometry(pixels);
    show();
    raise();
}

void CBaseicButton::SetState(int state) {
    m_state = state;
    update();
}

void CBaseicButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DoPaint(painter);
    if (hasFocus())
        DrawFocusFrame(painter);
}

void CBaseicButton::DrawFocusFrame(QPainter& painter) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Only the keyboard gives these buttons the focus, so the frame always shows it (styles draw
    // it only after a focus change by key).
    option.state |= QStyle::State_KeyboardFocusChange;
    // Inset by two pixels on each side: a 100 x 24 button gets a 96 x 20 frame.
    option.rect = rect().adjusted(2, 2, -2, -2);
    option.backgroundColor =
        QColor::fromRgb(m_state == Normal ? kButtonNormalColor : kButtonHotColor);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// paintEvent tests hasFocus, so gaining or losing the focus needs a repaint to draw or erase the
// frame.
void CBaseicButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CBaseicButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void CBaseicButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down posts the command once, not once per repeat.
        if (!event->isAutoRepeat())
            Click();
        break;
    default:
        // The base class ignores the event, which lets other keys travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void CBaseicButton::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressed) {
        // The press belongs to the button only while the mouse stays over it.
        if (!rect().contains(event->position().toPoint())) {
            m_pressed = 0;
            SetState(Normal);
        }
        // A press held inside stays Pressed instead of falling through to Hot.
        return;
    }
    if (rect().contains(event->position().toPoint()) && m_state != Hot)
        SetState(Hot);
}

void CBaseicButton::leaveEvent(QEvent*) {
    m_pressed = 0;
    SetState(Normal);
}

// The event stays accepted, so a press on the close button does not also start a caption drag in
// the dialog. QWidget's default double-click handler calls this too, so a quick second click
// counts as a press.
void CBaseicButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = 1;
    SetState(Pressed);
}

void CBaseicButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool over = rect().contains(event->position().toPoint());
    m_pressed = 0;
    SetState(Normal);
    if (over)
        Click();
}

int CCommandButton::Create(QWidget* parent, const QString& caption, const QRect& unitsRect,
                           int commandId, int iconId) {
    // With a null parent, CreateWindow would show the button as a separate top-level window.
    if (!parent)
        return 0;
    // Creating again with icon 0 must not keep the earlier icon.
    m_firstPicture.reset();
    if (iconId != 0)
        LoadResourcePicture(iconId, m_firstPicture);
    m_caption = caption;
    setAccessibleName(caption);
    CreateWindow(parent, DialogUnitsToPixels(parent, unitsRect), commandId);
    return 1;
}

void CCommandButton::DoPaint(QPainter& painter) {
    const QRect client = rect();
    painter.fillRect(client,
                     QColor::fromRgb(m_state == Normal ? kButtonNormalColor : kButtonHotColor));

    int left = client.left() + client.width() / 5;
    if (m_commandId == kHomeCommandId)
        left -= 8;
    int iconWidth = 0;
    if (m_firstPicture && m_firstPicture->HasPixels()) {
        iconWidth = ScaleForDpiX(this, m_firstPicture->Width());
        const int iconHeight = ScaleForDpiY(this, m_firstPicture->Height());
        const int iconTop = (client.height() - iconHeight) / 2;
        // A button that does nothing now (Save with nothing to save) is drawn faded.
        painter.setOpacity(isEnabled() ? 1.0 : 0.4);
        DrawPictureExact(painter, m_firstPicture.get(),
                         QRect(left, iconTop, iconWidth, iconHeight));
        painter.setOpacity(1.0);
    }

    // For a home button 165 wide with a 16-pixel icon and an unscaled gap: left is 165 / 5 - 8 =
    // 25, and the text starts at 25 + 10 + 16 = 51. QRect::right() is one less than the true edge,
    // hence the + 1 below, leaving 114 for the text.
    const int textLeft = left + ScaleForDpiX(this, 10) + iconWidth;
    painter.setFont(CaptionFont(this));
    painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    painter.drawText(QRect(textLeft, 0, client.right() + 1 - textLeft, client.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void CNavigateButton::SetSelected(bool selected) {
    // Assistive tools are told only of a real change. The event names which state flipped, not its
    // new value; that is read back through IsSelected, so m_selected must be set before the event
    // is sent.
    if (m_selected != (selected ? 1 : 0)) {
        m_selected = selected ? 1 : 0;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void CNavigateButton::DoPaint(QPainter& painter) {
    CCommandButton::DoPaint(painter);
    // Drawn after the base class, whose background fill would otherwise cover the bar.
    if (m_selected)
        painter.fillRect(QRect(0, 2, 5, height() - 4), QColor::fromRgb(kSelectionBarColor));
}

int CCloseButton::Create(QWidget* parent, const QRect& pixels, int normalPictureId,
                         int hotPictureId, int commandId) {
    if (!parent)
        return 0;
    LoadResourcePicture(normalPictureId, m_firstPicture);
    LoadResourcePicture(hotPictureId, m_secondPicture);
    setAccessibleName(QStringLiteral("关闭"));
    // Ctrl+Q and the window manager's close key close the window; Tab skips the frame's corner.
    setFocusPolicy(Qt::NoFocus);
    CreateWindow(parent, pixels, commandId);
    return 1;
}

void CCloseButton::DoPaint(QPainter& painter) {
    const Picture* picture = m_state == Normal ? m_firstPicture.get() : m_secondPicture.get();
    // Without a picture the plain fill stands in for it, and the draw call below then does
    // nothing.
    if (!picture || !picture->HasPixels())
        painter.fillRect(rect(), m_state == Normal ? Qt::white : QColor(232, 17, 35));
    DrawPictureExact(painter, picture, rect());
}
