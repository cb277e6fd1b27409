#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

// Watches the picture files the fields were loaded from, so that a picture the designer keeps
// painting in an image editor follows each save. A burst of change signals (an editor writing a
// file in pieces) is reported once, after the file has been quiet for kSettleMs. An editor that
// saves by writing a new file and renaming it over the old one replaces the watched file: the
// path is watched again after each change. A file that stays away is reported, and its folder
// is watched until the file comes back, when it is read again and watched as before.
class PictureFileWatch : public QObject {
public:
    // The field's file changed (or went and did not come back).
    using Changed = std::function<void(int fieldId)>;
    static constexpr int kSettleMs = 150;

    explicit PictureFileWatch(Changed changed, QObject* parent = nullptr);
    ~PictureFileWatch() override;

    // Watches `path` for the field, instead of what the field watched before.
    void Watch(int fieldId, const QString& path);
    void Forget(int fieldId);
    // The file the field watches; empty when none.
    QString WatchedPath(int fieldId) const;
    // The folders watched for files that went away.
    QStringList WatchedFolders() const { return m_watcher.directories(); }

private:
    struct Entry {
        QString path;
        QTimer settle;
        int waitsForFile = 0;
        bool inFolderWatch = false; // the file is away; its folder is watched for it
    };
    void OnFileChanged(const QString& path);
    void OnFolderChanged(const QString& folder);
    void OnSettled(int fieldId);
    // Watches the entry's file, or its folder while there is no file.
    void WatchFileOrFolder(Entry& entry, bool lookAgain = true);
    void ReleaseFolder(Entry& entry);
    bool PathInUse(const QString& path) const;

    Changed m_changed;
    QFileSystemWatcher m_watcher;
    std::map<int, std::unique_ptr<Entry>> m_entries; // by field identifier
};
