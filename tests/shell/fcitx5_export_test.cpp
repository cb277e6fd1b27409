/*
 * Drives the fcitx5 export and install functions against temporary folders, with scripted answers
 * in place of a user. A test queues the answers it needs, makes the call, then compares the return
 * value with what lies on disk and with the messages shown. The calls within a test build on one
 * another: a later step finds the theme or configuration an earlier one left. Answers must be
 * queued before the call that asks for them, and messages add up over the whole test.
 */
#include "fcitx5_export.h"
#include "mounted_tmpfs.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EditorFcitx5Export, WritesTheThemesWhereTheUserSaysAndAsksBeforeReplacing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto skin = MinimalSkin(QStringLiteral("蓝色"));
    ScriptedPrompts prompts;

    // std::nullopt stands for a folder choice the user cancelled.
    prompts.folderAnswers = {std::nullopt};
    EXPECT_EQ(ExportFcitx5Themes(*skin, prompts), 0) << "no folder, nothing written";
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    prompts.folderAnswers = {dir.path()};
    EXPECT_EQ(ExportFcitx5Themes(*skin, prompts), 1);
    const QString conf = QDir(dir.path()).filePath(QStringLiteral("蓝色/theme.conf"));
    EXPECT_TRUE(QFile::exists(conf));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.startsWith(QStringLiteral("已导出fcitx5主题：")));
    EXPECT_TRUE(prompts.messages.back().text.contains(QStringLiteral("主题无法带入")));

    // Again: the existing theme stays unless the user says to replace it.
    QFile::remove(conf);
    // The temporary QFile leaves an empty file and closes it at the end of the statement. Size 0
    // afterwards means the theme was kept, a larger size that it was replaced.
    ASSERT_TRUE(QFile(conf).open(QIODevice::WriteOnly));
    prompts.folderAnswers = {dir.path()};
    prompts.messageAnswers = {MessageAnswer::No};
    EXPECT_EQ(ExportFcitx5Themes(*skin, prompts), 0);
    EXPECT_EQ(QFile(conf).size(), 0);
    prompts.folderAnswers = {dir.path()};
    prompts.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(ExportFcitx5Themes(*skin, prompts), 1);
    EXPECT_GT(QFile(conf).size(), 0);
}

// A disk too small for the theme: the user is told, and the theme the user said to replace
// stays as it was, with nothing hidden left beside it.
TEST(EditorFcitx5Export, FailureIsShownAndTheOldThemeStays) {
    // Declared before the tmpfs mounted on it, so it is destroyed after it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MountedTmpfs disk(dir.path(), "8k"); // the old theme's page and one more
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("蓝色")));
    const QString conf = QDir(dir.path()).filePath(QStringLiteral("蓝色/theme.conf"));
    QFile old(conf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    ScriptedPrompts prompts;
    prompts.folderAnswers = {dir.path()};
    prompts.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(ExportFcitx5Themes(*MinimalSkin(QStringLiteral("蓝色")), prompts), 0);
    ASSERT_EQ(prompts.messages.size(), 2u) << "the question, then the failure";
    EXPECT_TRUE(prompts.messages.back().text.startsWith(
        QStringLiteral("主题“蓝色”写入失败，原有主题未改动。")));
    EXPECT_EQ(prompts.messages.back().icon, MessageIcon::Error);
    QFile kept(conf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    // Hidden is needed to see leftovers whose names begin with a dot, which a plain listing omits.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("蓝色")});
}

TEST(EditorFcitx5Export, ASkinWithoutAUsableNameOrWindowIsRefused) {
    ScriptedPrompts prompts;
    // As a folder name, ".." would lead out of the chosen folder to its parent.
    auto unnamed = MinimalSkin(QStringLiteral(".."));
    EXPECT_EQ(ExportFcitx5Themes(*unnamed, prompts), 0);
    auto windowless = MinimalSkin();
    windowless->ClearPicture(HorzCand);
    EXPECT_EQ(ExportFcitx5Themes(*windowless, prompts), 0);
    // One message for each refusal; the same prompts object serves both calls.
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_TRUE(prompts.folderTitles.empty()) << "nothing asked before the refusal";
}

// "Install and select" as a new user: the themes in $XDG_DATA_HOME/fcitx5/themes, Theme= set,
// fcitx5 asked to reload, and each step said; a classicui.conf it must not touch stops it first.
TEST(EditorFcitx5Export, InstallsSelectsAndSaysWhatBecameOfTheReload) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Writes the saved values back when the test ends, also when a failed ASSERT returns early, so
    // later tests in the process do not run with these folders.
    struct SavedEnvironment {
        std::vector<std::pair<const char*, QByteArray>> values;
        ~SavedEnvironment() {
            for (const auto& [name, value] : values)
                qputenv(name, value);
        }
    } saved;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "PATH"})
        saved.values.push_back({name, qgetenv(name)});
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // The bin folder is never created, so no program is found through PATH. This leads to the
    // message about fcitx5-remote expected at the end.
    qputenv("PATH", QFile::encodeName(home.filePath(QStringLiteral("bin"))));
    const QString conf = home.filePath(QStringLiteral("config/fcitx5/conf/classicui.conf"));
    const QString theme = home.filePath(QStringLiteral("data/fcitx5/themes/蓝色/theme.conf"));
    const auto skin = MinimalSkin(QStringLiteral("蓝色"));
    ScriptedPrompts prompts;

    // Too large to be fcitx5's: refused before anything is written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(conf).path()));
    ASSERT_TRUE(WriteAll(conf, QByteArray(2 * 1024 * 1024, '#')));
    EXPECT_EQ(InstallFcitx5Themes(*skin, prompts), 0);
    // The theme's absence shows that the configuration is checked before theme files are written.
    EXPECT_FALSE(QFile::exists(theme));
    EXPECT_TRUE(prompts.messages.back().text.startsWith(QStringLiteral("主题未安装。")));

    ASSERT_TRUE(WriteAll(conf, "# 主题\nTheme=Old\nVertical Candidate List=False\n"));
    EXPECT_EQ(InstallFcitx5Themes(*skin, prompts), 1);
    EXPECT_TRUE(QFile::exists(theme));
    // The whole file is compared: only the value of Theme changes, from Old to 蓝色, while the
    // comment and the other key keep their text and place.
    EXPECT_EQ(ReadAll(conf), "# 主题\nTheme=蓝色\nVertical Candidate List=False\n");
    const QString& told = prompts.messages.back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("已选用主题“蓝色”。"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("未找到fcitx5-remote"))) << told.toStdString();
}

} // namespace
