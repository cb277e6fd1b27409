#include "recent_skins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

// The recent list writes the settings file only when it changes: the file is written durably,
// which costs the editor's first frame tens of milliseconds on a busy disk.

namespace {

// Watches the settings file's folder: every write of the settings creates a file there.
class SettingsWrites {
public:
    SettingsWrites() {
        QSettings settings;
        settings.sync();
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const QByteArray folder = QFile::encodeName(QFileInfo(settings.fileName()).absolutePath());
        QDir().mkpath(QFileInfo(settings.fileName()).absolutePath());
        inotify_add_watch(m_fd, folder.constData(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SettingsWrites() { ::close(m_fd); }
    SettingsWrites(const SettingsWrites&) = delete;
    SettingsWrites& operator=(const SettingsWrites&) = delete;
    // True when anything was written since the last call.
    bool Any() {
        QSettings().sync();
        alignas(inotify_event) char events[4096];
        bool any = false;
        while (::read(m_fd, events, sizeof events) > 0)
            any = true;
        return any;
    }

private:
    int m_fd = -1;
};

TEST(RecentSkinsTest, RememberingWhatIsRememberedAlreadyWritesNothing) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("First.ims"));
    const QString second = dir.filePath(QStringLiteral("Second.ims"));
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SettingsWrites writes;
    RecentSkins recent;
    recent.Add(first);
    recent.SetLastFolder(dir.path());
    ASSERT_TRUE(writes.Any());

    recent.Add(first);
    recent.SetLastFolder(dir.path());
    EXPECT_FALSE(writes.Any());

    recent.Add(second);
    EXPECT_TRUE(writes.Any());
    EXPECT_EQ(recent.Files(), (QStringList{second, first}));
    EXPECT_EQ(recent.LastFolder(), dir.path());
}

} // namespace
