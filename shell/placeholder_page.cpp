#include "placeholder_page.h"

#include "child_controls.h"
#include "window_styles.h"

bool CPlaceholderPage::OnInitDialog() {
    CPageDialog::OnInitDialog();
    const RectLTRB& units = PageRect();
    CreateChildControl(kButtonClass, QString(), BS_GROUPBOX,
                       QRect(15, 5, units.Width() - 30, units.Height() - 20), IDC_TITLE, this);
    m_helpShown = m_helpOn ? *m_helpOn : 0;
    return true;
}
