/*
 * Builds a page holding nothing but a group box, whose empty caption the dialog fills in when it
 * shows the page.
 */
#include "placeholder_page.h"

#include "child_controls.h"
#include "window_styles.h"

bool CPlaceholderPage::OnInitDialog() {
    CPageDialog::OnInitDialog();
    const RectLTRB& units = PageRect();
    QWidget* frame =
        CreateChildControl(kButtonClass, QString(), BS_GROUPBOX,
                           QRect(15, 5, units.Width() - 30, units.Height() - 20), IDC_TITLE, this);
    // The page's name stands out at 11 points.
    QFont frameFont = font();
    frameFont.setPointSize(11);
    frame->setFont(frameFont);
    // m_helpOn may be null, which counts as help off.
    m_helpShown = m_helpOn ? *m_helpOn : 0;
    return true;
}
