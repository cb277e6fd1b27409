#include "recent_skins.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kFilesKey = QStringLiteral("recent/files");
const QString kFolderKey = QStringLiteral("recent/folder");

} // namespace

QStringList RecentSkins::Files() const {
    QStringList files;
    for (const QString& path : QSettings().value(kFilesKey).toStringList()) {
        if (QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

void RecentSkins::Add(const QString& path) {
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QSettings settings;
    const QStringList before = settings.value(kFilesKey).toStringList();
    QStringList files = before;
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMaxFiles)
        files.removeLast();
    // The settings file is written durably, which takes tens of milliseconds on a busy disk:
    // opening the file that is first already writes nothing.
    if (files != before)
        settings.setValue(kFilesKey, files);
}

QString RecentSkins::LastFolder() const {
    return QSettings().value(kFolderKey).toString();
}

void RecentSkins::SetLastFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    QSettings settings;
    if (settings.value(kFolderKey).toString() != folder)
        settings.setValue(kFolderKey, folder);
}
