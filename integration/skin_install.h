#pragma once

#include <QString>

class CSkinData;
class Prompts;

// The install command: makes the skin file as last saved the current skin of the installed
// input method. It copies the file into the data folder (replacing an installed skin of the
// same skin name or file name after asking), names it in the configuration record and
// notifies the service. Every outcome is shown through the prompts.

enum class InstallOutcome {
    Installed,
    Refused,  // a message said why nothing (or, after the copy, not all) was done
    Declined, // the user answered No to the replace question; nothing changed
};

// Longest file name the input method accepts for a skin.
inline constexpr qsizetype kMaxSkinFileNameLength = 30;

// `sourcePath` is the file last opened or saved (empty for a skin never saved); `skin` gives
// the completeness test and the skin name.
InstallOutcome InstallSkin(const QString& sourcePath, const CSkinData& skin, Prompts& prompts);

// 1 and the full path of the first ".ims" file of `dataFolder` (in the order the file system
// lists them; hidden files and folders skipped) whose stored skin name equals `name` exactly,
// else 0.
int FindInstalledSkinByName(const QString& dataFolder, const QString& name, QString& path);
// `target` = the data folder with the source's file name appended; 1 when something of that
// path exists, else 0.
int GetInstallTarget(const QString& dataFolder, const QString& sourcePath, QString& target);
