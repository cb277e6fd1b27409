#pragma once

#include "service_pipe.h"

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
// the completeness test and the skin name. `serviceWaits` bounds the waiting for the service
// over all the messages of the install together.
InstallOutcome InstallSkin(const QString& sourcePath, const CSkinData& skin, Prompts& prompts,
                           ServiceBounds serviceWaits = {});

// Whether a skin may be installed under `fileName`: it ends in ".ims" (letter case aside), the
// only files the input method reads as skins, and it is none of the input method's own files,
// which an install must never replace.
bool IsInstallableSkinFileName(const QString& fileName);

// 1 and the full path of the first ".ims" file of `dataFolder` (in the order the file system
// lists them; hidden files, folders, links and other non-files skipped) whose stored skin name
// equals `name` exactly, else 0.
int FindInstalledSkinByName(const QString& dataFolder, const QString& name, QString& path);
// `target` = the data folder with the source's file name appended; 1 when something is at that
// name (a link counts, dangling or not), else 0.
int GetInstallTarget(const QString& dataFolder, const QString& sourcePath, QString& target);
