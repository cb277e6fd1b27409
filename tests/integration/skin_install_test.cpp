/*
 * Runs skin installation against a fake installed input method and compares what it leaves behind:
 * files in the data folder, the configuration record, the install history, the messages shown and
 * the requests sent to the service. Tests usually write a configuration, save a source skin, clear
 * the recorded messages and then install. Clearing comes last because saving a skin uses the same
 * prompts object. Refused and declined installs are compared with a snapshot of the data folder,
 * so a partial change also fails.
 */
#include "config_file.h"
#include "install_fixture.h"
#include "install_history.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

using Folder = std::map<QString, QByteArray>;

// Every file under a folder with its bytes, to tell "nothing changed" exactly.
Folder Snapshot(const QString& folder) {
    Folder files;
    // Hidden files are included, so a leftover temporary file would also count as a change. Empty
    // folders are not recorded.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = ReadAll(path);
    }
    return files;
}

MessageRequest Info(const QString& caption, const QString& text, MessageButtons buttons,
                    MessageIcon icon) {
    return {caption, text, buttons, icon, MessageOwner::MainWindow};
}

// The icon defaults to Question even though there is just an OK button; refusals that expect a
// warning pass the icon themselves.
MessageRequest Notice(const QString& text, MessageIcon icon = MessageIcon::Question) {
    return Info(QStringLiteral("霁川提示"), text, MessageButtons::Ok, icon);
}

MessageRequest Question(const QString& text) {
    return Info(QStringLiteral("提示"), text, MessageButtons::YesNo, MessageIcon::Question);
}

MessageRequest Success(const QString& name) {
    return Notice(QStringLiteral("皮肤“%1”安装成功！").arg(name), MessageIcon::Information);
}

// Adds configuration helpers to the shared fixture, whose install, prompts and service members the
// tests inspect directly.
class SkinInstallTest : public InstallFixture {
protected:
    // A configuration file as the input method left it: the defaults, another skin current.
    void WriteConfig(const QString& skinFile) {
        // Starting from the defaults lets a test tell the fields an install changes from those it
        // must keep.
        ImeConfigRecord record = DefaultConfigRecord();
        record.SetSkinFile(skinFile);
        ASSERT_EQ(WriteConfigFile(install.ConfigPath(), record), 1);
    }
    ImeConfigRecord InstalledConfig() {
        ImeConfigRecord record;
        // A failure is reported but the record is still returned, because ASSERT cannot be used in
        // a function that returns a value.
        EXPECT_EQ(ReadConfigFile(install.ConfigPath(), record), ConfigFileState::Read);
        return record;
    }
};

TEST_F(SkinInstallTest, InstallsCopiesNamesTheFileInTheConfigurationAndNotifiesOnce) {
    // With a configuration already present, one notification is enough; the next test shows the
    // case without one.
    WriteConfig(QStringLiteral("Qiro.ims"));
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    prompts.messages.clear();

    EXPECT_EQ(Install(source), InstallOutcome::Installed);
    EXPECT_EQ(prompts.messages, std::vector{Success(QStringLiteral("蓝色"))});
    EXPECT_EQ(ReadAll(install.DataPath(QStringLiteral("Blue.ims"))), ReadAll(source));
    const ImeConfigRecord config = InstalledConfig();
    // The configuration holds the bare file name, not the path in the data folder.
    EXPECT_EQ(config.SkinFile(), QStringLiteral("Blue.ims"));
    EXPECT_EQ(config.Byte(ImeConfigRecord::kSkinOptionByte), 0);
    // The record is updated in place: a field unrelated to the skin keeps the value that
    // WriteConfig gave it.
    EXPECT_EQ(config.ImcFile(), DefaultConfigRecord().ImcFile());
    EXPECT_EQ(service.Requests().size(), 1u);
}

TEST_F(SkinInstallTest, MissingConfigurationIsCreatedFirstAndTheServiceNotifiedTwice) {
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    // This file is there before the configuration is created, and the new configuration is
    // expected to name it.
    ASSERT_TRUE(WriteAll(install.DataPath(QStringLiteral("Qiro.imc")), "imc"));

    EXPECT_EQ(Install(source), InstallOutcome::Installed);
    const ImeConfigRecord config = InstalledConfig();
    EXPECT_EQ(config.SkinFile(), QStringLiteral("Blue.ims"));
    EXPECT_EQ(config.ImcFile(), QStringLiteral("Qiro.imc"));
    // Creating the configuration sends one request and naming the skin in it sends another, both
    // with the same two integers.
    const std::vector<std::array<int32_t, 2>> twice = {{15, 0}, {15, 0}};
    EXPECT_EQ(service.Requests(), twice);
}

