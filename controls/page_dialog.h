#pragma once

#include "dialog.h"
#include "dialog_units.h"

// A modeless child dialog that places itself in a rectangle of its parent given in the parent's
// dialog units (left, top, right, bottom), as the pages of the main dialog do. An all-zero
// rectangle keeps the template's place and size (342 x 240 units at (0, 0)). Its background
// and its statics are white.
//
//     auto page = std::make_unique<CMyPage>();
//     page->CreatePage(mainDialog.GetPageRect(), &mainDialog);
//     SetControlText(page->GetDlgItem(IDC_TITLE), "状态栏定制");
class CPageDialog : public CDialog {
    Q_OBJECT
public:
    // Stores the rectangle and creates the window as a child of parent. 1 when created.
    int CreatePage(const RectLTRB& pageRect, QWidget* parent);
    const RectLTRB& PageRect() const { return m_pageRect; }
    // Moves and sizes the page to its rectangle grown by `growth` pixels to the right and down,
    // as the main dialog grows beyond its size.
    void FitPageRect(QSize growth);

    // Moves and sizes the page to its rectangle.
    bool OnInitDialog() override;
    std::optional<ControlColors> OnCtlColor(QWidget* control) override;
    // The colour request of statics; white by default.
    virtual std::optional<ControlColors> OnCtlColorStatic(QWidget* control);

protected:
    const DialogTemplate& Template() const override;
    QBrush DialogBackground() const override;

private:
    RectLTRB m_pageRect;
};

// The identifier of a page's group box and of every section title.
inline constexpr int IDC_TITLE = 4096;
