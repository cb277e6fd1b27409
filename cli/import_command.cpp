/*
 * Makes a skin file from an fcitx5 theme or an fcitx4 skin and tells what was lost on the way.
 * RunImport checks the options and the target before it converts the source in memory, and saves
 * only a finished skin, so a refused source leaves the target alone. The losses found by the
 * conversion travel with its result and are printed after the save, as lines or within one JSON
 * object.
 */
#include "cli_parser.h"
#include "commands.h"
#include "console_prompts.h"
#include "fcitx5_import.h"
#include "json_output.h"
#include "printable_name.h"
#include "skin_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kCommand = QStringLiteral("import");

void Fail(const QString& text) {
    PrintError(QStringLiteral("qiro-skin import: ") + text);
}

// "both" must be accepted although the error text names only the other two, as it is the default
// value of --window and arrives here when the option is not given. Anything else, also in other
// letter case, gives nullopt and ends as a usage error.
std::optional<ImportWindows> WindowsOf(const QString& value) {
    if (value == QLatin1String("both"))
        return ImportWindows::Both;
    if (value == QLatin1String("horz"))
        return ImportWindows::Horz;
    if (value == QLatin1String("vert"))
        return ImportWindows::Vert;
    return std::nullopt;
}

QJsonArray LossesJson(const std::vector<ImportLoss>& losses) {
    QJsonArray array;
    for (const ImportLoss& loss : losses)
        array.append(
            QJsonObject{{QStringLiteral("key"), loss.key}, {QStringLiteral("text"), loss.text}});
    return array;
}

} // namespace

int RunImport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Make a new skin file from an fcitx5 classic-UI theme (a folder with theme.conf) or an\n"
        "fcitx4 skin (a folder with fcitx_skin.conf), or from that file, and list what the skin\n"
        "cannot carry. Exit 0 when written, 1 when the source is refused or the file cannot be\n"
        "written (nothing is written then), 2 on usage errors."));
    parser.addPositionalArgument(
        QStringLiteral("SOURCE"),
        QStringLiteral("The theme or skin folder, or its theme.conf or fcitx_skin.conf."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("The new skin file (.ims)."));
    const QCommandLineOption window(
        QStringLiteral("window"),
        QStringLiteral("horz or vert: the window the theme becomes (both without it)."),
        QStringLiteral("WINDOW"), QStringLiteral("both"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace OUT when it exists."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    for (const QCommandLineOption* option : {&window, &force, &json})
        parser.addOption(*option);
    if (auto exit = ParseCommandLine(parser, kCommand, arguments, 2))
        return *exit;
    const std::optional<ImportWindows> windows = WindowsOf(parser.value(window));
    if (!windows) {
        Fail(QStringLiteral("--window takes horz or vert"));
        return kExitUsage;
    }
    const QString source = parser.positionalArguments().at(0);
    const QString out = parser.positionalArguments().at(1);
    // Consent to replace OUT is settled here, through --force, and before the possibly long
    // conversion of the source.
    if (auto exit = CheckNewSkinFile(out, parser.isSet(force), kCommand))
        return *exit;
    const ImportResult imported = ImportSkinSource(source, *windows);
    if (!imported.skin) {
        Fail(PrintableName(imported.error));
        return kExitFailure;
    }
    // Answers no to any Yes/No question that comes up during the save, since this command has no
    // --yes.
    ConsolePrompts prompts(kCommand, false);
    // No message is added on failure: SaveToFile has the prompts to speak through, and they print
    // on the terminal.
    if (!imported.skin->SaveToFile(out, prompts))
        return kExitFailure;
    if (parser.isSet(json)) {
        // The paths go in unchanged, so a script gets the real names; PrintJson escapes the
        // characters a terminal would act on. The text lines below use PrintableName instead.
        PrintJson(QJsonDocument(
            QJsonObject{{QStringLiteral("source"), source},
                        {QStringLiteral("file"), out},
                        {QStringLiteral("kind"), imported.kind},
                        {QStringLiteral("notCarried"), LossesJson(imported.losses)}}));
        return kExitOk;
    }
    PrintOut(QStringLiteral("wrote %1").arg(PrintableName(out)));
    for (const ImportLoss& loss : imported.losses)
        PrintOut(QStringLiteral("cannot carry: %1").arg(PrintableName(loss.text)));
    return kExitOk;
}
