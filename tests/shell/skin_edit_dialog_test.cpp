/*
 * Runs the skin editor's dialog with scripted answers in place of its questions and file dialogs,
 * and checks what a user would see and what ends up on disk. The actions happen inside the
 * callback given to RunDialog, and the exit code it returns tells how the window was closed.
 * Answers are queued in the prompts object before the action that asks for them, and the requests
 * it recorded are compared afterwards. The skin, the fields on the pages, the modified mark, the
 * undo history and the file are checked against one another.
 */
#include "cand_sections.h"
#include "child_controls.h"
#include "drawing_strip.h"
#include "editor_dialog_run.h"
#include "file_drops.h"
#include "findings_panel.h"
#include "help_tooltip.h"
#include "lint_indicator.h"
#include "page_dialog.h"
#include "resource_picture.h"
#include "scripted_prompts.h"
#include "skin_edit_dialog.h"
#include "skin_edit_page.h"
#include "skin_file.h"
#include "skin_image_dialog.h"
#include "skin_param_dialog.h"
#include "test_skins.h"
#include "window_styles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using D = CSkinEditDialog;

const MessageRequest kUnsavedPrompt{
    QStringLiteral("提示"), QStringLiteral("当前皮肤尚未保存，是否放弃？"), MessageButtons::YesNo,
    MessageIcon::Information, MessageOwner::MainWindow};

// Clicks go through here so that Settle has run before the caller's next check.
void Click(QWidget& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    Settle();
}

// The enabling of the buttons that depend on the skin: preview page, export, save, save as.
struct Enabling {
    // The tests build this by position, so the order matters: {true, true, false, true} is a skin
    // that can be exported and saved under a name but has no changes to save.
    bool preview, exportPictures, save, saveAs;
    bool operator==(const Enabling&) const = default;
};
// Without this operator a failed comparison would be printed by gtest as raw bytes.
std::ostream& operator<<(std::ostream& out, const Enabling& e) {
    return out << "preview " << e.preview << " export " << e.exportPictures << " save " << e.save
               << " saveAs " << e.saveAs;
}
Enabling EnablingOf(D& dialog) {
    return {dialog.PageButton(4).isEnabled(), dialog.CommandButton(D::CmdExport).isEnabled(),
            dialog.CommandButton(D::CmdSave).isEnabled(),
            dialog.CommandButton(D::CmdSaveAs).isEnabled()};
}

// A page that has been left has an empty title, so this also tells the shown page from the one
// before it.
QString TitleOf(const CSkinEditPage* page) {
    return ControlText(page->GetDlgItem(IDC_TITLE));
}

// A copy of the sample skin in a temporary folder, so saves cannot touch the checked-in file.
class SkinEditDialogTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its copy
    // of the skin.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(SampleSkinPath(), skinPath));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Has to stay above skinPath, whose initialiser calls dir.filePath: members are built in the
    // order of their declaration.
    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("Blue.ims"));
    // gtest builds a new fixture for each test, so queued answers and recorded requests do not
    // carry over from one test to the next.
    ScriptedPrompts prompts;
};

TEST_F(SkinEditDialogTest, StartsOnTheStatusPageWithTheSkinButtonsDisabled) {
    D dialog(prompts, QString());
    const int code = RunDialog(dialog, [&] {
        EXPECT_TRUE(dialog.PageButton(1).IsSelected());
        for (int k = 2; k <= 4; ++k)
            EXPECT_FALSE(dialog.PageButton(k).IsSelected()) << k;
        ASSERT_NE(dialog.Page(1), nullptr);
        EXPECT_TRUE(dialog.Page(1)->isVisible());
        EXPECT_EQ(TitleOf(dialog.Page(1)), QStringLiteral("状态栏定制"));
        EXPECT_EQ(dialog.Page(2), nullptr); // pages come on first display
        // A new skin has nothing to show or write yet. The export test gets all four enabled by
        // putting in one picture and reporting a change.
        EXPECT_EQ(EnablingOf(dialog), (Enabling{false, false, false, false}));
        for (int id : {D::CmdOpen, D::CmdInstall, D::CmdHelp, D::CmdAbout, D::CmdExit})
            EXPECT_TRUE(dialog.CommandButton(id).isEnabled()) << id;
        for (int k = 1; k <= 4; ++k)
            EXPECT_FALSE(dialog.PageButton(k).isHidden()) << k;
        EXPECT_TRUE(dialog.HomeButton().isHidden());
        EXPECT_EQ(dialog.CurrentFilePath(), QString());
        EXPECT_EQ(dialog.IsModified(), 0);
        EXPECT_EQ(*dialog.HelpSwitch(), 0);
        // The program's own icon, also where the application has none.
        ASSERT_NE(dialog.windowHandle(), nullptr);
        // Two icons without sizes would compare equal below, so the program's icon is first
        // checked to have some.
        EXPECT_FALSE(LoadApplicationIcon().availableSizes().isEmpty());
        EXPECT_EQ(dialog.windowHandle()->icon().availableSizes(),
                  LoadApplicationIcon().availableSizes());

        // Neither the cancel key nor the window manager's close request ends the dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        Settle();
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_TRUE(dialog.isVisible());

        Click(dialog.CommandButton(D::CmdExit)); // no changes: no question
    });
    EXPECT_EQ(code, D::kExitCode);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SkinEditDialogTest, StartupSkinIsOpenedAndPagesKeepTheMarkClear) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);
        EXPECT_EQ(TextOf(dialog.Skin()->params.nameText.text), CSkinData::ReadSkinName(skinPath));
        // The page works on the dialog's own skin object and not on a copy, which is why an edit
        // on one page is seen by the dialog and by the other pages.
        EXPECT_EQ(dialog.Page(1)->Skin(), dialog.Skin());
        // Save stays disabled because the file and the skin agree; save as needs no change to be
        // offered.
        EXPECT_EQ(EnablingOf(dialog), (Enabling{true, true, false, true}));

        Click(dialog.PageButton(3));
        ASSERT_NE(dialog.Page(3), nullptr);
        EXPECT_TRUE(dialog.PageButton(3).IsSelected());
        EXPECT_FALSE(dialog.PageButton(1).IsSelected());
        EXPECT_TRUE(dialog.Page(3)->isVisible());
        EXPECT_FALSE(dialog.Page(1)->isVisible());
        EXPECT_EQ(TitleOf(dialog.Page(3)), QStringLiteral("竖排候选框定制"));
        EXPECT_EQ(TitleOf(dialog.Page(1)), QString());
        EXPECT_EQ(dialog.Page(3)->Skin(), dialog.Skin());
        EXPECT_FALSE(dialog.CommandButton(D::CmdSave).isEnabled());

        Click(dialog.PageButton(4));
        EXPECT_EQ(TitleOf(dialog.Page(4)), QStringLiteral("预览图定制"));
        EXPECT_EQ(dialog.IsModified(), 0);
        // A page's repaint notice is not a change.
        SendNotify(&dialog, 4, 0);
        // The last argument of the notice makes the difference: 0 leaves the mark alone, while the
        // tests that send 1 see it go up.
        EXPECT_EQ(dialog.IsModified(), 0);
    });
}

