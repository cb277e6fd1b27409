#pragma once

#include "sample_content.h"

#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <vector>

// Parses a subcommand's arguments. Prints help or the usage error itself; gives the exit code
// to return at once (0 after --help, 2 after an error), or nothing when the command may run.
// `positionals` is the exact number of positional arguments the command takes.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments, qsizetype positionals);

// Resolutions the tool draws and measures at: a screen of 24 to 960 dots per inch.
inline constexpr int kLowestDpi = 24;
inline constexpr int kHighestDpi = 960;

// --dpi with a value named `valueName` and its default.
QCommandLineOption DpiOption(const QString& description,
                             const QString& valueName = QStringLiteral("N"),
                             const QString& defaultValue = QStringLiteral("96"));
// A resolution, or a comma-separated list of them; says what is wrong and gives nothing when
// the value is not one.
std::optional<int> ParseDpi(const QString& value, const QString& command);
std::optional<std::vector<int>> ParseDpiList(const QString& value, const QString& command);

// --sample FILE: the candidate windows show the sample text of FILE instead of the default.
QCommandLineOption SampleOption();
// The sample text --sample names, the default without --sample; says what is wrong with the
// file and gives nothing when it holds no sample text.
std::optional<SampleText> SampleFromOption(const QCommandLineParser& parser,
                                           const QCommandLineOption& option,
                                           const QString& command);

class CSkinData;
// Reads FILE for a command; prints the reason and gives false when it cannot be read.
bool ReadSkinForCommand(CSkinData& skin, const QString& command, const QString& path);

// Whether OUT may take a new skin: its name ends in .ims (else a usage error) and nothing is
// there unless `force` (else a failure). Says what is wrong and gives the exit code then;
// nothing when the skin may be written.
std::optional<int> CheckNewSkinFile(const QString& out, bool force, const QString& command);

// Writes a line to standard output or standard error in UTF-8.
void PrintOut(const QString& text);
// While `sink` is set, PrintOut appends its lines there instead (the manual page generator
// collects each command's --help so); nullptr writes to standard output again.
void CapturePrintOut(QString* sink);
void PrintError(const QString& text);
