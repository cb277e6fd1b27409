#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Files of the input method are never rewritten in place: the new content goes into a new file
// beside the old one, which is renamed over the old one only once it is complete. A failure
// half-way leaves the old file as it was. All give 1 on success and 0 on failure.

// Copies `source` to `target`, replacing `target` when it exists. `source` may be `target`.
int CopyFileReplacing(const QString& source, const QString& target);
// Writes `bytes` as the whole content of `target`.
int WriteFileReplacing(const QString& target, const QByteArray& bytes);
// Appends what is left of `from` to `to` in blocks; 1 when all of it was read and written.
int CopyRemainder(QIODevice& from, QIODevice& to);
