/*
 * Checks that saving an open skin asks first when its file on disk is no longer the one that was
 * opened or last saved. The fixture opens a skin and marks it modified; a test then alters the
 * file behind the commands' back, queues the user's answers in ScriptedPrompts and calls SaveSkin,
 * which gives 1 when it wrote and 0 when it did not. Afterwards the questions, messages and
 * dialogs that ScriptedPrompts recorded are compared. Those records pile up over calls, so a test
 * either clears them or expects a running total.
 */
#include "file_commands.h"
#include "scripted_prompts.h"
#include "test_skins.h"
#include "unattended_prompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Compared as a whole with the recorded request, so wording, button order, icon and owner all
// count. The 2 is the position of 取消, which is also what the prompts answer when nobody chooses.
const ChoiceRequest kChangedQuestion{
    QStringLiteral("提示"),
    QStringLiteral("文件已被其他程序修改"),
    {QStringLiteral("覆盖"), QStringLiteral("另存为"), QStringLiteral("取消")},
    2,
    MessageIcon::Warning,
    MessageOwner::MainWindow};
// Positions in the option list above; the scripted answers are these numbers, so both must be
// reordered together.
enum { kOverwrite, kSaveAs, kCancel };

// Moves the file's modification time by `seconds`, as `touch -d` does.
bool ShiftModifiedTime(const QString& path, int seconds) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // utimensat takes the access time first and the modification time second. The access time is
    // passed back as it was, and bytes and size stay the same, so the modification time is the one
    // thing that is moved.
    timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec += seconds;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The commands after opening a skin named "Ours" from a temporary folder, with a change.
class OutsideChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("outside.ims"));
        ASSERT_EQ(MinimalSkin(QStringLiteral("Ours"))->SaveToFile(path, prompts), 1);
        commands.CreateNewSkin(96);
        commands.OpenSkin(prompts, path, {});
        ASSERT_EQ(commands.CurrentPath(), path);
        // Set after the open, so that the cancel test can tell that a refused save leaves the mark
        // standing.
        commands.SetModified(1);
        // Drops whatever the set-up recorded, so a test can expect an empty message list.
        prompts.messages.clear();
    }
    // Another program saves its own skin over ours, as editors do: a new file renamed over it.
    void SaveOtherSkinOverIt() {
        // Made in the same folder because rename works only within one file system. The path then
        // leads to a new file rather than to the old one with new contents.
        const QString other = dir.filePath(QStringLiteral("other.tmp"));
        ASSERT_EQ(MinimalSkin(QStringLiteral("Theirs"))->SaveToFile(other, prompts), 1);
        ASSERT_EQ(std::rename(QFile::encodeName(other), QFile::encodeName(path)), 0);
        prompts.messages.clear();
    }
    QString NameOnDisk(const QString& file) const { return CSkinData::ReadSkinName(file); }

    QTemporaryDir dir;
    QString path;
    ScriptedPrompts prompts;
    FileCommands commands;
};

TEST_F(OutsideChangeTest, EveryKindOfChangeIsNoticedAndCancelWritesNothing) {
    const struct {
        const char* name;
        std::function<bool(const QString&)> change;
    } changes[] = {
        {"rewritten in place", [](const QString& p) { return WriteAll(p, "their bytes"); }},
        {"touched", [](const QString& p) { return ShiftModifiedTime(p, 5); }},
        {"replaced by a copy of the same size and time",
         [](const QString& p) {
             // The times are set after the copy is written, since writing would renew them, and
             // the rename keeps them. Size and modification time then match the old file, so a
             // check of those two alone would miss this change.
             const QString copy = p + QStringLiteral(".copy");
             struct stat info {};
             ::stat(QFile::encodeName(p).constData(), &info);
             const timespec times[2] = {info.st_atim, info.st_mtim};
             return QFile::copy(p, copy) &&
                    ::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0) == 0 &&
                    std::rename(QFile::encodeName(copy), QFile::encodeName(p)) == 0;
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.change(path));
        // Read after the change, so the comparison below proves that the other program's bytes
        // survive, not the ones first opened.
        const QByteArray before = ReadAll(path);
        prompts.choices.clear(); // unanswered: the safe answer, 取消
        EXPECT_EQ(commands.SaveSkin(prompts, 0), 0);
        ASSERT_EQ(prompts.choices.size(), 1u);
        EXPECT_EQ(prompts.choices[0], kChangedQuestion);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_TRUE(prompts.fileDialogs.empty());
        EXPECT_EQ(commands.IsModified(), 1);
        EXPECT_EQ(commands.CurrentPath(), path);
    }
}

TEST_F(OutsideChangeTest, OverwriteWritesInPlaceAndTheNextSaveAsksNothing) {
    SaveOtherSkinOverIt();
    prompts.choiceAnswers = {kOverwrite};
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 1);
    EXPECT_EQ(prompts.choices.size(), 1u);
    EXPECT_EQ(NameOnDisk(path), QStringLiteral("Ours"));

    // Our own save is remembered: saving again asks nothing.
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 1);
    // Still 1, the question of the first save: the total did not grow. This fails if a save does
    // not renew what is remembered about the file.
    EXPECT_EQ(prompts.choices.size(), 1u);
    EXPECT_TRUE(prompts.fileDialogs.empty());
}

