#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kFillerName = QStringLiteral("filler");

} // namespace

SmallDisk::SmallDisk(int kilobytes) {
    m_root = m_folder.filePath(QStringLiteral("disk"));
    if (!m_folder.isValid() || !QDir().mkdir(m_root)) {
        m_skipReason = QStringLiteral("no temporary folder for the disk");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(m_root).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        m_skipReason = QStringLiteral("cannot mount a small tmpfs (needs root): ") +
                       QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_root).constData(), MNT_DETACH);
}

QString SmallDisk::Path(const QString& name) const {
    return m_root + u'/' + name;
}

bool SmallDisk::FillLeaving(qint64 bytesLeft) {
    QFile filler(Path(kFillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(m_root).constData(), &disk) != 0)
        return false;
    const qint64 blockSize = qint64(disk.f_frsize);
    const qint64 blocksToFree = (bytesLeft + blockSize - 1) / blockSize - qint64(disk.f_bavail);
    if (blocksToFree > 0 &&
        !filler.resize(std::max<qint64>(0, filler.size() - blocksToFree * blockSize)))
        return false;
    return true;
}

QStringList SmallDisk::Names() const {
    QStringList names =
        QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(kFillerName);
    return names;
}
