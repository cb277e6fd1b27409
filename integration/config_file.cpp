#include "config_file.h"

#include "file_replace.h"
#include "install_location.h"
#include "service_pipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (path.isEmpty() || !QFileInfo(path).exists())
        return ConfigFileState::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ConfigFileState::Unreadable;
    const QByteArray head = file.read(qint64(ImeConfigRecord::kSize));
    if (head.isEmpty() && file.error() != QFileDevice::NoError)
        return ConfigFileState::Unreadable;
    record =
        ParseConfigRecord(std::as_bytes(std::span(head.constData(), std::size_t(head.size()))));
    return ConfigFileState::Read;
}

int WriteConfigFile(const QString& path, const ImeConfigRecord& record) {
    ImeConfigRecord sized = record;
    sized.SetSize(uint16_t(ImeConfigRecord::kSize));

    QFile old(path);
    const bool keepTail = old.exists() && old.size() > qint64(ImeConfigRecord::kSize);
    if (keepTail && (!old.open(QIODevice::ReadOnly) || !old.seek(qint64(ImeConfigRecord::kSize))))
        return 0;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const auto head = reinterpret_cast<const char*>(sized.bytes.data());
    if (file.write(head, qint64(sized.bytes.size())) != qint64(sized.bytes.size()))
        return 0;
    if (keepTail && !CopyRemainder(old, file))
        return 0;
    return file.commit() ? 1 : 0;
}

void MakeDefaultConfig(ImeConfigRecord& record) {
    record = DefaultConfigRecord();
    QString dataFolder;
    if (!GetDataFolder(dataFolder))
        return;
    record.SetImcFile(DefaultFileName(dataFolder, DefaultImcFile, QStringLiteral("*.imc")));
    record.SetSkinFile(DefaultFileName(dataFolder, DefaultSkinFile, QStringLiteral("*.ims")));
}

int LoadConfig(ImeConfigRecord& record) {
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
    SaveConfig(record);
    return 1;
}

int SaveConfig(const ImeConfigRecord& record) {
    QString path;
    GetInstalledFilePath(ConfigFile, path);
    if (path.isEmpty() || !WriteConfigFile(path, record))
        return 0;
    SendServiceMessage(kConfigChangedMessage, 0);
    return 1;
}
