/*
 * Drives the new, open, save and import commands without a window, through prompts that replay
 * queued answers and record each question and dialog. A test queues its answers first, runs a
 * command, and then checks the recorded requests together with the current skin, its path and its
 * modified mark, which have to stay consistent when a step is declined or fails. Queued answers
 * are used up, and a file dialog without one counts as cancelled. Two tables of names at the side
 * check how a file name is suggested from a skin's name and how a name is made fit to show in a
 * message.
 */
#include "file_commands.h"
#include "printable_name.h"
#include "scripted_prompts.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const MessageRequest kDiscardQuestion{
    QStringLiteral("提示"), QStringLiteral("当前皮肤尚未保存，是否放弃？"), MessageButtons::YesNo,
    MessageIcon::Information, MessageOwner::MainWindow};
// Names all three things a newly created skin lacks. The list in the text varies with the skin, so
// this constant only suits one that has none of them.
const MessageRequest kIncompleteQuestion{
    QStringLiteral("提示"),
    QStringLiteral(
        "皮肤资源不完整，是否继续保存？\n缺少：皮肤名称（预览图设置）、状态栏背景图片（状态栏设置）"
        "、"
        "候选框背景图片（横排或竖排候选栏设置）\n保存后可以再次打开继续编辑，补齐之前不能安装。"),
    MessageButtons::YesNo, MessageIcon::Question, MessageOwner::MainWindow};
const MessageRequest kOverwriteQuestion{
    QStringLiteral("提示"), QStringLiteral("皮肤文件已经存在，是否覆盖？"), MessageButtons::YesNo,
    MessageIcon::Question, MessageOwner::MainWindow};

// The file commands after opening a complete skin named "Before" from a temporary folder.
class FileCommandsTest : public ::testing::Test {
protected:
    // The order matters: the seed file has to exist before it is opened, and a skin is created
    // before the open as at start-up. Opening by path shows no file dialog, which lets tests
    // expect an empty dialog list afterwards.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString seed = Path(QStringLiteral("seed.ims"));
        ASSERT_EQ(MinimalSkin(QStringLiteral("Before"))->SaveToFile(seed, prompts), 1);
        commands.CreateNewSkin(96);
        commands.OpenSkin(prompts, seed, {});
        ASSERT_EQ(SkinName(), QStringLiteral("Before"));
        ASSERT_EQ(commands.CurrentPath(), seed);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString SkinName() const { return TextOf(commands.Skin()->params.nameText.text); }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FileCommands commands;
};

TEST(FileCommandsStart, NewSkinHasNoPathAndNoMarkAndTheFirstSaveAsksForAFile) {
    ScriptedPrompts prompts;
    FileCommands commands;
    ASSERT_EQ(commands.CreateNewSkin(96), 1);
    commands.OpenSkin(prompts, QString(), {}); // the empty start-up path opens nothing
    EXPECT_TRUE(commands.CurrentPath().isEmpty());
    EXPECT_EQ(commands.IsModified(), 0);
    EXPECT_EQ(commands.HasPictures(), 0);

    prompts.messageAnswers = {MessageAnswer::Yes}; // save the incomplete skin all the same
    // No file answer is queued, which is what cancels the dialog. The command then gives 0 and the
    // path below stays empty.
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 0);   // and cancel the save dialog
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], kIncompleteQuestion);
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    const FileDialogRequest& dialog = prompts.fileDialogs[0];
    EXPECT_EQ(dialog.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(dialog.filterText, QStringLiteral("皮肤文件(*.IMS)"));
    EXPECT_EQ(dialog.patterns, QStringList{QStringLiteral("*.ims")});
    EXPECT_EQ(dialog.defaultExtension, QStringLiteral("ims"));
    EXPECT_TRUE(commands.CurrentPath().isEmpty());
}

TEST_F(FileCommandsTest, IncompleteSkinDeclinedEndsBeforeAnyDialog) {
    // The minimal skin has its pictures, so without the name exactly one item is missing and the
    // message lists only that one.
    SetText(commands.Skin()->params.nameText.text, QString());
    prompts.messageAnswers = {MessageAnswer::No};
    // The 1 means Save As, which would ask for a file even though seed.ims is current. The No has
    // to end the command before that.
    EXPECT_EQ(commands.SaveSkin(prompts, 1), 0);
    EXPECT_EQ(prompts.messages.back().text,
              QStringLiteral("皮肤资源不完整，是否继续保存？\n缺少：皮肤名称（预览图设置）\n"
                             "保存后可以再次打开继续编辑，补齐之前不能安装。"));
    EXPECT_TRUE(prompts.fileDialogs.empty());
}

