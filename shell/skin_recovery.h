#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class CSkinData;

// A recovery copy that a run of the editor left behind when it ended without saving or
// removing it (killed, crashed, the session ended).
struct RecoveryCopy {
    QString key;       // names the copy's files in the folder
    QString copyPath;  // the copy, a skin file
    QString skinPath;  // the skin file it is a copy of; empty for a skin never saved
    QDateTime written; // when the copy was last written
};

// The recovery copies of unsaved work: one per skin file, in $XDG_STATE_HOME/qiro-skin-editor
// (or the cache folder), each written atomically. The run that writes a copy holds a lock on it
// until it removes it; the kernel drops the lock when the run dies, however it dies, and only
// then does the copy count as left behind.
class SkinRecovery {
public:
    explicit SkinRecovery(QString folder = DefaultFolder());
    SkinRecovery(const SkinRecovery&) = delete;
    SkinRecovery& operator=(const SkinRecovery&) = delete;
    ~SkinRecovery(); // keeps the copy: a clean end calls Remove

    static QString DefaultFolder();

    // Writes the skin as the copy of `skinPath`, replacing this run's previous copy (of that or
    // of another file). False when it could not be written or another running editor keeps
    // the copy of that file.
    bool Write(CSkinData& skin, const QString& skinPath);
    // Removes this run's copy, if any.
    void Remove();
    bool HasCopy() const { return m_lockFd >= 0; }

    // The copies that runs no longer alive left, newest first. A copy older than the skin file
    // it belongs to (saved since, by a later run) is removed instead.
    std::vector<RecoveryCopy> LeftBehind() const;
    void Discard(const RecoveryCopy& copy) const;

private:
    QString FilePath(const QString& key, const char* suffix) const;
    void RemoveFiles(const QString& key) const;

    QString m_folder;
    QString m_key; // of this run's copy
    int m_lockFd = -1;
};
