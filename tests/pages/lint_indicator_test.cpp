#include "cand_page.h"
#include "child_controls.h"
#include "field_table.h"
#include "finding_target.h"
#include "lint_indicator.h"
#include "page_host.h"
#include "pixel_checks.h"
#include "preview_page.h"
#include "scripted_prompts.h"
#include "skin_image_dialog.h"
#include "status_page.h"
#include "test_skins.h"

#include <QApplication>
#include <QScrollBar>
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
    // Without these two checks the comparisons below could pass with zero on both sides.
    ASSERT_GT(CountIn(all, LintArea::Skin), 0);
    ASSERT_GT(CountIn(all, LintArea::StatusBar), 0);
    const std::vector<LintFinding> horz = FindingsFor(all, LintArea::HorzCand);
    EXPECT_EQ(CountIn(horz, LintArea::StatusBar), 0);
    EXPECT_EQ(CountIn(horz, LintArea::Skin), CountIn(all, LintArea::Skin));
}

TEST(LintIndicator, CountsFindingsListsThemBesideItAndFollowsThemUntilMended) {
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

    // Tab reaches the count after the fields.
    indicator.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&indicator, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(page.ParamDialog()->isAncestorOf(QApplication::focusWidget()));

    // A click opens the list beside the count, in Chinese, and no modal box.
    CFindingsPanel& panel = *indicator.Panel();
    QTest::mouseClick(&indicator, Qt::LeftButton);
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.parentWidget(), &page);
    EXPECT_EQ(panel.count(), count);
    EXPECT_EQ(panel.item(0)->text(), QStringLiteral("错误：") + indicator.Findings()[0].messageZh);
    EXPECT_FALSE(panel.accessibleName().isEmpty());
    EXPECT_TRUE(page.rect().contains(panel.geometry()));
    EXPECT_LE(panel.geometry().bottom(), indicator.geometry().top());

    // Tab goes from the count to its open list.
    indicator.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&indicator, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &panel);

    // The keyboard walks the list and chooses a row.
    std::vector<QString> chosen;
    QObject::connect(&indicator, &CLintIndicator::FindingChosen,
                     [&](const LintFinding& f) { chosen.push_back(f.rule); });
    EXPECT_EQ(QApplication::focusWidget(), &panel);
    QTest::keyClick(&panel, Qt::Key_End);
    QTest::keyClick(&panel, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], indicator.Findings().back().rule);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &indicator);

    // Moving the button back into the status bar mends its finding once changes settle; the
    // open list follows.
    QTest::keyClick(&indicator, Qt::Key_Space);
    ASSERT_TRUE(panel.isVisible());
    SetControlText(page.ParamDialog()->GetDlgItem(4365), QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return CountIn(indicator.Findings(), LintArea::StatusBar) == 0; }, 5000));
    EXPECT_EQ(panel.count(), int(indicator.Findings().size()));
    skin->PutPicture(HorzCand, SolidPicture(60, 30, Qt::white));
    indicator.Refresh(skin.get());
    EXPECT_FALSE(indicator.isVisible())
        << (indicator.Findings().empty() ? std::string()
                                         : indicator.Findings()[0].message.toStdString());
    EXPECT_FALSE(panel.isVisible());
}

// A chosen finding gives its field the focus, scrolled into view, and marks its rectangle on
// the drawing until the next change.
TEST(LintIndicator, AChosenFindingOfAnInformationTextMarksTheTextOnThePreview) {
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    auto skin = CleanLintSkin();
    SetText(skin->params.infoText.text, QString(31, u'长'));
    CPreviewPage page(&helpOn, prompts);
    ShowPageInHost(page, host, skin.get());
    const std::vector<LintFinding> findings = LintSkin(*skin, 96);
    ASSERT_EQ(findings.size(), 1u);
    ASSERT_EQ(findings[0].rule, QStringLiteral("info-text-long"));

    page.ShowFinding(findings[0]);
    auto& drawing = static_cast<CPreviewImageDialog&>(*page.DrawingDialog());
    // The box the preview draws the other information in, as its drag takes it.
    const int xField = FieldControlId(PagePreview, u"其他信息设置：绘制位置 x");
    std::vector<QRect> textBox;
    for (const CPreviewImageDialog::Element& element : drawing.Elements()) {
        if (element.xEditId == xField)
            textBox.push_back(element.box);
    }
    ASSERT_EQ(textBox.size(), 1u);
    EXPECT_FALSE(textBox[0].isEmpty());
    EXPECT_EQ(drawing.FindingMarks(), textBox);
}

