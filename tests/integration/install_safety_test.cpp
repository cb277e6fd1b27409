// What an install refuses to touch: links at the names it writes, files that are not regular,
// the input method's own files, folders that are not named from the root; what it keeps of the
// files it replaces; and how long it waits for the service.
#include "config_file.h"
#include "install_fixture.h"
#include "install_history.h"
#include "install_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;

const QString kUnreadableConfig = QStringLiteral("霁川输入法配置文件无法读取，不能安装。");

struct stat StatusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

bool IsRegularFile(const QString& path) {
    return S_ISREG(StatusOf(path).st_mode);
}

// Runs `step` in a child process as the unprivileged user; whether it succeeded there.
bool SucceedsAsNobody(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

class InstallSafetyTest : public InstallFixture {
protected:
    QString LastMessage() const {
        return prompts.messages.empty() ? QString() : prompts.messages.back().text;
    }
    // A file outside the data folder that a link in it may point to.
    QString Elsewhere(const char* name) const {
        QDir().mkpath(install.WorkPath(QStringLiteral("elsewhere")));
        return install.WorkPath(QStringLiteral("elsewhere/") + QString::fromLatin1(name));
    }
};

TEST_F(InstallSafetyTest, LinkAtTheTargetNameCountsAsInstalledAndIsReplacedItself) {
    const QString target = Elsewhere("target.ims");
    ASSERT_TRUE(WriteAll(target, "the file the link leads to"));
    const struct {
        const char* what;
        QString linkTo;
    } cases[] = {{"link to a file", target}, {"dangling link", Elsewhere("none.ims")}};
    for (const auto& c : cases) {
        const QString link = install.DataPath(QStringLiteral("Blue.ims"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.linkTo, link)) << c.what;
        const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));

        EXPECT_EQ(Install(source), InstallOutcome::Installed) << c.what;
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ(prompts.messages.front().text,
                  link + QStringLiteral("已存在。\r\n是否要替换它？"))
            << c.what;
        EXPECT_TRUE(IsRegularFile(link)) << c.what;
        EXPECT_EQ(ReadAll(link), ReadAll(source)) << c.what;
        EXPECT_EQ(ReadAll(target), QByteArray("the file the link leads to")) << c.what;
        EXPECT_FALSE(QFileInfo::exists(Elsewhere("none.ims"))) << c.what;
    }
}

TEST_F(InstallSafetyTest, NameCheckDoesNotFollowLinksOutOfTheFolder) {
    // A skin of the same name elsewhere, reached through a link: not an installed skin.
    const QString elsewhere = Elsewhere("Other.ims");
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))->SaveToFile(elsewhere, prompts), 1);
    ASSERT_TRUE(QFile::link(elsewhere, install.DataPath(QStringLiteral("Other.ims"))));
    const QByteArray before = ReadAll(elsewhere);

    EXPECT_EQ(Install(SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))),
              InstallOutcome::Installed);
    EXPECT_EQ(prompts.messages.size(), 1u) << LastMessage().toStdString(); // no question
    EXPECT_TRUE(IsRegularFile(install.DataPath(QStringLiteral("Blue.ims"))));
    EXPECT_EQ(ReadAll(elsewhere), before);
}

