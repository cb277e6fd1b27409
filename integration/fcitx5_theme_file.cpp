// Writing a theme: theme.conf, the theme folder and the Theme= line of classicui.conf.
#include "fcitx5_theme.h"
#include "file_replace.h"
#include "picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <stdio.h>
#include <sys/stat.h>
#include <vector>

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

// Every file of the theme goes through the checked writer: a full disk or an I/O error
// fails the theme instead of leaving an empty picture behind.
bool WriteThemeFiles(const Fcitx5Theme& theme, const QString& folder, QString* error) {
    const QString confPath = QDir(folder).filePath(QStringLiteral("theme.conf"));
    if (!WriteFileReplacing(confPath, Fcitx5ThemeConf(theme))) {
        *error = QStringLiteral("cannot write %1").arg(confPath);
        return false;
    }
    for (const Fcitx5Picture& picture : theme.pictures) {
        const QString path = QDir(folder).filePath(picture.fileName);
        const QByteArray png = Picture(picture.image).EncodePng();
        if (png.isEmpty() || !WriteFileReplacing(path, png)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

// Removes what an exchange moved out of the way: a folder with its content, anything else
// (a link above all) as the entry itself, never what it points to.
bool RemoveEntry(const QString& path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode))
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Returns 0, or -1 with the reason in errno, which MoveIntoPlace uses to choose its next step.
int RenameAt(const QString& from, const QString& to, unsigned flags) {
    return renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                     QFile::encodeName(to).constData(), flags);
}

// Mode of a theme folder: the input method, running as any user, reads it.
constexpr QFile::Permissions kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther;

// One theme on its way into the themes folder: written complete under a hidden name beside its
// place (same file system, so that putting it in place is one rename; the leading dot keeps it
// out of fcitx5's theme list meanwhile), then put in place, the entry it replaced left at the
// hidden name until every theme is in place. Whatever stays at the hidden name goes with it.
class ThemeInTransit {
public:
    ThemeInTransit(const QString& parent, const QString& folderName)
        : m_target(QDir(parent).filePath(folderName)),
          m_hidden(QDir(parent).filePath(QStringLiteral(".") + folderName +
                                         QStringLiteral(".new-XXXXXX"))) {}

    const QString& Target() const { return m_target; }

    bool Build(const Fcitx5Theme& theme, QString* error) {
        if (!m_hidden.isValid()) {
            *error = QStringLiteral("cannot create a folder in %1").arg(QFileInfo(m_target).path());
            return false;
        }
        QFile::setPermissions(m_hidden.path(), kFolderMode);
        return WriteThemeFiles(theme, m_hidden.path(), error);
    }

    // Puts the new folder at the target; false with errno EEXIST when something is there and
    // may not be replaced. A replaced entry is exchanged with it, so that the name never stops
    // naming a whole theme.
    bool PutInPlace(bool replace) {
        if (RenameAt(m_hidden.path(), m_target, RENAME_NOREPLACE) == 0) {
            m_state = State::Placed;
            return true;
        }
        if (errno == EINVAL) { // a file system without the flag: check, then rename
            if (EntryKindAt(m_target) != EntryKind::Missing) {
                errno = EEXIST;
            } else if (::rename(QFile::encodeName(m_hidden.path()).constData(),
                                QFile::encodeName(m_target).constData()) == 0) {
                m_state = State::Placed;
                return true;
            }
        }
        if (errno != EEXIST || !replace)
            return false;
        if (RenameAt(m_hidden.path(), m_target, RENAME_EXCHANGE) != 0)
            return false;
        m_state = State::Exchanged;
        return true;
    }

    // Undoes PutInPlace: the old entry back at the target, the new folder hidden again.
    void TakeBack() {
        if (m_state == State::Exchanged &&
            RenameAt(m_hidden.path(), m_target, RENAME_EXCHANGE) == 0)
            m_state = State::Building;
        else if (m_state == State::Placed && MoveBackToHidden())
            m_state = State::Building;
    }

    // Removes the entry the theme replaced. What cannot be removed is moved to a visible name
    // beside the theme, so that nothing hidden stays behind, and named in `error`.
    bool RemoveReplaced(QString* error) {
        if (m_state != State::Exchanged || RemoveEntry(m_hidden.path()))
            return true;
        const QString rest = MoveRestToVisibleName();
        const QString named = rest.isEmpty() ? m_hidden.path() : rest;
        *error = QStringLiteral("%1 is in place, but the old theme it replaced could not be "
                                "removed; what is left of it is %2")
                     .arg(m_target, named);
        return false;
    }

    ~ThemeInTransit() {
        if (m_state != State::Building)
            m_hidden.setAutoRemove(false); // nothing of ours is left at the hidden name
    }
    ThemeInTransit(const ThemeInTransit&) = delete;
    ThemeInTransit& operator=(const ThemeInTransit&) = delete;

private:
    // The hidden name is ours and empty since PutInPlace vacated it.
    bool MoveBackToHidden() {
        if (RenameAt(m_target, m_hidden.path(), RENAME_NOREPLACE) == 0)
            return true;
        return errno == EINVAL && ::rename(QFile::encodeName(m_target).constData(),
                                           QFile::encodeName(m_hidden.path()).constData()) == 0;
    }

    // Moves the remains at the hidden name to NAME.old (or NAME.old-2, ...); the new name, or
    // empty when none could be taken.
    QString MoveRestToVisibleName() {
        for (int attempt = 1; attempt <= 100; ++attempt) {
            const QString name = m_target + QStringLiteral(".old") +
                                 (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt));
            if (RenameAt(m_hidden.path(), name, RENAME_NOREPLACE) == 0)
                return name;
            if (errno != EEXIST)
                return {};
        }
        return {};
    }

    enum class State { Building, Placed, Exchanged };
    QString m_target;
    QTemporaryDir m_hidden;
    State m_state = State::Building;
};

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
    // Read by fcitx5 5.1.18 and later, ignored before.
    conf.Key("CandidateLabelColor", ColorValue(theme.candidateLabelColor));
    conf.Key("HighlightCandidateLabelColor", ColorValue(theme.highlightCandidateLabelColor));
    conf.Key("CandidateCommentColor", ColorValue(theme.candidateCommentColor));
    conf.Key("HighlightCandidateCommentColor", ColorValue(theme.highlightCandidateCommentColor));
    conf.Key("FullWidthHighlight", BoolValue(theme.fullWidthHighlight));
    conf.Key("EnableBlur", BoolValue(false));
    conf.Background("InputPanel/Background", theme.background);
    conf.Background("InputPanel/Highlight", theme.highlight);
    conf.Margins("InputPanel/Highlight/HighlightClickMargin", {});
    conf.Margins("InputPanel/ContentMargin", theme.contentMargin);
    conf.Margins("InputPanel/TextMargin", theme.textMargin);
    const std::pair<const char*, const QString*> buttons[] = {
        {"InputPanel/PrevPage", &theme.prevPage}, {"InputPanel/NextPage", &theme.nextPage}};
    for (const auto& [group, image] : buttons) {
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
    conf.Margins("Menu/ContentMargin", {2, 2, 2, 2});
    conf.Margins("Menu/TextMargin", {5, 3, 5, 3});
    return conf.Text();
}

