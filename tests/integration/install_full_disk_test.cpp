// qiro-skin install on a full disk: the data folder and the install history each on a small
// memory file system of their own, filled up to what the case leaves free. An install that
// cannot write what it must leaves the data folder and the history as they were and says so.
#include "fake_installation.h"
#include "fake_service.h"
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "test_skins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

constexpr qint64 kPage = 4096;

qint64 Pages(qint64 bytes) {
    return (bytes + kPage - 1) / kPage;
}

// A memory file system of `size` mounted on a fresh folder for the life of the object.
class SmallDisk {
public:
    explicit SmallDisk(const char* size) {
        const QByteArray options = QByteArray("size=") + size + QByteArray(",mode=0755");
        m_mounted =
            m_folder.isValid() && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(),
                                          "tmpfs", 0, options.constData()) == 0;
        if (!m_mounted)
            m_error = std::strerror(errno);
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    const char* Error() const { return m_error; }
    QString Path() const { return m_folder.path(); }
    qint64 FreePages() const {
        struct statvfs status {};
        ::statvfs(QFile::encodeName(m_folder.path()).constData(), &status);
        return qint64(status.f_bavail) * qint64(status.f_frsize) / kPage;
    }
    // Takes all the free space but `pages`, in a file the snapshot leaves out.
    bool FillLeaving(qint64 pages) {
        const qint64 take = (FreePages() - pages) * kPage;
        QFile filler(QDir(m_folder.path()).filePath(QStringLiteral(".filler")));
        return take >= 0 && filler.open(QIODevice::WriteOnly | QIODevice::Append) &&
               filler.write(QByteArray(take, 'f')) == take && filler.flush() &&
               FreePages() == pages;
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    const char* m_error = "";
};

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
        if (name == QLatin1String(".filler") || name == QLatin1String(".lock") ||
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
        SmallDisk data("256k");
        SmallDisk history("256k");
        if (!data.IsMounted())
            GTEST_SKIP() << "cannot mount a memory file system here: " << data.Error();
        ASSERT_TRUE(history.IsMounted());
        FakeInstallation::WriteRecord(FakeInstallation::RecordFor(data.Path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(history.Path()));

        // A first install, which succeeds, and a configuration with a tail of its own.
        const QString blue = SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"));
        const ToolRun first = RunQiroSkin({QStringLiteral("install"), blue});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const QString config = QDir(data.Path()).filePath(QStringLiteral("Qiro.cfg"));
        ASSERT_TRUE(WriteAll(config, ReadAll(config) + QByteArray(6000, 't')));

        const QString source = c.replaces
                                   ? SavedSkin(QStringLiteral("Blue.ims"), QStringLiteral("蓝色"))
                                   : SavedSkin(QStringLiteral("Red.ims"), QStringLiteral("红色"));
        SmallDisk& full = c.historyFull ? history : data;
        ASSERT_TRUE(full.FillLeaving(c.roomForTheSkin ? Pages(QFileInfo(source).size()) : 0));
        const auto dataBefore = Snapshot(data.Path());
        const auto historyBefore = Snapshot(history.Path());

        const ToolRun run =
            RunQiroSkin({QStringLiteral("install"), source, QStringLiteral("--yes")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("安装成功"))) << run.out.toStdString();
        EXPECT_TRUE(Snapshot(data.Path()) == dataBefore) << Names(Snapshot(data.Path()));
        EXPECT_TRUE(Snapshot(history.Path()) == historyBefore) << Names(Snapshot(history.Path()));
    }
}

} // namespace