TEST_F(SkinInstallTest, RefusalsChangeNothing) {
    WriteConfig(QStringLiteral("Qiro.ims"));
    const QString saved = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    // 27 letters and the four of ".ims" make 31 characters, one more than the 30 accepted further
    // down.
    const QString longName =
        SavedSkin(QString(27, u'L') + QStringLiteral(".ims"), QStringLiteral("长"));
    // This skin gets the new-skin defaults but no pictures from the test, so the completeness
    // check has something to reject.
    CSkinData incomplete;
    incomplete.SetNewSkinDefaults(96);
    const auto complete = MinimalSkin();
    // Taken after the configuration is written and before the first refusal, so one comparison at
    // the end covers all the cases.
    const Folder before = Snapshot(install.DataFolder());

    // Each case has a single reason to be refused: the incomplete skin comes with a usable path,
    // and the bad paths come with a complete skin. The skins are held by reference and have to
    // outlive the table.
    const struct {
        const char* what;
        QString path;
        const CSkinData& skin;
        MessageRequest message;
    } cases[] = {
        {"incomplete", saved, incomplete, Notice(QStringLiteral("皮肤资源不完整，不能安装。"))},
        {"never saved", QString(), *complete,
         Notice(QStringLiteral("皮肤文件尚未保存，请保存后再安装。"))},
        {"31 characters", longName, *complete,
         Notice(QStringLiteral("皮肤文件名太长，不能安装！"), MessageIcon::Warning)},
        {"copy fails", install.WorkPath(QStringLiteral("Gone.ims")), *complete,
         Notice(QStringLiteral("皮肤文件复制失败，不能安装。"), MessageIcon::Warning)},
    };
    for (const auto& c : cases) {
        // Each case must produce exactly one message, so those of the case before are dropped.
        prompts.messages.clear();
        EXPECT_EQ(InstallSkin(c.path, c.skin, prompts), InstallOutcome::Refused) << c.what;
        EXPECT_EQ(prompts.messages, std::vector{c.message}) << c.what;
    }
    EXPECT_EQ(Snapshot(install.DataFolder()), before);
    EXPECT_TRUE(InstallHistoryEntries().isEmpty());
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(SkinInstallTest, NotInstalledIsRefusedFirst) {
    FakeInstallation::RemoveRecord();
    CSkinData incomplete;
    // The empty path and the empty skin would each be a reason to refuse as well. Getting the
    // message about the installation folder proves that this check runs before the others.
    EXPECT_EQ(InstallSkin(QString(), incomplete, prompts), InstallOutcome::Refused);
    EXPECT_EQ(prompts.messages,
              std::vector{Notice(QStringLiteral("没有找到霁川输入法安装文件夹，不能安装。"))});
}

TEST_F(SkinInstallTest, FileNameOfThirtyCharactersIsAccepted) {
    // 26 letters plus ".ims" is exactly 30 characters, the longest name accepted.
    const QString name = QString(26, u'n') + QStringLiteral(".ims");
    ASSERT_EQ(name.size(), 30);
    EXPECT_EQ(Install(SavedSkin(name, QStringLiteral("三十"))), InstallOutcome::Installed);
    EXPECT_EQ(InstalledConfig().SkinFile(), name);
}

TEST_F(SkinInstallTest, UnreadableConfigurationStopsBeforeAnythingChanges) {
    ASSERT_TRUE(QDir().mkpath(install.ConfigPath())); // there, but not readable as a file
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    prompts.messages.clear();

    EXPECT_EQ(Install(source), InstallOutcome::Refused);
    EXPECT_EQ(prompts.messages,
              std::vector{Notice(QStringLiteral("霁川输入法配置文件无法读取，不能安装。"),
                                 MessageIcon::Warning)});
    // The configuration is read before the skin is copied, so the refusal leaves no skin file that
    // nothing refers to.
    EXPECT_FALSE(QFileInfo::exists(install.DataPath(QStringLiteral("Blue.ims"))));
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(SkinInstallTest, SameSkinNameReplacesThatFileUnderItsOwnName) {
    WriteConfig(QStringLiteral("Qiro.ims"));
    const QString installed = install.DataPath(QStringLiteral("Old.ims"));
    // The file names differ and the skin names agree, so the match must come from the name stored
    // inside the skin.
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))->SaveToFile(installed, prompts), 1);
    // A hidden file of the same name is never matched.
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))
                  ->SaveToFile(install.DataPath(QStringLiteral(".A.ims")), prompts),
              1);
    const QString source = SavedSkin(QStringLiteral("New.ims"), QStringLiteral("蓝色"));
    prompts.messages.clear();

    // No answer is scripted, and the install still goes through, so the prompts answer Yes to the
    // question by default.
    EXPECT_EQ(Install(source), InstallOutcome::Installed);
    EXPECT_EQ(prompts.messages,
              (std::vector{Question(QStringLiteral("皮肤“蓝色”已存在。\r\n是否要替换它？")),
                           Success(QStringLiteral("蓝色"))}));
    // The bytes come from New.ims but the file stays Old.ims, and the configuration must name the
    // file that really exists.
    EXPECT_EQ(ReadAll(installed), ReadAll(source));
    EXPECT_FALSE(QFileInfo::exists(install.DataPath(QStringLiteral("New.ims"))));
    EXPECT_EQ(InstalledConfig().SkinFile(), QStringLiteral("Old.ims"));
}

