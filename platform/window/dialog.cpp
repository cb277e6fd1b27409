/*
 * Runs a dialog's life as a Qt widget: a template is turned into a window, initialised, shown, fed
 * with messages and timer ticks, and finally retired. The flags m_created and m_destroyed are
 * never reset, so one object serves for one window; IsWindow() combines them and gates message
 * delivery. Sent messages go from DialogOf straight to a virtual handler, while posted ones travel
 * as PostedMessage through Qt's event queue and come out in event(). A modal run needs EndDialog
 * to leave its loop, after which DoModal retires the window itself.
 */
#include "dialog.h"

#include "child_controls.h"
#include "dialog_units.h"
#include "window_placement.h"
#include "window_styles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace {

// A message queued for a dialog; Qt drops it when the dialog is deleted first.
class PostedMessage : public QEvent {
public:
    enum class Kind { Command, Notify, User };

    // Registered on first use and then kept, so that posting and CDialog::event() compare the same
    // number; that match is what permits the static_cast to PostedMessage there.
    static QEvent::Type EventType() {
        static const int type = QEvent::registerEventType();
        return static_cast<QEvent::Type>(type);
    }

    PostedMessage(Kind kind, int message, intptr_t wParam, intptr_t lParam)
        : QEvent(EventType()), kind(kind), message(message), wParam(wParam), lParam(lParam) {}

    Kind kind;
    int message;
    intptr_t wParam;
    intptr_t lParam;
};

// Takes ownership of the message: Qt deletes it after delivery, and it is deleted here when no
// dialog surrounds the target.
void Post(QWidget* target, PostedMessage* message) {
    CDialog* dialog = DialogOf(target);
    if (!dialog) {
        delete message;
        return;
    }
    QCoreApplication::postEvent(dialog, message);
}

} // namespace

CDialog::CDialog() : QWidget(nullptr) {}

CDialog::~CDialog() = default;

void CDialog::BuildWindow(QWidget* parent) {
    const DialogTemplate& t = Template();
    m_created = true;
    m_owner = parent;
    // The font comes before resize(), because dialog units are converted with the metrics of this
    // widget's own font.
    setFont(DialogFont());
    if (t.style & WS_CHILD) {
        setParent(parent);
    } else {
        // A window on the task bar has no Qt parent, so that the window system treats it as an
        // application window of its own; its owner is kept for centring.
        Qt::WindowFlags flags = Qt::Window;
        if (!(t.style & WS_CAPTION))
            flags |= Qt::FramelessWindowHint;
        setParent((t.exStyle & WS_EX_APPWINDOW) ? nullptr : parent, flags);
        if (!t.caption.isEmpty())
            setWindowTitle(t.caption);
    }
    resize(DialogUnitsToPixels(this, QSize(t.widthUnits, t.heightUnits)));
    if (!(t.style & WS_CHILD) && (t.style & DS_CENTER))
        CentreWindow(this, nullptr);
    if (t.style & WS_DISABLED)
        setEnabled(false);
}

int CDialog::DoModal(QWidget* parent) {
    if (m_created)
        return -1;
    BuildWindow(parent);
    if (parent)
        setWindowModality(Qt::ApplicationModal);
    if (!OnInitDialog()) {
        // No control takes the focus by default: keys go to the dialog itself.
        setFocusPolicy(Qt::ClickFocus);
        setFocus(Qt::OtherFocusReason);
    }
    // OnInitDialog may already have called EndDialog; then nothing is shown, no loop starts, and
    // the stored code is returned after the usual DestroyWindow().
    if (!m_ended) {
        show();
        QEventLoop loop;
        // Published before exec() so that a handler running inside the loop can stop it through
        // EndDialog, and cleared afterwards because the loop is a local object.
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    DestroyWindow();
    return m_endCode;
}

bool CDialog::Create(QWidget* parent) {
    if (m_created)
        return false;
    BuildWindow(parent);
    // The result is ignored, since it concerns the focus of a modal dialog. The handler may
    // destroy the window, which is why m_destroyed is tested before show(); Create still returns
    // true then.
    OnInitDialog();
    if (!m_destroyed && (Template().style & WS_VISIBLE))
        show();
    return true;
}

// The first code wins: EndDialog(1) followed by EndDialog(2) makes DoModal return 1. Without a
// running loop the call just records the code.
void CDialog::EndDialog(int code) {
    if (m_ended)
        return;
    m_ended = true;
    m_endCode = code;
    if (m_loop)
        m_loop->exit(code);
}

void CDialog::DestroyWindow() {
    if (!m_created || m_destroyed)
        return;
    // Set before OnDestroy, so that a nested DestroyWindow() returns at once and messages sent to
    // this dialog from the handler are dropped.
    m_destroyed = true;
    m_timers.clear();
    OnDestroy();
    hide();
    setEnabled(false);
}

QWidget* CDialog::GetDlgItem(int id) const {
    return FindControl(this, id);
}

void CDialog::SetTimer(int id, int milliseconds) {
    // The lookup creates an empty slot for a new id. The connection is made once per timer, so
    // SetTimer(1, 500) followed by SetTimer(1, 200) leaves a single timer ticking at 200 ms.
    std::unique_ptr<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    timer->start(milliseconds);
}

void CDialog::KillTimer(int id) {
    m_timers.erase(id);
}

void CDialog::OnCommand(int, int, QWidget*) {}

intptr_t CDialog::OnNotify(intptr_t, intptr_t) {
    return 0;
}

std::optional<ControlColors> CDialog::OnCtlColor(QWidget*) {
    return std::nullopt;
}

void CDialog::OnDrawItem(int, QWidget*, QPainter&, const QRect&) {}

void CDialog::OnTimer(int) {}

void CDialog::OnLButtonDown(const QPoint&) {}

intptr_t CDialog::OnUserMessage(int, intptr_t, intptr_t) {
    return 0;
}

QBrush CDialog::DialogBackground() const {
    return palette().window();
}

void CDialog::OnPaint(QPainter&) {}

void CDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DialogBackground());
    OnPaint(painter);
}

void CDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IsWindow())
        OnLButtonDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    // The cancel key of a dialog is the cancel command of its top-level dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A dialog nested in another skips its own handler this way. The key is consumed even when
        // the top-level window is no CDialog.
        if (CDialog* top = DialogOf(window()))
            PostCommand(top, IDCANCEL, BN_CLICKED);
        return;
    }
    // Enter presses the dialog's default button, also while one of its edits has the focus (a
    // line edit passes the key on); without one it does nothing, here or in a dialog around.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys work;
    // with Shift, Ctrl or Alt the key goes on to QWidget.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QAbstractButton* button = DefaultPushButton(this);
        if (button && button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CDialog::closeEvent(QCloseEvent* event) {
    // The window manager's close request becomes the cancel command; the dialog decides.
    event->ignore();
    if (IsWindow())
        PostCommand(this, IDCANCEL, BN_CLICKED);
}

bool CDialog::event(QEvent* event) {
    if (event->type() == PostedMessage::EventType()) {
        auto* message = static_cast<PostedMessage*>(event);
        if (!IsWindow())
            return true;
        switch (message->kind) {
        case PostedMessage::Kind::Command:
            // PostCommand stores the notification code in message and the id in wParam. A posted
            // command carries no control pointer, so handlers must accept nullptr.
            OnCommand(message->message, static_cast<int>(message->wParam), nullptr);
            break;
        case PostedMessage::Kind::Notify:
            OnNotify(message->wParam, message->lParam);
            break;
        case PostedMessage::Kind::User:
            OnUserMessage(message->message, message->wParam, message->lParam);
            break;
        }
        return true;
    }
    return QWidget::event(event);
}

// parentWidget() also leads from a window to its parent widget, so the walk can cross window
// borders. It stops at the nearest CDialog even if that one is destroyed; the message is then
// dropped, not offered to a dialog further out.
CDialog* DialogOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<CDialog*>(w))
            return dialog;
    }
    return nullptr;
}

void SendCommand(QWidget* target, int id, int notifyCode, QWidget* control) {
    if (CDialog* dialog = DialogOf(target); dialog && dialog->IsWindow())
        dialog->OnCommand(notifyCode, id, control);
}

void PostCommand(QWidget* target, int id, int notifyCode) {
    Post(target, new PostedMessage(PostedMessage::Kind::Command, notifyCode, id, 0));
}

intptr_t SendNotify(QWidget* target, intptr_t wParam, intptr_t lParam) {
    CDialog* dialog = DialogOf(target);
    return dialog && dialog->IsWindow() ? dialog->OnNotify(wParam, lParam) : 0;
}

void PostNotify(QWidget* target, intptr_t wParam, intptr_t lParam) {
    Post(target, new PostedMessage(PostedMessage::Kind::Notify, 0, wParam, lParam));
}

intptr_t SendUserMessage(QWidget* target, int message, intptr_t wParam, intptr_t lParam) {
    CDialog* dialog = DialogOf(target);
    return dialog && dialog->IsWindow() ? dialog->OnUserMessage(message, wParam, lParam) : 0;
}

void PostUserMessage(QWidget* target, int message, intptr_t wParam, intptr_t lParam) {
    Post(target, new PostedMessage(PostedMessage::Kind::User, message, wParam, lParam));
}

void BringToForeground(QWidget* window) {
    if (!window)
        return;
    window = window->window();
    // A dialog still being initialised is shown by its run; raise it once it is on screen.
    QPointer<QWidget> target(window);
    auto raise = [target] {
        if (!target || !target->isVisible())
            return;
        target->raise();
        target->activateWindow();
        if (QWindow* handle = target->windowHandle())
            handle->requestActivate();
    };
    if (window->isVisible())
        raise();
    else
        QMetaObject::invokeMethod(window, raise, Qt::QueuedConnection);
}
