// --version of both programs, the usage line of each command's --help, and the manual pages
// and bash completion made from the command table, read by the real man and bash.

#include "command_docs.h"
#include "commands.h"
#include "qiro_skin_runner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder is a string literal set by the build, joined to the slash at compile time.
QString DocsFile(const QString& name) {
    return QStringLiteral(QIRO_COMMAND_DOCS "/") + name;
}

// What a finished program left behind; an exit code of -1 stands for one that crashed.
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program directly, with no shell in between, so arguments need no quoting. It waits up
// to a minute and returns the two output streams separately, which lets a test demand that one of
// them is empty.
[[maybe_unused]] ProcessRun
RunProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Version, BothProgramsPrintTheProjectVersion) {
    const ToolRun tool = RunQiroSkin({QStringLiteral("--version")});
    EXPECT_EQ(tool.exitCode, 0);
    // The whole output is compared, so an extra line or a missing line end fails too.
    EXPECT_EQ(tool.out, QStringLiteral("qiro-skin " QIRO_VERSION "\n"));

#ifdef QIRO_EDITOR
    // The editor answers without a display: no DISPLAY, no platform chosen.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    // Removing the variables, rather than emptying them, gives the editor the environment of a
    // plain console.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        bare.remove(QString::fromLatin1(name));
    for (const char* option : {"--version", "-v"}) {
        const ProcessRun editor =
            RunProgram(QStringLiteral(QIRO_EDITOR), {QString::fromLatin1(option)}, bare);
        EXPECT_EQ(editor.exitCode, 0) << option << editor.err.toStdString();
        EXPECT_EQ(editor.out, QStringLiteral("qiro-skin-editor " QIRO_VERSION "\n")) << option;
    }
    const ProcessRun help =
        RunProgram(QStringLiteral(QIRO_EDITOR), {QStringLiteral("--help")}, bare);
    EXPECT_EQ(help.exitCode, 0);
    // Only the first line is pinned; the rest of the help may change freely.
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: qiro-skin-editor [FILE]\n")));
#endif
}

// Goes through the command table, so a new command is covered without a change here. Each one is
// run as a real process and its output compared with what CommandHelp returns in this process.
TEST(CommandHelp, UsageLineNamesTheToolAndTheCommand) {
    for (const CliCommand& command : AllCommands()) {
        const ToolRun run =
            RunQiroSkin({QString::fromLatin1(command.name), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(
            QStringLiteral("Usage: qiro-skin %1 [options]").arg(QString::fromLatin1(command.name))))
            << run.out.left(60).toStdString();
        // The generator reads the same text the tool prints.
        EXPECT_EQ(CommandHelp(command.name), run.out);
    }
}

TEST(ManualPage, NamesEveryCommandAndOptionOfTheHelpTexts) {
    const QString page = ToolManualPage();
    for (const CliCommand& command : AllCommands()) {
        const HelpText help = ParseHelpText(CommandHelp(command.name));
        // The page writes hyphens as \-, which roff prints as a plain minus, so the name is
        // escaped before the search: export-fcitx5 is looked for as export\-fcitx5.
        EXPECT_TRUE(page.contains(QStringLiteral(".SS \"qiro\\-skin %1")
                                      .arg(QString::fromLatin1(command.name)
                                               .replace(QLatin1Char('-'), QStringLiteral("\\-")))))
            << command.name;
        // An empty list would let the loop below pass without checking a single option.
        ASSERT_FALSE(help.options.empty()) << command.name;
        for (const HelpEntry& option : help.options) {
            // Works on a copy, because replace changes the string in place and the entry is const.
            // The term --json becomes \-\-json.
            const QString term =
                QString(option.term).replace(QLatin1Char('-'), QStringLiteral("\\-"));
            EXPECT_TRUE(page.contains(term)) << command.name << ": " << option.term.toStdString();
        }
        EXPECT_FALSE(help.example.isEmpty()) << command.name;
    }
}

TEST(ManualPage, ManRendersBothPagesWithoutWarnings) {
    if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
        GTEST_SKIP() << "man is not installed";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width and locale keep the rendering from depending on the terminal and the language
    // of whoever runs the test.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const char* name : {"qiro-skin.1", "qiro-skin-editor.1"}) {
        // The option -l reads the page from the given file instead of searching the installed
        // manuals. With --warnings, complaints of the formatter land on the error stream, which is
        // why that stream has to be empty.
        const ProcessRun man = RunProgram(QStringLiteral("man"),
                                          {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                           DocsFile(QString::fromLatin1(name))},
                                          environment);
        EXPECT_EQ(man.exitCode, 0) << name;
        EXPECT_EQ(man.err, QString()) << name;
        EXPECT_TRUE(man.out.contains(QStringLiteral("SYNOPSIS"))) << name;
        EXPECT_TRUE(man.out.contains(QStringLiteral(QIRO_VERSION))) << name;
    }
}

