/*
 * Places a white child page inside its parent. CreatePage keeps the rectangle in dialog units,
 * OnInitDialog converts it to pixels and applies it, and FitPageRect repeats the conversion with
 * extra pixels added.
 */
#include "page_dialog.h"

#include "child_controls.h"
#include "window_styles.h"

const DialogTemplate& CPageDialog::Template() const {
    static const DialogTemplate page{
        342, 240, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT, 0, {}};
    return page;
}

int CPageDialog::CreatePage(const RectLTRB& pageRect, QWidget* parent) {
    // Stored before Create, since OnInitDialog reads the rectangle when the dialog is initialised.
    m_pageRect = pageRect;
    return parent && Create(parent) ? 1 : 0;
}

bool CPageDialog::OnInitDialog() {
    if (!m_pageRect.IsEmpty())
        setGeometry(DialogUnitsToPixels(this, m_pageRect).ToRect());
    return true;
}

void CPageDialog::FitPageRect(QSize growth) {
    // Starts from the stored rectangle at each call, so growth is the total beyond the original
    // size and repeated calls do not add up.
    if (!m_pageRect.IsEmpty())
        setGeometry(DialogUnitsToPixels(this, m_pageRect)
                        .ToRect()
                        .adjusted(0, 0, growth.width(), growth.height()));
}

std::optional<ControlColors> CPageDialog::OnCtlColor(QWidget* control) {
    switch (ControlKindOf(control)) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return OnCtlColorStatic(control);
    default:
        return std::nullopt;
    }
}

std::optional<ControlColors> CPageDialog::OnCtlColorStatic(QWidget*) {
    return ControlColors{Qt::black, QBrush(Qt::white)};
}

QBrush CPageDialog::DialogBackground() const {
    return Qt::white;
}
