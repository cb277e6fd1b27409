#pragma once

#include "picture.h"

#include <QRect>
#include <QString>
#include <QWidget>

// The self-drawn buttons of the main dialog: the navigation and command buttons and the frame's
// close button. Each follows the mouse through three states and, when the left button is
// released over it, POSTS its command id to its dialog (OnCommand(0, id, nullptr) runs after
// the current handler); a press that leaves the button posts nothing.
//
//     CNavigateButton page;
//     page.Create(this, "状态栏设置", {0, y, 110, 15}, 4353, kIconStatusPage);
//     page.SetSelected(true);
//     CCloseButton close;
//     close.Create(this, QRect(x, 0, w, h), kPictureClose, kPictureCloseHot, 4369);
//
// The objects may be members of their dialog: Create gives the window its parent.
//
// Tab reaches the command and navigation buttons, which draw the style's focus frame while
// focused; Space or Enter posts the command as a click does. Assistive tools see each button
// as a push button named by its caption ("关闭" for the close button) with a press action.

class CBaseicButton : public QWidget {
    Q_OBJECT
public:
    enum State { Normal = 0, Hot = 1, Pressed = 2 };

    CBaseicButton();

    int GetState() const { return m_state; }
    bool IsPressed() const { return m_pressed != 0; }
    int CommandId() const { return m_commandId; }
    const QString& Caption() const { return m_caption; }
    // Posts the command, as a click does.
    void Click();

protected:
    // Shows the button as a child of parent at the pixel rectangle, above its siblings.
    void CreateWindow(QWidget* parent, const QRect& pixels, int commandId);

    virtual void DoPaint(QPainter& painter) = 0;

    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void SetState(int state);
    void DrawFocusFrame(QPainter& painter);

    int m_state = Normal;
    int m_pressed = 0;
    int m_commandId = 0;
    PicturePtr m_firstPicture;
    PicturePtr m_secondPicture;
    QString m_caption;
};

// Icon and caption on the navigation column's colour, darker under the mouse.
class CCommandButton : public CBaseicButton {
    Q_OBJECT
public:
    // unitsRect is (x, y, width, height) in parent's dialog units; iconId 0 for none.
    // Returns 1 when the window was created.
    int Create(QWidget* parent, const QString& caption, const QRect& unitsRect, int commandId,
               int iconId);

protected:
    void DoPaint(QPainter& painter) override;
};

// A command button that shows a selection bar at its left edge while selected.
class CNavigateButton : public CCommandButton {
    Q_OBJECT
public:
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected != 0; }

protected:
    void DoPaint(QPainter& painter) override;

private:
    int m_selected = 0;
};

// One of two pictures over the whole button: the normal one, or the hot one under the mouse
// and while pressed.
class CCloseButton : public CBaseicButton {
    Q_OBJECT
public:
    // pixels is (x, y, width, height) in logical pixels of parent. Returns 1 when created.
    int Create(QWidget* parent, const QRect& pixels, int normalPictureId, int hotPictureId,
               int commandId);

protected:
    void DoPaint(QPainter& painter) override;
};

// Colours of the buttons.
inline constexpr QRgb kButtonNormalColor = 0xFFB3DBE9; // RGB(179, 219, 233)
inline constexpr QRgb kButtonHotColor = 0xFFACCCD7;    // RGB(172, 204, 215)
inline constexpr QRgb kSelectionBarColor = 0xFF0078D7; // RGB(0, 120, 215)