TEST_F(SkinEditDialogTest, TabGoesFromTheNavigationColumnIntoTheShownPagesStrip) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        // focusWidget returns null while no window of the application is active, and the lambda
        // below sends its key to whatever that returns. So the test waits for the activation
        // first.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto tab = [](bool back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            return QApplication::focusWidget();
        };
        // The column top to bottom, the pages before the commands.
        dialog.PageButton(1).setFocus(Qt::TabFocusReason);
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(tab(false), &dialog.PageButton(k)) << k;
        EXPECT_EQ(tab(false), &dialog.CommandButton(D::CmdOpen));
        // Page 1 is there from the start, page 3 is made by the click below. Both have to come
        // right after the exit button in the tab order.
        for (int page : {1, 3}) {
            SCOPED_TRACE(page);
            Click(dialog.PageButton(page));
            dialog.CommandButton(D::CmdExit).setFocus(Qt::TabFocusReason);
            QWidget* next = tab(false);
            ASSERT_NE(next, nullptr);
            // Any control inside the strip will do; which of them comes first is left open.
            EXPECT_TRUE(dialog.Page(page)->DrawingStrip()->isAncestorOf(next));
            EXPECT_EQ(tab(true), &dialog.CommandButton(D::CmdExit));
        }
    });
}

TEST_F(SkinEditDialogTest, ModifiedMarkThroughSaveSaveAsAndCancelledDialogs) {
    const QString copy = Path(QStringLiteral("Copy.ims"));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        SendNotify(&dialog, 2, 1); // a page reports a change
        EXPECT_EQ(dialog.IsModified(), 1);
        EXPECT_EQ(EnablingOf(dialog), (Enabling{true, true, true, true}));

        // Changed by another program: 取消 writes nothing and keeps the mark, 覆盖 writes.
        ASSERT_TRUE(WriteAll(skinPath, "replaced on disk"));
        // No choice is queued, so the question comes back as cancelled and the foreign bytes stay
        // in the file.
        Click(dialog.CommandButton(D::CmdSave));
        ASSERT_EQ(prompts.choices.size(), 1u);
        EXPECT_EQ(prompts.choices[0].text, QStringLiteral("文件已被其他程序修改"));
        EXPECT_EQ(dialog.IsModified(), 1);
        EXPECT_EQ(ReadAll(skinPath), QByteArray("replaced on disk"));
        // The answer is the index of a button in the question, and 0 is 覆盖.
        prompts.choiceAnswers = {0};
        Click(dialog.CommandButton(D::CmdSave));
        EXPECT_EQ(dialog.IsModified(), 0);
        EXPECT_FALSE(dialog.CommandButton(D::CmdSave).isEnabled());
        // The file held no skin a moment ago, so a name that matches the one in memory shows that
        // it was written again.
        EXPECT_EQ(CSkinData::ReadSkinName(skinPath), TextOf(dialog.Skin()->params.nameText.text));
        EXPECT_TRUE(prompts.messages.empty());

        SendNotify(&dialog, 1, 1);
        Click(dialog.CommandButton(D::CmdSaveAs)); // the save dialog is cancelled
        EXPECT_EQ(dialog.IsModified(), 1);
        EXPECT_TRUE(dialog.CommandButton(D::CmdSave).isEnabled());
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);

        prompts.fileAnswers = {copy};
        Click(dialog.CommandButton(D::CmdSaveAs));
        EXPECT_EQ(dialog.IsModified(), 0);
        EXPECT_EQ(dialog.CurrentFilePath(), copy);
        EXPECT_FALSE(CSkinData::ReadSkinName(copy).isEmpty());

        // Save as without changes writes and leaves the mark clear.
        ASSERT_TRUE(QFile::remove(copy));
        prompts.fileAnswers = {copy};
        Click(dialog.CommandButton(D::CmdSaveAs));
        // The copy was removed just before, so its return shows that this save wrote it although
        // nothing was modified.
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_EQ(dialog.IsModified(), 0);

        // Opening while modified and declining the question keeps everything.
        SendNotify(&dialog, 3, 1);
        prompts.messageAnswers = {MessageAnswer::No};
        Click(dialog.CommandButton(D::CmdOpen));
        EXPECT_EQ(prompts.messages.back(), kUnsavedPrompt);
        EXPECT_EQ(prompts.fileDialogs.size(), 3u); // the three save dialogs, no open dialog
        EXPECT_EQ(dialog.IsModified(), 1);

        // Opening after a change clears the mark.
        prompts.fileAnswers = {skinPath};
        prompts.messageAnswers = {MessageAnswer::Yes};
        // A pointer from Skin() does not outlast an open: the dialog hands out another object
        // afterwards. This one is therefore compared by its address and not read again.
        CSkinData* before = dialog.Skin();
        Click(dialog.CommandButton(D::CmdOpen));
        EXPECT_NE(dialog.Skin(), before);
        // The page has to be pointed at the new skin as well, or it would go on editing the one
        // that was replaced.
        EXPECT_EQ(dialog.Page(1)->Skin(), dialog.Skin());
        EXPECT_EQ(dialog.IsModified(), 0);
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);
    });
}