TEST_F(InstallSafetyTest, ConfigurationThatIsNotARegularFileIsRefused) {
    const QString target = Elsewhere("settings");
    const QByteArray targetBytes(400, 'x');
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"link to a file", [&](const QString& at) { return QFile::link(target, at); }},
        {"dangling link", [&](const QString& at) { return QFile::link(Elsewhere("no"), at); }},
        // Opening a FIFO for reading waits for a writer: the install would never end.
        {"FIFO",
         [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; }},
    };
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteAll(target, targetBytes));
        QFile::remove(install.ConfigPath());
        ASSERT_TRUE(c.make(install.ConfigPath())) << c.what;

        EXPECT_EQ(Install(source), InstallOutcome::Refused) << c.what;
        EXPECT_EQ(LastMessage(), kUnreadableConfig) << c.what;
        EXPECT_EQ(ReadAll(target), targetBytes) << c.what;
        EXPECT_FALSE(QFileInfo::exists(install.DataPath(QStringLiteral("Blue.ims")))) << c.what;
        EXPECT_FALSE(IsRegularFile(install.ConfigPath())) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(Elsewhere("no")));
    EXPECT_TRUE(InstallHistoryEntries().isEmpty());
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(InstallSafetyTest, ReplacedFilesKeepTheirMode) {
    ASSERT_EQ(WriteConfigFile(install.ConfigPath(), DefaultConfigRecord()), 1);
    const QString installed = install.DataPath(QStringLiteral("Blue.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("旧"))->SaveToFile(installed, prompts), 1);
    // Unusual modes, so that a default cannot pass for them. Root reads anything, so it can
    // also replace a file nobody may read.
    const mode_t configMode = ::geteuid() == 0 ? 0000 : 0604;
    ASSERT_EQ(::chmod(QFile::encodeName(install.ConfigPath()).constData(), configMode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(installed).constData(), 0640), 0);

    EXPECT_EQ(Install(SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))),
              InstallOutcome::Installed)
        << LastMessage().toStdString();
    EXPECT_EQ(StatusOf(install.ConfigPath()).st_mode & 07777, configMode);
    EXPECT_EQ(StatusOf(installed).st_mode & 07777, mode_t(0640));
}

