#include "install_history.h"

#include "file_replace.h"
#include "install_location.h"
#include "printable_name.h"
#include "service_pipe.h"
#include "skin_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <limits.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kManifestName = QStringLiteral("entry.json");
const QString kSkinCopyName = QStringLiteral("skin.ims");
const QString kConfigCopyName = QStringLiteral("Qiro.cfg");
const QString kLockName = QStringLiteral(".lock");
const QString kSequenceName = QStringLiteral(".sequence");

struct Manifest {
    QString dataFolder;
    QString skinFile;
    bool skinExisted = false;
    bool configExisted = false;
};

QString ConfigPathIn(const QString& dataFolder) {
    return AppendPath(dataFolder, InstalledFileName(ConfigFile));
}

// The entry's file name is joined to the data folder: it must name a file directly in it.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// Held while alive: an advisory lock on a file of the history folder, taken by everyone who
// numbers, prunes or restores entries. The holders do only short file work; the wait is bounded
// all the same, so that a holder that was stopped cannot hang everyone else.
class HistoryLock {
public:
    HistoryLock() {
        const QByteArray path = QFile::encodeName(QDir(InstallHistoryFolder()).filePath(kLockName));
        const int fd =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_fd = fd;
    }
    ~HistoryLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HistoryLock(const HistoryLock&) = delete;
    HistoryLock& operator=(const HistoryLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Entries are numbered from a sequence that only grows, so the clock plays no part in their
// order: a clock set back or forward cannot put an older install after a newer one. A number
// is kept as its decimal digits, of any length, so that no number is too large to follow the
// one before it. Folders named otherwise (by time, as entries were named before the sequence)
// come before every numbered one, in the order of their names.
using SequenceNumber = QString; // ASCII digits without leading zeros; "0" for zero

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<SequenceNumber> SequenceOf(const QString& name) {
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), IsAsciiDigit))
        return std::nullopt;
    qsizetype zeros = 0;
    while (zeros < name.size() - 1 && name[zeros] == u'0')
        ++zeros;
    return name.mid(zeros);
}

// Without leading zeros, a longer number is the larger one; of equal lengths, the digits
// compare as text.
bool IsLess(const SequenceNumber& a, const SequenceNumber& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

SequenceNumber Next(SequenceNumber number) {
    qsizetype i = number.size() - 1;
    for (; i >= 0 && number[i] == u'9'; --i)
        number[i] = u'0';
    if (i < 0)
        number.prepend(u'1');
    else
        number[i] = QChar(number[i].unicode() + 1);
    return number;
}

bool IsOlder(const QString& a, const QString& b) {
    const std::optional<SequenceNumber> first = SequenceOf(a), second = SequenceOf(b);
    if (first.has_value() != second.has_value())
        return !first.has_value();
    if (first && *first != *second)
        return IsLess(*first, *second);
    return a < b;
}

// The last number taken: the one noted in the history, or a higher entry's. A note longer
// than a file name can be was never an entry's number.
SequenceNumber LastSequence(const QDir& history) {
    SequenceNumber last = QStringLiteral("0");
    const auto raise = [&](const std::optional<SequenceNumber>& number) {
        if (number && IsLess(last, *number))
            last = *number;
    };
    QFile noted;
    if (OpenRegularFile(noted, history.filePath(kSequenceName), Links::Refuse)) {
        const QByteArray note = noted.read(NAME_MAX + 1).trimmed();
        if (note.size() <= NAME_MAX)
            raise(SequenceOf(QString::fromLatin1(note)));
    }
    for (const QString& entry : InstallHistoryEntries())
        raise(SequenceOf(QFileInfo(entry).fileName()));
    return last;
}

// Gives the finished entry the next number. The folder of that number is created exclusively
// and the entry renamed over it, so two installs at once never share one.
QString PublishEntry(const QString& partial) {
    const HistoryLock lock;
    if (!lock.IsHeld())
        return {};
    const QDir history(InstallHistoryFolder());
    SequenceNumber number = LastSequence(history);
    for (int attempt = 0; attempt < 100; ++attempt) {
        number = Next(number);
        const QString path = history.filePath(number.rightJustified(10, u'0'));
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) !=
            0) {
            ::rmdir(QFile::encodeName(path).constData());
            return {};
        }
        WriteFileReplacing(history.filePath(kSequenceName), number.toLatin1());
        return path;
    }
    return {};
}

