#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

// Parses a subcommand's arguments. Prints help or the usage error itself; gives the exit code
// to return at once (0 after --help, 2 after an error), or nothing when the command may run.
// `positionals` is the exact number of positional arguments the command takes.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments, qsizetype positionals);

// Writes a line to standard output or standard error in UTF-8.
void PrintOut(const QString& text);
void PrintError(const QString& text);
