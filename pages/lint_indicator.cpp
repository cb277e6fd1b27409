#include "lint_indicator.h"

#include "prompts.h"
#include "sample_text_dialog.h"
#include "skin_data.h"

#include <QStringList>

namespace {

// The checks measure the windows as a screen of the reference resolution shows them.
constexpr int kLintDpi = 96;

} // namespace

std::vector<LintFinding> FindingsFor(const std::vector<LintFinding>& all, LintArea area) {
    std::vector<LintFinding> mine;
    for (const LintFinding& finding : all) {
        if (finding.area == area || finding.area == LintArea::Skin)
            mine.push_back(finding);
    }
    return mine;
}

CLintIndicator::CLintIndicator(LintArea area, Prompts& prompts, QWidget* parent)
    : QToolButton(parent), m_area(area), m_prompts(prompts) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("皮肤检查发现的问题，点击查看"));
    hide();
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { Refresh(m_skin); });
    connect(this, &QToolButton::clicked, this, &CLintIndicator::ShowFindings);
    connect(&CSampleTextSetting::Instance(), &CSampleTextSetting::Changed, this,
            [this] { Schedule(m_skin); });
}

void CLintIndicator::Schedule(const CSkinData* skin) {
    m_skin = skin;
    m_settle.start();
}

void CLintIndicator::Refresh(const CSkinData* skin) {
    m_skin = skin;
    m_settle.stop();
    m_findings =
        skin ? FindingsFor(LintSkin(*skin, kLintDpi, CSampleTextSetting::Instance().Sample()),
                           m_area)
             : std::vector<LintFinding>{};
    if (m_findings.empty()) {
        hide();
        return;
    }
    const bool errors = HasErrors(m_findings);
    setText(QStringLiteral("⚠ %1").arg(m_findings.size()));
    setStyleSheet(errors ? QStringLiteral("color: #C00000; font-weight: bold;")
                         : QStringLiteral("color: #B06000;"));
    adjustSize();
    // The corner is measured with the width the new text gives.
    if (m_placedIn.isValid())
        PlaceIn(m_placedIn);
    show();
    raise();
}

void CLintIndicator::PlaceIn(const QRect& area) {
    m_placedIn = area;
    move(area.right() - width() - 4, area.bottom() - height() - 4);
}

void CLintIndicator::ShowFindings() {
    QStringList lines;
    for (const LintFinding& finding : m_findings)
        lines << QStringLiteral("[%1] %2").arg(SeverityName(finding.severity), finding.message);
    m_prompts.ShowMessage({QStringLiteral("皮肤检查"), lines.join(QStringLiteral("\r\n")),
                           MessageButtons::Ok,
                           HasErrors(m_findings) ? MessageIcon::Warning : MessageIcon::Information,
                           MessageOwner::MainWindow});
}
