#pragma once

#include "file_replace.h"

#include <QString>
#include <QStringList>
#include <optional>

// A freedesktop key file (a desktop entry, mimeapps.list): [Group] headers and key=value
// lines. Lines it does not change are kept as they were, so other programs' entries survive
// a rewrite. Values are exchanged without the format's string escapes.
class DesktopEntryFile {
public:
    // Largest key file read: mimeapps.list and desktop entries are a few kilobytes.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    // Reads the file without ever waiting on a FIFO; on any result but Ok the object is empty.
    FileReadResult Load(const QString& path);
    std::optional<QString> Value(const QString& group, const QString& key) const;
    // Replaces the key's line, or adds it at the end of the group, adding the group if needed.
    void SetValue(const QString& group, const QString& key, const QString& value);
    // Replaces the file as a whole, or leaves it as it was on failure.
    bool Save(const QString& path) const;

private:
    // Index of the group's header line, or -1.
    qsizetype FindGroup(const QString& group) const;
    // Index of the key's line inside the group starting at `header`, or -1.
    qsizetype FindKey(qsizetype header, const QString& key) const;
    qsizetype GroupEnd(qsizetype header) const;

    QStringList m_lines;
};
