#pragma once

// The skins and the editor name the face "微软雅黑", which Linux systems do not have: map it to
// the CJK sans faces that are installed, so Chinese text shows in a proper face. Waits for a
// load the call below started.
void InstallCjkFontSubstitutions();

// Loads the system's font configuration (fontconfig's files and caches, some milliseconds) on a
// thread of its own, while the program connects to the window system; the first use of a
// font would otherwise wait for it. Called once, before the application object is made:
//
//     StartLoadingFontConfiguration();
//     QApplication app(argc, argv);
//     InstallCjkFontSubstitutions();   // the load is done here
void StartLoadingFontConfiguration();
