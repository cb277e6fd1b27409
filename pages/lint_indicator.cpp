/*
 * Runs the skin checks and shows their count and list. Schedule restarts a timer whose end calls
 * Refresh; Refresh filters the findings by area, then updates the list, the count's text and its
 * place. Only a plain pointer to the skin is kept for later checks, so the skin must outlive them
 * or be replaced by another call, which may pass null.
 */
#include "lint_indicator.h"

#include "sample_text_dialog.h"
#include "skin_data.h"

// The matches keep the order they have in the full list, which becomes the order of the rows.
std::vector<LintFinding> FindingsFor(const std::vector<LintFinding>& all, LintArea area) {
    std::vector<LintFinding> mine;
    for (const LintFinding& finding : all) {
        if (finding.area == area || finding.area == LintArea::Skin)
            mine.push_back(finding);
    }
    return mine;
}

CLintIndicator::CLintIndicator(LintArea area, QWidget* parent) : QToolButton(parent), m_area(area) {
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("皮肤检查发现的问题，点击查看"));
    setAccessibleName(QStringLiteral("皮肤检查"));
    hide();
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { Refresh(m_skin); });
    connect(this, &QToolButton::clicked, this, &CLintIndicator::TogglePanel);
    // The sample text is an input of the checks, so a new one calls for a check of the same skin.
    connect(&CSampleTextSetting::Instance(), &CSampleTextSetting::Changed, this,
            [this] { Schedule(m_skin); });
}

void CLintIndicator::Schedule(const CSkinData* skin) {
    m_skin = skin;
    // Starting a running timer begins its interval anew: changes at 0, 100 and 200 ms lead to one
    // check, at 500 ms.
    m_settle.start();
}

void CLintIndicator::Refresh(const CSkinData* skin) {
    m_skin = skin;
    // This check covers any that is still pending.
    m_settle.stop();
    m_findings =
        skin ? FindingsFor(LintSkin(*skin, kLintDpi, CSampleTextSetting::Instance().Sample()),
                           m_area)
             : std::vector<LintFinding>{};
    if (m_findings.empty()) {
        hide();
        // The list is emptied too, so that it holds no rows of findings that are gone.
        if (m_panel) {
            m_panel->SetFindings(m_findings);
            m_panel->hide();
        }
        return;
    }
    if (CFindingsPanel* panel = MakePanel())
        panel->SetFindings(m_findings);
    const bool errors = HasErrors(m_findings);
    setText(QStringLiteral("⚠ %1").arg(m_findings.size()));
    setAccessibleDescription(QStringLiteral("%1 个问题").arg(m_findings.size()));
    // Set before adjustSize, because bold text needs more width.
    setStyleSheet(errors ? QStringLiteral("color: #C00000; font-weight: bold;")
                         : QStringLiteral("color: #B06000;"));
    adjustSize();
    // The corner is measured with the width the new text gives.
    if (m_placedIn.isValid())
        PlaceIn(m_placedIn);
    show();
    raise();
}

// The list is a child of the indicator's parent, which owns it; without a parent there is no list
// and callers get null.
CFindingsPanel* CLintIndicator::MakePanel() {
    if (!m_panel && parentWidget()) {
        m_panel = new CFindingsPanel(parentWidget());
        connect(m_panel, &CFindingsPanel::FindingChosen, this, &CLintIndicator::FindingChosen);
        connect(m_panel, &CFindingsPanel::Closed, this, [this] { setFocus(Qt::OtherFocusReason); });
        // Tab goes from the count to its list while the list is open.
        setTabOrder(this, m_panel);
    }
    return m_panel;
}

void CLintIndicator::PlaceIn(const QRect& area) {
    m_placedIn = area;
    // QRect's right() is left + width - 1: in an area of 500 by 300 at (0, 0), a 40 by 20
    // indicator goes to (455, 275).
    move(area.right() - width() - 4, area.bottom() - height() - 4);
    if (m_panel && m_panel->isVisible())
        m_panel->ShowAbove(geometry(), PanelBounds());
}

QRect CLintIndicator::PanelBounds() const {
    // Over the drawing, not the parameter column beside it.
    if (m_placedIn.isValid())
        return m_placedIn;
    return parentWidget() ? parentWidget()->rect() : geometry();
}

void CLintIndicator::TogglePanel() {
    if (!m_panel)
        return;
    if (m_panel->isVisible()) {
        m_panel->hide();
        return;
    }
    m_panel->ShowAbove(geometry(), PanelBounds());
    m_panel->setFocus(Qt::OtherFocusReason);
    // Gives Space and Enter a row to act on; a row kept from before stays current.
    if (m_panel->currentRow() < 0 && m_panel->count() > 0)
        m_panel->setCurrentRow(0);
}
