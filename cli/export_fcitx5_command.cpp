#include "cli_parser.h"
#include "commands.h"
#include "fcitx5_theme.h"
#include "file_replace.h"
#include "printable_name.h"
#include "skin_data.h"
#include "skin_file.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A theme of that name exists and --force was not given (as install's exit without --yes).
constexpr int kExitNotReplaced = 3;

const QString kCommand = QStringLiteral("export-fcitx5");

void Fail(const QString& text) {
    PrintError(QStringLiteral("qiro-skin export-fcitx5: ") + text);
}

// Writes every theme into `parent`, all or none; none when one of them exists and may not be
// replaced.
int WriteThemes(const std::vector<Fcitx5Theme>& themes, const QString& parent, bool force,
                QJsonArray& written, bool quiet) {
    QString error;
    const ThemeWriteResult result = WriteFcitx5Themes(themes, parent, force, &error);
    if (result == ThemeWriteResult::Exists) {
        for (const Fcitx5Theme& theme : themes) {
            const QString target = QDir(parent).filePath(theme.folderName);
            if (EntryKindAt(target) != EntryKind::Missing)
                Fail(QStringLiteral("%1 exists; --force replaces it").arg(PrintableName(target)));
        }
        return kExitNotReplaced;
    }
    if (result == ThemeWriteResult::Failed) {
        Fail(PrintableName(error));
        return kExitFailure;
    }
    for (const Fcitx5Theme& theme : themes) {
        const QString target = QDir(parent).filePath(theme.folderName);
        written.append(target);
        if (!quiet)
            PrintOut(QStringLiteral("wrote %1 (theme.conf and %2 pictures)")
                         .arg(PrintableName(target), QString::number(theme.pictures.size())));
    }
    if (result == ThemeWriteResult::OldNotRemoved) {
        for (const QString& line : error.split(QLatin1Char('\n')))
            Fail(PrintableName(line));
        return kExitFailure;
    }
    return kExitOk;
}

// Larger classicui.conf files are refused: fcitx5's own is a few hundred bytes.
constexpr qint64 kMaxClassicUiBytes = 1024 * 1024;

// classicui.conf and what selecting a theme would make of it.
struct ThemeSelection {
    QString path;
    QByteArray content, selected;
};

QString ClassicUiFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/fcitx5/conf");
}

// Reads classicui.conf (never blocking, never more than the bound) and sets Theme= in a copy;
// nothing when the file cannot be read or is too large, said in a message. Done once before any
// theme is written, so that a refusal changes nothing.
std::optional<ThemeSelection> PrepareSelection(const QString& theme) {
    ThemeSelection selection;
    selection.path = ClassicUiFolder() + QStringLiteral("/classicui.conf");
    const QString& path = selection.path;
    switch (EntryKindAt(path)) {
    case EntryKind::Missing:
        break;
    case EntryKind::RegularFile: {
        QFile file;
        if (!OpenRegularFile(file, path, Links::Refuse)) {
            Fail(QStringLiteral("cannot read %1").arg(PrintableName(path)));
            return std::nullopt;
        }
        selection.content = file.read(kMaxClassicUiBytes + 1);
        if (selection.content.size() > kMaxClassicUiBytes) {
            Fail(QStringLiteral("%1 is larger than %2 bytes: not a configuration of fcitx5's; "
                                "set Theme=%3 in it yourself")
                     .arg(PrintableName(path), QString::number(kMaxClassicUiBytes),
                          PrintableName(theme)));
            return std::nullopt;
        }
        if (file.error() != QFileDevice::NoError) {
            Fail(QStringLiteral("cannot read %1").arg(PrintableName(path)));
            return std::nullopt;
        }
        break;
    }
    case EntryKind::Other:
        break; // said after the install, with the theme to set by hand
    }
    selection.selected = WithThemeSelected(selection.content, theme);
    return selection;
}

// Sets Theme= in classicui.conf, every other byte of the file kept, the file replaced whole.
// The file is read again: fcitx5 may have written it while the themes were.
bool SelectTheme(const QString& theme, bool quiet) {
    const std::optional<ThemeSelection> selection = PrepareSelection(theme);
    if (!selection)
        return false;
    const QString& path = selection->path;
    if (EntryKindAt(path) == EntryKind::Other) {
        // A link may belong to a tool that manages the user's settings: not ours to replace.
        Fail(QStringLiteral("%1 is not a regular file; set Theme=%2 in it yourself")
                 .arg(PrintableName(path), PrintableName(theme)));
        return false;
    }
    if (!QDir().mkpath(ClassicUiFolder()) || (selection->selected != selection->content &&
                                              !WriteFileReplacing(path, selection->selected))) {
        Fail(QStringLiteral("cannot write %1").arg(PrintableName(path)));
        return false;
    }
    if (quiet)
        return true;
    PrintOut(QStringLiteral("selected %1 in %2").arg(PrintableName(theme), PrintableName(path)));
    // Only Theme= is ours to change; a dark desktop may still show the user's dark theme.
    for (const QByteArray& line : selection->selected.split('\n')) {
        if (line.trimmed() == "UseDarkTheme=True")
            PrintOut(QStringLiteral("note: UseDarkTheme=True: while the desktop is dark fcitx5 "
                                    "shows the theme of DarkTheme= instead"));
    }
    return true;
}

