#include "install_history.h"

#include "file_replace.h"
#include "install_location.h"
#include "service_pipe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kManifestName = QStringLiteral("entry.json");
const QString kSkinCopyName = QStringLiteral("skin.ims");
const QString kConfigCopyName = QStringLiteral("Qiro.cfg");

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
    QFile file(QDir(folder).filePath(kManifestName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    manifest.dataFolder = object.value(QStringLiteral("dataFolder")).toString();
    manifest.skinFile = object.value(QStringLiteral("skinFile")).toString();
    manifest.skinExisted = object.value(QStringLiteral("skinExisted")).toBool();
    manifest.configExisted = object.value(QStringLiteral("configExisted")).toBool();
    return !manifest.dataFolder.isEmpty() && IsPlainFileName(manifest.skinFile);
}

// Copies `from` into the entry when it exists; `existed` tells whether it did.
bool KeepCopy(const QString& from, const QString& to, bool& existed) {
    existed = QFileInfo(from).isFile();
    return !existed || CopyFileReplacing(from, to);
}

// A name that sorts after every existing entry made earlier.
QString NewEntryName(const QDir& history) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString name = stamp;
    for (int n = 1; history.exists(name); ++n)
        name = stamp + u'-' + QString::number(n);
    return name;
}

// Undoes one file of an entry: puts the kept copy back, or removes what the install added.
bool PutBack(bool existed, const QString& copy, const QString& target) {
    if (existed)
        return CopyFileReplacing(copy, target) != 0;
    return !QFileInfo::exists(target) || QFile::remove(target);
}

} // namespace

QString InstallHistoryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qiro-skin/install-history");
}

QStringList InstallHistoryEntries() {
    const QDir history(InstallHistoryFolder());
    QStringList entries;
    // Hidden names are entries still being written.
    for (const QString& name : history.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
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

    const QString finalPath = history.filePath(NewEntryName(history));
    if (!QDir().rename(partial.path(), finalPath))
        return {};
    partial.setAutoRemove(false);
    return finalPath;
}

void DiscardHistoryEntry(const QString& entry) {
    if (!entry.isEmpty())
        QDir(entry).removeRecursively();
}

void PruneInstallHistory() {
    QStringList entries = InstallHistoryEntries();
    while (entries.size() > kInstallHistoryDepth)
        QDir(entries.takeFirst()).removeRecursively();
}

RestoreReport RestoreLastInstall() {
    RestoreReport report;
    const QStringList entries = InstallHistoryEntries();
    if (entries.isEmpty())
        return report;
    const QString entry = entries.last();
    Manifest manifest;
    if (!ReadManifest(entry, manifest)) {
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
    SendServiceMessage(kConfigChangedMessage, 0);
    DiscardHistoryEntry(entry);
    report.result = RestoreResult::Restored;
    return report;
}

QString DescribeRestore(const RestoreReport& report) {
    switch (report.result) {
    case RestoreResult::Restored:
        return report.skinRemoved
                   ? QStringLiteral("已撤销安装：删除了皮肤文件“%1”，恢复了原来的配置。")
                         .arg(report.skinFile)
                   : QStringLiteral("已撤销安装：恢复了原来的皮肤文件“%1”和配置。")
                         .arg(report.skinFile);
    case RestoreResult::NothingToRestore:
        return QStringLiteral("没有可以撤销的安装。");
    case RestoreResult::NotInstalled:
        return QStringLiteral("没有找到霁川输入法安装文件夹，不能恢复。");
    case RestoreResult::OtherDataFolder:
        return QStringLiteral("最近一次安装属于另一个霁川输入法数据文件夹，不能恢复。");
    case RestoreResult::Damaged:
        return QStringLiteral("安装记录已损坏，不能恢复。");
    case RestoreResult::Failed:
        return QStringLiteral("恢复皮肤文件“%1”或配置失败，安装记录已保留。").arg(report.skinFile);
    }
    return {};
}
