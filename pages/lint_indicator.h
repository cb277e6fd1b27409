#pragma once

#include "skin_lint.h"

#include <QRect>
#include <QTimer>
#include <QToolButton>
#include <vector>

class CSkinData;
class Prompts;

// The findings of the skin checks for one page, as a small count in the corner of its drawing:
// shown while there are findings, red with errors, and a click lists them. The checks draw
// the windows, so they run a moment after the last change rather than on every keystroke.
class CLintIndicator : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 300;

    // area: the part of the skin the page edits; findings of the whole skin show on every page.
    CLintIndicator(LintArea area, Prompts& prompts, QWidget* parent);

    // Checks the skin again once changes have settled.
    void Schedule(const CSkinData* skin);
    // Checks the skin now.
    void Refresh(const CSkinData* skin);
    const std::vector<LintFinding>& Findings() const { return m_findings; }
    // Keeps the indicator in the bottom right corner of `area` (the page's coordinates).
    void PlaceIn(const QRect& area);

private:
    void ShowFindings();

    LintArea m_area;
    Prompts& m_prompts;
    const CSkinData* m_skin = nullptr;
    std::vector<LintFinding> m_findings;
    QTimer m_settle;
    QRect m_placedIn; // the area of the last PlaceIn
};

// The findings that concern an area, and those of the whole skin.
std::vector<LintFinding> FindingsFor(const std::vector<LintFinding>& all, LintArea area);
