// The main of every test executable: starts Qt on the offscreen platform (pictures and fonts
// need an application object, widgets a QApplication), then runs GoogleTest.
#include "cjk_fonts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef QIRO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    // The tests find the sources (sample skin) and the built programs through these.
    if (qEnvironmentVariableIsEmpty("QIRO_SOURCE_DIR"))
        qputenv("QIRO_SOURCE_DIR", QIRO_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("QIRO_BINARY_DIR"))
        qputenv("QIRO_BINARY_DIR", QIRO_BINARY_DIR);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editor's recovery copies and settings (recent skins, last folders) go into folders
    // of this run's own, never the user's.
    QTemporaryDir stateHome, configHome;
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    TestApplication app(argc, argv);
    InstallCjkFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
