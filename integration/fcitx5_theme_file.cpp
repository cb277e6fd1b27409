// Writing a theme: theme.conf, the theme folder and the Theme= line of classicui.conf.
#include "fcitx5_theme.h"
#include "file_replace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace {

// fcitx5 reads a value as it stands unless it is quoted; quoting (with \" \\ \n escapes) is
// needed only where the plain form would lose something.
QByteArray ConfValue(const QString& value) {
    // A value counts as plain without quotes, backslashes or line feeds and without blanks at
    // either end; an empty one is plain too. `My Theme` is thus written as it stands, while `say
    // "hi"` becomes `"say \"hi\""`.
    const bool plain = !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\\')) &&
                       !value.contains(QLatin1Char('\n')) && value.trimmed() == value;
    if (plain)
        return value.toUtf8();
    QString escaped = value;
    // Backslashes must be doubled first: done later, this step would also double those that the
    // quote and line feed steps put in.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return '"' + escaped.toUtf8() + '"';
}

// Six hex digits for an opaque colour, eight with the alpha last otherwise: (255, 128, 0) gives
// `#ff8000`, and the same colour with alpha 128 gives `#ff800080`. The zero padding keeps each
// channel at two digits.
QString ColorValue(const QColor& color) {
    QString text = QStringLiteral("#%1%2%3")
                       .arg(color.red(), 2, 16, QLatin1Char('0'))
                       .arg(color.green(), 2, 16, QLatin1Char('0'))
                       .arg(color.blue(), 2, 16, QLatin1Char('0'));
    if (color.alpha() != 255)
        text += QStringLiteral("%1").arg(color.alpha(), 2, 16, QLatin1Char('0'));
    return text;
}

