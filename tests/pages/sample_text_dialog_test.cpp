// "样例文字": the designer's own sample text, typed in the strip's dialog, kept in the settings
// and followed by every page's drawing and the findings count.
#include "cand_page.h"
#include "drawing_strip.h"
#include "lint_indicator.h"
#include "page_host.h"
#include "preview_page.h"
#include "sample_text_dialog.h"
#include "scripted_prompts.h"
#include "test_skins.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// Three pages share one host, one skin and one prompts object, so a setting changed through one
// page can be looked for in the others. Members are destroyed in reverse order, so the pages go
// before the skin, help flag, prompts and host they were given.
class SampleTextPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        horz = std::make_unique<CCandPage>(false, &helpOn, prompts);
        vert = std::make_unique<CCandPage>(true, &helpOn, prompts);
        preview = std::make_unique<CPreviewPage>(&helpOn, prompts);
        for (CSkinEditPage* page : Pages())
            ShowPageInHost(*page, host, skin.get());
    }
    // The setting outlives a test: every test leaves the default behind.
    void TearDown() override { CSampleTextSetting::Instance().SetSample(DefaultSampleText()); }

    std::vector<CSkinEditPage*> Pages() const { return {horz.get(), vert.get(), preview.get()}; }
    // Renders before asking for the size, so the answer belongs to the sample in force at the call
    // and not to an earlier drawing.
    static QSize DrawnSize(CSkinEditPage& page) {
        page.DrawingDialog()->RenderBuffer();
        return page.DrawingDialog()->GetDrawnSize();
    }
    // The click has to return while the dialog is still open, because the tests go on to fill in
    // the dialog returned here.
    CSampleTextDialog& OpenDialog(CSkinEditPage& page) {
        CDrawingStrip& strip = *page.DrawingStrip();
        EXPECT_TRUE(strip.SampleTextButton()->isVisible());
        strip.SampleTextButton()->click();
        EXPECT_TRUE(strip.SampleTextDialog());
        return *strip.SampleTextDialog();
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin = CleanLintSkin();
    std::unique_ptr<CCandPage> horz, vert;
    std::unique_ptr<CPreviewPage> preview;
};

TEST_F(SampleTextPagesTest, TheTypedSampleReachesEveryPageAndTheSettingsUntilTheDefaultComesBack) {
    // Measured while the default sample is in force; the last checks compare against these sizes
    // again.
    const QSize defaultVert = DrawnSize(*vert), defaultPreview = DrawnSize(*preview);
    CSampleTextDialog& dialog = OpenDialog(*horz);
    EXPECT_EQ(dialog.Sample(), DefaultSampleText()) << "it opens on the sample in use";
    dialog.CodeEdit()->setText(u"nihao"_s);
    dialog.WordEdit(0)->setText(u"你好"_s);
    dialog.SuffixEdit(0)->setText(u"nh"_s);
    for (int row = 1; row < CSampleTextDialog::kRows; ++row)
        dialog.WordEdit(row)->clear();
    // The suffix of this row is not typed, so the "n" expected below is what the dialog already
    // held for row 3.
    dialog.WordEdit(3)->setText(u"拟好"_s); // numbered 2. after the empty rows
    dialog.OkButton()->click();

    // Rows without a word drop out: rows 0 and 3 become two neighbouring candidates.
    const SampleText typed =
        MakeSampleText(u"nihao"_s, {{u"你好"_s, u"nh"_s}, {u"拟好"_s, u"n"_s}});
    EXPECT_EQ(CSampleTextSetting::Instance().Sample(), typed);
    EXPECT_EQ(ReadStoredSampleText(), typed) << "kept for the next run";
    // The dialog was opened from the horizontal page, yet all three drawings must hold the new
    // sample without being told by the test.
    for (CSkinEditPage* page : Pages())
        EXPECT_EQ(page->DrawingDialog()->View().sample, typed) << page->PageId();
    EXPECT_LT(DrawnSize(*vert).height(), defaultVert.height()) << "two rows instead of five";
    EXPECT_NE(DrawnSize(*preview), defaultPreview);

    // The stress sample wins while it is on, on its own page only.
    horz->DrawingStrip()->StressBox()->setChecked(true);
    EXPECT_EQ(horz->DrawingDialog()->View().sample, StressSampleText());
    EXPECT_EQ(vert->DrawingDialog()->View().sample, typed);
    horz->DrawingStrip()->StressBox()->setChecked(false);
    // Switching the stress sample off brings back the typed one, so it must not have overwritten
    // the setting.
    EXPECT_EQ(horz->DrawingDialog()->View().sample, typed);

    // A page opened later starts with the setting.
    CCandPage later(true, &helpOn, prompts);
    ShowPageInHost(later, host, skin.get());
    EXPECT_EQ(later.DrawingDialog()->View().sample, typed);

    // Opened from another page this time, which shows that the dialog starts from the shared
    // setting and not from what one strip remembers.
    CSampleTextDialog& again = OpenDialog(*vert);
    EXPECT_EQ(again.Sample(), typed);
    again.DefaultButton()->click();
    again.OkButton()->click();
    EXPECT_EQ(CSampleTextSetting::Instance().Sample(), DefaultSampleText());
    // A fresh QSettings object sees what others in the process wrote, so a leftover key would be
    // found here.
    EXPECT_FALSE(QSettings().contains(u"sampleText/code"_s)) << "the default is no setting";
    EXPECT_EQ(DrawnSize(*vert), defaultVert);
    EXPECT_EQ(DrawnSize(*preview), defaultPreview);
}

