// The main of every test executable: starts Qt on the offscreen platform (pictures and fonts
// need an application object, widgets a QApplication), then runs GoogleTest.
#include "cjk_fonts.h"

#include <gtest/gtest.h>

#ifdef QIRO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    InstallCjkFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
