/*
 * Edits a key file as a plain list of lines, so whatever is not touched goes back out as it came
 * in. Load fills the list, Value and SetValue find their line by scanning for the group header and
 * then for the key below it, and Save joins the list again. No index is kept, so positions hold
 * only until the next insertion. Escapes are undone in Value and added in SetValue; the stored
 * lines stay escaped.
 */
#include "desktop_entry_file.h"

#include "file_write.h"

#include <QFile>

namespace {

bool IsGroupHeader(const QString& line) {
    return line.startsWith(u'[');
}

QString Escape(const QString& value) {
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    // Value trims the raw text before it undoes the escapes, so a leading space survives only as
    // \s. The first one is enough, since it shields those behind it.
    if (escaped.startsWith(u' '))
        escaped.replace(0, 1, QStringLiteral("\\s"));
    return escaped;
}

QString Unescape(const QString& value) {
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            plain += u' ';
            break;
        case u'n':
            plain += u'\n';
            break;
        case u't':
            plain += u'\t';
            break;
        case u'r':
            plain += u'\r';
            break;
        case u'\\':
            plain += u'\\';
            break;
        default:
            // An unknown escape keeps its backslash, so a list's \; reaches the caller unchanged.
            plain += u'\\';
            plain += value[i];
        }
    }
    return plain;
}

} // namespace

FileReadResult DesktopEntryFile::Load(const QString& path) {
    // Cleared before reading, so a failed load does not leave the lines of an earlier file.
    m_lines.clear();
    const FileRead read = ReadRegularFile(path, kMaxFileBytes, Links::Follow);
    if (read.result != FileReadResult::Ok)
        return read.result;
    m_lines = QString::fromUtf8(read.bytes).split(u'\n');
    // A final newline makes split give one empty last item. Save adds that newline again, so
    // keeping the item would lengthen the file by a blank line on each rewrite.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    return FileReadResult::Ok;
}

std::optional<QString> DesktopEntryFile::Value(const QString& group, const QString& key) const {
    // A missing group comes back as -1, which FindKey passes on as -1, so one test covers both
    // cases.
    const qsizetype line = FindKey(FindGroup(group), key);
    if (line < 0)
        return std::nullopt;
    const QString& text = m_lines[line];
    // Only the first equals sign separates, so the value itself may contain more of them.
    return Unescape(text.mid(text.indexOf(u'=') + 1).trimmed());
}

void DesktopEntryFile::SetValue(const QString& group, const QString& key, const QString& value) {
    const QString line = key + u'=' + Escape(value);
    qsizetype header = FindGroup(group);
    if (header < 0) {
        // A new group is set off by a blank line, unless the file is empty or already ends with
        // one.
        if (!m_lines.isEmpty() && !m_lines.last().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + group + u']');
        header = m_lines.size() - 1;
    }
    const qsizetype existing = FindKey(header, key);
    if (existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    // After the group's last non-empty line, so a blank line before the next group stays.
    qsizetype at = GroupEnd(header);
    // The search stops right below the header, so an empty group gets its first key there.
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

bool DesktopEntryFile::Save(const QString& path) const {
    const QByteArray bytes = (m_lines.join(u'\n') + u'\n').toUtf8();
    return bool(WriteWholeFile(path, bytes));
}

qsizetype DesktopEntryFile::FindGroup(const QString& group) const {
    const QString header = u'[' + group + u']';
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].trimmed() == header)
            return i;
    }
    return -1;
}

qsizetype DesktopEntryFile::FindKey(qsizetype header, const QString& key) const {
    if (header < 0)
        return -1;
    for (qsizetype i = header + 1; i < GroupEnd(header); ++i) {
        const QString& line = m_lines[i];
        const qsizetype equals = line.indexOf(u'=');
        // Needing a position above 0 rules out lines with no equals sign and lines with nothing
        // before it. The whole key must match, so "Name[de]" is not found as "Name"; of duplicate
        // keys the first counts.
        if (equals > 0 && !line.startsWith(u'#') && line.left(equals).trimmed() == key)
            return i;
    }
    return -1;
}

// Gives the index one past the group's last line: the next header, or the end of the list for the
// last group.
qsizetype DesktopEntryFile::GroupEnd(qsizetype header) const {
    qsizetype end = header + 1;
    while (end < m_lines.size() && !IsGroupHeader(m_lines[end]))
        ++end;
    return end;
}