TEST_F(InstallSafetyTest, ReplacedAndNewFilesKeepTheOwnerOfTheUsersDataFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file another user as its owner";
    // A data folder of the user nobody, holding that user's skin; root installs into it.
    const QByteArray data = QFile::encodeName(install.DataFolder());
    const QString installed = install.DataPath(QStringLiteral("Blue.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("旧"))->SaveToFile(installed, prompts), 1);
    ASSERT_EQ(::chown(QFile::encodeName(installed).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(data.constData(), kNobody, kNobody), 0);

    EXPECT_EQ(Install(SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))),
              InstallOutcome::Installed);
    for (const QString& path : {installed, install.ConfigPath()}) {
        EXPECT_EQ(StatusOf(path).st_uid, kNobody) << path.toStdString();
        EXPECT_EQ(StatusOf(path).st_gid, kNobody) << path.toStdString();
    }

    // The input method, running as that user, can still write its own configuration. The
    // process's temporary folder is private to root: the child needs a way through it.
    const QByteArray root = QFile::encodeName(QFileInfo(install.DataFolder()).path());
    ASSERT_EQ(::chmod(root.constData(), 0711), 0);
    const QByteArray config = QFile::encodeName(install.ConfigPath());
    EXPECT_TRUE(SucceedsAsNobody([&] {
        const int fd = ::open(config.constData(), O_WRONLY);
        return fd >= 0 && ::close(fd) == 0;
    }));
    ::chmod(root.constData(), 0700);
}

TEST_F(InstallSafetyTest, OnlyImsFilesThatAreNotTheInputMethodsOwnAreInstalled) {
    const QString notASkin = QStringLiteral("皮肤文件名必须以“.ims”结尾，不能安装。");
    const auto ownFile = [](const char* name) {
        return QStringLiteral("“%1”是霁川输入法自己的文件，不能作为皮肤安装。")
            .arg(QString::fromLatin1(name));
    };
    const struct {
        const char* fileName;
        QString refusal; // empty: installed
    } cases[] = {
        {"Qiro.cfg", notASkin},
        {"QiroUser.dat", notASkin},
        {"Blue.ims.txt", notASkin},
        {"Qiro.ims", ownFile("Qiro.ims")},
        {"qiroblue.IMS", ownFile("qiroblue.IMS")},
        {"Blue.IMS", QString()},
    };
    for (const auto& c : cases) {
        const QString fileName = QString::fromLatin1(c.fileName);
        const QString own = install.DataPath(fileName);
        ASSERT_TRUE(WriteAll(own, "the input method's own file"));
        const QString source = SavedSkin(fileName, QStringLiteral("皮肤 ") + fileName);
        prompts.messageAnswers = {MessageAnswer::Yes};

        if (c.refusal.isEmpty()) {
            EXPECT_EQ(Install(source), InstallOutcome::Installed) << c.fileName;
            continue;
        }
        EXPECT_EQ(Install(source), InstallOutcome::Refused) << c.fileName;
        EXPECT_EQ(LastMessage(), c.refusal) << c.fileName;
        EXPECT_EQ(prompts.messages.size(), 1u) << c.fileName; // refused before any question
        EXPECT_EQ(ReadAll(own), QByteArray("the input method's own file")) << c.fileName;
    }

    // A skin of the same name as the input method's own skin does not replace that either.
    const QString bundled = install.DataPath(QStringLiteral("QiroInk.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("水墨"))->SaveToFile(bundled, prompts), 1);
    const QByteArray bundledBytes = ReadAll(bundled);
    EXPECT_EQ(Install(SavedSkin(QStringLiteral("Ink.ims"), QStringLiteral("水墨"))),
              InstallOutcome::Refused);
    EXPECT_EQ(LastMessage(), ownFile("QiroInk.ims"));
    EXPECT_EQ(ReadAll(bundled), bundledBytes);
    EXPECT_FALSE(QFileInfo::exists(install.DataPath(QStringLiteral("Ink.ims"))));
}

TEST_F(InstallSafetyTest, EmptyOrRelativeDataFolderIsNotInstalled) {
    const QString source = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
    // The current folder is where a relative data folder would lead.
    const QString current = QDir::currentPath();
    const QString here = install.WorkPath(QStringLiteral("current"));
    ASSERT_TRUE(QDir().mkpath(here) && QDir::setCurrent(here));
    for (const char* record : {"DataLocation=\n", "DataLocation=QiroData\n",
                               "DataLocation=./data\n", "SetupLocation=qiro\n"}) {
        FakeInstallation::WriteRecord(QStringLiteral("[General]\n") + QString::fromLatin1(record));
        QString folder = QStringLiteral("unchanged");
        EXPECT_EQ(GetDataFolder(folder), 0) << record;
        QString config;
        GetInstalledFilePath(ConfigFile, config);
        EXPECT_TRUE(config.isEmpty()) << record;

        EXPECT_EQ(Install(source), InstallOutcome::Refused) << record;
        EXPECT_EQ(LastMessage(), QStringLiteral("没有找到霁川输入法安装文件夹，不能安装。"))
            << record;
    }
    EXPECT_TRUE(QDir::current().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QDir::setCurrent(current);
}

// A first install sends two messages (the new configuration, then the skin set). Together they
// wait no longer than the bounds of one; the bounds are shortened here so the test stays quick.
TEST(InstallServiceWaits, BoundTheWholeInstallNotEachMessage) {
    // Long enough that the install's own work (writes and syncs) on a loaded machine stays
    // small beside it.
    constexpr auto kBound = 1000ms;
    for (const auto mode : {FakeService::Mode::Silent, FakeService::Mode::NeverAccept}) {
        FakeInstallation install;
        FakeService service(mode, mode == FakeService::Mode::NeverAccept ? 0 : 16);
        const int filler =
            mode == FakeService::Mode::NeverAccept ? FakeService::QueueConnection() : -1;
        ScriptedPrompts prompts;
        const QString source = install.WorkPath(QStringLiteral("Blue.ims"));
        ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))->SaveToFile(source, prompts), 1);
        CSkinData skin;
        ASSERT_EQ(skin.LoadFromFile(source), 1);

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(InstallSkin(source, skin, prompts, ServiceBounds{kBound, kBound}),
                  InstallOutcome::Installed);
        const auto waited = std::chrono::steady_clock::now() - start;
        // Each message waiting its own bound would take twice as long.
        EXPECT_GE(waited, kBound) << int(mode);
        EXPECT_LT(waited, kBound * 7 / 4) << int(mode);
        if (filler >= 0)
            ::close(filler);
    }
}

} // namespace
