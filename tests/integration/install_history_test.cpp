/*
 * Installs small skins into a fake installation, undoes the installs through the install history,
 * and compares the data folder, the configuration and the remaining entries with what was there
 * before. The usual path is InstallSkinFile, which makes InstallSkin record an entry, then
 * RestoreLastInstall, which takes back the newest entry and uses it up. Where a test needs entry
 * names or numbers that an install would not produce, PlantEntry writes a manifest straight into
 * the history folder. Tests that look at order depend on the numbers in the entry names and on the
 * .sequence note beside them.
 */
#include "config_file.h"
#include "fake_installation.h"
#include "fake_service.h"
#include "install_history.h"
#include "scripted_prompts.h"
#include "skin_install.h"
#include "test_skins.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class InstallHistoryTest : public testing::Test {
protected:
    // Saves a skin of that name into the work folder and installs it, answering Yes.
    void InstallSkinFile(const QString& fileName, const QString& name) {
        const QString path = install.WorkPath(fileName);
        const auto skin = MinimalSkin(name);
        // An ASSERT in a helper leaves only the helper. The calling test runs on after a failed
        // save or install, so later failures may just follow from this one.
        ASSERT_EQ(skin->SaveToFile(path, prompts), 1);
        ASSERT_EQ(InstallSkin(path, *skin, prompts), InstallOutcome::Installed);
    }
    QString InstalledConfigSkin() const {
        ImeConfigRecord record;
        ReadConfigFile(install.ConfigPath(), record);
        return record.SkinFile();
    }
    QString Data(const char* name) const { return install.DataPath(QString::fromUtf8(name)); }
    // An entry as an install that added `skinFile` to the data folder leaves it.
    void PlantEntry(const QString& name, const QString& skinFile) {
        // The entry holds a manifest and no kept copies, which fits a skin and a configuration
        // that did not exist before. No .sequence note is written, so the next number has to come
        // from the entry names.
        const QDir entry(QDir(InstallHistoryFolder()).filePath(name));
        ASSERT_TRUE(QDir().mkpath(entry.path()));
        const QJsonObject manifest{{QStringLiteral("dataFolder"), install.DataFolder()},
                                   {QStringLiteral("skinFile"), skinFile},
                                   {QStringLiteral("skinExisted"), false},
                                   {QStringLiteral("configExisted"), false}};
        ASSERT_TRUE(WriteAll(entry.filePath(QStringLiteral("entry.json")),
                             QJsonDocument(manifest).toJson()));
    }
    static quint64 NumberOf(const QString& entry) {
        // Gives 0 for a name that is not a number or does not fit 64 bits, so it serves for small
        // numbers only. The test of very large numbers compares names as text.
        return QFileInfo(entry).fileName().toULongLong();
    }

    FakeInstallation install;
    FakeService service;
    ScriptedPrompts prompts;
};

TEST_F(InstallHistoryTest, RestorePutsBackTheReplacedSkinAndConfiguration) {
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    const QByteArray firstSkin = ReadAll(Data("Blue.ims"));
    // The added tail makes the configuration differ from what an install writes, so only a byte
    // for byte copy kept by the second install can pass the comparison below.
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
    // Two installs made two entries and the restore used up one. The entry of the first install
    // stays.
    EXPECT_EQ(InstallHistoryEntries().size(), 1);
}

TEST_F(InstallHistoryTest, RestoreOfTheFirstInstallRemovesWhatItAdded) {
    ASSERT_TRUE(WriteAll(Data("Keep.ims"), "another skin"));
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));

    const RestoreReport report = RestoreLastInstall();
    EXPECT_EQ(report.result, RestoreResult::Restored);
    EXPECT_TRUE(report.skinRemoved);
    // The configuration did not exist before the install, so it has to go as well. Hidden files
    // are listed so that a leftover dot file would show up too.
    EXPECT_EQ(QDir(install.DataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Keep.ims")});
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::NothingToRestore);
}