// Removes an entry folder. A link there is never followed: removing through it would empty
// the folder it leads to.
void RemoveEntry(const QString& entry) {
    const QFileInfo info(entry);
    if (!info.isSymLink() && info.isDir())
        QDir(entry).removeRecursively();
}

bool WriteManifest(const QString& folder, const Manifest& manifest) {
    const QJsonObject object{
        {QStringLiteral("dataFolder"), manifest.dataFolder},
        {QStringLiteral("skinFile"), manifest.skinFile},
        {QStringLiteral("skinExisted"), manifest.skinExisted},
        {QStringLiteral("configExisted"), manifest.configExisted},
    };
    return WriteFileReplacing(QDir(folder).filePath(kManifestName),
                              QJsonDocument(object).toJson()) != 0;
}

bool ReadManifest(const QString& folder, Manifest& manifest) {
    // A manifest is a few hundred bytes; anything near the cap was not written by an install.
    constexpr qint64 kMaxManifestBytes = 64 * 1024;
    const FileRead file =
        ReadRegularFile(QDir(folder).filePath(kManifestName), kMaxManifestBytes, Links::Refuse);
    if (file.result != FileReadResult::Ok)
        return false;
    const QJsonObject object = QJsonDocument::fromJson(file.bytes).object();
    manifest.dataFolder = object.value(QStringLiteral("dataFolder")).toString();
    manifest.skinFile = object.value(QStringLiteral("skinFile")).toString();
    manifest.skinExisted = object.value(QStringLiteral("skinExisted")).toBool();
    manifest.configExisted = object.value(QStringLiteral("configExisted")).toBool();
    return !manifest.dataFolder.isEmpty() && IsPlainFileName(manifest.skinFile) &&
           IsInstallableSkinFileName(manifest.skinFile);
}

// Every copy the manifest promises is a file of the entry itself, not a link out of it.
bool HoldsItsCopies(const QDir& entry, const Manifest& manifest) {
    const auto holds = [&](bool existed, const QString& name) {
        return !existed || EntryKindAt(entry.filePath(name)) == EntryKind::RegularFile;
    };
    return holds(manifest.skinExisted, kSkinCopyName) &&
           holds(manifest.configExisted, kConfigCopyName);
}

// Copies `from` into the entry when it is a regular file; `existed` tells whether it was. A
// link or anything else at the name is not copied through: the install replaces it, and
// undoing the install removes the file it put there.
bool KeepCopy(const QString& from, const QString& to, bool& existed) {
    existed = EntryKindAt(from) == EntryKind::RegularFile;
    return !existed || CopyFileReplacing(from, to, Links::Refuse);
}

// Undoes one file of an entry: puts the kept copy back, or removes what the install added.
bool PutBack(bool existed, const QString& copy, const QString& target) {
    if (existed)
        return CopyFileReplacing(copy, target, Links::Refuse) != 0;
    return EntryKindAt(target) == EntryKind::Missing || QFile::remove(target);
}

} // namespace

QString InstallHistoryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qiro-skin/install-history");
}

QStringList InstallHistoryEntries() {
    const QDir history(InstallHistoryFolder());
    // Hidden names are entries still being written; links are never entries.
    QStringList names =
        history.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    std::sort(names.begin(), names.end(), IsOlder);
    QStringList entries;
    for (const QString& name : names)
        entries << history.filePath(name);
    return entries;
}

QString RecordInstallHistory(const QString& dataFolder, const QString& skinFile) {
    if (!IsPlainFileName(skinFile) || !QDir().mkpath(InstallHistoryFolder()))
        return {};
    const QDir history(InstallHistoryFolder());
    QTemporaryDir partial(history.filePath(QStringLiteral(".partial-XXXXXX")));
    if (!partial.isValid())
        return {};

    Manifest manifest{dataFolder, skinFile};
    const QDir entry(partial.path());
    if (!KeepCopy(AppendPath(dataFolder, skinFile), entry.filePath(kSkinCopyName),
                  manifest.skinExisted) ||
        !KeepCopy(ConfigPathIn(dataFolder), entry.filePath(kConfigCopyName),
                  manifest.configExisted) ||
        !WriteManifest(partial.path(), manifest))
        return {};

    const QString finalPath = PublishEntry(partial.path());
    if (finalPath.isEmpty())
        return {};
    partial.setAutoRemove(false);
    return finalPath;
}