TEST_F(SampleTextPagesTest, CancelKeepsTheSampleAndOkNeedsAWord) {
    CSampleTextDialog& dialog = OpenDialog(*horz);
    for (int row = 0; row < CSampleTextDialog::kRows; ++row)
        dialog.WordEdit(row)->clear();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // One word is enough to enable OK, even with the rows before it empty.
    dialog.WordEdit(4)->setText(u"工"_s);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.reject();
    // The reference may dangle once events have run, so the strip is asked for its dialog instead.
    QCoreApplication::processEvents(); // deleted on close
    EXPECT_FALSE(horz->DrawingStrip()->SampleTextDialog());
    EXPECT_EQ(CSampleTextSetting::Instance().Sample(), DefaultSampleText());
}

TEST_F(SampleTextPagesTest, TheFindingsCountChecksWithTheSample) {
    CLintIndicator& indicator = *horz->LintIndicator();
    indicator.Refresh(skin.get());
    // The skin must start without findings; otherwise the wait below would succeed before the
    // sample had any effect.
    ASSERT_FALSE(indicator.isVisible());
    // The code of 60 letters is what no longer fits. Refresh is not called again: the indicator
    // has to react to the setting by itself.
    CSampleTextSetting::Instance().SetSample(
        MakeSampleText(QString(60, u'z'), {{u"工"_s, {}}, {u"工"_s, u"a"_s}}));
    // The check finishes some time later, so this polls and goes on as soon as the indicator
    // shows, after 5 seconds at the latest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator.isVisible(); }, 5000));
    ASSERT_FALSE(indicator.Findings().empty());
    EXPECT_EQ(indicator.Findings().front().rule, u"text-overflow"_s);
    CSampleTextSetting::Instance().SetSample(DefaultSampleText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indicator.isVisible(); }, 5000));
}

TEST(SampleTextSetting, ADamagedSettingReadsAsTheDefault) {
    QSettings settings;
    // Apart from the first row, the two lists have equal lengths, so a row fails for the reason
    // beside it and not for a mismatch in number.
    const std::vector<std::pair<QStringList, QStringList>> damaged = {
        {{u"你"_s, u"好"_s}, {u"n"_s}},                  // a suffix missing
        {{}, {}},                                        // no candidate
        {QStringList(10, u"词"_s), QStringList(10, {})}, // more than a page
        {{QString(101, u'长')}, {QString()}},            // longer than the dialog takes
    };
    for (const auto& [words, suffixes] : damaged) {
        // The code is valid in each pass, so a default result can come only from the two lists.
        settings.setValue(u"sampleText/code"_s, u"abc"_s);
        settings.setValue(u"sampleText/words"_s, words);
        settings.setValue(u"sampleText/suffixes"_s, suffixes);
        EXPECT_EQ(ReadStoredSampleText(), DefaultSampleText()) << words.size();
    }
    // The code "abc" is still stored from the loop. With one word and one suffix the same keys now
    // read back, so the defaults above were due to the damage.
    settings.setValue(u"sampleText/words"_s, QStringList{u"你"_s});
    settings.setValue(u"sampleText/suffixes"_s, QStringList{u"n"_s});
    EXPECT_EQ(ReadStoredSampleText(), MakeSampleText(u"abc"_s, {{u"你"_s, u"n"_s}}));
    // Removing the group takes its three keys with it, leaving nothing for later tests.
    settings.remove(u"sampleText"_s);
}

} // namespace