TEST_F(FileCommandsTest, SaveAsOntoAnExistingFile) {
    const QString seed = commands.CurrentPath();
    const QString other = Path(QStringLiteral("other.ims"));
    ASSERT_TRUE(WriteAll(other, "keep me"));

    // The dialog comes first and the overwrite question second, so both answers are needed. A No
    // must leave the other file's bytes and the current path alone.
    prompts.fileAnswers = {other};
    prompts.messageAnswers = {MessageAnswer::No};
    EXPECT_EQ(commands.SaveSkin(prompts, 1), 0);
    EXPECT_EQ(prompts.messages.back(), kOverwriteQuestion);
    EXPECT_EQ(ReadAll(other), QByteArray("keep me"));
    EXPECT_EQ(commands.CurrentPath(), seed);

    prompts.fileAnswers = {other};
    prompts.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(commands.SaveSkin(prompts, 1), 1);
    EXPECT_EQ(CSkinData::ReadSkinName(other), QStringLiteral("Before"));
    EXPECT_EQ(commands.CurrentPath(), other);
    // The dialog started from the old path: the current path moves to the chosen file only once
    // the save has succeeded.
    EXPECT_EQ(prompts.fileDialogs.back().initialPath, seed);
}

TEST(SuggestedSkinFileName, IsTheSkinsNameAsAFileNameThatStaysInItsFolderAndInSight) {
    const struct {
        const char16_t* name;
        const char16_t* file;
    } cases[] = {
        {u"晴空", u"晴空.ims"},
        {u"  墨夜 ", u"墨夜.ims"},
        {u"a/b\\c:d*e?f\"g<h>i|j", u"a_b_c_d_e_f_g_h_i_j.ims"},
        {u"../up", u"_._up.ims"},
        {u".hidden", u"_hidden.ims"},
        {u"tab\there", u"tab_here.ims"},
        {u"", u""},
        {u"   ", u""},
    };
    // Outer blanks are trimmed, and separators, control characters and a leading dot each become
    // an underscore. In "../up" the first dot and the slash are replaced but the second dot stays,
    // giving "_._up.ims". A name with nothing left after trimming suggests an empty text, not a
    // bare ".ims".
    for (const auto& c : cases) {
        auto skin = MinimalSkin(QString::fromUtf16(c.name));
        EXPECT_EQ(SuggestedSkinFileName(*skin), QString::fromUtf16(c.file))
            << QString::fromUtf16(c.name).toStdString();
    }
}

TEST_F(FileCommandsTest, ASkinWithoutAFileIsOfferedUnderItsNameInTheLastFolder) {
    ASSERT_TRUE(commands.OpenNewSkin(prompts, MinimalSkin(QStringLiteral("晴空")), {}));
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 0); // the dialog cancelled
    // The home folder is expected although the fixture opened seed.ims from the temporary one: a
    // path passed in directly does not count as the last folder, only one chosen in a dialog.
    EXPECT_EQ(prompts.fileDialogs.back().initialPath,
              QDir::home().filePath(QStringLiteral("晴空.ims")));

    prompts.fileAnswers = {Path(QStringLiteral("chosen.ims"))};
    ASSERT_EQ(commands.SaveSkin(prompts, 0), 1);
    // Once the skin has its file, Save As starts there.
    EXPECT_EQ(commands.SaveSkin(prompts, 1), 0);
    EXPECT_EQ(prompts.fileDialogs.back().initialPath, Path(QStringLiteral("chosen.ims")));
    ASSERT_TRUE(commands.OpenNewSkin(prompts, MinimalSkin(QStringLiteral("墨夜")), {}));
    EXPECT_EQ(commands.SaveSkin(prompts, 0), 0);
    // The folder comes from the last chosen file and the name from the new skin. Opening it
    // dropped the old path, otherwise chosen.ims would be offered again.
    EXPECT_EQ(prompts.fileDialogs.back().initialPath, Path(QStringLiteral("墨夜.ims")));
}

TEST_F(FileCommandsTest, SaveAsToANewNameAsksNoQuestion) {
    const QString fresh = Path(QStringLiteral("fresh.ims"));
    prompts.fileAnswers = {fresh};
    // The fixture's setup uses the same prompts, so the test compares counts instead of expecting
    // an empty list.
    const size_t before = prompts.messages.size();
    EXPECT_EQ(commands.SaveSkin(prompts, 1), 1);
    EXPECT_EQ(prompts.messages.size(), before);
    EXPECT_EQ(commands.CurrentPath(), fresh);
}

