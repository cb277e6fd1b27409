#include "picture_watch.h"

#include <QFileInfo>

namespace {

// How many quiet periods a file that went away (deleted before being written anew) is waited
// for before its field hears of the change.
constexpr int kWaitsForMissingFile = 10;

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

PictureFileWatch::PictureFileWatch(Changed changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed)) {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { OnFileChanged(path); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& folder) { OnFolderChanged(folder); });
}

PictureFileWatch::~PictureFileWatch() = default;

void PictureFileWatch::Watch(int fieldId, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (WatchedPath(fieldId) == absolute)
        return;
    Forget(fieldId);
    auto entry = std::make_unique<Entry>();
    entry->path = absolute;
    entry->settle.setSingleShot(true);
    entry->settle.setInterval(kSettleMs);
    connect(&entry->settle, &QTimer::timeout, this, [this, fieldId] { OnSettled(fieldId); });
    WatchFileOrFolder(*entry);
    m_entries[fieldId] = std::move(entry);
}

void PictureFileWatch::Forget(int fieldId) {
    const auto entry = m_entries.find(fieldId);
    if (entry == m_entries.end())
        return;
    const QString path = entry->second->path;
    ReleaseFolder(*entry->second);
    m_entries.erase(entry);
    if (!PathInUse(path))
        m_watcher.removePath(path);
}

QString PictureFileWatch::WatchedPath(int fieldId) const {
    const auto entry = m_entries.find(fieldId);
    return entry == m_entries.end() ? QString() : entry->second->path;
}

bool PictureFileWatch::PathInUse(const QString& path) const {
    for (const auto& [id, entry] : m_entries) {
        if (entry->path == path)
            return true;
    }
    return false;
}

void PictureFileWatch::WatchFileOrFolder(Entry& entry, bool lookAgain) {
    const bool listed = m_watcher.files().contains(entry.path);
    const bool present = QFileInfo(entry.path).isFile();
    if (present && (listed || m_watcher.addPath(entry.path))) {
        ReleaseFolder(entry);
        return;
    }
    if (!present && listed)
        m_watcher.removePath(entry.path); // a watch on a name with no file tells nothing
    // Also a file that cannot be watched itself: a change in its folder stands for its own.
    if (!entry.inFolderWatch) {
        entry.inFolderWatch = true;
        const QString folder = FolderOf(entry.path);
        if (!m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
    }
    // Back between the look and the folder watch: nothing would tell of it.
    if (!present && lookAgain && QFileInfo(entry.path).isFile())
        WatchFileOrFolder(entry, false);
}

void PictureFileWatch::ReleaseFolder(Entry& entry) {
    if (!entry.inFolderWatch)
        return;
    entry.inFolderWatch = false;
    const QString folder = FolderOf(entry.path);
    for (const auto& [id, other] : m_entries) {
        if (other->inFolderWatch && FolderOf(other->path) == folder)
            return;
    }
    m_watcher.removePath(folder);
}

void PictureFileWatch::OnFolderChanged(const QString& folder) {
    for (auto& [id, entry] : m_entries) {
        if (!entry->inFolderWatch || FolderOf(entry->path) != folder ||
            !QFileInfo(entry->path).isFile())
            continue;
        WatchFileOrFolder(*entry);
        // Read once the new file has settled, as after any change.
        entry->waitsForFile = 0;
        entry->settle.start();
    }
}

void PictureFileWatch::OnFileChanged(const QString& path) {
    for (auto& [id, entry] : m_entries) {
        if (entry->path == path) {
            entry->waitsForFile = 0;
            entry->settle.start(); // a restart: the burst goes on
        }
    }
}

void PictureFileWatch::OnSettled(int fieldId) {
    const auto found = m_entries.find(fieldId);
    if (found == m_entries.end())
        return;
    Entry& entry = *found->second;
    const bool present = QFileInfo(entry.path).isFile();
    if (!present && entry.waitsForFile++ < kWaitsForMissingFile) {
        entry.settle.start();
        return;
    }
    // A renamed-over file is a new file: the watch on the old one went with it. A file still
    // away is waited for in its folder.
    WatchFileOrFolder(entry);
    m_changed(fieldId); // last: the field may forget the file while it hears of the change
}