// Asks a running fcitx5 to read its configuration again; false when there is no fcitx5-remote.
bool AskToReload(bool quiet) {
    const QString remote = QStandardPaths::findExecutable(QStringLiteral("fcitx5-remote"));
    if (remote.isEmpty()) {
        if (!quiet)
            PrintOut(QStringLiteral("fcitx5-remote not found: run 'fcitx5-remote -r' or restart "
                                    "fcitx5 to see the theme"));
        return false;
    }
    QProcess process;
    process.start(remote, {QStringLiteral("-r")});
    const bool done = process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit;
    if (!done)
        process.kill();
    if (!quiet)
        PrintOut(done ? QStringLiteral("asked fcitx5 to reload (fcitx5-remote -r)")
                      : QStringLiteral("fcitx5-remote -r did not finish; restart fcitx5 to see "
                                       "the theme"));
    return done;
}

QJsonObject ThemeJson(const Fcitx5Theme& theme) {
    QJsonArray pictures, losses;
    for (const Fcitx5Picture& picture : theme.pictures)
        pictures.append(picture.fileName);
    for (const Fcitx5Loss& loss : theme.losses)
        losses.append(
            QJsonObject{{QStringLiteral("key"), loss.key}, {QStringLiteral("text"), loss.text}});
    return {{QStringLiteral("name"), theme.folderName},
            {QStringLiteral("window"),
             theme.horizontal ? QStringLiteral("horz") : QStringLiteral("vert")},
            {QStringLiteral("pictures"), pictures},
            {QStringLiteral("notCarried"), losses}};
}

} // namespace

int RunExportFcitx5(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Export a skin's candidate windows as fcitx5 classic-UI themes (theme.conf and PNG\n"
        "pictures). Exit 0 when written, 1 when refused or failed, 2 on usage errors, 3 when a\n"
        "theme of that name exists and --force was not given."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The folder to write the theme folders into."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption window(
        QStringLiteral("window"),
        QStringLiteral("horz, vert or both (NAME and NAME-vertical when they differ)."),
        QStringLiteral("WINDOW"), QStringLiteral("both"));
    const QCommandLineOption install(QStringLiteral("install"),
                                     QStringLiteral("Install into $XDG_DATA_HOME/fcitx5/themes."));
    const QCommandLineOption select(
        QStringLiteral("select"),
        QStringLiteral("With --install: make it fcitx5's theme (Theme= in classicui.conf)."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace a theme of the same name."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    for (const QCommandLineOption* option : {&out, &window, &install, &select, &force, &json})
        parser.addOption(*option);
    if (auto exit = ParseCommandLine(parser, kCommand, arguments, 1))
        return *exit;
    const QString windows = parser.value(window);
    if (windows != QLatin1String("horz") && windows != QLatin1String("vert") &&
        windows != QLatin1String("both")) {
        Fail(QStringLiteral("--window takes horz, vert or both"));
        return kExitUsage;
    }
    const bool toOut = parser.isSet(out) && !parser.value(out).isEmpty();
    if (!toOut && !parser.isSet(install)) {
        Fail(QStringLiteral("--out DIR or --install is required; see --help"));
        return kExitUsage;
    }
    if (parser.isSet(select) && !parser.isSet(install)) {
        Fail(QStringLiteral("--select needs --install"));
        return kExitUsage;
    }

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    if (const SkinReadResult read = ReadSkinFile(skin, path); read != SkinReadResult::Ok) {
        Fail(QStringLiteral("%1: %2").arg(PrintableName(path), DescribeReadResult(read)));
        return kExitFailure;
    }
    const QString skinName = TextOf(skin.params.nameText.text);
    const std::optional<QString> name = SafeThemeFolderName(skinName);
    if (!name) {
        Fail(QStringLiteral("the skin name \"%1\" cannot name a theme folder")
                 .arg(PrintableName(skinName)));
        return kExitFailure;
    }
    const std::vector<Fcitx5Theme> themes = ThemesFor(skin, windows, *name);
    if (themes.empty()) {
        Fail(QStringLiteral("%1: the skin has no background for the window asked for")
                 .arg(PrintableName(path)));
        return kExitFailure;
    }

    const bool quiet = parser.isSet(json);
    if (!quiet) {
        for (const Fcitx5Theme& theme : themes) {
            for (const Fcitx5Loss& loss : theme.losses)
                PrintOut(QStringLiteral("cannot carry (%1): %2").arg(theme.folderName, loss.text));
        }
    }
    if (parser.isSet(select) && !PrepareSelection(themes.front().folderName))
        return kExitFailure;
    QJsonArray written;
    if (toOut) {
        if (int exit = WriteThemes(themes, parser.value(out), parser.isSet(force), written, quiet))
            return exit;
    }
    QJsonObject result;
    if (parser.isSet(install)) {
        const QString themesFolder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/fcitx5/themes");
        if (int exit = WriteThemes(themes, themesFolder, parser.isSet(force), written, quiet))
            return exit;
        if (parser.isSet(select)) {
            if (!SelectTheme(themes.front().folderName, quiet))
                return kExitFailure;
            result[QStringLiteral("selected")] = themes.front().folderName;
            result[QStringLiteral("reloaded")] = AskToReload(quiet);
            if (themes.size() > 1 && !quiet)
                PrintOut(QStringLiteral("for the vertical candidate list choose the theme %1")
                             .arg(themes.back().folderName));
        }
    }
    if (quiet) {
        QJsonArray list;
        for (const Fcitx5Theme& theme : themes)
            list.append(ThemeJson(theme));
        result[QStringLiteral("themes")] = list;
        result[QStringLiteral("written")] = written;
        PrintOut(
            QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented)).trimmed());
    }
    return kExitOk;
}
