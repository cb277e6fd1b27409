/*
 * Both replacing functions write through a QSaveFile and reach commit() only after every byte was
 * accepted; an earlier return drops the temporary file. The copying one moves its data with
 * CopyRemainder.
 */
#include "file_replace.h"

#include <QFile>
#include <QSaveFile>

int CopyRemainder(QIODevice& from, QIODevice& to) {
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray block;
    while (!from.atEnd()) {
        block = from.read(kBlock);
        // An empty block can mean a read error or the end of the source; atEnd() tells them apart.
        if (block.isEmpty())
            return from.atEnd() ? 1 : 0;
        if (to.write(block) != block.size())
            return 0;
    }
    return 1;
}

int CopyFileReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !CopyRemainder(in, out))
        return 0; // QSaveFile discards the unfinished copy
    return out.commit() ? 1 : 0;
}

int WriteFileReplacing(const QString& target, const QByteArray& bytes) {
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return 0;
    return out.commit() ? 1 : 0;
}
