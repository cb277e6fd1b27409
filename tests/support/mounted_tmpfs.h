#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

// A tmpfs of a given size mounted at a folder for the life of the object: a disk that fills up,
// or a mount point that cannot be renamed or removed. Needs root (tests run as root; where the
// mount is refused, Mounted() is false and Why() says so, for GTEST_SKIP). The mount moves with
// a rename of a folder above it, so it is unmounted wherever it went, found by its mount id.
class MountedTmpfs {
public:
    MountedTmpfs(const QString& folder, const QByteArray& size) {
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray options = "size=" + size + ",mode=755";
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) != 0) {
            m_why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        for (const QList<QByteArray>& fields : MountTable()) {
            if (fields[4] == path)
                m_id = fields[0]; // the last one there is ours
        }
    }
    ~MountedTmpfs() {
        for (const QList<QByteArray>& fields : MountTable()) {
            if (fields[0] == m_id)
                ::umount2(fields[4].constData(), MNT_DETACH);
        }
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool Mounted() const { return !m_id.isEmpty(); }
    const std::string& Why() const { return m_why; }

private:
    // The lines of /proc/self/mountinfo split at blanks: 0 the mount id, 4 the mount point.
    static QList<QList<QByteArray>> MountTable() {
        QFile file(QStringLiteral("/proc/self/mountinfo"));
        QList<QList<QByteArray>> table;
        if (!file.open(QIODevice::ReadOnly))
            return table;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() > 4)
                table.push_back(fields);
        }
        return table;
    }

    QByteArray m_id;
    std::string m_why;
};
