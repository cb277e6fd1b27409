#pragma once

#include "mounted_tmpfs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A file system of a few kilobytes of its own (a tmpfs mounted in a fresh temporary folder,
// unmounted when the object goes), to show what a full disk does to a write. Mounting needs
// root; where it is not permitted, Mounted() is false and SkipReason() says why.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mount && m_mount->Mounted(); }
    QString SkipReason() const { return m_skipReason; }
    QString Root() const { return m_root; }
    QString Path(const QString& name) const;

    // Fills the disk up to `bytesLeft` free bytes with a file of its own; false when it could
    // not. The free space is counted in the file system's blocks.
    bool FillLeaving(qint64 bytesLeft);
    // The file FillLeaving fills the disk with, in the root.
    static QString FillerName() { return QStringLiteral("filler"); }
    // Every name in the disk's root but the filler, hidden ones included (a left-behind new
    // file shows).
    QStringList Names() const;

private:
    QTemporaryDir m_folder;
    QString m_root;
    std::unique_ptr<MountedTmpfs> m_mount;
    QString m_skipReason;
};

// Skips the test when the disk could not be mounted.
#define SKIP_UNLESS_MOUNTED(disk)                                                                  \
    do {                                                                                           \
        if (!(disk).Mounted())                                                                     \
            GTEST_SKIP() << (disk).SkipReason().toStdString();                                     \
    } while (false)
