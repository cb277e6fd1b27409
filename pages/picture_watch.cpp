#include "picture_watch.h"

#include <QFileInfo>

namespace {

// How many quiet periods a file that went away (deleted before being written anew) is waited
// for before its field hears of the change.
constexpr int kWaitsForMissingFile = 10;

} // namespace

PictureFileWatch::PictureFileWatch(Changed changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed)) {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { OnFileChanged(path); });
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
    m_entries[fieldId] = std::move(entry);
    if (!m_watcher.files().contains(absolute))
        m_watcher.addPath(absolute);
}

void PictureFileWatch::Forget(int fieldId) {
    const auto entry = m_entries.find(fieldId);
    if (entry == m_entries.end())
        return;
    const QString path = entry->second->path;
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
    if (QFileInfo(entry.path).isFile()) {
        // A renamed-over file is a new file: the watch on the old one went with it.
        if (!m_watcher.files().contains(entry.path))
            m_watcher.addPath(entry.path);
    } else if (entry.waitsForFile++ < kWaitsForMissingFile) {
        entry.settle.start();
        return;
    }
    m_changed(fieldId); // last: the field may forget the file while it hears of the change
}