TEST_F(FileCommandsTest, UnwritableTargetGivesZeroAfterTheWritersMessage) {
    const QString folderInTheWay = Path(QStringLiteral("folder.ims"));
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    prompts.fileAnswers = {folderInTheWay};
    // A folder of that name counts as existing, so the overwrite question comes first. Only after
    // the Yes does the writer find that the target is no regular file, and its message is the last
    // one.
    prompts.messageAnswers = {MessageAnswer::Yes}; // overwrite what is there
    EXPECT_EQ(commands.SaveSkin(prompts, 1), 0);
    EXPECT_EQ(prompts.messages.back().text,
              QStringLiteral("该文件可能处于打开状态，请更名保存！\n该名称不是普通文件"));
}

TEST_F(FileCommandsTest, OpenWhileModifiedAnsweredNoChangesNothing) {
    // The pointer is kept to show that the very same skin object stays in place, not merely one
    // with equal contents.
    const CSkinData* skin = commands.Skin();
    const QString path = commands.CurrentPath();
    commands.SetModified(1);
    prompts.messageAnswers = {MessageAnswer::No};
    // Without a path the command asks for a file, but the question about unsaved changes comes
    // before the dialog.
    commands.OpenSkin(prompts, std::nullopt, {});
    EXPECT_EQ(prompts.messages.back(), kDiscardQuestion);
    EXPECT_TRUE(prompts.fileDialogs.empty());
    EXPECT_EQ(commands.Skin(), skin);
    EXPECT_EQ(commands.CurrentPath(), path);
    EXPECT_EQ(commands.IsModified(), 1);
}

TEST_F(FileCommandsTest, OpenAfterAChangeHandsTheNewSkinOverAndClearsTheMarkLast) {
    commands.SetModified(1);
    prompts.fileAnswers = {SampleSkinPath()};
    std::vector<CSkinData*> handedOver;
    // The callback sets the mark again, so the command has to clear it after the callback returns.
    // Cleared earlier, a skin just opened would count as modified and the next open would ask
    // whether to discard it.
    commands.OpenSkin(prompts, std::nullopt, [&](CSkinData* skin) {
        handedOver.push_back(skin);
        commands.SetModified(1); // a page reloading its fields reports a change
    });
    EXPECT_EQ(prompts.messages.back(), kDiscardQuestion);
    EXPECT_EQ(prompts.fileDialogs.back().kind, FileDialogRequest::Kind::Open);
    EXPECT_TRUE(prompts.fileDialogs.back().defaultExtension.isEmpty());
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0], commands.Skin());
    EXPECT_EQ(commands.IsModified(), 0);
    EXPECT_EQ(commands.CurrentPath(), SampleSkinPath());
    EXPECT_EQ(commands.HasPictures(), 1);
}

// Another program's skin opens as a new unsaved skin through the importer; a refused one
// leaves everything as it was and says why.
TEST_F(FileCommandsTest, ImportedSourcesOpenAsNewUnsavedSkins) {
    const QString theme = Path(QStringLiteral("theme.conf"));
    const QString broken = Path(QStringLiteral("fcitx_skin.conf"));
    // The importer has three outcomes: no value sends the path on to the skin file reader, an
    // error refuses it, and a skin is opened along with the list of what it could not bring over.
    // The lambda refers to local variables, so it must not be called after this test's body ends.
    commands.SetImporter(
        [&](const QString& path) -> std::optional<FileCommands::ImportedSkin> {
            FileCommands::ImportedSkin imported;
            if (path == theme) {
                imported.skin = MinimalSkin(QStringLiteral("Imported"));
                imported.losses = {QStringLiteral("the menu")};
            } else if (path == broken) {
                imported.error = QStringLiteral("no picture");
            } else {
                return std::nullopt; // no source: read as a skin file
            }
            return imported;
        },
        QStringLiteral("fcitx 主题/皮肤"), {QStringLiteral("theme.conf")});

    const CSkinData* before = commands.Skin();
    commands.OpenSkin(prompts, broken, {});
    EXPECT_EQ(commands.Skin(), before);
    EXPECT_EQ(commands.CurrentPath(), Path(QStringLiteral("seed.ims")));
    EXPECT_EQ(prompts.messages.back().text,
              QStringLiteral("无法导入%1\n原因：no picture").arg(broken));

    prompts.fileAnswers = {theme};
    commands.OpenSkin(prompts, std::nullopt, {});
    ASSERT_EQ(prompts.fileDialogs.back().moreFilters.size(), 1u);
    EXPECT_EQ(prompts.fileDialogs.back().moreFilters[0].first, QStringLiteral("fcitx 主题/皮肤"));
    EXPECT_EQ(SkinName(), QStringLiteral("Imported"));
    EXPECT_TRUE(commands.CurrentPath().isEmpty()) << "the first save asks for a file";
    // An imported skin is in no skin file yet, so it counts as modified from the start and leaving
    // it asks first.
    EXPECT_EQ(commands.IsModified(), 1);
    EXPECT_TRUE(prompts.messages.back().text.endsWith(QStringLiteral("皮肤无法带入：\nthe menu")));

    // Without this the next open would begin with the question about unsaved changes.
    commands.SetModified(0);
    commands.OpenSkin(prompts, Path(QStringLiteral("seed.ims")), {}); // a skin file as before
    EXPECT_EQ(SkinName(), QStringLiteral("Before"));
}

