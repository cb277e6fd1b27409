#include "cli_parser.h"

#include "commands.h"

#include <cstdio>

void PrintOut(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void PrintError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments, qsizetype positionals) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    // QCommandLineParser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("qiro-skin ") + command} + arguments)) {
        PrintError(QStringLiteral("qiro-skin %1: %2").arg(command, parser.errorText()));
        return kExitUsage;
    }
    if (parser.isSet(help)) {
        PrintOut(parser.helpText());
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
