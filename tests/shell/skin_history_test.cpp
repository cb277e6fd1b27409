/*
 * Runs the real editor dialog on skin files written for each test and compares four things that
 * must agree: the parameter record, the texts in the fields, the undo history and the modified
 * mark. A dialog test first saves a changed sample, then opens the dialog on that file and does
 * its clicking and checking inside the function handed to RunDialog. The last test needs no
 * dialog: it passes records straight to the range correction and reads the returned list of fixes
 * and the notice built from it.
 */
#include "cand_sections.h"
#include "child_controls.h"
#include "editor_dialog_run.h"
#include "field_ranges.h"
#include "field_table.h"
#include "scripted_prompts.h"
#include "skin_edit_dialog.h"
#include "skin_edit_page.h"
#include "skin_param_dialog.h"
#include "test_skins.h"
#include "window_styles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

// The history and the modified mark as the designer meets them: opening, showing pages and
// opening again change nothing; values an opened file holds outside the ranges are named once
// and count as a change; steps are named after their field and join only its keystrokes.

namespace {

using D = CSkinEditDialog;

// Sends a mouse press and release instead of calling a handler, so a disabled button would not
// react.
void Click(QWidget& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    Settle();
}

// Stricter than comparing members: a float that differs in its last bit counts as a change, and so
// does any padding.
bool SameBytes(const SkinParams& a, const SkinParams& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SkinHistoryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The sample skin with changes, saved under a name of this test's own.
    void SaveSample(const std::function<void(SkinParams&)>& change) {
        // The ASSERT macros return from the enclosing function, so this helper has to return void.
        CSkinData skin;
        ASSERT_TRUE(skin.LoadFromFile(SampleSkinPath()));
        change(skin.params);
        ASSERT_TRUE(skin.SaveToFile(skinPath, prompts));
        // The reference comes from a fresh load and not from the record just changed. Whatever
        // saving and loading do to a value is thus already in it, and a later difference can only
        // come from the dialog.
        CSkinData saved;
        ASSERT_TRUE(saved.LoadFromFile(skinPath));
        inFile = saved.params;
    }
    // The page and its parameter dialog must exist by now; the tests click the page's button
    // before they ask for one of its fields.
    QWidget* Field(D& dialog, int page, int id) {
        return dialog.Page(page)->ParamDialog()->GetDlgItem(id);
    }

    // Must stay above skinPath, whose initialiser calls dir: members are initialised in the order
    // they are declared.
    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("HistoryOdd.ims"));
    // Belongs to the fixture so that it outlives the dialog, which is local to the test and
    // reports its questions and notices here.
    ScriptedPrompts prompts;
    SkinParams inFile{};
};

TEST_F(SkinHistoryTest, OpeningShowingEveryPageAndOpeningAgainChangeNoByte) {
    // Values that a careless field would alter: three decimals are lost if a page rounds its text
    // and writes it back, and a negative height or a zero weight is lost if it is replaced by a
    // default.
    SaveSample([](SkinParams& p) {
        p.horzStyle.itemHeight = 1.237f;
        p.horzStyle.itemSpacing = 0.456f;
        p.horzSeparator.width = 50;
        p.authorText.font.height = -10;
        p.authorText.font.weight = 0;
    });
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        ASSERT_EQ(dialog.CurrentFilePath(), skinPath);
        // Page 2 comes first and last, so returning to a page that was already shown is checked as
        // well as showing it for the first time.
        for (int page : {2, 3, 4, 1, 2}) {
            Click(dialog.PageButton(page));
            EXPECT_TRUE(SameBytes(dialog.Skin()->params, inFile)) << "page " << page;
        }
        EXPECT_EQ(ControlText(Field(dialog, 2, CandId::kItemHeight)), QStringLiteral("1.237"));
        EXPECT_EQ(ControlText(Field(dialog, 2, CandId::kWidthEdit)), QStringLiteral("50"));
        EXPECT_EQ(dialog.IsModified(), 0);
        // Checked apart from the mark because the two can differ: after a range correction the
        // mark is 1 while the history holds no step.
        EXPECT_EQ(dialog.History().count(), 0);

        // The answer must be in place before the click, since the open command asks for its file
        // while it runs. The same path is given, so the reference record still applies.
        prompts.fileAnswers = {skinPath};
        Click(dialog.CommandButton(D::CmdOpen));
        EXPECT_TRUE(SameBytes(dialog.Skin()->params, inFile));
        EXPECT_EQ(ControlText(Field(dialog, 2, CandId::kWidthEdit)), QStringLiteral("50"));
        EXPECT_EQ(dialog.IsModified(), 0);
        EXPECT_EQ(dialog.History().count(), 0);
        EXPECT_TRUE(prompts.messages.empty());
    });
}