// The close question's answers, by index.
enum { kSave, kDontSave, kCancel };
// kCancel is an index into the labels above it, 2 here, so the labels and the enum have to keep
// the same order.
const ChoiceRequest kCloseQuestion{
    QStringLiteral("提示"),
    QStringLiteral("当前皮肤尚未保存，是否保存修改？"),
    {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")},
    kCancel,
    MessageIcon::Question,
    MessageOwner::MainWindow};

TEST_F(SkinEditDialogTest, ExitAndCloseOfferSaveDontSaveAndCancel) {
    const QString saved = Path(QStringLiteral("新皮肤.ims"));
    D dialog(prompts, QString()); // a new skin, never saved
    const int code = RunDialog(dialog, [&] {
        // windowTitle returns the text with Qt's [*] placeholder still in it, which marks where
        // the star of a modified window goes. CaptionText has it resolved: nothing for an
        // unchanged skin, a star after the change below.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("未命名[*] - 霁川皮肤编辑器"));
        EXPECT_FALSE(dialog.isWindowModified());
        EXPECT_EQ(dialog.CaptionText(), QStringLiteral("未命名 - 霁川皮肤编辑器"));
        SendNotify(&dialog, 1, 1);
        EXPECT_TRUE(dialog.isWindowModified());
        EXPECT_EQ(dialog.CaptionText(), QStringLiteral("未命名* - 霁川皮肤编辑器"));

        prompts.choiceAnswers = {kCancel};
        Click(dialog.CommandButton(D::CmdExit));
        EXPECT_EQ(prompts.choices.back(), kCloseQuestion);
        EXPECT_TRUE(dialog.IsWindow());

        // 保存 whose save dialog is cancelled keeps the window and the work.
        prompts.choiceAnswers = {kSave};
        // Three prompts follow one another: the choice to save, a yes or no question because the
        // new skin is incomplete, and the save dialog. The last has no answer queued and so counts
        // as cancelled, which has to stop the close too.
        prompts.messageAnswers = {MessageAnswer::Yes}; // save although incomplete
        Click(dialog.CloseButton());
        EXPECT_EQ(prompts.fileDialogs.size(), 1u);
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_EQ(dialog.IsModified(), 1);
        EXPECT_TRUE(dialog.isWindowModified());

        prompts.choiceAnswers = {kSave};
        // The cancelled attempt left nothing decided, so the same two questions are asked and
        // answered again.
        prompts.messageAnswers = {MessageAnswer::Yes};
        prompts.fileAnswers = {saved};
        Click(dialog.CloseButton());
    });
    // The window's close button ends with a code of its own; the exit button and IDCLOSE end with
    // kExitCode in the other tests.
    EXPECT_EQ(code, CBasicDialog::kCloseCommand);
    // One question for the exit that was cancelled, one for the close whose save dialog was
    // cancelled, one for the close that saved.
    EXPECT_EQ(prompts.choices.size(), 3u);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新皮肤.ims[*] - 霁川皮肤编辑器"));
    EXPECT_FALSE(dialog.isWindowModified());
}

TEST_F(SkinEditDialogTest, ExitAnsweredDontSaveEndsWithoutSaving) {
    // Read before the dialog opens, so the comparison at the end covers the opening as well as the
    // closing.
    const QByteArray original = ReadAll(skinPath);
    D dialog(prompts, skinPath);
    const int code = RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.CaptionText(), QStringLiteral("Blue.ims - 霁川皮肤编辑器"));
        SendNotify(&dialog, 1, 1);
        prompts.choiceAnswers = {kDontSave};
        SendCommand(&dialog, IDCLOSE);
    });
    EXPECT_EQ(code, D::kExitCode);
    EXPECT_EQ(prompts.choices.back(), kCloseQuestion);
    EXPECT_EQ(ReadAll(skinPath), original);
}

