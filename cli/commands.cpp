/*
 * Holds the table of subcommands and builds the tool's general usage text from it. The help
 * examples, the manual page and the bash completion read the same table, so a new row appears in
 * each of them, in table order.
 */
#include "commands.h"

#include <array>

// The array is static, so the returned span stays valid after the call. Names and summaries are
// decoded as Latin-1 and should stay ASCII, while examples are read as UTF-8. A name is also
// pasted unquoted into the completion script as a case pattern, so it must not contain spaces or
// shell characters.
std::span<const CliCommand> AllCommands() {
    static constexpr std::array commands = {
        CliCommand{"info", "print a skin file's parameters and pictures",
                   "qiro-skin info Sample.ims --json", RunInfo},
        CliCommand{"check", "tell whether a skin file reads, is complete and every picture decodes",
                   "qiro-skin check Sample.ims", RunCheck},
        CliCommand{"lint", "check a skin's geometry, pictures, contrast and texts",
                   "qiro-skin lint Sample.ims --dpi 144 --json", RunLint},
        CliCommand{"diff", "tell what differs between two skin files",
                   "qiro-skin diff old/Sample.ims Sample.ims", RunDiff},
        CliCommand{"render", "draw the status bar, candidate windows and preview as PNG",
                   "qiro-skin render Sample.ims --sheet sheet.png --dpi 96,144,192", RunRender},
        CliCommand{"install", "install a skin file into the installed input method",
                   "qiro-skin install Sample.ims --yes", RunInstall},
        CliCommand{"restore", "undo the most recent install of a skin", "qiro-skin restore",
                   RunRestore},
        CliCommand{"export-fcitx5", "export the candidate windows as fcitx5 themes",
                   "qiro-skin export-fcitx5 Sample.ims --install --select", RunExportFcitx5},
        CliCommand{"import", "make a new skin from an fcitx5 theme or an fcitx4 skin",
                   "qiro-skin import /usr/share/fcitx5/themes/Nord-Dark Nord-Dark.ims", RunImport},
        CliCommand{"new", "write a new skin file from one of the editor's templates",
                   "qiro-skin new --template dark Night.ims", RunNew},
    };
    return commands;
}

QString ToolUsage() {
    // The line after "Usage:" becomes the summary and description of the manual page, which takes
    // the first description line.
    QString text = QStringLiteral("Usage: qiro-skin COMMAND [ARGUMENTS]\n"
                                  "Headless tool for 霁川输入法 skin files (.ims).\n\nCommands:\n");
    // The width of -8 pads names on the right: "info" gets four spaces. Longer names such as
    // "export-fcitx5" are not cut, their summaries just start further right.
    for (const CliCommand& command : AllCommands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name), -8)
                    .arg(QString::fromLatin1(command.summary));
    text += QStringLiteral("\nRun 'qiro-skin COMMAND --help' for a command's options.\n"
                           "Options: --help, --version");
    return text;
}
