#pragma once

#include "findings_panel.h"
#include "skin_lint.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QToolButton>
#include <vector>

class CSkinData;

// The findings of the skin checks for one page, as a small count in the corner of its drawing:
// shown while there are findings, red with errors. A click (or Space) opens the list of them
// beside it, which follows the findings as they change; choosing one there is passed on as
// FindingChosen. The checks draw the windows, so they run a moment after the last change
// rather than on every keystroke.
class CLintIndicator : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 300;

    // area: the part of the skin the page edits; findings of the whole skin show on every page.
    CLintIndicator(LintArea area, QWidget* parent);

    // Checks the skin again once changes have settled.
    void Schedule(const CSkinData* skin);
    // Checks the skin now.
    void Refresh(const CSkinData* skin);
    const std::vector<LintFinding>& Findings() const { return m_findings; }
    // Keeps the indicator in the bottom right corner of `area` (the page's coordinates).
    void PlaceIn(const QRect& area);
    // The list of the findings, made with the first findings (most skins have none); hidden
    // until the indicator is clicked.
    CFindingsPanel* Panel() const { return m_panel; }
    // The resolution the checks measure the windows at.
    static constexpr int kLintDpi = 96;

Q_SIGNALS:
    void FindingChosen(const LintFinding& finding);

private:
    // Opens the list, or closes it when it is open.
    void TogglePanel();
    // The list, made beside the indicator when there is none yet.
    CFindingsPanel* MakePanel();
    // Where the list may stand: the area the indicator is placed in.
    QRect PanelBounds() const;

    LintArea m_area;
    QPointer<CFindingsPanel> m_panel;
    const CSkinData* m_skin = nullptr;
    std::vector<LintFinding> m_findings;
    QTimer m_settle;
    QRect m_placedIn; // the area of the last PlaceIn
};

// The findings that concern an area, and those of the whole skin.
std::vector<LintFinding> FindingsFor(const std::vector<LintFinding>& all, LintArea area);
