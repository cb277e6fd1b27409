#pragma once

#include "skin_lint.h"

#include <QListWidget>
#include <vector>

// The list of the skin checks' findings beside their count: not modal, so the designer mends
// one finding after the other with the list open. Each row reads "错误：<message>"; a click,
// Enter or Space on a row chooses it, Escape closes the list.
class CFindingsPanel : public QListWidget {
    Q_OBJECT
public:
    explicit CFindingsPanel(QWidget* parent);

    // Shows these findings, keeping the chosen row where the same finding is still there.
    void SetFindings(const std::vector<LintFinding>& findings);
    const std::vector<LintFinding>& Findings() const { return m_findings; }
    // Places the list with its bottom-right corner at the top-right of `anchor`, as wide as the
    // messages need within `bounds` (longer ones wrap), and shows it; both in the parent's
    // coordinates.
    void ShowAbove(const QRect& anchor, const QRect& bounds);

Q_SIGNALS:
    void FindingChosen(const LintFinding& finding);
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(QListWidgetItem* item);
    // Sizes the list to its rows, at most kMostRows of them, and places it.
    void Fit();

    static constexpr int kMostRows = 8;
    static constexpr int kLeastWidth = 240;
    std::vector<LintFinding> m_findings;
    QRect m_anchor, m_bounds;
};
