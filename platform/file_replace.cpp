#include "file_replace.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest a 64-bit number written in base 36 takes.
constexpr qsizetype kRandomPartLength = 13;

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool StatusOf(const QString& path, struct stat& status) {
    return ::lstat(Encoded(path).constData(), &status) == 0;
}

// Root may give any owner; others may at most give a group they belong to. Where neither is
// allowed, the file keeps the process's own owner.
void GiveOwner(int fd, const struct stat& from) {
    if (::fchown(fd, from.st_uid, from.st_gid) != 0 && ::fchown(fd, uid_t(-1), from.st_gid) != 0)
        return;
}

// The new file's name without its random part: ".NAME.new-", or ".new-" where a long NAME
// would take the whole name past the longest a folder holds.
QString NewFileStem(const QString& target) {
    const QFileInfo info(target);
    const QString stem = QStringLiteral(".") + info.fileName() + QStringLiteral(".new-");
    const bool fits = Encoded(stem).size() + kRandomPartLength <= NAME_MAX;
    return info.path() + u'/' + (fits ? stem : QStringLiteral(".new-"));
}

} // namespace

EntryKind EntryKindAt(const QString& path) {
    struct stat status {};
    if (!StatusOf(path, status))
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
    return S_ISREG(status.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

namespace {

// A descriptor of a file opened for reading, closed with the object.
class ReadDescriptor {
public:
    ReadDescriptor() = default;
    ~ReadDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;

    // Opens `path` and checks that what was opened is a regular file.
    FileReadResult Open(const QString& path, Links links) {
        // O_NONBLOCK: opening a FIFO would otherwise wait for a writer. O_NOCTTY: a terminal
        // opened here must not become the process's controlling terminal.
        int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
        if (links == Links::Refuse)
            flags |= O_NOFOLLOW;
        m_fd = ::open(Encoded(path).constData(), flags);
        if (m_fd < 0) {
            switch (errno) {
            case ENOENT:
            case ENOTDIR:
                return FileReadResult::NoSuchFile;
            case ELOOP: // a link at the name, with O_NOFOLLOW
            case ENXIO: // a socket, or a device without its driver
                return FileReadResult::NotRegularFile;
            default:
                return FileReadResult::CannotOpen;
            }
        }
        if (::fstat(m_fd, &m_status) != 0)
            return FileReadResult::CannotOpen;
        return S_ISREG(m_status.st_mode) ? FileReadResult::Ok : FileReadResult::NotRegularFile;
    }

    // Hands the descriptor over to `file`.
    bool MoveInto(QFile& file) {
        if (!file.open(m_fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return false;
        m_fd = -1;
        return true;
    }

    // Reads to the end, at most `maxBytes`.
    FileRead ReadAll(qint64 maxBytes) const {
        const qint64 shownSize = m_status.st_size;
        if (shownSize > maxBytes)
            return {FileReadResult::TooLarge, {}};
        // Room for the size shown and one byte more, so that a file of that size is seen to
        // end without a second buffer; past that the buffer grows, up to one byte over the cap.
        QByteArray bytes(std::max<qint64>(shownSize, 0) + 1, Qt::Uninitialized);
        qint64 done = 0;
        for (;;) {
            if (done == bytes.size()) {
                if (done > maxBytes)
                    return {FileReadResult::TooLarge, {}};
                bytes.resize(std::min(std::max(2 * done, done + kReadBlock), maxBytes + 1));
            }
            const ssize_t got = ::read(m_fd, bytes.data() + done, std::size_t(bytes.size() - done));
            if (got == 0)
                break;
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return {FileReadResult::CannotOpen, {}};
            }
            done += got;
        }
        bytes.truncate(done);
        return {FileReadResult::Ok, std::move(bytes)};
    }

private:
    static constexpr qint64 kReadBlock = 64 * 1024;

    int m_fd = -1;
    struct stat m_status {};
};

} // namespace

bool OpenRegularFile(QFile& file, const QString& path, Links links) {
    ReadDescriptor opened;
    return opened.Open(path, links) == FileReadResult::Ok && opened.MoveInto(file);
}

FileRead ReadRegularFile(const QString& path, qint64 maxBytes, Links links) {
    ReadDescriptor opened;
    if (const FileReadResult result = opened.Open(path, links); result != FileReadResult::Ok)
        return {result, {}};
    return opened.ReadAll(maxBytes);
}

QString DescribeFileRead(FileReadResult result) {
    switch (result) {
    case FileReadResult::Ok:
        return QStringLiteral("the file was read");
    case FileReadResult::NoSuchFile:
        return QStringLiteral("no such file");
    case FileReadResult::NotRegularFile:
        return QStringLiteral("not a regular file (a folder, FIFO, device or socket)");
    case FileReadResult::CannotOpen:
        return QStringLiteral("the file cannot be opened or read");
    case FileReadResult::TooLarge:
        return QStringLiteral("the file is too large");
    }
    return QStringLiteral("unknown failure");
}

CReplacingFile::CReplacingFile(const QString& target) : m_target(target) {}

CReplacingFile::~CReplacingFile() {
    m_file.close();
    if (!m_newPath.isEmpty())
        ::unlink(Encoded(m_newPath).constData());
}

bool CReplacingFile::Fail(int error) {
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

bool CReplacingFile::Open() {
    const QString stem = NewFileStem(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            stem + QString::number(QRandomGenerator::global()->generate64(), 36);
        // O_EXCL never opens anything that is there already, a link included.
        const int fd = ::open(Encoded(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Fail(errno);
        }
        m_newPath = candidate;
        // Unbuffered: a buffer flushed only on close would hide a full disk from the caller.
        if (m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                        QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
        return Fail(EIO);
    }
    return Fail(EEXIST);
}

bool CReplacingFile::Write(QByteArrayView bytes) {
    if (!m_file.isOpen())
        return Fail(EBADF);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write that stops short is tried again for the rest, which then gives the reason.
        errno = 0;
        const qint64 written = m_file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return Fail(errno);
        done += qsizetype(written);
    }
    return true;
}

void CReplacingFile::GiveOwnerAndMode() {
    const int fd = m_file.handle();
    struct stat old {};
    if (StatusOf(m_target, old) && S_ISREG(old.st_mode)) {
        GiveOwner(fd, old);
        // After the owner: a change of owner clears the set-id bits.
        ::fchmod(fd, old.st_mode & 07777);
        return;
    }
    struct stat folder {};
    if (::stat(Encoded(QFileInfo(m_target).path()).constData(), &folder) == 0)
        GiveOwner(fd, folder);
}

bool CReplacingFile::Commit() {
    if (m_error != 0 || m_newPath.isEmpty() || !m_file.isOpen())
        return Fail(EBADF);
    errno = 0;
    if (!m_file.flush())
        return Fail(errno);
    GiveOwnerAndMode();
    // The sync reports what the file system could not store, on some only now.
    if (::fsync(m_file.handle()) != 0)
        return Fail(errno);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return Fail(EIO);
    if (::rename(Encoded(m_newPath).constData(), Encoded(m_target).constData()) != 0)
        return Fail(errno);
    m_newPath.clear();
    return true;
}

int CopyRemainder(QIODevice& from, QIODevice& to) {
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray block;
    while (!from.atEnd()) {
        block = from.read(kBlock);
        if (block.isEmpty())
            return from.atEnd() ? 1 : 0;
        if (to.write(block) != block.size())
            return 0;
    }
    return 1;
}

int CopyFileReplacing(const QString& source, const QString& target, Links sourceLinks) {
    QFile in;
    if (!OpenRegularFile(in, source, sourceLinks))
        return 0;
    CReplacingFile out(target);
    if (!out.Open() || !CopyRemainder(in, out.Device()))
        return 0;
    return out.Commit() ? 1 : 0;
}

int WriteFileReplacing(const QString& target, const QByteArray& bytes) {
    CReplacingFile out(target);
    return out.Open() && out.Write(bytes) && out.Commit() ? 1 : 0;
}
