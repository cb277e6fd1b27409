/*
 * Writes the manual pages in roff and the bash completion script out of the programs' own help
 * texts. For the tool, CommandHelp runs a command in this process with --help and collects its
 * output, ParseHelpText takes that text apart, and the Roff functions or CompletionCase write the
 * parts out again. The layout of the help text is therefore an input format here: its headings,
 * its two-space indent and the wide gap before a description all carry meaning. Collecting help
 * changes the process's LC_ALL and the PrintOut sink for a moment, so it must not overlap with
 * other work that uses them.
 */
#include "command_docs.h"

#include "cli_parser.h"
#include "commands.h"
#include "editor_usage.h"

#include <QRegularExpression>

namespace {

// "  --out <DIR>   The folder ..." opens an entry; a line indented further continues it.
void AddEntryLine(std::vector<HelpEntry>& entries, const QString& line) {
    // Exactly two spaces, then a term that ends at the first gap of two or more. "  --out <DIR>
    // The folder" gives "--out <DIR>" and "The folder"; the single space inside the term does not
    // split it. A deeper indent fails at the third character and counts as a continuation.
    static const QRegularExpression entryStart(QStringLiteral("^  (\\S.*?)(?:\\s{2,}(.*))?$"));
    const QRegularExpressionMatch match = entryStart.match(line);
    if (match.hasMatch()) {
        entries.push_back({match.captured(1), match.captured(2).trimmed()});
    } else if (!entries.empty()) {
        // The description is still empty when the term filled its line alone; the joining space is
        // then left out.
        QString& description = entries.back().description;
        description += (description.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
    }
}

// Roff text: backslashes and minus signs escaped, no line taken for a request.
QString Roff(QString text) {
    // Backslashes go first. The other way round, "a-b" would become "a\-b" and then "a\e-b", since
    // the backslash just added would be escaped too.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"))
        .replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // Roff reads a line starting with a dot or an apostrophe as a request; "\&" prints nothing but
    // takes the first place. Just the start of the text is looked at, so callers pass one line at
    // a time.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// Unindented lines flow as paragraphs; an indented block (a list of rules) keeps its lines.
QString RoffDescription(const QStringList& lines) {
    QString out;
    bool inBlock = false;
    for (const QString& line : lines) {
        const bool indented = line.startsWith(QLatin1Char(' '));
        if (indented != inBlock)
            out += indented ? QStringLiteral(".RS\n.nf\n") : QStringLiteral(".fi\n.RE\n");
        inBlock = indented;
        out += Roff(indented ? line.trimmed() : line) + QLatin1Char('\n');
    }
    // A block that runs to the last line is closed here; otherwise the entries after it would stay
    // indented and unfilled.
    if (inBlock)
        out += QStringLiteral(".fi\n.RE\n");
    return out;
}

// An empty list gives an empty string, so a command without arguments or options adds nothing to
// the page. Term and description go into a single arg() call, which leaves a "%2" inside the term
// as it is.
QString RoffEntries(const std::vector<HelpEntry>& entries) {
    QString out;
    for (const HelpEntry& entry : entries)
        out +=
            QStringLiteral(".TP\n\\fB%1\\fR\n%2\n").arg(Roff(entry.term), Roff(entry.description));
    return out;
}

QString RoffHeader(const QString& name, const QString& summary) {
    return QStringLiteral(".TH %1 1 \"\" \"%2 %3\" \"User Commands\"\n.SH NAME\n%4 \\- %5\n")
        .arg(name.toUpper(), name, QStringLiteral(QIRO_VERSION), Roff(name), Roff(summary));
}

// The numbers repeat kExitOk, kExitFailure and kExitUsage by hand, so a change there has to be
// made here too.
const QString kExitStatus = QStringLiteral(
    ".SH EXIT STATUS\n"
    ".TP\n0\nSuccess.\n"
    ".TP\n1\nThe file cannot be read or the check fails; the reason is printed on standard "
    "error.\n"
    ".TP\n2\nA usage error.\n"
    ".PP\nA command may give other codes; its description says so.\n");

// The option names of a list, with the kind of value each takes ("" for none).
struct OptionName {
    QString name;
    QString value;
};
// Takes the first long name of each term: "-h, --help" gives "--help" with no value, "--dpi <N>"
// gives "--dpi" with "N". Entries without a long name are skipped.
std::vector<OptionName> OptionNames(const std::vector<HelpEntry>& options) {
    static const QRegularExpression longOption(QStringLiteral("--([a-z0-9-]+)(?: <([^>]+)>)?"));
    std::vector<OptionName> names;
    for (const HelpEntry& entry : options) {
        const QRegularExpressionMatch match = longOption.match(entry.term);
        if (match.hasMatch())
            names.push_back({QStringLiteral("--") + match.captured(1), match.captured(2)});
    }
    return names;
}

// The words a value of an option may be, taken from its description ("horz, vert or both",
// "light, dark or high-contrast").
QString ValueWords(const HelpEntry& entry) {
    // The list must open the description and contain " or ": "horz, vert or both" matches, "The
    // folder ..." does not. Any description beginning "word or word" is therefore offered as
    // values.
    static const QRegularExpression words(
        QStringLiteral("^([\\w-]+)(?:, ([\\w-]+))*(?: or ([\\w-]+))"));
    const QRegularExpressionMatch match = words.match(entry.description);
    if (!match.hasMatch())
        return QString();
    // The whole match is split up by replacing separators, because a repeated group keeps just its
    // last repetition. "light, dark or high-contrast" becomes "light dark high-contrast".
    QString listed = match.captured(0);
    return listed.replace(QStringLiteral(", "), QStringLiteral(" "))
        .replace(QStringLiteral(" or "), QStringLiteral(" "));
}

QString CompletionCase(const CliCommand& command) {
    const HelpText help = ParseHelpText(CommandHelp(command.name));
    QStringList names;
    QString valueCases;
    for (const HelpEntry& entry : help.options) {
        // One entry is passed at a time so that its description is still at hand for ValueWords;
        // the result holds one name or none.
        for (const OptionName& option : OptionNames({entry})) {
            names << option.name;
            if (option.value.isEmpty())
                continue;
            // The first rule that fits decides: words listed in the description, then a folder, a
            // PNG file, a number, and any file as the fallback. A number gets ":", the shell's
            // no-op, so nothing is suggested; splitting at "|" lets N be one of several
            // alternatives.
            const QString words = ValueWords(entry);
            QString action;
            if (!words.isEmpty())
                action = QStringLiteral("COMPREPLY=($(compgen -W '%1' -- \"$cur\"))").arg(words);
            else if (option.value == u"DIR")
                action = QStringLiteral("_filedir -d");
            else if (option.value.endsWith(QLatin1String(".png")))
                action = QStringLiteral("_filedir png");
            else if (option.value.split(QLatin1Char('|')).contains(QStringLiteral("N")))
                action = QStringLiteral(":");
            else
                action = QStringLiteral("_filedir");
            // The return leaves the whole completion function, so neither option names nor .ims
            // files are offered where an option's value is expected.
            valueCases +=
                QStringLiteral("            %1) %2; return ;;\n").arg(option.name, action);
        }
    }
    // Sets `options` for the code that follows the outer case in ToolBashCompletion. Without
    // value-taking options the inner case has no branches, which bash accepts.
    return QStringLiteral("        %1)\n"
                          "            options='%2'\n"
                          "            case $prev in\n%3            esac\n"
                          "            ;;\n")
        .arg(QString::fromLatin1(command.name), names.join(u' '), valueCases);
}

} // namespace

// Reads line by line, and a heading switches the part that later lines belong to. Headings must
// match exactly: in the tool's usage, "Commands:" and "Options: --help, --version" are not
// headings, so they and the command list end up in the description.
HelpText ParseHelpText(const QString& text) {
    HelpText help;
    enum class Part { Description, Options, Arguments, Example } part = Part::Description;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Usage: "))) {
            help.usage = line.mid(7).trimmed();
        } else if (line == u"Options:") {
            part = Part::Options;
        } else if (line == u"Arguments:") {
            part = Part::Arguments;
        } else if (line == u"Example:") {
            part = Part::Example;
        } else if (line.trimmed().isEmpty()) {
            continue;
        } else if (part == Part::Description) {
            // Kept untrimmed, because RoffDescription tells blocks from paragraphs by the leading
            // space.
            help.description << line;
        } else if (part == Part::Options) {
            AddEntryLine(help.options, line);
        } else if (part == Part::Arguments) {
            // Further lines after the first one under "Example:" are dropped.
            AddEntryLine(help.arguments, line);
        } else if (help.example.isEmpty()) {
            help.example = line.trimmed();
        }
    }
    return help;
}

