#pragma once

#include <QString>
#include <QStringList>

// The way back from an install. Before an install replaces a skin file of the data folder or
// rewrites the configuration, it keeps the previous versions in an entry of the install
// history, under the user's data folder ($XDG_DATA_HOME/qiro-skin/install-history). An entry
// is a folder holding "entry.json" (the data folder, the installed file name, whether that file
// and the configuration existed before), the replaced skin as "skin.ims" and the old
// configuration as "Qiro.cfg". Entries are numbered from a sequence that only grows, taken under
// the history's lock; the clock plays no part in their order. Links in the history are never
// entries, never followed and never restored from.

// Five entries: enough to walk back through an afternoon of trial installs, while the history
// never holds more than five replaced skins (a few megabytes each) of disk space.
inline constexpr int kInstallHistoryDepth = 5;

QString InstallHistoryFolder();
// Entry folders, oldest first (entries named by time, from before the sequence, first).
QStringList InstallHistoryEntries();

// Keeps the current versions of `skinFile` and of the configuration file of `dataFolder` in a
// new entry, which appears whole or not at all. Gives the entry folder, or empty on failure.
QString RecordInstallHistory(const QString& dataFolder, const QString& skinFile);
// Removes an entry whose install did not happen.
void DiscardHistoryEntry(const QString& entry);
// Undoes an install that copied its skin but could not finish: puts the replaced skin back (or
// removes the one the install added), removes a configuration the install created, and removes
// the entry. A configuration that was there is left alone: the install did not replace it.
// False, with the entry kept for RestoreLastInstall, when the skin cannot be put back.
bool UndoUnfinishedInstall(const QString& entry);
// Removes the oldest entries beyond kInstallHistoryDepth.
void PruneInstallHistory();

enum class RestoreResult {
    Restored,
    NothingToRestore,
    NotInstalled,
    OtherDataFolder,
    Damaged,
    Busy, // another install or restore held the history too long
    Failed
};

struct RestoreReport {
    RestoreResult result = RestoreResult::NothingToRestore;
    QString skinFile;         // the file name the entry is about
    bool skinRemoved = false; // the install had added the file, so undoing removes it
};

// Puts the most recent entry back into the data folder (the replaced skin, or removes the
// skin the install added; the old configuration, or removes the one the install created),
// notifies the service and removes the entry. An entry that cannot be put back whole stays.
RestoreReport RestoreLastInstall();
// Plain words for a restore result, for messages on a terminal.
QString DescribeRestore(const RestoreReport& report);
