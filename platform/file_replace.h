#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

// Files of the input method are never rewritten in place: the new content goes into a new file
// beside the old one, which is renamed over the old one only once it is complete. A failure
// half-way leaves the old file as it was.
//
// What is replaced is the directory entry itself. The new file is created under a fresh name
// (an exclusive create, so nothing is ever opened through a link) and renamed over the name, so
// a symbolic link there is replaced, never written through. The new file takes the replaced
// file's owner and mode: a root install into a user's data folder must leave the input method,
// running as that user, able to write its own files. Where there was no regular file, it takes
// the folder's owner and the usual mode. Owners are set only where the process may set them.

// What a name is, its link not followed.
enum class EntryKind {
    Missing,
    RegularFile,
    Other, // a symbolic link (dangling or not), a folder, a FIFO, a socket, a device
};
EntryKind EntryKindAt(const QString& path);

// Whether a symbolic link at the name of a file to be read is followed.
enum class Links { Follow, Refuse };

// Opens the regular file at `path` for reading. Never blocks: a FIFO or device is refused,
// as is a link at the name with Links::Refuse. False when there is no such regular file or it
// cannot be opened.
bool OpenRegularFile(QFile& file, const QString& path, Links links);

// Why a file was not read.
enum class FileReadResult {
    Ok,
    NoSuchFile,
    NotRegularFile, // a folder, FIFO, socket or device; with Links::Refuse also a link
    CannotOpen,     // no permission, or a read failed
    TooLarge,
};

struct FileRead {
    FileReadResult result = FileReadResult::CannotOpen;
    QByteArray bytes; // the whole content when the result is Ok, else empty
};

// Reads the whole regular file at `path`, of at most `maxBytes`. The name is opened once, as
// OpenRegularFile does (never waiting for a FIFO's writer), and what was opened is what is
// checked and read: nothing another process puts at the name in between is read. The cap
// holds for what is read, whatever the size said: a file that grows while it is read or a
// /proc file that shows a size of 0 is TooLarge once it passes `maxBytes`.
FileRead ReadRegularFile(const QString& path, qint64 maxBytes, Links links);
// Plain words for a read failure, for messages on a terminal: "no such file" and the like.
QString DescribeFileRead(FileReadResult result);

// A new file that replaces `target` on Commit; until then, and when destroyed uncommitted, the
// target stays as it was and the new file is removed.
class CReplacingFile {
public:
    explicit CReplacingFile(const QString& target);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Creates the new file in the target's folder.
    bool Open();
    // Where the content goes; open after a successful Open. Unbuffered: a write that does not
    // fit fails at once (short or -1), never later inside Commit.
    QIODevice& Device() { return m_file; }
    // Writes all of `bytes` to the new file; false when any of it failed, with the reason in
    // Error().
    bool Write(QByteArrayView bytes);
    // Gives the new file the old one's owner and mode, syncs it and renames it over the target.
    bool Commit();
    // The errno of the first failure of Open, Write or Commit; 0 while none failed.
    int Error() const { return m_error; }

private:
    void GiveOwnerAndMode();
    bool Fail(int error);

    QString m_target;
    QString m_newPath;
    QFile m_file;
    int m_error = 0;
};

// Copies `source` (opened as OpenRegularFile does) to `target`, replacing `target` when it
// exists. `source` may be `target`. 1 on success, 0 on failure.
int CopyFileReplacing(const QString& source, const QString& target,
                      Links sourceLinks = Links::Follow);
// Writes `bytes` as the whole content of `target`. 1 on success, 0 on failure.
int WriteFileReplacing(const QString& target, const QByteArray& bytes);
// Appends what is left of `from` to `to` in blocks; 1 when all of it was read and written.
int CopyRemainder(QIODevice& from, QIODevice& to);
