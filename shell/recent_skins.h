#pragma once

#include <QString>
#include <QStringList>

// The skin files last opened or saved, newest first, and the folder last chosen in a skin file
// dialog, kept in the editor's settings (QSettings) from one run to the next.
class RecentSkins {
public:
    static constexpr int kMaxFiles = 8;

    // The files that are still there.
    QStringList Files() const;
    // Puts `path` first; the oldest past kMaxFiles goes.
    void Add(const QString& path);
    QString LastFolder() const;
    void SetLastFolder(const QString& folder);
};