TEST_F(InstallHistoryTest, KeepsTheLastFiveInstalls) {
    for (int i = 0; i < kInstallHistoryDepth + 2; ++i)
        InstallSkinFile(QStringLiteral("Skin%1.ims").arg(i), QStringLiteral("皮肤%1").arg(i));
    ASSERT_EQ(InstallHistoryEntries().size(), kInstallHistoryDepth);

    // With a depth of 5, Skin0 to Skin6 are installed and the entries of Skin2 to Skin6 remain.
    // The restores run from 6 down to 2, and each leaves the configuration naming the skin before
    // it, ending at Skin1.
    for (int i = kInstallHistoryDepth + 1; i >= 2; --i) {
        EXPECT_EQ(RestoreLastInstall().skinFile, QStringLiteral("Skin%1.ims").arg(i));
        EXPECT_EQ(InstalledConfigSkin(), QStringLiteral("Skin%1.ims").arg(i - 1));
    }
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::NothingToRestore);
    // The entry that could have removed Skin1.ims was pruned, so the file stays.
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
    // The right data folder is back, so the next refusal can only come from the file name.
    FakeInstallation::WriteRecord(FakeInstallation::RecordFor(install.DataFolder()));
    QJsonObject escaping = manifest;
    escaping[QStringLiteral("skinFile")] = QStringLiteral("../elsewhere/Blue.ims");
    ASSERT_TRUE(WriteAll(manifestPath, QJsonDocument(escaping).toJson()));
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::Damaged);

    EXPECT_EQ(ReadAll(Data("Blue.ims")), installed);
    // The work folder holds the source file under the same name. A restore that trusted the
    // changed record would have removed it there.
    EXPECT_TRUE(QFileInfo::exists(install.WorkPath(QStringLiteral("Blue.ims"))));
    EXPECT_EQ(InstallHistoryEntries(), QStringList{entry});
}

TEST_F(InstallHistoryTest, OrderIsTheSequenceNotTheClock) {
    // Entries named by the time of a clock that ran a day fast and was then corrected.
    const QDateTime tomorrow = QDateTime::currentDateTimeUtc().addDays(1);
    // These names contain a hyphen and so count as no number. Sorted as plain text they would come
    // after 0000000001, and the new install would look like the oldest entry.
    for (int i = 0; i < kInstallHistoryDepth; ++i)
        PlantEntry(tomorrow.addSecs(i).toString(QStringLiteral("yyyyMMdd-HHmmsszzz")),
                   QStringLiteral("Old%1.ims").arg(i));

    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    ASSERT_EQ(InstallHistoryEntries().size(), kInstallHistoryDepth);
    EXPECT_EQ(RestoreLastInstall().skinFile, QStringLiteral("Blue.ims"));
    EXPECT_FALSE(QFileInfo::exists(Data("Blue.ims")));

    // The number of a restored entry is not taken again.
    InstallSkinFile(QStringLiteral("Red.ims"), QStringLiteral("红色"));
    // After the restore this number is in no entry name any more, so only the .sequence note can
    // keep it from being given again.
    const quint64 restored = NumberOf(InstallHistoryEntries().last());
    ASSERT_EQ(RestoreLastInstall().result, RestoreResult::Restored);
    InstallSkinFile(QStringLiteral("Red.ims"), QStringLiteral("红色"));
    EXPECT_GT(NumberOf(InstallHistoryEntries().last()), restored);
}

TEST_F(InstallHistoryTest, SequenceNumbersHaveNoLargestValue) {
    // The newest entry before the install (or the noted last number), and the name the
    // install's entry must get: one more, however many digits that takes. Names of other
    // characters than ASCII digits are not numbers and sort before every numbered entry.
    const struct {
        const char* planted;
        // Content of the .sequence note, or null for none. The larger of note and entry counts: 5
        // with a note of 2^64 - 1 gives 2^64.
        const char* note;
        // Text, since some values exceed 64 bits. Numbers are padded to ten digits: 99 gives
        // 0000000100.
        const char* next;
    } cases[] = {
        {"9223372036854775807", nullptr, "9223372036854775808"},   // 2^63 - 1
        {"9999999999999999999", nullptr, "10000000000000000000"},  // the next has 20 digits
        {"18446744073709551615", nullptr, "18446744073709551616"}, // 2^64 - 1
        {"18446744073709551616", nullptr, "18446744073709551617"}, // 2^64
        {"5", "18446744073709551615", "18446744073709551616"},     // the note at 2^64 - 1
        {"00000000000000000000099", nullptr, "0000000100"},        // leading zeros
        {"12a", nullptr, "0000000001"},
        {"-5", nullptr, "0000000001"},
        {"１２", nullptr, "0000000001"}, // full-width digits
        {"١٢", nullptr, "0000000001"},   // Arabic-Indic digits
    };
    QDir history(InstallHistoryFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        // This also drops the .sequence note, which would otherwise carry the number of the case
        // before into this one.
        ASSERT_TRUE(history.removeRecursively());
        // Normally the restore of the case before has removed the file. This matters after a
        // failed case, so the result is not checked.
        QFile::remove(Data("Blue.ims"));
        PlantEntry(QString::fromUtf8(c.planted), QStringLiteral("Planted.ims"));
        if (c.note) {
            ASSERT_TRUE(WriteAll(history.filePath(QStringLiteral(".sequence")), c.note));
        }

        InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
        EXPECT_EQ(QFileInfo(InstallHistoryEntries().last()).fileName().toStdString(), c.next);
        EXPECT_EQ(RestoreLastInstall().skinFile, QStringLiteral("Blue.ims"));
        // Coming second shows that the planted entry sorts first, even where text order says
        // otherwise: 9999999999999999999 goes before 10000000000000000000.
        EXPECT_EQ(RestoreLastInstall().skinFile, QStringLiteral("Planted.ims"));
    }
}