QString CommandHelp(const char* command) {
    for (const CliCommand& entry : AllCommands()) {
        if (qstrcmp(entry.name, command) != 0)
            continue;
        // The documents describe the command line in English whatever the builder's locale,
        // which some commands follow for their messages (LC_ALL decides before the others).
        const bool localeSet = qEnvironmentVariableIsSet("LC_ALL");
        // qgetenv gives an empty value both for an unset and for an empty variable, so localeSet
        // is what tells the two apart when restoring.
        const QByteArray locale = qgetenv("LC_ALL");
        qputenv("LC_ALL", "C.UTF-8");
        QString help;
        // The sink points at a local string, so it has to be reset before this function returns.
        CapturePrintOut(&help);
        entry.run({QStringLiteral("--help")});
        CapturePrintOut(nullptr);
        if (localeSet)
            qputenv("LC_ALL", locale);
        else
            qunsetenv("LC_ALL");
        return help;
    }
    return QString();
}

QString ToolManualPage() {
    const HelpText tool = ParseHelpText(ToolUsage());
    QString page = RoffHeader(QStringLiteral("qiro-skin"), tool.description.value(0));
    // These literals do not pass through Roff, so their minus signs are escaped by hand.
    page += QStringLiteral(".SH SYNOPSIS\n.B qiro\\-skin\n.I COMMAND\n[\\fIARGUMENTS\\fR]\n.br\n"
                           ".B qiro\\-skin\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n"
                           ".br\n.B qiro\\-skin\n.I COMMAND\n\\fB\\-\\-help\\fR\n");
    // The usage's first line says what the tool is; its list of commands is the section below.
    page += QStringLiteral(".SH DESCRIPTION\n%1\nThe tool needs no display.\n")
                .arg(Roff(tool.description.value(0)));
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand& command : AllCommands()) {
        const HelpText help = ParseHelpText(CommandHelp(command.name));
        // The full stop is added here; summaries in the command table are written without one.
        page += QStringLiteral(".SS \"%1\"\n%2.\n.PP\n")
                    .arg(Roff(help.usage), Roff(QString::fromLatin1(command.summary)));
        page += RoffDescription(help.description);
        page += RoffEntries(help.arguments) + RoffEntries(help.options);
        page +=
            QStringLiteral(".PP\nExample:\n.PP\n.RS\n.nf\n%1\n.fi\n.RE\n").arg(Roff(help.example));
    }
    page += kExitStatus;
    page += QStringLiteral(".SH SEE ALSO\n.BR qiro\\-skin\\-editor (1)\n");
    return page;
}