TEST_F(SkinEditDialogTest, ExportGoesIntoTheSkinsNameOrSkinImageWithTheCount) {
    const QString target = Path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkdir(target));
    {
        // The block destroys the first dialog before the second one is made on the same prompts.
        D dialog(prompts, skinPath);
        RunDialog(dialog, [&] {
            prompts.folderAnswers = {target};
            Click(dialog.CommandButton(D::CmdExport));
            EXPECT_EQ(dialog.IsModified(), 0); // exporting is no change
        });
    }
    const QString named = QDir(target).filePath(QStringLiteral("Blue"));
    // The number of files is counted in the folder and then put into the expected message, so the
    // test doesn't depend on how many pictures the sample holds beyond the two it asks for.
    const int files = int(QDir(named).entryList(QDir::Files).size());
    EXPECT_GE(files, 2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("霁川输入法"));
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("共有%1张图片保存到了\r\n%2\r\n请查看。").arg(files).arg(named));

    D fresh(prompts, QString());
    RunDialog(fresh, [&] {
        // The picture goes straight into the skin, which does not tell the dialog. The notice that
        // follows is what makes the buttons catch up.
        fresh.Skin()->PutPicture(VertCand, SolidPicture(10, 10, Qt::gray));
        SendNotify(&fresh, 3, 1); // as the vertical candidate page does when it takes one
        EXPECT_EQ(EnablingOf(fresh), (Enabling{true, true, true, true}));
        prompts.folderAnswers = {target};
        Click(fresh.CommandButton(D::CmdExport));
    });
    // The new skin has no name to lend the folder, so it is called SkinImage, and it holds the one
    // picture put in above.
    EXPECT_EQ(QDir(QDir(target).filePath(QStringLiteral("SkinImage"))).entryList(QDir::Files),
              QStringList{QStringLiteral("VertCand.png")});
    EXPECT_TRUE(prompts.messages.back().text.startsWith(QStringLiteral("共有1张图片")));
}

TEST_F(SkinEditDialogTest, AboutBoxAndTheHomeCommand) {
    D dialog(prompts, skinPath);
    const int code = RunDialog(dialog, [&] {
        Click(dialog.CommandButton(D::CmdAbout));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("关于"));
        EXPECT_TRUE(prompts.messages[0].text.endsWith(QStringLiteral("发布: 2025.09.29")));

        // Home saves a modified skin in place before the window closes.
        SendNotify(&dialog, 2, 1);
        // The file is changed from outside so that saving in place has to ask first. These bytes
        // hold no skin, so the name read at the end can come from nothing but that save.
        ASSERT_TRUE(WriteAll(skinPath, "stale"));
        prompts.choiceAnswers = {0}; // 覆盖
        SendCommand(&dialog, CBasicDialog::kHomeCommand);
    });
    EXPECT_EQ(code, CBasicDialog::kHomeCommand);
    EXPECT_FALSE(CSkinData::ReadSkinName(skinPath).isEmpty());
}

TEST_F(SkinEditDialogTest, AboutAndInstallHaveKeysOfTheirOwn) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        QApplication::setActiveWindow(&dialog); // shortcuts answer in the active window
        QTest::keyClick(&dialog, Qt::Key_F1, Qt::ShiftModifier);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("关于"));
        QTest::keyClick(&dialog, Qt::Key_I, Qt::ControlModifier);
        // What the install says depends on how it went, so the test asks for one more message and
        // not for its wording.
        EXPECT_GT(prompts.messages.size(), 1u) << "the install says what became of it";
    });
}