TEST_F(SkinHistoryTest, ValuesOfAFileOutsideTheRangesAreNamedOnceAndCountAsAChange) {
    SaveSample([](SkinParams& p) {
        p.horzBackMargins.left = -5;
        p.vertTextMargins.bottom = 5000;
    });
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        // The notice has already been given when this function starts, and both values share one
        // message. The ASSERT protects the indexing below.
        ASSERT_EQ(prompts.messages.size(), 1u);
        const QString notice = prompts.messages[0].text;
        EXPECT_TRUE(
            notice.contains(QStringLiteral("横排候选栏 背景设置：左不拉伸：文件中为-5，现在为0")))
            << notice.toStdString();
        EXPECT_TRUE(notice.contains(
            QStringLiteral("竖排候选栏 显示区设置：下边距：文件中为5000，现在为1000")))
            << notice.toStdString();
        EXPECT_EQ(dialog.Skin()->params.horzBackMargins.left, 0);
        EXPECT_EQ(dialog.Skin()->params.vertTextMargins.bottom, 1000);
        EXPECT_EQ(dialog.IsModified(), 1) << "a save will change the file";
        EXPECT_TRUE(dialog.CommandButton(D::CmdSave).isEnabled());

        // Showing the pages pushes no step, and undoing a later step keeps the mark.
        for (int page : {2, 3})
            Click(dialog.PageButton(page));
        EXPECT_EQ(dialog.History().count(), 0);
        // The text adds a step and the undo takes it back. The mark stays at 1 because the
        // correction made on opening is not a step, so no undo can bring the record back to what
        // the file holds.
        SetControlText(Field(dialog, 3, FieldControlId(PageVertCand, u"背景设置：左不拉伸")),
                       QStringLiteral("3"));
        dialog.History().undo();
        EXPECT_EQ(dialog.IsModified(), 1);

        Click(dialog.CommandButton(D::CmdSave));
        EXPECT_EQ(dialog.IsModified(), 0);
        CSkinData saved;
        ASSERT_TRUE(saved.LoadFromFile(skinPath));
        EXPECT_EQ(saved.params.horzBackMargins.left, 0);
        // Still only the notice from opening: showing pages, undoing and saving add no message.
        EXPECT_EQ(prompts.messages.size(), 1u);
    });
}

TEST_F(SkinHistoryTest, StepsAreNamedAfterTheirFieldAndJoinOnlyItsKeystrokes) {
    // Starting values that differ from everything entered below, so each undo can be recognised by
    // the number it restores.
    SaveSample([](SkinParams& p) {
        p.horzSeparator.spacing = 1;
        p.horzSeparator.lineStyle = 0;
    });
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        Click(dialog.PageButton(2));
        const int spacing = FieldControlId(PageHorzCand, u"分隔线设置：上下间距");
        // The two texts stand for typing 3 and then 4 into the field. They must join into one
        // step, so one undo leads from 34 to 1 without stopping at 3.
        SetControlText(Field(dialog, 2, spacing), QStringLiteral("3"));
        SetControlText(Field(dialog, 2, spacing), QStringLiteral("34"));
        // The line style shares the spacing's record word: still a step of its own.
        QWidget* lineStyle = Field(dialog, 2, CandId::kLineStyle);
        // The selection is set before CBN_SELCHANGE is sent, so a handler reading the box finds
        // the new entry. As in Win32, a selection set by the program has to be announced
        // separately.
        SetComboSelection(lineStyle, 2);
        SendCommand(dialog.Page(2)->ParamDialog(), CandId::kLineStyle, CBN_SELCHANGE, lineStyle);
        // Three changes, two steps: the two texts joined, the line style did not.
        ASSERT_EQ(dialog.History().count(), 2);
        EXPECT_EQ(dialog.History().text(0), QStringLiteral("分隔线设置：上下间距"));
        EXPECT_EQ(dialog.History().text(1), QStringLiteral("分隔线设置：隔线风格"));
        dialog.History().undo();
        EXPECT_EQ(dialog.Skin()->params.horzSeparator.lineStyle, 0);
        EXPECT_EQ(dialog.Skin()->params.horzSeparator.spacing, 34);
        dialog.History().undo();
        EXPECT_EQ(dialog.Skin()->params.horzSeparator.spacing, 1);

        // Two clicks of one box are two steps; the box is named by its text.
        dialog.History().redo();
        // With both steps redone, the next one is added to 2. Pushed after an undo, it would
        // discard the undone steps, and the count below could not reach 4.
        dialog.History().redo();
        QTest::mouseClick(Field(dialog, 2, CandId::kTile), Qt::LeftButton);
        QTest::mouseClick(Field(dialog, 2, CandId::kStretch), Qt::LeftButton);
        EXPECT_EQ(dialog.History().count(), 4);
        // Steps are numbered from 0, so 2 is the first of the two clicks, the one on kTile.
        EXPECT_EQ(dialog.History().text(2), QStringLiteral("背景设置：平铺"));
    });
}