TEST_F(SkinInstallTest, SameFileNameAsksWithTheFullPathAndYesOverwrites) {
    WriteConfig(QStringLiteral("Qiro.ims"));
    const QString installed = install.DataPath(QStringLiteral("Blue.ims"));
    // Here the skin names differ and just the file name collides, which leads to the other
    // question, the one that shows the full path.
    ASSERT_EQ(MinimalSkin(QStringLiteral("旧皮肤"))->SaveToFile(installed, prompts), 1);
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    prompts.messages.clear();

    EXPECT_EQ(Install(source), InstallOutcome::Installed);
    EXPECT_EQ(prompts.messages.front(),
              Question(installed + QStringLiteral("已存在。\r\n是否要替换它？")));
    EXPECT_EQ(ReadAll(installed), ReadAll(source));
    EXPECT_EQ(InstalledConfig().SkinFile(), QStringLiteral("Blue.ims"));
}

TEST_F(SkinInstallTest, NoLeavesTheDataFolderAndTheConfigurationUntouched) {
    WriteConfig(QStringLiteral("Qiro.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))
                  ->SaveToFile(install.DataPath(QStringLiteral("Old.ims")), prompts),
              1);
    const QString source = SavedSkin(QStringLiteral("New.ims"), QStringLiteral("蓝色"));
    const Folder before = Snapshot(install.DataFolder());
    // Overrides the default Yes for the one question this install asks.
    prompts.messageAnswers = {MessageAnswer::No};
    prompts.messages.clear();

    // Declined is kept apart from Refused: the user stopped the install, not a failed check.
    EXPECT_EQ(Install(source), InstallOutcome::Declined);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(Snapshot(install.DataFolder()), before);
    EXPECT_TRUE(InstallHistoryEntries().isEmpty());
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(SkinInstallTest, InstallsTheFileAsLastSavedNotTheEditsInMemory) {
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    CSkinData skin;
    ASSERT_EQ(skin.LoadFromFile(source), 1);
    // From here the skin in memory differs from its file, so the comparison below shows which of
    // the two was installed.
    skin.PutPicture(VertCand, SolidPicture(8, 8, Qt::red)); // an unsaved edit
    prompts.messages.clear();

    EXPECT_EQ(InstallSkin(source, skin, prompts), InstallOutcome::Installed);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(ReadAll(install.DataPath(QStringLiteral("Blue.ims"))), ReadAll(source));
}

TEST_F(SkinInstallTest, ReinstallingTheInstalledFileItselfKeepsIt) {
    // The designer opened the installed file and installs it again: the copy onto itself
    // must not lose it.
    const QString installed = install.DataPath(QStringLiteral("Blue.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))->SaveToFile(installed, prompts), 1);
    // Read before installing, since afterwards source and target are the same file and comparing
    // them would prove nothing.
    const QByteArray bytes = ReadAll(installed);

    EXPECT_EQ(Install(installed), InstallOutcome::Installed);
    EXPECT_EQ(ReadAll(installed), bytes);
}

} // namespace