TEST_F(SkinEditDialogTest, HelpIsSwitchedAfterItsQuestionOnEveryPage) {
    const MessageRequest askOn{
        QStringLiteral("霁川提示"),
        QStringLiteral("霁川皮肤编辑器采用动态提示帮助\r\n方式，现在是否开启？"),
        MessageButtons::YesNo, MessageIcon::Question, MessageOwner::MainWindow};
    MessageRequest askOff = askOn;
    askOff.text = QStringLiteral("动态提示帮助处于开启状态，是否\r\n关闭？");
    // IsActive adds 0 or 1 per section title, so the sum is the number of titles with a live tip:
    // 7 on page 1 while help is on, 0 while it is off.
    auto tipsShown = [](const CSkinEditPage* page) {
        int active = 0;
        for (const auto& title : page->ParamDialog()->SectionTitles())
            active += title->ToolTip()->IsActive();
        return active;
    };
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        prompts.messageAnswers = {MessageAnswer::No};
        Click(dialog.CommandButton(D::CmdHelp));
        EXPECT_EQ(prompts.messages.back(), askOn);
        EXPECT_EQ(*dialog.HelpSwitch(), 0);
        EXPECT_EQ(tipsShown(dialog.Page(1)), 0);

        prompts.messageAnswers = {MessageAnswer::Yes};
        Click(dialog.CommandButton(D::CmdHelp));
        EXPECT_EQ(*dialog.HelpSwitch(), 1);
        EXPECT_EQ(tipsShown(dialog.Page(1)), 7);
        Click(dialog.PageButton(2)); // a page made while help is on

        prompts.messageAnswers = {MessageAnswer::No};
        Click(dialog.CommandButton(D::CmdHelp));
        // The question follows the state of the switch. Help is on here, so it offers to turn it
        // off, and No leaves the tips as they are.
        EXPECT_EQ(prompts.messages.back(), askOff);
        EXPECT_EQ(tipsShown(dialog.Page(1)), 7);

        prompts.messageAnswers = {MessageAnswer::Yes};
        Click(dialog.CommandButton(D::CmdHelp));
        EXPECT_EQ(*dialog.HelpSwitch(), 0);
        EXPECT_EQ(tipsShown(dialog.Page(1)), 0);
        EXPECT_EQ(dialog.IsModified(), 0);
    });
}

TEST_F(SkinEditDialogTest, ChangesAreUndoneAndRedoneStepByStepOnTheirPages) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        ASSERT_EQ(dialog.IsModified(), 0);
        // A copy and not a reference, so that it keeps the opened values while the edits below
        // change the skin.
        const SkinParams opened = dialog.Skin()->params;
        // The page is looked up on each call because page 2 does not exist until its button has
        // been clicked.
        auto field = [&](int page, int id) {
            return dialog.Page(page)->ParamDialog()->GetDlgItem(id);
        };
        // Keystrokes in one field are one step; another field, another page: steps of their own.
        SetControlText(field(1, 4365), QStringLiteral("4"));
        SetControlText(field(1, 4365), QStringLiteral("45"));
        SetControlText(field(1, 4366), QStringLiteral("7"));
        Click(dialog.PageButton(2));
        SetControlText(field(2, 4625), QStringLiteral("9"));
        // Four edits make three steps: 4 and 45 in field 4365 are joined, then come field 4366
        // and, on page 2, field 4625.
        EXPECT_EQ(dialog.History().count(), 3);
        EXPECT_EQ(dialog.IsModified(), 1);

        // Ctrl+Z reaches the history even while an edit has the focus.
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        field(2, 4625)->setFocus();
        // The key goes to the edit itself, whose own undo could otherwise take it. The margin in
        // the skin going back shows that the history got it.
        QTest::keyClick(field(2, 4625), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(dialog.Skin()->params.horzBackMargins.left, opened.horzBackMargins.left);
        EXPECT_EQ(ControlText(field(2, 4625)), QString::number(opened.horzBackMargins.left));
        dialog.History().undo(); // the y: the status page shows again
        EXPECT_TRUE(dialog.Page(1)->isVisible());
        EXPECT_EQ(dialog.Skin()->params.langButtonRect.y, opened.langButtonRect.y);
        dialog.History().undo();
        // One undo takes x from 45 straight to its opened value, without stopping at 4, and the
        // whole parameter set equals the copy again.
        EXPECT_EQ(dialog.Skin()->params, opened);
        EXPECT_EQ(dialog.IsModified(), 0) << "back at the opened skin";
        EXPECT_EQ(dialog.History().count(), 3) << "reloading fields made no steps";

        dialog.History().redo();
        EXPECT_EQ(dialog.Skin()->params.langButtonRect.x, 45);
        EXPECT_EQ(ControlText(field(1, 4365)), QStringLiteral("45"));
        EXPECT_EQ(dialog.IsModified(), 1);
        // The two remaining steps are the y on page 1 and the margin on page 2, so the second redo
        // also brings page 2 to the front.
        dialog.History().redo();
        dialog.History().redo();
        EXPECT_EQ(dialog.Skin()->params.horzBackMargins.left, 9);
        EXPECT_TRUE(dialog.Page(2)->isVisible());

        // Saving is the clean point; opening starts an empty history.
        Click(dialog.CommandButton(D::CmdSave));
        EXPECT_TRUE(dialog.History().isClean());
        dialog.History().undo();
        // Going back a step from the saved state is a change too, because the file now holds the
        // later state.
        EXPECT_EQ(dialog.IsModified(), 1);
        dialog.History().redo();
        EXPECT_EQ(dialog.IsModified(), 0);
        prompts.fileAnswers = {skinPath};
        Click(dialog.CommandButton(D::CmdOpen));
        EXPECT_EQ(dialog.History().count(), 0);
        // QUndoStack takes a limit only while it is empty, so the limit has to be in place before
        // the first step is pushed.
        EXPECT_EQ(dialog.History().undoLimit(), D::kHistoryLimit);
    });
}

