#include "basic_dialog.h"

#include "child_controls.h"
#include "window_placement.h"
#include "window_styles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>

namespace {

// The height of a caption button at 96 DPI; the caption strip is one such height and the
// navigation buttons start four below the top.
constexpr int kCaptionButtonHeight = 22;
constexpr int kCloseButtonWidth = 32;
constexpr int kCloseButtonHeight = 29;
constexpr int kTitlePoints = 11;
// The resize band along the edges, and how far along an edge from a corner it resizes both
// ways, at 96 DPI.
constexpr int kResizeBand = 4;
constexpr int kResizeCornerReach = 16;

Qt::CursorShape ResizeCursor(Qt::Edges edges) {
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    return left || right ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

// One strip of the resize band: shows the resize cursor of the edges under the pointer and
// hands a press to the window system, or resizes the window itself where that cannot.
class CFrameEdge : public QWidget {
public:
    explicit CFrameEdge(CBasicDialog& frame) : QWidget(&frame), m_frame(frame) {
        setMouseTracking(true);
    }

protected:
    Qt::Edges EdgesAt(QPoint point) const { return m_frame.ResizeEdgesAt(mapTo(&m_frame, point)); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_manual && (event->buttons() & Qt::LeftButton)) {
            ResizeBy(event->globalPosition().toPoint() - m_pressGlobal);
            return;
        }
        if (const Qt::Edges edges = EdgesAt(event->position().toPoint()))
            setCursor(ResizeCursor(edges));
    }
    void mousePressEvent(QMouseEvent* event) override {
        const Qt::Edges edges = EdgesAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || !edges)
            return;
        if (m_frame.StartSystemResize(edges))
            return;
        m_manual = edges;
        m_pressGlobal = event->globalPosition().toPoint();
        m_startGeometry = m_frame.geometry();
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_manual = {}; }

private:
    // The window's edges follow the pointer, the opposite ones stay, never below the minimum.
    void ResizeBy(QPoint moved) {
        QRect geometry = m_startGeometry;
        const QSize least = m_frame.minimumSize();
        if (m_manual & Qt::LeftEdge)
            geometry.setLeft(
                std::min(geometry.left() + moved.x(), geometry.right() + 1 - least.width()));
        if (m_manual & Qt::RightEdge)
            geometry.setRight(
                std::max(geometry.right() + moved.x(), geometry.left() + least.width() - 1));
        if (m_manual & Qt::TopEdge)
            geometry.setTop(
                std::min(geometry.top() + moved.y(), geometry.bottom() + 1 - least.height()));
        if (m_manual & Qt::BottomEdge)
            geometry.setBottom(
                std::max(geometry.bottom() + moved.y(), geometry.top() + least.height() - 1));
        m_frame.setGeometry(geometry);
    }

    CBasicDialog& m_frame;
    Qt::Edges m_manual;
    QPoint m_pressGlobal;
    QRect m_startGeometry;
};

CBasicDialog::CBasicDialog() = default;

const DialogTemplate& CBasicDialog::Template() const {
    // Static, so the returned reference stays valid and instances share one template.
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
        // The dialog size is the least the pages are laid out for.
        setMinimumSize(size());
        CentreWindow(this, Owner());
    }

    const int closeWidth = ScaleForDpiX(this, kCloseButtonWidth);
    const int closeHeight = ScaleForDpiY(this, kCloseButtonHeight);
    m_closeButton.Create(this, QRect(width() - closeWidth, 0, closeWidth, closeHeight),
                         GetCloseIcon(), GetCloseHotIcon(), kCloseCommand);

    const RectLTRB navigate = GetNavigateRect();
    m_homeButton.Create(this, QStringLiteral("主页"), QRect(0, 8, navigate.right, 15), kHomeCommand,
                        GetHomeIcon());
    for (QWidget*& edge : m_edges)
        edge = new CFrameEdge(*this);
    PlaceResizeBand();
    // No control takes the focus by default.
    return false;
}

// OnHome runs before EndDialog, so the dialog has not ended while it works, and it does not ask
// CanClose. The close command does ask, and a false answer keeps the dialog open. Other ids are
// ignored.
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

QSize CBasicDialog::GrowthOverDialogSize() const {
    const QSize units = GetDialogSize();
    if (units.width() == 0 || units.height() == 0)
        return {0, 0};
    const QSize laidOut = DialogUnitsToPixels(this, units);
    return {std::max(0, width() - laidOut.width()), std::max(0, height() - laidOut.height())};
}

int CBasicDialog::ResizeBandWidth() const {
    return ScaleForDpiX(this, kResizeBand);
}

Qt::Edges CBasicDialog::ResizeEdgesAt(QPoint point) const {
    if (isMaximized() || isFullScreen() || !rect().contains(point))
        return {};
    const int band = ResizeBandWidth(), reach = ScaleForDpiX(this, kResizeCornerReach);
    Qt::Edges edges;
    if (point.x() < band)
        edges |= Qt::LeftEdge;
    if (point.x() >= width() - band)
        edges |= Qt::RightEdge;
    if (point.y() < band)
        edges |= Qt::TopEdge;
    if (point.y() >= height() - band)
        edges |= Qt::BottomEdge;
    // Near a corner, an edge resizes both ways.
    if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        if (point.x() < reach)
            edges |= Qt::LeftEdge;
        if (point.x() >= width() - reach)
            edges |= Qt::RightEdge;
    }
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        if (point.y() < reach)
            edges |= Qt::TopEdge;
        if (point.y() >= height() - reach)
            edges |= Qt::BottomEdge;
    }
    return edges;
}

