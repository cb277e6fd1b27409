/*
 * Lays out a temporary installation under one root per process and points the XDG variables at it.
 * Paths go through Folder, whose first call creates the root and sets XDG_CONFIG_DIRS. The
 * constructor empties the folders, exports the variables and writes the record; the destructor
 * undoes the files but leaves the variables set. All objects share the same folders, so two must
 * not be alive at once.
 */
#include "fake_installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Created at the first use, before any QSettings, and removed when the process ends.
const QTemporaryDir& ProcessRoot() {
    // The initialiser runs once per process. Returning dir elides or moves it, so the folder
    // outlives the lambda.
    static const QTemporaryDir root = [] {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("xdg"))));
        QDir().mkpath(dir.filePath(QStringLiteral("xdg")));
        return dir;
    }();
    return root;
}

QString Folder(const char* name) {
    return ProcessRoot().filePath(QString::fromLatin1(name));
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; after a failure the
// caller carries on.
void MakeEmptyFolder(const QString& path) {
    QDir(path).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

} // namespace

FakeInstallation::FakeInstallation() {
    MakeEmptyFolder(DataFolder());
    MakeEmptyFolder(RuntimeFolder());
    // Mode 0700, as the XDG rules ask of a runtime folder.
    QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MakeEmptyFolder(Folder("user-data"));
    MakeEmptyFolder(WorkFolder());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeFolder()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Folder("user-data")));
    WriteRecord(RecordFor(DataFolder()));
}

FakeInstallation::~FakeInstallation() {
    RemoveRecord();
    // "xdg" is not in this list: it is made once per process and later records need it.
    for (const char* name : {"data", "runtime", "user-data", "work"})
        QDir(Folder(name)).removeRecursively();
}

void FakeInstallation::WriteRecord(const QString& text) {
    QFile file(QDir(Folder("xdg")).filePath(QStringLiteral("Qiro.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void FakeInstallation::RemoveRecord() {
    QFile::remove(QDir(Folder("xdg")).filePath(QStringLiteral("Qiro.conf")));
}

QString FakeInstallation::RecordFor(const QString& dataFolder) {
    return QStringLiteral("[General]\nDataLocation=%1\n").arg(dataFolder);
}

QString FakeInstallation::DataFolder() const {
    return Folder("data");
}
QString FakeInstallation::DataPath(const QString& name) const {
    return QDir(DataFolder()).filePath(name);
}
QString FakeInstallation::RuntimeFolder() const {
    return Folder("runtime");
}
QString FakeInstallation::WorkFolder() const {
    return Folder("work");
}
QString FakeInstallation::WorkPath(const QString& name) const {
    return QDir(WorkFolder()).filePath(name);
}
