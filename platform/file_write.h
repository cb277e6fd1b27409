#pragma once

#include <QByteArrayView>
#include <QString>

// The outcome of writing a file: written, or why not.
class FileWriteResult {
public:
    enum class Failure {
        None,
        System,          // a call of the system failed; SystemError() says which errno
        NotARegularFile, // a folder, FIFO, device or socket stands at the name
        Unencodable,     // there was nothing to write: the content could not be made
    };

    // Whether the new content had begun to go to the disk: a failure before that is one of
    // the name (a folder that is not there, a file that may not be written), after it one of
    // the disk (full, a quota, an input/output error).
    enum class Stage { Opening, Writing };

    FileWriteResult() = default;
    static FileWriteResult SystemFailure(int error, Stage stage) {
        return {Failure::System, error, stage};
    }
    static FileWriteResult Of(Failure failure) { return {failure, 0, Stage::Opening}; }

    explicit operator bool() const { return m_failure == Failure::None; }
    Failure WhatFailed() const { return m_failure; }
    int SystemError() const { return m_error; }
    bool FailedOpening() const { return m_failure != Failure::None && m_stage == Stage::Opening; }

    // The reason in the system's words, for a terminal ("No space left on device").
    QString Reason() const;
    // The reason in the editor's words, for a message box ("磁盘空间不足").
    QString ReasonForUser() const;

private:
    FileWriteResult(Failure failure, int error, Stage stage)
        : m_failure(failure), m_error(error), m_stage(stage) {}

    Failure m_failure = Failure::None;
    int m_error = 0;
    Stage m_stage = Stage::Opening;
};

// Writes `bytes` as the whole content of the user's file at `path`, atomically: into a new
// file beside it, synced and checked, then renamed over it. On any failure the old file is
// left byte for byte as it was and the new one is removed.
//
// The user's files are written as an editor writes them, unlike the input method's own files
// (CReplacingFile, which replaces a link at the name and never looks at the old file's
// permissions): a symbolic link at the name is followed, so the link the user made stays and
// its target gets the content; an existing file that the user may not write (read-only, on a
// read-only file system) is refused rather than replaced; anything but a regular file is
// refused. The new file keeps the old one's owner and mode.
FileWriteResult WriteWholeFile(const QString& path, QByteArrayView bytes);
