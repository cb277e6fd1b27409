/*
 * Points classicui.conf at a theme and gets a running fcitx5 to take it up. Checking and selecting
 * share one bounded read, whose outcome becomes the reported problem; selecting then edits the
 * bytes in memory and replaces the file. No content is kept between calls, so selecting reads
 * again even after a check. Reloading is a separate step that runs fcitx5-remote and judges it by
 * exit status and standard error.
 */
#include "fcitx5_theme_select.h"

#include "fcitx5_theme.h"
#include "file_replace.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString ClassicUiFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/fcitx5/conf");
}

// classicui.conf as it is now, read without blocking and never beyond the bound; a missing
// file reads as empty.
ThemeSelectProblem ReadClassicUi(const QString& path, QByteArray* content) {
    FileRead read = ReadRegularFile(path, kMaxClassicUiBytes, Links::Refuse);
    *content = std::move(read.bytes);
    // CannotOpen leaves the switch, so it and any result without a case of its own end as
    // Unreadable, not as None.
    switch (read.result) {
    case FileReadResult::Ok:
    case FileReadResult::NoSuchFile:
        return ThemeSelectProblem::None;
    case FileReadResult::NotRegularFile:
        return ThemeSelectProblem::NotRegularFile;
    case FileReadResult::TooLarge:
        return ThemeSelectProblem::TooLarge;
    case FileReadResult::CannotOpen:
        break;
    }
    return ThemeSelectProblem::Unreadable;
}

bool DarkThemeFirst(const QByteArray& content) {
    for (const QByteArray& line : content.split('\n')) {
        // Trimming drops a trailing carriage return and outer spaces, but the rest must match
        // exactly: "UseDarkTheme = True" does not count.
        if (line.trimmed() == "UseDarkTheme=True")
            return true;
    }
    return false;
}

} // namespace

QString Fcitx5ThemesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/fcitx5/themes");
}

QString ClassicUiConfPath() {
    return ClassicUiFolder() + QStringLiteral("/classicui.conf");
}

ThemeSelection CheckThemeSelection() {
    ThemeSelection selection;
    selection.path = ClassicUiConfPath();
    QByteArray content;
    selection.problem = ReadClassicUi(selection.path, &content);
    return selection;
}

ThemeSelection SelectFcitx5Theme(const QString& theme) {
    ThemeSelection selection;
    selection.path = ClassicUiConfPath();
    QByteArray content;
    selection.problem = ReadClassicUi(selection.path, &content);
    if (selection.problem != ThemeSelectProblem::None)
        return selection;
    const QByteArray selected = WithThemeSelected(content, theme);
    // The folder must exist before the write, as the new file is built beside the old one. Equal
    // bytes skip the write and still count as success.
    if (!QDir().mkpath(ClassicUiFolder()) ||
        (selected != content && !WriteFileReplacing(selection.path, selected))) {
        selection.problem = ThemeSelectProblem::Unwritable;
        return selection;
    }
    selection.darkThemeFirst = DarkThemeFirst(selected);
    return selection;
}

ReloadResult AskFcitx5ToReload(int timeoutMs) {
    const QString remote = QStandardPaths::findExecutable(QStringLiteral("fcitx5-remote"));
    if (remote.isEmpty())
        return {ReloadOutcome::NoRemote, 0, {}};
    QProcess process;
    process.start(remote, {QStringLiteral("-r")});
    // Each wait has its own limit: with 5000, a call can take about 5 s to start, 5 s to finish
    // and 1 s more after the kill.
    if (!process.waitForStarted(timeoutMs))
        return {ReloadOutcome::Failed, -1, process.errorString()};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {ReloadOutcome::TimedOut, 0, {}};
    }
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const QString lastLine = said.section(QLatin1Char('\n'), -1).trimmed();
    const bool crashed = process.exitStatus() != QProcess::NormalExit;
    // Success is settled before the text is searched, so a reload that merely mentions dbus in a
    // warning still counts as Reloaded.
    if (!crashed && process.exitCode() == 0)
        return {ReloadOutcome::Reloaded, 0, {}};
    // Without a session bus fcitx5-remote gives up at once ("Failed to create dbus connection").
    if (said.contains(QLatin1String("dbus"), Qt::CaseInsensitive))
        return {ReloadOutcome::NotRunning, crashed ? -1 : process.exitCode(), lastLine};
    return {ReloadOutcome::Failed, crashed ? -1 : process.exitCode(), lastLine};
}
