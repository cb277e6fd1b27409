/*
 * Gives the subcommands their common command-line handling: parsing, checking option values,
 * opening a skin, and the wording of errors. A command fills a QCommandLineParser with its options
 * and passes it to ParseCommandLine; if that gives no exit code, the command turns option values
 * into checked ones with the other helpers. An empty optional thus means "go on" from the
 * functions that give an exit code, but "stop, the error is printed" from those that give a value.
 * Normal output passes through one redirectable pointer, errors go straight to stderr.
 */
#include "cli_parser.h"

#include "commands.h"
#include "file_replace.h"
#include "printable_name.h"
#include "skin_file.h"

#include <cstdio>

namespace {
// Not owned: the string must outlive the capture, and the redirection holds for the whole process
// until it is set back to nullptr.
QString* printOutSink = nullptr;
} // namespace

void CapturePrintOut(QString* sink) {
    printOutSink = sink;
}

void PrintOut(const QString& text) {
    if (printOutSink) {
        *printOutSink += text + QLatin1Char('\n');
        return;
    }
    // The temporary UTF-8 bytes live until the end of the statement, so the pointer stays valid
    // for the call.
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void PrintError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

namespace {

// The heading has to stand alone on its line, because ParseHelpText recognises "Example:" by
// comparing the whole line. A command that is not in the table gets an empty string, so its help
// simply ends without an example.
QString ExampleText(const QString& command) {
    for (const CliCommand& entry : AllCommands()) {
        if (command == QLatin1String(entry.name))
            return QStringLiteral("\nExample:\n  ") + QString::fromUtf8(entry.example);
    }
    return QString();
}

// Qt's usage line names the program as it was started ("Usage: ./qiro-skin [options] FILE");
// it should name the tool and the command, as they are typed.
QString HelpWithCommandName(QString help, const QString& command) {
    const QLatin1String usage("Usage: ");
    if (!help.startsWith(usage))
        return help;
    // For "Usage: ./qiro-skin [options] FILE" the name starts at 7 and the space is found at 18,
    // so 11 characters are replaced. When the usage line has no space after the name, the search
    // would run on into the next line; the line end is taken instead.
    const qsizetype programEnd = help.indexOf(QLatin1Char(' '), usage.size());
    const qsizetype lineEnd = help.indexOf(QLatin1Char('\n'));
    const qsizetype end =
        programEnd < 0 || (lineEnd >= 0 && programEnd > lineEnd) ? lineEnd : programEnd;
    return help.replace(usage.size(), end - usage.size(), QStringLiteral("qiro-skin ") + command);
}

} // namespace

QCommandLineOption DpiOption(const QString& description, const QString& valueName,
                             const QString& defaultValue) {
    return QCommandLineOption(QStringLiteral("dpi"), description, valueName, defaultValue);
}

QCommandLineOption SampleOption() {
    return QCommandLineOption(
        QStringLiteral("sample"),
        QStringLiteral("The candidate windows show the sample text of FILE: UTF-8, the code "
                       "string on the first line, then one line per candidate (1 to %1), its "
                       "word, a tab and its suffix; at most %2 bytes.")
            .arg(kMaxSampleCandidates)
            .arg(kMaxSampleTextFileBytes),
        QStringLiteral("FILE"));
}

std::optional<SampleText> SampleFromOption(const QCommandLineParser& parser,
                                           const QCommandLineOption& option,
                                           const QString& command) {
    if (!parser.isSet(option))
        return DefaultSampleText();
    const QString path = parser.value(option);
    const SampleTextRead read = ReadSampleTextFile(path);
    if (!read.sample)
        PrintError(QStringLiteral("qiro-skin %1: the sample text %2 cannot be used: %3")
                       .arg(command, PrintableName(path), read.error));
    return read.sample;
}

// One bad item rejects the whole list. Splitting an empty value still gives one empty item, which
// is no number, so a returned list has at least one element; "96, 144" passes because items are
// trimmed, "96,,144" does not. Order and duplicates are kept.
std::optional<std::vector<int>> ParseDpiList(const QString& value, const QString& command) {
    std::vector<int> resolutions;
    for (const QString& item : value.split(QLatin1Char(','))) {
        bool isNumber = false;
        const int dpi = item.trimmed().toInt(&isNumber);
        if (!isNumber || dpi < kLowestDpi || dpi > kHighestDpi) {
            PrintError(QStringLiteral("qiro-skin %1: --dpi takes whole numbers from %2 to %3")
                           .arg(command)
                           .arg(kLowestDpi)
                           .arg(kHighestDpi));
            return std::nullopt;
        }
        resolutions.push_back(dpi);
    }
    return resolutions;
}

std::optional<int> ParseDpi(const QString& value, const QString& command) {
    // Checked first so that "96,144" gets a message of its own instead of silently losing its
    // second value. The front() below relies on ParseDpiList never returning an empty list.
    if (value.contains(QLatin1Char(','))) {
        PrintError(QStringLiteral("qiro-skin %1: --dpi takes one resolution").arg(command));
        return std::nullopt;
    }
    const auto list = ParseDpiList(value, command);
    return list ? std::optional<int>(list->front()) : std::nullopt;
}

bool ReadSkinForCommand(CSkinData& skin, const QString& command, const QString& path) {
    const SkinReadResult result = ReadSkinFile(skin, path);
    if (result == SkinReadResult::Ok)
        return true;
    PrintError(QStringLiteral("qiro-skin %1: %2: %3")
                   .arg(command, PrintableName(path), DescribeReadResult(result)));
    return false;
}

std::optional<int> CheckNewSkinFile(const QString& out, bool force, const QString& command) {
    // The name is checked before the disk, and `force` does not lift this rule. Case is ignored,
    // so "Night.IMS" passes.
    if (!out.endsWith(QLatin1String(".ims"), Qt::CaseInsensitive)) {
        PrintError(QStringLiteral("qiro-skin %1: %2: a skin file's name ends in .ims")
                       .arg(command, PrintableName(out)));
        return kExitUsage;
    }
    if (!force && EntryKindAt(out) != EntryKind::Missing) {
        PrintError(QStringLiteral("qiro-skin %1: %2 exists; --force replaces it")
                       .arg(command, PrintableName(out)));
        return kExitFailure;
    }
    return std::nullopt;
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments, qsizetype positionals) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    // Added here, after the command's own options, so every command that parses this way offers
    // --help. The parser's parse() is used rather than process(), which would end the program
    // itself; CommandHelp needs control back.
    parser.addOption(help);
    // QCommandLineParser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("qiro-skin ") + command} + arguments)) {
        PrintError(QStringLiteral("qiro-skin %1: %2").arg(command, parser.errorText()));
        return kExitUsage;
    }
    // Must come before the count of positional arguments, otherwise "--help" alone would be
    // refused by a command that needs a FILE.
    if (parser.isSet(help)) {
        PrintOut(HelpWithCommandName(parser.helpText(), command) + ExampleText(command));
        return kExitOk;
    }
    if (parser.positionalArguments().size() != positionals) {
        PrintError(QStringLiteral("qiro-skin %1: expected %2 argument(s); see --help")
                       .arg(command)
                       .arg(positionals));
        return kExitUsage;
    }
    return std::nullopt;
}
