/*
 * Shows findings as list rows and reports the one the user picks. Row i stands for m_findings[i]:
 * SetFindings fills both together and Choose turns a row back into its finding by that index, so
 * rows must not be sorted, added or removed on their own. ShowAbove stores the anchor and the
 * bounds that Fit works from, and a later SetFindings fits the open list to the same place.
 */
#include "findings_panel.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace {

QColor SeverityColor(LintSeverity severity) {
    switch (severity) {
    case LintSeverity::Error:
        return QColor(0xC0, 0, 0);
    case LintSeverity::Warning:
        return QColor(0xA0, 0x50, 0);
    case LintSeverity::Info:
        break;
    }
    return QColor(0x40, 0x40, 0x40);
}

// Severity and message are left out, so a finding whose wording changed still counts as the same
// one.
bool SameFinding(const LintFinding& a, const LintFinding& b) {
    return a.rule == b.rule && a.element == b.element && a.field == b.field && a.area == b.area;
}

} // namespace

CFindingsPanel::CFindingsPanel(QWidget* parent) : QListWidget(parent) {
    setAccessibleName(QStringLiteral("皮肤检查发现的问题"));
    setAccessibleDescription(QStringLiteral("选中一项可转到相应的设置，Esc 关闭"));
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::Box);
    hide();
    connect(this, &QListWidget::itemClicked, this, &CFindingsPanel::Choose);
    connect(this, &QListWidget::itemActivated, this, &CFindingsPanel::Choose);
}

void CFindingsPanel::SetFindings(const std::vector<LintFinding>& findings) {
    const int row = currentRow();
    // Copied before m_findings is replaced, since the row number alone means nothing in the new
    // list.
    const std::optional<LintFinding> chosen =
        row >= 0 && row < int(m_findings.size()) ? std::optional(m_findings[row]) : std::nullopt;
    m_findings = findings;
    clear();
    int keep = -1;
    for (const LintFinding& finding : m_findings) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1：%2").arg(SeverityNameZh(finding.severity), finding.messageZh),
            this);
        item->setForeground(SeverityColor(finding.severity));
        item->setToolTip(finding.rule);
        if (chosen && keep < 0 && SameFinding(*chosen, finding))
            keep = count() - 1;
    }
    // Only makes the row current: neither itemClicked nor itemActivated is emitted, so nothing is
    // chosen anew.
    if (keep >= 0)
        setCurrentRow(keep);
    if (isVisible())
        Fit();
}

void CFindingsPanel::ShowAbove(const QRect& anchor, const QRect& bounds) {
    m_anchor = anchor;
    m_bounds = bounds;
    Fit();
    show();
    raise();
}

void CFindingsPanel::Fit() {
    // As wide as the longest message needs, within the bounds; longer ones wrap.
    const int padding = 2 * frameWidth() + 12;
    const int bar = count() > kMostRows ? verticalScrollBar()->sizeHint().width() : 0;
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(item(i)->text()) + 2);
    // The list's right edge is the anchor's.
    const int most = std::max(kLeastWidth, m_anchor.right() - m_bounds.left() - 4);
    // most is at least kLeastWidth, as clamp requires. With the bounds' left at 0, the anchor's
    // right at 600 and a frame of 1, a 300-pixel text without a scroll bar gives 302 + 14 = 316; a
    // 900-pixel text gets the limit, 596.
    const int width = std::clamp(widest + padding + bar, kLeastWidth, most);
    // The rows' heights as they wrap at that width.
    const int textWidth = width - padding - bar;
    int rows = 0;
    for (int i = 0; i < std::min(count(), kMostRows); ++i)
        rows +=
            fontMetrics()
                .boundingRect(QRect(0, 0, textWidth, 1 << 16), Qt::TextWordWrap, item(i)->text())
                .height() +
            4;
    const int height = rows + 2 * frameWidth();
    resize(width, height);
    const QPoint bottomRight(m_anchor.right(), m_anchor.top() - 2);
    // A list too tall for the room above the anchor starts at the top of the bounds instead.
    move(std::max(m_bounds.left() + 4, bottomRight.x() - width),
         std::max(m_bounds.top(), bottomRight.y() - height));
}

void CFindingsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        Q_EMIT Closed();
        return;
    }
    if (event->key() == Qt::Key_Space && currentItem()) {
        Choose(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

// The signal carries a reference into m_findings, so a receiver that needs the finding after the
// next SetFindings must copy it.
void CFindingsPanel::Choose(QListWidgetItem* item) {
    const int index = row(item);
    if (index >= 0 && index < int(m_findings.size()))
        Q_EMIT FindingChosen(m_findings[index]);
}