TEST_F(SkinEditDialogTest, APictureStepKeepsTheOldPictureToPutBack) {
    const QString png = Path(QStringLiteral("logo.png"));
    ASSERT_TRUE(SolidPicture(9, 9, Qt::green)->SavePngFile(png));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        const Picture* old = dialog.Skin()->GetPicture(Logo);
        ASSERT_NE(old, nullptr);
        // The image is copied out before the change, because old points at a picture that the skin
        // is about to replace.
        const QImage before = old->Image();
        SetControlText(dialog.Page(1)->ParamDialog()->GetDlgItem(4355), png);
        EXPECT_EQ(dialog.Skin()->GetPicture(Logo)->Width(), 9);
        dialog.History().undo();
        ASSERT_TRUE(dialog.Skin()->HasPicture(Logo));
        EXPECT_EQ(dialog.Skin()->GetPicture(Logo)->Image(), before);
        // The field goes back to the address of the picture stored in the skin and does not keep
        // the path of the PNG.
        EXPECT_EQ(ControlText(dialog.Page(1)->ParamDialog()->GetDlgItem(4355)),
                  QStringLiteral("IMS:\\Logo.png"));
        dialog.History().redo();
        EXPECT_EQ(dialog.Skin()->GetPicture(Logo)->Width(), 9);
    });
}

TEST_F(SkinEditDialogTest, ASkinFileDroppedOnTheWindowOpensThroughTheUnsavedQuestion) {
    const QString other = Path(QStringLiteral("Other.ims"));
    ASSERT_TRUE(QFile::copy(SampleSkinPath(), other));
    const QString png = Path(QStringLiteral("logo.png"));
    ASSERT_TRUE(SolidPicture(9, 9, Qt::green)->SavePngFile(png));
    // A folder whose name ends like a skin file, so a test of the ending alone would let it in.
    const QString folder = Path(QStringLiteral("folder.ims"));
    ASSERT_TRUE(QDir().mkpath(folder));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        // Either of the two skin files would be taken by itself; together they are refused, since
        // the window holds one skin at a time.
        const std::pair<const char*, QStringList> refused[] = {
            {"a PNG", {png}}, {"two skin files", {other, skinPath}}, {"a folder", {folder}}};
        for (const auto& [what, paths] : refused)
            EXPECT_FALSE(FileDrag(paths).EntersOn(&dialog)) << what;
        EXPECT_TRUE(FileDrag({other}).EntersOn(&dialog));

        QWidget* logoField = dialog.Page(1)->ParamDialog()->GetDlgItem(4355);
        // The typed number makes the skin modified, without which the drop would open the file
        // with no question.
        SetControlText(dialog.Page(1)->ParamDialog()->GetDlgItem(4365), QStringLiteral("45"));
        ASSERT_EQ(dialog.IsModified(), 1);
        prompts.messageAnswers = {MessageAnswer::No};
        // The drop counts as accepted even though the answer is No. Refusing shows in the path and
        // in the typed 45, which both stay.
        EXPECT_TRUE(FileDrag({other}).DropOn(&dialog));
        Settle();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], kUnsavedPrompt);
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);
        EXPECT_EQ(dialog.Skin()->params.langButtonRect.x, 45);

        // A picture row refuses a skin file, which goes on up to the window.
        prompts.messageAnswers = {MessageAnswer::Yes};
        EXPECT_TRUE(FileDrag({other}).DropOn(logoField));
        Settle();
        EXPECT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(dialog.CurrentFilePath(), other);
        EXPECT_EQ(dialog.IsModified(), 0);
        EXPECT_EQ(dialog.History().count(), 0);
        EXPECT_FALSE(dialog.CommandButton(D::CmdSave).isEnabled());

        // From a file manager, over a number edit that would take the address as text: files
        // go past it to the window. Unmodified: no question.
        ASSERT_NE(dialog.windowHandle(), nullptr);
        QWidget* edit = dialog.Page(1)->ParamDialog()->GetDlgItem(4365);
        const QString before = ControlText(edit);
        // The drag is sent to the window and not to a widget, so the centre of the edit has to be
        // given in the dialog's coordinates.
        const QPoint overEdit = edit->mapTo(&dialog, edit->rect().center());
        EXPECT_FALSE(FileDrag({png}, true).At(overEdit).EntersOn(dialog.windowHandle()));
        EXPECT_TRUE(FileDrag({skinPath}, true).At(overEdit).DropOn(dialog.windowHandle()));
        Settle();
        // Still the two questions from before: the last open cleared the mark, so this one had
        // nothing to ask about.
        EXPECT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);
        EXPECT_EQ(ControlText(edit), before);
        // Over a picture field the window system's drag still reaches the field.
        QWidget* logo = dialog.Page(1)->ParamDialog()->GetDlgItem(4355);
        EXPECT_TRUE(FileDrag({png}, true)
                        .At(logo->mapTo(&dialog, logo->rect().center()))
                        .DropOn(dialog.windowHandle()));
        EXPECT_EQ(dialog.Skin()->GetPicture(Logo)->Width(), 9);
    });
}

