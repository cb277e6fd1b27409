/*
 * Puts a skin file into the installed input method, and takes the latest install back. Installing
 * reads the file here, then hands its path and the parsed skin to InstallSkin together with the
 * prompts that carry the --yes choice; the outcome becomes the exit code. Restoring takes no file
 * and turns the report of RestoreLastInstall into one message and an exit code.
 */
#include "cli_parser.h"
#include "commands.h"
#include "console_prompts.h"
#include "install_history.h"
#include "printable_name.h"
#include "skin_data.h"
#include "skin_file.h"
#include "skin_install.h"

namespace {

// The replace question was answered No because --yes was not given.
constexpr int kExitNotReplaced = 3;

} // namespace

int RunInstall(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Install a skin file into the installed input method and make it the current skin.\n"
        "Exit 0 when installed, 1 when refused or failed, 2 on usage errors, 3 when a skin of\n"
        "the same name or file name is installed and --yes was not given."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption yes(
        QStringLiteral("yes"),
        QStringLiteral("Replace an installed skin of the same name or file name."));
    parser.addOption(yes);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("install"), arguments, 1))
        return *exit;

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    const SkinReadResult read = ReadSkinFile(skin, path);
    // A file that does not read ends the command here, so InstallSkin is never given a skin whose
    // read failed.
    if (read != SkinReadResult::Ok) {
        PrintError(QStringLiteral("qiro-skin install: %1: %2")
                       .arg(PrintableName(path), DescribeReadResult(read)));
        return kExitFailure;
    }
    ConsolePrompts prompts(QStringLiteral("install"), parser.isSet(yes));
    // Declined has its own exit code, so a script can tell that --yes would help from a refusal.
    // Refused leaves the switch and shares the failure return after it.
    switch (InstallSkin(path, skin, prompts)) {
    case InstallOutcome::Installed:
        return kExitOk;
    case InstallOutcome::Declined:
        return kExitNotReplaced;
    case InstallOutcome::Refused:
        break;
    }
    return kExitFailure;
}

int RunRestore(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Undo the most recent install: put back the skin file and the configuration it\n"
        "replaced (or remove what it added) and notify the input method."));
    if (auto exit = ParseCommandLine(parser, QStringLiteral("restore"), arguments, 0))
        return *exit;

    const RestoreReport report = RestoreLastInstall();
    // Any result but Restored counts as a failure. DescribeRestore words both cases; only the
    // output channel and the exit code differ.
    if (report.result != RestoreResult::Restored) {
        PrintError(DescribeRestore(report));
        return kExitFailure;
    }
    PrintOut(DescribeRestore(report));
    return kExitOk;
}
