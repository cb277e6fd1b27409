#pragma once

#include "buttons.h"
#include "dialog.h"
#include "dialog_units.h"

#include <QSize>
#include <QString>
#include <array>

// The frameless top-level dialog of the editor: a light-blue navigation column on the left with
// the title, a white page area, a caption strip along the top that moves the window when dragged
// (a double click maximises it or brings it back), the close button at the top right and a home
// button (hidden by whoever does not want it). A band of a few pixels along the edges resizes the
// window, never below its dialog size. It is shown on the task bar and runs modally with
// DoModal.
//
//     class CSkinEditDialog : public CBasicDialog {
//         QString GetTitle() const override { return "霁川皮肤编辑器"; }
//         QSize GetDialogSize() const override { return {600, 300}; }
//         int GetNavigateWidth() const override { return 110; }
//         int CanClose() override { ...unsaved prompt... }
//         int GetCloseIcon() const override { return kPictureClose; }
//         int GetCloseHotIcon() const override { return kPictureCloseHot; }
//         bool OnInitDialog() override {
//             CBasicDialog::OnInitDialog();  // foreground, size, centre, close and home buttons
//             HomeButton().hide();
//             ...
//         }
//         void OnCommand(int code, int id, QWidget* c) override {
//             CBasicDialog::OnCommand(code, id, c);  // 4097 home and 4369 close end the dialog
//             ...
//         }
//     };
//     int code = dialog.DoModal(nullptr);
class CBasicDialog : public CDialog {
    Q_OBJECT
public:
    static constexpr int kHomeCommand = 4097;
    static constexpr int kCloseCommand = 4369;
    static constexpr QRgb kNavigateColor = 0xFFB3DBE9; // RGB(179, 219, 233)

    CBasicDialog();

    bool OnInitDialog() override;
    // Home: OnHome, then the dialog ends with 4097. Close: the dialog ends with 4369 when
    // CanClose gives nonzero. Other ids are the derived class's.
    void OnCommand(int notifyCode, int id, QWidget* control) override;
    std::optional<ControlColors> OnCtlColor(QWidget* control) override;
    virtual int OnActivate(bool active);

    // Text drawn at the top of the navigation column.
    virtual QString GetTitle() const { return {}; }
    // Width and height in dialog units; 0 x 0 keeps the template's size.
    virtual QSize GetDialogSize() const { return {}; }
    // Width of the navigation column in dialog units.
    virtual int GetNavigateWidth() const { return 0; }
    virtual void OnHome() {}
    virtual int CanClose() { return 1; }
    // Picture resources of the close button; the home button's icon (0: none).
    virtual int GetCloseIcon() const { return 0; }
    virtual int GetCloseHotIcon() const { return 0; }
    virtual int GetHomeIcon() const { return 0; }

    // In dialog units: the navigation column below the four-button-high top, and the page area
    // right of it below the caption strip.
    RectLTRB GetNavigateRect() const;
    RectLTRB GetPageRect() const;
    // Height in logical pixels of the caption strip (one caption button).
    int CaptionButtonHeight() const;
    // How much larger than its dialog size the window is now (pixels); the pages grow by as
    // much (CPageDialog::FitPageRect).
    QSize GrowthOverDialogSize() const;
    // Width in logical pixels of the band along the edges that resizes the window.
    int ResizeBandWidth() const;
    // The edges a press at `point` (window pixels) resizes; none inside the band, and none
    // while the window is maximised or full screen.
    Qt::Edges ResizeEdgesAt(QPoint point) const;

    // Draws the window's title in the caption strip, as a framed window's title bar shows it:
    // "[*]" becomes "*" while the window is modified and nothing otherwise.
    void ShowWindowTitleInCaption() {
        m_captionShowsTitle = true;
        update();
    }
    // The caption strip's text: the title as shown, or empty while it is not shown.
    QString CaptionText() const;

    CCloseButton& CloseButton() { return m_closeButton; }
    CCommandButton& HomeButton() { return m_homeButton; }

protected:
    const DialogTemplate& Template() const override;
    QBrush DialogBackground() const override;
    void OnPaint(QPainter& painter) override;
    // The window's title in the caption strip, right of the navigation column's `left` pixels.
    void PaintCaption(QPainter& painter, int left);
    void OnLButtonDown(const QPoint& point) override;
    // Hands the move to the window system; false when it cannot move the window itself.
    virtual bool StartSystemMove();
    // Hands the resize from `edges` to the window system; false when it cannot resize the
    // window itself.
    virtual bool StartSystemResize(Qt::Edges edges);
    // Maximised windows come back to their size, others are maximised.
    virtual void ToggleMaximized();

    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class CFrameEdge;
    void PlaceResizeBand();

    CCloseButton m_closeButton;
    CCommandButton m_homeButton;
    // The four strips of the resize band, over every other child.
    std::array<QWidget*, 4> m_edges{};
    // A drag that the window system could not take over: the press point in the window.
    std::optional<QPoint> m_manualDragOffset;
    // A press on the caption strip not dragged yet: where it was.
    std::optional<QPoint> m_pressedOnCaption;
    bool m_captionShowsTitle = false;
};