TEST_F(OutsideChangeTest, SaveAsWritesTheChosenFileAndLeavesTheirsAlone) {
    SaveOtherSkinOverIt();
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.ims"));
    prompts.choiceAnswers = {kSaveAs};
    prompts.fileAnswers = {elsewhere};
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 1);
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    EXPECT_EQ(prompts.fileDialogs[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(NameOnDisk(path), QStringLiteral("Theirs"));
    EXPECT_EQ(NameOnDisk(elsewhere), QStringLiteral("Ours"));
    // The chosen file becomes the current one, so the next plain save is checked against it and no
    // longer against the first path.
    EXPECT_EQ(commands.CurrentPath(), elsewhere);

    // Changed again, and the save dialog cancelled: nothing written anywhere.
    ASSERT_TRUE(WriteAll(elsewhere, "their bytes"));
    // Only the choice is answered; the one file answer was used up above, so the dialog counts as
    // cancelled. The total of two dialogs below shows that the save got as far as that dialog
    // before giving 0.
    prompts.choiceAnswers = {kSaveAs};
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 0);
    EXPECT_EQ(prompts.choices.size(), 2u);
    EXPECT_EQ(prompts.fileDialogs.size(), 2u);
    EXPECT_EQ(ReadAll(elsewhere), QByteArray("their bytes"));
    EXPECT_EQ(commands.CurrentPath(), elsewhere);
}

TEST_F(OutsideChangeTest, NoQuestionWhenNothingChangedOrTheFileWasDeleted) {
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 1);
    // The second save meets a file that the first one has just rewritten, which must not pass for
    // an outside change.
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 1);
    // Deleted since: nothing of theirs to lose, the save makes the file again.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 1);
    EXPECT_EQ(NameOnDisk(path), QStringLiteral("Ours"));
    EXPECT_TRUE(prompts.choices.empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(OutsideChange, AFileMadeAtAPathThatHadNoneIsTheirs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not yet.ims"));
    ScriptedPrompts prompts;
    FileCommands commands(path);
    commands.CreateNewSkin(96);
    commands.OpenSkin(prompts, path, {});
    // The file appears only after the open, when what is remembered is that there was none. A save
    // that compared only files it had read would write over it.
    ASSERT_TRUE(WriteAll(path, "made meanwhile"));
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 0);
    EXPECT_EQ(prompts.choices.size(), 1u);
    EXPECT_EQ(ReadAll(path), QByteArray("made meanwhile"));
}

// The skin read ahead (the start-up path's, read while the window is built) is what opens only
// when it is of the opened file as the file is now; and an open checks the file it took as it
// checks a file it read itself.
TEST_F(OutsideChangeTest, ASkinReadAheadOpensOnlyForItsFileUnchanged) {
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("Elsewhere"))->SaveToFile(elsewhere, prompts), 1);
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString opened;
        QString expectedName;
    } cases[] = {
        {"unchanged", [] {}, path, QStringLiteral("Ours")},
        {"saved over by another program", [this] { SaveOtherSkinOverIt(); }, path,
         QStringLiteral("Theirs")},
        {"another file opened", [] {}, elsewhere, QStringLiteral("Elsewhere")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the second one leaves the other program's skin at
        // this path.
        ASSERT_EQ(MinimalSkin(QStringLiteral("Ours"))->SaveToFile(path, prompts), 1);
        FileCommands fresh;
        fresh.CreateNewSkin(96);
        // Handed over before meanwhile() runs and opened after it. In the second case the skin
        // read ahead was made for "Ours" while the file now holds "Theirs", and the file must win.
        fresh.AdoptReadAhead(std::make_unique<SkinReadAhead>(path));
        c.meanwhile();
        fresh.OpenSkin(prompts, c.opened, {});
        ASSERT_EQ(fresh.CurrentPath(), c.opened);
        EXPECT_EQ(TextOf(fresh.Skin()->params.nameText.text), c.expectedName);
        // Saved in place as it was opened: nothing changed since, nothing asked.
        EXPECT_EQ(fresh.SaveSkin(prompts, 0), 1);
        // Not cleared between the rounds, so one question in any case fails from there on.
        EXPECT_TRUE(prompts.choices.empty());
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(OutsideChangeTest, PromptsWithNobodyToAskWriteNothingOverTheirChange) {
    SaveOtherSkinOverIt();
    UnattendedPrompts unattended;
    EXPECT_EQ(unattended.AskChoice(kChangedQuestion), kCancel);
    // With no one to ask, the save ends as if cancelled: it gives 0 and their skin stays.
    EXPECT_EQ(commands.SaveSkin(unattended, 0), 0);
    EXPECT_EQ(NameOnDisk(path), QStringLiteral("Theirs"));
}

} // namespace