QString BoolValue(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Builds the text of theme.conf strictly by appending. A key belongs to whichever group was opened
// last, so callers must write all keys of a group before they open another one, sub-groups
// included.
class ConfWriter {
public:
    void Group(const char* name) {
        if (!m_text.isEmpty())
            m_text += '\n';
        m_text += '[' + QByteArray(name) + "]\n";
    }
    void Key(const char* key, const QString& value) {
        m_text += QByteArray(key) + '=' + ConfValue(value) + '\n';
    }
    // A bool passed directly would land in this overload and be written as 1 or 0, so flags go
    // through BoolValue first.
    void Key(const char* key, int value) { Key(key, QString::number(value)); }
    // The type is spelled `::Margins` because inside the class the plain name means this method.
    void Margins(const char* group, const ::Margins& margins) {
        Group(group);
        Key("Left", margins.left);
        Key("Top", margins.top);
        Key("Right", margins.right);
        Key("Bottom", margins.bottom);
    }
    // A background group and its Margin sub-group, `group` being e.g. "InputPanel/Background".
    void Background(const QByteArray& group, const Fcitx5Background& background) {
        Group(group.constData());
        // Without a picture the Image key is left out entirely, and the colours written next
        // describe the background alone.
        if (!background.image.isEmpty())
            Key("Image", background.image);
        Key("Color", ColorValue(background.color));
        Key("BorderColor", ColorValue(background.borderColor));
        Key("BorderWidth", background.borderWidth);
        if (!background.overlay.isEmpty()) {
            Key("Overlay", background.overlay);
            Key("Gravity", background.gravity);
            Key("OverlayOffsetX", 0);
            Key("OverlayOffsetY", 0);
            Key("HideOverlayIfOversize", BoolValue(false));
        }
        // Must stay last: it opens a new group, and any key written after it would count as part
        // of the margin.
        Margins(QByteArray(group + "/Margin").constData(), background.margin);
    }
    const QByteArray& Text() const { return m_text; }

private:
    QByteArray m_text;
};

// Stops at the first failure and leaves whatever was already written in `folder`; the caller's
// temporary folder takes that away with it.
bool WriteThemeFiles(const Fcitx5Theme& theme, const QString& folder, QString* error) {
    QFile conf(QDir(folder).filePath(QStringLiteral("theme.conf")));
    // The flush matters because write() may only fill QFile's buffer, so an error such as a full
    // disk can first show up here.
    if (!conf.open(QIODevice::WriteOnly) || conf.write(Fcitx5ThemeConf(theme)) < 0 ||
        !conf.flush()) {
        *error = QStringLiteral("cannot write %1").arg(conf.fileName());
        return false;
    }
    for (const Fcitx5Picture& picture : theme.pictures) {
        const QString path = QDir(folder).filePath(picture.fileName);
        // The format is given explicitly, so the file name's suffix does not decide it. A null
        // image cannot be saved and therefore fails the whole theme.
        if (!picture.image.save(path, "PNG")) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

// Removes what an exchange moved out of the way: a folder with its content, anything else
// (a link above all) as the entry itself, never what it points to.
void RemoveEntry(const QString& path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode))
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// Returns 0, or -1 with the reason in errno, which MoveIntoPlace uses to choose its next step.
int RenameAt(const QString& from, const QString& to, unsigned flags) {
    return renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                     QFile::encodeName(to).constData(), flags);
}

// Puts the complete folder `ready` at `target`; false with errno EEXIST when something is
// there and may not be replaced.
bool MoveIntoPlace(const QString& ready, const QString& target, bool replace) {
    // The kernel checks for an existing entry and renames in one step, so an entry created at the
    // last moment is not overwritten.
    if (RenameAt(ready, target, RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL) { // a file system without the flag: check, then rename
        if (EntryKindAt(target) != EntryKind::Missing) {
            // Reports the same error the flag would have given, so both routes meet in the test
            // for `replace` below.
            errno = EEXIST;
        } else {
            return ::rename(QFile::encodeName(ready).constData(),
                            QFile::encodeName(target).constData()) == 0;
        }
    }
    if (errno != EEXIST || !replace)
        return false;
    // Exchanged, the old theme stands at `ready` and goes; the name never stops naming a
    // whole theme.
    if (RenameAt(ready, target, RENAME_EXCHANGE) != 0)
        return false;
    // `ready` now names the old entry, which may be a link or a plain file rather than a folder.
    // Before the exchange the same call would delete the new theme.
    RemoveEntry(ready);
    return true;
}

} // namespace

QByteArray Fcitx5ThemeConf(const Fcitx5Theme& theme) {
    ConfWriter conf;
    conf.Group("Metadata");
    conf.Key("Name", theme.name);
    conf.Key("Version", theme.version);
    conf.Key("Author", theme.author);
    conf.Key("Description", theme.description);

    conf.Group("InputPanel");
    conf.Key("NormalColor", ColorValue(theme.normalColor));
    conf.Key("HighlightCandidateColor", ColorValue(theme.highlightCandidateColor));
    conf.Key("HighlightColor", ColorValue(theme.highlightColor));
    conf.Key("HighlightBackgroundColor", ColorValue(theme.highlightBackgroundColor));
    conf.Key("FullWidthHighlight", BoolValue(theme.fullWidthHighlight));
    conf.Key("EnableBlur", BoolValue(false));
    conf.Background("InputPanel/Background", theme.background);
    conf.Background("InputPanel/Highlight", theme.highlight);
    // Empty braces give four margins of zero, which are still written out as a group of their own.
    conf.Margins("InputPanel/Highlight/HighlightClickMargin", {});
    conf.Margins("InputPanel/ContentMargin", theme.contentMargin);
    conf.Margins("InputPanel/TextMargin", theme.textMargin);
    const std::pair<const char*, const QString*> buttons[] = {
        {"InputPanel/PrevPage", &theme.prevPage}, {"InputPanel/NextPage", &theme.nextPage}};
    for (const auto& [group, image] : buttons) {
        // An absent button gets neither its group nor its ClickMargin group, rather than a group
        // with an empty Image.
        if (image->isEmpty())
            continue;
        conf.Group(group);
        conf.Key("Image", *image);
        conf.Margins(QByteArray(QByteArray(group) + "/ClickMargin").constData(), {});
    }

    conf.Group("Menu");
    conf.Key("NormalColor", ColorValue(theme.menuNormalColor));
    conf.Key("HighlightCandidateColor", ColorValue(theme.menuHighlightColor));
    conf.Background("Menu/Background", theme.menuBackground);
    conf.Background("Menu/Highlight", theme.menuHighlight);
    // The menu's margins are constants shared by every theme; unlike the panel's, they are not
    // taken from `theme`.
    conf.Margins("Menu/ContentMargin", {2, 2, 2, 2});
    conf.Margins("Menu/TextMargin", {5, 3, 5, 3});
    return conf.Text();
}

// Builds the whole folder under a temporary name and hands it to MoveIntoPlace as the last step.
// On each earlier return QTemporaryDir deletes the partial folder, so the target is untouched.
// `error` may be null, and it is set only for Failed: Exists comes without a message.
ThemeWriteResult WriteFcitx5Theme(const Fcitx5Theme& theme, const QString& parent, bool replace,
                                  QString* error) {
    QString ignored;
    error = error ? error : &ignored;
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot create the folder %1").arg(parent);
        return ThemeWriteResult::Failed;
    }
    const QString target = QDir(parent).filePath(theme.folderName);
    // The new folder lies beside the target, on the same file system, so that the rename is
    // one step; its leading dot keeps it out of fcitx5's theme list meanwhile.
    QTemporaryDir building(QDir(parent).filePath(QStringLiteral(".") + theme.folderName +
                                                 QStringLiteral(".new-XXXXXX")));
    if (!building.isValid()) {
        *error = QStringLiteral("cannot create a folder in %1").arg(parent);
        return ThemeWriteResult::Failed;
    }
    // QTemporaryDir creates its folder for the owner alone. The rename keeps the mode, so it is
    // widened here to 0755 to let other users read an installed theme.
    QFile::setPermissions(building.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
    if (!WriteThemeFiles(theme, building.path(), error))
        return ThemeWriteResult::Failed;
    if (MoveIntoPlace(building.path(), target, replace)) {
        building.setAutoRemove(false); // nothing of ours is left at that name
        return ThemeWriteResult::Written;
    }
    // This errno comes from MoveIntoPlace; a call placed in between could overwrite it and turn
    // Exists into Failed.
    if (errno == EEXIST)
        return ThemeWriteResult::Exists;
    *error = QStringLiteral("cannot put the theme at %1").arg(target);
    return ThemeWriteResult::Failed;
}

// Copies the content line by line and puts the Theme= line in exactly once, tracked by `done`: in
// place of the first such line, before the first group header, or at the end if neither turns up.
// Empty content gives just the new line.
QByteArray WithThemeSelected(const QByteArray& content, const QString& theme) {
    QByteArray result;
    QByteArray lineEnd = "\n";
    bool done = false;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        // `end` lies behind the line feed, so each line carries its own ending and unchanged lines
        // are copied byte for byte. For `A=1\nB=2` the ends are 4 and 7, the last one from the
        // content's size.
        end = end < 0 ? content.size() : end + 1;
        const QByteArray line = content.mid(start, end - start);
        const QByteArray body = line.endsWith('\n') ? line.chopped(1) : line;
        // The first line alone decides the ending used for an added line; a replaced line keeps
        // its own.
        if (start == 0 && body.endsWith('\r'))
            lineEnd = "\r\n";
        const QByteArray trimmed = body.trimmed();
        // With `[X]\nTheme=a` the new line goes before `[X]`, and `done` then protects the group's
        // own Theme key from being changed.
        if (!done && trimmed.startsWith('[')) { // keys after a group header belong to it
            result += "Theme=" + theme.toUtf8() + lineEnd;
            done = true;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (!done && equals > 0 && trimmed.left(equals).trimmed() == "Theme") {
            // For `Theme=a\r\n` the body has 8 bytes including the carriage return, so the ending
            // starts at 7 and is `\r\n`. A last line without a line feed gets none added.
            const QByteArray ending = line.mid(body.endsWith('\r') ? body.size() - 1 : body.size());
            result += "Theme=" + theme.toUtf8() + ending;
            done = true;
        } else {
            result += line;
        }
        start = end;
    }
    if (!done) {
        // An unfinished last line is closed first, or the new key would be glued to it: `A=1`
        // becomes `A=1\nTheme=x\n`.
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += lineEnd;
        result += "Theme=" + theme.toUtf8() + lineEnd;
    }
    return result;
}
