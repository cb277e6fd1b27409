#include "config_file.h"
#include "fake_installation.h"
#include "fake_service.h"
#include "install_history.h"
#include "scripted_prompts.h"
#include "skin_install.h"
#include "test_skins.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class InstallHistoryTest : public testing::Test {
protected:
    // Saves a skin of that name into the work folder and installs it, answering Yes.
    void InstallSkinFile(const QString& fileName, const QString& name) {
        const QString path = install.WorkPath(fileName);
        const auto skin = MinimalSkin(name);
        ASSERT_EQ(skin->SaveToFile(path, prompts), 1);
        ASSERT_EQ(InstallSkin(path, *skin, prompts), InstallOutcome::Installed);
    }
    QString InstalledConfigSkin() const {
        ImeConfigRecord record;
        ReadConfigFile(install.ConfigPath(), record);
        return record.SkinFile();
    }
    QString Data(const char* name) const { return install.DataPath(QString::fromUtf8(name)); }

    FakeInstallation install;
    FakeService service;
    ScriptedPrompts prompts;
};

TEST_F(InstallHistoryTest, RestorePutsBackTheReplacedSkinAndConfiguration) {
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    const QByteArray firstSkin = ReadAll(Data("Blue.ims"));
    const QByteArray firstConfig =
        ReadAll(install.ConfigPath()) + QByteArray("tail of the input method");
    ASSERT_TRUE(WriteAll(install.ConfigPath(), firstConfig));
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("新蓝色")); // replaces it
    ASSERT_NE(ReadAll(Data("Blue.ims")), firstSkin);
    const size_t notified = service.Requests().size();

    const RestoreReport report = RestoreLastInstall();
    EXPECT_EQ(report.result, RestoreResult::Restored);
    EXPECT_EQ(report.skinFile, QStringLiteral("Blue.ims"));
    EXPECT_FALSE(report.skinRemoved);
    EXPECT_EQ(ReadAll(Data("Blue.ims")), firstSkin);
    EXPECT_EQ(ReadAll(install.ConfigPath()), firstConfig);
    EXPECT_EQ(service.Requests().size(), notified + 1);
    EXPECT_EQ(InstallHistoryEntries().size(), 1);
}

TEST_F(InstallHistoryTest, RestoreOfTheFirstInstallRemovesWhatItAdded) {
    ASSERT_TRUE(WriteAll(Data("Keep.ims"), "another skin"));
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));

    const RestoreReport report = RestoreLastInstall();
    EXPECT_EQ(report.result, RestoreResult::Restored);
    EXPECT_TRUE(report.skinRemoved);
    EXPECT_EQ(QDir(install.DataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Keep.ims")});
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::NothingToRestore);
}

TEST_F(InstallHistoryTest, KeepsTheLastFiveInstalls) {
    for (int i = 0; i < kInstallHistoryDepth + 2; ++i)
        InstallSkinFile(QStringLiteral("Skin%1.ims").arg(i), QStringLiteral("皮肤%1").arg(i));
    ASSERT_EQ(InstallHistoryEntries().size(), kInstallHistoryDepth);

    for (int i = kInstallHistoryDepth + 1; i >= 2; --i) {
        EXPECT_EQ(RestoreLastInstall().skinFile, QStringLiteral("Skin%1.ims").arg(i));
        EXPECT_EQ(InstalledConfigSkin(), QStringLiteral("Skin%1.ims").arg(i - 1));
    }
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::NothingToRestore);
    EXPECT_TRUE(QFileInfo::exists(Data("Skin1.ims")));
}

TEST_F(InstallHistoryTest, RestoreRefusesEntriesThatDoNotFit) {
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    const QString entry = InstallHistoryEntries().last();
    const QString manifestPath = QDir(entry).filePath(QStringLiteral("entry.json"));
    const QJsonObject manifest = QJsonDocument::fromJson(ReadAll(manifestPath)).object();
    const QByteArray installed = ReadAll(Data("Blue.ims"));

    // Another data folder now, then a file name that would leave the data folder.
    FakeInstallation::WriteRecord(FakeInstallation::RecordFor(install.WorkFolder()));
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::OtherDataFolder);
    FakeInstallation::WriteRecord(FakeInstallation::RecordFor(install.DataFolder()));
    QJsonObject escaping = manifest;
    escaping[QStringLiteral("skinFile")] = QStringLiteral("../elsewhere/Blue.ims");
    ASSERT_TRUE(WriteAll(manifestPath, QJsonDocument(escaping).toJson()));
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::Damaged);

    EXPECT_EQ(ReadAll(Data("Blue.ims")), installed);
    EXPECT_TRUE(QFileInfo::exists(install.WorkPath(QStringLiteral("Blue.ims"))));
    EXPECT_EQ(InstallHistoryEntries(), QStringList{entry});
}

} // namespace