TEST(LintIndicator, AChosenFindingFocusesItsFieldAndMarksItsRegion) {
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    auto skin = CleanLintSkin();
    skin->params.menuButtonRect.x = 120;
    CStatusPage page(&helpOn, prompts);
    ShowPageInHost(page, host, skin.get());
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    CScrollContainer& column = *page.ParamContainer();
    column.SetVerticalScrollPosition(0);
    const std::vector<LintFinding> findings = LintSkin(*skin, 96);
    ASSERT_EQ(findings.size(), 1u);

    CSkinImageDialog& drawing = *page.DrawingDialog();
    const QImage before = drawing.RenderBuffer();
    page.ShowFinding(findings[0]);
    // The menu button's x, at the foot of the column.
    QWidget* field = page.ParamDialog()->GetDlgItem(TargetOfFinding(findings[0], 96, 96).controlId);
    ASSERT_TRUE(field);
    EXPECT_EQ(QApplication::focusWidget(), field);
    const QRect shown(field->mapTo(column.viewport(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(column.viewport()->rect().contains(shown));
    EXPECT_GT(column.verticalScrollBar()->value(), 0);

    // The mark frames the rectangle just outside it, so the button's own pixels stay visible.
    ASSERT_EQ(drawing.FindingMarks(), std::vector{QRect(120, 1, 20, 20)});
    const QImage marked = drawing.RenderBuffer();
    const QRect inBuffer = InkBounds(marked, marked.rect(), [](QRgb p) {
        return ChannelDistance(p, kFindingMarkColor) <= kPixelTolerance;
    });
    ASSERT_FALSE(inBuffer.isNull());
    const QRect unmarked = InkBounds(before, before.rect(), [](QRgb p) {
        return ChannelDistance(p, kFindingMarkColor) <= kPixelTolerance;
    });
    EXPECT_TRUE(unmarked.isNull());
    // The status bar is 130 wide: the frame reaches 10 pixels past its right edge, 2 thick
    // around the 20 × 20 rectangle.
    EXPECT_EQ(inBuffer.size(), QSize(24, 24));

    // A change of the skin takes the mark away.
    SetControlText(page.ParamDialog()->GetDlgItem(4365), QStringLiteral("22"));
    EXPECT_TRUE(drawing.FindingMarks().empty());
    page.ShowFinding(findings[0]);
    ASSERT_FALSE(drawing.FindingMarks().empty());
    // So does a click elsewhere.
    QTest::mouseClick(page.ParamDialog(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(drawing.FindingMarks().empty());
}

// Margins keep their pixels at any resolution while the texts grow: a drawing at 192 DPI marks
// the text where it stands there, not where 96 DPI put it, doubled.
TEST(LintIndicator, MarksFollowTheDrawingsResolution) {
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    auto skin = CleanLintSkin();
    skin->params.horzTextMargins.top = 30;
    SetStyleColor(skin->params.horzStyle, CandColorIndex, 0xAAAAAA);
    CCandPage page(false, &helpOn, prompts);
    ShowPageInHost(page, host, skin.get());
    DrawingView view = page.DrawingDialog()->View();
    view.dpi = 192;
    page.DrawingDialog()->SetView(view);

    const auto contrast = [](const std::vector<LintFinding>& findings) {
        return *std::find_if(findings.begin(), findings.end(),
                             [](const LintFinding& f) { return f.rule == "contrast-low"; });
    };
    const LintFinding at96 = contrast(LintSkin(*skin, 96));
    const LintFinding at192 = contrast(LintSkin(*skin, 192));
    page.ShowFinding(at96);
    EXPECT_EQ(page.DrawingDialog()->FindingMarks(), at192.regions);
    EXPECT_NE(at192.regions, TargetOfFinding(at96, 96, 192).regions);
}

} // namespace