TEST_F(InstallHistoryTest, RecordsAtOnceAllSucceedUnderNamesOfTheirOwn) {
    ASSERT_TRUE(WriteAll(Data("Blue.ims"), "installed"));
    constexpr int kThreads = 8;
    constexpr int kEach = 5;
    std::mutex mutex;
    QStringList made;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                const QString entry =
                    RecordInstallHistory(install.DataFolder(), QStringLiteral("Blue.ims"));
                // Taken only after the recording, so that the recordings really overlap. It guards
                // the list, which threads may not change at once.
                const std::lock_guard lock(mutex);
                if (entry.isEmpty())
                    ++failed;
                else
                    made << entry;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(failed, 0);
    // Two recordings that shared a name would shrink the list below 8 * 5 = 40.
    made.removeDuplicates();
    EXPECT_EQ(made.size(), kThreads * kEach);
    // All 40 stay although that is above the depth: recording alone does not prune.
    EXPECT_EQ(InstallHistoryEntries().size(), kThreads * kEach);
}

TEST_F(InstallHistoryTest, LinksInTheHistoryAreNeverPrunedThroughOrRestoredFrom) {
    const QString precious = install.WorkPath(QStringLiteral("precious"));
    ASSERT_TRUE(QDir().mkpath(precious));
    const QString notes = QDir(precious).filePath(QStringLiteral("notes.ims"));
    ASSERT_TRUE(WriteAll(notes, "private"));

    // A link that would sort as the oldest entry, and installs enough to prune it.
    const QString link = QDir(InstallHistoryFolder()).filePath(QStringLiteral("0000000000"));
    InstallSkinFile(QStringLiteral("Skin.ims"), QStringLiteral("皮肤"));
    // The install before has made the history folder, which the link needs. Its name, number 0,
    // sorts before the first real entry.
    ASSERT_TRUE(QFile::link(precious, link));
    for (int i = 0; i < kInstallHistoryDepth; ++i)
        InstallSkinFile(QStringLiteral("Skin%1.ims").arg(i), QStringLiteral("皮肤%1").arg(i));
    EXPECT_EQ(ReadAll(notes), QByteArray("private"));
    EXPECT_FALSE(InstallHistoryEntries().contains(link));

    // The newest entry's kept copies or manifest turned into links to the private file.
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    // The second install replaces a skin, so its entry holds a copy of the skin as well as the
    // configuration and the manifest. The first would have no skin.ims to swap.
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("新蓝色"));
    const QByteArray installed = ReadAll(Data("Blue.ims"));
    const QDir entry(InstallHistoryEntries().last());
    for (const char* kept : {"skin.ims", "Qiro.cfg", "entry.json"}) {
        const QString path = entry.filePath(QString::fromLatin1(kept));
        const QString aside = path + QStringLiteral(".aside");
        ASSERT_TRUE(QFile::rename(path, aside) && QFile::link(notes, path)) << kept;

        EXPECT_EQ(RestoreLastInstall().result, RestoreResult::Damaged) << kept;
        EXPECT_EQ(ReadAll(Data("Blue.ims")), installed) << kept;
        // QFile::rename does not overwrite, so the link goes first. With the real file back, the
        // next turn tests one link alone.
        ASSERT_TRUE(QFile::remove(path) && QFile::rename(aside, path)) << kept;
    }
    // The same entry restores once its own files are back, so the refusals above were due to the
    // links.
    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::Restored);
    EXPECT_EQ(ReadAll(notes), QByteArray("private"));
}

TEST_F(InstallHistoryTest, RestoreReplacesALinkInTheDataFolderNotItsTarget) {
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    const QByteArray first = ReadAll(Data("Blue.ims"));
    InstallSkinFile(QStringLiteral("Blue.ims"), QStringLiteral("新蓝色"));
    const QString elsewhere = install.WorkPath(QStringLiteral("elsewhere.ims"));
    ASSERT_TRUE(WriteAll(elsewhere, "not the input method's"));
    ASSERT_TRUE(QFile::remove(Data("Blue.ims")) && QFile::link(elsewhere, Data("Blue.ims")));

    EXPECT_EQ(RestoreLastInstall().result, RestoreResult::Restored);
    EXPECT_EQ(ReadAll(elsewhere), QByteArray("not the input method's"));
    // ReadAll follows links, so the content check below could not tell a restored file from a link
    // written through.
    EXPECT_FALSE(QFileInfo(Data("Blue.ims")).isSymLink());
    EXPECT_EQ(ReadAll(Data("Blue.ims")), first);
}

} // namespace
