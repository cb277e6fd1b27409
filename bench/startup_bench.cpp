// The editor's start-up on the sample skin, to its first painted frame, against a bare Qt
// Widgets program showing one empty window the same way; and, as the floor under it, a program
// showing only the widgets of the editor's first frame. All on the offscreen platform, with
// private XDG folders, timed in turns.
#include "in_turns.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bool RunToFirstPaint(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
}

// `program` (in the build folder) with its arguments in turns with the bare window.
void RunInTurnsWithBareWindow(benchmark::State& state, const QString& program,
                              const QStringList& arguments) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    const QString measured = QStringLiteral(QIRO_BINARY_DIR "/") + program;
    const QString bare = QStringLiteral(QIRO_BINARY_DIR "/bench/bare_window");
    bool ok = true;
    RunInTurns(
        state, [&] { ok &= RunToFirstPaint(measured, arguments, environment); },
        [&] { ok &= RunToFirstPaint(bare, {}, environment); });
    if (!ok)
        state.SkipWithError("a program did not start and end");
}

void BM_StartupInTurnsWithBareWindow(benchmark::State& state) {
    RunInTurnsWithBareWindow(state, QStringLiteral("shell/qiro-skin-editor"),
                             {QStringLiteral("--exit-after-first-paint"),
                              QStringLiteral(QIRO_SOURCE_DIR "/examples/Sample.ims")});
}
BENCHMARK(BM_StartupInTurnsWithBareWindow)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WidgetFloorInTurnsWithBareWindow(benchmark::State& state) {
    RunInTurnsWithBareWindow(state, QStringLiteral("bench/widget_floor"), {});
}
BENCHMARK(BM_WidgetFloorInTurnsWithBareWindow)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
