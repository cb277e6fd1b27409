/*
 * Checks how the folders of the input method are found from its installation record, and how file
 * indexes and path parts turn into full paths. Tests that need a record write one through
 * FakeInstallation, then ask ReadInstallInfo, GetDataFolder or GetInstalledFilePath. Without a
 * record these fail and leave the caller's values alone; a value missing from an existing record
 * falls back to a default.
 */
#include "fake_installation.h"
#include "install_location.h"

#include <gtest/gtest.h>

namespace {

TEST(InstallLocation, NoRecordMeansNotInstalledAndLeavesTheCallersValues) {
    FakeInstallation install;
    FakeInstallation::RemoveRecord();

    // Filled in beforehand, so that a write by the failing call would show.
    InstallInfo info{QStringLiteral("keep"), QStringLiteral("keep")};
    EXPECT_EQ(ReadInstallInfo(info), 0);
    EXPECT_EQ(info.dataFolder, QStringLiteral("keep"));
    QString folder = QStringLiteral("unchanged");
    EXPECT_EQ(GetDataFolder(folder), 0);
    EXPECT_EQ(folder, QStringLiteral("unchanged"));
    QString path;
    GetInstalledFilePath(ConfigFile, path);
    EXPECT_TRUE(path.isEmpty());
}

TEST(InstallLocation, RecordWithNeitherValueUsesTheDefaultFolders) {
    FakeInstallation install;
    // A record without values still counts as installed: the call gives 1, not 0 as with no
    // record.
    FakeInstallation::WriteRecord(QStringLiteral("[General]\n"));

    InstallInfo info;
    ASSERT_EQ(ReadInstallInfo(info), 1);
    EXPECT_EQ(info.setupFolder, QStringLiteral("/opt/Qiro"));
    EXPECT_EQ(info.dataFolder, QStringLiteral("/opt/Qiro/QiroData"));
    QString path;
    GetInstalledFilePath(ConfigFile, path);
    EXPECT_EQ(path, QStringLiteral("/opt/Qiro/QiroData/Qiro.cfg"));
}

TEST(InstallLocation, EntriesResolveIntoTheirFolders) {
    FakeInstallation install;
    // Only the data folder is given, so entries of the setup folder still resolve into the default
    // /opt/Qiro. The space in the path must survive.
    FakeInstallation::WriteRecord(QStringLiteral("[General]\nDataLocation=/srv/qiro data\n"));

    const struct {
        int index;
        const char* path;
    } cases[] = {
        {DefaultImcFile, "/srv/qiro data/Qiro.imc"},
        {DefaultSkinFile, "/srv/qiro data/Qiro.ims"},
        {ConfigFile, "/srv/qiro data/Qiro.cfg"},
        {kLastSetupFile, "/opt/Qiro/QiroUninstall"},           // the last entry of the setup folder
        {kLastSetupFile + 1, "/srv/qiro data/QiroPhrase.dat"}, // the first of the data folder
    };
    for (const auto& c : cases) {
        QString path;
        GetInstalledFilePath(c.index, path);
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.index;
    }
    QString outside = QStringLiteral("unchanged");
    // The count is one past the last valid index. Such an index leaves the caller's string as it
    // was.
    GetInstalledFilePath(kInstalledFileCount, outside);
    EXPECT_EQ(outside, QStringLiteral("unchanged"));
}

TEST(InstallLocation, SetupLocationAloneGivesTheDataFolderInsideIt) {
    FakeInstallation install;
    FakeInstallation::WriteRecord(QStringLiteral("[General]\nSetupLocation=/usr/lib/qiro/\n"));

    InstallInfo info;
    ASSERT_EQ(ReadInstallInfo(info), 1);
    // The trailing slash is kept as written, but the data folder made from it gets no second one.
    EXPECT_EQ(info.setupFolder, QStringLiteral("/usr/lib/qiro/"));
    EXPECT_EQ(info.dataFolder, QStringLiteral("/usr/lib/qiro/QiroData"));
}

TEST(InstallLocation, RecordIsReadAfreshOnEveryCall) {
    FakeInstallation install;
    FakeInstallation::WriteRecord(QStringLiteral("[General]\nDataLocation=/first\n"));
    QString folder;
    ASSERT_EQ(GetDataFolder(folder), 1);
    EXPECT_EQ(folder, QStringLiteral("/first"));

    // The new record must show in the next call, so a folder kept from the first read would fail
    // here.
    FakeInstallation::WriteRecord(QStringLiteral("[General]\nDataLocation=/the/second\n"));
    ASSERT_EQ(GetDataFolder(folder), 1);
    EXPECT_EQ(folder, QStringLiteral("/the/second"));
}

TEST(InstallLocation, NativeProgramFilesFolderCutsTheParenthesisedSuffix) {
    // The cut is at the first "(" and takes one more character before it. In "/opt (32)/x (y)" it
    // stands at index 5, so 4 characters stay: "/opt". In "/opt(x86)" it stands at index 4, so 3
    // stay: "/op". At index 0 nothing is left, and without a "(" the path is unchanged.
    const struct {
        const char* reported;
        const char* native;
    } cases[] = {
        {"/opt", "/opt"},
        {"", ""},
        {"C:\\Program Files (x86)", "C:\\Program Files"},
        {"/opt (32)/x (y)", "/opt"},
        {"/opt(x86)", "/op"}, // the character before "(" goes, whatever it is
        {"(x86)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativeProgramFilesFolder(QString::fromUtf8(c.reported)),
                  QString::fromUtf8(c.native))
            << c.reported;
    EXPECT_EQ(GetDefaultSetupFolder(), QStringLiteral("/opt/Qiro"));
}

TEST(InstallLocation, AppendPathPutsOneSlashBetweenTheParts) {
    // An empty folder adds no slash, so the name stays relative and does not become a path from
    // the root.
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/opt", "Qiro", "/opt/Qiro"},  {"/opt/", "Qiro", "/opt/Qiro"},
        {"/opt", "/Qiro", "/opt/Qiro"}, {"", "Qiro", "Qiro"},
        {"/", "Qiro", "/Qiro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.joined))
            << c.folder << " + " << c.name;
}

} // namespace