void CBasicDialog::PlaceResizeBand() {
    if (!m_edges[0])
        return;
    const int band = ResizeBandWidth(), w = width(), h = height();
    const QRect strips[] = {{0, 0, w, band},
                            {0, h - band, w, band},
                            {0, band, band, h - 2 * band},
                            {w - band, band, band, h - 2 * band}};
    // A maximised window has no edges to drag.
    const bool resizable = !isMaximized() && !isFullScreen();
    for (std::size_t i = 0; i < m_edges.size(); ++i) {
        m_edges[i]->setGeometry(strips[i]);
        m_edges[i]->setVisible(resizable);
        m_edges[i]->raise();
    }
    // The close button takes every press on it, in the corner too.
    if (m_closeButton.parentWidget() == this)
        m_closeButton.raise();
}

// Starts four caption heights down, 4 × 22 = 88 pixels at 96 DPI, and converts that to dialog
// units. Only the top of the converted rectangle is used.
RectLTRB CBasicDialog::GetNavigateRect() const {
    const RectLTRB top = PixelsToDialogUnits(this, {0, 4 * CaptionButtonHeight(), 0, 0});
    RectLTRB navigate;
    navigate.left = PixelsToDialogUnits(this, {0, 0, 0, 0}).left;
    navigate.top = top.top;
    navigate.right = navigate.left + GetNavigateWidth();
    navigate.bottom = GetDialogSize().height();
    return navigate;
}

// The left edge is the same sum as navigate.right in GetNavigateRect, so a change to one must be
// made in the other. The page starts one caption height down, higher than the navigation area.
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
    // The move starts once the pointer is dragged: a window system that takes the pointer for
    // a move at once would swallow the second click of a double click.
    m_pressedOnCaption = point;
}

// windowHandle() is null while the widget has no native window; the false result then leads to the
// manual drag.
bool CBasicDialog::StartSystemMove() {
    QWindow* handle = windowHandle();
    return handle && handle->startSystemMove();
}

bool CBasicDialog::StartSystemResize(Qt::Edges edges) {
    QWindow* handle = windowHandle();
    return handle && handle->startSystemResize(edges);
}

void CBasicDialog::ToggleMaximized() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void CBasicDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && point.y() >= 0 && point.y() < CaptionButtonHeight()) {
        m_manualDragOffset.reset();
        m_pressedOnCaption.reset();
        ToggleMaximized();
        return;
    }
    CDialog::mouseDoubleClickEvent(event);
}

void CBasicDialog::changeEvent(QEvent* event) {
    CDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        PlaceResizeBand();
}

void CBasicDialog::mouseMoveEvent(QMouseEvent* event) {
    const bool dragging = event->buttons() & Qt::LeftButton;
    if (m_pressedOnCaption && dragging &&
        (event->position().toPoint() - *m_pressedOnCaption).manhattanLength() >=
            QApplication::startDragDistance()) {
        if (!StartSystemMove())
            m_manualDragOffset = m_pressedOnCaption;
        m_pressedOnCaption.reset();
    }
    // Only where the window system cannot move the window itself.
    if (m_manualDragOffset && dragging)
        move(event->globalPosition().toPoint() - *m_manualDragOffset);
    CDialog::mouseMoveEvent(event);
}

void CBasicDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_manualDragOffset.reset();
        m_pressedOnCaption.reset();
    }
    CDialog::mouseReleaseEvent(event);
}

void CBasicDialog::resizeEvent(QResizeEvent* event) {
    CDialog::resizeEvent(event);
    // Kept in the top-right corner whatever the scale, so the whole button stays inside.
    if (m_closeButton.parentWidget() == this)
        m_closeButton.move(event->size().width() - m_closeButton.width(), 0);
    PlaceResizeBand();
}

void CBasicDialog::childEvent(QChildEvent* event) {
    CDialog::childEvent(event);
    // The page area starts one caption button below the top, above the close button's bottom
    // rows: a later child (a page) would cover them, so the button stays the topmost child.
    // The resize band stays above the others below it, so the edges resize wherever a child
    // reaches them.
    const bool edge = std::find(m_edges.begin(), m_edges.end(), event->child()) != m_edges.end();
    if (event->added() && event->child() != &m_closeButton && !edge &&
        event->child()->isWidgetType() && m_closeButton.parentWidget() == this) {
        for (QWidget* strip : m_edges)
            if (strip)
                strip->raise();
        m_closeButton.raise();
    }
}

bool CBasicDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        OnActivate(event->type() == QEvent::WindowActivate);
    if (m_captionShowsTitle &&
        (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange))
        update(0, 0, width(), CaptionButtonHeight());
    return CDialog::event(event);
}