QString EditorManualPage() {
    // The editor is not run: its usage text is a constant, parsed by the same rules as the tool's
    // help.
    const HelpText help = ParseHelpText(QString::fromUtf8(kEditorUsage));
    QString page =
        RoffHeader(QStringLiteral("qiro-skin-editor"), QString::fromUtf8(kEditorSummary));
    page += QStringLiteral(".SH SYNOPSIS\n.B qiro\\-skin\\-editor\n[\\fIFILE\\fR]\n");
    page += QStringLiteral(".SH DESCRIPTION\n") + RoffDescription(help.description);
    page += QStringLiteral(".SH OPTIONS\n") + RoffEntries(help.options);
    page += QStringLiteral(".SH ARGUMENTS\n") + RoffEntries(help.arguments);
    page += QStringLiteral(".SH SEE ALSO\n.BR qiro\\-skin (1)\n");
    return page;
}

QString ToolBashCompletion() {
    QStringList commands;
    QString cases;
    for (const CliCommand& command : AllCommands()) {
        commands << QString::fromLatin1(command.name);
        cases += CompletionCase(command);
    }
    // The generated function completes the command name first. After that, the case on the command
    // either handles an option's value and returns, or sets the option names used for a word
    // starting with "-"; other words complete to .ims files. _init_completion and _filedir come
    // from the bash-completion package.
    return QStringLiteral(
               "# bash completion for qiro-skin: its commands, their options and .ims files\n"
               "_qiro_skin() {\n"
               "    local cur prev words cword options\n"
               "    _init_completion || return\n"
               "    if [[ $cword -eq 1 ]]; then\n"
               "        COMPREPLY=($(compgen -W '%1 --help --version' -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case ${words[1]} in\n%2"
               "        *) return ;;\n"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    _filedir ims\n"
               "} &&\n"
               "    complete -F _qiro_skin qiro-skin\n")
        .arg(commands.join(u' '), cases);
}