TEST(FieldRanges, EveryValueOutsideItsFieldIsBroughtToTheNearestEndAndNamed) {
    SkinParams params{};
    EXPECT_TRUE(BringFieldsIntoRange(params).empty()) << "zeros are in every range";
    params.langButtonRect.cx = 1001;
    params.horzSeparator.width = -2;
    params.vertSeparator.width = 1000; // -1..1000 whatever was shown before
    params.horzPageButtonPlace = 0;
    params.horzPageButtonOffset = -3; // never negative on the horizontal window
    params.vertPageButtonPlace = 0;
    params.vertPageButtonOffset = -3; // left of the vertical window's edge
    params.previewVertPos.y = -1;
    // Four of the six values set are outside: 1001 becomes 1000, the width -2 becomes -1, the
    // horizontal offset -3 becomes 0 and the preview's -1 becomes 0. The width 1000 sits exactly
    // on its upper end, and the vertical offset may be -3, so neither is touched or listed.
    const std::vector<RangeFix> fixes = BringFieldsIntoRange(params);
    ASSERT_EQ(fixes.size(), 4u);
    EXPECT_EQ(fixes[0].field, QStringLiteral("状态栏 语言按钮设置：cx"));
    EXPECT_EQ(fixes[0].inFile, 1001);
    EXPECT_EQ(fixes[0].now, 1000);
    EXPECT_EQ(fixes[1].field, QStringLiteral("横排候选栏 分隔线设置：隔线宽度"));
    EXPECT_EQ(fixes[2].field, QStringLiteral("横排候选栏 翻页按钮设置：距竖边"));
    EXPECT_EQ(fixes[3].now, 0);
    EXPECT_EQ(params.langButtonRect.cx, 1000);
    EXPECT_EQ(params.horzSeparator.width, -1);
    EXPECT_EQ(params.vertSeparator.width, 1000);
    EXPECT_EQ(params.horzPageButtonOffset, 0);
    EXPECT_EQ(params.vertPageButtonOffset, -3);
    EXPECT_EQ(params.previewVertPos.y, 0);
    EXPECT_TRUE(BringFieldsIntoRange(params).empty()) << "a second pass finds nothing";

    // Every field out of range: the notice lists twenty and counts the rest.
    std::memset(&params, 0xFF, sizeof params);
    // With all bits set, a signed integer reads as -1 and a float as NaN. The two places return to
    // 0, the value they had in the first half.
    params.horzPageButtonPlace = params.vertPageButtonPlace = 0;
    const std::vector<RangeFix> all = BringFieldsIntoRange(params);
    // Has to hold before the subtraction below: size() is unsigned, so with fewer than 20 fixes
    // the difference would wrap to a huge number.
    ASSERT_GT(all.size(), 20u);
    const QString notice = RangeFixNotice(all);
    // 21 line breaks make 22 lines: twenty fixes, the closing count and one line more. With 25
    // fixes the closing line would count 5.
    EXPECT_EQ(notice.count(QLatin1Char('\n')), 21);
    EXPECT_TRUE(notice.endsWith(QStringLiteral("……另有%1项").arg(all.size() - 20)));
}

} // namespace
