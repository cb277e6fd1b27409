// The editor's start-up on the sample skin, to its first painted frame, against a bare Qt
// Widgets program showing one empty window the same way; and, as the floor under it, a program
// showing only the widgets of the editor's first frame. On the offscreen platform to the
// process's exit, and under an X server of the run's own (xcb) to the moment the first frame
// has been painted, with private XDG folders, timed in turns.
#include "in_turns.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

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

// An X server of the benchmark's own: Xvfb on the first free display, which it reports on
// the descriptor -displayfd names. Display() is empty when it did not start.
class PrivateXServer {
public:
    PrivateXServer() {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QLatin1Char(':') + QString::fromLatin1(number);
    }
    ~PrivateXServer() {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    const QString& Display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// Seconds from the start of the program to the line it writes once its first frame has been
// painted and flushed; the program is then killed, so that its shutdown is not counted. A
// negative value when no such line came.
double SecondsToPaintedFrame(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double seconds = -1;
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("first frame painted")) {
            seconds = double(clock.nsecsElapsed()) * 1e-9;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return seconds;
}

// The editor on the sample skin against the program of its first frame's widgets, in turns,
// each to its first painted frame under xcb; `ratio` is the median of the pairs' ratios.
void BM_StartupVsFloorUnderXvfb(benchmark::State& state) {
    const PrivateXServer server;
    if (server.Display().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.Display());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    const QString editor = QStringLiteral(QIRO_BINARY_DIR "/shell/qiro-skin-editor");
    const QStringList editorArguments = {QStringLiteral("--exit-after-first-paint"),
                                         QStringLiteral(QIRO_SOURCE_DIR "/examples/Sample.ims")};
    const QString floor = QStringLiteral(QIRO_BINARY_DIR "/bench/widget_floor");
    std::vector<double> ratios;
    bool editorFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (editorFirst) {
            a = SecondsToPaintedFrame(editor, editorArguments, environment);
            b = SecondsToPaintedFrame(floor, {}, environment);
        } else {
            b = SecondsToPaintedFrame(floor, {}, environment);
            a = SecondsToPaintedFrame(editor, editorArguments, environment);
        }
        editorFirst = !editorFirst;
        if (a <= 0 || b <= 0) {
            state.SkipWithError("a program painted no frame");
            return;
        }
        state.SetIterationTime(a);
        ratios.push_back(a / b);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_StartupVsFloorUnderXvfb)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