ThemeWriteResult WriteFcitx5Themes(const std::vector<Fcitx5Theme>& themes, const QString& parent,
                                   bool replace, QString* error) {
    QString ignored;
    error = error ? error : &ignored;
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot create the folder %1").arg(parent);
        return ThemeWriteResult::Failed;
    }
    std::vector<std::unique_ptr<ThemeInTransit>> transit;
    for (const Fcitx5Theme& theme : themes) {
        transit.push_back(std::make_unique<ThemeInTransit>(parent, theme.folderName));
        if (!replace && EntryKindAt(transit.back()->Target()) != EntryKind::Missing)
            return ThemeWriteResult::Exists;
    }
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (!transit[i]->Build(themes[i], error))
            return ThemeWriteResult::Failed;
    }
    for (std::size_t i = 0; i < transit.size(); ++i) {
        if (transit[i]->PutInPlace(replace))
            continue;
        const bool exists = errno == EEXIST;
        *error = QStringLiteral("cannot put the theme at %1").arg(transit[i]->Target());
        while (i-- > 0)
            transit[i]->TakeBack();
        return exists ? ThemeWriteResult::Exists : ThemeWriteResult::Failed;
    }
    bool removed = true;
    for (const auto& theme : transit) {
        QString rest;
        if (!theme->RemoveReplaced(&rest)) {
            *error = removed ? rest : *error + QLatin1Char('\n') + rest;
            removed = false;
        }
    }
    return removed ? ThemeWriteResult::Written : ThemeWriteResult::OldNotRemoved;
}

ThemeWriteResult WriteFcitx5Theme(const Fcitx5Theme& theme, const QString& parent, bool replace,
                                  QString* error) {
    return WriteFcitx5Themes({theme}, parent, replace, error);
}

namespace {

// A line of a configuration file: where it starts and its text without the line ending.
struct ConfLine {
    qsizetype start = 0, end = 0; // end: past the line ending
    QByteArray body;
};

std::vector<ConfLine> ConfLines(const QByteArray& content) {
    std::vector<ConfLine> lines;
    for (qsizetype start = 0; start < content.size();) {
        qsizetype end = content.indexOf('\n', start);
        end = end < 0 ? content.size() : end + 1;
        QByteArray body = content.mid(start, end - start);
        if (body.endsWith('\n'))
            body.chop(1);
        if (body.endsWith('\r'))
            body.chop(1);
        lines.push_back({start, end, std::move(body)});
        start = end;
    }
    return lines;
}

bool IsThemeKey(const QByteArray& body) {
    const QByteArray trimmed = body.trimmed();
    const qsizetype equals = trimmed.indexOf('=');
    return equals > 0 && trimmed.left(equals).trimmed() == "Theme";
}

} // namespace

QByteArray WithThemeSelected(const QByteArray& content, const QString& theme) {
    const QByteArray line = "Theme=" + WellFormedText(theme).toUtf8();
    const std::vector<ConfLine> lines = ConfLines(content);
    const QByteArray lineEnd =
        !lines.empty() && content.mid(lines[0].start + lines[0].body.size(), 2) == "\r\n"
            ? QByteArray("\r\n")
            : QByteArray("\n");
    // The keys after a group header belong to that group: fcitx5 reads the last Theme= before
    // the first one.
    const ConfLine* themeLine = nullptr;
    const ConfLine* firstGroup = nullptr;
    for (const ConfLine& each : lines) {
        if (each.body.trimmed().startsWith('[')) {
            firstGroup = &each;
            break;
        }
        if (IsThemeKey(each.body))
            themeLine = &each;
    }
    if (themeLine) {
        const qsizetype bodyEnd = themeLine->start + themeLine->body.size();
        return content.left(themeLine->start) + line + content.mid(bodyEnd);
    }
    if (firstGroup)
        return content.left(firstGroup->start) + line + lineEnd + content.mid(firstGroup->start);
    QByteArray result = content;
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += lineEnd;
    return result + line + lineEnd;
}
