#include "cand_page.h"
#include "child_controls.h"
#include "lint_indicator.h"
#include "page_host.h"
#include "scripted_prompts.h"
#include "status_page.h"
#include "test_skins.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A skin without any candidate window (a fault of the whole skin) whose language button lies
// outside the status bar (a fault of the status bar only).
std::unique_ptr<CSkinData> FaultySkin() {
    auto skin = MinimalSkin();
    skin->ClearPicture(HorzCand);
    skin->params.langButtonRect = {500, 0, 20, 20};
    for (SkinPicture slot : {SChineseButton, TChineseButton, EnglishButton, CapsLockButton})
        skin->PutPicture(slot, SolidPicture(20, 20, Qt::red));
    return skin;
}

int CountIn(const std::vector<LintFinding>& findings, LintArea area) {
    return int(std::count_if(findings.begin(), findings.end(),
                             [area](const LintFinding& f) { return f.area == area; }));
}

TEST(LintIndicator, APageShowsItsOwnFindingsAndThoseOfTheWholeSkin) {
    const std::vector<LintFinding> all = LintSkin(*FaultySkin(), 96);
    ASSERT_GT(CountIn(all, LintArea::Skin), 0);
    ASSERT_GT(CountIn(all, LintArea::StatusBar), 0);
    const std::vector<LintFinding> horz = FindingsFor(all, LintArea::HorzCand);
    EXPECT_EQ(CountIn(horz, LintArea::StatusBar), 0);
    EXPECT_EQ(CountIn(horz, LintArea::Skin), CountIn(all, LintArea::Skin));
}

TEST(LintIndicator, CountsFindingsListsThemOnAClickAndGoesWhenTheyAreMended) {
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    auto skin = FaultySkin();
    CStatusPage page(&helpOn, prompts);
    ShowPageInHost(page, host, skin.get());
    CLintIndicator& indicator = *page.LintIndicator();
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator.isVisible(); }, 5000));
    // In the drawing's bottom-right corner from the first showing, measured with its text.
    const QRect area = page.DrawingContainer()->geometry();
    EXPECT_EQ(indicator.x(), area.right() - indicator.width() - 4);
    EXPECT_EQ(indicator.y(), area.bottom() - indicator.height() - 4);
    const int count = int(indicator.Findings().size());
    EXPECT_EQ(indicator.text(), QStringLiteral("⚠ %1").arg(count));
    EXPECT_EQ(CountIn(indicator.Findings(), LintArea::StatusBar) +
                  CountIn(indicator.Findings(), LintArea::Skin),
              count);

    QTest::mouseClick(&indicator, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("皮肤检查"));
    EXPECT_TRUE(prompts.messages[0].text.contains(indicator.Findings().front().message));

    // Moving the button back into the status bar mends its finding once changes settle.
    SetControlText(page.ParamDialog()->GetDlgItem(4365), QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return CountIn(indicator.Findings(), LintArea::StatusBar) == 0; }, 5000));
    skin->PutPicture(HorzCand, SolidPicture(60, 30, Qt::white));
    indicator.Refresh(skin.get());
    EXPECT_FALSE(indicator.isVisible())
        << (indicator.Findings().empty() ? std::string()
                                         : indicator.Findings()[0].message.toStdString());
}

} // namespace
