/*
 * Keeps a recovery copy of the skin being edited and finds the copies whose writer is gone. A copy
 * is up to three files named by one key: the skin, the path it belongs to and a lock file. The
 * first Write for a path takes the lock and records the path; later ones for the same path only
 * save the skin again. The open descriptor stands for ownership, so Remove and LeftBehind both
 * depend on it.
 */
#include "skin_recovery.h"

#include "file_write.h"
#include "skin_data.h"
#include "unattended_prompts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A copy's files are named after its skin file, so that a file has one copy whichever run
// writes it; a skin never saved has one copy too.
QString KeyOf(const QString& skinPath) {
    // A relative and an absolute spelling of one path give the same key. The empty path stays
    // empty, so that it does not turn into the current folder.
    const QString absolute =
        skinPath.isEmpty() ? QString() : QFileInfo(skinPath).absoluteFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// O_CLOEXEC keeps a program started by the editor from inheriting the descriptor, which would hold
// the lock after the editor has ended.
int OpenLock(const QString& path, int flags) {
    return ::open(QFile::encodeName(path).constData(), flags | O_RDWR | O_CLOEXEC, 0600);
}

// The copy's own skin path is a few hundred bytes at most.
constexpr qint64 kMaxPathFileBytes = 64 * 1024;

} // namespace

SkinRecovery::SkinRecovery(QString folder) : m_folder(std::move(folder)) {}

SkinRecovery::~SkinRecovery() {
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SkinRecovery::DefaultFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return state + QStringLiteral("/qiro-skin-editor/recovery");
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/recovery");
}

QString SkinRecovery::FilePath(const QString& key, const char* suffix) const {
    return m_folder + u'/' + key + QLatin1String(suffix);
}

void SkinRecovery::RemoveFiles(const QString& key) const {
    for (const char* suffix : {".ims", ".path", ".lock"})
        QFile::remove(FilePath(key, suffix));
}

bool SkinRecovery::Write(CSkinData& skin, const QString& skinPath) {
    const QString key = KeyOf(skinPath);
    if (key != m_key || m_lockFd < 0) {
        // Gives up the copy under the old key first, since one descriptor can hold only one lock.
        Remove();
        if (!QDir().mkpath(m_folder))
            return false;
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const int fd = OpenLock(FilePath(key, ".lock"), O_CREAT);
        if (fd < 0)
            return false;
        // LOCK_NB makes this fail at once instead of waiting for the other editor to end.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd); // another editor that runs keeps this file's copy
            return false;
        }
        m_lockFd = fd;
        m_key = key;
        if (!WriteWholeFile(FilePath(key, ".path"), skinPath.toUtf8()))
            return false;
    }
    UnattendedPrompts quiet;
    return skin.SaveToFile(FilePath(key, ".ims"), quiet) != 0;
}

void SkinRecovery::Remove() {
    if (m_lockFd < 0)
        return;
    // The files go while the lock is still held, so no other run can take them for left behind.
    RemoveFiles(m_key);
    ::close(m_lockFd);
    m_lockFd = -1;
    m_key.clear();
}

std::vector<RecoveryCopy> SkinRecovery::LeftBehind() const {
    std::vector<RecoveryCopy> copies;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.ims")}, QDir::Files);
    for (const QString& name : names) {
        RecoveryCopy copy;
        copy.key = QFileInfo(name).completeBaseName();
        copy.copyPath = FilePath(copy.key, ".ims");
        // This run's own copy is in use, not left behind.
        if (copy.key == m_key)
            continue;
        // Without O_CREAT a missing lock file is not made anew: the open fails and the copy counts
        // as left behind.
        const int fd = OpenLock(FilePath(copy.key, ".lock"), 0);
        if (fd >= 0) {
            // A lock gained here is only a probe; closing the descriptor gives it back.
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
            if (held)
                continue; // its editor still runs
        }
        QFile pathFile(FilePath(copy.key, ".path"));
        if (pathFile.open(QIODevice::ReadOnly))
            copy.skinPath = QString::fromUtf8(pathFile.read(kMaxPathFileBytes));
        copy.written = QFileInfo(copy.copyPath).lastModified();
        const QFileInfo skin(copy.skinPath);
        // A copy written at 10:00 goes if its skin file was changed at 10:05. It stays if the skin
        // file is gone or its path is unknown.
        if (!copy.skinPath.isEmpty() && skin.exists() && skin.lastModified() > copy.written) {
            Discard(copy); // saved since
            continue;
        }
        copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
    return copies;
}

void SkinRecovery::Discard(const RecoveryCopy& copy) const {
    RemoveFiles(copy.key);
}
