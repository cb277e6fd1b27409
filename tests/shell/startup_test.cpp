#include "startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(StartupArguments, AreJoinedWithSingleBlanks) {
    // An empty list must give an empty path. The joining cannot restore several blanks split by a
    // shell, which is why the quoted case keeps its two blanks within a single argument.
    const struct {
        QStringList arguments;
        const char* path;
    } cases[] = {
        {{}, ""},
        {{"/skins/Blue.ims"}, "/skins/Blue.ims"},
        // An unquoted path with a blank arrives as two arguments and is rebuilt.
        {{"/home/a/my", "skins/Blue.ims"}, "/home/a/my skins/Blue.ims"},
        // A quoted one arrives whole; its blanks are the file's own and stay.
        {{"/home/a/my  skins/蓝色.ims"}, "/home/a/my  skins/蓝色.ims"},
    };
    for (const auto& c : cases) {
        const StartupOptions options = ParseStartupArguments(c.arguments);
        // The path goes through fromUtf8 because the table holds narrow strings and one of them
        // has Chinese characters.
        EXPECT_EQ(options.startupPath, QString::fromUtf8(c.path)) << c.path;
        EXPECT_TRUE(options.screenshotPath.isEmpty());
    }
}

TEST(StartupArguments, LeadingScreenshotOptionIsTakenOutOfThePath) {
    StartupOptions options =
        ParseStartupArguments({"--screenshot", "/tmp/shot.png", "examples/Sample.ims"});
    EXPECT_EQ(options.screenshotPath, QStringLiteral("/tmp/shot.png"));
    EXPECT_EQ(options.startupPath, QStringLiteral("examples/Sample.ims"));
    // Without --page the page is 1.
    EXPECT_EQ(options.screenshotPage, 1);
    options = ParseStartupArguments({"--screenshot", "p.png", "--page", "3", "a.ims"});
    EXPECT_EQ(options.screenshotPage, 3);
    EXPECT_EQ(options.startupPath, QStringLiteral("a.ims"));
    options = ParseStartupArguments({"--screenshot", "p.png", "--page", "9"});
    // Parsing stops at the first thing it does not accept, so both words are kept, joined with a
    // blank, and nothing is dropped silently.
    EXPECT_EQ(options.startupPath, QStringLiteral("--page 9")) << "no such page: part of the path";
    options = ParseStartupArguments({"--exit-after-first-paint", "a.ims"});
    EXPECT_TRUE(options.exitAfterFirstPaint);
    EXPECT_EQ(options.startupPath, QStringLiteral("a.ims"));
    // Anywhere else it is part of a file name.
    options = ParseStartupArguments({"a", "--screenshot", "b"});
    // The first argument is no option, so the later --screenshot is not looked at as one.
    EXPECT_EQ(options.startupPath, QStringLiteral("a --screenshot b"));
}

TEST(StartupApplication, QtsOwnTextsComeOutInSimplifiedChinese) {
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(catalogue))
        GTEST_SKIP() << "Qt's Chinese catalogue is not installed (Debian: qt6-translations-l10n): "
                     << catalogue.toStdString();
    // Has to run before the translations are asked for: without an installed catalogue, translate
    // returns the English source text.
    EXPECT_TRUE(SetUpApplication());
    // The standard buttons of message boxes and dialogs, and a text of the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("Vozuvadi"));
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
}

TEST(StartupApplication, SettingsKeptWithoutAnOrganisationAreTakenOverOnce) {
    // Each test runs with a configuration folder of its own (the test main).
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("qiro-skin-editor"));
    QSettings().setValue(QStringLiteral("recentFiles"), QStringList{QStringLiteral("/s/a.ims")});
    QSettings().sync();

    QCoreApplication::setOrganizationName(QStringLiteral("Qiro"));
    CarryOverSettingsWithoutOrganisation();
    EXPECT_EQ(QSettings().value(QStringLiteral("recentFiles")).toStringList(),
              QStringList{QStringLiteral("/s/a.ims")});

    // Settings of its own are never overwritten by the old ones.
    QSettings().setValue(QStringLiteral("recentFiles"), QStringList{QStringLiteral("/s/b.ims")});
    CarryOverSettingsWithoutOrganisation();
    EXPECT_EQ(QSettings().value(QStringLiteral("recentFiles")).toStringList(),
              QStringList{QStringLiteral("/s/b.ims")});
}

} // namespace
