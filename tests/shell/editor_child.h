#pragma once

// Runs the built editor as a child process with folders of its own.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct ChildRun {
    int exitCode = -1;
    int64_t peakBytes = 0; // peak resident size
};

// GNU time, which reports its child's peak resident size from wait4. A middle program is
// needed: the kernel carries a process's peak over exec, so a child started straight from a
// test would report at least the test's own peak.
inline constexpr char kGnuTime[] = "/usr/bin/time";

// The folder of XDG_DATA_HOME (and of XDG_CONFIG_HOME) of a run with `home`.
QString ChildDataHome(const QString& home);
QString ChildConfigHome(const QString& home);

// Runs the editor under GNU time with `arguments`, the offscreen platform at `scale`, and
// XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR under `home`; waits at
// most a minute. Nothing when it did not end or GNU time gave no figure.
std::optional<ChildRun> RunEditor(const QStringList& arguments, const QString& home,
                                  double scale = 1);
