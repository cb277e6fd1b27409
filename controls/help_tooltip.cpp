/*
 * Pops up help for a label by filtering the label's events, so the label needs no class of its
 * own. CQirStatic creates the label and a CQirToolTip, which makes one HelpTipWindow on the first
 * non-empty text and reuses it. New texts are laid out at once and fix the window's size; pointer
 * events on the label then start the show timer, whose timeout places and shows the tip and starts
 * the hide timer. The active and expired flags decide whether a pointer event may start that
 * chain.
 */
#include "help_tooltip.h"

#include "child_controls.h"
#include "dialog_units.h"
#include "window_styles.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kPointsPerInch = 72;
// The tip opens below the pointer, clear of the cursor shape.
constexpr QPoint kPointerOffset{2, 20};
constexpr int kHeadingGap = 4;
constexpr int kFrameWidth = 1;

// The label's font one point larger: its size in whole points at the label's resolution, then
// the pixel height of one point more. Fonts and widgets measure in Qt's logical pixels, so the
// resolution is the logical one; Qt's scaling takes it to the screen.
QFont OnePointLarger(const QFont& font, int dpiY) {
    // A QFont holds its size either in pixels or in points and reports -1 for the other, so the
    // pixel size counts only when it is positive.
    const int charHeight =
        font.pixelSize() > 0
            ? font.pixelSize()
            : static_cast<int>(std::lround(font.pointSizeF() * dpiY / kPointsPerInch));
    // At 96 dpi a 16 pixel font is 16 * 72 / 96 = 12 points; 13 points are 17.33 pixels, so the
    // tip's font gets 17.
    const int points = MulDiv(charHeight, kPointsPerInch, dpiY);
    QFont larger = font;
    larger.setPixelSize(MulDiv(points + 1, dpiY, kPointsPerInch));
    return larger;
}

QFont BoldOf(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

// The popup of one label: shows after the pointer rests on the label, hides when it leaves,
// when the label hides or after the hide delay. It is a child of the label, so it goes with it.
class HelpTipWindow : public QWidget {
public:
    explicit HelpTipWindow(QWidget* owner);

    void SetTexts(const QString& heading, const QString& text);
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    const QString& Heading() const { return m_heading; }
    const QString& Text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();
    QPoint ContentOrigin() const;
    void ArmShow(const QPoint& globalPointer);
    void ShowAtPointer();
    void Retire();

    QWidget* m_owner;
    QString m_heading;
    QString m_text;
    QTextLayout m_body;
    bool m_active = false;
    // The tip showed its time out; it shows again after the pointer leaves and comes back.
    bool m_expired = false;
    QPoint m_pointer;
    QTimer m_showTimer;
    QTimer m_hideTimer;
};

HelpTipWindow::HelpTipWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_owner(owner) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Near a screen edge the tip can be pushed under the pointer. If it took mouse events there,
    // the label would get a Leave and the tip would hide itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set before any text arrives, because LayOut measures with font().
    setFont(OnePointLarger(owner->font(), owner->logicalDpiY()));

    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kHelpTipShowDelayMs);
    QObject::connect(&m_showTimer, &QTimer::timeout, this, [this] { ShowAtPointer(); });
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHelpTipHideDelayMs);
    QObject::connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        m_expired = true;
        Retire();
    });

    // Without tracking, Qt reports moves only while a button is held, and ArmShow would not learn
    // where the pointer came to rest.
    owner->setMouseTracking(true);
    owner->installEventFilter(this);
}

void HelpTipWindow::SetTexts(const QString& heading, const QString& text) {
    m_heading = heading;
    m_text = text;
    LayOut();
}

// Activating shows nothing by itself; the next Enter or MouseMove on the label does. Deactivating
// also stops a show that is already armed.
void HelpTipWindow::SetActive(bool active) {
    m_active = active;
    if (!active)
        Retire();
}

