#pragma once

#include <QBrush>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class QEventLoop;
class QTimer;

// A dialog built from an in-memory description, with the virtual operations its controls and
// messages reach. A derived class supplies Template() (built once per class, usually a
// function-local static) and overrides the operations it handles:
//
//     class CAboutPage : public CDialog {
//         const DialogTemplate& Template() const override {
//             static const DialogTemplate t{342, 240, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, {}};
//             return t;
//         }
//         bool OnInitDialog() override {
//             CreateChildControl(kButtonClass, "OK", BS_PUSHBUTTON, {10, 10, 50, 14}, 100, this);
//             return true;
//         }
//         void OnCommand(int code, int id, QWidget*) override {
//             if (id == 100 && code == BN_CLICKED) DestroyWindow();
//         }
//     };
//
// DoModal runs a top-level dialog in its own loop until EndDialog; Create makes a modeless
// child. The C++ object is the window: DestroyWindow ends the window's life (OnDestroy runs
// once, the window hides and gets no more input) and the destructor frees it.
//
// Messages: SendCommand/SendNotify call the target's handler at once; PostCommand/PostNotify
// queue it, so it runs after the current handler returns. A target that is not a dialog hands
// the message to the nearest dialog around it; a target destroyed before a posted message
// arrives never gets it.

struct DialogTemplate {
    int widthUnits = 0;
    int heightUnits = 0;
    uint32_t style = 0;   // WS_*, DS_* bits of window_styles.h
    uint32_t exStyle = 0; // WS_EX_* bits
    QString caption;      // the window title
};

// What a control-colour request answers: the text colour and the background to paint under the
// control; an empty brush leaves the background transparent.
struct ControlColors {
    QColor text = Qt::black;
    QBrush background;
};

class CDialog : public QWidget {
    Q_OBJECT
public:
    CDialog();
    ~CDialog() override;

    // Builds the window from Template() over parent (nullptr: the desktop), runs OnInitDialog,
    // shows it and runs its loop; returns the code given to EndDialog.
    int DoModal(QWidget* parent = nullptr);
    // Builds the window from Template() as a modeless child of parent and runs OnInitDialog;
    // false when the window exists already.
    bool Create(QWidget* parent);
    // Ends a modal run with the code; the window is destroyed when the loop has returned.
    void EndDialog(int code);
    // Runs OnDestroy once and retires the window.
    void DestroyWindow();
    // True between creation and destruction of the window.
    bool IsWindow() const { return m_created && !m_destroyed; }

    // The first child control with this identifier, or nullptr.
    QWidget* GetDlgItem(int id) const;

    // A timer whose ticks reach OnTimer(id); setting an existing id restarts it.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);

    // The owner given to DoModal (nullptr for the desktop).
    QWidget* Owner() const { return m_owner; }

    // Message handlers, public so that the message functions below and the controls can reach
    // them; call them through SendCommand and friends rather than directly.
    // OnInitDialog of a modal dialog gives false to leave every control without the focus.
    virtual bool OnInitDialog() { return true; }
    virtual void OnCommand(int notifyCode, int id, QWidget* control);
    virtual intptr_t OnNotify(intptr_t wParam, intptr_t lParam);
    virtual void OnDestroy() {}
    // Colours of a static or button child; nothing leaves the control's own look.
    virtual std::optional<ControlColors> OnCtlColor(QWidget* control);
    // Painting of an owner-drawn static: rect is the control's client area.
    virtual void OnDrawItem(int id, QWidget* control, QPainter& painter, const QRect& rect);
    virtual void OnTimer(int id);
    virtual void OnLButtonDown(const QPoint& point);
    // Any other message a program defines for itself.
    virtual intptr_t OnUserMessage(int message, intptr_t wParam, intptr_t lParam);

protected:
    virtual const DialogTemplate& Template() const = 0;
    // The dialog's background; the default is the window colour of the style.
    virtual QBrush DialogBackground() const;
    // Painting over the background, before the children.
    virtual void OnPaint(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildWindow(QWidget* parent);

    bool m_created = false;
    bool m_destroyed = false;
    bool m_ended = false;
    int m_endCode = 0;
    QEventLoop* m_loop = nullptr;
    QPointer<QWidget> m_owner;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};

// The dialog a widget belongs to: the widget itself or the nearest dialog around it.
CDialog* DialogOf(QWidget* widget);

void SendCommand(QWidget* target, int id, int notifyCode = 0, QWidget* control = nullptr);
void PostCommand(QWidget* target, int id, int notifyCode = 0);
intptr_t SendNotify(QWidget* target, intptr_t wParam, intptr_t lParam);
void PostNotify(QWidget* target, intptr_t wParam, intptr_t lParam);
intptr_t SendUserMessage(QWidget* target, int message, intptr_t wParam, intptr_t lParam);
void PostUserMessage(QWidget* target, int message, intptr_t wParam, intptr_t lParam);

// Makes a top-level window the active one in front of the others.
void BringToForeground(QWidget* window);