TEST_F(FileCommandsTest, OpenCancelledOrMissingFileKeepsTheSkin) {
    const CSkinData* skin = commands.Skin();
    commands.OpenSkin(prompts, std::nullopt, {}); // the dialog is cancelled
    EXPECT_EQ(commands.Skin(), skin);
    EXPECT_EQ(commands.CurrentPath(), Path(QStringLiteral("seed.ims")));

    const QString missing = Path(QStringLiteral("not yet.ims"));
    const size_t before = prompts.messages.size();
    // A path that does not exist is no error: the skin stays, no message appears, and only the
    // current path changes.
    commands.OpenSkin(prompts, missing, {});
    EXPECT_EQ(commands.Skin(), skin);
    EXPECT_EQ(commands.CurrentPath(), missing); // a later Save creates it
    EXPECT_EQ(prompts.messages.size(), before);
}

TEST_F(FileCommandsTest, UnreadableFileKeepsThePreviousSkinAndPathAndSaysSo) {
    const CSkinData* skin = commands.Skin();
    const QString path = commands.CurrentPath();
    const QString damaged = Path(QStringLiteral("damaged.ims"));
    ASSERT_TRUE(WriteAll(damaged, QByteArray(2000, '\x01')));
    // The mark is set beforehand to show that a failed open keeps it. The old skin is still there
    // with its unsaved changes, even though the question about discarding them has been passed.
    commands.SetModified(1);
    prompts.fileAnswers = {damaged};
    bool handedOver = false;
    commands.OpenSkin(prompts, std::nullopt, [&](CSkinData*) { handedOver = true; });
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(commands.Skin(), skin);
    EXPECT_EQ(SkinName(), QStringLiteral("Before"));
    EXPECT_EQ(commands.CurrentPath(), path);
    EXPECT_EQ(commands.IsModified(), 1);
    EXPECT_EQ(prompts.messages.back().icon, MessageIcon::Warning);
    EXPECT_TRUE(prompts.messages.back().text.contains(damaged));
}

TEST(PrintableName, EscapesWhatWouldBreakOrReorderAMessage) {
    const struct {
        const char16_t* name;
        const char16_t* shown;
    } cases[] = {
        {u"/home/a/my skins/蓝色 (2).ims", u"/home/a/my skins/蓝色 (2).ims"},
        {u"a\nb\tc\rd.ims", u"a\\nb\\tc\\rd.ims"},
        {u"\x1b[31mred\x7f\x85.ims", u"\\x1b[31mred\\x7f\\x85.ims"},
        {u"line\u2028para\u2029.ims", u"line\\u2028para\\u2029.ims"},
        // A right-to-left override would show "evil\u202Egnp.ims" as "evilsmi.png".
        {u"evil\u202Egnp.ims", u"evil\\u202egnp.ims"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintableName(QString::fromUtf16(c.name)), QString::fromUtf16(c.shown));
}

TEST_F(FileCommandsTest, UnreadableFileWithControlCharactersInItsNameIsShownEscaped) {
    // The file on disk really has a line feed and an escape character in its name. Only the
    // message shows them in escaped form.
    const QString damaged = Path(QStringLiteral("two\nlines\x1b.ims"));
    ASSERT_TRUE(WriteAll(damaged, "not a skin"));
    commands.OpenSkin(prompts, damaged, {});
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text,
              QStringLiteral("无法打开皮肤文件\r\n") +
                  Path(QStringLiteral("two\\nlines\\x1b.ims")) +
                  QStringLiteral("\r\n文件已损坏或皮肤资源不完整。") +
                  QStringLiteral("\r\n原因：文件太短（空文件或被截断），不是完整的皮肤文件。"));
}

TEST(FileCommandsStart, UnreadableStartupFileIsNeverSavedOverWithoutAsking) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.ims"));
    ASSERT_TRUE(WriteAll(damaged, "not a skin"));
    ScriptedPrompts prompts;
    FileCommands commands(damaged);
    // Creating the skin must keep the path given to the constructor, since an empty one would make
    // the next line open nothing.
    commands.CreateNewSkin(96);
    commands.OpenSkin(prompts, commands.CurrentPath(), {});
    // Here the path from before the failed open is the damaged file itself, so keeping it would
    // let a plain save replace that file. With the path empty, the first save asks for a file.
    EXPECT_TRUE(commands.CurrentPath().isEmpty());
    EXPECT_EQ(ReadAll(damaged), QByteArray("not a skin"));
}

} // namespace
