/*
 * Works out where the input method's files lie and what they are called. ReadInstallInfo is the
 * base: GetDataFolder and GetInstalledFilePath both read the record through it and then refuse a
 * folder that does not start with "/". On failure both leave the caller's variable alone;
 * GetInstalledFilePath has no result to test, so its caller sets `path` to a known value first.
 * One name table serves the lookup by index and the search by name.
 */
#include "install_location.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <array>

namespace {

// The position of a name is its InstalledFile value, so adding or moving an entry means changing
// the enum, and where setup files are concerned kLastSetupFile, along with it.
constexpr std::array<const char*, kInstalledFileCount> kInstalledFileNames = {
    "QiroIme32.so",   "QiroIme64.so",  "QiroKit",         "QiroService",
    "QiroSettings",   "QiroUninstall", "QiroPhrase.dat",  "QiroUser.dat",
    "QiroSymbol.dat", "Qiro.imc",      "Qiro.ims",        "QiroBlue.ims",
    "QiroGreen.ims",  "QiroInk.ims",   "QiroClassic.ims", "Qiro.cfg",
};

// The native program-files folder of this platform.
constexpr const char* kProgramFilesFolder = "/opt";

// Files are only ever written into a folder named from the root.
bool IsUsableFolder(const QString& folder) {
    return folder.startsWith(u'/');
}

} // namespace

QString InstalledFileName(int index) {
    if (index < 0 || index >= kInstalledFileCount)
        return {};
    return QString::fromLatin1(kInstalledFileNames[std::size_t(index)]);
}

bool IsInstalledFileName(const QString& name) {
    return std::any_of(kInstalledFileNames.begin(), kInstalledFileNames.end(),
                       [&](const char* entry) {
                           return name.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0;
                       });
}

QString AppendPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    QString tail = name;
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    if (folder.endsWith(u'/'))
        return folder + tail;
    return folder + u'/' + tail;
}

QString NativeProgramFilesFolder(const QString& reported) {
    const qsizetype parenthesis = reported.indexOf(u'(');
    if (parenthesis < 0)
        return reported;
    // For "/opt (x86)" the "(" is at 5, so left(4) gives "/opt". With "(" at 0 the length would be
    // -1, which left() takes as the whole string; qMax makes the result empty instead.
    return reported.left(qMax<qsizetype>(0, parenthesis - 1));
}

QString GetDefaultSetupFolder() {
    return AppendPath(NativeProgramFilesFolder(QString::fromLatin1(kProgramFilesFolder)),
                      QStringLiteral("Qiro"));
}

int ReadInstallInfo(InstallInfo& info) {
    const QSettings record(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Qiro"));
    // QSettings reads a missing file as an empty record; the input method counts as installed
    // only when its record is really there.
    const QFileInfo file(record.fileName());
    if (!file.isFile() || !file.isReadable() || record.status() != QSettings::NoError)
        return 0;

    const QString setupKey = QStringLiteral("SetupLocation");
    const QString dataKey = QStringLiteral("DataLocation");
    // `info` is first touched here, after the checks. setupFolder has to be set before dataFolder,
    // whose default is built from it.
    info.setupFolder =
        record.contains(setupKey) ? record.value(setupKey).toString() : GetDefaultSetupFolder();
    info.dataFolder = record.contains(dataKey)
                          ? record.value(dataKey).toString()
                          : AppendPath(info.setupFolder, QStringLiteral("QiroData"));
    return 1;
}

int GetDataFolder(QString& folder) {
    InstallInfo info;
    if (!ReadInstallInfo(info) || !IsUsableFolder(info.dataFolder))
        return 0;
    folder = info.dataFolder;
    return 1;
}

void GetInstalledFilePath(int index, QString& path) {
    InstallInfo info;
    if (index < 0 || index >= kInstalledFileCount || !ReadInstallInfo(info))
        return;
    // Index 5 (QiroUninstall) still takes the setup folder, index 6 (QiroPhrase.dat) the data
    // folder.
    const QString& folder = index <= kLastSetupFile ? info.setupFolder : info.dataFolder;
    if (IsUsableFolder(folder))
        path = AppendPath(folder, InstalledFileName(index));
}