TEST_F(SkinEditDialogTest, AnFcitxThemeDroppedOrOpenedBecomesANewUnsavedSkin) {
    // A theme of colours only: fcitx5 paints its background, and so does the import.
    const QString theme = Path(QStringLiteral("Plain"));
    ASSERT_TRUE(QDir().mkpath(theme));
    ASSERT_TRUE(WriteAll(theme + QStringLiteral("/theme.conf"),
                         "[Metadata]\nName=Plain\n[InputPanel/Background]\nColor=#203040\n"));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        EXPECT_TRUE(FileDrag({theme}).DropOn(&dialog));
        Settle();
        EXPECT_EQ(TextOf(dialog.Skin()->params.nameText.text), QStringLiteral("Plain"));
        // An imported theme has no skin file behind it, so the path is empty and the skin counts
        // as modified from the start.
        EXPECT_TRUE(dialog.CurrentFilePath().isEmpty());
        EXPECT_EQ(dialog.IsModified(), 1);
        EXPECT_TRUE(dialog.CommandButton(D::CmdSave).isEnabled());
        // The user has made no edit yet. If the history called this state clean, undoing later
        // edits would clear the mark on a skin that was never saved.
        EXPECT_FALSE(dialog.History().isClean()) << "nothing of it is saved yet";
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_TRUE(prompts.messages.back().text.contains(QStringLiteral("皮肤无法带入")));
    });
}

TEST_F(SkinEditDialogTest, DroppedAndReloadedPicturesAreStepsThatUndoPutsBack) {
    const QString png = Path(QStringLiteral("logo.png"));
    ASSERT_TRUE(SolidPicture(9, 9, Qt::green)->SavePngFile(png));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        CSkinParamDialog& params = *dialog.Page(1)->ParamDialog();
        const QImage opened = dialog.Skin()->GetPicture(Logo)->Image();
        // Asks the skin afresh on each call, since the drop, the reload, undo and redo put another
        // picture in its place.
        auto logoWidth = [&] { return dialog.Skin()->GetPicture(Logo)->Width(); };
        ASSERT_TRUE(FileDrag({png}).DropOn(params.GetDlgItem(4355)));
        EXPECT_EQ(logoWidth(), 9);
        EXPECT_EQ(dialog.History().count(), 1);
        EXPECT_EQ(dialog.IsModified(), 1);
        // Undoing another field's step reloads every field; the picture's keeps its file.
        SetControlText(params.GetDlgItem(4365), QStringLiteral("45"));
        dialog.History().undo();
        EXPECT_EQ(ControlText(params.GetDlgItem(4355)), png);

        // The designer saves the file again in a painting program.
        ASSERT_TRUE(SolidPicture(13, 9, Qt::blue)->SavePngFile(png));
        // The width changes from 9 to 13 so that the reload can be told from the drop. Nothing
        // here calls for the reload; the dialog has to notice the new file by itself, so the test
        // polls for up to ten seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return logoWidth() == 13; }, 10000));
        EXPECT_EQ(dialog.History().count(), 2) << "the reload is a step of its own";
        EXPECT_EQ(dialog.History().index(), 2);
        // This takes back the reload, from 13 to 9. The next undo takes back the drop, from 9 to
        // the picture the skin was opened with.
        dialog.History().undo();
        EXPECT_EQ(logoWidth(), 9);
        dialog.History().undo();
        EXPECT_EQ(dialog.Skin()->GetPicture(Logo)->Image(), opened);
        EXPECT_EQ(dialog.IsModified(), 0);
        // The file on disk is 13 wide by now, yet the redo gives 9: the step keeps the picture it
        // put in and does not read the file again.
        dialog.History().redo();
        EXPECT_EQ(logoWidth(), 9);
    });
}

} // namespace

namespace {

TEST_F(SkinEditDialogTest, AStoredPictureThatDoesNotDecodeIsNamedAndItsFieldIsRed) {
    // The Logo's header overwritten in the copy of the sample: blob 1, after the status's.
    QByteArray file = ReadAll(skinPath);
    // The word read here is an offset from the start of the blob area, so the area's own offset is
    // added to get a position in the file.
    const qsizetype logoAt = qsizetype(kBlobAreaOffset) + WordAt(file, 980);
    ASSERT_NE(WordAt(file, 984), 0u);
    // Four bytes replace four bytes, so nothing behind them moves and the offsets stored in the
    // file still hold.
    file.replace(logoAt + 16, 4, "\xff\xff\xff\xff", 4);
    ASSERT_TRUE(WriteAll(skinPath, file));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        // A single picture that can't be decoded does not stop the open; the skin is loaded and
        // one message names the picture.
        ASSERT_EQ(dialog.CurrentFilePath(), skinPath);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("IMS:\\Logo.png")));
        QWidget* logoField = dialog.Page(1)->ParamDialog()->GetDlgItem(4355);
        EXPECT_EQ(ControlText(logoField), QStringLiteral("IMS:\\Logo.png"));
        // The active group is named because a plain color() would answer for the widget's current
        // group, which changes with the activation of the window.
        EXPECT_EQ(logoField->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        EXPECT_TRUE(logoField->toolTip().contains(QStringLiteral("保存时原样保留")));
    });
}

} // namespace

