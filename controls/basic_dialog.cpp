#include "basic_dialog.h"

#include "child_controls.h"
#include "window_placement.h"
#include "window_styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

namespace {

// The height of a caption button at 96 DPI; the caption strip is one such height and the
// navigation buttons start four below the top.
constexpr int kCaptionButtonHeight = 22;
constexpr int kCloseButtonWidth = 32;
constexpr int kCloseButtonHeight = 29;
constexpr int kTitlePoints = 11;

} // namespace

CBasicDialog::CBasicDialog() = default;

const DialogTemplate& CBasicDialog::Template() const {
    static const DialogTemplate frame{
        342, 240, WS_POPUP | WS_CLIPCHILDREN | DS_CENTER | DS_MODALFRAME | DS_SETFONT,
        WS_EX_APPWINDOW, QStringLiteral("霁川输入法工具")};
    return frame;
}

bool CBasicDialog::OnInitDialog() {
    BringToForeground(this);

    const QSize units = GetDialogSize();
    if (units.width() != 0 && units.height() != 0) {
        resize(DialogUnitsToPixels(this, units));
        CentreWindow(this, Owner());
    }

    const int closeWidth = ScaleForDpiX(this, kCloseButtonWidth);
    const int closeHeight = ScaleForDpiY(this, kCloseButtonHeight);
    m_closeButton.Create(this, QRect(width() - closeWidth, 0, closeWidth, closeHeight),
                         GetCloseIcon(), GetCloseHotIcon(), kCloseCommand);

    const RectLTRB navigate = GetNavigateRect();
    m_homeButton.Create(this, QStringLiteral("主页"), QRect(0, 8, navigate.right, 15), kHomeCommand,
                        GetHomeIcon());
    // No control takes the focus by default.
    return false;
}

void CBasicDialog::OnCommand(int, int id, QWidget*) {
    if (id == kHomeCommand) {
        OnHome();
        EndDialog(kHomeCommand);
    } else if (id == kCloseCommand) {
        if (CanClose())
            EndDialog(kCloseCommand);
    }
}

std::optional<ControlColors> CBasicDialog::OnCtlColor(QWidget*) {
    return std::nullopt;
}

int CBasicDialog::OnActivate(bool) {
    return 0;
}

int CBasicDialog::CaptionButtonHeight() const {
    return ScaleForDpiY(this, kCaptionButtonHeight);
}

RectLTRB CBasicDialog::GetNavigateRect() const {
    const RectLTRB top = PixelsToDialogUnits(this, {0, 4 * CaptionButtonHeight(), 0, 0});
    RectLTRB navigate;
    navigate.left = PixelsToDialogUnits(this, {0, 0, 0, 0}).left;
    navigate.top = top.top;
    navigate.right = navigate.left + GetNavigateWidth();
    navigate.bottom = GetDialogSize().height();
    return navigate;
}

RectLTRB CBasicDialog::GetPageRect() const {
    const RectLTRB top = PixelsToDialogUnits(this, {0, CaptionButtonHeight(), 0, 0});
    const int left = PixelsToDialogUnits(this, {0, 0, 0, 0}).left;
    return {left + GetNavigateWidth(), top.top, left + GetDialogSize().width(),
            GetDialogSize().height()};
}

QBrush CBasicDialog::DialogBackground() const {
    return Qt::white;
}

void CBasicDialog::OnPaint(QPainter& painter) {
    const RectLTRB navigate = DialogUnitsToPixels(this, GetNavigateRect());
    painter.fillRect(QRect(0, 0, navigate.Width(), height()), QColor::fromRgb(kNavigateColor));

    PaintCaption(painter, navigate.Width());
    const QString title = GetTitle();
    if (title.isEmpty())
        return;
    QFont font = this->font();
    font.setPointSize(kTitlePoints);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int x = navigate.left + navigate.Width() / 5 - 8;
    const int y = CaptionButtonHeight() * 13 / 5;
    painter.drawText(QRect(x, y, width() - x, height() - y), Qt::AlignLeft | Qt::AlignTop, title);
}

QString CBasicDialog::CaptionText() const {
    if (!m_captionShowsTitle)
        return {};
    QString text = windowTitle();
    text.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
    return text;
}

void CBasicDialog::PaintCaption(QPainter& painter, int left) {
    const QString text = CaptionText();
    if (text.isEmpty())
        return;
    const int x = left + ScaleForDpiX(this, 8);
    const QRect strip(x, 0, m_closeButton.geometry().left() - x, CaptionButtonHeight());
    painter.setFont(font());
    painter.setPen(QColor(64, 64, 64));
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideMiddle, strip.width()));
}

void CBasicDialog::OnLButtonDown(const QPoint& point) {
    if (point.y() < 0 || point.y() >= CaptionButtonHeight() || !rect().contains(point))
        return;
    if (!StartSystemMove())
        m_manualDragOffset = point;
}

bool CBasicDialog::StartSystemMove() {
    QWindow* handle = windowHandle();
    return handle && handle->startSystemMove();
}

void CBasicDialog::mouseMoveEvent(QMouseEvent* event) {
    // Only where the window system cannot move the window itself.
    if (m_manualDragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_manualDragOffset);
    CDialog::mouseMoveEvent(event);
}

void CBasicDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_manualDragOffset.reset();
    CDialog::mouseReleaseEvent(event);
}

void CBasicDialog::resizeEvent(QResizeEvent* event) {
    CDialog::resizeEvent(event);
    // Kept in the top-right corner whatever the scale, so the whole button stays inside.
    if (m_closeButton.parentWidget() == this)
        m_closeButton.move(event->size().width() - m_closeButton.width(), 0);
}

void CBasicDialog::childEvent(QChildEvent* event) {
    CDialog::childEvent(event);
    // The page area starts one caption button below the top, above the close button's bottom
    // rows: a later child (a page) would cover them, so the button stays the topmost child.
    if (event->added() && event->child() != &m_closeButton && event->child()->isWidgetType() &&
        m_closeButton.parentWidget() == this)
        m_closeButton.raise();
}

bool CBasicDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        OnActivate(event->type() == QEvent::WindowActivate);
    if (m_captionShowsTitle &&
        (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange))
        update(0, 0, width(), CaptionButtonHeight());
    return CDialog::event(event);
}
