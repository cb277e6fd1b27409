// The editor's start-up on the sample skin, to its first painted frame, against a bare Qt
// Widgets program showing one empty window the same way; both on the offscreen platform, with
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

void BM_StartupInTurnsWithBareWindow(benchmark::State& state) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    const QString editor = QStringLiteral(QIRO_BINARY_DIR "/shell/qiro-skin-editor");
    const QString bare = QStringLiteral(QIRO_BINARY_DIR "/bench/bare_window");
    const QStringList editorArguments = {QStringLiteral("--exit-after-first-paint"),
                                         QStringLiteral(QIRO_SOURCE_DIR "/examples/Sample.ims")};
    bool ok = true;
    RunInTurns(
        state, [&] { ok &= RunToFirstPaint(editor, editorArguments, environment); },
        [&] { ok &= RunToFirstPaint(bare, {}, environment); });
    if (!ok)
        state.SkipWithError("a program did not start and end");
}
BENCHMARK(BM_StartupInTurnsWithBareWindow)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
