/*
 * Turns the candidate windows of a skin file into fcitx5 theme folders, and on request installs
 * them, selects one and asks fcitx5 to reload. RunExportFcitx5 settles options, skin, folder name
 * and the state of the fcitx5 configuration before the first write, then writes to the --out
 * folder and to the install folder in that order. WriteThemes and SelectTheme print their own
 * errors and hand back only an exit code or a flag. With --json the same steps run quietly, and
 * their results are gathered into one object printed at the end.
 */
#include "cli_parser.h"
#include "commands.h"
#include "fcitx5_theme.h"
#include "fcitx5_theme_select.h"
#include "file_replace.h"
#include "json_output.h"
#include "printable_name.h"
#include "skin_data.h"
#include "skin_file.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A theme of that name exists and --force was not given (as install's exit without --yes).
constexpr int kExitNotReplaced = 3;

const QString kCommand = QStringLiteral("export-fcitx5");

// Carries the command name in its own text, apart from kCommand, so renaming the command means
// changing both.
void Fail(const QString& text) {
    PrintError(QStringLiteral("qiro-skin export-fcitx5: ") + text);
}

// Writes every theme into `parent`, all or none; none when one of them exists and may not be
// replaced.
int WriteThemes(const std::vector<Fcitx5Theme>& themes, const QString& parent, bool force,
                QJsonArray& written, bool quiet) {
    // Its meaning depends on the result: one message after Failed, one or more lines after
    // OldNotRemoved. For Exists it is not used.
    QString error;
    const ThemeWriteResult result = WriteFcitx5Themes(themes, parent, force, &error);
    if (result == ThemeWriteResult::Exists) {
        // The result does not tell which theme stood in the way, so every target is looked at
        // again and each one present gets its own line. With two themes that can be two lines.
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
    // Reached on full success and on OldNotRemoved alike: in both cases the themes are listed as
    // written, and the leftovers are dealt with after the list.
    for (const Fcitx5Theme& theme : themes) {
        const QString target = QDir(parent).filePath(theme.folderName);
        written.append(target);
        if (!quiet)
            PrintOut(QStringLiteral("wrote %1 (theme.conf and %2 pictures)")
                         .arg(PrintableName(target), QString::number(theme.pictures.size())));
    }
    if (result == ThemeWriteResult::OldNotRemoved) {
        // Split before printing so that each line gets the command's prefix. The exit code is a
        // failure even though the themes have been reported as written.
        for (const QString& line : error.split(QLatin1Char('\n')))
            Fail(PrintableName(line));
        return kExitFailure;
    }
    return kExitOk;
}

// Why Theme= could not be set, with what to do instead.
QString SelectionProblemText(const ThemeSelection& selection, const QString& theme) {
    const QString path = PrintableName(selection.path);
    // None has no text and falls through to the empty string at the end; callers ask only after
    // seeing a problem.
    switch (selection.problem) {
    case ThemeSelectProblem::None:
        break;
    case ThemeSelectProblem::Unreadable:
        return QStringLiteral("cannot read %1").arg(path);
    case ThemeSelectProblem::TooLarge:
        return QStringLiteral("%1 is larger than %2 bytes: not a configuration of fcitx5's; set "
                              "Theme=%3 in it yourself")
            .arg(path, QString::number(kMaxClassicUiBytes), PrintableName(theme));
    case ThemeSelectProblem::NotRegularFile:
        // A link may belong to a tool that manages the user's settings: not ours to replace.
        return QStringLiteral("%1 is not a regular file; set Theme=%2 in it yourself")
            .arg(path, PrintableName(theme));
    case ThemeSelectProblem::Unwritable:
        return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

// Before anything is written: a classicui.conf that cannot be read, or is too large, refuses
// the whole export. One that is not a regular file is said after the install, with the theme to
// set by hand.
bool SelectionPossible(const QString& theme) {
    // The check takes no theme name; the parameter serves only the message, which may tell the
    // user what to set by hand.
    const ThemeSelection check = CheckThemeSelection();
    if (check.problem == ThemeSelectProblem::None ||
        check.problem == ThemeSelectProblem::NotRegularFile)
        return true;
    Fail(SelectionProblemText(check, theme));
    return false;
}

// Runs after the theme folders are in place, so false means that the export fails while the
// installed themes stay. quiet silences only standard output; a problem is still told on standard
// error.
bool SelectTheme(const QString& theme, bool quiet) {
    const ThemeSelection selection = SelectFcitx5Theme(theme);
    if (selection.problem != ThemeSelectProblem::None) {
        Fail(SelectionProblemText(selection, theme));
        return false;
    }
    if (quiet)
        return true;
    PrintOut(QStringLiteral("selected %1 in %2")
                 .arg(PrintableName(theme), PrintableName(selection.path)));
    // Only Theme= is ours to change; a dark desktop may still show the user's dark theme.
    if (selection.darkThemeFirst)
        PrintOut(QStringLiteral("note: UseDarkTheme=True: while the desktop is dark fcitx5 shows "
                                "the theme of DarkTheme= instead"));
    return true;
}

// The word for the "reload" entry of the JSON output. Scripts may compare it, so it is kept apart
// from the sentences of ReloadText, which can be reworded freely.
const char* ReloadKey(ReloadOutcome outcome) {
    switch (outcome) {
    case ReloadOutcome::Reloaded:
        return "reloaded";
    case ReloadOutcome::NoRemote:
        return "noRemote";
    case ReloadOutcome::NotRunning:
        return "notRunning";
    case ReloadOutcome::Failed:
        return "failed";
    case ReloadOutcome::TimedOut:
        return "timedOut";
    }
    // Gives a value outside the enumeration a defined answer.
    return "failed";
}

// What became of asking fcitx5 to reload, and what the user can do.
QString ReloadText(const ReloadResult& reload) {
    // Brings its own leading space and brackets, so it can be put straight behind a word and
    // leaves no gap when fcitx5-remote said nothing.
    const QString said =
        reload.said.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(PrintableName(reload.said));
    switch (reload.outcome) {
    case ReloadOutcome::Reloaded:
        return QStringLiteral("asked fcitx5 to reload (fcitx5-remote -r)");
    case ReloadOutcome::NoRemote:
        return QStringLiteral("fcitx5-remote not found: run 'fcitx5-remote -r' or restart fcitx5 "
                              "to see the theme");
    case ReloadOutcome::NotRunning:
        return QStringLiteral("fcitx5 is not running or cannot be reached over the session "
                              "bus%1; the theme shows when fcitx5 starts")
            .arg(said);
    case ReloadOutcome::Failed:
        // A negative exit code stands for an end by signal. With exit code 1 and the output "x"
        // the text becomes "fcitx5-remote -r failed with exit code 1 (x); restart fcitx5 to see
        // the theme". The output is appended after arg() has run, so a percent sign in it is not
        // read as a place.
        return (reload.exitCode < 0 ? QStringLiteral("fcitx5-remote -r was stopped by a signal")
                                    : QStringLiteral("fcitx5-remote -r failed with exit code %1")
                                          .arg(reload.exitCode)) +
               said + QStringLiteral("; restart fcitx5 to see the theme");
    case ReloadOutcome::TimedOut:
        return QStringLiteral("fcitx5-remote -r did not finish within 5 seconds and was stopped; "
                              "restart fcitx5 to see the theme");
    }
    return {};
}

// Lists pictures by file name only; the folders they went to are in the "written" entry of the
// whole object.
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
    // The option's default is "both", so leaving out --window passes this test too. The comparison
    // is exact: "Horz" is refused.
    const QString windows = parser.value(window);
    if (windows != QLatin1String("horz") && windows != QLatin1String("vert") &&
        windows != QLatin1String("both")) {
        Fail(QStringLiteral("--window takes horz, vert or both"));
        return kExitUsage;
    }
    // An empty DIR counts as no --out at all, so --out "" without --install ends in the usage
    // error below instead of writing to an empty path.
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
    // The folder name comes from the name stored in the skin, not from the file name. A name that
    // cannot serve as a folder stops the export here, before any path is built from it.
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

    // With --json, standard output must hold nothing but the object, so every PrintOut before the
    // end is held back by this flag. Errors still go to standard error.
    const bool quiet = parser.isSet(json);
    if (!quiet) {
        for (const Fcitx5Theme& theme : themes) {
            for (const Fcitx5Loss& loss : theme.losses)
                PrintOut(QStringLiteral("cannot carry (%1): %2").arg(theme.folderName, loss.text));
        }
    }
    // Stands before both writes, so a configuration that rules out --select also keeps the --out
    // folder untouched. The first theme is the one to be selected, here and below.
    if (parser.isSet(select) && !SelectionPossible(themes.front().folderName))
        return kExitFailure;
    QJsonArray written;
    // --out and --install may be given together. Both calls append to the same list, so two themes
    // written to both places give four paths. An error here ends the run before the install, and
    // an error in the install leaves what was written here.
    if (toOut) {
        if (int exit = WriteThemes(themes, parser.value(out), parser.isSet(force), written, quiet))
            return exit;
    }
    QJsonObject result;
    if (parser.isSet(install)) {
        if (int exit =
                WriteThemes(themes, Fcitx5ThemesFolder(), parser.isSet(force), written, quiet))
            return exit;
        if (parser.isSet(select)) {
            if (!SelectTheme(themes.front().folderName, quiet))
                return kExitFailure;
            result[QStringLiteral("selected")] = themes.front().folderName;
            // The outcome is only reported and does not change the exit code: the theme is
            // installed and selected by now, and a reload that did not happen can be made up for
            // later.
            const ReloadResult reload = AskFcitx5ToReload();
            result[QStringLiteral("reloaded")] = reload.outcome == ReloadOutcome::Reloaded;
            result[QStringLiteral("reload")] = QString::fromLatin1(ReloadKey(reload.outcome));
            if (!quiet)
                PrintOut(ReloadText(reload));
            // fcitx5 has been given the first theme only. When there are two, the last is the
            // vertical one, and the user has to choose it.
            if (themes.size() > 1 && !quiet)
                PrintOut(QStringLiteral("for the vertical candidate list choose the theme %1")
                             .arg(themes.back().folderName));
        }
    }
    // Reached only when all steps succeeded; the earlier returns print no JSON, so a script must
    // look at the exit code first. What the themes cannot carry, printed line by line in text
    // mode, is given here per theme as "notCarried".
    if (quiet) {
        QJsonArray list;
        for (const Fcitx5Theme& theme : themes)
            list.append(ThemeJson(theme));
        result[QStringLiteral("themes")] = list;
        result[QStringLiteral("written")] = written;
        PrintJson(QJsonDocument(result));
    }
    return kExitOk;
}
