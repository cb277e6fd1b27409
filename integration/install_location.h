#pragma once

#include <QString>

// Where the input method is installed. Its install record is the system-wide settings file of
// the organisation "Qiro" (QSettings, native format, system scope: /etc/xdg/Qiro.conf or the
// first folder of XDG_CONFIG_DIRS), with the values "SetupLocation" and "DataLocation". Every
// call reads the record afresh; nothing is cached.

struct InstallInfo {
    QString setupFolder; // the input method's programs
    QString dataFolder;  // its data files; skins are installed directly into it
};

// Indices into the table of the input method's files. Indices up to kLastSetupFile lie in the
// setup folder, the others in the data folder.
enum InstalledFile : int {
    ImeModule32 = 0,
    ImeModule64 = 1,
    KitProgram = 2,
    ServiceProgram = 3,
    SettingsProgram = 4,
    Uninstaller = 5,
    PhraseData = 6,
    UserData = 7,
    SymbolData = 8,
    DefaultImcFile = 9,
    DefaultSkinFile = 10,
    BundledSkin1 = 11,
    BundledSkin2 = 12,
    BundledSkin3 = 13,
    BundledSkin4 = 14,
    ConfigFile = 15,
};
inline constexpr int kInstalledFileCount = 16;
inline constexpr int kLastSetupFile = Uninstaller;

// The file name of a table entry; empty for an index outside the table.
QString InstalledFileName(int index);
// Whether `name` is the name of a table entry, letter case aside: a data folder on a file system
// that ignores case holds the same file under either spelling.
bool IsInstalledFileName(const QString& name);

// 1 when the install record exists and can be read, else 0 (`info` is then left as it was).
// A missing "SetupLocation" gives the default setup folder, a missing "DataLocation" the setup
// folder with "QiroData" appended.
int ReadInstallInfo(InstallInfo& info);
// The data folder, or 0 when the input method is not installed (`folder` unchanged). An empty
// or relative folder in the record counts as not installed: it would name a folder below
// whatever the current folder happens to be.
int GetDataFolder(QString& folder);
// The folder of the entry with its file name appended. Leaves `path` unchanged when the input
// method is not installed, the entry's folder is empty or relative (as for GetDataFolder) or
// the index is outside the table.
void GetInstalledFilePath(int index, QString& path);
// The native program-files folder with "Qiro" appended: "/opt/Qiro".
QString GetDefaultSetupFolder();

// A program-files path as a 32-bit process receives it carries a parenthesised suffix such as
// " (x86)": the path is cut before the character that precedes the first "(". Paths without
// a parenthesis come back unchanged.
QString NativeProgramFilesFolder(const QString& reported);
// `folder` and `name` with exactly one "/" between them; an empty folder gives `name` alone.
QString AppendPath(const QString& folder, const QString& name);
