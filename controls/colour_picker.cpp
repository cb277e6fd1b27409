#include "colour_picker.h"

#include "bgr_colour.h"
#include "colour_portal.h"
#include "dialog.h"
#include "qt_prompts.h"
#include "resource_picture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <optional>

#if defined(QIRO_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

// The window over the screen during a capture pick. It shows the capture, so that it looks
// like the screen it covers, and hands every pointer report and the Escape key to its picker.
// Over the capture it shows the owner's window as it is now, refreshed as often as the owner's
// pick timer runs, so the swatch that follows the pointer stays in sight.
class PickerSurface : public QWidget {
public:
    static constexpr int kLiveOwnerMs = 100;

    PickerSurface(CPickerWindow& picker, const QImage& capture, QWidget* owner)
        : QWidget(owner ? owner->window() : nullptr,
                  Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                      Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint),
          m_picker(&picker), m_capture(QPixmap::fromImage(capture)),
          m_cursor(LoadEyedropperCursor()), m_ownerWindow(owner ? owner->window() : nullptr) {
        setObjectName(QStringLiteral("Qiro_Picker_Window"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true); // moves without a button held
        setCursor(m_cursor);
        m_liveOwner.setInterval(kLiveOwnerMs);
        QObject::connect(&m_liveOwner, &QTimer::timeout, this, [this] { update(m_ownerArea); });
    }

    void Show(const QRect& screenGeometry) {
        setGeometry(screenGeometry);
        show();
        raise();
        activateWindow();
        // An X11 server grabs only a window on screen; passing by the window manager, this one
        // is mapped at once, before the grab requests that follow.
        grabMouse(m_cursor);
        grabKeyboard();
        if (m_ownerWindow && m_ownerWindow->isVisible()) {
            m_ownerArea = QRect(m_ownerWindow->mapToGlobal(QPoint(0, 0)) - screenGeometry.topLeft(),
                                m_ownerWindow->size());
            m_liveOwner.start();
        }
    }

    // Ends the window's part in the pick: hidden, grabs released, no more reports. Deleted
    // later, since this may run inside one of its own event handlers.
    void Retire() {
        m_picker = nullptr;
        m_liveOwner.stop();
        releaseKeyboard();
        releaseMouse();
        hide();
        deleteLater();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_capture); // at its device pixel ratio: pixel for pixel
        // The colours are read from the capture, never from this live picture.
        if (m_ownerWindow && !m_ownerArea.isEmpty())
            painter.drawPixmap(m_ownerArea.topLeft(), m_ownerWindow->grab());
    }

    void mouseMoveEvent(QMouseEvent* event) override { Read(event); }

    void mousePressEvent(QMouseEvent* event) override { Read(event); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        Read(event);
        if (m_picker)
            m_picker->EndCapturePick(kPickEndedByClick); // retires this window
    }

    void keyPressEvent(QKeyEvent* event) override {
        event->accept(); // other keys do nothing, and go nowhere else
        if (event->key() == Qt::Key_Escape && m_picker)
            m_picker->EndCapturePick(kPickEndedByEscape); // retires this window
    }

    // The window manager's close, were there one: the pick is cancelled as by Escape.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (m_picker)
            m_picker->EndCapturePick(kPickEndedByEscape);
    }

private:
    void Read(QMouseEvent* event) {
        if (m_picker)
            m_picker->ReadColourAt(event->globalPosition());
    }

    CPickerWindow* m_picker;
    QPixmap m_capture;
    QCursor m_cursor;
    QPointer<QWidget> m_ownerWindow;
    QRect m_ownerArea; // where the owner's window is, in this window
    QTimer m_liveOwner;
};

namespace {

bool IsWaylandSession() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

// Where the pointer is in a window's device pixels, from the window system. Qt gives X11
// positions in whole logical pixels, which at 1.5 device pixels per logical pixel land one
// device pixel beside the pointer every third pixel. Nothing where the window system is not X11.
std::optional<QPoint> PointerInWindowOf(const QWidget& window) {
#if defined(QIRO_HAVE_XCB) && QT_CONFIG(xcb)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, id), nullptr),
        &std::free);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->win_x, reply->win_y);
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

