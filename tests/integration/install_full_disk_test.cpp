// qiro-skin install on a full disk: the data folder and the install history each on a small
// memory file system of their own, filled up to what the case leaves free. An install that
// cannot write what it must leaves the data folder and the history as they were and says so.
#include "fake_installation.h"
#include "fake_service.h"
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "small_disk.h"
#include "test_skins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr qint64 kPage = 4096;

qint64 Pages(qint64 bytes) {
    return (bytes + kPage - 1) / kPage;
}

// Every file under `folder` by relative path, with its bytes. The filler and the history's
// lock and sequence note are left out: the note counts the numbers taken, also by an entry
// that was removed again, so that no number is given twice.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder,
                    QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (name == SmallDisk::FillerName() || name == QLatin1String(".lock") ||
            name == QLatin1String(".sequence"))
            continue;
        files[QDir(folder).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<folder>") : ReadAll(path);
    }
    return files;
}

std::string Names(const std::map<QString, QByteArray>& files) {
    std::string names;
    for (const auto& [name, bytes] : files)
        names += " " + name.toStdString();
    return names;
}

class InstallFullDiskTest : public testing::Test {
protected:
    QString SavedSkin(const QString& fileName, const QString& name) {
        const QString path = install.WorkPath(fileName);
        ScriptedPrompts prompts;
        EXPECT_EQ(MinimalSkin(name)->SaveToFile(path, prompts), 1);
        return path;
    }

    FakeInstallation install;
    FakeService service;
};

TEST_F(InstallFullDiskTest, AnInstallThatCannotWriteLeavesEverythingAsItWas) {
    const struct {
        const char* name;
        bool historyFull; // else the data folder
        bool replaces;    // installs over Blue.ims, else adds Red.ims
        bool roomForTheSkin;
        const char* message;
    } cases[] = {
        {"the skin copy", false, true, false, "皮肤文件复制失败，不能安装。"},
        {"the configuration", false, false, true, "霁川输入法配置文件无法写入，不能安装。"},
        {"the history", true, true, false, "无法保存安装记录，不能安装。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk data(256);
        SmallDisk history(256);
        SKIP_UNLESS_MOUNTED(data);
        ASSERT_TRUE(history.Mounted());
        FakeInstallation::WriteRecord(FakeInstallation::RecordFor(data.Root()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(history.Root()));

        // A first install, which succeeds, and a configuration with a tail of its own.
        const QString blue = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
        const ToolRun first = RunQiroSkin({QStringLiteral("install"), blue});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const QString config = QDir(data.Root()).filePath(QStringLiteral("Qiro.cfg"));
        ASSERT_TRUE(WriteAll(config, ReadAll(config) + QByteArray(6000, 't')));

        const QString source = c.replaces
                                   ? SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))
                                   : SavedSkin(QStringLiteral("Red.ims"), QStringLiteral("红色"));
        SmallDisk& full = c.historyFull ? history : data;
        ASSERT_TRUE(
            full.FillLeaving(c.roomForTheSkin ? Pages(QFileInfo(source).size()) * kPage : 0));
        const auto dataBefore = Snapshot(data.Root());
        const auto historyBefore = Snapshot(history.Root());

        const ToolRun run =
            RunQiroSkin({QStringLiteral("install"), source, QStringLiteral("--yes")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("安装成功"))) << run.out.toStdString();
        EXPECT_TRUE(Snapshot(data.Root()) == dataBefore) << Names(Snapshot(data.Root()));
        EXPECT_TRUE(Snapshot(history.Root()) == historyBefore) << Names(Snapshot(history.Root()));
    }
}

} // namespace
