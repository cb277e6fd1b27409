#include "file_write.h"

#include "file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Not QSaveFile: it buffers, and commit() renames the new file over the old one even when
// the last flush of that buffer failed (a full disk leaves a short file in the skin's place);
// nor does it say which errno stopped it.

namespace {

// As the system follows a link: at most this many in a row.
constexpr int kMaxLinksFollowed = 40;

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

FileWriteResult OpeningFailure(int error) {
    return FileWriteResult::SystemFailure(error, FileWriteResult::Stage::Opening);
}

// The name the content goes to: where the links at `path` lead, or `path` itself.
std::optional<QString> FollowLinks(const QString& path) {
    QFileInfo info(path);
    for (int followed = 0; info.isSymLink(); ++followed) {
        if (followed == kMaxLinksFollowed)
            return std::nullopt;
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// Whether the file at `path` (no link) may be replaced: nothing there, or a regular file that
// the process may write. The system is asked, for the effective user, so that modes, access
// lists, immutable files and read-only mounts all count; the old file is not opened.
FileWriteResult CheckReplaceable(const QString& path) {
    struct stat status {};
    if (::lstat(Encoded(path).constData(), &status) != 0)
        return errno == ENOENT ? FileWriteResult() : OpeningFailure(errno);
    if (!S_ISREG(status.st_mode))
        return FileWriteResult::Of(FileWriteResult::Failure::NotARegularFile);
    if (::faccessat(AT_FDCWD, Encoded(path).constData(), W_OK, AT_EACCESS) != 0)
        return OpeningFailure(errno);
    return {};
}

} // namespace

QString FileWriteResult::Reason() const {
    switch (m_failure) {
    case Failure::None:
        return QStringLiteral("written");
    case Failure::System:
        return QString::fromLocal8Bit(std::strerror(m_error));
    case Failure::NotARegularFile:
        return QStringLiteral("not a regular file");
    case Failure::Unencodable:
        return QStringLiteral("the content cannot be encoded");
    }
    return {};
}

QString FileWriteResult::ReasonForUser() const {
    switch (m_failure) {
    case Failure::None:
        return QString();
    case Failure::NotARegularFile:
        return QStringLiteral("该名称不是普通文件");
    case Failure::Unencodable:
        return QStringLiteral("图片无法编码");
    case Failure::System:
        break;
    }
    switch (m_error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("权限不足");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case ENOSPC:
        return QStringLiteral("磁盘空间不足");
    case EDQUOT:
        return QStringLiteral("超出磁盘配额");
    case EROFS:
        return QStringLiteral("文件系统只读");
    case EFBIG:
        return QStringLiteral("文件超出大小上限");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("文件正在使用");
    case ENAMETOOLONG:
        return QStringLiteral("文件名过长");
    case ELOOP:
        return QStringLiteral("符号链接层数过多");
    default:
        return Reason();
    }
}

FileWriteResult WriteWholeFile(const QString& path, QByteArrayView bytes) {
    const std::optional<QString> target = FollowLinks(path);
    if (!target)
        return OpeningFailure(ELOOP);
    if (FileWriteResult replaceable = CheckReplaceable(*target); !replaceable)
        return replaceable;
    CReplacingFile out(*target);
    if (!out.Open())
        return OpeningFailure(out.Error());
    if (!out.Write(bytes) || !out.Commit())
        return FileWriteResult::SystemFailure(out.Error(), FileWriteResult::Stage::Writing);
    return {};
}
