/*
 * Runs the qiro-skin tool's install and restore commands through RunQiroSkin and checks what a
 * caller sees: the exit code, the two output streams and the files left behind. Exit code 0 means
 * done, 1 refused or failed, 2 wrong arguments, and 3 an existing skin that needs --yes. Tests
 * that install save a skin into the work folder and pass its path, then compare the data folder
 * and the configuration with what was there before. The fake service counts the messages sent.
 */
#include "config_file.h"
#include "fake_installation.h"
#include "fake_service.h"
#include "install_history.h"
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "test_skins.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class InstallCommandTest : public testing::Test {
protected:
    QString SavedSkin(const QString& fileName, const QString& name) {
        const QString path = install.WorkPath(fileName);
        ScriptedPrompts prompts;
        // EXPECT and not ASSERT, because a fatal gtest assertion can stand only in a function
        // returning void.
        EXPECT_EQ(MinimalSkin(name)->SaveToFile(path, prompts), 1);
        return path;
    }
    QString CurrentSkinFile() const {
        ImeConfigRecord record;
        ReadConfigFile(install.ConfigPath(), record);
        return record.SkinFile();
    }

    // Built before the service and destroyed after it, so the installation exists for the
    // service's whole life.
    FakeInstallation install;
    FakeService service;
};

TEST_F(InstallCommandTest, InstallsAndReportsOnStandardOutput) {
    const ToolRun run = RunQiroSkin(
        {QStringLiteral("install"), SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("皮肤“蓝色”安装成功！\n"));
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(CurrentSkinFile(), QStringLiteral("Blue.ims"));
    EXPECT_EQ(service.Requests().size(), 2u); // the new configuration, then the skin set
}

TEST_F(InstallCommandTest, InstalledSkinIsReplacedOnlyWithYes) {
    ScriptedPrompts prompts;
    // Saved straight into the data folder under a different file name, so only the skin name
    // inside the file can match New.ims.
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))
                  ->SaveToFile(install.DataPath(QStringLiteral("Old.ims")), prompts),
              1);
    const QByteArray installed = ReadAll(install.DataPath(QStringLiteral("Old.ims")));
    const QString source = SavedSkin(QStringLiteral("New.ims"), QStringLiteral("蓝色"));

    const ToolRun refused = RunQiroSkin({QStringLiteral("install"), source});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("皮肤“蓝色”已存在。\n")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--yes")));
    EXPECT_EQ(ReadAll(install.DataPath(QStringLiteral("Old.ims"))), installed);
    // The refusal comes before anything is written: there was no configuration, and there is still
    // none.
    EXPECT_FALSE(QFileInfo::exists(install.ConfigPath()));

    const ToolRun replaced =
        RunQiroSkin({QStringLiteral("install"), source, QStringLiteral("--yes")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.endsWith(QStringLiteral("皮肤“蓝色”安装成功！\n")));
    // The new bytes land in Old.ims, the file that already held the name, and the configuration
    // names that file, not New.ims.
    EXPECT_EQ(ReadAll(install.DataPath(QStringLiteral("Old.ims"))), ReadAll(source));
    EXPECT_EQ(CurrentSkinFile(), QStringLiteral("Old.ims"));
}

TEST_F(InstallCommandTest, DanglingLinkIsAnInstalledFileAndIsReplacedItself) {
    const QString elsewhere = install.WorkPath(QStringLiteral("elsewhere.ims"));
    const QString link = install.DataPath(QStringLiteral("Red.ims"));
    // The target does not exist, so a check that follows links would take the name Red.ims for
    // free.
    ASSERT_TRUE(QFile::link(elsewhere, link));
    const QString source = SavedSkin(QStringLiteral("Red.ims"), QStringLiteral("红色"));

    const ToolRun asked = RunQiroSkin({QStringLiteral("install"), source});
    EXPECT_EQ(asked.exitCode, 3) << asked.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    const ToolRun replaced =
        RunQiroSkin({QStringLiteral("install"), source, QStringLiteral("--yes")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(link), ReadAll(source));
    // Writing through the link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

TEST_F(InstallCommandTest, RefusalsGoToStandardErrorWithExitOne) {
    FakeInstallation::RemoveRecord();
    const ToolRun notInstalled = RunQiroSkin(
        {QStringLiteral("install"), SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))});
    EXPECT_EQ(notInstalled.exitCode, 1);
    EXPECT_EQ(notInstalled.err, QStringLiteral("没有找到霁川输入法安装文件夹，不能安装。\n"));
    EXPECT_EQ(notInstalled.out, QString());

    // The installation record is still missing here, yet the message differs from the one above:
    // the unreadable skin file is reported first.
    const ToolRun unreadable =
        RunQiroSkin({QStringLiteral("install"), install.WorkPath(QStringLiteral("None.ims"))});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.startsWith(QStringLiteral("qiro-skin install: ")))
        << unreadable.err.toStdString();
}

TEST_F(InstallCommandTest, UsageErrorsGiveExitTwo) {
    // None of the files named here exist. Exit 2 and not 1 shows that the arguments are checked
    // before a file is opened.
    EXPECT_EQ(RunQiroSkin({QStringLiteral("install")}).exitCode, 2);
    EXPECT_EQ(
        RunQiroSkin({QStringLiteral("install"), QStringLiteral("a.ims"), QStringLiteral("b.ims")})
            .exitCode,
        2);
    EXPECT_EQ(
        RunQiroSkin({QStringLiteral("install"), QStringLiteral("--force"), QStringLiteral("a.ims")})
            .exitCode,
        2);
    EXPECT_EQ(RunQiroSkin({QStringLiteral("restore"), QStringLiteral("extra")}).exitCode, 2);
}

TEST_F(InstallCommandTest, RestoreUndoesTheLastInstall) {
    const ToolRun nothing = RunQiroSkin({QStringLiteral("restore")});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.err, QStringLiteral("没有可以撤销的安装。\n"));

    ASSERT_EQ(RunQiroSkin({QStringLiteral("install"),
                           SavedSkin(QStringLiteral("A.ims"), QStringLiteral("甲"))})
                  .exitCode,
              0);
    ASSERT_EQ(RunQiroSkin({QStringLiteral("install"),
                           SavedSkin(QStringLiteral("B.ims"), QStringLiteral("乙"))})
                  .exitCode,
              0);
    // Counted after both installs, so that the last check sees only the message of the restore.
    const size_t notified = service.Requests().size();

    const ToolRun restored = RunQiroSkin({QStringLiteral("restore")});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains(QStringLiteral("B.ims")));
    EXPECT_EQ(CurrentSkinFile(), QStringLiteral("A.ims"));
    // B.ims was added by the undone install, so it is removed, not just deselected.
    EXPECT_FALSE(QFileInfo::exists(install.DataPath(QStringLiteral("B.ims"))));
    EXPECT_EQ(service.Requests().size(), notified + 1);
}

} // namespace