void HelpTipWindow::LayOut() {
    // "\r\n" is one line break; the layout breaks lines at the line separator.
    QString body = m_text;
    // The pair goes first: replacing "\n" alone would leave a stray "\r" at the end of each line.
    body.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    body.replace(QChar(u'\n'), QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_body.clearLayout();
    m_body.setText(body);
    m_body.setFont(font());
    m_body.setTextOption(option);

    qreal width = 0;
    // Body lines start below the heading, so their stored positions already include its height and
    // the gap.
    qreal y = m_heading.isEmpty() ? 0 : QFontMetrics(BoldOf(font())).height() + kHeadingGap;
    m_body.beginLayout();
    for (QTextLine line = m_body.createLine(); line.isValid(); line = m_body.createLine()) {
        // The width must be set before height() and naturalTextWidth() are read, as it is what
        // fills the line with text.
        line.setLineWidth(kHelpTipWrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        // The widest line's own width counts, not the wrap width, so a short text gets a narrow
        // tip.
        width = std::max(width, line.naturalTextWidth());
    }
    m_body.endLayout();

    // The heading is not wrapped, so a long one can make the tip wider than the wrap width.
    const int headingWidth =
        m_heading.isEmpty() ? 0 : QFontMetrics(BoldOf(font())).horizontalAdvance(m_heading);
    // Rounded up so that no fraction of a pixel is cut off. A body 120.4 wide under a 40 wide
    // heading gives 121; margins of 15 + 10 and a frame of 1 + 1 make the window 148 wide.
    const QSize content(std::max(headingWidth, static_cast<int>(std::ceil(width))),
                        static_cast<int>(std::ceil(y)));
    const QMargins frame(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
    resize(content.grownBy(kHelpTipMargins + frame));
    update();
}

QPoint HelpTipWindow::ContentOrigin() const {
    return QPoint(kFrameWidth + kHelpTipMargins.left(), kFrameWidth + kHelpTipMargins.top());
}

// Each move restarts the running timer, so the delay counts from the last move. While the tip is
// visible or expired, only the position is stored.
void HelpTipWindow::ArmShow(const QPoint& globalPointer) {
    m_pointer = globalPointer;
    if (m_active && !m_expired && !isVisible())
        m_showTimer.start();
}

void HelpTipWindow::ShowAtPointer() {
    if (!m_active || !m_owner->isVisible())
        return;
    QRect place(m_pointer + kPointerOffset, size());
    if (const QScreen* screen = QGuiApplication::screenAt(m_pointer)) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are limited first, left and top last, so a tip larger than the screen
        // keeps its top left corner in view. With the area ending at x = 1919 and the pointer at
        // 1900, a 148 wide tip would span 1902 to 2049 and moves to 1772 to 1919.
        place.moveRight(std::min(place.right(), area.right()));
        place.moveBottom(std::min(place.bottom(), area.bottom()));
        place.moveTopLeft(
            QPoint(std::max(place.left(), area.left()), std::max(place.top(), area.top())));
    }
    move(place.topLeft());
    show();
    m_hideTimer.start();
}

// Leaves the active and expired flags alone, so callers choose whether the tip may come back.
void HelpTipWindow::Retire() {
    m_showTimer.stop();
    m_hideTimer.stop();
    hide();
}

bool HelpTipWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        // Cleared before ArmShow, which refuses to start the timer for an expired tip.
        m_expired = false;
        ArmShow(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseMove:
        ArmShow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Leave:
        m_expired = false;
        Retire();
        break;
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
        // A press does not mark the tip expired, so the next move over the label can bring it
        // back.
        Retire();
        break;
    default:
        break;
    }
    // The events are only observed; returning false lets the label handle them as usual.
    return false;
}

void HelpTipWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // A one pixel pen draws the right and bottom edges one pixel past the rectangle's size, so it
    // is shrunk to stay inside the window.
    painter.drawRect(rect().adjusted(0, 0, -kFrameWidth, -kFrameWidth));
    const QPoint origin = ContentOrigin();
    if (!m_heading.isEmpty()) {
        const QFont bold = BoldOf(font());
        painter.setFont(bold);
        // drawText takes the baseline, hence the ascent below the content's top.
        painter.drawText(origin + QPoint(0, QFontMetrics(bold).ascent()), m_heading);
    }
    m_body.draw(&painter, origin);
}

CQirToolTip::CQirToolTip(QWidget* owner) : m_owner(owner) {}

CQirToolTip::~CQirToolTip() {
    // The pointer is already null when the label was destroyed first and took its child tip along;
    // deleting null does nothing.
    delete m_tipWindow.data();
}

void CQirToolTip::SetHelpText(const QString& heading, const QString& text) {
    // An empty text leaves earlier help in place and active; ClearHelpText is the way to remove
    // it.
    if (text.isEmpty() || !m_owner)
        return;
    if (!m_tipWindow)
        m_tipWindow = new HelpTipWindow(m_owner);
    m_tipWindow->SetTexts(heading, text);
    m_tipWindow->SetActive(true);
}

void CQirToolTip::ClearHelpText() {
    if (!m_tipWindow)
        return;
    // Deactivated first, so a visible tip is hidden before it shrinks to an empty one.
    m_tipWindow->SetActive(false);
    m_tipWindow->SetTexts(QString(), QString());
}

QWidget* CQirToolTip::TipWindow() const {
    return m_tipWindow;
}

bool CQirToolTip::IsActive() const {
    return m_tipWindow && m_tipWindow->IsActive();
}

QString CQirToolTip::Heading() const {
    return m_tipWindow ? m_tipWindow->Heading() : QString();
}

QString CQirToolTip::Text() const {
    return m_tipWindow ? m_tipWindow->Text() : QString();
}

QFont CQirToolTip::TipFont() const {
    if (m_tipWindow)
        return m_tipWindow->font();
    return m_owner ? OnePointLarger(m_owner->font(), m_owner->logicalDpiY()) : QFont();
}

CQirStatic::CQirStatic() = default;

CQirStatic::~CQirStatic() = default;

QWidget* CQirStatic::Create(QWidget* parent, int x, int y, int width, int height,
                            const QString& title, int id) {
    // The pointer clears itself when the label is destroyed, so Create works again after that.
    if (m_window)
        return nullptr;
    m_window = CreateChildControl(kStaticClass, title, SS_CENTERIMAGE | SS_NOTIFY,
                                  QRect(x, y, width, height), id, parent);
    if (!m_window)
        return nullptr;
    m_toolTip = std::make_unique<CQirToolTip>(m_window);
    return m_window;
}

void CQirStatic::SetHelpText(const QString& heading, const QString& text) {
    if (m_toolTip)
        m_toolTip->SetHelpText(heading, text);
}

void CQirStatic::ClearHelpText() {
    if (m_toolTip)
        m_toolTip->ClearHelpText();
}
