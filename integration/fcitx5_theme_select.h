#pragma once

#include <QByteArray>
#include <QString>

// Making an installed theme fcitx5's own: the Theme= line of classicui.conf, and asking a
// running fcitx5 to read its configuration again. Shared by the command-line tool and the
// editor; each words the outcome itself.

// Where themes are installed for the user: $XDG_DATA_HOME/fcitx5/themes.
QString Fcitx5ThemesFolder();
// $XDG_CONFIG_HOME/fcitx5/conf/classicui.conf.
QString ClassicUiConfPath();

enum class ThemeSelectProblem {
    None,
    Unreadable,     // classicui.conf is there but cannot be read
    TooLarge,       // larger than any of fcitx5's own: not touched
    NotRegularFile, // a link (of a settings manager, say), a FIFO, a folder: not ours to replace
    Unwritable,     // it, or its folder, cannot be written
};

struct ThemeSelection {
    ThemeSelectProblem problem = ThemeSelectProblem::None;
    QString path; // classicui.conf
    // UseDarkTheme=True: while the desktop is dark fcitx5 shows the theme of DarkTheme= instead.
    bool darkThemeFirst = false;
};

// classicui.conf files larger than this are refused: fcitx5's own is a few hundred bytes.
constexpr qint64 kMaxClassicUiBytes = 1024 * 1024;

// Whether Theme= can be set to `theme` (nothing is written): to be asked before the themes are
// installed, so that a refusal changes nothing.
ThemeSelection CheckThemeSelection();
// Sets Theme= to `theme` in classicui.conf, every other byte of the file kept, the file replaced
// whole (read again: fcitx5 may have written it meanwhile); created when missing.
ThemeSelection SelectFcitx5Theme(const QString& theme);

enum class ReloadOutcome {
    Reloaded,
    NoRemote,   // no fcitx5-remote on the PATH
    NotRunning, // fcitx5-remote could not reach fcitx5 (none running, or no session bus)
    Failed,     // it could not start, crashed, or failed otherwise
    TimedOut,   // it did not finish in time and was stopped
};

struct ReloadResult {
    ReloadOutcome outcome = ReloadOutcome::Reloaded;
    int exitCode = 0; // of fcitx5-remote, for Failed and NotRunning; -1: stopped by a signal
    QString said;     // the last line it wrote on standard error, or why it could not start
};

// Runs `fcitx5-remote -r`, which asks a running fcitx5 to reload its configuration and theme.
ReloadResult AskFcitx5ToReload(int timeoutMs = 5000);