// What bash's completion offers for the words typed so far (the last one being completed),
// in the folder `folder`.
QStringList Complete(const QStringList& words, const QString& folder) {
    // Sets by hand the variables bash fills in when Tab is pressed, then calls the completion
    // function with the command, the current word and the one before it. For "qiro-skin ex"
    // COMP_CWORD is 1 and COMP_POINT is 12, the end of the line. The shift drops the completion
    // file's path, so that only the typed words remain.
    const QString script = QStringLiteral(
        "source /usr/share/bash-completion/bash_completion\n"
        "source \"$1\"\n"
        "shift\n"
        "COMP_WORDS=(\"$@\")\n"
        "COMP_CWORD=$(($# - 1))\n"
        "COMP_LINE=\"$*\"\n"
        "COMP_POINT=${#COMP_LINE}\n"
        "_qiro_skin qiro-skin \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    QProcess bash;
    // File names are completed relative to this folder, so the offers depend on the files the test
    // put there.
    bash.setWorkingDirectory(folder);
    // After -c and the script, bash takes the next argument as $0. The extra "bash" fills that
    // place, so the completion file is $1 and the words follow it.
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"), script, QStringLiteral("bash"),
                           DocsFile(QStringLiteral("qiro-skin"))} +
                   words);
    bash.waitForFinished(30000);
    // With nothing to offer, printf still prints one blank line; skipping empty parts turns that
    // into an empty list.
    QStringList offered = QString::fromUtf8(bash.readAllStandardOutput())
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes the comparison independent of the order in which bash lists its offers, so
    // expected lists have to be written in sorted order.
    offered.sort();
    return offered;
}

TEST(BashCompletion, OffersCommandsOptionsValuesAndSkinFiles) {
    if (!QFile::exists(QStringLiteral("/usr/share/bash-completion/bash_completion")))
        GTEST_SKIP() << "bash-completion is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Empty files are enough, as the completion is tested on names. All three begin with B, like
    // the folder made below, so one typed letter could match any of them and only the kind
    // decides.
    for (const char* name : {"Blue.ims", "Bold.ims", "Blue.png"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Bthemes")));
    const QString q = QStringLiteral("qiro-skin");
    struct Case {
        // The last word is the one being completed. An empty one stands for a cursor after a
        // blank, as after --window, where every value is offered.
        QStringList words;
        QStringList offered;
    };
    const Case cases[] = {
        {{q, QStringLiteral("ex")}, {QStringLiteral("export-fcitx5")}},
        {{q, QStringLiteral("--v")}, {QStringLiteral("--version")}},
        {{q, QStringLiteral("import"), QStringLiteral("--")},
         {QStringLiteral("--force"), QStringLiteral("--help"), QStringLiteral("--json"),
          QStringLiteral("--window")}},
        {{q, QStringLiteral("export-fcitx5"), QStringLiteral("--window"), QString()},
         {QStringLiteral("both"), QStringLiteral("horz"), QStringLiteral("vert")}},
        // A value with a hyphen is one word.
        {{q, QStringLiteral("new"), QStringLiteral("--template"), QStringLiteral("h")},
         {QStringLiteral("high-contrast")}},
        // Skin files and folders, not the picture.
        {{q, QStringLiteral("info"), QStringLiteral("B")},
         {QStringLiteral("Blue.ims"), QStringLiteral("Bold.ims"), QStringLiteral("Bthemes")}},
        {{q, QStringLiteral("render"), QStringLiteral("Blue.ims"), QStringLiteral("--out"),
          QStringLiteral("B")},
         {QStringLiteral("Bthemes")}},
    };
    // The typed words are printed on a failure, since all cases share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(Complete(c.words, folder.path()), c.offered) << c.words.join(u' ').toStdString();
}

} // namespace
