#pragma once

#include <QStringList>
#include <span>

// One subcommand of qiro-skin. `run` gets the arguments after the command name and returns
// the exit code: 0 success, 1 failure, 2 usage error (other codes as the command says).
struct CliCommand {
    const char* name;
    const char* summary;
    const char* example; // one command line, shown by --help
    int (*run)(const QStringList& arguments);
};

std::span<const CliCommand> AllCommands();

// What `qiro-skin --help` prints: the commands of the table with their summaries.
QString ToolUsage();

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

int RunInfo(const QStringList& arguments);
int RunCheck(const QStringList& arguments);
int RunLint(const QStringList& arguments);
int RunDiff(const QStringList& arguments);
int RunRender(const QStringList& arguments);
int RunInstall(const QStringList& arguments);
int RunRestore(const QStringList& arguments);
int RunExportFcitx5(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunNew(const QStringList& arguments);