QImage CaptureOf(QScreen* screen) {
    // The pixmap carries the device pixel ratio of the screen, and the image keeps it.
    return screen->grabWindow(0).toImage();
}

bool IsAllBlack(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

QPoint DevicePixelAt(QPointF logical, qreal devicePixelRatio) {
    // The window system reports whole device pixels; the division to logical ones and back may
    // land a hair below the whole number.
    constexpr double kRoundingSlack = 1e-6;
    return QPoint(static_cast<int>(std::floor(logical.x() * devicePixelRatio + kRoundingSlack)),
                  static_cast<int>(std::floor(logical.y() * devicePixelRatio + kRoundingSlack)));
}

bool IsCaptureRefused(const QImage& capture, bool waylandSession) {
    return capture.isNull() || (waylandSession && IsAllBlack(capture));
}

CPickerWindow::CPickerWindow(uint32_t* colourOut) : m_colourOut(colourOut) {}

CPickerWindow::~CPickerWindow() {
    // Not called from the window's own handlers (they retire it before reporting), so the
    // window can go at once.
    delete m_window.data();
}

bool CPickerWindow::Create(QWidget* owner) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || IsRunning())
        return false;
    // A Wayland desktop hides other programs' windows from a capture, also from one taken
    // through its X11 server: there the portal shows the real screen.
    const bool wayland = IsWaylandSession();
    if (wayland && StartPortalPick(owner))
        return true;
    const QImage capture = CaptureOf(screen);
    if (!IsCaptureRefused(capture, wayland))
        return Create(owner, capture);
    return !wayland && StartPortalPick(owner);
}

bool CPickerWindow::Create(QWidget* owner, const QImage& screen) {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || screen.isNull() || IsRunning())
        return false;
    m_owner = owner;
    m_capture = screen.convertToFormat(QImage::Format_RGB32);
    m_screenOrigin = primary->geometry().topLeft();
    m_window = new PickerSurface(*this, m_capture, owner);
    m_window->Show(primary->geometry());
    return true;
}

QString CPickerWindow::UnavailableReason() {
    return QStringLiteral("无法取色：当前桌面既不允许读取屏幕，也没有提供取色服务。");
}

bool CPickerWindow::IsRunning() const {
    return m_window || m_portal;
}

QWidget* CPickerWindow::Window() const {
    return m_window.data();
}

bool CPickerWindow::StartPortalPick(QWidget* owner) {
    auto portal = std::make_unique<PortalColourPick>();
    if (!portal->Start([this](std::optional<uint32_t> colour) { EndPortalPick(colour); }))
        return false;
    m_owner = owner;
    m_portal = std::move(portal);
    return true;
}

void CPickerWindow::ReadColourAt(QPointF globalPosition) {
    // The window lies over the primary screen's origin, so its device pixels are the
    // capture's. Beyond the primary screen (another monitor) nothing is read: the last colour
    // stays.
    if (!m_window)
        return;
    const QPoint pixel = PointerInWindowOf(*m_window).value_or(
        DevicePixelAt(globalPosition - m_screenOrigin, m_capture.devicePixelRatio()));
    if (m_capture.valid(pixel))
        *m_colourOut = BgrOf(QColor(m_capture.pixel(pixel)));
}

void CPickerWindow::EndCapturePick(intptr_t how) {
    if (!m_window)
        return;
    m_window->Retire();
    m_window = nullptr;
    Report(how);
}

void CPickerWindow::EndPortalPick(std::optional<uint32_t> colour) {
    // The portal object is the caller: it goes after its callback returns.
    m_portal.release()->deleteLater();
    if (colour)
        *m_colourOut = *colour;
    // A pick that brought no colour was not a pick: the owner restores its colour.
    Report(colour ? kPickEndedByClick : kPickEndedByEscape);
}

void CPickerWindow::Report(intptr_t how) {
    // The owner may delete this picker while it handles the message: nothing follows.
    if (how == kPickEndedByEscape)
        SendUserMessage(m_owner, kPickEndedMessage, how, 0);
    else
        PostUserMessage(m_owner, kPickEndedMessage, how, 0);
}