namespace {

TEST_F(SkinEditDialogTest, RecentSkinsAndTheLastFolderLastFromOneRunToTheNext) {
    const QString folder = Path(QStringLiteral("elsewhere"));
    // Just the folder is made here; Other.ims comes into being through the save as below.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString other = folder + QStringLiteral("/Other.ims");
    {
        // The block ends the first run, so what the second dialog knows has to come from what was
        // stored outside the first one.
        D dialog(prompts, QString());
        RunDialog(dialog, [&] {
            prompts.fileAnswers = {skinPath};
            Click(dialog.CommandButton(D::CmdOpen));
            ASSERT_EQ(dialog.CurrentFilePath(), skinPath);
            prompts.fileAnswers = {other};
            Click(dialog.CommandButton(D::CmdSaveAs));
            ASSERT_EQ(dialog.CurrentFilePath(), other);
            // A skin with a file starts the dialogs at that file.
            Click(dialog.CommandButton(D::CmdOpen));
            EXPECT_EQ(prompts.fileDialogs.back().initialPath, other);
        });
    }
    // The latest comes first: skinPath was opened, then other was saved.
    EXPECT_EQ(RecentSkins().Files(), (QStringList{other, skinPath}));

    // A new script, so that the count of file dialogs starts from zero for the second run.
    ScriptedPrompts next;
    D dialog(next, QString()); // the next run, on a new skin
    RunDialog(dialog, [&] {
        Click(dialog.CommandButton(D::CmdOpen)); // cancelled
        ASSERT_EQ(next.fileDialogs.size(), 1u);
        // The new skin has no file to start at, so the dialog starts in the folder of the last one
        // used, which is where Other.ims was saved.
        EXPECT_EQ(next.fileDialogs[0].initialPath, folder);
    });
    ASSERT_TRUE(QFile::remove(skinPath));
    EXPECT_EQ(RecentSkins().Files(), QStringList{other}); // gone files are not offered
}

// A finding chosen in one page's list leads to the page that mends it: the whole skin's
// missing windows to the horizontal window's background, a window's contrast to its colour.
TEST_F(SkinEditDialogTest, AChosenFindingShowsItsPageAndField) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        CSkinData& skin = *dialog.Skin();
        ASSERT_TRUE(dialog.Page(1) && dialog.Page(1)->isVisible());
        skin.ClearPicture(HorzCand);
        skin.ClearPicture(VertCand);
        CLintIndicator& indicator = *dialog.Page(1)->LintIndicator();
        // The pictures were cleared in the skin directly and no notice went out, so the indicator
        // has to be told to look again.
        indicator.Refresh(&skin);
        Click(indicator);
        CFindingsPanel& panel = *indicator.Panel();
        ASSERT_TRUE(panel.isVisible());
        // Stays -1 when no finding matches, which the check after the loop turns into a failure
        // before an item is asked for.
        int row = -1;
        for (int i = 0; i < panel.count(); ++i) {
            // Row i of the list stands for finding i, so the index found here is also the row to
            // click.
            if (panel.Findings()[i].rule == QLatin1String("skin-incomplete"))
                row = i;
        }
        ASSERT_GE(row, 0);
        // An item view takes its mouse events on the viewport, and visualItemRect answers in the
        // viewport's coordinates, so the two go together.
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {},
                          panel.visualItemRect(panel.item(row)).center());
        Settle();
        ASSERT_TRUE(dialog.Page(2) && dialog.Page(2)->isVisible());
        EXPECT_FALSE(dialog.Page(1)->isVisible());
        EXPECT_TRUE(dialog.PageButton(2).IsSelected());
        EXPECT_EQ(QApplication::focusWidget(),
                  dialog.Page(2)->ParamDialog()->GetDlgItem(CandId::kBackground));

        // Back to the status page; the vertical window's contrast leads to its page and colour,
        // its text marked on the drawing.
        ASSERT_TRUE(ReadSkinFile(skin, skinPath) == SkinReadResult::Ok);
        // Reading the file again has put the two cleared pictures back. White candidate text then
        // gives the contrast finding that the search below needs.
        SetStyleColor(skin.params.vertStyle, CandColorIndex, 0xFFFFFF);
        dialog.ShowPage(1);
        // The list is kept in a variable because the search returns an iterator into it, which is
        // still used after the search.
        const std::vector<LintFinding> findings = LintSkin(skin, 96);
        const auto contrast = std::find_if(findings.begin(), findings.end(), [](const auto& f) {
            return f.area == LintArea::VertCand && f.field == QLatin1String("candColor");
        });
        ASSERT_NE(contrast, findings.end());
        // Page 3 has not been shown in this run, so following the finding has to create it before
        // its field can take the focus.
        dialog.GoToFinding(*contrast);
        CSkinEditPage& vertical = *dialog.Page(3);
        ASSERT_TRUE(vertical.isVisible());
        EXPECT_EQ(QApplication::focusWidget(),
                  vertical.ParamDialog()->GetDlgItem(4671)); // 候选项颜色 选色
        EXPECT_EQ(vertical.DrawingDialog()->FindingMarks().size(), 1u);
    });
}

} // namespace
