#pragma once

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

// A tmpfs of a given size mounted at a folder for the life of the object: a disk that fills up,
// or a mount point that cannot be renamed or removed. Needs root (tests run as root; where the
// mount is refused, Mounted() is false and Why() says so, for GTEST_SKIP).
class MountedTmpfs {
public:
    MountedTmpfs(const QString& folder, const QByteArray& size)
        : m_folder(QFile::encodeName(folder)) {
        const QByteArray options = "size=" + size + ",mode=755";
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0)
            m_mounted = true;
        else
            m_why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~MountedTmpfs() { Unmount(); }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Why() const { return m_why; }
    // The mount moves with a rename of a folder above it: unmount it where it went.
    void MovedTo(const QString& folder) { m_folder = QFile::encodeName(folder); }
    void Unmount() {
        if (m_mounted && ::umount2(m_folder.constData(), MNT_DETACH) == 0)
            m_mounted = false;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    std::string m_why;
};
