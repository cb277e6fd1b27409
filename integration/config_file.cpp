/*
 * Reads, writes and creates the input method's configuration record on disk. LoadConfig resolves
 * the installed path and reads it, and only a missing file leads to a default record, which goes
 * out through SaveConfig. SaveConfig replaces the file first and then tells the service. The
 * overloads without a wait budget start a fresh one, so a load that ends in a save draws on a
 * single budget.
 */
#include "config_file.h"

#include "file_replace.h"
#include "install_location.h"
#include "service_pipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The table entry when it exists in the folder, else the first other non-folder entry that
// matches the pattern, in the order the file system lists them; else empty.
QString DefaultFileName(const QString& dataFolder, int entry, const QString& pattern) {
    const QString name = InstalledFileName(entry);
    if (QFileInfo::exists(AppendPath(dataFolder, name)))
        return name;
    const QStringList matches =
        QDir(dataFolder)
            .entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    return matches.isEmpty() ? QString() : matches.first();
}

} // namespace

ConfigFileState ReadConfigFile(const QString& path, ImeConfigRecord& record) {
    if (path.isEmpty())
        return ConfigFileState::Missing;
    // Only a regular file is the configuration: a link could lead out of the data folder and
    // the open of a FIFO would wait forever.
    switch (EntryKindAt(path)) {
    case EntryKind::Missing:
        return ConfigFileState::Missing;
    case EntryKind::Other:
        return ConfigFileState::Unreadable;
    case EntryKind::RegularFile:
        break;
    }
    QFile file;
    // The entry may have changed since its kind was checked, so the open refuses links as well.
    if (!OpenRegularFile(file, path, Links::Refuse))
        return ConfigFileState::Unreadable;
    const QByteArray head = file.read(qint64(ImeConfigRecord::kSize));
    // An empty read without an error is an empty file, which counts as Read and gives a zeroed
    // record.
    if (head.isEmpty() && file.error() != QFileDevice::NoError)
        return ConfigFileState::Unreadable;
    record =
        ParseConfigRecord(std::as_bytes(std::span(head.constData(), std::size_t(head.size()))));
    return ConfigFileState::Read;
}

int WriteConfigFile(const QString& path, const ImeConfigRecord& record) {
    // A copy, so that the size can be set without touching the caller's record.
    ImeConfigRecord sized = record;
    sized.SetSize(uint16_t(ImeConfigRecord::kSize));

    const EntryKind kind = EntryKindAt(path);
    if (kind == EntryKind::Other)
        return 0; // never replaces what is not the configuration (see ReadConfigFile)
    // A file of 400 bytes, for example, keeps its last 66.
    const bool keepTail =
        kind == EntryKind::RegularFile && QFileInfo(path).size() > qint64(ImeConfigRecord::kSize);
    // Opened and moved past the head before the replacement is begun; the tail is later copied
    // from this handle.
    QFile old;
    if (keepTail &&
        (!OpenRegularFile(old, path, Links::Refuse) || !old.seek(qint64(ImeConfigRecord::kSize))))
        return 0;

    CReplacingFile file(path);
    if (!file.Open())
        return 0;
    const auto head = reinterpret_cast<const char*>(sized.bytes.data());
    if (file.Device().write(head, qint64(sized.bytes.size())) != qint64(sized.bytes.size()))
        return 0;
    // Both files stand at offset 334 here, so the tail lands where it was.
    if (keepTail && !CopyRemainder(old, file.Device()))
        return 0;
    // The returns above leave without a commit, which is what keeps the old file in place on
    // failure.
    return file.Commit() ? 1 : 0;
}

void MakeDefaultConfig(ImeConfigRecord& record) {
    // Filled in first, so a failed folder lookup still leaves a usable record, only with both file
    // names empty.
    record = DefaultConfigRecord();
    QString dataFolder;
    if (!GetDataFolder(dataFolder))
        return;
    record.SetImcFile(DefaultFileName(dataFolder, DefaultImcFile, QStringLiteral("*.imc")));
    record.SetSkinFile(DefaultFileName(dataFolder, DefaultSkinFile, QStringLiteral("*.ims")));
}

int LoadConfig(ImeConfigRecord& record) {
    ServiceWaitBudget waits;
    return LoadConfig(record, waits);
}

int SaveConfig(const ImeConfigRecord& record) {
    ServiceWaitBudget waits;
    return SaveConfig(record, waits);
}

int LoadConfig(ImeConfigRecord& record, ServiceWaitBudget& waits) {
    QString path;
    GetInstalledFilePath(ConfigFile, path);
    if (path.isEmpty())
        return 0;
    switch (ReadConfigFile(path, record)) {
    case ConfigFileState::Read:
        return 1;
    case ConfigFileState::Unreadable:
        return 0;
    case ConfigFileState::Missing:
        break;
    }
    MakeDefaultConfig(record);
    // The result is not used: the caller gets the default record and 1 even when it could not be
    // stored.
    SaveConfig(record, waits);
    return 1;
}

int SaveConfig(const ImeConfigRecord& record, ServiceWaitBudget& waits) {
    QString path;
    GetInstalledFilePath(ConfigFile, path);
    if (path.isEmpty() || !WriteConfigFile(path, record))
        return 0;
    // Sent only after the new file is in place, so a service that rereads it on this message finds
    // the new values.
    SendServiceMessage(kConfigChangedMessage, 0, waits);
    return 1;
}
