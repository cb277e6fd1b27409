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
// path is watched again after each change.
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

private:
    struct Entry {
        QString path;
        QTimer settle;
        int waitsForFile = 0;
    };
    void OnFileChanged(const QString& path);
    void OnSettled(int fieldId);
    bool PathInUse(const QString& path) const;

    Changed m_changed;
    QFileSystemWatcher m_watcher;
    std::map<int, std::unique_ptr<Entry>> m_entries; // by field identifier
};
