#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the editor.
struct StartupOptions {
    // The skin file to open: every argument, joined with single blanks, so that a path with
    // blanks that arrives as several arguments is rebuilt. Empty without arguments.
    QString startupPath;
    // Where to save a picture of the window once it is shown, after which the editor ends;
    // empty for a normal run. Set by a leading "--screenshot FILE" (for ./dev screenshot).
    QString screenshotPath;
    // The page the picture shows, 1 to 4: "--page N" right after the screenshot option.
    int screenshotPage = 1;
    // Ends the editor once its window has first been painted (a leading
    // "--exit-after-first-paint", for the start-up benchmark).
    bool exitAfterFirstPaint = false;
};

// `arguments` without the program's own name.
StartupOptions ParseStartupArguments(QStringList arguments);

// Prepares the application before its first window: the names its settings are kept under
// ($XDG_CONFIG_HOME/Qiro/qiro-skin-editor.conf) and the desktop matches the window by, the
// program's icon, the CJK font substitutes and Qt's own texts (standard buttons, the file, folder,
// colour and font dialogs) in Simplified Chinese. False when Qt's Chinese catalogue is not
// installed: Qt's texts then stay in English.
bool SetUpApplication();

// The editor kept its settings without an organisation once ("Unknown Organization" in the
// configuration folder); an editor without settings of its own takes those over, once.
void CarryOverSettingsWithoutOrganisation();
