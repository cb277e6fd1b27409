#pragma once

#include <QString>

// A stand-in for the installed input method, in temporary folders only: the install record
// Qiro.conf in a folder named first in XDG_CONFIG_DIRS, a data folder, a runtime folder
// (XDG_RUNTIME_DIR) for the service's socket and a user data folder (XDG_DATA_HOME) for the
// install history. QSettings takes XDG_CONFIG_DIRS once per process, so the record's folder
// is the same for every test of a process; the other folders are emptied for each test.
class FakeInstallation {
public:
    // Writes a record whose "DataLocation" is the data folder.
    FakeInstallation();
    ~FakeInstallation();
    FakeInstallation(const FakeInstallation&) = delete;
    FakeInstallation& operator=(const FakeInstallation&) = delete;

    // The record's whole text, in the INI form of QSettings.
    static void WriteRecord(const QString& text);
    static void RemoveRecord();
    // The record naming the given data folder.
    static QString RecordFor(const QString& dataFolder);

    QString DataFolder() const;
    QString DataPath(const QString& name) const;
    QString ConfigPath() const { return DataPath(QStringLiteral("Qiro.cfg")); }
    QString RuntimeFolder() const;
    // A folder for the test's own files (skins before they are installed).
    QString WorkFolder() const;
    QString WorkPath(const QString& name) const;
};
