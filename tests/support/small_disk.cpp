/*
 * Mounts a small tmpfs below a temporary folder and controls how much room is left on it. The
 * constructor either mounts the disk or records a reason for skipping. FillLeaving then writes a
 * filler file until the disk is full and shortens it to give back the space asked for.
 */
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <sys/statvfs.h>
#include <unistd.h>

SmallDisk::SmallDisk(int kilobytes) {
    m_root = m_folder.filePath(QStringLiteral("disk"));
    if (!m_folder.isValid() || !QDir().mkdir(m_root)) {
        m_skipReason = QStringLiteral("no temporary folder for the disk");
        return;
    }
    // m_mount is declared after m_folder and so destroyed before it: the disk is unmounted before
    // the temporary folder is removed.
    m_mount = std::make_unique<MountedTmpfs>(m_root, QByteArray::number(kilobytes) + "k");
    if (!m_mount->Mounted())
        m_skipReason = QString::fromStdString(m_mount->Why()) + QStringLiteral(" (needs root)");
}

QString SmallDisk::Path(const QString& name) const {
    return m_root + u'/' + name;
}

bool SmallDisk::FillLeaving(qint64 bytesLeft) {
    QFile filler(Path(FillerName()));
    // Opening truncates a filler from an earlier call; unbuffered writes make a full disk show at
    // once as a short or failed write.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(m_root).constData(), &disk) != 0)
        return false;
    const qint64 blockSize = qint64(disk.f_frsize);
    // Rounds up to whole blocks: with 4096-byte blocks, 5000 bytes left and none free, 9095 / 4096
    // gives 2, so the filler shrinks by 8192 bytes.
    const qint64 blocksToFree = (bytesLeft + blockSize - 1) / blockSize - qint64(disk.f_bavail);
    if (blocksToFree > 0 &&
        !filler.resize(std::max<qint64>(0, filler.size() - blocksToFree * blockSize)))
        return false;
    return true;
}

QStringList SmallDisk::Names() const {
    QStringList names =
        QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(FillerName());
    return names;
}