void DiscardHistoryEntry(const QString& entry) {
    if (!entry.isEmpty())
        RemoveEntry(entry);
}

bool UndoUnfinishedInstall(const QString& entry) {
    const HistoryLock lock;
    Manifest manifest;
    if (!lock.IsHeld() || !ReadManifest(entry, manifest) || !HoldsItsCopies(QDir(entry), manifest))
        return false;
    if (!PutBack(manifest.skinExisted, QDir(entry).filePath(kSkinCopyName),
                 AppendPath(manifest.dataFolder, manifest.skinFile)))
        return false;
    if (!manifest.configExisted)
        PutBack(false, {}, ConfigPathIn(manifest.dataFolder));
    RemoveEntry(entry);
    return true;
}

void PruneInstallHistory() {
    const HistoryLock lock;
    if (!lock.IsHeld())
        return;
    QStringList entries = InstallHistoryEntries();
    while (entries.size() > kInstallHistoryDepth)
        RemoveEntry(entries.takeFirst());
}

namespace {

// RestoreLastInstall without the message, which is sent once the history's lock is free again.
RestoreReport PutBackLastEntry() {
    RestoreReport report;
    if (InstallHistoryEntries().isEmpty())
        return report;
    const HistoryLock lock;
    if (!lock.IsHeld()) {
        report.result = RestoreResult::Busy;
        return report;
    }
    const QStringList entries = InstallHistoryEntries();
    if (entries.isEmpty())
        return report;
    const QString entry = entries.last();
    Manifest manifest;
    if (!ReadManifest(entry, manifest) || !HoldsItsCopies(QDir(entry), manifest)) {
        report.result = RestoreResult::Damaged;
        return report;
    }
    report.skinFile = manifest.skinFile;
    report.skinRemoved = !manifest.skinExisted;

    QString dataFolder;
    if (!GetDataFolder(dataFolder)) {
        report.result = RestoreResult::NotInstalled;
        return report;
    }
    if (QDir::cleanPath(dataFolder) != QDir::cleanPath(manifest.dataFolder)) {
        report.result = RestoreResult::OtherDataFolder;
        return report;
    }
    const QDir kept(entry);
    if (!PutBack(manifest.skinExisted, kept.filePath(kSkinCopyName),
                 AppendPath(dataFolder, manifest.skinFile)) ||
        !PutBack(manifest.configExisted, kept.filePath(kConfigCopyName),
                 ConfigPathIn(dataFolder))) {
        report.result = RestoreResult::Failed;
        return report;
    }
    DiscardHistoryEntry(entry);
    report.result = RestoreResult::Restored;
    return report;
}

} // namespace

RestoreReport RestoreLastInstall() {
    const RestoreReport report = PutBackLastEntry();
    if (report.result == RestoreResult::Restored)
        SendServiceMessage(kConfigChangedMessage, 0);
    return report;
}

QString DescribeRestore(const RestoreReport& report) {
    switch (report.result) {
    case RestoreResult::Restored:
        return report.skinRemoved
                   ? QStringLiteral("已撤销安装：删除了皮肤文件“%1”，恢复了原来的配置。")
                         .arg(PrintableName(report.skinFile))
                   : QStringLiteral("已撤销安装：恢复了原来的皮肤文件“%1”和配置。")
                         .arg(PrintableName(report.skinFile));
    case RestoreResult::NothingToRestore:
        return QStringLiteral("没有可以撤销的安装。");
    case RestoreResult::NotInstalled:
        return QStringLiteral("没有找到霁川输入法安装文件夹，不能恢复。");
    case RestoreResult::OtherDataFolder:
        return QStringLiteral("最近一次安装属于另一个霁川输入法数据文件夹，不能恢复。");
    case RestoreResult::Damaged:
        return QStringLiteral("安装记录已损坏，不能恢复。");
    case RestoreResult::Busy:
        return QStringLiteral("安装记录正被另一个安装或恢复使用，请稍后再试。");
    case RestoreResult::Failed:
        return QStringLiteral("恢复皮肤文件“%1”或配置失败，安装记录已保留。")
            .arg(PrintableName(report.skinFile));
    }
    return {};
}
